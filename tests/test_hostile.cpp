// Hostile data and hostile search values through the real card on the
// offscreen platform: SQL text in searches and keys, LIKE wildcards, markup
// and quotes in every text a page shows, characters windows-1255 does not
// hold, Nulls, huge and odd numbers and dates, a huge company-directory text.
// The company files must come out of every test exactly as they went in.

#include "common/module_state.h"
#include "connection/conn_string.h"
#include "host/seams.h"
#include "info/ard7info.h"
#include "ledger/ledger_model.h"
#include "test_support.h"

#include <QCheckBox>
#include <QComboBox>

using namespace ardcard;
using fixture::box;
using fixture::click;
using fixture::doubleClick;

namespace {

// Texts of tests/hostile.sql, and as a page must carry them: entities for
// markup and quotes, character references for what windows-1255 cannot hold.
const QString kMarkupName = u"<b>hostile</b> & \"q\" 'a'"_qs;
const QString kEmojiArabic = u"\U0001F600 مرحبا"_qs;
const QString kLongName = QString(10000, QChar(0x05D0));        // alef
const QString kLongDescription = QString(10000, QChar(0x05D1)); // bet
const QByteArray kLongDescriptionPage(10000, '\xE1');           // bet in windows-1255
const QByteArray kMarkupNamePage = "&lt;b&gt;hostile&lt;/b&gt; &amp; &quot;q&quot; &#39;a&#39;";
const QByteArray kEmojiArabicPage = "&#128512; &#1605;&#1585;&#1581;&#1576;&#1575;";

} // namespace

class TestHostile : public QObject {
    Q_OBJECT

    QTemporaryDir root_; // settings file, pages; company files in companies/
    QString companies_;
    host::MessageRecorder messages_;
    host::PageWindowRecorder windows_;
    std::unique_ptr<host::ScopedSeams> seams_;
    QMap<QString, QByteArray> fingerprints_;

    // Type 6 puts the password into the connection string; the values are
    // set after the card's creation, which loads the stored ones.
    std::unique_ptr<Card> placedCard(const QString& dirs = u"hostile.db"_qs, bool shown = true) {
        auto card = std::make_unique<Card>();
        moduleState().conn =
            ConnValues{companies_, u"clerk"_qs, hostile::kPassword, u"hostile.db"_qs, 6};
        card->setCompDir(dirs);
        card->resize(900, 640);
        if (shown) {
            card->show();
            if (!QTest::qWaitForWindowExposed(card.get()))
                qWarning("card not exposed");
        }
        return card;
    }
    // Account `key` found by its key and its journal lines fetched.
    std::unique_ptr<Card> fetched(const QString& key) {
        auto card = placedCard();
        box(*card, u"txtAccountKey"_qs)->setText(key);
        doubleClick(*card, u"Label1"_qs);
        click(*card, u"ShowTransButt"_qs);
        return card;
    }

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void searches_data();
    void searches();
    void boxesShowTextAsIs_data();
    void boxesShowTextAsIs();
    void gridShowsTextAsIs();
    void pagesShowDataAsText_data();
    void pagesShowDataAsText();
    void tenThousandCompanies();
};

void TestHostile::initTestCase() {
    QVERIFY(root_.isValid());
    fixture::isolate(root_);
    companies_ = root_.filePath(u"companies"_qs);
    QVERIFY(QDir().mkpath(companies_));
    seams_ = std::make_unique<host::ScopedSeams>(&messages_, &windows_);
    for (const auto& [file, sql] : {std::pair{u"hostile.db"_qs, u"/hostile.sql"_qs},
                                    std::pair{u"small.db"_qs, u"/one_account.sql"_qs}}) {
        const QStringList rows = fixture::sqlStatements(QStringLiteral(ARDCARD_FIXTURES_DIR) + sql);
        QVERIFY(fixture::createDatabase(companies_, file, rows));
        const QString path = QDir(companies_).filePath(file);
        fingerprints_.insert(path, hostile::fingerprint(path));
    }
}

void TestHostile::init() {
    moduleState() = ModuleState{};
    messages_.clear();
    windows_.clear();
}

