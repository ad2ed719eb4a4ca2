// The ledger: the grid model, the journal read against real SQLite company
// files, the fetch loop over several companies, and the card's fetch button.

#include "common/module_state.h"
#include "ledger/fetch_command.h"
#include "ledger/journal_reader.h"
#include "ledger/ledger_model.h"
#include "test_support.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>
#include <limits>

using namespace ardcard;
using namespace Qt::StringLiterals;

namespace {

LedgerRow modelRow(int rowNumber, int transId, int batchNo, int compIndex) {
    LedgerRow row;
    row.rowNumber = rowNumber;
    row.transId = transId;
    row.batchNo = batchNo;
    row.valueDate = row.dueDate = QDate(2024, 1, 1);
    row.detail.CompIndex = compIndex;
    row.detail.CounterKey = u"k"_s + QString::number(rowNumber);
    return row;
}

// `count` ordinary posted lines of account 1001 in USD: line i is
// transaction i, dated `first` + i - 1 days, amount i.
QStringList plainLines(int count, const QDate& first = QDate(2024, 1, 1)) {
    QStringList sql{u"INSERT INTO Currencies VALUES (2, 'USD')"_s};
    for (int i = 1; i <= count; ++i) {
        sql << u"INSERT INTO JurnalTrans VALUES (%1, 0, 1, 0, '%2', '%2', 1, %1, 0, 'l', 'c', '',"
               " 'USD', '2001', '3001')"_s.arg(i)
                   .arg(first.addDays(i - 1).toString(Qt::ISODate))
            << u"INSERT INTO JurnalTransMoves VALUES (NULL, %1, '1001', %1, %1, 0, 0)"_s.arg(i);
    }
    return sql;
}

class RecordingProgress final : public ProgressSink {
public:
    explicit RecordingProgress(int width) : width_(width) {}
    int frameWidth() const override { return width_; }
    void setFillWidth(int width) override { widths.append(width); }
    QList<int> widths;

private:
    int width_;
};

// The data rows as text: the 17 cells, the counter account, its name and the
// company position, separated by tabs.
QStringList rowTexts(const LedgerModel& model) {
    QStringList rows;
    for (int r = 1; r <= model.dataRowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < LedgerModel::kColumns; ++c)
            cells << model.cellText(r, c);
        const RowDetail& d = model.rowDetail(r);
        rows
            << (cells << d.CounterKey << d.CounterName << QString::number(d.CompIndex)).join(u'\t');
    }
    return rows;
}

} // namespace

