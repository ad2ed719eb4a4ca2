-- The second company of the period scenarios: dates kept as date-time text.
-- 1001 has no line in 2025, only lines before it (one matched) and after it;
-- 2001 has an open line late on 31/12/2025 and one 91 days before; 5001 has
-- lines on the ends of 10-20/03/2025 at the first and last second of the day.
INSERT INTO CompanyDefenitions (ID, CompanyName, ShortName) VALUES
    (1, 'חברת התקופות ב', 'תקופות ב');
INSERT INTO Accounts (ID, AccountKey, FullName, Phone, City, Balance, Dumi) VALUES
    (1, '1001', 'מאפיית השחר', '03-5550001', 'חיפה', 0.0, 0),
    (2, '2001', 'נגריית הגליל', '04-5550002', 'עכו', 0.0, 0),
    (3, '4000', 'הכנסות', '', '', 0.0, 0),
    (4, '5001', 'דפוס אור', '08-5550003', 'אילת', 0.0, 0);
INSERT INTO Currencies (ID, CurrencyCode) VALUES (1, 'שח');
INSERT INTO JurnalTrans (TransID, Type, Status, FixedID, ValueDate, DueDate, BatchNo,
    Description, CurrencyCode, TransDebID, TransCredID) VALUES
    (21, 0, 1, 0, '2024-11-30 09:00:00', '2024-11-30 09:00:00', 1, 'חשבונית', 'שח', '4000', '1001'),
    (22, 0, 1, 0, '2024-12-31 23:59:59', '2024-12-31 23:59:59', 1, 'תשלום', 'שח', '1001', '4000'),
    (23, 0, 1, 0, '2026-01-01 00:00:00', '2026-01-01 00:00:00', 2, 'חשבונית', 'שח', '4000', '1001'),
    (50, 0, 1, 0, '2025-12-31 18:30:00', '2025-12-31 18:30:00', 9, 'גיול 0', 'שח', '4000', '2001'),
    (51, 0, 1, 0, '2025-10-01 10:00:00', '2025-10-01 10:00:00', 9, 'גיול 91', 'שח', '4000', '2001');
INSERT INTO JurnalTransMoves (TransID, AccountKey, SuF, SuFDlr, DebitCredit, FullMatch) VALUES
    (21, '1001', 500, 0.0, 0, 0),
    (22, '1001', 200, 0.0, 1, 1),
    (23, '1001', 9, 0.0, 0, 0),
    (50, '2001', 16384, 0.0, 0, 0),
    (51, '2001', 32768, 0.0, 0, 0);
-- 5001: date order 204 203 205 201 202.
INSERT INTO JurnalTrans (TransID, Type, Status, FixedID, ValueDate, DueDate, BatchNo,
    Description, CurrencyCode, TransDebID, TransCredID) VALUES
    (201, 0, 1, 0, '2025-03-20 23:59:59', '2025-03-20 23:59:59', 8, 'סוף', 'שח', '4000', '5001'),
    (202, 0, 1, 0, '2025-03-21 00:00:00', '2025-03-21 00:00:00', 8, 'אחרי', 'שח', '4000', '5001'),
    (205, 0, 1, 0, '2025-03-15 13:45:00', '2025-03-15 13:45:00', 8, 'אמצע', 'שח', '4000', '5001'),
    (203, 0, 1, 0, '2025-03-10 00:00:00', '2025-03-10 00:00:00', 8, 'התחלה', 'שח', '4000', '5001'),
    (204, 0, 1, 0, '2025-03-09 23:59:59', '2025-03-09 23:59:59', 8, 'לפני', 'שח', '4000', '5001');
INSERT INTO JurnalTransMoves (TransID, AccountKey, SuF, SuFDlr, DebitCredit, FullMatch) VALUES
    (201, '5001', 40, 0.0, 0, 0),
    (202, '5001', 50, 0.0, 0, 0),
    (205, '5001', 30, 0.0, 0, 0),
    (203, '5001', 20, 0.0, 0, 0),
    (204, '5001', 10, 0.0, 0, 0);