void TestHostile::cleanup() {
    const QStringList leaks = hostile::leakingMessages(messages_.messages());
    QVERIFY2(leaks.isEmpty(), qPrintable(leaks.join(u'\n')));
    for (auto it = fingerprints_.cbegin(); it != fingerprints_.cend(); ++it)
        QVERIFY2(hostile::fingerprint(it.key()) == it.value(), qPrintable(it.key()));
    const QStringList open = hostile::openFilesUnder(root_.path());
    QVERIFY2(open.isEmpty(), qPrintable(open.join(u'\n')));
}

void TestHostile::searches_data() {
    QTest::addColumn<QString>("label"); // double-clicked after typing, or "ShowAccount"
    QTest::addColumn<QString>("value");
    QTest::addColumn<QList<int>>("ids"); // the account shown, then after each Next; 0 for none
    QTest::addColumn<QString>("key");    // in the key box

    const QString none;
    const auto row = [](const QByteArray& name, const char* label, const QString& value,
                        QList<int> ids, const QString& key) {
        QTest::newRow(name.constData()) << QString::fromLatin1(label) << value << ids << key;
    };
    const QString orTrue = u"' OR 1=1 --"_qs;
    const QString drop = u"'; DROP TABLE Accounts; --"_qs;
    // The key search drops quotes and commas, then matches the key exactly.
    row("key, or-true", "Label1", orTrue, {0}, none);
    row("key, drop", "Label1", drop, {0}, none);
    row("key, percent", "Label1", u"%"_qs, {3}, u"%"_qs);
    row("key, underscore", "Label1", u"_"_qs, {4}, u"_"_qs);
    row("key, quoted plain", "Label1", u"'OB1'"_qs, {2}, u"OB1"_qs);
    row("key, long", "Label1", kLongName, {0}, none);
    for (const QString& key : {orTrue, drop, u"%"_qs, kLongName, u"\U0001F600"_qs})
        row("ShowAccount, " + key.left(12).toUtf8(), "ShowAccount", key, {key == u"%" ? 3 : 0},
            key);
    // The part searches take the value as text, quotes and all; only names
    // hold a quote, and Next steps through them.
    for (const char* label : {"Label2", "Label8", "Label7", "LblDetails"}) {
        const QByteArray l(label);
        row(l + ", or-true", label, orTrue, {0}, none);
        row(l + ", drop", label, drop, {0}, none);
        const bool name = l == "Label2";
        row(l + ", lone quote", label, u"'"_qs, name ? QList<int>{1, 2, 7, 0} : QList<int>{0},
            name ? u"1001"_qs : none);
    }
    row("name, O'Brien", "Label2", u"O'Brien"_qs, {2}, u"OB1"_qs);
    row("name, the drop account itself", "Label2", u"'); DROP TABLE Accounts; --"_qs, {7},
        u"1007"_qs);
    row("name, markup", "Label2", u"<b>hostile</b>"_qs, {1}, u"1001"_qs);
    row("name, long", "Label2", kLongName, {6}, u"LONG"_qs);
    row("name, longer than any", "Label2", kLongName + u'א', {0}, none);
    row("name, emoji", "Label2", u"\U0001F600"_qs, {0}, none);
    row("address, emoji and Arabic", "Label7", kEmojiArabic, {1}, u"1001"_qs);
    row("address, Arabic", "Label7", u"مرحبا"_qs, {1}, u"1001"_qs);
    row("details, script", "LblDetails", u"<script>"_qs, {1}, u"1001"_qs);
    row("details, long", "LblDetails", kLongName, {6}, u"LONG"_qs);
    row("telephone, markup", "Label8", u"<i>1</i>"_qs, {1}, u"1001"_qs);
    // The part searches are LIKE patterns: % and _ are wildcards, as in the
    // host product's own searches; the first matching account by ID is shown.
    row("name, percent", "Label2", u"%"_qs, {1}, u"1001"_qs);
    row("name, underscore", "Label2", u"_"_qs, {1}, u"1001"_qs);
    row("name, percent after digits", "Label2", u"100%"_qs, {3}, u"%"_qs);
    row("name, underscore between", "Label2", u"a_b"_qs, {4}, u"_"_qs);
}

