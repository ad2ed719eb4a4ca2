-- The company of the host application's tests: three accounts, and three
-- journal lines of 1001 in transactions 10, 9 and 2.
INSERT INTO Accounts (ID, AccountKey, FullName, Phone, City, Balance, Dumi) VALUES
    (1, '1001', 'מאפיית השחר', '03-5550001', 'חיפה', 0.0, 0),
    (2, '1002', 'נגריית הגליל', '04-5550002', 'עכו', 0.0, 0),
    (3, '1003', 'דפוס אור', '08-5550003', 'אילת', 0.0, 0);
INSERT INTO Currencies (ID, CurrencyCode) VALUES (1, 'שח');
INSERT INTO JurnalTrans (TransID, Type, Status, FixedID, ValueDate, DueDate, BatchNo,
    Description, CurrencyCode, TransDebID, TransCredID) VALUES
    (10, 0, 1, 0, '2024-01-05', '2024-01-05', 7, 'חשבונית', 'שח', '4000', '1001'),
    (9, 0, 1, 0, '2024-01-06', '2024-01-06', 7, 'חשבונית', 'שח', '4000', '1001'),
    (2, 0, 1, 0, '2024-01-07', '2024-01-07', 7, 'חשבונית', 'שח', '4000', '1001');
INSERT INTO JurnalTransMoves (TransID, AccountKey, SuF, SuFDlr, DebitCredit, FullMatch) VALUES
    (10, '1001', 100, 0.0, 0, 0),
    (9, '1001', 50, 0.0, 0, 0),
    (2, '1001', 25, 0.0, 0, 0);
