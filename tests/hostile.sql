-- The company of the hostile-input tests: markup, quotes and SQL in every
-- text a page shows, LIKE wildcards in keys and names, characters outside
-- windows-1255, Nulls, 1e15 and -0.0 (alone in June 2024), dates in 1900 and
-- 2100, and texts of 10,000 characters (alef for names and details, bet for a
-- description).
INSERT INTO CompanyDefenitions (ID, CompanyName, ShortName, VatNum, DeductNum,
    HiddenAccountsFilter) VALUES (1, '<i>חברה</i> & שות''', '<i>קצר</i> "ש"', NULL, NULL, NULL);
INSERT INTO Accounts (ID, AccountKey, FullName, Phone, Address, Details, Filter, Balance,
    Obligo, Delivery, City, Zip, Country, Agent, ExFile, Email, Dumi) VALUES
    (1, '1001', '<b>hostile</b> & "q" ''a''', '03-<i>1</i>', '😀 مرحبا',
     '<script>alert(1)</script>', '', 1e15, -0.0, NULL, '<u>עיר</u>', '&amp;', '''"', 7,
     'x'' onclick=''alert(1)', 'a@b"><script>', 0);
INSERT INTO Accounts (ID, AccountKey, FullName, Phone, Details, Dumi) VALUES
    (2, 'OB1', 'O''Brien', '04-2', NULL, 0),
    (3, '%', '100% pure', NULL, NULL, 0),
    (4, '_', 'a_b', NULL, NULL, 0),
    (5, 'N5', NULL, NULL, NULL, 0),
    (6, 'LONG', replace(hex(zeroblob(10000)), '00', 'א'),
     NULL, replace(hex(zeroblob(10000)), '00', 'א'), 0),
    (7, '1007', 'Robert''); DROP TABLE Accounts; --', NULL, NULL, 0);
INSERT INTO Currencies (ID, CurrencyCode) VALUES (1, 'ש"ח'), (2, '<$>');
INSERT INTO JurnalTrans (TransID, Type, Status, FixedID, ValueDate, DueDate, BatchNo,
    Referance, Ref2, Description, CostCode, CurrencyCode, TransDebID, TransCredID) VALUES
    (1, 0, 1, 0, '1900-01-01', '1900-01-01', 9, 5, NULL, '<b>hostile</b> & "q"', '<i>c</i>',
     'ש"ח', '<d>', 'O''B,2'),
    (2, 0, 1, 0, '2100-12-31', '2100-12-31', 9, 6, NULL, '😀 مرحبا', NULL, '<$>', '2002',
     'O''B,2'),
    (3, 0, 1, 0, '2100-12-30', '2100-12-30', 9, NULL, NULL, NULL,
     '''; DROP TABLE JurnalTrans; --', 'ש"ח', NULL, 'O''B,2'),
    (4, 0, 1, 0, '2024-03-06', '2024-03-06', 9, 7, NULL, replace(hex(zeroblob(10000)), '00', 'ב'),
     ' ', 'ש"ח', '2002', 'O''B,2'),
    (5, 0, 1, 0, '2024-06-15', '2024-06-15', 9, 8, NULL, 'אפס', ' ', 'ש"ח', '2002', 'O''B,2');
INSERT INTO JurnalTransMoves (ID, TransID, AccountKey, SuF, SuFDlr, DebitCredit, FullMatch)
    VALUES (1, 1, '1001', 1e15, 1e15, 0, 0), (2, 2, '1001', -0.0, -0.0, 0, 0),
    (3, 3, '1001', 12.25, 12.25, 1, 0), (4, 4, '1001', 1, 1, 0, 0), (5, 5, '1001', -0.0, 0, 0, 0);
INSERT INTO ExtraNoteNames (NoteID, ItemFlag, NoteName) VALUES (1, 0, '<b>הערה</b>');
INSERT INTO ExtraNotes (ID, KeF, NoteID, ItemFlag, Note)
    VALUES (1, '1001', 1, 0, '</td></tr></table><b>x</b>');
INSERT INTO CRMContact (ID, AccountKey, CName, CTitle, CMail, CStatus)
    VALUES (1, '1001', '<img src=x onerror=alert(1)>', '😀 مرحبا', NULL, 1);
INSERT INTO Items (ID, ItemKey, ItemName, ForignName, Price, Quantity)
    VALUES (1, 'A''1', '<b>item</b> 😀', 'مرحبا', 1e15, -0.0);
INSERT INTO DocumentsDef (DocumentID, DocName) VALUES (1, '<b>חשבונית</b>');