void TestHostile::searches() {
    QFETCH(QString, label);
    QFETCH(QString, value);
    QFETCH(QList<int>, ids);
    QFETCH(QString, key);
    auto card = placedCard();
    // Something on show first, so that "none found" is seen to empty the boxes.
    click(*card, u"FirstButt"_qs);
    QCOMPARE(card->PubACTLocation, 1);

    const QMap<QString, QString> boxOf = {{u"Label1"_qs, u"txtAccountKey"_qs},
                                          {u"Label2"_qs, u"txtAccountName"_qs},
                                          {u"Label8"_qs, u"txtTelephone"_qs},
                                          {u"Label7"_qs, u"txtAddress"_qs},
                                          {u"LblDetails"_qs, u"txtDetails"_qs}};
    if (label == u"ShowAccount") {
        card->ShowAccount(companies_, u"clerk"_qs, hostile::kPassword, 6, u"hostile.db"_qs, value);
        QCOMPARE(card->ledger().gridRowCount(), 2); // no journal lines
    } else {
        box(*card, boxOf.value(label))->setText(value);
        doubleClick(*card, label);
        QCOMPARE(box(*card, u"txtAccountKey"_qs)->text(), key);
    }
    if (ids.first() == 0)
        QCOMPARE(box(*card, u"txtAccountName"_qs)->text(), QString());
    QList<int> shown{card->PubACTLocation};
    while (shown.size() < ids.size()) {
        click(*card, u"NextButt"_qs);
        shown << card->PubACTLocation;
    }
    QCOMPARE(shown, ids);
    QCOMPARE(hostile::shown(messages_.messages()), QStringList());
}

void TestHostile::boxesShowTextAsIs_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("boxes");
    QTest::addColumn<int>("gridRows"); // header and blank row included
    // -0.0 has no sign; a Null shows as an empty box, a money box too.
    QTest::newRow("markup, quotes, emoji, 1e15, -0.0")
        << u"1001"_qs
        << u"1001|"_qs + kMarkupName + u"|1,000,000,000,000,000.00|"_qs + kEmojiArabic +
               u"|<u>עיר</u>|03-<i>1</i>|0.00||<script>alert(1)</script>|&amp;|'\"|7"_qs
        << 7;
    QTest::newRow("10,000 characters")
        << u"LONG"_qs << u"LONG|"_qs + kLongName + u"|||||||"_qs + kLongName + u"|||"_qs << 2;
    QTest::newRow("every column Null") << u"N5"_qs << u"N5"_qs + QString(11, u'|') << 2;
}

void TestHostile::boxesShowTextAsIs() {
    QFETCH(QString, key);
    QFETCH(QString, boxes);
    QFETCH(int, gridRows);
    auto card = fetched(key);
    QCOMPARE(hostile::boxTexts(*card), boxes);
    QCOMPARE(card->ledger().gridRowCount(), gridRows);
    QCOMPARE(hostile::shown(messages_.messages()), QStringList());
}

void TestHostile::gridShowsTextAsIs() {
    auto card = fetched(u"1001"_qs);
    const LedgerModel& ledger = card->ledger();
    // The cells of each transaction (column 3) that hold hostile values, "*"
    // for any; Nulls show as " " or "0". Then the row's counter account.
    const QString any = u"*|*|*|"_qs;
    const QStringList rows = {
        u"*|01/01/00|*|1|*|5|*|<b>hostile</b> & \"q\"|1,000,000,000,000,000.00|"_qs + any +
            u"<i>c</i>|<d>"_qs,
        u"*|31/12/00|*|2|*|*|*|"_qs + kEmojiArabic + u"|0.00|0.00|<$>|*| |2002"_qs,
        u"*|*|*|3|*|0|0| |-12.25|"_qs + any + u"'; DROP TABLE JurnalTrans; --|O'B,2"_qs,
        u"*|*|*|4|*|*|*|"_qs + kLongDescription + u"|*|"_qs + any + u"*|2002"_qs,
        u"*|15/06/24|*|5|*|8|*|אפס|0.00|"_qs + any + u" |2002"_qs};
    QCOMPARE(ledger.gridRowCount(), 7);
    for (int r = 1; r <= 5; ++r) {
        const QStringList expected = rows.value(ledger.cellText(r, 3).toInt() - 1).split(u'|');
        QCOMPARE(expected.size(), 14);
        for (int c = 0; c < 13; ++c) {
            if (expected[c] != u"*")
                QCOMPARE(ledger.cellText(r, c), expected[c]);
        }
        QCOMPARE(ledger.rowDetail(r).CounterKey, expected[13]);
    }
}

