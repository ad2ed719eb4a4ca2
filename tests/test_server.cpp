// The card against a real PostgreSQL server, reached through the ODBC driver
// manager with the type-1 string ("driver={SQL Server};...") and the type-5
// data-source string exactly as they are built. The same fixture companies
// (tests/pg/*.sql) live in SQLite files read with the Jet string (type 4):
// every output the card shows or writes must be the same on both engines, and
// the key values are written out by hand. Then the server is stopped, given a
// wrong password, a database without accounts and an address that never
// answers.
//
// tests/pg/start.sh starts the server, writes its private ODBC configuration
// and loads the companies before this program runs; its state file says
// where they are.

#include "common/module_state.h"
#include "connection/conn_dialog.h"
#include "connection/conn_string.h"
#include "connection/database.h"
#include "host/seams.h"
#include "info/ard7info.h"
#include "ledger/ledger_model.h"
#include "test_support.h"

#include <QComboBox>
#include <QDate>
#include <QElapsedTimer>
#include <QProcess>
#include <QSettings>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTcpServer>
#include <QTimer>
#include <thread>

using namespace ardcard;
using fixture::box;
using fixture::click;

namespace {

const QString kWrongPassword = u"Wrong-pw-4711"_qs;
const QString kLookupFailed = u"critical: תקלה בקריאת החשבונות"_qs;
const QString kReadFailed = u"information: תקלה"_qs;

const QString kNoAccount = QString(11, u'|');
const QString kAccount1001 =
    u"1001|אבי כהן|1,234.50|הרצל 1|תל אביב|03-1111111|5,000.00|0.00|לקוח ותיק|61000|מרכז|7"_qs;
// The grid rows of account 1001 over both companies.
const QStringList kLedger1001 = {
    u"1|15/01/24|10|1|15/02/24|501|0|חשבונית 501|1,170.00|0.00|ש\"ח|1,170.00|A1|0|0|0|1"_qs,
    u"2|01/02/24|11|2|01/02/24|77|0|קבלה|-370.00|-100.00|$|800.00| |3|0|0|2"_qs,
    u"3|10/03/24|12|3|10/04/24|502|9| |2,000.50|500.00|EUR|2,800.50|B2|0|0|0|3"_qs,
    u"1|05/05/24|1|1|05/05/24|9001|0|יתרת פתיחה|999.99|0.00|ש\"ח|999.99|C3|0|0|0|1"_qs};

// One way to reach the fixture companies.
struct Backend {
    QString server, uid, pwd;
    int type = 0;
    QString first, second; // each company alone
    QString dirs() const { return first + u';' + second; }
};

} // namespace

class TestServer : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    QString run_, user_, password_;
    QByteArray port_;
    host::MessageRecorder messages_;
    host::PageWindowRecorder windows_;
    std::unique_ptr<host::ScopedSeams> seams_;
    bool serverStopped_ = false;

    // Type 4 reads the SQLite files, types 1 and 5 the server.
    Backend backend(int type, const QString& pwd = {}) const {
        if (type == 4)
            return {run_ + u"/sqlite"_qs, {}, {}, 4, u"ardco1.db"_qs, u"ardco2.db"_qs};
        return {type == 1 ? u"127.0.0.1"_qs : QString(),
                user_,
                pwd.isEmpty() ? password_ : pwd,
                type,
                u"ardco1"_qs,
                u"ardco2"_qs};
    }
    void stopServer() {
        serverStopped_ = true;
        if (QProcess::execute(QStringLiteral(ARDCARD_PG_CTL),
                              {QStringLiteral(ARDCARD_PG_STATE), u"stop"_qs}))
            qWarning("the server did not stop");
    }
    // A shown card on `b`, with the first company's details read as a
    // placing would leave it; the values are set after the card's creation,
    // which loads the stored ones.
    std::unique_ptr<Card> cardOn(const Backend& b) {
        moduleState() = ModuleState{};
        auto card = std::make_unique<Card>();
        moduleState().conn = ConnValues{b.server, b.uid, b.pwd, b.dirs(), b.type};
        card->setCompDir(b.dirs());
        card->resize(900, 640);
        card->show();
        if (!QTest::qWaitForWindowExposed(card.get()))
            qWarning("card not exposed");
        return card;
    }
    static void showAccount(Card& card, const Backend& b) {
        card.ShowAccount(b.server, b.uid, b.pwd, b.type, b.dirs(), u"1001"_qs);
    }
    static QStringList gridRows(const Card& card) {
        QStringList rows;
        const LedgerModel& ledger = card.ledger();
        for (int r = 1; r <= ledger.gridRowCount() - 2; ++r) {
            QStringList cells;
            for (int c = 0; c < LedgerModel::kColumns; ++c)
                cells << ledger.cellText(r, c);
            rows << cells.join(u'|');
        }
        return rows;
    }
    static bool outputsEnabled(const Card& card) {
        for (const QString& button : {u"CmdGraph"_qs, u"ExcelButt"_qs, u"PrintButt"_qs}) {
            if (!fixture::child<QPushButton>(card, button)->isEnabled())
                return false;
        }
        return true;
    }
    // The connection dialog's check of `b` with these databases: the answer
    // it shows.
    static QString dialogCheck(const Backend& b, const QString& databases) {
        frmAConn dialog;
        dialog.show();
        dialog.txtConnServer->setText(b.server);
        dialog.txtConnUID->setText(b.uid);
        dialog.txtConnPWD->setText(b.pwd);
        dialog.txtConnDatabase->setText(databases);
        dialog.CmbConnType->setCurrentIndex(b.type - 1);
        QTest::mouseClick(dialog.CmdCheck, Qt::LeftButton);
        return dialog.LblMsg->text();
    }
    QStringList everything(const Backend& b);

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void sameAsTheFiles_data();
    void sameAsTheFiles();
    void serverFaults_data();
    void serverFaults();
    void connectionTimeOut();
    void lockedTable_data();
    void lockedTable();
};

