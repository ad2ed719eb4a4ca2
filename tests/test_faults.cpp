// Faults from outside the program: company files that are cut short, are no
// database or are not there, a temporary directory that cannot be written, a
// settings file that cannot be read or written or holds garbage. Each command
// must say what went wrong in its own words, go on where it promises to, keep
// no file open, open no window on a page it could not write, and never show
// the password.

#include "common/module_state.h"
#include "connection/conn_string.h"
#include "connection/settings_store.h"
#include "host/seams.h"
#include "info/ard7info.h"
#include "ledger/ledger_model.h"
#include "test_support.h"

#include <QCheckBox>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <sys/stat.h>

using namespace ardcard;
using fixture::box;
using fixture::child;

namespace {

const QByteArray kPlainFile = "not a directory\n";
const QByteArray kFifo = "(a FIFO)";

QByteArray noise(int size, quint32 seed) {
    QRandomGenerator random(seed);
    QByteArray bytes(size, '\0');
    for (char& c : bytes)
        c = static_cast<char>(random.bounded(256));
    return bytes;
}

} // namespace

class TestFaults : public QObject {
    Q_OBJECT

    QTemporaryDir root_; // settings file, pages; company files in companies/
    QString companies_;
    host::MessageRecorder messages_;
    host::PageWindowRecorder windows_;
    std::unique_ptr<host::ScopedSeams> seams_;
    QMap<QString, QByteArray> fingerprints_;
    QSqlDatabase locker_; // another program holding locked.db in a write transaction

    // A shown card on `dirs` with key 1001 typed; type 6 puts the password
    // into the connection string itself. The values are set after the
    // card's creation, which loads the stored ones.
    std::unique_ptr<Card> placedCard(const QString& dirs, const QString& database) {
        auto card = std::make_unique<Card>();
        moduleState().conn = ConnValues{companies_, u"clerk"_qs, hostile::kPassword, database, 6};
        card->setCompDir(dirs);
        card->resize(900, 640);
        card->show();
        if (!QTest::qWaitForWindowExposed(card.get()))
            qWarning("card not exposed");
        box(*card, u"txtAccountKey"_qs)->setText(u"1001"_qs);
        return card;
    }
    // A button, a label's double click, or the item or document-types page
    // opened through the connection in force.
    static void run(const Card& card, const QString& command) {
        const ConnValues& c = moduleState().conn;
        const QString conn =
            BuildConnString(c.ConnServer, c.ConnUID, c.ConnPWD, c.ConnDataBase, c.ConnType);
        if (command == u"item")
            Ard7Info().OpenItemHTML(u"A1"_qs, conn, c.ConnType);
        else if (command == u"types")
            Ard7Info().OpenInfoHTML(1, conn, c.ConnType);
        else if (command.startsWith(u"Label") || command == u"imgAccKey")
            fixture::doubleClick(card, command);
        else
            fixture::click(card, command);
    }
    static QStringList pages(const QString& dir) {
        return QDir(dir).entryList({u"*.htm"_qs, u"*.csv"_qs});
    }

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void badCompanyFile_data();
    void badCompanyFile();
    void unwritableDirectory_data();
    void unwritableDirectory();
    void privateOutputs_data();
    void privateOutputs();
    void badSettingsGiveDefaults_data();
    void badSettingsGiveDefaults();
};

void TestFaults::initTestCase() {
    QVERIFY(root_.isValid());
    fixture::isolate(root_);
    companies_ = root_.filePath(u"companies"_qs);
    QVERIFY(QDir().mkpath(companies_));
    seams_ = std::make_unique<host::ScopedSeams>(&messages_, &windows_);
    const QStringList rows =
        fixture::sqlStatements(QStringLiteral(ARDCARD_FIXTURES_DIR "/one_account.sql"));
    QVERIFY(fixture::createDatabase(companies_, u"good.db"_qs, rows));

    const auto company = [&](const char* file) {
        return QDir(companies_).filePath(QString::fromLatin1(file));
    };
    const QByteArray whole = fixture::readFile(company("good.db"));
    QVERIFY(whole.size() > 4096);
    // Cut short: the header says SQLite, the pages that hold the tables are gone.
    QVERIFY(fixture::writeFile(company("truncated.db"), whole.left(1024)));
    QVERIFY(fixture::writeFile(company("corrupt.db"), whole.left(100) + noise(8192, 1255)));
    QVERIFY(fixture::writeFile(company("garbage.db"), noise(8192, 1256)));
    QVERIFY(fixture::writeFile(company("empty.db"), QByteArray()));
    QVERIFY(QDir().mkpath(company("folder.db")));
    QVERIFY(QFile::copy(company("good.db"), company("locked.db")));
    locker_ = QSqlDatabase::addDatabase(u"QSQLITE"_qs, u"locker"_qs);
    locker_.setDatabaseName(company("locked.db"));
    QCOMPARE(mkfifo(QFile::encodeName(company("fifo.db")).constData(), 0600), 0);
    // The missing ones too: nothing may create them.
    for (const char* file :
         {"good.db", "truncated.db", "corrupt.db", "garbage.db", "empty.db", "folder.db",
          "no-such-company.db", "no-such-folder/co.db", "locked.db"})
        fingerprints_.insert(company(file), hostile::fingerprint(company(file)));
}

