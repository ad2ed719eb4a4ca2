-- Company B of the clerk's-hands scenarios: two lines of account 1001, one
-- with a character windows-1255 lacks.
INSERT INTO CompanyDefenitions (ID, CompanyName, ShortName) VALUES (1, 'חברה ב בע"מ', 'חברה ב');
INSERT INTO Accounts (ID, AccountKey, FullName, Dumi) VALUES (1, '1001', 'מאפיית השחר', 0);
INSERT INTO Currencies (ID, CurrencyCode) VALUES (1, 'שח');
INSERT INTO JurnalTrans (TransID, Type, Status, FixedID, ValueDate, DueDate, BatchNo, Referance,
    Ref2, Description, CostCode, CurrencyCode, TransDebID, TransCredID) VALUES
    (5, 0, 1, 0, '2024-01-20', '2024-01-20', 2, 6001, 0, 'גבייה', '', 'שח', '1001', '4000'),
    (6, 0, 1, 0, '2024-03-01', '2024-03-01', 2, 6002, 0, 'הנחה ☃', '', 'שח', '4000', '1001');
INSERT INTO JurnalTransMoves (TransID, AccountKey, SuF, SuFDlr, DebitCredit, FullMatch) VALUES
    (5, '1001', 50, 0, 0, 0),
    (6, '1001', 20, 0, 1, 0);
