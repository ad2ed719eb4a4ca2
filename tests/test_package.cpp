// The Debian package as a user gets it: made by cpack from this build,
// unpacked with dpkg-deb into a temporary root, and its ardcard run there,
// end to end, with the container script of examples/scripts/.

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

class TestPackage : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;

    QString root(const QString& path = QString()) const {
        return QDir(dir_.filePath(QStringLiteral("root"))).filePath(path);
    }
    // Runs a program to its end: whether it exited with 0; its standard
    // output goes to `out`, and both outputs to the log when it failed. The
    // package's own programs run with its libraries and private directories.
    bool run(const QString& program, const QStringList& args, QByteArray* out = nullptr,
             const QString& workingDir = QString()) const {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("LD_LIBRARY_PATH"), root(QStringLiteral("usr/lib")));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir_.filePath(QStringLiteral("config")));
        env.insert(QStringLiteral("XDG_DATA_HOME"), dir_.filePath(QStringLiteral("data")));
        env.insert(QStringLiteral("TMPDIR"), dir_.filePath(QStringLiteral("tmp")));
        env.remove(QStringLiteral("QT_QPA_PLATFORM")); // --headless chooses it
        QProcess process;
        process.setProcessEnvironment(env);
        process.setWorkingDirectory(workingDir);
        process.start(program, args);
        process.waitForFinished(-1);
        const QByteArray output = process.readAllStandardOutput();
        if (out)
            *out = output;
        const bool ok = process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
        if (!ok)
            qWarning("%s\n%s%s", qPrintable(program), output.constData(),
                     process.readAllStandardError().constData());
        return ok;
    }

private Q_SLOTS:
    void initTestCase();
    void installsWhatItPromises();
    void commandLine();
    void statementsScript();
};

void TestPackage::initTestCase() {
    QVERIFY(dir_.isValid());
    const QString out = dir_.filePath(QStringLiteral("out"));
    QVERIFY(
        run(QStringLiteral(ARDCARD_CPACK),
            {QStringLiteral("-G"), QStringLiteral("DEB"), QStringLiteral("--config"),
             QStringLiteral(ARDCARD_BUILD_DIR "/CPackConfig.cmake"), QStringLiteral("-B"), out}));
    // Named for the project's version.
    const QString deb = QStringLiteral("ardcard_" ARDCARD_VERSION "_amd64.deb");
    QCOMPARE(QDir(out).entryList({QStringLiteral("*.deb")}), QStringList{deb});
    QVERIFY(
        run(QStringLiteral("dpkg-deb"), {QStringLiteral("-x"), QDir(out).filePath(deb), root()}));
    for (const char* sub : {"config", "data", "tmp", "work"})
        QVERIFY(QDir(dir_.path()).mkpath(QLatin1String(sub)));
}

// The host application with its desktop entry and manual page, the demo
// builder, the library with its headers and CMake package, and the Qt
// Designer plugin.
void TestPackage::installsWhatItPromises() {
    for (const char* path :
         {"usr/bin/ardcard", "usr/bin/ardcard-demo", "usr/lib/libardcard.so.7",
          "usr/include/ardcard/card.h", "usr/lib/cmake/ardcard/ardcardConfig.cmake",
          "usr/" ARDCARD_DESIGNER_DIR "/libardcard_designer.so",
          "usr/share/applications/ardcard.desktop", "usr/share/man/man1/ardcard.1.gz",
          "usr/share/icons/hicolor/scalable/apps/ardcard.svg"})
        QVERIFY2(QFile::exists(root(QLatin1String(path))), path);
}

// The version is the project's; every option --help lists is in the manual.
void TestPackage::commandLine() {
    const QString ardcard = root(QStringLiteral("usr/bin/ardcard"));
    QByteArray version, help, manual;
    QVERIFY(run(ardcard, {QStringLiteral("--version")}, &version));
    QCOMPARE(version, QByteArray("ardcard " ARDCARD_VERSION "\n"));
    QVERIFY(run(ardcard, {QStringLiteral("--help")}, &help));
    QVERIFY(run(QStringLiteral("gzip"),
                {QStringLiteral("-dc"), root(QStringLiteral("usr/share/man/man1/ardcard.1.gz"))},
                &manual));
    QVERIFY(manual.contains("ardcard " ARDCARD_VERSION));
    const QRegularExpression option(QStringLiteral("^  (--[a-z-]+)"),
                                    QRegularExpression::MultilineOption);
    int options = 0;
    for (const QRegularExpressionMatch& m : option.globalMatch(QString::fromUtf8(help))) {
        ++options;
        // The manual writes every "-" as "\-".
        QVERIFY2(manual.contains(m.captured(1).replace(u'-', QStringLiteral("\\-")).toUtf8()),
                 qPrintable(m.captured(1)));
    }
    QVERIFY(options > 1);
}

// examples/scripts/statements.js on the demo company: a statement for each of
// three accounts, in windows-1255, and one key the company does not have.
void TestPackage::statementsScript() {
    const QString work = dir_.filePath(QStringLiteral("work"));
    QByteArray out;
    QVERIFY(run(root(QStringLiteral("usr/bin/ardcard")),
                {QStringLiteral("--headless"), QStringLiteral("--demo"), QStringLiteral("--script"),
                 QStringLiteral(ARDCARD_SOURCE_DIR "/examples/scripts/statements.js")},
                &out, work));
    const QList<QByteArray> lines = out.split('\n');
    QCOMPARE(lines.size(), 5);
    const char* accounts[][3] = {
        {"10001", "פיצריית הים", "\xF4\xE9\xF6\xF8\xE9\xE9\xFA \xE4\xE9\xED"},
        {"10002", "אברהם וקנין", "\xE0\xE1\xF8\xE4\xED \xE5\xF7\xF0\xE9\xEF"},
        {"10006", "צביקה פרץ", "\xF6\xE1\xE9\xF7\xE4 \xF4\xF8\xF5"}};
    for (int i = 0; i < 3; ++i) {
        const QByteArray key = accounts[i][0], file = "statement-" + key + ".htm";
        // "10001 name: 555 lines -> statement-10001.htm"
        const QList<QByteArray> words = lines[i].split(' ');
        QVERIFY2(lines[i].startsWith(key + ' ' + accounts[i][1] + ": "), lines[i].constData());
        QVERIFY2(lines[i].endsWith(" lines -> " + file), lines[i].constData());
        QVERIFY(words.value(words.size() - 4).toInt() > 0);
        QFile page(QDir(work).filePath(QString::fromLatin1(file)));
        QVERIFY2(page.open(QIODevice::ReadOnly), file.constData());
        const QByteArray bytes = page.readAll();
        QVERIFY(bytes.startsWith("<HTML>\r\n"));
        QVERIFY(bytes.contains(accounts[i][2]));
    }
    QCOMPARE(lines[3], QByteArray("99999: no such account"));
    QVERIFY(!QFile::exists(QDir(work).filePath(QStringLiteral("statement-99999.htm"))));
}

QTEST_GUILESS_MAIN(TestPackage)
#include "test_package.moc"