class TestLedger : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    QString companyA_; // tests/fixtures/ledger_company.sql
    QString companyC_; // two plain lines, 10 and 11 January 2024

    QString company(const QString& file, const QStringList& sql) {
        if (!fixture::createDatabase(dir_.path(), file, sql))
            qFatal("cannot write %s", qPrintable(file));
        return dir_.filePath(file);
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(dir_.isValid());
        fixture::isolate(dir_);
        companyA_ = company(u"a.db"_s, fixture::sqlStatements(QStringLiteral(
                                           ARDCARD_FIXTURES_DIR "/ledger_company.sql")));
        companyC_ = company(u"c.db"_s, plainLines(2, QDate(2024, 1, 10)));
    }
    void init() {
        moduleState() = ModuleState();
        moduleState().conn.ConnType = 4; // a database file named by the company directory
    }

    // ---- the grid model ------------------------------------------------

    // Batch and transaction numbers show as the database's value reads,
    // whatever its type, after copies and a sort as well.
    void batchNumbersShowAsRead_data() {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("sortsBeforeTen");
        QTest::newRow("int") << QVariant(7) << u"7"_s << true;
        QTest::newRow("most negative 64-bit")
            << QVariant(std::numeric_limits<qlonglong>::min()) << u"-9223372036854775808"_s << true;
        QTest::newRow("unsigned beyond signed") << QVariant(std::numeric_limits<qulonglong>::max())
                                                << u"18446744073709551615"_s << false;
        QTest::newRow("fraction") << QVariant(12.5) << u"12.5"_s << false;
        QTest::newRow("text") << QVariant(u"B-7"_s) << u"B-7"_s << true;
        QTest::newRow("number as text") << QVariant(u" 42 "_s) << u" 42 "_s << false;
        QTest::newRow("Null") << QVariant(QMetaType::fromType<qlonglong>()) << QString() << true;
    }
    void batchNumbersShowAsRead() {
        QFETCH(QVariant, value);
        QFETCH(QString, text);
        QFETCH(bool, sortsBeforeTen);
        LedgerModel model;
        LedgerRow read = modelRow(2, 2, 0, 1);
        read.batchNo = value;
        const LedgerRow copy = read; // a copy keeps its own value
        read = copy;
        model.append(modelRow(1, 1, 10, 1));
        model.append(copy);
        QCOMPARE(model.cellText(2, 2), text);
        model.sortBy(2, Qt::AscendingOrder);
        QCOMPARE(model.cellText(sortsBeforeTen ? 1 : 2, 2), text);
        QCOMPARE(model.cellText(sortsBeforeTen ? 2 : 1, 2), u"10"_s);
        QCOMPARE(read.batchNo.toString(), text);
    }

    // Staged rows reach the grid, and an attached view, in one insertion
    // above the blank row. The right-to-left grid shows a signed amount as
    // written; the cell text the outputs read carries no mark.
    void rowsStayAboveTheBlankRow() {
        LedgerModel model;
        QAbstractItemModelTester tester(&model,
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(model.gridRowCount(), 2); // the header row and the blank row
        QCOMPARE(model.rowCount(), 1);
        QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
        for (int i = 1; i <= 3; ++i)
            model.stage(modelRow(i, i, 1, 1));
        QCOMPARE(model.gridRowCount(), 2);
        model.commitStaged();
        QCOMPARE(inserted.count(), 1);
        QCOMPARE(inserted.at(0).at(1).toInt(), 0);
        QCOMPARE(inserted.at(0).at(2).toInt(), 2);
        LedgerRow row = modelRow(4, 4, 1, 2);
        row.amount = -1234.5;
        row.balance = 99;
        model.append(row);
        QCOMPARE(model.gridRowCount(), 6);
        QCOMPARE(model.cellText(4, 8), u"-1,234.50"_s);
        QCOMPARE(model.data(model.index(3, 8)).toString(), u"\u200E-1,234.50"_s);
        QCOMPARE(model.data(model.index(3, 11)).toString(), u"99.00"_s);
        QCOMPARE(model.rowDetail(4).CompIndex, 2);
        QCOMPARE(model.cellText(5, 0), QString()); // the blank row
        QCOMPARE(model.rowDetail(5).CounterKey, QString());
        QCOMPARE(model.data(model.index(4, 0)).toString(), QString());
        model.clear();
        QCOMPARE(model.gridRowCount(), 2);
    }

    // ---- the journal read ----------------------------------------------

    void read_data() {
        QTest::addColumn<bool>("onlyOpen");
        QTest::addColumn<bool>("names");
        QTest::addColumn<int>("graphDate");
        QTest::addColumn<bool>("onlyGraph");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QList<double>>("totals"); // currencies 1 to 4
        QTest::addColumn<QStringList>("codes");    // currencies 1 to 4
        // 1/2024, 2/2024, 3/2024, 12/2000, 1/2001, 1/2026
        QTest::addColumn<QList<double>>("months");
        const QString line9 = u"1\t05/01/24\t7\t9\t10/02/24\t123\t0\tחשבונית\t1,000.00\t270.00\t"
                              "USD\t1,000.00\tA1\t0\t0\t0\t2\t2001"_s;
        const QString line10 = u"2\t20/01/24\t7\t10\t01/03/24\t0\t55\t \t-1,234.50\t-1,234.50\t"
                               "NIS\t-234.50\t \t3\t0\t0\t1\t3001"_s;
        // DebitCredit 2 keeps the sign and counter account of the line before.
        const QString line11 = u"3\t31/12/00\t8\t11\t15/01/01\t5\t0\tx\t-200.00\t-50.00\tEUR\t"
                               "-434.50\tC\t0\t0\t0\t3\t3001"_s;
        const QStringList plain = {
            line9 + u"\t\t2"_s, line10 + u"\t\t2"_s, line11 + u"\t\t2"_s,
            u"4\t01/01/26\t9\t12\t01/01/26\t77\t0\tשנה חדשה\t10.00\t3.00\tUSD\t-424.50\tB\t0\t0\t"
            "0\t2\t9999\t\t2"_s};
        const QStringList codes = {u"NIS"_s, u"USD"_s, u"EUR"_s, QString()};
        QTest::newRow("by value date")
            << false << false << 0 << false << plain << QList<double>{-1234.5, 273, -50, 0} << codes
            << QList<double>{-234.5, 0, 0, -200, 0, 10};
        QTest::newRow("by due date")
            << false << false << 1 << false << plain << QList<double>{-1234.5, 273, -50, 0} << codes
            << QList<double>{0, 1000, -1234.5, 0, -200, 10};
        // Transaction 12 names a debit account missing from Accounts: not read.
        QTest::newRow("counter names, a Null name as -")
            << false << true << 0 << false
            << QStringList{line9 + u"\tספק\t2"_s, line10 + u"\t-\t2"_s, line11 + u"\t-\t2"_s}
            << QList<double>{-1234.5, 270, -50, 0} << codes
            << QList<double>{-234.5, 0, 0, -200, 0, 0};
        // Without the matched credit line, line 11 follows the debit line 9.
        QTest::newRow("open lines only")
            << true << false << 0 << false
            << QStringList{line9 + u"\t\t2"_s,
                           u"2\t31/12/00\t8\t11\t15/01/01\t5\t0\tx\t200.00\t50.00\tEUR\t1,200.00\t"
                           "C\t0\t0\t0\t3\t2001\t\t2"_s,
                           u"3\t01/01/26\t9\t12\t01/01/26\t77\t0\tשנה חדשה\t10.00\t3.00\tUSD\t"
                           "1,210.00\tB\t0\t0\t0\t2\t9999\t\t2"_s}
            << QList<double>{0, 273, 50, 0} << QStringList{QString(), u"USD"_s, u"EUR"_s, QString()}
            << QList<double>{1000, 0, 0, 200, 0, 10};
        QTest::newRow("for the graph only")
            << false << false << 0 << true << QStringList() << QList<double>{0, 0, 0, 0}
            << QStringList(4) << QList<double>{-234.5, 0, 0, -200, 0, 10};
    }
    void read() {
        QFETCH(bool, onlyOpen);
        QFETCH(bool, names);
        QFETCH(int, graphDate);
        QFETCH(bool, onlyGraph);
        QFETCH(QStringList, rows);
        QFETCH(QList<double>, totals);
        QFETCH(QStringList, codes);
        QFETCH(QList<double>, months);
        LedgerModel model;
        QAbstractItemModelTester tester(&model,
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        NoProgress progress;
        QString failure = u"stale"_s;
        // Another account's filter is hidden in this company; this one is not.
        moduleState().company.HiddenAccountsFilter = u"Secret"_s;
        moduleState().CurrentAccountFilter = u"Open"_s;
        JournalOptions options;
        options.onlyOpen = onlyOpen;
        options.graphDate = graphDate;
        options.incNegdiName = names;
        options.onlyGraph = onlyGraph;
        QCOMPARE(ReadTransactions7(companyA_, u"1001"_s, 2, options, model, progress, &failure),
                 -1);
        QCOMPARE(failure, QString());
        QCOMPARE(rowTexts(model), rows);
        const ModuleState& s = moduleState();
        QCOMPARE((QList<double>{s.CurrencyTotals[1], s.CurrencyTotals[2], s.CurrencyTotals[3],
                                s.CurrencyTotals[4]}),
                 totals);
        QCOMPARE((QStringList{s.CurrencyCodes[1], s.CurrencyCodes[2], s.CurrencyCodes[3],
                              s.CurrencyCodes[4]}),
                 codes);
        const auto month = [&](int year, int period) {
            return s.periods.value(PeriodTotals::Month, year, period);
        };
        QCOMPARE((QList<double>{month(2024, 1), month(2024, 2), month(2024, 3), month(2000, 12),
                                month(2001, 1), month(2026, 1)}),
                 months);
    }

    // A company hides an account whose filter is its own, in any letter case.
    void hiddenAccountIsNotRead() {
        moduleState().company.HiddenAccountsFilter = u"Secret"_s;
        moduleState().CurrentAccountFilter = u"sECRET"_s;
        moduleState().CurrencyTotals[2] = 5.0;
        LedgerModel model;
        NoProgress progress;
        QString failure;
        QCOMPARE(ReadTransactions7(companyA_, u"1001"_s, 1, {}, model, progress, &failure), 0);
        QCOMPARE(failure, QString());
        QCOMPARE(model.dataRowCount(), 0);
        QCOMPARE(moduleState().CurrencyTotals[2], 5.0);
    }

    // A line the read cannot take ends the read of its company; the lines
    // before it stay, with their totals, and the failure names the line.
    void faultyLine_data() {
        QTest::addColumn<QStringList>("fault"); // spoils transaction 3
        QTest::addColumn<QString>("named");
        QTest::newRow("Null value date")
            << QStringList{u"UPDATE JurnalTrans SET ValueDate = NULL WHERE TransID = 3"_s}
            << u"ValueDate"_s;
        QTest::newRow("amount that is no number")
            << QStringList{u"UPDATE JurnalTransMoves SET SuF = 'abc' WHERE TransID = 3"_s}
            << u"SuF"_s;
        QTest::newRow("match number that is no whole number")
            << QStringList{u"UPDATE JurnalTransMoves SET FullMatch = 'x' WHERE TransID = 3"_s}
            << u"FullMatch"_s;
        QTest::newRow("currency id out of range")
            << QStringList{u"INSERT INTO Currencies VALUES (23, 'XYZ')"_s,
                           u"UPDATE JurnalTrans SET CurrencyCode = 'XYZ' WHERE TransID = 3"_s}
            << u"23"_s;
    }
    void faultyLine() {
        QFETCH(QStringList, fault);
        QFETCH(QString, named);
        const QString path = company(u"faulty.db"_s, plainLines(4) + fault);
        LedgerModel model;
        NoProgress progress;
        QString failure;
        QCOMPARE(ReadTransactions7(path, u"1001"_s, 1, {}, model, progress, &failure), 0);
        QVERIFY2(failure.contains(u"בתנועה 3"_s) && failure.contains(named), qPrintable(failure));
        QCOMPARE(model.dataRowCount(), 2);
        QCOMPARE(model.cellText(2, 11), u"3.00"_s);
        QCOMPARE(moduleState().CurrencyTotals[2], 3.0);
        QCOMPARE(moduleState().periods.value(PeriodTotals::Month, 2024, 1), 3.0);
    }

    // The bar is empty when the read starts, moves with the batches as they
    // reach the grid (a short read is one batch: full), and empties at the end.
    void progressWidths() {
        const QString path = company(u"progress.db"_s, plainLines(12));
        LedgerModel model;
        RecordingProgress progress(100);
        QCOMPARE(ReadTransactions7(path, u"1001"_s, 1, {}, model, progress), -1);
        QCOMPARE(progress.widths, (QList<int>{0, 100, 0}));
        QCOMPARE(model.dataRowCount(), 12);
    }

    // ---- the fetch over several companies ------------------------------

    void twoCompanies() {
        LedgerModel model;
        InitLedgerData(model);
        NoProgress progress;
        QStringList read;
        FetchSources sources;
        sources.readDirectory = [&](const QString& path, const QString& key, int compId,
                                    const JournalOptions& options) {
            read.append(path);
            return ReadTransactions7(path, key, compId, options, model, progress);
        };
        QCOMPARE(ReadAllTransactions(companyA_ + u';' + companyC_, u"1,00,1"_s, sources),
                 u"1001"_s);
        QCOMPARE(read, (QStringList{companyA_, companyC_}));
        QCOMPARE(moduleState().CompanyDirCount, 2);
        QCOMPARE(moduleState().CompanyDirList.at(2), companyC_);
        // The second company's lines start again at row 1 and balance 0.
        QCOMPARE(model.cellText(5, 0), u"1"_s);
        QCOMPARE(model.cellText(6, 11), u"3.00"_s);
        QCOMPARE(model.rowDetail(6).CompIndex, 2);
        // Currency totals cover both companies: 270 + 3 in A, 1 + 2 in C.
        QCOMPARE(moduleState().CurrencyTotals[2], 276.0);
        QCOMPARE(moduleState().CurrencyTotals[1], -1234.5);
        QCOMPARE(moduleState().periods.value(PeriodTotals::Month, 2024, 1), -231.5);

        // Laying the grid out afresh zeroes every total but keeps the codes.
        InitLedgerData(model);
        QCOMPARE(model.gridRowCount(), 2);
        QCOMPARE(moduleState().CurrencyTotals[2], 0.0);
        QCOMPARE(moduleState().periods.value(PeriodTotals::Month, 2024, 1), 0.0);
        QCOMPARE(moduleState().CurrencyCodes[2], u"USD"_s);
    }
};

QTEST_MAIN(TestLedger)
#include "test_ledger.moc"
