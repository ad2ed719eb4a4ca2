-- The first company of the period scenarios: dates kept as date-only text.
-- 1001: lines before, on the ends of and after 2025 (a matched one, a
-- DebitCredit of 2, a USD line); 2001: open lines due 0 to 91 days before
-- 31/12/2025 and one without a due date; 5001: lines around 10-20/03/2025,
-- neither entered nor numbered in date order; 6001: a hundred lines of 2025;
-- 7001: two matched lines of 2024 that cancel out, one open line of 2025.
INSERT INTO CompanyDefenitions (ID, CompanyName, ShortName) VALUES
    (1, 'חברת התקופות', 'תקופות א');
INSERT INTO Accounts (ID, AccountKey, FullName, Phone, City, Balance, Dumi) VALUES
    (1, '1001', 'מאפיית השחר', '03-5550001', 'חיפה', 0.0, 0),
    (2, '2001', 'נגריית הגליל', '04-5550002', 'עכו', 0.0, 0),
    (3, '4000', 'הכנסות', '', '', 0.0, 0),
    (4, '5001', 'דפוס אור', '08-5550003', 'אילת', 0.0, 0),
    (5, '6001', 'מוסך הכרמל', '04-5550006', 'חיפה', 0.0, 0),
    (6, '7001', 'צרכניית הכפר', '09-5550007', 'כפר סבא', 0.0, 0);
INSERT INTO Currencies (ID, CurrencyCode) VALUES (1, 'שח'), (2, 'USD');
INSERT INTO JurnalTrans (TransID, Type, Status, FixedID, ValueDate, DueDate, BatchNo,
    Referance, Ref2, Description, CostCode, CurrencyCode, TransDebID, TransCredID) VALUES
    (11, 0, 1, 0, '2024-06-01', '2024-06-01', 1, 401, NULL, 'יתרה', NULL, 'שח', '4000', '1001'),
    (12, 0, 1, 0, '2024-12-15', '2024-12-15', 1, 402, NULL, 'זיכוי', NULL, 'USD', '1001', '4000'),
    (13, 0, 1, 0, '2024-12-31', '2024-12-31', 2, 403, NULL, 'חשבונית', NULL, 'שח', '4000', '1001'),
    (14, 0, 1, 0, '2025-01-01', '2025-01-01', 3, 501, NULL, 'חשבונית', NULL, 'שח', '4000', '1001'),
    (15, 0, 1, 0, '2025-06-15', '2025-06-15', 3, 502, NULL, 'חשבונית', NULL, 'שח', '4000', '1001'),
    (16, 0, 1, 0, '2025-12-31', '2025-12-31', 4, 601, 7, 'תשלום', 'A1', 'USD', '1001', '4000'),
    (17, 0, 1, 0, '2026-01-01', '2026-01-01', 5, 701, NULL, 'חשבונית', NULL, 'שח', '4000', '1001');
INSERT INTO JurnalTransMoves (TransID, AccountKey, SuF, SuFDlr, DebitCredit, FullMatch) VALUES
    (11, '1001', 7, 0.0, 2, 0),
    (12, '1001', 40, 10.0, 1, 0),
    (13, '1001', 100, 0.0, 0, 1),
    (14, '1001', 10, 0.0, 0, 0),
    (15, '1001', 5, 0.0, 0, 1),
    (16, '1001', 20, 5.0, 1, 0),
    (17, '1001', 1000, 0.0, 0, 0);
-- 2001, as of 31/12/2025: each amount a power of two, so that a line in the
-- wrong bucket shows. 43 is due 5 days before (DebitCredit 2: positive), 44
-- 10 days before (a credit), 45 has no due date (121 days by its value
-- date), 46 is after the day, 47 is matched.
INSERT INTO JurnalTrans (TransID, Type, Status, FixedID, ValueDate, DueDate, BatchNo,
    Description, CurrencyCode, TransDebID, TransCredID) VALUES
    (30, 0, 1, 0, '2025-12-31', '2025-12-31', 9, 'גיול 0', 'שח', '4000', '2001'),
    (31, 0, 1, 0, '2025-12-30', '2025-12-30', 9, 'גיול 1', 'שח', '4000', '2001'),
    (32, 0, 1, 0, '2025-11-01', '2025-12-01', 9, 'גיול 30', 'שח', '4000', '2001'),
    (33, 0, 1, 0, '2025-11-30', '2025-11-30', 9, 'גיול 31', 'שח', '4000', '2001'),
    (34, 0, 1, 0, '2025-11-01', '2025-11-01', 9, 'גיול 60', 'שח', '4000', '2001'),
    (35, 0, 1, 0, '2025-10-31', '2025-10-31', 9, 'גיול 61', 'שח', '4000', '2001'),
    (36, 0, 1, 0, '2025-10-02', '2025-10-02', 9, 'גיול 90', 'שח', '4000', '2001'),
    (37, 0, 1, 0, '2025-10-01', '2025-10-01', 9, 'גיול 91', 'שח', '4000', '2001'),
    (42, 0, 1, 0, '2025-12-20', '2026-01-15', 9, 'טרם', 'שח', '4000', '2001'),
    (43, 0, 1, 0, '2025-11-20', '2025-12-26', 9, 'צד אחר', 'שח', '4000', '2001'),
    (44, 0, 1, 0, '2025-12-21', '2025-12-21', 9, 'זיכוי', 'שח', '2001', '4000'),
    (45, 0, 1, 0, '2025-09-01', NULL, 9, 'בלי מועד', 'שח', '4000', '2001'),
    (46, 0, 1, 0, '2026-01-02', '2026-01-02', 9, 'אחרי', 'שח', '4000', '2001'),
    (47, 0, 1, 0, '2025-11-15', '2025-11-15', 9, 'מותאם', 'שח', '4000', '2001');
