// The host application end to end: the built `ardcard` run headless on the
// company of tests/app.sql, driven by the scripts in tests/scripts/, and
// given command lines it must refuse.

#include "test_support.h"

#include <QProcess>

class TestApp : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;

private Q_SLOTS:
    void initTestCase();
    void run_data();
    void run();
};

void TestApp::initTestCase() {
    QVERIFY(dir_.isValid());
    for (const char* sub : {"tmp", "config", "data"})
        QVERIFY(QDir(dir_.path()).mkpath(QString::fromLatin1(sub)));
    QVERIFY(fixture::createDatabase(
        dir_.path(), u"fixture.db"_qs,
        hostile::sqlStatements(QStringLiteral(ARDCARD_FIXTURES_DIR "/app.sql"))));
}

void TestApp::run_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QStringList>("err"); // what standard error holds
    // The company as a hosting page names it.
    const QStringList page = {u"--set"_qs, u"AServer="_qs + dir_.path(),
                              u"--set"_qs, u"AConnType=4"_qs,
                              u"--set"_qs, u"ADatabase=fixture.db"_qs};
    const auto script = [&](const char* name) {
        return QStringList{u"--headless"_qs, u"--script"_qs,
                           QStringLiteral(ARDCARD_SCRIPTS_DIR "/") + QLatin1String(name)} +
               page;
    };
    QTest::newRow("the account the page names")
        << script("lookup.js") + QStringList{u"--set"_qs, u"AAccount=1002"_qs} << 0
        << u"key: 1002\nname: נגריית הגליל\nphone: 04-5550002\ncity: עכו\nlocation: 2\n"
           "rows: 2 columns: 17\nheader: שורה\nconn: 4 fixture.db\nmessages: 0\n"_qs
        << QStringList();
    QTest::newRow("search, fetch, sort by the clicked header, print")
        << script("fetch_sort.js") << 0
        << u"found: 1002 AccountName\nrows: 5 print enabled: true\n"
           "by transaction: 2=25.00 9=50.00 10=100.00\nreversed: 10 9 2\nwindows: 1 1\n"_qs
        << QStringList{u"navigate: 1: "_qs};
    QTest::newRow("navigation buttons and properties")
        << script("navigate.js") << 0
        << u"last: 1003 דפוס אור\nfirst: 1001 מאפיית השחר\nnext: 1002\nprint enabled: false\n"
           "typed key: '10,02'\ncaught: שימוש לא חוקי בערך ריק\n"_qs
        << QStringList();
    // The lookup's message, then the fetch's own for the same missing file.
    QTest::newRow("a missing company file")
        << script("missing_db.js") << 0
        << u"messages: 2 critical תקלה בקריאת החשבונות\nafter clear: 0\n"_qs
        << QStringList{u"message: information: תקלה: "_qs,
                       u"message: critical: תקלה בקריאת החשבונות: "_qs};
    QTest::newRow("a script that throws") << script("throws.js") << 1 << u"before\n"_qs
                                          << QStringList{u"נכשל בכוונה"_qs, u"throws.js:2"_qs};
    const QStringList usage{u"usage: ardcard"_qs};
    QTest::newRow("unknown option") << QStringList{u"--frobnicate"_qs} << 2 << QString() << usage;
    QTest::newRow("set without =")
        << QStringList{u"--headless"_qs, u"--set"_qs, u"AServer"_qs} << 2 << QString() << usage;
    QTest::newRow("missing script file")
        << QStringList{u"--headless"_qs, u"--script"_qs, u"/nonexistent/nothing.js"_qs} << 2
        << QString() << usage;
    QTest::newRow("option without its value")
        << QStringList{u"--address"_qs} << 2 << QString() << usage;
    QTest::newRow("stray word") << QStringList{u"card"_qs} << 2 << QString() << usage;
}

void TestApp::run() {
    QFETCH(QStringList, args);
    QFETCH(int, code);
    QFETCH(QString, out);
    QFETCH(QStringList, err);
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(u"TMPDIR"_qs, dir_.filePath(u"tmp"_qs));
    env.insert(u"XDG_CONFIG_HOME"_qs, dir_.filePath(u"config"_qs));
    env.insert(u"XDG_DATA_HOME"_qs, dir_.filePath(u"data"_qs));
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(ARDCARD_BIN), args);
    QVERIFY2(process.waitForFinished(120000), "ardcard did not finish");
    const QString stderrText = QString::fromUtf8(process.readAllStandardError());
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QVERIFY2(process.exitCode() == code, qPrintable(stderrText));
    QCOMPARE(QString::fromUtf8(process.readAllStandardOutput()), out);
    for (const QString& text : err)
        QVERIFY2(stderrText.contains(text), qPrintable(stderrText));
}

QTEST_MAIN(TestApp)
#include "test_app.moc"