void TestServer::initTestCase() {
    QVERIFY(dir_.isValid());
    fixture::isolate(dir_);
    QSettings state(QStringLiteral(ARDCARD_PG_STATE), QSettings::IniFormat);
    run_ = state.value(u"PG_RUN"_qs).toString();
    port_ = state.value(u"PG_PORT"_qs).toString().toLatin1();
    user_ = state.value(u"PG_USER"_qs).toString();
    password_ = state.value(u"PG_PASSWORD"_qs).toString();
    QVERIFY2(!run_.isEmpty() && !port_.isEmpty() && !password_.isEmpty(),
             "no test server: tests/pg/start.sh runs before this test (ctest -R test_server)");
    // The private ODBC configuration of the run, and the server's port for
    // the driver string, which names none.
    qputenv("ODBCSYSINI", QFile::encodeName(run_));
    qputenv("ODBCINI", QFile::encodeName(run_ + u"/odbc.ini"_qs));
    qputenv("PGPORT", port_);
    seams_ = std::make_unique<host::ScopedSeams>(&messages_, &windows_);
}

void TestServer::init() {
    fixture::resetSettings(dir_);
    moduleState() = ModuleState{};
    messages_.clear();
    windows_.clear();
}

void TestServer::cleanup() {
    for (const host::Message& m : messages_.messages()) {
        for (const QString& password : {password_, kWrongPassword})
            QVERIFY2(!m.text.contains(password) && !m.title.contains(password), qPrintable(m.text));
    }
    if (serverStopped_) {
        serverStopped_ = false;
        QVERIFY2(QProcess::execute(QStringLiteral(ARDCARD_PG_CTL),
                                   {QStringLiteral(ARDCARD_PG_STATE), u"start"_qs}) == 0,
                 "the server did not start again");
    }
    qputenv("PGPORT", port_);
}

