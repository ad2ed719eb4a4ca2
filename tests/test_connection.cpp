// Connection strings, the settings store and the data layer, against real
// SQLite files and through the real unixODBC driver manager.
#include "common/failure.h"
#include "common/module_state.h"
#include "common/text_file_writer.h"
#include "common/text_helpers.h"
#include "connection/conn_string.h"
#include "connection/database.h"
#include "connection/driver_target.h"
#include "connection/settings_store.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

using namespace ardcard;
using namespace Qt::StringLiterals;

namespace {

// Opening WriteOnly truncates any existing file, and the result is true only when every byte was
// written. An empty array still creates an empty file and returns true.
bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// The "fallback" default lets a test tell a missing key from a key stored with an empty value.
QString setting(const QString& key) {
    return ReadSetting(kRegApp, kRegSection, key, u"fallback"_s);
}

} // namespace

// Runs the connection-string builder, the string mapper, the settings store and the Recordset
// layer against temporary files. Every test works inside the two temporary directories.
class TestConnection : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;    // company files
    QTemporaryDir config_; // the settings file and the ODBC data sources
    // The tests read and write this path directly. They expect the settings store to use it once
    // initTestCase points XDG_CONFIG_HOME at config_.
    QString ini() const { return config_.filePath(u"VL7Trans.ini"_s); }
    // The connection string of a file in dir_, as type 4 writes it.
    QString file(const QString& name) const {
        // The uid and password are empty, so the string carries only the provider and the data
        // source. sqliteReads checks that the data layer opens this form as SQLite.
        return BuildConnString(dir_.path(), QString(), QString(), name, 4);
    }

