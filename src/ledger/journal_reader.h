#pragma once

#include "common/module_state.h"
#include "common/period_totals.h"
#include "ledger/journal_sql.h"
#include "ledger/ledger_row.h"

#include <QList>
#include <QPair>
#include <QString>
#include <array>
#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

namespace ardcard {

// Options of one company's journal read, as the card's check boxes give them.
struct JournalOptions {
    bool onlyOpen = false;     // only lines not fully matched
    int graphDate = 0;         // 0: graph by ValueDate, 1: by DueDate
    bool incNegdiName = false; // also read the counter accounts' names
    bool onlyGraph = false;    // lines go into the period totals only, not the grid
    JournalPeriod period;      // the lines' dates, and their order
    QDate ageingAsOf;          // the day the open lines' ageing is taken on
};

// The ageing of amounts by the date each is due.
Ageing AgeingOf(const QList<QPair<QDate, double>>& amounts, QDate asOf);

// The totals a fetch gathers besides its rows: per currency id (1..22) the
// code seen last ("-" for a Null code) and the signed foreign amounts, and
// the signed shekel amounts per period for the graph.
struct JournalTotals {
    std::array<QString, kCurrencyCount + 1> currencyCodes;
    std::array<double, kCurrencyCount + 1> currencyTotals{};
    PeriodTotals periods;
    Ageing ageing{}; // of every company read so far
};

class Connection;

// Ends a read from another thread (the clerk's Stop): no line is read after
// stop(), and the query running at that moment is cancelled.
class ReadStop {
public:
    void stop();
    bool stopped() const { return stopped_.load(std::memory_order_relaxed); }
    // The read's connections while they are open.
    void attach(Connection* connection);
    void detach(Connection* connection);

private:
    std::atomic<bool> stopped_{false};
    std::mutex mutex_;
    std::vector<Connection*> connections_;
};

// Everything one company's read needs, taken by value: the read touches no
// state of the thread it runs on.
struct JournalRequest {
    ConnValues conn; // the company's database is `compPath`, not conn.ConnDataBase
    QString compPath;
    QString accountKey; // already cleaned of quotes and commas
    int compId = 0;     // the company's position in the directory list
    JournalOptions options;
    JournalTotals totals;           // what earlier companies of the fetch gathered
    std::shared_ptr<ReadStop> stop; // may be null: nobody stops the read
};

// Where a read's output goes as it is read; called on the reading thread.
class JournalSink {
public:
    virtual ~JournalSink() = default;
    // The count query's answer: how many lines the main query gives. The
    // count runs beside the main query, so that it does not hold up the
    // first lines; it comes before or between batches.
    virtual void counted(double lines) { (void)lines; }
    // Rows in read order (none in a graph-only read), the lines read so far,
    // and the totals as they stand after them, the request's own included.
    virtual void delivered(std::vector<LedgerRow>&& rows, qint64 fetched,
                           const JournalTotals& totals) = 0;
};

// Reads the account's journal lines from one company: one grid row per line
// with a running balance from 0, row numbers from 1, the company position
// and the counter account; the lines' amounts go into the totals. Lines are
// delivered in batches, the first ones at once. A failure throws Failure,
// its description naming the line; the lines before it have been delivered.
// A stopped read ends without a failure after the lines delivered so far.
void ReadJournal(const JournalRequest& request, JournalSink& sink);

} // namespace ardcard
