/*
 * Turns the words after the program name into an Arguments record plus one error text, and holds
 * the fixed texts printed for usage, help and version. parseArguments reads left to right, setting
 * flags and taking the following word as the value of the options that need one. The first problem
 * found fills the error and ends the read, so at most one error is reported. Checks that join
 * several options run only once every word has been read, so their order on the command line does
 * not matter.
 */
#include "arguments.h"

#include "ardcard/version.h"

#include <QFileInfo>

namespace ardcard::app {

QString usage() {
    return QStringLiteral("usage: ardcard [--address TEXT] [--set NAME=VALUE]... [--script FILE] "
                          "[--statements LIST --out DIR [--pdf]] "
                          "[--headless] [--system-browser] [--demo]\n"
                          "       ardcard --help | --version");
}

QString helpText() {
    return QStringLiteral(
        "Usage: ardcard [OPTION]...\n"
        "Show the account card of an Ardeco company database, placed the way a\n"
        "hosting page places it, and let the clerk or a container script drive it.\n"
        "\n"
        "Options:\n"
        "  --address TEXT      the hosting page's address; the text after the first\n"
        "                      \"#\" lists the company directories, separated by\n"
        "                      \";\" or \",\"\n"
        "  --set NAME=VALUE    a named value of the hosting page: AServer, AUID, APWD,\n"
        "                      AConnType, ADatabase, AAccount, AOnlyOpen, PeriodFrom\n"
        "                      or PeriodTo; may be given more than once\n"
        "  --script FILE       run the container script FILE against the placed card\n"
        "                      and exit when it ends, instead of showing the window\n"
        "  --statements LIST   write the statement of each account of LIST into the\n"
        "                      folder --out names, statement-KEY.htm: keys separated\n"
        "                      by commas, @FILE for one key a line, or all for every\n"
        "                      account with lines in the period; one line an account\n"
        "                      on standard output\n"
        "  --out DIR           the folder --statements writes into\n"
        "  --pdf               write the statements as PDF files, statement-KEY.pdf\n"
        "  --headless          run without a display: messages and page windows are\n"
        "                      recorded for the script, not shown\n"
        "  --system-browser    show pages in the desktop's web browser instead of the\n"
        "                      built-in page window\n"
        "  --demo              place the card on the demo company, built on first use\n"
        "                      under $XDG_DATA_HOME/ardcard/demo\n"
        "  --help              show this help and exit\n"
        "  --version           show the version and exit\n"
        "\n"
        "Exit status:\n"
        "  0 when the window is closed, the script ends or every statement was\n"
        "  written; 1 when the script fails, a statement could not be written or\n"
        "  the demo company cannot be built; 2 for a wrong command line.\n"
        "\n"
        "Files:\n"
        "  $XDG_CONFIG_HOME/VL7Trans.ini holds the connection values and options\n"
        "  (section [Params]); output pages are written to $TMPDIR.\n");
}

QString versionText() {
    // The version macro is joined to the literal at compile time, so it must expand to a string
    // literal.
    return QStringLiteral("ardcard " ARDCARD_VERSION_STRING "\n");
}

ParseResult parseArguments(const QStringList& args) {
    ParseResult out;
    Arguments& a = out.arguments;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& arg = args[i];
        // Takes the next word whatever it looks like and moves i past it, so "--address --demo"
        // makes "--demo" the address. At the end of the list it sets the error and returns false,
        // and each caller then returns at once.
        auto takeValue = [&](QString& target) {
            if (i + 1 >= args.size()) {
                out.error = QStringLiteral("%1 needs a value").arg(arg);
                return false;
            }
            target = args[++i];
            return true;
        };
        // Help and version end the read where they stand: "--help --bogus" prints the help, while
        // "--bogus --help" is an unknown argument because the bad word is reached first.
        if (arg == u"--help") {
            a.help = true;
            return out;
        }
        if (arg == u"--version") {
            a.version = true;
            return out;
        }
        if (arg == u"--headless") {
            a.headless = true;
        } else if (arg == u"--system-browser") {
            a.systemBrowser = true;
        } else if (arg == u"--demo") {
            a.demo = true;
        } else if (arg == u"--pdf") {
            a.pdf = true;
        } else if (arg == u"--statements") {
            if (!takeValue(a.statements))
                return out;
        } else if (arg == u"--out") {
            if (!takeValue(a.out))
                return out;
        } else if (arg == u"--address") {
            if (!takeValue(a.address))
                return out;
        } else if (arg == u"--script") {
            if (!takeValue(a.script))
                return out;
            // The file is checked here, so a missing script ends the run with the command-line
            // status before anything is placed.
            if (!QFileInfo(a.script).isFile()) {
                out.error = QStringLiteral("no such script file: %1").arg(a.script);
                return out;
            }
        } else if (arg == u"--set") {
            QString pair;
            if (!takeValue(pair))
                return out;
            // eq is -1 without "=" and 0 for an empty name, and both are refused. Only the first
            // "=" splits, so "PeriodFrom=a=b" gives the value "a=b", and "AAccount=" gives an
            // empty value.
            const qsizetype eq = pair.indexOf(u'=');
            if (eq <= 0) {
                out.error = QStringLiteral("--set needs NAME=VALUE, got: %1").arg(pair);
                return out;
            }
            // A name given twice keeps its last value, since insert replaces the entry of an
            // existing key.
            a.values.insert(pair.left(eq), pair.mid(eq + 1));
        } else {
            out.error = QStringLiteral("unknown argument: %1").arg(arg);
            return out;
        }
    }
    // Only the first clash found is reported: with --statements and --script but no --out, only
    // the missing --out is named.
    if (!a.statements.isEmpty() && a.out.isEmpty())
        out.error = QStringLiteral("--statements needs --out DIR");
    else if (a.statements.isEmpty() && (!a.out.isEmpty() || a.pdf))
        out.error = QStringLiteral("--out and --pdf go with --statements");
    else if (!a.statements.isEmpty() && !a.script.isEmpty())
        out.error = QStringLiteral("--statements and --script do not go together");
    return out;
}

} // namespace ardcard::app
