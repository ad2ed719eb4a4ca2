// The card's ledger members: laying the grid out, the fetch and stop
// buttons, the per-company read with its progress bar, and the header sort.
// The reading itself lives in src/ledger/; here the card supplies its check
// boxes and frames and shows the failures.

#include "card/card.h"
#include "card/card_screen.h"

#include "common/failure.h"
#include "common/formats.h"
#include "common/module_state.h"
#include "host/seams.h"
#include "ledger/fetch_command.h"
#include "ledger/journal_reader.h"
#include "ledger/ledger_model.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTimer>

namespace ardcard {

namespace {

const QString& failureTitle() {
    static const QString title = QStringLiteral("תקלה");
    return title;
}

// The bar of two frames; the event loop paints it as the batches come.
class FrameProgress final : public ProgressSink {
public:
    FrameProgress(QFrame* frame, QFrame* fill) : frame_(frame), fill_(fill) {}
    int frameWidth() const override { return frame_->width(); }
    void setFillWidth(int width) override { fill_->resize(width, fill_->height()); }

private:
    QFrame* frame_;
    QFrame* fill_;
};

// "שורות: N | חובה: D | זכות: C | יתרה: B" for one company's lines.
QString tallyText(const LedgerModel::CompanyTally& tally) {
    return QStringLiteral("שורות: %1 | חובה: %2 | זכות: %3 | יתרה: %4")
        .arg(QString::number(tally.lines), FormatMoney(tally.debit), FormatMoney(tally.credit),
             FormatMoney(tally.balance));
}

} // namespace

void Card::InitDocLines() {
    // The grid is laid out afresh: a fetch still running (or waiting to run
    // after placing) no longer has a grid to fill.
    stopFetch();
    placingPending_ = false;
    InitLedgerData(*ledger_);
    showFindCount();
    companiesRead_ = 0;
    fetchStopped_ = false;
    EnableButtons(false);
    showTotals();
    showAgeing();
}

bool Card::fetching() const {
    return fetchStop_ != nullptr;
}

bool Card::busy() const {
    return fetchStop_ != nullptr || placingPending_ || findPause_->isActive();
}

void Card::stopFetch() {
    if (!fetchStop_)
        return;
    fetchStop_->stop();
    fetchStop_.reset();
    moduleState().StopFlag = true;
    // The fetch below on the call stack sees this and leaves the grid alone.
    ++fetchGeneration_;
}

void Card::ShowTransButt_Click() {
    // A period that is no period stops the fetch before anything is cleared.
    if (ui_->txtAccountKey->text().isEmpty() || !takePeriod())
        return;
    InitDocLines();
    moduleState().StopFlag = false;
    ReadAllTransactions(moduleState().CompanyDirText, ui_->txtAccountKey->text().trimmed());
}

QString Card::ReadAllTransactions(const QString& CompPath, const QString& pAccountKey) {
    // One fetch at a time: a fetch running is ended first. Then this one
    // runs to its end (or Stop) while the window stays live.
    JournalPeriod unused;
    QString problem;
    if (!period(unused, &problem)) {
        host::messageBox().show(QStringLiteral("תקופה"), problem, host::MessageIcon::Information);
        return QString();
    }
    stopFetch();
    const quint64 generation = ++fetchGeneration_;
    moduleState().StopFlag = false;
    fetchStop_ = std::make_shared<ReadStop>();
    FetchSources sources;
    sources.includeCounterNames = [this] { return ui_->chkNegdiName->isChecked(); };
    sources.directoryOptions = [this] {
        JournalOptions options;
        options.onlyOpen = ui_->ChkOnlyOpenTrans->isChecked();
        options.graphDate = ui_->CmbGraphDate->currentIndex();
        return options;
    };
    sources.readDirectory = [this, generation](const QString& compPath, const QString& accountKey,
                                               int compId, const JournalOptions& options) {
        if (generation != fetchGeneration_)
            return 0;
        return ReadTransactions7(compPath, accountKey, compId, options.onlyOpen, options.graphDate,
                                 options.incNegdiName);
    };
    QString key = ardcard::ReadAllTransactions(CompPath, pAccountKey, sources);
    // A navigation, a search or another fetch that came meanwhile has taken
    // the grid over: nothing here is this fetch's any more.
    if (generation == fetchGeneration_) {
        fetchStop_.reset();
        // The sort in force puts the new lines in their places.
        if (ledger_->sortColumn() >= 0)
            ledger_->resort();
        EnableButtons(true);
        showTotals();
        showAgeing();
    }
    return key;
}

int Card::ReadTransactions7(const QString& CompPath, const QString& pAccountKey, int pCompID,
                            bool pOnlyOpenTrans, int pGraphDate, bool pIncNegdiName) {
    JournalOptions options;
    options.onlyOpen = pOnlyOpenTrans;
    options.graphDate = pGraphDate;
    options.incNegdiName = pIncNegdiName;
    options.onlyGraph = ui_->ChkOnlyGraph->isChecked();
    // The period and the date order of the boxes; the ageing as of its end.
    QString problem;
    if (period(options.period, &problem)) {
        options.period.dateOrder = ui_->chkDateOrder->isChecked();
        options.ageingAsOf = options.period.to.isValid() ? options.period.to : QDate::currentDate();
    }
    // Called by a container on its own, the read can still be stopped.
    const bool own = !fetchStop_;
    if (own)
        fetchStop_ = std::make_shared<ReadStop>();
    const std::shared_ptr<ReadStop> stop = fetchStop_;
    companiesRead_ = std::max(companiesRead_, pCompID);
    if (!totalsDue_->isActive())
        totalsDue_->start();
    FrameProgress progress(ui_->ProgressFrame, ui_->ProgressFill);
    QString failure;
    const int result = ardcard::ReadTransactions7(CompPath, pAccountKey, pCompID, options, *ledger_,
                                                  progress, &failure, stop);
    if (own && fetchStop_ == stop) {
        fetchStop_.reset();
        showTotals(); // a container's own read: the line is whole when it returns
    }
    if (!failure.isEmpty())
        host::messageBox().show(failureTitle(), failure, host::MessageIcon::Information);
    return result;
}

void Card::CmdStop_Click() {
    moduleState().StopFlag = true;
    if (fetchStop_) {
        fetchStop_->stop();
        fetchStopped_ = true;
        showTotals();
    }
    EnableButtons(false);
}

void Card::showTotals() {
    totalsDue_->stop();
    const auto& tallies = ledger_->companyTallies();
    if (companiesRead_ == 0 && tallies.empty()) {
        ui_->lblTotals->clear();
        return;
    }
    const ModuleState& state = moduleState();
    QStringList groups;
    if (state.CompanyDirCount > 1) {
        for (int company = 1; company <= std::max(companiesRead_, 1); ++company) {
            const auto it = tallies.find(company);
            groups << companyDir(state, company) + QStringLiteral(": ") +
                          tallyText(it == tallies.end() ? LedgerModel::CompanyTally{} : it->second);
        }
    } else {
        const auto it = tallies.find(1);
        groups << tallyText(it == tallies.end() ? LedgerModel::CompanyTally{} : it->second);
    }
    QString text = groups.join(QStringLiteral(" ; "));
    if (fetchStopped_)
        text += QStringLiteral(" (נעצר - חלקי)");
    ui_->lblTotals->setText(text);
}

// A header click sorts by its column: ascending first, the other way round
// when the grid is sorted by that column already.
void Card::DocLines_Click(int gridRow, int column) {
    if (gridRow != 0 || column < 0 || column >= LedgerModel::kColumns)
        return;
    const Qt::SortOrder order =
        ledger_->sortColumn() == column && ledger_->sortOrder() == Qt::AscendingOrder
            ? Qt::DescendingOrder
            : Qt::AscendingOrder;
    try {
        ledger_->sortBy(column, order);
        ui_->DocLines->horizontalHeader()->setSortIndicator(column, order);
    } catch (const Failure& failure) {
        host::messageBox().show(failureTitle(), failure.description(), host::MessageIcon::Critical);
    } catch (const std::exception& error) {
        host::messageBox().show(failureTitle(), QString::fromLocal8Bit(error.what()),
                                host::MessageIcon::Critical);
    }
}

} // namespace ardcard
