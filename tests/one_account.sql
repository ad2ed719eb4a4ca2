-- A company with one account, 1001, and one journal line of 100 on
-- 5 March 2024.
INSERT INTO CompanyDefenitions (ID, CompanyName, ShortName, VatNum, DeductNum,
    HiddenAccountsFilter) VALUES (1, 'חברה תקינה', 'תקינה', '', '', '');
INSERT INTO Accounts (ID, AccountKey, FullName, Phone, Address, Details, Filter, Balance,
    Obligo, Delivery, City, Zip, Country, Agent, Dumi)
    VALUES (1, '1001', 'לקוח טוב', '03-1', 'רחוב 1', 'פרטים', '', 100, 0, 0, 'עיר', '1', '', 1, 0);
INSERT INTO Currencies (ID, CurrencyCode) VALUES (1, 'ש"ח');
INSERT INTO JurnalTrans (TransID, Type, Status, FixedID, ValueDate, DueDate, BatchNo,
    Referance, Ref2, Description, CostCode, CurrencyCode, TransDebID, TransCredID)
    VALUES (1, 0, 1, 0, '2024-03-05', '2024-03-05', 7, 10, 0, 'שורה', '', 'ש"ח', '2', '3');
INSERT INTO JurnalTransMoves (ID, TransID, AccountKey, SuF, SuFDlr, DebitCredit, FullMatch)
    VALUES (1, 1, '1001', 100, 0, 0, 0);
