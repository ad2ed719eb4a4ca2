-- The hardening scenarios' company.
-- Q1 and Q'1 differ by a quote only; 1001 is what "10'0,1" loses its comma
-- and quote into when cleaned the old way.
-- N1..N7: two good lines (100 debit, 30 credit), then one whose amount is no
-- finite number, then a good line the read never reaches.
-- INF1: balance boxes holding Inf, -Inf and the text NaN.
-- CSV1: texts with line breaks, tabs, NUL and formula starts; its counter
-- accounts are 4000, +4000 (a name starting with "=") and NN (no name).
INSERT INTO Accounts (ID, AccountKey, FullName, Phone, City, Balance, Obligo, Delivery, Dumi) VALUES
    (1, 'Q1', 'קו אחד', '03-1', 'חיפה', 10.0, 0, 0, 0),
    (2, 'Q''1', 'קו עם גרש', '03-2', 'עכו', 20.0, 0, 0, 0),
    (3, '1001', 'אלף ואחת', '03-3', 'אילת', 30.0, 0, 0, 0),
    (4, 'INF1', 'יתרה אינסופית', '03-4', 'לוד', 1e999, -1e999, 'NaN', 0),
    (10, 'CSV1', 'ייצוא', '03-10', 'רמלה', 0, 0, 0, 0),
    (11, '4000', 'הכנסות', '', '', 0, 0, 0, 0),
    (12, '+4000', '=שם', '', '', 0, 0, 0, 0),
    (13, 'NN', NULL, '', '', 0, 0, 0, 0);
INSERT INTO Currencies (ID, CurrencyCode) VALUES (1, 'שח');
INSERT INTO JurnalTrans (TransID, Type, Status, FixedID, ValueDate, DueDate, BatchNo,
    Referance, Ref2, Description, CostCode, CurrencyCode, TransDebID, TransCredID) VALUES
    (1, 0, 1, 0, '2024-01-01', '2024-01-01', 1, 1, 0, 'של Q1 א', NULL, 'שח', '4000', 'Q1'),
    (2, 0, 1, 0, '2024-01-02', '2024-01-02', 1, 2, 0, 'של Q1 ב', NULL, 'שח', '4000', 'Q1'),
    (3, 0, 1, 0, '2024-01-03', '2024-01-03', 1, 3, 0, 'של Q''1', NULL, 'שח', '4000', 'Q''1'),
    (4, 0, 1, 0, '2024-01-04', '2024-01-04', 1, 4, 0, 'של 1001', NULL, 'שח', '4000', '1001'),
    (101, 0, 1, 0, '2024-02-01', '2024-02-01', 2, 0, 0, 'טוב', NULL, 'שח', '4000', 'N'),
    (102, 0, 1, 0, '2024-02-02', '2024-02-02', 2, 0, 0, 'טוב', NULL, 'שח', 'N', '4000'),
    (103, 0, 1, 0, '2024-02-03', '2024-02-03', 2, 0, 0, 'פגום', NULL, 'שח', '4000', 'N'),
    (104, 0, 1, 0, '2024-02-04', '2024-02-04', 2, 0, 0, 'אחרי', NULL, 'שח', '4000', 'N'),
    (201, 0, 1, 0, '2024-03-05', '2024-03-20', 12, 7, 0, 'שורה' || char(13) || 'שנייה', 'A' || char(10) || 'B', 'שח', '4000', 'CSV1'),
    (202, 0, 1, 0, '2024-03-06', '2024-03-21', 12, 8, 0, 'א' || char(9) || 'ב', 'C' || char(0) || 'D', 'שח', 'CSV1', '+4000'),
    (203, 0, 1, 0, '2024-03-07', '2024-03-22', 12, -5, 0, '=1+2', '+A1', 'שח', 'NN', 'CSV1'),
    (204, 0, 1, 0, '2024-03-08', '2024-03-23', 12, 9, 0, '@SUM(A1)', '-', 'שח', '4000', 'CSV1'),
    (205, 0, 1, 0, '2024-03-09', '2024-03-24', 12, 10, 0, '-5', '=', 'שח', 'CSV1', '4000'),
    (206, 0, 1, 0, '2024-03-10', '2024-03-25', 12, 11, 0, '''=1+1', 'ab' || char(13) || char(10) || 'cd', 'שח', '4000', 'CSV1');
-- The N lines of each of N1..N7 share transactions 101..104.
INSERT INTO JurnalTransMoves (ID, TransID, AccountKey, SuF, SuFDlr, DebitCredit, FullMatch) VALUES
    (1, 1, 'Q1', 11, 0, 0, 0),
    (2, 2, 'Q1', 12, 0, 0, 0),
    (3, 3, 'Q''1', 13, 0, 0, 0),
    (4, 4, '1001', 14, 0, 0, 0),
    (201, 201, 'CSV1', 1234.5, 300, 0, 0),
    (202, 202, 'CSV1', 2000, 500, 1, 0),
    (203, 203, 'CSV1', 100, 0, 0, 0),
    (204, 204, 'CSV1', 0.25, 0, 0, 0),
    (205, 205, 'CSV1', 5, 1, 1, 0),
    (206, 206, 'CSV1', 1, 0, 0, 0);
WITH k(n, acct, bad, badDlr) AS (VALUES
    (1, 'N1', 1e999, 0),
    (2, 'N2', -1e999, 0),
    (3, 'N3', 'NaN', 0),
    (4, 'N4', 'inf', 0),
    (5, 'N5', '-Infinity', 0),
    (6, 'N6', 7, 1e999),
    (7, 'N7', 'abc', 0))
INSERT INTO JurnalTransMoves (ID, TransID, AccountKey, SuF, SuFDlr, DebitCredit, FullMatch)
SELECT 1000 + n * 10 + 1, 101, acct, 100, 0, 0, 0 FROM k
UNION ALL SELECT 1000 + n * 10 + 2, 102, acct, 30, 0, 1, 0 FROM k
UNION ALL SELECT 1000 + n * 10 + 3, 103, acct, bad, badDlr, 0, 0 FROM k
UNION ALL SELECT 1000 + n * 10 + 4, 104, acct, 1, 0, 0, 0 FROM k;