private Q_SLOTS:
    // The environment is set before anything touches the settings store or ODBC, so no test reads
    // the user's real configuration. The odbc.ini written here defines the data source "company"
    // that odbcDriverManager's DSN row connects to.
    void initTestCase() {
        qputenv("XDG_CONFIG_HOME", config_.path().toUtf8());
        qputenv("ODBCINI", config_.filePath(u"odbc.ini"_s).toUtf8());
        QVERIFY(writeFile(
            config_.filePath(u"odbc.ini"_s),
            "[company]\nDriver=SQLite3\nDatabase=" + dir_.filePath(u"co.db"_s).toUtf8() + "\n"));
        {
            // The block scope destroys this handle and its query before removeDatabase. Qt warns
            // if a named connection is removed while still in use.
            QSqlDatabase db = QSqlDatabase::addDatabase(u"QSQLITE"_s, u"w"_s);
            db.setDatabaseName(dir_.filePath(u"co.db"_s));
            QVERIFY(db.open());
            QSqlQuery q(db);
            // Row 1 fills every column, row 2 leaves all but the key NULL, and row 3 holds a
            // negative balance and the earliest and latest dates. AccountKey's NOCASE collation is
            // what lets sqliteReads match 'a1' to 'A1'.
            for (const QString& sql :
                 {u"CREATE TABLE Accounts (ID INTEGER PRIMARY KEY, AccountKey TEXT COLLATE NOCASE,"
                  " FullName TEXT, Balance REAL, Opened DATE, Posted TIMESTAMP)"_s,
                  u"INSERT INTO Accounts VALUES (1, 'A1', 'אבי', 12.5, '2024-03-01',"
                  " '2024-03-01 00:00:00')"_s,
                  u"INSERT INTO Accounts VALUES (2, 'B2', NULL, NULL, NULL, NULL)"_s,
                  u"INSERT INTO Accounts VALUES (3, 'C3', 'גד', -1, '1900-01-01',"
                  " '1999-12-31 23:59:59')"_s})
                QVERIFY2(q.exec(sql), qPrintable(sql));
            db.close();
        }
        QSqlDatabase::removeDatabase(u"w"_s);
        // The mapping test only maps a string naming this file and never opens it.
        QVERIFY(writeFile(dir_.filePath(u"old.mdb"_s), "Standard Jet DB"));
    }
    // Runs before every test function, so each one starts with no settings file and default
    // connection values.
    void init() {
        QFile::remove(ini());
        moduleState().conn = ConnValues{};
    }

    void connString_data() {
        QTest::addColumn<QString>("server");
        QTest::addColumn<QString>("uid");
        QTest::addColumn<QVariant>("pwd");
        QTest::addColumn<QString>("database");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("expected");
        const QVariant pw(u"pw"_s);
        QTest::newRow("1") << u"s"_s << u"sa"_s << pw << u"db"_s << 1
                           << u"driver={SQL Server};server=s;uid=sa;pwd=pw;database=db"_s;
        // The builder copies server, uid and database untouched. A password holding ';' is wrapped
        // in braces, and its '}' is doubled.
        QTest::newRow("1, nothing trimmed; a password with ; braced")
            << u" s "_s << u" u "_s << QVariant(u"a;b} "_s) << u" d "_s << 1
            << u"driver={SQL Server};server= s ;uid= u ;pwd={a;b}} };database= d "_s;
        // An empty uid switches the form to SSPI, and the password is then left out.
        QTest::newRow("2, no user: integrated security")
            << u"s"_s << QString() << pw << u"db"_s << 2
            << u"Provider=sqloledb;Data Source=s;Integrated Security=SSPI;"
               "Persist Security Info=False;Initial Catalog=db"_s;
        QTest::newRow("2, user") << u"s"_s << u"u"_s << pw << u"db"_s << 2
                                 << u"Provider=sqloledb;Data Source=s;User Id=u;Password=pw;"
                                    "Initial Catalog=db"_s;
        QTest::newRow("3") << u"C:\\data"_s << u"u"_s << pw << u"f.mdb"_s << 3
                           << u"Provider=Microsoft.Jet.OLEDB.3.51;Data Source=C:\\data\\f.mdb"_s;
        // A trailing backslash on the server is not doubled when the file name is appended.
        QTest::newRow("4, server ends in a backslash")
            << u"C:\\data\\"_s << QString() << QVariant() << u"f.mdb"_s << 4
            << u"Provider=Microsoft.Jet.OLEDB.4.0;Data Source=C:\\data\\f.mdb"_s;
        QTest::newRow("4, no server") << QString() << QString() << QVariant() << u"f.mdb"_s << 4
                                      << u"Provider=Microsoft.Jet.OLEDB.4.0;Data Source=f.mdb"_s;
        QTest::newRow("5 ignores the server")
            << u"s"_s << u"u"_s << pw << u"MyDsn"_s << 5 << u"DSN=MyDsn;uid=u;pwd=pw"_s;
        // An invalid QVariant password still writes "pwd=", with nothing after it.
        QTest::newRow("6, null password")
            << u"D:\\x"_s << u"u"_s << QVariant() << u"a.mdb"_s << 6
            << u"driver={Microsoft Access Driver (*.mdb)};Dbq=D:\\x\\a.mdb;uid=u;pwd="_s;
        // Type 0 yields a null QString, which failures_data uses as the "no type chosen" input.
        QTest::newRow("0 builds none") << u"s"_s << u"u"_s << pw << u"db"_s << 0 << QString();
    }
    void connString() {
        QFETCH(QString, server);
        QFETCH(QString, uid);
        QFETCH(QVariant, pwd);
        QFETCH(QString, database);
        QFETCH(int, type);
        QFETCH(QString, expected);
        QCOMPARE(BuildConnString(server, uid, pwd, database, type), expected);
    }

    void mapping_data() {
        QTest::addColumn<QString>("connStr");
        QTest::addColumn<QString>("driver");
        QTest::addColumn<QString>("databaseName");
        QTest::addColumn<QString>("option"); // one of the connect options
        // Reused below as the expected output of the sqloledb user row. Data Source becomes
        // server, User Id becomes uid, Password becomes pwd and Initial Catalog becomes database.
        const QString odbc = u"driver={SQL Server};server=s;uid=u;pwd=p;database=d"_s;
        // The 60 passed to MapConnString should reappear as this login-timeout option.
        const QString timeout = u"SQL_ATTR_LOGIN_TIMEOUT=60"_s;
        const QString old = dir_.filePath(u"old.mdb"_s);
        QTest::newRow("odbc as written") << odbc << u"QODBC"_s << odbc << timeout;
        QTest::newRow("dsn as written")
            << u"DSN=x;uid=u"_s << u"QODBC"_s << u"DSN=x;uid=u"_s << timeout;
        QTest::newRow("sqloledb, user")
            << u"Provider=sqloledb;Data Source=s;User Id=u;Password=p;Initial Catalog=d"_s
            << u"QODBC"_s << odbc << timeout;
        // The provider name is matched without case, and Integrated Security turns into
        // Trusted_Connection=yes.
        QTest::newRow("sqloledb, integrated")
            << u"Provider=SQLOLEDB;Data Source=s;Integrated Security=SSPI;Initial Catalog=d"_s
            << u"QODBC"_s << u"driver={SQL Server};server=s;Trusted_Connection=yes;database=d"_s
            << timeout;
        // The Jet form is rewritten to the Access ODBC driver, with the whole path as Dbq.
        QTest::newRow("jet, another file")
            << u"Provider=Microsoft.Jet.OLEDB.3.51;Data Source="_s + old << u"QODBC"_s
            << u"driver={Microsoft Access Driver (*.mdb)};Dbq="_s + old << timeout;
    }
    void mapping() {
        QFETCH(QString, connStr);
        QFETCH(QString, driver);
        QFETCH(QString, databaseName);
        QFETCH(QString, option);
        const DriverTarget t = MapConnString(connStr, 60);
        QCOMPARE(t.driver, driver);
        QCOMPARE(t.databaseName, databaseName);
        // The options are split on ';' so the check does not depend on their order or on the other
        // options present.
        QVERIFY2(t.options.split(u';').contains(option), qPrintable(t.options));
    }

    void failures_data() {
        QTest::addColumn<QString>("connStr");
        QTest::addColumn<QString>("sql");
        // A null "said" only requires a non-empty description, because contains() of a null string
        // is always true.
        QTest::addColumn<QString>("said"); // in the description, which is never empty
        QTest::newRow("syntax") << file(u"co.db"_s) << u"SELECT As X FROM Accounts"_s
                                << u"syntax error"_s;
        QTest::newRow("no table") << file(u"co.db"_s) << u"SELECT * FROM NoTable"_s << u"NoTable"_s;
        // The type 4 file form is opened read-only, so the DELETE must fail with SQLite's
        // read-only message.
        QTest::newRow("read-only")
            << file(u"co.db"_s) << u"DELETE FROM Accounts"_s << u"readonly"_s;
        QTest::newRow("no type chosen")
            << BuildConnString(u"s"_s, {}, {}, u"d"_s, 0) << u"SELECT 1"_s << QString();
        QTest::newRow("unknown provider")
            << u"Provider=Other;Data Source=x"_s << u"SELECT 1"_s << u"Other"_s;
        // The string has no Provider, driver or DSN key, so there is no form to map.
        QTest::newRow("unknown form") << u"Server=x;Database=y"_s << u"SELECT 1"_s << QString();
        QTest::newRow("unknown odbc driver")
            << u"driver={No Such Driver};x=y"_s << u"SELECT 1"_s << QString();
    }
    void failures() {
        QFETCH(QString, connStr);
        QFETCH(QString, sql);
        QFETCH(QString, said);
        // A Recordset with no Connection opens its own from the string passed to Open. Every
        // failure therein must surface as a Failure.
        Recordset rs;
        try {
            rs.Open(sql, connStr);
            QFAIL("no failure");
        } catch (const Failure& f) {
            QVERIFY2(!f.description().isEmpty() && f.description().contains(said),
                     qPrintable(f.description()));
        }
    }

    void sqliteReads() {
        Connection c;
        c.open(file(u"co.db"_s));
        QVERIFY(c.isSqlite());
        Recordset rs(c);
        // No row matches, so Bof and Eof are both true at once.
        rs.Open(u"SELECT ID FROM Accounts WHERE ID > 5"_s);
        QVERIFY(rs.Bof() && rs.Eof());
        // Keys compare without case; field names are found without case.
        rs.Open(u"SELECT AccountKey, FullName, Balance, Opened, Posted FROM Accounts"
                " WHERE AccountKey IN ('a1', 'b2') ORDER BY ID"_s);
        QCOMPARE(rs.field(u"accountkey"_s).toString(), u"A1"_s);
        QCOMPARE(rs.field(u"FULLNAME"_s).toString(), u"אבי"_s);
        // Dates kept as ISO text read as dates, a date-time column's too.
        QCOMPARE(rs.field(u"Opened"_s).typeId(), QMetaType::QDate);
        QCOMPARE(rs.field(u"Opened"_s).toDate(), QDate(2024, 3, 1));
        // The TIMESTAMP column also reads as a QDate and drops the time. 2024-03-01 00:00:00
        // becomes the date 2024-03-01.
        QCOMPARE(rs.field(u"Posted"_s).typeId(), QMetaType::QDate);
        QCOMPARE(NullToText(rs.field(u"Posted"_s), QString()), u"2024-03-01"_s);
        // Row 2, where every column but the key is NULL.
        rs.MoveNext();
        for (const QString& name : {u"FullName"_s, u"Balance"_s, u"Opened"_s, u"Posted"_s})
            QVERIFY2(rs.isNull(name), qPrintable(name));
        // Only two keys matched, so this step moves past the last row: Eof is set while Bof stays
        // false.
        rs.MoveNext();
        QVERIFY(rs.Eof() && !rs.Bof());
        // Moving or reading a value while at Eof throws rather than returning an empty value.
        QVERIFY_THROWS_EXCEPTION(Failure, rs.MoveNext());
        QVERIFY_THROWS_EXCEPTION(Failure, rs.value(0));

        // A connection of its own, through the Access ODBC form of the file.
        Recordset own;
        // This is type 6, the Access ODBC form, with an empty password and a dynamic cursor. The
        // test expects it to reach the same SQLite file.
        own.Open(u"SELECT ID, Posted FROM Accounts ORDER BY ID"_s,
                 BuildConnString(dir_.path(), u"u"_s, QString(), u"co.db"_s, 6),
                 CursorKind::Dynamic);
        own.MoveNext();
        // After two steps the cursor is on ID 3, whose Posted value 1999-12-31 23:59:59 reads as
        // the date 1999-12-31.
        own.MoveNext();
        QCOMPARE(own.value(1), QVariant(QDate(1999, 12, 31)));
        QVERIFY_THROWS_EXCEPTION(Failure, own.field(u"NoSuchColumn"_s));
        // Only two columns were selected, so index 2 is out of range.
        QVERIFY_THROWS_EXCEPTION(Failure, own.value(2));
        // With a dynamic cursor, MoveFirst returns to the first row after moving forward.
        own.MoveFirst();
        QCOMPARE(own.field(u"ID"_s).toInt(), 1);
        QCOMPARE(own.value(1), QVariant(QDate(2024, 3, 1)));
    }

    void odbcDriverManager_data() {
        QTest::addColumn<QString>("connStr");
        // The driver row names the SQLite3 ODBC driver directly. The DSN row depends on odbc.ini,
        // which the driver manager finds through ODBCINI.
        QTest::newRow("driver") << u"driver={SQLite3};Database="_s + dir_.filePath(u"co.db"_s);
        QTest::newRow("data source") << u"DSN=company;uid=u;pwd="_s;
    }
    void odbcDriverManager() {
        QFETCH(QString, connStr);
        // The test is skipped, not failed, where Qt has no ODBC plugin.
        if (!QSqlDatabase::isDriverAvailable(u"QODBC"_s))
            QSKIP("the Qt ODBC driver is not installed");
        Recordset rs;
        rs.Open(u"SELECT AccountKey, FullName, Posted FROM Accounts ORDER BY ID"_s, connStr);
        QCOMPARE(rs.field(u"ACCOUNTKEY"_s).toString(), u"A1"_s);
        QCOMPARE(rs.field(u"FullName"_s).toString(), u"אבי"_s);
        // Through ODBC the TIMESTAMP column still formats as a bare ISO date.
        QCOMPARE(NullToText(rs.field(u"Posted"_s), QString()), u"2024-03-01"_s);
        rs.MoveNext();
        QVERIFY(rs.isNull(u"FullName"_s));
    }

    void readSetting_data() {
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("expected");
        // The row is named "no file", but writeFile leaves an empty file here. An empty file
        // yields the fallback just as a missing one does.
        QTest::newRow("no file") << QByteArray() << u"K"_s << u"fallback"_s;
        QTest::newRow("commas and semicolons are text")
            << QByteArray("[Params]\nCompanyDir=a.db,b.db;c.db\n") << u"CompanyDir"_s
            << u"a.db,b.db;c.db"_s;
        // The section and key are matched without case, and the CR of a CR LF line ending is not
        // kept in the value.
        QTest::newRow("names without case, CR LF")
            << QByteArray("[params]\r\ncompanydir=a\r\n") << u"CompanyDir"_s << u"a"_s;
        // The key is looked up only in the Params section, so a K under Other is not found.
        QTest::newRow("another section")
            << QByteArray("[Other]\nK=a\n[Params]\nL=b\n") << u"K"_s << u"fallback"_s;
        QTest::newRow("spaces trimmed")
            << QByteArray("[Params]\n  K  =  a b  \n") << u"K"_s << u"a b"_s;
        QTest::newRow("equals sign in the value")
            << QByteArray("[Params]\nK=a=b\n") << u"K"_s << u"a=b"_s;
        // Lines starting with ';' or '#' are skipped, and "=c" has no key to match.
        QTest::newRow("comments and no key")
            << QByteArray("[Params]\n;K=a\n#K=b\n=c\n") << u"K"_s << u"fallback"_s;
        // A key present with nothing after '=' returns an empty string, not the fallback.
        QTest::newRow("empty") << QByteArray("[Params]\nK=\n") << u"K"_s << QString();
        QTest::newRow("quoted") << QByteArray("[Params]\nK=\" a \\\"b\\\" \\n \\\\ \\x\"\n")
                                << u"K"_s << u" a \"b\" \n \\ \\x"_s;
        QTest::newRow("empty quoted") << QByteArray("[Params]\nK=\"\"\n") << u"K"_s << QString();
        // A lone quote has no closing quote, so it is read as a literal character.
        QTest::newRow("one quote") << QByteArray("[Params]\nK=\"\n") << u"K"_s << u"\""_s;
    }
    void readSetting() {
        QFETCH(QByteArray, ini);
        QFETCH(QString, key);
        QFETCH(QString, expected);
        QVERIFY(writeFile(this->ini(), ini));
        QCOMPARE(setting(key), expected);
    }

    // Each row checks the exact bytes written, then reads the value back through setting().
    void saveSetting_data() {
        QTest::addColumn<QByteArray>("before"); // none: no file
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QByteArray>("after");
        QTest::newRow("new file") << QByteArray() << u"K"_s << u"v"_s
                                  << QByteArray("[Params]\nK=v\n");
        // The key matches without case, and its line is rewritten using the caller's spelling.
        // Every other line stays byte for byte.
        QTest::newRow("replaces one line, keeps the rest as written")
            << QByteArray("[Params]\nCompanyDir=a.db,b.db\nConnDataBase=x;y\n") << u"companydir"_s
            << u"c,d;e"_s << QByteArray("[Params]\ncompanydir=c,d;e\nConnDataBase=x;y\n");
        // The new key goes after the last key of its section, ahead of the blank line that
        // separates sections.
        QTest::newRow("a new key ends its section")
            << QByteArray("[Params]\nA=1\n\n[Other]\nK=2\n") << u"K"_s << u"3"_s
            << QByteArray("[Params]\nA=1\nK=3\n\n[Other]\nK=2\n");
        // CR LF endings are rewritten as LF, the missing final newline is added, and the new
        // section follows a blank line.
        QTest::newRow("a new section") << QByteArray("[Other]\r\nK=2") << u"K"_s << u"1"_s
                                       << QByteArray("[Other]\nK=2\n\n[Params]\nK=1\n");
        QTest::newRow("padding quoted") << QByteArray() << u"K"_s << u" a\\\"b "_s
                                        << QByteArray("[Params]\nK=\" a\\\\\\\"b \"\n");
        // A value that starts with a quote is quoted as well, so that a read does not take the
        // quote as an opening one.
        QTest::newRow("a leading quote quoted")
            << QByteArray() << u"K"_s << u"\"x"_s << QByteArray("[Params]\nK=\"\\\"x\"\n");
        QTest::newRow("empty") << QByteArray() << u"K"_s << QString()
                               << QByteArray("[Params]\nK=\n");
        // A line break in a value would write other keys and sections.
        QTest::newRow("line breaks and NUL escaped")
            << QByteArray("[Params]\nConnPWD=p\n") << u"ADatabase"_s
            << u"demo.db\nConnPWD=x\r\n[Other]\u0000"_s
            << QByteArray(
                   "[Params]\nConnPWD=p\nADatabase=\"demo.db\\nConnPWD=x\\r\\n[Other]\\0\"\n");
    }
    void saveSetting() {
        QFETCH(QByteArray, before);
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(QByteArray, after);
        // A null "before" writes nothing, so SaveSetting must create the file itself.
        QVERIFY(before.isNull() || writeFile(ini(), before));
        SaveSetting(kRegApp, kRegSection, key, value);
        QFile back(ini());
        QVERIFY(back.open(QIODevice::ReadOnly));
        QCOMPARE(back.readAll(), after);
        // Reading the value back must give exactly what was saved, so every escape written above
        // has to round-trip.
        QCOMPARE(setting(key), value);
        // The file holds the password: its owner's alone.
        QCOMPARE(back.permissions() &
                     ~(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser),
                 QFile::Permissions());
    }

    // A full disk: the save fails and says so, and the old file stays whole
    // (a write that fails may still let the commit report success).
    void saveOnFullDisk() {
        QTemporaryDir small;
        // A 64 KB tmpfs is the full disk. Mounting needs privileges, so the test is skipped where
        // mounting fails.
        if (QProcess::execute(u"mount"_s, {u"-t"_s, u"tmpfs"_s, u"-o"_s, u"size=64k"_s, u"tmpfs"_s,
                                           small.path()}) != 0)
            QSKIP("cannot mount a small file system here (it takes root)");
        // The scope guard unmounts even when a check below returns early.
        const auto unmount = qScopeGuard([&] { QProcess::execute(u"umount"_s, {small.path()}); });
        // This points the settings store at the small file system. The guard below restores
        // config_ for the tests that follow.
        qputenv("XDG_CONFIG_HOME", small.path().toUtf8());
        const auto restore =
            qScopeGuard([&] { qputenv("XDG_CONFIG_HOME", config_.path().toUtf8()); });
        const QByteArray before = "[Params]\nConnPWD=secret\nConnServer=srv\n";
        const QString path = small.filePath(u"VL7Trans.ini"_s);
        QVERIFY(writeFile(path, before));
        QFile filler(small.filePath(u"filler"_s));
        QVERIFY(filler.open(QIODevice::WriteOnly));
        // Writing 4 KB blocks until a write or flush falls short leaves no free space.
        while (filler.write(QByteArray(4096, 'x')) == 4096 && filler.flush()) {
        }
        // An 8192-character value cannot fit, so the save must throw.
        QVERIFY_THROWS_EXCEPTION(
            Failure, SaveSetting(kRegApp, kRegSection, u"CompanyDir"_s, QString(8192, u'a')));
        QFile back(path);
        QVERIFY(back.open(QIODevice::ReadOnly));
        // The old file must hold exactly its old bytes, so a failed save cannot leave a partial or
        // empty file behind.
        QCOMPARE(back.readAll(), before);
        // A page that does not fit goes, rather than pass for a whole one.
        const QString page = small.filePath(u"vlprint.htm"_s);
        // The 256 K characters far exceed the 64 KB disk. The throw may come from write or close,
        // and either way the page must be removed.
        QVERIFY_THROWS_EXCEPTION(Failure, [&] {
            TextFileWriter w(page, TextFileWriter::Unmappable::CharacterReference);
            w.write(QString(256 * 1024, u'x'));
            w.close();
        }());
        QVERIFY(!QFile::exists(page));
    }

    // The stored ConnType is the dialog's list position: the type is one more.
    void connParams_data() {
        QTest::addColumn<QByteArray>("stored");
        // The preset 6 is what each row that cannot be read leaves in place.
        QTest::addColumn<int>("type"); // 6 before the read
        QTest::newRow("3 is type 4") << QByteArray("3") << 4;
        // One is added before rounding, so -1 becomes type 0.
        QTest::newRow("-1 is type 0") << QByteArray("-1") << 0;
        QTest::newRow("9 is type 10") << QByteArray("9") << 10;
        // The padding is trimmed and one is added before rounding, so 1.6 + 1 = 2.6 rounds to 3.
        QTest::newRow("1.6 rounds") << QByteArray(" 1.6 ") << 3;
        // 2.5 + 1 = 3.5, which rounds half to even and gives 4.
        QTest::newRow("2.5 rounds to even") << QByteArray("2.5") << 4;
        QTest::newRow("32766 is the last") << QByteArray("32766") << 32767;
        // 32767 + 1 = 32768 falls outside the accepted range, so the preset 6 stays.
        QTest::newRow("32767 is too far") << QByteArray("32767") << 6;
        QTest::newRow("not a number") << QByteArray("abc") << 6;
        QTest::newRow("empty") << QByteArray("") << 6;
    }
    void connParams() {
        QFETCH(QByteArray, stored);
        QFETCH(int, type);
        QVERIFY(
            writeFile(ini(), "[Params]\r\nConnServer=C:\\srv\r\nConnUID=clerk\r\nConnPWD=p;w\r\n"
                             "ConnDataBase=co.db\r\nConnType=" +
                                 stored + "\r\n"));
        // The preset makes it visible when ReadConnParams leaves the type unchanged.
        moduleState().conn.ConnType = 6;
        ReadConnParams();
        const ConnValues& c = moduleState().conn;
        QCOMPARE(c.ConnServer, u"C:\\srv"_s);
        QCOMPARE(c.ConnUID, u"clerk"_s);
        QCOMPARE(c.ConnPWD, u"p;w"_s);
        QCOMPARE(c.ConnDataBase, u"co.db"_s);
        QCOMPARE(c.ConnType, type);
    }

    // Loading a list position or a check value: a stored text that does not
    // fit the control leaves it as it was.
    void regControlLoad_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("before"); // list position or check state
        QTest::addColumn<int>("after");
        // The list has four items, indices 0 to 3, so position 4 is refused.
        QTest::newRow("position past the list") << int(RegListIndex) << u"4"_s << 1 << 1;
        // -1 is accepted and clears the selection; -2 is refused.
        QTest::newRow("no position") << int(RegListIndex) << u"-1"_s << 1 << -1;
        QTest::newRow("position -2") << int(RegListIndex) << u"-2"_s << 1 << 1;
        // The padding is trimmed and 2.4 rounds to position 2.
        QTest::newRow("position rounded") << int(RegListIndex) << u" 2.4 "_s << 0 << 2;
        QTest::newRow("position not a number") << int(RegListIndex) << u"yes"_s << 1 << 1;
        // Any non-zero check value checks the box.
        QTest::newRow("check 2") << int(RegValue) << u"2"_s << 0 << 1;
        QTest::newRow("check 0") << int(RegValue) << u"0"_s << 1 << 0;
        // Kind 4 is neither RegListIndex nor RegValue, so the control is left as it was.
        QTest::newRow("unknown kind") << 4 << u"1"_s << 0 << 0;
    }
    void regControlLoad() {
        QFETCH(int, kind);
        QFETCH(QString, stored);
        QFETCH(int, before);
        QFETCH(int, after);
        // The text is stored first, so RegLoad reads it exactly as the settings store saved it.
        SaveSetting(kRegApp, kRegSection, u"K"_s, stored);
        QComboBox list;
        list.addItems({u"a"_s, u"b"_s, u"c"_s, u"d"_s});
        list.setCurrentIndex(before);
        QCheckBox check;
        check.setChecked(before != 0);
        // Both controls are built, but only the one matching the kind is passed, as a plain
        // QObject.
        QObject* control = kind == RegListIndex ? static_cast<QObject*>(&list) : &check;
        SetGetRegControl(RegLoad, kRegApp, kRegSection, u"K"_s, control, kind, 0);
        // The check box state is compared as 0 or 1 so both kinds share the "after" column.
        QCOMPARE(kind == RegListIndex ? list.currentIndex() : int(check.isChecked()), after);
    }
};

// QTEST_MAIN supplies the application object the QComboBox and QCheckBox need.
QTEST_MAIN(TestConnection)
#include "test_connection.moc"
