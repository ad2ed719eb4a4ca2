// The statement, the CSV export with its page and the graph page, written
// through the card's buttons and compared byte for byte with a reference
// file in tests/reference/reports/.
//
// A reference is UTF-8 text; the comparison turns it into windows-1255 with
// CR LF line ends, "{TODAY}" standing for today's date as dd/mm/yyyy. When an
// output differs it is kept, decoded, under <build>/tests/reports-actual/ and
// the test prints the diff command.

#include "card/card.h"
#include "common/module_state.h"
#include "host/seams.h"
#include "ledger/ledger_model.h"
#include "reports/csv_writer.h"
#include "test_support.h"

#include <QCheckBox>
#include <QComboBox>
#include <QTest>

using namespace ardcard;
using namespace Qt::StringLiterals;

namespace {

bool sameAsReference(const QString& path, const QString& name) {
    const QString dir = QStringLiteral(ARDCARD_REFERENCE_DIR);
    return fixture::sameBytes(path, fixture::referenceBytes(dir + u'/' + name), dir, name,
                              QStringLiteral(ARDCARD_REPORTS_ACTUAL_DIR));
}

// A grid row from its cells in column order (0 to 13, then 16) and its details.
LedgerRow row(int number, QDate date, StoredValue batch, StoredValue trans, QDate due, double ref1,
              double ref2, const QString& description, double amount, double foreign,
              const QString& currency, double balance, const QString& cost, int match,
              int currencyId, const RowDetail& detail) {
    return {batch,  trans,   description, currency, cost, detail, ref1,  ref2,
            amount, foreign, balance,     date,     due,  number, match, currencyId};
}

using Amounts = QList<std::pair<QDate, double>>;

enum class Rows { None, OneCompany, TwoCompaniesSorted, GeneralTexts };

// A card on show with account 1001, its grid and the module state as a fetch
// of `rows` leaves them, its output buttons enabled. The company's details
// cannot be read again, so its short name stays as set here. Currency 1 has a
// code but a zero total (with one company) and is left out; currency 22 has
// a total too small to show but not exactly zero.
std::unique_ptr<Card> cardOnShow(Rows rows) {
    ModuleState& state = moduleState();
    state.CompanyDirText = u"no-such-company.db"_s;
    state.CompanyDirList = {QString(), u"C:\\Ardeco\\A&B"_s};
    if (rows == Rows::TwoCompaniesSorted)
        state.CompanyDirList.append(u"D:\\שנה 2024"_s);
    state.CompanyDirCount = static_cast<int>(state.CompanyDirList.size()) - 1;
    state.company.ShortName = u"  חברת הדגמה  "_s;
    state.CurrencyCodes[1] = u"ש\"ח"_s;
    state.CurrencyCodes[2] = u"USD"_s;
    state.CurrencyCodes[5] = u"EUR"_s;
    state.CurrencyCodes[22] = u"JPY"_s;
    if (rows == Rows::OneCompany) {
        state.CurrencyTotals[2] = 249.75;
        state.CurrencyTotals[5] = -1234.5;
        state.CurrencyTotals[22] = 0.001;
    } else if (rows == Rows::TwoCompaniesSorted) {
        state.CurrencyTotals[1] = 99.99;
    }

    auto card = std::make_unique<Card>();
    const std::pair<const char*, QString> boxes[] = {
        {"txtAccountKey", u"1001"_s},  {"txtAccountName", u"לקוח א"_s},
        {"txtBalance", u"1,200.00"_s}, {"txtShipBalance", u"0.00"_s},
        {"txtOblig", u"5,000.00"_s},   {"txtAddress", QString()},
        {"txtTelephone", u" "_s},      {"txtDetails", u"פרטי <לקוח>"_s}};
    for (const auto& [name, text] : boxes)
        fixture::box(*card, QString::fromLatin1(name))->setText(text);
    LedgerModel* ledger = card->findChild<LedgerModel*>();
    if (rows == Rows::OneCompany || rows == Rows::TwoCompaniesSorted) {
        // A: a markup description. B: a comma and quotes in the details, a
        // quote in the counter key. Both of company 1.
        ledger->append(row(1, QDate(2024, 3, 5), 12, 10, QDate(2024, 3, 20), 1001, 0,
                           u"<b>A & B</b>"_s, 1234.5, 300, u"USD"_s, 1234.5, u" "_s, 0, 2,
                           {1, u"2001"_s, u"ספק ראשון"_s}));
        ledger->append(row(2, QDate(2024, 4, 1), 13, 30, QDate(2024, 4, 1), 1002, 7,
                           u"תשלום, חלקי \"מקדמה\""_s, -200, -50.25, u"USD"_s, 1034.5, u"A1"_s, 0,
                           2, {1, u"2'002"_s, u"לקוח \"ב\""_s}));
    }
    if (rows == Rows::TwoCompaniesSorted) {
        // C, of company 2: a character outside windows-1255, a costing cell of
        // quotes and a comma only. Sorting by the transaction column leaves
        // company 1 on both sides of company 2.
        ledger->append(row(1, QDate(2024, 3, 15), 5, 20, QDate(2024, 3, 15), 0, 0, u"שלג \u2603"_s,
                           99.99, 0, u"ש\"ח"_s, 99.99, u"\",'"_s, 1, 1, {2, u"3001"_s, {}}));
        ledger->sortBy(3, Qt::AscendingOrder);
    }
    if (rows == Rows::GeneralTexts) {
        // Cells the grid shows by the general conversion: a batch number held
        // as text, a date before the year 1000.
        ledger->append(row(1, QDate(2024, 5, 1), u"B-7"_s, 30, QDate(2024, 5, 1), 5, 0,
                           u"שורה, \"אחרת\""_s, -1234.5, -1234.5, u"USD"_s, -1234.5, u"C'1"_s, 0, 2,
                           {1, u"1'001"_s, u"ספק, \"א\""_s}));
        ledger->append(row(2, QDate(999, 12, 31), 31, 31, QDate(2024, 5, 2), 6, 0, u"x"_s, 1, 1,
                           u"USD"_s, -1233.5, u"C1"_s, 0, 2, {1, u"1001"_s, u"ספק א"_s}));
    }
    card->EnableButtons(true);
    return card;
}

} // namespace