void TestHostile::pagesShowDataAsText_data() {
    QTest::addColumn<QString>("key"); // the account fetched, or the item
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArrayList>("shown");  // in this order when `ordered`
    QTest::addColumn<QByteArrayList>("absent"); // raw markup from the data
    QTest::addColumn<bool>("ordered");
    QTest::newRow("statement")
        << u"1001"_qs << u"PrintButt"_qs << u"vlprint.htm"_qs
        << QByteArrayList{"<b>" + kMarkupNamePage + "</b>",
                          "<b>" + kEmojiArabicPage + "</b>",
                          "&lt;script&gt;alert(1)&lt;/script&gt;",
                          "03-&lt;i&gt;1&lt;/i&gt;",
                          "<td>&lt;b&gt;hostile&lt;/b&gt; &amp; &quot;q&quot;</td>",
                          "<td>" + kEmojiArabicPage + "</td>",
                          "<td>&lt;i&gt;c&lt;/i&gt;</td>",
                          "<td>&lt;$&gt;</td>",
                          "<td>&#39;; DROP TABLE JurnalTrans; --</td>",
                          "<td>" + kLongDescriptionPage + "</td>",
                          "<td>1,000,000,000,000,000.00</td>"}
        << QByteArrayList{"<b>hostile", "<script>", "<i>", "<$>", "<u>"} << false;
    // Quotes and commas dropped, markup kept as the text it is, characters
    // outside windows-1255 as "?".
    QTest::newRow("CSV") << u"1001"_qs << u"ExcelButt"_qs << u"vltrans1.csv"_qs
                         << QByteArrayList{",<b>hostile</b> & q,1000000000000000.00,",
                                           ",? ?????,0.00,0.00,<$>,",
                                           ",; DROP TABLE JurnalTrans; --,OB2\r\n",
                                           ",<i>c</i>,<d>\r\n",
                                           "," + kLongDescriptionPage + ",1.00,"}
                         << QByteArrayList{"\"", "'"} << false;
    // Monthly, newest first: December 2100 (-12.25 and the -0.0 line), March
    // 2024, January 1900 (the 1e15 line, the widest bar); June 2024, whose
    // one line is -0.0, draws no bar.
    QTest::newRow("graph")
        << u"1001"_qs << u"CmdGraph"_qs << u"vtransg.htm"_qs
        << QByteArrayList{"<b>" + kMarkupNamePage + " - 1001</b>",
                          ">12/2100</td>",
                          " width='0%' border='0' bgcolor='#FFC8E0'><tr><td height='30' "
                          "align='center'>-12</td>",
                          ">3/2024</td>",
                          ">1/1900</td>",
                          " width='100%' border='0' bgcolor='#80FFA0'><tr><td height='30' "
                          "align='center'>1,000,000,000,000,000</td>"}
        << QByteArrayList{"<b>hostile", "<i>", ">6/2024</td>"} << true;
    QTest::newRow("account page")
        << u"1001"_qs << u"imgAccKey"_qs << u"vlicrd1.htm"_qs
        << QByteArrayList{"<b>" + kMarkupNamePage + "</b>",
                          kEmojiArabicPage,
                          "&lt;script&gt;alert(1)&lt;/script&gt;",
                          "<a href='x&#39; onclick=&#39;alert(1)' target='_blank'>",
                          "&lt;/td&gt;&lt;/tr&gt;&lt;/table&gt;&lt;b&gt;x&lt;/b&gt;",
                          "&lt;img src=x onerror=alert(1)&gt;",
                          "a@b&quot;&gt;&lt;script&gt;"}
        << QByteArrayList{"<b>hostile", "<script", "<img", "<b>x</b>", "<u>", "' onclick"} << false;
    // An account of Nulls without lines: every output still works. Heading
    // rows are written for non-empty values only: the key alone.
    QTest::newRow("Null account, statement")
        << u"N5"_qs << u"PrintButt"_qs << u"vlprint.htm"_qs << QByteArrayList{"<b>N5</b>"}
        << QByteArrayList{} << false;
    QTest::newRow("Null account, CSV") << u"N5"_qs << u"ExcelButt"_qs << u"vltrans1.csv"_qs
                                       << QByteArrayList{} << QByteArrayList{} << false;
    QTest::newRow("Null account, account page")
        << u"N5"_qs << u"imgAccKey"_qs << u"vlicrd1.htm"_qs
        << QByteArrayList{"<td><b>&nbsp;</b></td>", "</HTML>\r\n"} << QByteArrayList{} << false;
    // Only the item keyed A'1 is found; any other key gives the empty page.
    QTest::newRow("item page") << u"A'1"_qs << u"item"_qs << u"vlicrd1.htm"_qs
                               << QByteArrayList{"&lt;b&gt;item&lt;/b&gt; &#128512;",
                                                 "&#1605;&#1585;&#1581;&#1576;&#1575;", "A&#39;1"}
                               << QByteArrayList{"<b>item"} << false;
    for (const QString& key :
         {u"' OR 1=1 --"_qs, u"'; DROP TABLE Items; --"_qs, u"%"_qs, kLongName, u"\U0001F600"_qs})
        QTest::addRow("item page, %s", qPrintable(key.left(12)))
            << key << u"item"_qs << u"vlicrd1.htm"_qs << QByteArrayList{} << QByteArrayList{"<"}
            << false;
}