INSERT INTO JurnalTransMoves (TransID, AccountKey, SuF, SuFDlr, DebitCredit, FullMatch) VALUES
    (30, '2001', 1, 0.0, 0, 0),
    (31, '2001', 2, 0.0, 0, 0),
    (32, '2001', 4, 0.0, 0, 0),
    (33, '2001', 8, 0.0, 0, 0),
    (34, '2001', 16, 0.0, 0, 0),
    (35, '2001', 32, 0.0, 0, 0),
    (36, '2001', 64, 0.0, 0, 0),
    (37, '2001', 128, 0.0, 0, 0),
    (42, '2001', 256, 0.0, 0, 0),
    (43, '2001', 8192, 0.0, 2, 0),
    (44, '2001', 4096, 0.0, 1, 0),
    (45, '2001', 512, 0.0, 0, 0),
    (46, '2001', 1024, 0.0, 0, 0),
    (47, '2001', 2048, 0.0, 0, 1);
-- 5001: date order 104 103 105 106 101 102 (105 and 106 on one day).
INSERT INTO JurnalTrans (TransID, Type, Status, FixedID, ValueDate, DueDate, BatchNo,
    Description, CurrencyCode, TransDebID, TransCredID) VALUES
    (102, 0, 1, 0, '2025-03-21', '2025-03-21', 8, 'אחרי', 'שח', '4000', '5001'),
    (101, 0, 1, 0, '2025-03-20', '2025-03-20', 8, 'סוף', 'שח', '4000', '5001'),
    (106, 0, 1, 0, '2025-03-15', '2025-03-15', 8, 'אמצע', 'שח', '4000', '5001'),
    (104, 0, 1, 0, '2025-03-09', '2025-03-09', 8, 'לפני', 'שח', '4000', '5001'),
    (105, 0, 1, 0, '2025-03-15', '2025-03-15', 8, 'אמצע', 'שח', '4000', '5001'),
    (103, 0, 1, 0, '2025-03-10', '2025-03-10', 8, 'התחלה', 'שח', '4000', '5001');
INSERT INTO JurnalTransMoves (TransID, AccountKey, SuF, SuFDlr, DebitCredit, FullMatch) VALUES
    (102, '5001', 6, 0.0, 0, 0),
    (101, '5001', 5, 0.0, 0, 0),
    (106, '5001', 3, 0.0, 0, 0),
    (104, '5001', 1, 0.0, 0, 0),
    (105, '5001', 4, 0.0, 0, 0),
    (103, '5001', 2, 0.0, 0, 0);
-- 6001: one line of 2024, then a line a day from 01/01/2025, 1000 to 1099.
INSERT INTO JurnalTrans (TransID, Type, Status, FixedID, ValueDate, DueDate, BatchNo,
    Description, CurrencyCode, TransDebID, TransCredID) VALUES
    (999, 0, 1, 0, '2024-12-01', '2024-12-01', 10, 'יתרה', 'שח', '4000', '6001');
INSERT INTO JurnalTransMoves (TransID, AccountKey, SuF, SuFDlr, DebitCredit, FullMatch) VALUES
    (999, '6001', 50, 0.0, 0, 0);
INSERT INTO JurnalTrans (TransID, Type, Status, FixedID, ValueDate, DueDate, BatchNo,
    Description, CurrencyCode, TransDebID, TransCredID)
    WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 99)
    SELECT 1000 + i, 0, 1, 0, date('2025-01-01', '+' || i || ' days'),
        date('2025-01-01', '+' || i || ' days'), 10, 'עבודה', 'שח', '4000', '6001' FROM n;
INSERT INTO JurnalTransMoves (TransID, AccountKey, SuF, SuFDlr, DebitCredit, FullMatch)
    SELECT TransID, '6001', 1, 0.0, 0, 0 FROM JurnalTrans WHERE TransID >= 1000;
INSERT INTO JurnalTrans (TransID, Type, Status, FixedID, ValueDate, DueDate, BatchNo,
    Referance, Description, CurrencyCode, TransDebID, TransCredID) VALUES
    (71, 0, 1, 0, '2024-05-01', '2024-05-01', 6, 701, 'חשבונית', 'שח', '4000', '7001'),
    (72, 0, 1, 0, '2024-05-20', '2024-05-20', 6, 702, 'תשלום', 'שח', '7001', '4000'),
    (73, 0, 1, 0, '2025-02-01', '2025-02-01', 6, 801, 'חשבונית', 'שח', '4000', '7001');
INSERT INTO JurnalTransMoves (TransID, AccountKey, SuF, SuFDlr, DebitCredit, FullMatch) VALUES
    (71, '7001', 30, 0.0, 0, 1),
    (72, '7001', 30, 0.0, 1, 1),
    (73, '7001', 5, 0.0, 0, 0);