class TestReports : public QObject {
    Q_OBJECT

    // The page window the last click opened, the only one, and no message.
    void verifyOneWindowOn(const QString& file) {
        QVERIFY2(seen_.messages.messages().isEmpty(),
                 qPrintable(seen_.messages.messages().value(0).text));
        QCOMPARE(seen_.windows.windows(), QList<QStringList>{{tmp_.filePath(file)}});
    }

    QTemporaryDir tmp_;
    fixture::Recorders seen_;

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(tmp_.isValid());
        fixture::isolate(tmp_);
    }

    void init() {
        seen_.clear();
        moduleState() = ModuleState{};
    }

    void output_data() {
        QTest::addColumn<Rows>("rows");
        QTest::addColumn<QString>("option"); // a check box ticked before the click
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("window"); // the page the window shows
        QTest::addColumn<QString>("file");   // the file compared
        QTest::addColumn<QString>("reference");
        const auto statement = [](const char* name, Rows rows, bool details, const char* ref) {
            QTest::newRow(name) << rows << (details ? u"chkShowHeadDetails"_s : QString())
                                << u"PrintButt"_s << u"vlprint.htm"_s << u"vlprint.htm"_s
                                << QString::fromLatin1(ref);
        };
        const auto csv = [](const char* name, Rows rows, bool names, const char* ref) {
            QTest::newRow(name) << rows << (names ? u"chkNegdiName"_s : QString()) << u"ExcelButt"_s
                                << u"vltrans1.htm"_s << u"vltrans1.csv"_s
                                << QString::fromLatin1(ref);
        };
        statement("statement, no data rows, details off", Rows::None, false,
                  "statement_no_rows.htm");
        statement("statement, details on, one space and one empty value", Rows::OneCompany, true,
                  "statement_details_on.htm");
        statement("statement, two companies, not consecutive after a sort",
                  Rows::TwoCompaniesSorted, false, "statement_two_companies.htm");
        csv("CSV, no data rows: header only", Rows::None, false, "csv_no_rows.csv");
        csv("CSV, one company, names off: 14 fields", Rows::OneCompany, false, "csv_rows.csv");
        csv("CSV, one company, names on: 15 fields", Rows::OneCompany, true, "csv_rows_names.csv");
        csv("CSV, two companies, names on: 16 fields", Rows::TwoCompaniesSorted, true,
            "csv_two_companies.csv");
        csv("CSV, two companies, names off: the header matches the rows", Rows::TwoCompaniesSorted,
            false, "csv_two_companies_no_names.csv");
        csv("CSV, texts of the general conversion", Rows::GeneralTexts, true,
            "csv_general_texts.csv");
    }
    void output() {
        QFETCH(Rows, rows);
        QFETCH(QString, option);
        QFETCH(QString, button);
        QFETCH(QString, window);
        QFETCH(QString, file);
        QFETCH(QString, reference);
        // A longer file from an earlier command is replaced, not written over.
        QVERIFY(fixture::writeFile(tmp_.filePath(file), QByteArray(4096, 'x')));
        auto card = cardOnShow(rows);
        if (!option.isEmpty())
            fixture::child<QCheckBox>(*card, option)->setChecked(true);
        fixture::click(*card, button);
        verifyOneWindowOn(window);
        QVERIFY(sameAsReference(tmp_.filePath(file), reference));
    }

    void csvPage() {
        const QString path = tmp_.filePath(u"page.htm"_s);
        // The link is a file URL: a "#" in a folder's name stays in the path.
        reports::WriteCsvPage(path, u"/tmp/דוחות & 'שנה' #1/vltrans1.csv"_s);
        QVERIFY(sameAsReference(path, u"csv_page.htm"_s));
    }

    void graph_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<Amounts>("amounts");
        QTest::addColumn<QString>("shortName");
        QTest::addColumn<QString>("accountKey");
        QTest::addColumn<QString>("accountName");
        QTest::addColumn<QString>("reference"); // empty: nothing to draw
        QTest::newRow("months: 300 and -150, 0.4, a year after 2025")
            << 1
            << Amounts{{QDate(2024, 5, 10), 300},
                       {QDate(2024, 3, 3), -150},
                       {QDate(2024, 1, 20), 0.4},
                       {QDate(2027, 2, 14), 75}}
            << u" חברת הדגמה "_s << u"1001"_s << u"לקוח <א>"_s << u"graph_month.htm"_s;
        QTest::newRow("weeks 10 and 53: no short name, no account key")
            << 0 << Amounts{{QDate(2024, 3, 5), 300}, {QDate(2024, 12, 31), -150}} << u"   "_s
            << QString() << u"לקוח א"_s << u"graph_week.htm"_s;
        QTest::newRow("quarters: large amounts, fractions, 2030")
            << 2
            << Amounts{{QDate(2030, 1, 15), 2500000},
                       {QDate(2025, 11, 20), 1000.6},
                       {QDate(2025, 5, 1), -1250000}}
            << u"חברת הדגמה"_s << u"1001"_s << u"לקוח א"_s << u"graph_quarter.htm"_s;
        QTest::newRow("nothing to draw: no amounts")
            << 1 << Amounts{} << QString() << QString() << QString() << QString();
        // Two months of one quarter: the quarter nets to 0.
        QTest::newRow("nothing to draw: amounts that cancel out")
            << 2 << Amounts{{QDate(2024, 1, 10), 500}, {QDate(2024, 2, 10), -500}} << QString()
            << QString() << QString() << QString();
    }
    void graph() {
        QFETCH(int, kind);
        QFETCH(Amounts, amounts);
        QFETCH(QString, shortName);
        QFETCH(QString, accountKey);
        QFETCH(QString, accountName);
        QFETCH(QString, reference);
        const QString path = tmp_.filePath(u"vtransg.htm"_s);
        QVERIFY(fixture::writeFile(path, "earlier"));
        auto card = cardOnShow(Rows::OneCompany);
        moduleState().company.ShortName = shortName;
        for (const auto& [date, amount] : amounts)
            moduleState().periods.add(date, amount);
        fixture::box(*card, u"txtAccountKey"_s)->setText(accountKey);
        fixture::box(*card, u"txtAccountName"_s)->setText(accountName);
        fixture::child<QComboBox>(*card, u"CmbGraphType"_s)->setCurrentIndex(kind);
        fixture::click(*card, u"CmdGraph"_s);
        if (!reference.isEmpty()) {
            verifyOneWindowOn(u"vtransg.htm"_s);
            QVERIFY(sameAsReference(path, reference));
            return;
        }
        // No window: the earlier page on the same path would pass for the graph.
        QCOMPARE(seen_.messages.messages().size(), 1);
        QCOMPARE(seen_.messages.messages().at(0).icon, host::MessageIcon::Information);
        QVERIFY(seen_.windows.windows().isEmpty());
        QCOMPARE(fixture::readFile(path), QByteArray("earlier"));
    }
};

QTEST_MAIN(TestReports)
#include "test_reports.moc"
