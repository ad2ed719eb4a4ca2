// The host application end to end: the built `ardcard` run headless as a
// hosting page and a clerk's script drive it, and given command lines it
// must refuse.
//
// Each tests/scenarios/NAME.js is one run on the companies built from
// tests/scenarios/*.sql (NAME.db for NAME.sql), in a directory of its own
// that is also its TMPDIR. Its first comment lines may say
//   // args: ...      more arguments, split at blanks (with --statements, the
//                     script is not run: its file holds only these lines)
//   // exit: N        the exit status (default 0)
//   // stderr: text   a text standard error holds (one per line)
//   // env: NAME=value   an environment variable (after TMPDIR's)
// Standard output must equal NAME.out. Each file in the directory NAME/, if
// there is one, must equal the run's file of that name (a page or CSV file
// as the reports' references are kept: UTF-8, "{TODAY}"); a NAME/F.pdf.txt
// names lines that pdftotext finds in F.pdf, and NAME/F.xlsx.txt lines
// "member text": the text is found in that member of F.xlsx.
#include "test_support.h"

#include <QProcess>

namespace {

const QString kScenarios = QStringLiteral(ARDCARD_SCENARIOS_DIR);

QString readText(const QString& path) {
    return QString::fromUtf8(fixture::readFile(path));
}

QByteArray runTool(const QString& program, const QStringList& args) {
    QProcess tool;
    tool.start(program, args);
    if (!tool.waitForFinished(60000) || tool.exitCode() != 0)
        return "(" + program.toUtf8() + " failed)";
    return tool.readAllStandardOutput();
}

// The lines of `expected` that `actual` lacks.
QStringList missingLines(const QString& expected, const QByteArray& actual) {
    QStringList missing;
    for (const QString& line : expected.split(u'\n', Qt::SkipEmptyParts))
        if (!QString::fromUtf8(actual).contains(line))
            missing << line;
    return missing;
}

} // namespace

class TestApp : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;

private Q_SLOTS:
    void initTestCase();
    void scenario_data();
    void scenario();
    void refused_data();
    void refused();
};

void TestApp::initTestCase() {
    QVERIFY(dir_.isValid());
    for (const QFileInfo& sql : QDir(kScenarios).entryInfoList({u"*.sql"_qs}, QDir::Files))
        QVERIFY(fixture::createDatabase(dir_.path(), sql.completeBaseName() + u".db"_qs,
                                        fixture::sqlStatements(sql.filePath())));
}

void TestApp::scenario_data() {
    QTest::addColumn<QString>("name");
    for (const QFileInfo& js : QDir(kScenarios).entryInfoList({u"*.js"_qs}, QDir::Files))
        QTest::newRow(qPrintable(js.completeBaseName())) << js.completeBaseName();
}

void TestApp::scenario() {
    QFETCH(QString, name);
    const QString script = kScenarios + u'/' + name + u".js"_qs;
    // The company as a hosting page names it, then the scenario's own.
    QStringList args{u"--headless"_qs, u"--script"_qs, script};
    args << u"--set"_qs << u"AServer="_qs + dir_.path() << u"--set"_qs << u"AConnType=4"_qs
         << u"--set"_qs << u"ADatabase=fixture.db"_qs;
    int code = 0;
    QStringList err;
    QStringList vars;
    for (const QString& line : readText(script).split(u'\n')) {
        if (!line.startsWith(u"// "_qs))
            break;
        const QString value = line.section(u": "_qs, 1);
        if (line.startsWith(u"// args: "_qs))
            args << value.split(u' ', Qt::SkipEmptyParts);
        else if (line.startsWith(u"// exit: "_qs))
            code = value.toInt();
        else if (line.startsWith(u"// stderr: "_qs))
            err << value;
        else if (line.startsWith(u"// env: "_qs))
            vars << value;
    }
    if (args.contains(u"--statements"_qs)) // a run of its own, without a script
        args.remove(1, 2);                 // --script and its file
    QDir work(dir_.filePath(name));
    QVERIFY(work.mkpath(u"."_qs) && work.mkpath(u"config"_qs));

    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(u"TMPDIR"_qs, work.path());
    env.insert(u"XDG_CONFIG_HOME"_qs, work.filePath(u"config"_qs));
    env.insert(u"XDG_DATA_HOME"_qs, work.filePath(u"config"_qs));
    for (const QString& var : vars)
        env.insert(var.section(u'=', 0, 0), var.section(u'=', 1));
    process.setProcessEnvironment(env);
    process.setWorkingDirectory(work.path());
    process.start(QStringLiteral(ARDCARD_BIN), args);
    QVERIFY2(process.waitForFinished(120000), "ardcard did not finish");
    const QString stderrText = QString::fromUtf8(process.readAllStandardError());
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QVERIFY2(process.exitCode() == code, qPrintable(stderrText));
    QCOMPARE(QString::fromUtf8(process.readAllStandardOutput()),
             readText(kScenarios + u'/' + name + u".out"_qs));
    for (const QString& text : err)
        QVERIFY2(stderrText.contains(text), qPrintable(stderrText));

    const QDir expected(kScenarios + u'/' + name);
    for (const QFileInfo& file : expected.entryInfoList(QDir::Files)) {
        const QString want = readText(file.filePath());
        const QString actual = work.filePath(file.completeBaseName());
        QStringList missing;
        if (file.fileName().endsWith(u".pdf.txt"_qs)) {
            missing = missingLines(want, runTool(u"pdftotext"_qs, {actual, u"-"_qs}));
        } else if (file.fileName().endsWith(u".xlsx.txt"_qs)) {
            for (const QString& line : want.split(u'\n', Qt::SkipEmptyParts))
                missing << missingLines(
                    line.section(u' ', 1),
                    runTool(u"unzip"_qs, {u"-p"_qs, actual, line.section(u' ', 0, 0)}));
        } else {
            QCOMPARE(fixture::readFile(work.filePath(file.fileName())),
                     fixture::referenceBytes(file.filePath()));
        }
        QVERIFY2(missing.isEmpty(), qPrintable(file.fileName() + u": "_qs + missing.join(u'\n')));
    }
}

void TestApp::refused_data() {
    QTest::addColumn<QStringList>("args");
    QTest::newRow("unknown option") << QStringList{u"--frobnicate"_qs};
    QTest::newRow("set without =") << QStringList{u"--headless"_qs, u"--set"_qs, u"AServer"_qs};
    QTest::newRow("missing script file")
        << QStringList{u"--headless"_qs, u"--script"_qs, u"/nonexistent/nothing.js"_qs};
    QTest::newRow("option without its value") << QStringList{u"--address"_qs};
    QTest::newRow("stray word") << QStringList{u"card"_qs};
}

// A wrong command line: usage on standard error, exit status 2.
void TestApp::refused() {
    QFETCH(QStringList, args);
    QProcess process;
    process.start(QStringLiteral(ARDCARD_BIN), args);
    QVERIFY(process.waitForFinished(60000));
    QCOMPARE(process.exitCode(), 2);
    QVERIFY(QString::fromUtf8(process.readAllStandardError()).contains(u"usage: ardcard"_qs));
}

QTEST_MAIN(TestApp)
#include "test_app.moc"
