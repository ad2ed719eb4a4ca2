// The fetch as the clerk meets it, on a real card shown offscreen, against
// the bare cost of reading the query's rows.
//
//   ledger_bench [lines ...]      default: 100000 1000000
//
// Company files (the demo ledger company: one account, `lines` lines) are
// generated once into $TMPDIR/ardcard-ledger-bench and reused. For every size
// it prints, on wall time (the read runs on two threads, so processor time of
// one thread says nothing), over five runs the best of the durations and the
// worst of the waits:
//   scan      the main query read forward on one thread, every column of
//             every row, nothing done with them;
//   fetch     the card's fetch button until the fetch has ended;
//   csv       the CSV export of what the fetch read;
//   (fetch + csv) / scan;
//   first     from the click to the first lines in the grid;
//   gap       the longest time the window's thread went without turning its
//             event loop during the fetch (ticks of a 10 ms timer);
//   stop      from a Stop one second into the fetch to its end;
//   RSS       the peak resident set of the whole process so far (sizes run in
//             ascending order, so the figure after the largest is its peak).

#include "card/card.h"
#include "common/module_state.h"
#include "demo/demo_builder.h"
#include "host/seams.h"
#include "ledger/journal_sql.h"
#include "ledger/ledger_model.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <sys/resource.h>

using namespace ardcard;

namespace {

const QString kAccount = QStringLiteral("1001");
constexpr int kRuns = 5;

long peakRssMb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024; // kilobytes on Linux
}

double seconds(const QElapsedTimer& clock) {
    return static_cast<double>(clock.nsecsElapsed()) / 1e9;
}

// What reading the rows costs with nothing done with them.
double bareScan(const QString& path, qint64& rows) {
    const QString name = QStringLiteral("bench-scan");
    double elapsed = 0;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        db.open();
        QElapsedTimer clock;
        clock.start();
        QSqlQuery q(db);
        q.setForwardOnly(true);
        if (!q.exec(JournalMainSql(kAccount, false, false))) {
            std::fprintf(stderr, "%s\n", qPrintable(q.lastError().text()));
            std::exit(2);
        }
        const int columns = q.record().count();
        rows = 0;
        qint64 touched = 0;
        while (q.next()) {
            for (int c = 0; c < columns; ++c)
                touched += q.value(c).isNull() ? 0 : 1;
            ++rows;
        }
        elapsed = seconds(clock);
        if (touched == 0)
            std::fprintf(stderr, "no values read\n");
    }
    QSqlDatabase::removeDatabase(name);
    return elapsed;
}

struct Fetch {
    double fetch = 0;
    double csv = 0;
    double first = 0;
    double gap = 0;
    double stop = 0;
    qint64 rows = 0;
};

// The card's fetch button, pressed from the event loop as a click is; with
// `stopAfterMs`, Stop is pressed that long after it.
Fetch cardFetch(const QString& dir, const QString& file, int stopAfterMs = -1) {
    Card card;
    // The card loads the stored connection values when it is made.
    moduleState().conn = ConnValues{dir, QString(), QString(), file, 4};
    card.resize(1200, 800);
    card.show();
    card.setCompDir(file);
    card.setAccountKey(kAccount);
    QApplication::processEvents();

    Fetch f;
    QElapsedTimer clock;
    QElapsedTimer sinceTick;
    const QMetaObject::Connection firstRows =
        QObject::connect(&card.ledger(), &QAbstractItemModel::rowsInserted, [&] {
            if (f.first == 0)
                f.first = seconds(clock);
        });
    QTimer ticks;
    ticks.setInterval(10);
    QObject::connect(&ticks, &QTimer::timeout, [&] {
        f.gap = std::max(f.gap, seconds(sinceTick));
        sinceTick.restart();
    });
    QElapsedTimer sinceStop;
    if (stopAfterMs >= 0) {
        QTimer::singleShot(stopAfterMs, [&] {
            sinceStop.start();
            card.findChild<QPushButton*>(QStringLiteral("CmdStop"))->click();
        });
    }
    QTimer::singleShot(0, [&] {
        clock.start();
        sinceTick.start();
        ticks.start();
        card.findChild<QPushButton*>(QStringLiteral("ShowTransButt"))->click();
        f.fetch = seconds(clock);
        if (sinceStop.isValid())
            f.stop = seconds(sinceStop);
        ticks.stop();
        QApplication::exit();
    });
    QApplication::exec();
    QObject::disconnect(firstRows);
    f.rows = card.ledger().dataRowCount();

    if (stopAfterMs < 0) {
        QTemporaryDir out;
        clock.restart();
        card.CreateCSV(out.filePath(QStringLiteral("vltrans1.csv")));
        f.csv = seconds(clock);
    }
    return f;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // A failure is printed instead of waiting in a message box.
    host::MessageRecorder messages(true);
    host::ScopedSeams seams(&messages, nullptr);
    QList<int> sizes;
    for (int i = 1; i < argc; ++i)
        sizes.append(QString::fromLocal8Bit(argv[i]).toInt());
    if (sizes.isEmpty())
        sizes = {100000, 1000000};
    std::sort(sizes.begin(), sizes.end());

    const QString dir = QDir::tempPath() + QStringLiteral("/ardcard-ledger-bench");
    QDir().mkpath(dir);

    std::printf("wall seconds over %d runs: durations the best, waits the worst\n", kRuns);
    std::printf("%9s %7s %7s %7s %8s %7s %7s %7s %7s\n", "lines", "scan", "fetch", "csv", "(f+c)/s",
                "first", "gap", "stop", "RSS MB");
    for (const int lines : sizes) {
        const QString file = QStringLiteral("ledger_demo_%1.db").arg(lines);
        const QString path = dir + u'/' + file;
        if (!QFile::exists(path)) {
            QElapsedTimer build;
            build.start();
            demo::BuildLedgerCompany(path, kAccount, lines);
            std::fprintf(stderr, "built %s in %.1f s\n", qPrintable(path), seconds(build));
        }
        qint64 scanned = 0;
        bareScan(path, scanned); // warms the file cache for every measurement
        double scan = 1e9;
        Fetch best{1e9, 1e9, 0, 0, 0, 0};
        for (int run = 0; run < kRuns; ++run) {
            scan = std::min(scan, bareScan(path, scanned));
            const Fetch f = cardFetch(dir, file);
            const Fetch stopped = cardFetch(dir, file, 1000);
            if (f.rows != lines || scanned != lines)
                std::fprintf(stderr, "row counts differ: %lld %lld\n",
                             static_cast<long long>(f.rows), static_cast<long long>(scanned));
            best.fetch = std::min(best.fetch, f.fetch);
            best.csv = std::min(best.csv, f.csv);
            best.first = std::max(best.first, f.first);
            best.gap = std::max(best.gap, f.gap);
            best.stop = std::max(best.stop, stopped.stop);
        }
        std::printf("%9d %7.3f %7.3f %7.3f %8.2f %7.3f %7.3f %7.3f %7ld\n", lines, scan, best.fetch,
                    best.csv, (best.fetch + best.csv) / scan, best.first, best.gap, best.stop,
                    peakRssMb());
        std::fflush(stdout);
    }
    return 0;
}