// The lookup steps a clerk takes, each as the account's ID and the boxes;
// the fetch of ShowAccount, cell by cell with the rows' details; and every
// page and file written from it, line by line.
QStringList TestServer::everything(const Backend& b) {
    auto card = cardOn(b);
    QStringList seen, outputs;
    const auto note = [&](const char* step) {
        seen << QString::fromLatin1(step) + u": "_qs + QString::number(card->PubACTLocation) +
                    u": "_qs + hostile::boxTexts(*card);
    };
    const auto search = [&](const char* label, const char* name, const QString& value) {
        box(*card, QString::fromLatin1(name))->setText(value);
        fixture::doubleClick(*card, QString::fromLatin1(label));
        note(label);
    };
    // A page with today's date in a fixed form. The statement names each
    // company by its entry in the directory text, which for the files
    // carries the file name's ending.
    const auto read = [&](const QString& file) {
        QByteArray bytes = fixture::readFile(dir_.filePath(file));
        bytes.replace(QDate::currentDate().toString(u"dd/MM/yyyy"_qs).toLatin1(), "DD/MM/YYYY")
            .replace(".db", "");
        for (const QString& line : QString::fromLatin1(bytes).split(u"\r\n"_qs))
            outputs << file + u": "_qs + line;
    };

    showAccount(*card, b);
    note("show 1001");
    outputs += gridRows(*card);
    for (int r = 1; r <= 4; ++r) {
        const RowDetail& detail = card->ledger().rowDetail(r);
        outputs << u"detail %1: %2 %3"_qs.arg(r).arg(detail.CompIndex).arg(detail.CounterKey);
    }
    outputs << QString::number(outputsEnabled(*card)) << dialogCheck(b, b.dirs());
    for (const QString& button : {u"PrintButt"_qs, u"ExcelButt"_qs, u"CmdGraph"_qs})
        click(*card, button);
    fixture::doubleClick(*card, u"imgAccKey"_qs);
    for (const char* file :
         {"vlprint.htm", "vltrans1.csv", "vltrans1.htm", "vtransg.htm", "vlicrd1.htm"})
        read(QString::fromLatin1(file));
    // The information pages of the first company.
    Ard7Info info;
    const QString conn = BuildConnString(b.server, b.uid, b.pwd, b.first, b.type);
    for (const QString& key : {u"1001"_qs, u"O'B"_qs, u"P100"_qs, u"P200"_qs, QString()}) {
        const QString page = key.isEmpty() ? u"types.htm"_qs : u"info-"_qs + key + u".htm"_qs;
        if (key.isEmpty())
            info.CreateDocTypeHTML(dir_.filePath(page), conn);
        else if (key.startsWith(u'P'))
            info.CreateItemHTML(dir_.filePath(page), key, conn, b.type);
        else
            info.CreateAccountHTML(dir_.filePath(page), key, conn, b.type);
        read(page);
    }

    // Next keeps the key search of ShowAccount: no second 1001.
    for (const char* step :
         {"NextButt", "FirstButt", "NextButt", "NextButt", "NextButt", "NextButt", "NextButt",
          "NextButt", "FirstButt", "PrevButt", "LastButt"}) {
        click(*card, QString::fromLatin1(step));
        note(step);
    }
    search("Label2", "txtAccountName", u" כהן "_qs);
    click(*card, u"NextButt"_qs);
    note("NextButt");
    search("Label8", "txtTelephone", u"2222"_qs);
    search("Label7", "txtAddress", u"כהן"_qs);
    search("LblDetails", "txtDetails", u"ספק"_qs);
    search("Label1", "txtAccountKey", u"'10\"04'"_qs); // the hidden account
    search("Label2", "txtAccountName", u"O'Brien"_qs);
    return seen + outputs;
}

void TestServer::sameAsTheFiles_data() {
    QTest::addColumn<int>("type");
    QTest::newRow("type 1, driver string") << 1;
    QTest::newRow("type 5, data source") << 5;
}

