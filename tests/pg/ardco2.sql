-- The second company of the server tests: account 1001 again, with one
-- journal line.
INSERT INTO CompanyDefenitions (ID, CompanyName, ShortName, VatNum, DeductNum,
    HiddenAccountsFilter) VALUES
    (1, 'חברה שניה', 'שניה', '', NULL, '');
INSERT INTO Accounts (ID, AccountKey, FullName, Phone, Address, Details, Filter, Balance,
    Obligo, Delivery, City, Zip, Country, Agent, Dumi) VALUES
    (1, '1001', 'אבי כהן', '03-1111111', '', '', '', 999.99, 0, 0, '', '', '', 0, 0),
    (2, '6000', 'יתרות פתיחה', '', '', '', '', 0, 0, 0, '', '', '', 0, 0);
INSERT INTO Currencies VALUES (1, 'ש"ח');
INSERT INTO JurnalTrans (TransID, Type, Status, FixedID, ValueDate, DueDate, BatchNo, Referance,
    Ref2, Description, CostCode, TransType, CurrencyCode, TransDebID, TransCredID) VALUES
    (1, 0, 1, 0, '2024-05-05', '2024-05-05', 1, 9001, 0, 'יתרת פתיחה', 'C3', 'OB', 'ש"ח',
     '1001', '6000');
INSERT INTO JurnalTransMoves (ID, TransID, AccountKey, SuF, SuFDlr, DebitCredit, FullMatch) VALUES
    (1, 1, '1001', 999.99, 0, 0, 0),
    (2, 1, '6000', 999.99, 0, 1, 0);
INSERT INTO DocumentsDef VALUES (1, 'חשבונית מס');
