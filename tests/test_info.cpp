// The information pages against real SQLite company files: every page is
// compared byte for byte with a reference page in tests/reference/info/.
//
// The reference pages are kept as UTF-8 text with LF line ends so that they
// read and diff like any text; the comparison turns each into windows-1255
// with CR LF. When a page differs, the page as written is kept (as UTF-8, LF)
// under <build>/tests/info-actual/<name> and the test prints the diff command.

#include "common/module_state.h"
#include "connection/conn_string.h"
#include "host/seams.h"
#include "info/ard7info.h"
#include "test_support.h"

using namespace ardcard;
using namespace Qt::StringLiterals;

namespace {

const QString kReferenceDir = QStringLiteral(ARDCARD_INFO_REFERENCE_DIR);

// Whether the file holds the reference page `name` (or `expected`, when given).
bool samePage(const QString& path, const QString& name, const QByteArray& expected = {}) {
    return fixture::sameBytes(
        path, expected.isEmpty() ? fixture::referenceBytes(kReferenceDir + u'/' + name) : expected,
        kReferenceDir, name, QStringLiteral(ARDCARD_INFO_ACTUAL_DIR));
}

// A company file of the page tests' own tables, not the host product's schema.
void createDatabase(const QString& path, const QStringList& sql) {
    fixture::writeFile(path, QByteArray()); // an empty file is an empty database
    demo::CompanyWriter writer(path);
    for (const QString& statement : sql)
        writer.exec(statement);
    writer.commit();
}

} // namespace

class TestInfo : public QObject {
    Q_OBJECT

    QTemporaryDir tmpDir_;
    QTemporaryDir dataDir_;
    fixture::Recorders seen_;

