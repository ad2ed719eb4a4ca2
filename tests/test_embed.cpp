// The library as another program uses it: the build installed into a
// temporary prefix, examples/embed configured and built against that prefix
// alone, and run headless with two cards on the demo companies.

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

class TestEmbed : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;

    // Runs a program to its end: whether it exited with 0; its standard
    // output goes to `out`, and both outputs to the log when it failed.
    static bool run(const QString& program, const QStringList& args, QString* out = nullptr,
                    const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment()) {
        QProcess process;
        process.setProcessEnvironment(env);
        process.start(program, args);
        process.waitForFinished(-1);
        const QByteArray output = process.readAllStandardOutput();
        if (out)
            *out = QString::fromUtf8(output);
        const bool ok = process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
        if (!ok)
            qWarning("%s\n%s%s", qPrintable(program), output.constData(),
                     process.readAllStandardError().constData());
        return ok;
    }

private Q_SLOTS:
    void twoCardsOfTheInstalledLibrary();
};

void TestEmbed::twoCardsOfTheInstalledLibrary() {
    QVERIFY(dir_.isValid());
    const QString prefix = dir_.filePath(QStringLiteral("prefix"));
    const QString build = dir_.filePath(QStringLiteral("embed"));
    const QString cmake = QStringLiteral(ARDCARD_CMAKE);
    QVERIFY(run(cmake, {QStringLiteral("--install"), QStringLiteral(ARDCARD_BUILD_DIR),
                        QStringLiteral("--prefix"), prefix}));
    // The card's internals stay inside the library.
    for (const char* inside :
         {"include/ardcard/ard7info.h", "include/ardcard/card_screen.h", "include/card/card.h"})
        QVERIFY2(!QFile::exists(QDir(prefix).filePath(QLatin1String(inside))), inside);

    const QString prefixPath = QStringLiteral("-DCMAKE_PREFIX_PATH=") + prefix;
    QStringList configure = {
        QStringLiteral("-S"), QStringLiteral(ARDCARD_EMBED_SOURCE),
        QStringLiteral("-B"), build,
        QStringLiteral("-G"), QStringLiteral(ARDCARD_GENERATOR),
        prefixPath,           QStringLiteral("-DCMAKE_EXPORT_COMPILE_COMMANDS=ON")};
    // A sanitized library needs its runtime in the program that loads it.
    if (const QString flags = QStringLiteral(ARDCARD_CONSUMER_FLAGS); !flags.isEmpty())
        configure << QStringLiteral("-DCMAKE_CXX_FLAGS=") + flags
                  << QStringLiteral("-DCMAKE_EXE_LINKER_FLAGS=") + flags;
    QVERIFY(run(cmake, configure));
    QVERIFY(run(cmake, {QStringLiteral("--build"), build}));
    // Built from the installed headers alone, not the source or build tree.
    QFile commands(QDir(build).filePath(QStringLiteral("compile_commands.json")));
    QVERIFY(commands.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(commands.readAll());
    QVERIFY(text.contains(QStringLiteral("-isystem ") + prefix + QStringLiteral("/include")));
    QVERIFY2(!text.contains(QStringLiteral(ARDCARD_SOURCE_DIR "/src")), qPrintable(text));
    QVERIFY2(!text.contains(QStringLiteral(ARDCARD_BUILD_DIR)), qPrintable(text));

    const QString company = dir_.filePath(QStringLiteral("company"));
    QVERIFY(run(QDir(prefix).filePath(QStringLiteral("bin/ardcard-demo")), {company}));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir_.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("TMPDIR"), dir_.path());
    QString out;
    QVERIFY(run(QDir(build).filePath(QStringLiteral("ardcard-embed")),
                {QStringLiteral("--self-test"), company}, &out, env));
    const QStringList lines = out.split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 7);
    // Each card shows the account in the company its ShowAccount named, the
    // two companies holding different lines; the shared directories are
    // those of the card that set them last, and the other card's fetch reads
    // them although its box still names its own company.
    const QString left = lines[2].section(u'=', -1), right = lines[3].section(u'=', -1);
    QVERIFY(left.toInt() > 2 && right.toInt() > 2 && left != right);
    const QString shown = QStringLiteral(" key=10001 name=פיצריית הים rows=");
    QCOMPARE(lines,
             (QStringList{QStringLiteral("ardcard " ARDCARD_VERSION),
                          QStringLiteral("-- each card shows its own company"),
                          QStringLiteral("left: box=demo.db shared=demo2.db") + shown + left,
                          QStringLiteral("right: box=demo2.db shared=demo2.db") + shown + right,
                          QStringLiteral("-- the left card set the directories last"),
                          QStringLiteral("left: box=demo.db shared=demo.db") + shown + left,
                          QStringLiteral("right: box=demo2.db shared=demo.db") + shown + left}));
}

QTEST_GUILESS_MAIN(TestEmbed)
#include "test_embed.moc"
