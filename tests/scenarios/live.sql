-- The live card's company: BIG has 150000 lines in one transaction, each
-- of (n % 10) + 1 shekels, every third a credit, so that its read lasts
-- long enough to act during it. 1001 has a debit of 40 and a credit of 15.
INSERT INTO Accounts (ID, AccountKey, FullName, Phone, City, Balance, Dumi) VALUES
    (1, 'BIG', 'חשבון גדול', '03-1', 'חיפה', 0.0, 0),
    (2, '1001', 'מאפיית השחר', '03-2', 'עכו', 0.0, 0),
    (3, 'SMALL', 'חשבון קטן', '03-3', 'לוד', 0.0, 0);
INSERT INTO Currencies (ID, CurrencyCode) VALUES (1, 'שח');
INSERT INTO JurnalTrans (TransID, Type, Status, FixedID, ValueDate, DueDate, BatchNo,
    Description, CurrencyCode, TransDebID, TransCredID) VALUES
    (1, 0, 1, 0, '2024-01-05', '2024-01-05', 7, 'שורה', 'שח', '4000', 'BIG'),
    (2, 0, 1, 0, '2024-01-06', '2024-01-06', 7, 'חשבונית', 'שח', '4000', '1001'),
    (3, 0, 1, 0, '2024-01-07', '2024-01-07', 7, 'קבלה', 'שח', '1001', '4000');
INSERT INTO JurnalTransMoves (TransID, AccountKey, SuF, SuFDlr, DebitCredit, FullMatch) VALUES
    (2, '1001', 40, 0.0, 0, 0),
    (3, '1001', 15, 0.0, 1, 0);
WITH RECURSIVE n(k) AS (SELECT 1 UNION ALL SELECT k + 1 FROM n WHERE k < 150000)
INSERT INTO JurnalTransMoves (TransID, AccountKey, SuF, SuFDlr, DebitCredit, FullMatch)
SELECT 1, 'BIG', k % 10 + 1, 0.0, CASE WHEN k % 3 = 0 THEN 1 ELSE 0 END, 0 FROM n;