    QString connString(const QString& file) const {
        return BuildConnString(dataDir_.path(), QString(), QString(), file, 4);
    }
    QString tempFile(const QString& name) const { return tmpDir_.filePath(name); }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(tmpDir_.isValid());
        QVERIFY(dataDir_.isValid());
        qputenv("TMPDIR", QFile::encodeName(tmpDir_.path()));
        QStringList company = fixture::sqlStatements(kReferenceDir + u"/company_fixture.sql"_s);
        createDatabase(dataDir_.filePath(u"company.db"_s), company);
        // An item ID that is text (a view, a column declared TEXT) made to
        // close the item page's script block and open its own.
        createDatabase(dataDir_.filePath(u"text_id.db"_s),
                       company + QStringList{u"UPDATE Items SET ID = '1</script><script>"
                                             "location=1</script>' WHERE ItemKey = 'A100'"_s});
        // The same company with no contacts table: the account page fails at it.
        company.replaceInStrings(u"CRMContact"_s, u"CRMContactGone"_s);
        createDatabase(dataDir_.filePath(u"no_crm.db"_s), company);
        const QString docs = u"CREATE TABLE DocumentsDef (DocumentID INTEGER, DocName TEXT)"_s;
        createDatabase(dataDir_.filePath(u"no_docs.db"_s),
                       {docs, u"INSERT INTO DocumentsDef VALUES (0, 'פנימי')"_s,
                        u"INSERT INTO DocumentsDef VALUES (-3, 'מבוטל')"_s});
        createDatabase(dataDir_.filePath(u"empty_docs.db"_s), {docs});
        createDatabase(dataDir_.filePath(u"nothing.db"_s), {u"CREATE TABLE Other (X INTEGER)"_s});
    }
    void cleanup() {
        seen_.clear();
        for (const char* name : {"vlicrd0.htm", "vlicrd1.htm", "vlinf0.htm", "vlinf1.htm"})
            QFile::remove(tempFile(QString::fromLatin1(name)));
    }

    // Every request writes the wait page, opens a window on it, writes the
    // page and moves the same window on to it.
    void page_data() {
        QTest::addColumn<QString>("kind"); // account, item, or info (key: the page type)
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("database");
        QTest::addColumn<QString>("reference"); // empty: no page is written
        const QString db = u"company.db"_s;
        const auto row = [&](const char* name, const char* kind, const QString& key,
                             const QString& database, const QString& reference) {
            QTest::newRow(name) << QString::fromLatin1(kind) << key << database << reference;
        };
        row("account, every section", "account", u" 1001 "_s, db, u"account_1001.htm"_s);
        row("account, no contacts, keys or prices", "account", u"2002"_s, db,
            u"account_2002.htm"_s);
        row("account, unknown key: title only", "account", u"9999"_s, db, u"account_unknown.htm"_s);
        row("account, markup and apostrophes escaped", "account", u"AB'12"_s, db,
            u"account_ab12.htm"_s);
        // Found in another letter case; the later queries use the key as
        // stored, so its contact and note are found too.
        row("account, key in other letter case", "account", u"ab'12"_s, db, u"account_ab12.htm"_s);
        row("item, every section, trees 2 2 3", "item", u" A100  "_s, db, u"item_a100.htm"_s);
        row("item, no price lists", "item", u"B200"_s, db, u"item_b200.htm"_s);
        row("document types, null name, type 0 left out", "info", u"1"_s, db, u"doctypes.htm"_s);
        row("document types, none above 0", "info", u"1"_s, u"no_docs.db"_s,
            u"doctypes_none.htm"_s);
        row("other information page: the wait page only", "info", u"2"_s, db, QString());
    }
    void page() {
        QFETCH(QString, kind);
        QFETCH(QString, key);
        QFETCH(QString, database);
        QFETCH(QString, reference);
        Ard7Info info;
        if (kind == u"account")
            info.OpenAccountHTML(key, connString(database), 4);
        else if (kind == u"item")
            info.OpenItemHTML(key, connString(database), 4);
        else
            info.OpenInfoHTML(key.toInt(), connString(database), 4);

        QVERIFY(seen_.messages.messages().isEmpty());
        const QString prefix = kind == u"info" ? u"vlinf"_s : u"vlicrd"_s;
        const QString wait = tempFile(prefix + u"0.htm"_s);
        const QString page = tempFile(prefix + u"1.htm"_s);
        QCOMPARE(seen_.windows.windows(), (QList<QStringList>{{wait, page}}));
        QVERIFY(samePage(wait, u"wait.htm"_s));
        if (reference.isEmpty())
            QVERIFY(!QFile::exists(page));
        else
            QVERIFY(samePage(page, reference));
    }

    void itemIdNotANumberFails() {
        Ard7Info().OpenItemHTML(u"A100"_s, connString(u"text_id.db"_s), 4);
        QCOMPARE(seen_.messages.messages().size(), 1);
        QCOMPARE(seen_.messages.messages().first().title, u"תקלה"_s);
        QVERIFY(!fixture::readFile(tempFile(u"vlicrd1.htm"_s)).contains("<script>location"));
    }

    void failureHalfWayLeavesWindowOnWaitPage() {
        Ard7Info info;
        info.OpenAccountHTML(u"1001"_s, connString(u"no_crm.db"_s), 4);
        QCOMPARE(seen_.messages.messages().size(), 1);
        const host::Message& message = seen_.messages.messages().first();
        QCOMPARE(message.title, u"תקלה"_s);
        QCOMPARE(message.icon, host::MessageIcon::Critical);
        QVERIFY2(message.text.contains(u"CRMContact"_s), qPrintable(message.text));
        QCOMPARE(seen_.windows.windows(), (QList<QStringList>{{tempFile(u"vlicrd0.htm"_s)}}));

        // The page holds every line up to the contacts cell, which failed.
        const QByteArray full = fixture::referenceBytes(kReferenceDir + u"/account_1001.htm"_s);
        const QByteArray cut = "<tr valign='top'><td colspan=2>\r\n";
        const qsizetype at = full.indexOf(cut);
        QVERIFY(at > 0);
        QVERIFY(samePage(tempFile(u"vlicrd1.htm"_s), u"account_1001_cut.htm"_s,
                         full.left(at + cut.size())));
        // Closed: the file can be replaced at once by the next request.
        QVERIFY(QFile::remove(tempFile(u"vlicrd1.htm"_s)));
    }

    void checkConnection_data() {
        QTest::addColumn<int>("connType");
        QTest::addColumn<QString>("compPath"); // empty: the stored database, company.db
        QTest::addColumn<bool>("answers");
        QTest::newRow("stored database") << 4 << QString() << true;
        QTest::newRow("no document type 1") << 4 << u"empty_docs.db"_s << true;
        QTest::newRow("missing file") << 4 << u"missing.db"_s << false;
        QTest::newRow("no table") << 4 << u"nothing.db"_s << false;
        QTest::newRow("no connection type") << 0 << QString() << false;
    }
    void checkConnection() {
        QFETCH(int, connType);
        QFETCH(QString, compPath);
        QFETCH(bool, answers);
        moduleState().conn =
            ConnValues{dataDir_.path(), QString(), QString(), u"company.db"_s, connType};
        Ard7Info info;
        QCOMPARE(info.CheckConnArd7(compPath), answers);
        QVERIFY(seen_.messages.messages().isEmpty());
        QVERIFY(seen_.windows.windows().isEmpty());
    }
};

QTEST_MAIN(TestInfo)
#include "test_info.moc"