void TestServer::sameAsTheFiles() {
    QFETCH(int, type);
    const QStringList onServer = everything(backend(type));
    QCOMPARE(hostile::shown(messages_.messages()), QStringList());
    QCOMPARE(onServer, everything(backend(4)));
    QCOMPARE(hostile::shown(messages_.messages()), QStringList());

    // Next skips the Dumi row (ID 3) and masks the hidden account (ID 4);
    // past the last account and before the first nothing is shown.
    const QString hidden = u"חשבון חסוי|חשבון חסוי"_qs + QString(10, u'|');
    const QStringList walk = {u"show 1001: 1: "_qs + kAccount1001,
                              u"NextButt: 0: "_qs + kNoAccount,
                              u"FirstButt: 1: "_qs + kAccount1001,
                              u"NextButt: 2: 1002|O'Brien Ltd|"_qs,
                              u"NextButt: 4: "_qs + hidden,
                              u"NextButt: 5: 1005|דני כהן"_qs + QString(10, u'|'),
                              u"NextButt: 6: 4000|הכנסות|"_qs,
                              u"NextButt: 7: 5000|קופה|"_qs,
                              u"NextButt: 0: "_qs + kNoAccount,
                              u"FirstButt: 1: 1001|"_qs,
                              u"PrevButt: 0: "_qs + kNoAccount,
                              u"LastButt: 7: 5000|קופה|"_qs,
                              u"Label2: 1: "_qs + kAccount1001,
                              u"NextButt: 5: 1005|"_qs,
                              u"Label8: 2: 1002|"_qs,
                              u"Label7: 6: 4000|"_qs,
                              u"LblDetails: 2: 1002|"_qs,
                              u"Label1: 4: "_qs + hidden,
                              u"Label2: 2: 1002|O'Brien Ltd|"_qs};
    for (qsizetype i = 0; i < walk.size(); ++i)
        QVERIFY2(onServer.value(i).startsWith(walk[i]), qPrintable(onServer.value(i)));
    // A line's counter account is the transaction's key on the line's own
    // side: 1001 on every line here. The outputs end enabled; the dialog's
    // check passes.
    QCOMPARE(onServer.mid(walk.size(), 10),
             (kLedger1001 + QStringList{u"detail 1: 1 1001"_qs, u"detail 2: 1 1001"_qs,
                                        u"detail 3: 1 1001"_qs, u"detail 4: 2 1001"_qs, u"1"_qs,
                                        u"הבדיקה הסתיימה בהצלחה"_qs}));

    // The connection check of the information pages, on every database.
    const Backend b = backend(type);
    moduleState().conn = ConnValues{b.server, b.uid, b.pwd, b.first, b.type};
    for (const QString& database : {QString(), b.second, u"ardnoacc"_qs})
        QVERIFY2(Ard7Info().CheckConnArd7(database), qPrintable(database));

    // The one difference between the engines: the files compare Latin letters
    // in a Like pattern without regard to case, the server with it.
    for (const int t : {4, type}) {
        auto card = cardOn(backend(t));
        box(*card, u"txtAccountName"_qs)->setText(u"o'brien"_qs);
        fixture::doubleClick(*card, u"Label2"_qs);
        QCOMPARE(card->PubACTLocation, t == 4 ? 2 : 0);
    }

    // A period, its bounds bound to the query as dates on both engines: the
    // lines inside it in date order, after the balance brought forward.
    for (const int t : {4, type}) {
        auto card = cardOn(backend(t));
        box(*card, u"txtPeriodFrom"_qs)->setText(u"01/02/2024"_qs);
        box(*card, u"txtPeriodTo"_qs)->setText(u"10/03/2024"_qs);
        showAccount(*card, backend(t));
        QCOMPARE(
            gridRows(*card),
            (QStringList{
                u"|01/02/24||||||יתרת פתיחה|1,170.00|||1,170.00|||||"_qs,
                u"1|01/02/24|11|2|01/02/24|77|0|קבלה|-370.00|-100.00|$|800.00| |3|0|0|2"_qs,
                u"2|10/03/24|12|3|10/04/24|502|9| |2,000.50|500.00|EUR|2,800.50|B2|0|0|0|3"_qs}));
    }
    QVERIFY(messages_.messages().isEmpty());
}

void TestServer::serverFaults_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QString>("text"); // what every message says
    QTest::addColumn<int>("id");       // the account on show
    QTest::addColumn<QString>("boxes");
    QTest::addColumn<QStringList>("grid");
    const QString key = u"1001"_qs + kNoAccount;
    for (const int type : {1, 5}) {
        // The boxes and the account on show stay as they were; Next empties
        // the grid and disables the outputs before it reads, as every step
        // to another account does. A fetch ends with the outputs enabled.
        QTest::addRow("stopped before a lookup, type %d", type)
            << type << u"stopped before a lookup"_qs << QStringList{kLookupFailed} << QString() << 1
            << kAccount1001 << QStringList();
        // The first company's rows stay; the fetch goes on.
        QTest::addRow("stopped between companies, type %d", type)
            << type << u"stopped between companies"_qs << QStringList{kReadFailed} << QString() << 1
            << kAccount1001 << kLedger1001.mid(0, 3);
        // The lookup's message, then each company's read's own.
        QTest::addRow("wrong password, type %d", type)
            << type << u"wrong password"_qs << QStringList{kLookupFailed, kReadFailed, kReadFailed}
            << u"password authentication failed"_qs << 0 << key << QStringList();
        // The other company's line is still fetched; the dialog's check of
        // the companies fails on it too.
        QTest::addRow("no Accounts table, type %d", type)
            << type << u"no Accounts table"_qs << QStringList{kLookupFailed, u"critical: תקלה"_qs}
            << u"accounts"_qs << 0 << key << kLedger1001.mid(3);
    }
}