void TestFaults::init() {
    fixture::isolate(root_);
    fixture::resetSettings(root_);
    QVERIFY(fixture::writeFile(root_.filePath(u"plain-file"_qs), kPlainFile));
    moduleState() = ModuleState{};
    messages_.clear();
    windows_.clear();
}

void TestFaults::cleanup() {
    locker_.close();
    const QStringList leaks = hostile::leakingMessages(messages_.messages());
    QVERIFY2(leaks.isEmpty(), qPrintable(leaks.join(u'\n')));
    for (auto it = fingerprints_.cbegin(); it != fingerprints_.cend(); ++it)
        QVERIFY2(hostile::fingerprint(it.key()) == it.value(), qPrintable(it.key()));
    const QStringList open = hostile::openFilesUnder(root_.path());
    QVERIFY2(open.isEmpty(), qPrintable(open.join(u'\n')));
}

// Every command that reads a company, on every kind of bad company file.
void TestFaults::badCompanyFile_data() {
    QTest::addColumn<QString>("database");
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("message");  // "icon: title"
    QTest::addColumn<QString>("waitPage"); // the one page the window shows
    const char* files[][2] = {{"cut short", "truncated.db"},
                              {"header then noise", "corrupt.db"},
                              {"noise", "garbage.db"},
                              {"empty file", "empty.db"},
                              {"a folder", "folder.db"},
                              {"missing", "no-such-company.db"},
                              {"missing folder", "no-such-folder\\co.db"},
                              {"a FIFO", "fifo.db"},
                              {"locked by another program", "locked.db"}};
    const char* commands[][4] = {{"lookup", "Label1", "critical: תקלה בקריאת החשבונות", ""},
                                 {"fetch", "ShowTransButt", "information: תקלה", ""},
                                 {"account page", "imgAccKey", "critical: תקלה", "vlicrd0.htm"},
                                 {"item page", "item", "critical: תקלה", "vlicrd0.htm"},
                                 {"document types page", "types", "critical: תקלה", "vlinf0.htm"}};
    for (const auto& file : files) {
        for (const auto& c : commands) {
            // The busy time-out is the same wherever the company is read.
            if (qstrcmp(file[1], "locked.db") == 0 && c[3][0] != '\0')
                continue;
            QTest::addRow("%s, %s", c[0], file[0])
                << QString::fromLatin1(file[1]) << QString::fromLatin1(c[1])
                << QString::fromUtf8(c[2]) << QString::fromLatin1(c[3]);
        }
    }
}

void TestFaults::badCompanyFile() {
    QFETCH(QString, database);
    QFETCH(QString, command);
    QFETCH(QString, message);
    QFETCH(QString, waitPage);
    const bool fetch = command == u"ShowTransButt";
    // The fetch reads a good company after the bad one.
    auto card = placedCard(fetch ? database + u";good.db"_qs : database, database);
    messages_.clear();
    if (database == u"locked.db") // until cleanup()
        QVERIFY(locker_.open() && locker_.exec(u"BEGIN EXCLUSIVE"_qs).isActive());
    run(*card, command);

    QCOMPARE(hostile::shown(messages_.messages()), QStringList{message});
    const QString text = messages_.messages().first().text;
    QVERIFY(!text.trimmed().isEmpty());
    if (database.startsWith(u"no-such")) // which file was not found
        QVERIFY2(text.contains(database.section(u'\\', -1)), qPrintable(text));
    if (fetch) {
        const LedgerModel& ledger = card->ledger();
        QCOMPARE(ledger.gridRowCount(), 3);
        QCOMPARE(ledger.rowDetail(1).CompIndex, 2);
        QCOMPARE(ledger.cellText(1, 8), u"100.00"_qs);
        QVERIFY(child<QPushButton>(*card, u"PrintButt"_qs)->isEnabled());
    } else if (waitPage.isEmpty()) {
        QCOMPARE(card->PubACTLocation, 0);
        QCOMPARE(card->ReadACT7(database, u"AccountKey"_qs, u"1001"_qs, u"First"_qs),
                 QVariant(false));
    }
    const QList<QStringList> windows =
        waitPage.isEmpty() ? QList<QStringList>{} : QList<QStringList>{{root_.filePath(waitPage)}};
    QCOMPARE(windows_.windows(), windows);
}

