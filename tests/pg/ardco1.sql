-- The first company of the server tests: accounts of every kind the lookup
-- tells apart, three journal lines of account 1001 (plus lines the read must
-- leave out), and everything the account and item pages show.
INSERT INTO CompanyDefenitions (ID, CompanyName, ShortName, VatNum, DeductNum,
    HiddenAccountsFilter) VALUES
    (1, 'חברת שרת בע"מ', 'שרת', '511111111', '941111111', 'SECRET');
INSERT INTO AccSortNames VALUES (1, 'לקוחות');
INSERT INTO AgentWarehouseNames VALUES (7, 1, 'משה הסוכן');
INSERT INTO Accounts (ID, AccountKey, FullName, Phone, Address, Details, Filter, Balance,
    Obligo, Delivery, City, Zip, Country, Agent, Dumi, SortGroup, Fax, WorF, ExFile,
    CustomerNote, Email) VALUES
    (1, '1001', 'אבי כהן', '03-1111111', 'הרצל 1', 'לקוח ותיק', '', 1234.5, 5000, 0, 'תל אביב',
     '61000', 'מרכז', 7, 0, 1, '03-1111112', 'מסחר', NULL, 'משלם בזמן', 'avi@example.com'),
    (2, '1002', 'O''Brien Ltd', '04-2222222', 'דרך הים 5', 'ספק', NULL, -250.75, 0, 1500,
     'חיפה', '31000', 'צפון', 3, 0, NULL, NULL, NULL, NULL, NULL, NULL),
    (3, '9999', 'שורת דמה כהן', '03-9999999', 'דמה', 'דמה', '', 0, 0, 0, '', '', '', 0, 1, NULL,
     NULL, NULL, NULL, NULL, NULL),
    (4, '1004', 'חשבון סודי', '02-4444444', 'סוד 4', 'מנהלים', 'SECRET', 99, 0, 0, 'ירושלים',
     '91000', '', 1, 0, NULL, NULL, NULL, NULL, NULL, NULL),
    (5, '1005', 'דני כהן', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 0,
     NULL, NULL, NULL, NULL, NULL, NULL),
    (6, '4000', 'הכנסות', '', 'כהן 4', '', '', 0, 0, 0, '', '', '', 0, 0, NULL, NULL, NULL,
     NULL, NULL, NULL),
    (7, '5000', 'קופה', '', '', '', '', 0, 0, 0, '', '', '', 0, 0, NULL, NULL, NULL, NULL, NULL,
     NULL);
INSERT INTO Currencies VALUES
    (1, 'ש"ח'),
    (2, '$'),
    (3, 'EUR');
INSERT INTO JurnalTrans (TransID, Type, Status, FixedID, ValueDate, DueDate, BatchNo, Referance,
    Ref2, Description, CostCode, TransType, CurrencyCode, TransDebID, TransCredID) VALUES
    (1, 0, 1, 0, '2024-01-15', '2024-02-15', 10, 501, 0, 'חשבונית 501', 'A1', 'SI', 'ש"ח',
     '1001', '4000'),
    (2, 0, 1, 0, '2024-02-01', '2024-02-01', 11, 77, NULL, 'קבלה', NULL, 'RC', '$', '5000',
     '1001'),
    (3, 0, 1, 0, '2024-03-10', '2024-04-10', 12, 502, 9, NULL, 'B2', 'SI', 'EUR', '1001', '4000'),
    (4, 0, 2, 0, '2024-03-11', '2024-03-11', 13, 503, 0, 'טיוטה', '', 'SI', 'ש"ח', '1001',
     '4000'),
    (5, 1, 1, 0, '2024-03-12', '2024-03-12', 14, 504, 0, 'סוג אחר', '', 'SI', 'ש"ח', '1001',
     '4000');
