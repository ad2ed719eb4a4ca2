/*
 * Runs the batch statement mode: listOf turns the --statements text into account keys, and
 * RunStatements shows each key on the already placed card, then writes that card's page as an HTML
 * or PDF file. The card and the shared module state carry the connection between steps, so each
 * account goes through the same card the user would see. Messages the card shows are read from the
 * recorder passed in, which is how a failed fetch is told apart from a written statement.
 */
#include "statements_run.h"

#include "host/message_box.h"

#include "arguments.h"

#include "card/card.h"
#include "common/failure.h"
#include "common/module_state.h"
#include "common/text_helpers.h"
#include "connection/conn_string.h"
#include "connection/database.h"
#include "ledger/journal_sql.h"
#include "ledger/ledger_model.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QSet>
#include <cstdio>

namespace ardcard::app {

namespace {

void printLine(std::FILE* stream, const QString& line) {
    // Each line is flushed at once, so lines on stdout and stderr keep the order in which the
    // accounts were handled.
    const QByteArray bytes = (line + u'\n').toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stream);
    std::fflush(stream);
}

// Every account with lines in the period, in any company of the list.
QStringList accountsWithLines(const Card& card) {
    const ModuleState& state = moduleState();
    JournalPeriod period;
    // A period text that does not parse leaves a null date rather than failing the run.
    period.from = ParseClerkDate(card.periodFrom()).value_or(QDate());
    period.to = ParseClerkDate(card.periodTo()).value_or(QDate());
    QStringList keys;
    QSet<QString> seen;
    // Companies are numbered from 1; each gets its own connection, built from the shared
    // connection values and that company's directory.
    for (int i = 1; i <= state.CompanyDirCount; ++i) {
        const ConnValues& c = state.conn;
        Connection connection;
        connection.setTimeout(60);
        connection.open(
            BuildConnString(c.ConnServer, c.ConnUID, c.ConnPWD, companyDir(state, i), c.ConnType));
        Recordset rs(connection);
        rs.Open(JournalAccountsSql(period), period.values());
        for (; !rs.Eof(); rs.MoveNext()) {
            const QString key = PlainText(rs.field(QStringLiteral("AccountKey")));
            if (!seen.contains(key)) {
                seen.insert(key);
                keys.append(key);
            }
        }
    }
    // Keys come out in text order, not numeric order: "10" sorts before "9".
    keys.sort();
    return keys;
}

QStringList listOf(const Card& card, const QString& list) {
    if (list == u"all")
        return accountsWithLines(card);
    if (list.startsWith(u'@')) {
        QFile file(list.mid(1));
        if (!file.open(QIODevice::ReadOnly))
            throw Failure(
                QStringLiteral("cannot read the list %1: %2").arg(list.mid(1), file.errorString()));
        QStringList keys;
        // trimmed also drops a trailing carriage return, so either line ending gives the same
        // keys; blank lines are skipped and repeated keys are kept.
        for (const QString& line : QString::fromUtf8(file.readAll()).split(u'\n')) {
            if (!line.trimmed().isEmpty())
                keys.append(line.trimmed());
        }
        return keys;
    }
    QStringList keys;
    // " K1, ,K2" gives K1 and K2: the empty piece is dropped.
    for (const QString& key : list.split(u','))
        if (!key.trimmed().isEmpty())
            keys.append(key.trimmed());
    return keys;
}

} // namespace

int RunStatements(Card& card, const Arguments& args, const host::MessageRecorder& messages) {
    QStringList keys;
    try {
        keys = listOf(card, args.statements);
    } catch (const Failure& failure) {
        printLine(stderr, failure.description());
        return 1;
    }
    // mkpath also succeeds when the folder already exists, so a rerun writes over files of the
    // same name.
    if (!QDir().mkpath(args.out)) {
        printLine(stderr, QStringLiteral("cannot make the folder %1").arg(args.out));
        return 1;
    }
    const QDir out(args.out);
    int failed = 0;
    for (const QString& key : keys) {
        const ConnValues c = moduleState().conn;
        // Counting first means only messages shown while this key is shown count as its failure,
        // not those left by earlier accounts or the placing.
        const qsizetype shownBefore = messages.messages().size();
        card.ShowAccount(c.ConnServer, c.ConnUID, c.ConnPWD, c.ConnType, c.ConnDataBase, key);
        const auto* keyBox = card.findChild<QLineEdit*>(QStringLiteral("txtAccountKey"));
        // This test comes before the message test, so a key that leaves the key box empty is
        // reported as no such account even when a message was shown too.
        if (!keyBox || keyBox->text().isEmpty()) {
            printLine(stderr, key + QStringLiteral(": no such account"));
            ++failed;
            continue;
        }
        if (messages.messages().size() > shownBefore) {
            const host::Message& last = messages.messages().last();
            printLine(stderr,
                      key + QStringLiteral(": ") + last.title + QStringLiteral(": ") + last.text);
            ++failed;
            continue;
        }
        // A key may hold what a file name cannot.
        QString name = key;
        // Only "/" is replaced: key "A/1" is written as statement-A_1.htm.
        name.replace(u'/', u'_');
        const QString file = QStringLiteral("statement-") + name +
                             (args.pdf ? QStringLiteral(".pdf") : QStringLiteral(".htm"));
        try {
            if (args.pdf)
                card.CreatePDF(out.filePath(file));
            else
                card.CreateHTML(out.filePath(file));
        } catch (const Failure& failure) {
            printLine(stderr, key + QStringLiteral(": ") + failure.description());
            ++failed;
            continue;
        }
        const LedgerModel& ledger = card.ledger();
        const auto* nameBox = card.findChild<QLineEdit*>(QStringLiteral("txtAccountName"));
        // With 12 held rows of which 1 is an opening row, the line reads "KEY NAME: 11 lines ->
        // statement-KEY.htm".
        printLine(stdout, QStringLiteral("%1 %2: %3 lines -> %4")
                              .arg(key, nameBox ? nameBox->text() : QString())
                              .arg(ledger.heldRowCount() - ledger.openingRowCount())
                              .arg(file));
    }
    // One failed key does not stop the others; any failure makes the status 1.
    return failed == 0 ? 0 : 1;
}

} // namespace ardcard::app