// The temporary directory under every command that writes a page, and the
// settings folder under saving the options, where they cannot be written.
void TestFaults::unwritableDirectory_data() {
    QTest::addColumn<QByteArray>("variable");
    QTest::addColumn<QString>("dir");    // in the test's directory
    QTest::addColumn<QString>("folder"); // a folder made there first
    QTest::addColumn<QString>("command");
    for (const char* command :
         {"PrintButt", "ExcelButt", "CmdGraph", "imgAccKey", "item", "types"}) {
        QTest::addRow("temp under a file, %s", command)
            << QByteArray("TMPDIR") << u"plain-file/temp"_qs << QString()
            << QString::fromLatin1(command);
        QTest::addRow("temp is a file, %s", command) << QByteArray("TMPDIR") << u"plain-file"_qs
                                                     << QString() << QString::fromLatin1(command);
    }
    const QByteArray config = "XDG_CONFIG_HOME";
    QTest::newRow("settings file is a folder")
        << config << u"settings"_qs << u"settings/VL7Trans.ini"_qs << u"cmdSave"_qs;
    QTest::newRow("settings folder under a file")
        << config << u"plain-file/settings"_qs << QString() << u"cmdSave"_qs;
    QTest::newRow("settings folder is a file")
        << config << u"plain-file"_qs << QString() << u"cmdSave"_qs;
}

void TestFaults::unwritableDirectory() {
    QFETCH(QByteArray, variable);
    QFETCH(QString, dir);
    QFETCH(QString, folder);
    QFETCH(QString, command);
    // The output buttons enabled; the password in force, as after a fetch.
    auto card = placedCard(u"good.db"_qs, u"good.db"_qs);
    fixture::click(*card, u"ShowTransButt"_qs);
    QVERIFY(child<QPushButton>(*card, u"CmdGraph"_qs)->isEnabled());
    if (!folder.isEmpty())
        QVERIFY(QDir(root_.path()).mkpath(folder));
    // Earlier pages go, so that a page written here instead would show.
    for (const QString& page : pages(root_.path()))
        QVERIFY(QFile::remove(root_.filePath(page)));
    const QStringList atRoot = pages(u"/"_qs);
    messages_.clear();

    qputenv(variable.constData(), QFile::encodeName(root_.filePath(dir)));
    run(*card, command);
    fixture::isolate(root_);

    QCOMPARE(hostile::shown(messages_.messages()), QStringList{u"critical: תקלה"_qs});
    const QString text = messages_.messages().first().text; // the path not written
    QVERIFY2(text.contains(root_.filePath(dir)), qPrintable(text));
    QVERIFY(windows_.windows().isEmpty());
    // Whatever stands in the way is untouched; no page went anywhere else.
    QCOMPARE(fixture::readFile(root_.filePath(u"plain-file"_qs)), kPlainFile);
    if (!folder.isEmpty())
        QVERIFY(QDir(root_.path()).rmdir(folder));
    QCOMPARE(pages(root_.path()), QStringList());
    QCOMPARE(pages(u"/"_qs), atRoot);
}

// Pages and spreadsheet files are the clerk's alone. In a directory others
// may write, they go to a private folder of it, where nobody can have made
// one of their names first.
void TestFaults::privateOutputs_data() {
    QTest::addColumn<QString>("tmpdir"); // relative to the test's directory
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("outputs"); // where the files go
    const QString own = u"shared/ardcard-"_qs + QString::number(::geteuid());
    for (const char* command : {"PrintButt", "ExcelButt"}) {
        QTest::addRow("own directory, %s", command) << u"own"_qs << 0700 << u"own"_qs;
        QTest::addRow("shared directory, %s", command) << u"shared"_qs << 01777 << own;
        QTest::addRow("relative, with a #, %s", command) << u"rel#1"_qs << 0700 << u"rel#1"_qs;
    }
}

