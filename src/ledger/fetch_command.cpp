#include "ledger/fetch_command.h"

#include "common/failure.h"
#include "common/module_state.h"
#include "common/text_helpers.h"
#include "ledger/ledger_model.h"

#include <QEventLoop>
#include <QThread>
#include <algorithm>
#include <cmath>
#include <memory>

namespace ardcard {

namespace {

// fetched / count of the frame's width, halves to even; never outside the
// frame even when the count query announced fewer lines than the main query
// gave.
int fillWidth(qint64 fetched, double count, int frameWidth) {
    const double width = std::nearbyint(static_cast<double>(fetched) / count * frameWidth);
    return static_cast<int>(std::clamp(width, 0.0, static_cast<double>(std::max(frameWidth, 0))));
}

// The window's side of one company's read. The read runs on a thread of
// its own (ReadJournal touches nothing of this thread); what it delivers is
// appended here, on the thread that asked, as it arrives: the grid shows
// the lines, the progress bar moves and the thread's totals stay in step
// with the lines in the grid. Meanwhile this thread's events go on.
class CompanyRead final : public QObject {
public:
    CompanyRead(JournalRequest request, LedgerModel& ledger, ProgressSink& progress)
        : request_(std::move(request)), ledger_(ledger), progress_(progress) {}

    // Returns when the read has ended: the failure's description, or empty.
    QString run() {
        Sink sink(this);
        QString failure;
        std::unique_ptr<QThread> worker(QThread::create([&] {
            try {
                ReadJournal(request_, sink);
            } catch (const Failure& error) {
                failure = error.description();
            }
            QMetaObject::invokeMethod(
                this, [this] { loop_.quit(); }, Qt::QueuedConnection);
        }));
        worker->start();
        loop_.exec();
        worker->wait();
        if (count_ > 0.0)
            progress_.setFillWidth(0);
        return failure;
    }

private:
    class Sink final : public JournalSink {
    public:
        explicit Sink(CompanyRead* read) : read_(read) {}
        void counted(double lines) override {
            QMetaObject::invokeMethod(
                read_, [read = read_, lines] { read->takeCount(lines); }, Qt::QueuedConnection);
        }
        void delivered(std::vector<LedgerRow>&& rows, qint64 fetched,
                       const JournalTotals& totals) override {
            auto batch = std::make_shared<Batch>(Batch{std::move(rows), fetched, totals});
            QMetaObject::invokeMethod(
                read_, [read = read_, batch] { read->append(*batch); }, Qt::QueuedConnection);
        }

    private:
        CompanyRead* read_;
    };
    struct Batch {
        std::vector<LedgerRow> rows;
        qint64 fetched;
        JournalTotals totals;
    };

    bool stopped() const { return request_.stop && request_.stop->stopped(); }

    void takeCount(double lines) {
        count_ = lines;
        if (lines > 0.0 && !request_.options.onlyGraph && !stopped())
            ledger_.reserve(static_cast<qsizetype>(lines) - ledger_.stagedCount());
        frameWidth_ = progress_.frameWidth();
    }

    void append(Batch& batch) {
        // After a stop nothing more reaches the grid: the totals stay those
        // of the lines it shows.
        if (stopped())
            return;
        for (LedgerRow& row : batch.rows)
            ledger_.stage(std::move(row));
        ledger_.commitStaged();
        ModuleState& state = moduleState();
        state.CurrencyCodes = batch.totals.currencyCodes;
        state.CurrencyTotals = batch.totals.currencyTotals;
        state.periods = batch.totals.periods;
        state.ageing = batch.totals.ageing;
        if (count_ > 0.0)
            progress_.setFillWidth(fillWidth(batch.fetched, count_, frameWidth_));
    }

    const JournalRequest request_;
    LedgerModel& ledger_;
    ProgressSink& progress_;
    QEventLoop loop_;
    double count_ = 0.0;
    int frameWidth_ = 0;
};

bool accountHidden(const ModuleState& state) {
    const QString& hidden = state.company.HiddenAccountsFilter;
    return !hidden.isEmpty() &&
           hidden.compare(state.CurrentAccountFilter, Qt::CaseInsensitive) == 0;
}

} // namespace

int ReadTransactions7(const QString& CompPath, const QString& pAccountKey, int pCompID,
                      const JournalOptions& options, LedgerModel& ledger, ProgressSink& progress,
                      QString* failure, std::shared_ptr<ReadStop> stop) {
    if (failure)
        failure->clear();
    const ModuleState& state = moduleState();
    if (accountHidden(state))
        return 0;
    JournalRequest request{state.conn, CompPath, pAccountKey,    pCompID,
                           options,    {},       std::move(stop)};
    request.totals.currencyCodes = state.CurrencyCodes;
    request.totals.currencyTotals = state.CurrencyTotals;
    request.totals.periods = state.periods;
    request.totals.ageing = state.ageing;
    progress.setFillWidth(0);
    CompanyRead read(std::move(request), ledger, progress);
    const QString description = read.run();
    if (description.isEmpty())
        return -1;
    if (failure)
        *failure = description;
    return 0;
}

void InitLedgerData(LedgerModel& ledger) {
    ledger.clear();
    ModuleState& state = moduleState();
    state.periods.clear();
    // The currency totals cover the whole fetch, every company of it.
    state.CurrencyTotals.fill(0.0);
    state.ageing.fill(0.0);
}

QString ReadAllTransactions(const QString& CompPath, const QString& pAccountKey,
                            const FetchSources& sources) {
    ModuleState& state = moduleState();
    state.CompanyDirCount = SplitCompanyDirs(CompPath, state.CompanyDirList);
    // A text naming no directory leaves the old list in place; the count
    // alone decides what is read.
    // Commas are dropped as they always were; quotes stay part of the key.
    QString accountKey = pAccountKey;
    accountKey.remove(u',');
    const bool counterNames = sources.includeCounterNames ? sources.includeCounterNames() : false;

    for (int i = 1; i <= state.CompanyDirCount; ++i) {
        JournalOptions options =
            sources.directoryOptions ? sources.directoryOptions() : JournalOptions{};
        options.incNegdiName = counterNames;
        if (sources.readDirectory)
            sources.readDirectory(companyDir(state, i), accountKey, i, options);
        if (state.StopFlag)
            break;
    }
    return accountKey;
}

} // namespace ardcard