void TestHostile::pagesShowDataAsText() {
    QFETCH(QString, key);
    QFETCH(QString, command);
    QFETCH(QString, file);
    QFETCH(QByteArrayList, shown);
    QFETCH(QByteArrayList, absent);
    QFETCH(bool, ordered);
    auto card = fetched(key);
    fixture::child<QCheckBox>(*card, u"chkShowHeadDetails"_qs)->setChecked(true);
    fixture::child<QComboBox>(*card, u"CmbGraphType"_qs)->setCurrentIndex(1); // monthly
    if (command == u"item")
        Ard7Info().OpenItemHTML(
            key, BuildConnString(companies_, u"clerk"_qs, hostile::kPassword, u"hostile.db"_qs, 6),
            6);
    else if (command == u"imgAccKey")
        doubleClick(*card, command);
    else
        click(*card, command);
    QCOMPARE(hostile::shown(messages_.messages()), QStringList());
    // One window, on the page in the end (the CSV's page links to the file).
    QCOMPARE(windows_.windows().size(), 1);
    const QString shownPage = file.endsWith(u".csv") ? u"vltrans1.htm"_qs : file;
    QCOMPARE(windows_.windows().first().last(), root_.filePath(shownPage));
    const QByteArray page = fixture::readFile(root_.filePath(file));
    qsizetype from = 0;
    for (const QByteArray& text : shown) {
        const qsizetype at = page.indexOf(text, ordered ? from : 0);
        QVERIFY2(at >= 0, text.left(80).constData());
        from = at + text.size();
    }
    for (const QByteArray& raw : absent)
        QVERIFY2(!page.contains(raw), raw.constData());
}

void TestHostile::tenThousandCompanies() {
    QString dirs;
    for (int i = 0; i < 10000; ++i)
        dirs += u"small.db;"_qs;
    // Not shown: ten thousand repaints of the grid at the yields would cost
    // more than the reads.
    auto card = placedCard(dirs, false);
    box(*card, u"txtAccountKey"_qs)->setText(u"1001"_qs);
    click(*card, u"ShowTransButt"_qs);
    QCOMPARE(hostile::shown(messages_.messages()), QStringList());
    const LedgerModel& ledger = card->ledger();
    QCOMPARE(ledger.gridRowCount(), 10002);
    for (const int row : {1, 9999, 10000})
        QCOMPARE(ledger.rowDetail(row).CompIndex, row);
    // The running balance starts afresh with each company.
    QCOMPARE(ledger.cellText(10000, 0), u"1"_qs);
    QCOMPARE(ledger.cellText(10000, 11), u"100.00"_qs);

    click(*card, u"ExcelButt"_qs);
    QCOMPARE(hostile::shown(messages_.messages()), QStringList());
    const QByteArray csv = fixture::readFile(root_.filePath(u"vltrans1.csv"_qs));
    QCOMPARE(csv.count('\n'), 10001);
    QVERIFY(csv.endsWith(",2,small.db\r\n"));
}

QTEST_MAIN(TestHostile)
#include "test_hostile.moc"