void TestFaults::privateOutputs() {
    QFETCH(QString, tmpdir);
    QFETCH(int, mode);
    QFETCH(QString, outputs);
    const QString command = QString::fromLatin1(QTest::currentDataTag()).section(u", "_qs, -1);
    auto card = placedCard(u"good.db"_qs, u"good.db"_qs);
    fixture::click(*card, u"ShowTransButt"_qs);
    QDir dir(root_.filePath(tmpdir));
    QVERIFY(dir.mkpath(u"."_qs));
    if (mode & 0002) // another user's folders, made first
        QVERIFY(dir.mkpath(u"vlprint.htm"_qs) && dir.mkpath(u"vltrans1.csv"_qs));
    QCOMPARE(::chmod(QFile::encodeName(dir.path()).constData(), mode), 0);
    const QString before = QDir::currentPath();
    QDir::setCurrent(root_.path());
    qputenv("TMPDIR", tmpdir.toUtf8());
    fixture::click(*card, command);
    QDir::setCurrent(before);
    fixture::isolate(root_);

    QCOMPARE(hostile::shown(messages_.messages()), QStringList());
    const QString page = windows_.windows().value(0).value(0);
    QCOMPARE(QFileInfo(page).absolutePath(), root_.filePath(outputs));
    const auto ownerOnly =
        QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser;
    const QDir written(root_.filePath(outputs));
    QVERIFY(!written.entryList(QDir::Files).isEmpty());
    for (const QFileInfo& file : written.entryInfoList(QDir::Files))
        QCOMPARE(file.permissions(), ownerOnly);
    if (outputs != tmpdir)
        QCOMPARE(QFileInfo(written.path()).permissions(),
                 ownerOnly | QFile::ExeOwner | QFile::ExeUser);
    QVERIFY(dir.removeRecursively());
}

void TestFaults::badSettingsGiveDefaults_data() {
    QTest::addColumn<QByteArray>("content"); // a null one: a folder in the file's place
    QTest::newRow("a folder in its place") << QByteArray();
    QTest::newRow("a FIFO in its place") << kFifo; // opened, it would block for ever
    // The noise must not happen to hold a key line.
    QTest::newRow("random bytes") << noise(64 * 1024, 65001).replace('=', 'x');
    QTest::newRow("NULs") << QByteArray(64 * 1024, '\0');
    QTest::newRow("one huge line") << QByteArray(8 * 1024 * 1024, 'x');
    QTest::newRow("huge line in the section")
        << QByteArray("[Params]\n") + QByteArray(4 * 1024 * 1024, 'y') + "\n";
    QTest::newRow("NULs in the section")
        << QByteArray("[Params]\n") + QByteArray(1024, '\0') + "\n[Other]\nCompanyDir=x.db\n";
    QTest::newRow("broken section lines")
        << QByteArray("[Params\n]\n[\n=\n==\n\xff\xfe[Params]\xff\n");
}

void TestFaults::badSettingsGiveDefaults() {
    QFETCH(QByteArray, content);
    const QString ini = fixture::settingsFile(root_);
    if (content == kFifo)
        QCOMPARE(mkfifo(QFile::encodeName(ini).constData(), 0600), 0);
    else
        QVERIFY(content.isNull() ? QDir().mkpath(ini) : fixture::writeFile(ini, content));
    Card card; // creation reads the connection values
    // Loaded over other values, so that a value left alone would show.
    const QStringList checks = {u"ChkOnlyOpenTrans"_qs, u"chkNegdiName"_qs,
                                u"chkShowHeadDetails"_qs};
    box(card, u"txtCompPath"_qs)->setText(u"other.db"_qs);
    for (const QString& name : checks)
        child<QCheckBox>(card, name)->setChecked(true);
    moduleState().conn = ConnValues{u"s"_qs, u"u"_qs, u"p"_qs, u"d"_qs, 5};
    card.SetGetRegParams(RegLoad, u"VL7Trans"_qs, u"Params"_qs);
    ReadConnParams();

    const ModuleState& state = moduleState();
    QStringList loaded = {box(card, u"txtCompPath"_qs)->text(),
                          state.CompanyDirText,
                          state.MainDrive + state.MainDir,
                          state.conn.ConnServer,
                          state.conn.ConnUID,
                          state.conn.ConnPWD,
                          state.conn.ConnDataBase,
                          QString::number(state.conn.ConnType)};
    for (const QString& name : checks)
        loaded << QString::number(child<QCheckBox>(card, name)->isChecked());
    QCOMPARE(loaded.join(u'|'), u"demo.mdb|demo.mdb||server|sa||velmor02|1|0|0|0"_qs);
    QVERIFY(messages_.messages().isEmpty());
    // Untouched until the next save.
    if (content.isNull())
        QVERIFY(QDir().rmdir(ini));
    else if (content == kFifo)
        QVERIFY(QFile::remove(ini));
    else
        QCOMPARE(fixture::readFile(ini), content);
}

QTEST_MAIN(TestFaults)
#include "test_faults.moc"