INSERT INTO JurnalTransMoves (ID, TransID, AccountKey, SuF, SuFDlr, DebitCredit, FullMatch) VALUES
    (1, 1, '1001', 1170, 0, 0, 0),
    (2, 1, '4000', 1170, 0, 1, 0),
    (3, 2, '5000', 370, 100, 0, 0),
    (4, 2, '1001', 370, 100, 1, 3),
    (5, 3, '1001', 2000.5, 500, 0, 0),
    (6, 3, '4000', 2000.5, 500, 1, 0),
    (7, 4, '1001', 55, 0, 0, 0),
    (8, 5, '1001', 66, 0, 0, 0);
INSERT INTO ExtraNoteNames VALUES
    (1, 0, 'תחביב'),
    (1, 1, 'הערת פריט');
INSERT INTO ExtraNotes VALUES
    (1, '1001', 1, 0, 'שחמט'),
    (2, 'P100', 1, 1, 'שביר');
INSERT INTO ExtraSumNames VALUES
    (1, 0, 'הנחה'),
    (1, 1, 'עמלה');
INSERT INTO ExtraSums VALUES
    (1, '1001', 1, 0, 12.5),
    (2, 'P100', 1, 1, 3);
INSERT INTO ExtraDateNames VALUES
    (1, 0, 'יום הולדת'),
    (1, 1, 'תפוגה');
INSERT INTO ExtraDates VALUES
    (1, '1001', 1, 0, '1980-07-04'),
    (2, 'P100', 1, 1, '2026-12-31');
INSERT INTO CRMContact (ID, AccountKey, CName, CTitle, CMail, CPhone, C2Phone, CCelular, CFax,
    Branch, Address, Remark, SecRemark, CStatus) VALUES
    (1, '1001', 'רונית כהן', 'מנהלת חשבונות', 'ronit@example.com', '03-1111113', NULL,
     '050-1111111', NULL, 'ראשי', 'הרצל 1', '', NULL, 1),
    (2, '1001', 'עזב', '', '', '', '', '', '', '', '', '', '', 0);
INSERT INTO Items (ID, ItemKey, ItemName, SortGroup, Filter, ForignName, SalesUnit, Weight,
    Volume, DefaultWarehouse, Localization, BarCode, Quantity, Price, Currency, ExFile,
    PurchPrice, PurchCurrency) VALUES
    (1, 'P100', 'כיסא משרדי', 2, '', 'Office chair', 'יחידה', 7.5, 0.25, 1, 'A-3',
     '7290000000017', 12, 450, 'ש"ח', 'chair.pdf', 300, 'ש"ח'),
    (2, 'P200', 'גלגל', 2, '', 'Wheel', 'יחידה', 0.2, 0.01, 1, 'B-1', NULL, 100, 15, 'ש"ח',
     NULL, 8, 'ש"ח');
INSERT INTO AlterKeys VALUES (1, 'P100', '1001', 'AV-CH-1', 1);
INSERT INTO PriceListNames VALUES
    (1, 'מחירון כללי'),
    (2, 'מחירון סיטונאי');
INSERT INTO PriceLists VALUES
    (1, 1, 'P100', '2023-01-01', 420, 'ש"ח'),
    (2, 1, 'P100', '2024-01-01', 450, 'ש"ח'),
    (3, 2, 'P100', '2024-01-01', 390.5, 'ש"ח');
INSERT INTO SpecialPrices VALUES (1, '1001', 'P100', '2024-12-31');
INSERT INTO SpecialPricesMoves VALUES
    (1, 1, 0, 399.9, 'ש"ח'),
    (2, 1, 10, 380, 'ש"ח');
INSERT INTO AlternativeItems VALUES (1, 'P100', 'P200', 2);
INSERT INTO TreeTypes VALUES (1, 'הרכבה');
INSERT INTO Trees VALUES (1, 1, 'P100', 'P200', 1, 1, 5);
INSERT INTO DocumentsDef VALUES
    (1, 'חשבונית מס'),
    (3, 'קבלה'),
    (5, 'הזמנה');
