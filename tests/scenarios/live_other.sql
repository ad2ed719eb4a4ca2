-- A second company for the live card's totals line: 1001 with debits of
-- 1200 and 50 and a credit of 25.50.
INSERT INTO Accounts (ID, AccountKey, FullName, Phone, City, Balance, Dumi) VALUES
    (1, '1001', 'מאפיית השחר', '03-2', 'עכו', 0.0, 0);
INSERT INTO Currencies (ID, CurrencyCode) VALUES (1, 'שח');
INSERT INTO JurnalTrans (TransID, Type, Status, FixedID, ValueDate, DueDate, BatchNo,
    Description, CurrencyCode, TransDebID, TransCredID) VALUES
    (1, 0, 1, 0, '2024-02-01', '2024-02-01', 3, 'חשבונית', 'שח', '4000', '1001'),
    (2, 0, 1, 0, '2024-02-02', '2024-02-02', 3, 'חשבונית', 'שח', '4000', '1001'),
    (3, 0, 1, 0, '2024-02-03', '2024-02-03', 3, 'קבלה', 'שח', '1001', '4000');
INSERT INTO JurnalTransMoves (TransID, AccountKey, SuF, SuFDlr, DebitCredit, FullMatch) VALUES
    (1, '1001', 1200, 0.0, 0, 0),
    (2, '1001', 50, 0.0, 0, 0),
    (3, '1001', 25.5, 0.0, 1, 0);
