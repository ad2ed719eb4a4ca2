-- Company A of the clerk's-hands scenarios: account 1001 has five lines in
-- two currencies, out of date order, with an amount of 1,234.50, a Latin
-- text in mixed case and a text that starts with "="; account 1005 has
-- 60,000 lines, enough for Esc to stop its fetch half way.
INSERT INTO CompanyDefenitions (ID, CompanyName, ShortName) VALUES (1, 'חברה א בע"מ', 'חברה א');
INSERT INTO Accounts (ID, AccountKey, FullName, Phone, City, Balance, Dumi) VALUES
    (1, '1001', 'מאפיית השחר', '03-5550001', 'חיפה', 0.0, 0),
    (2, '1002', 'נגריית הגליל', '04-5550002', 'עכו', 0.0, 0),
    (3, '1003', 'דפוס אור', '08-5550003', 'אילת', 0.0, 0),
    (4, '1005', 'סיטונאות גדולה', '09-5550005', 'נתניה', 0.0, 0);
INSERT INTO Currencies (ID, CurrencyCode) VALUES (1, 'שח'), (2, 'USD');
INSERT INTO JurnalTrans (TransID, Type, Status, FixedID, ValueDate, DueDate, BatchNo, Referance,
    Ref2, Description, CostCode, CurrencyCode, TransDebID, TransCredID) VALUES
    (31, 0, 1, 0, '2024-03-05', '2024-03-20', 12, 5001, 0, 'תשלום', 'ק1', 'שח', '1001', '4000'),
    (8, 0, 1, 0, '2024-01-15', '2024-01-15', 3, 5002, 7, 'אשראי', '', 'USD', '4000', '1001'),
    (17, 0, 1, 0, '2023-12-20', '2023-12-20', 9, 5003, 0, 'בדיקה', '', 'שח', '1001', '4000'),
    (40, 0, 1, 0, '2024-04-01', '2024-04-01', 14, 5004, 0, '=SUM(A1:A2)', '', 'שח', '1001', '4000'),
    (22, 0, 1, 0, '2024-02-01', '2024-02-10', 10, 5005, 0, 'Invoice ABC', '', 'USD', '1001', '4000');
INSERT INTO JurnalTransMoves (TransID, AccountKey, SuF, SuFDlr, DebitCredit, FullMatch) VALUES
    (31, '1001', 1234.5, 0, 0, 0),
    (8, '1001', 200, 55.5, 1, 0),
    (17, '1001', 75.25, 0, 0, 0),
    (40, '1001', 10, 0, 0, 0),
    (22, '1001', 300, 80, 0, 0);
INSERT INTO JurnalTrans (TransID, Type, Status, FixedID, ValueDate, DueDate, BatchNo, Referance,
    Ref2, Description, CostCode, CurrencyCode, TransDebID, TransCredID)
    WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 60000)
    SELECT 1000 + i, 0, 1, 0, date('2020-01-01', '+' || (i % 1500) || ' days'),
        date('2020-01-01', '+' || (i % 1500) || ' days'), i % 50, i, 0, 'שורה ' || i, '', 'שח',
        '1005', '4000' FROM n;
INSERT INTO JurnalTransMoves (TransID, AccountKey, SuF, SuFDlr, DebitCredit, FullMatch)
    SELECT TransID, '1005', TransID % 997, 0, 0, 0 FROM JurnalTrans WHERE TransID > 1000;