void TestServer::serverFaults() {
    QFETCH(int, type);
    QFETCH(QString, fault);
    QFETCH(QStringList, messages);
    QFETCH(QString, text);
    QFETCH(int, id);
    QFETCH(QString, boxes);
    QFETCH(QStringList, grid);
    Backend b = backend(type, fault == u"wrong password" ? kWrongPassword : QString());
    if (fault == u"no Accounts table")
        b.first = u"ardnoacc"_qs;
    auto card = cardOn(b);
    if (fault == u"stopped before a lookup") {
        showAccount(*card, b);
        QVERIFY(messages_.messages().isEmpty());
        stopServer();
        click(*card, u"NextButt"_qs);
    } else {
        // The first company's rows reach the grid when its queries are done;
        // the server goes down then, before the second company begins.
        QMetaObject::Connection hook;
        if (fault == u"stopped between companies")
            hook = connect(&card->ledger(), &QAbstractItemModel::rowsInserted, this,
                           &TestServer::stopServer, Qt::SingleShotConnection);
        showAccount(*card, b);
        disconnect(hook);
    }
    if (fault == u"no Accounts table") // the database checked second
        QCOMPARE(dialogCheck(b, b.second + u';' + b.first), u"הבדיקה לא הסתיימה בהצלחה"_qs);
    QCOMPARE(hostile::shown(messages_.messages()), messages);
    for (const host::Message& m : messages_.messages())
        QVERIFY2(!m.text.isEmpty() && m.text.contains(text), qPrintable(m.text));
    QCOMPARE(card->PubACTLocation, id);
    QCOMPARE(hostile::boxTexts(*card), boxes);
    QCOMPARE(gridRows(*card), grid);
    QCOMPARE(outputsEnabled(*card), fault != u"stopped before a lookup");
    if (fault == u"wrong password")
        QVERIFY(!Ard7Info().CheckConnArd7());
}

// The information pages' connection check gives up after its own short
// time-out, well before the card's reads would (a minute).
void TestServer::connectionTimeOut() {
    QTcpServer silent; // takes connections and never answers
    QVERIFY(silent.listen(QHostAddress::LocalHost));
    moduleState().conn = ConnValues{u"127.0.0.1"_qs, user_, password_, u"ardco1"_qs, 1};
    qputenv("PGPORT", QByteArray::number(silent.serverPort()));
    QElapsedTimer timer;
    timer.start();
    QVERIFY(!Ard7Info().CheckConnArd7());
    QVERIFY2(timer.elapsed() < 20000, qPrintable(QString::number(timer.elapsed())));
    QVERIFY(messages_.messages().isEmpty());
}

// A query that waits on another session's lock ends at its time-out, or at
// once when cancelled from another thread (Stop), with a failure either way.
void TestServer::lockedTable_data() {
    QTest::addColumn<int>("cancelAfterMs"); // 0: the time-out of 2 seconds ends it
    QTest::addColumn<QString>("said");
    QTest::newRow("time-out") << 0 << u"לא ענה תוך 2 שניות"_qs;
    QTest::newRow("cancelled") << 300 << QString();
}

void TestServer::lockedTable() {
    QFETCH(int, cancelAfterMs);
    QFETCH(QString, said);
    const Backend b = backend(1);
    QSqlDatabase locker =
        QSqlDatabase::addDatabase(u"QODBC"_qs, QString::fromLatin1(QTest::currentDataTag()));
    locker.setDatabaseName(u"driver={SQL Server};server=127.0.0.1;uid="_qs + user_ + u";pwd="_qs +
                           OdbcValue(password_) + u";database=ardco1"_qs);
    QVERIFY2(locker.open(), qPrintable(locker.lastError().text()));
    QVERIFY(locker.transaction());
    QVERIFY(locker.exec(u"LOCK TABLE JurnalTrans IN ACCESS EXCLUSIVE MODE"_qs).isActive());

    Connection connection;
    connection.setTimeout(2);
    connection.open(BuildConnString(b.server, b.uid, b.pwd, b.first, 1));
    std::thread stop([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(cancelAfterMs));
        if (cancelAfterMs > 0)
            connection.cancel();
    });
    QElapsedTimer timer;
    timer.start();
    QString failure;
    try {
        Recordset(connection).Open(u"SELECT Count(*) FROM JurnalTrans"_qs);
    } catch (const Failure& f) {
        failure = f.description();
    }
    stop.join();
    locker.rollback();
    QVERIFY2(!failure.isEmpty() && failure.contains(said), qPrintable(failure));
    QVERIFY2(timer.elapsed() < (cancelAfterMs > 0 ? 1500 : 10000),
             qPrintable(QString::number(timer.elapsed())));
}

QTEST_MAIN(TestServer)
#include "test_server.moc"
