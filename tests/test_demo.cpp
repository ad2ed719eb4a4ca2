// The demo companies and the fixture writer, read back through the system's
// own data layer: the data the demo promises is there, the writer writes what
// it is given, and two builds are the same.
#include "common/failure.h"
#include "connection/conn_string.h"
#include "connection/database.h"
#include "demo/demo_builder.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace ardcard;
using namespace ardcard::demo;
using namespace Qt::StringLiterals;

namespace {

// The first column of the first row.
QVariant scalar(const QString& sql, const QString& path) {
    // The path is split into directory and file name so the type 4 builder can join them again.
    // When there are no rows the result is an invalid QVariant, which toInt turns into 0.
    const QFileInfo file(path);
    Recordset rs;
    rs.Open(sql, BuildConnString(file.path(), QString(), QString(), file.fileName(), 4));
    return rs.Eof() ? QVariant() : rs.value(0);
}

} // namespace

// Builds the demo companies once, then checks their contents and the company writer through the
// same Recordset layer that the application reads with.
class TestDemo : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;

private Q_SLOTS:
    // The tests below expect demo.db and demo2.db to be written into dir_.
    void initTestCase() { BuildDemoCompany(dir_.path()); }

    void promises_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("sql"); // a count
        QTest::addColumn<int>("least");
        QTest::addColumn<int>("most");
        // Used as "most" where a promise has only a lower bound.
        const int many = std::numeric_limits<int>::max();
        // The key is wrapped in single quotes to serve as an SQL literal.
        const QString key = u"'"_s + DemoAccountKey() + u"'"_s;
        const struct {
            const char* name;
            QString sql;
            int least;
            int most;
        } rows[] = {
            {"accounts", u"SELECT Count(*) FROM Accounts"_s, 100, many},
            {"header accounts", u"SELECT Count(*) FROM Accounts WHERE Dumi <> 0"_s, 1, many},
            {"hidden accounts, filter in any case",
             u"SELECT Count(*) FROM Accounts, CompanyDefenitions WHERE CompanyDefenitions.ID = 1"
             " AND Accounts.Filter = CompanyDefenitions.HiddenAccountsFilter"_s,
             2, many},
            {"journal lines", u"SELECT Count(*) FROM JurnalTransMoves"_s, 2000, many},
            {"open and matched lines",
             u"SELECT Count(DISTINCT FullMatch = 0) FROM JurnalTransMoves"_s, 2, 2},
            {"debit and credit", u"SELECT Count(DISTINCT DebitCredit) FROM JurnalTransMoves"_s, 2,
             2},
            {"five currencies", u"SELECT Count(DISTINCT CurrencyCode) FROM JurnalTrans"_s, 5, 5},
            {"lines the card leaves out",
             u"SELECT Count(*) FROM JurnalTrans WHERE Status <> 1 OR FixedID <> 0 OR Type <> 0"_s,
             1, many},
            {"years", u"SELECT Count(DISTINCT substr(ValueDate, 1, 4)) FROM JurnalTrans"_s, 7, 8},
            {"demo account's lines",
             u"SELECT Count(*) FROM JurnalTransMoves WHERE AccountKey = "_s + key, 1, many},
            {"demo account shown",
             u"SELECT Count(*) FROM Accounts WHERE Dumi = 0 AND Filter IS NOT 'prv'"
             " AND AccountKey = "_s +
                 key,
             1, 1},
        };
        // Each of the 11 promises is added for both files, which gives 22 rows.
        for (const char* file : {"demo.db", "demo2.db"}) {
            for (const auto& row : rows)
                QTest::addRow("%s, %s", file, row.name)
                    << QString::fromLatin1(file) << row.sql << row.least << row.most;
        }
    }
    void promises() {
        QFETCH(QString, file);
        QFETCH(QString, sql);
        QFETCH(int, least);
        QFETCH(int, most);
        const int count = scalar(sql, dir_.filePath(file)).toInt();
        QVERIFY2(count >= least && count <= most, qPrintable(QString::number(count)));
    }

    void companyWriter() {
        const QString path = dir_.filePath(u"writer.db"_s);
        // A writer on a missing file throws without creating it, so CreateCompanyFile must run
        // first.
        QVERIFY_THROWS_EXCEPTION(Failure, CompanyWriter{path}); // no file yet
        QVERIFY(!QFileInfo::exists(path));
        // The second CreateCompanyFile must replace the first file. Otherwise the key OLD would
        // remain and the final count would be 2.
        for (int build = 0; build < 2; ++build) { // the second replaces the first
            CreateCompanyFile(path);
            CompanyWriter writer(path);
            writer.insert(u"Accounts"_s, {{u"ID"_s, 7},
                                          {u"AccountKey"_s, build == 0 ? u"OLD"_s : u"K7"_s},
                                          {u"FullName"_s, QVariant()},
                                          {u"Balance"_s, 1234.5}});
            writer.exec(u"UPDATE Accounts SET Phone = '03-1234567' WHERE ID = 7"_s);
            // Bad SQL throws a Failure, and the writer stays usable for the insert after it.
            QVERIFY_THROWS_EXCEPTION(Failure, writer.exec(u"SELEC 1"_s));
            try {
                writer.insert(u"NoSuchTable"_s, {{u"ID"_s, 1}});
                QFAIL("no failure");
            } catch (const Failure& failure) {
                // The description carries SQLite's own message for the missing table.
                QVERIFY2(failure.description().contains(u"no such table"_s), failure.what());
            }
        } // committed as the writer goes
        // 'k7' matches K7 only through a case-insensitive key. Dumi is never set by the insert,
        // yet it must read 0.
        const QString sql = u"SELECT Count(*) FROM Accounts WHERE AccountKey = 'k7' AND"
                            " FullName IS NULL AND Balance = 1234.5 AND Phone = '03-1234567'"
                            " AND Dumi = 0"_s;
        QCOMPARE(scalar(sql, path).toInt(), 1);
        QCOMPARE(scalar(u"SELECT Count(*) FROM Accounts"_s, path).toInt(), 1);
    }
};

// There are no widgets here, so no GUI application object is needed.
QTEST_GUILESS_MAIN(TestDemo)
#include "test_demo.moc"
