#pragma once

#include <QString>
#include <QVariant>
#include <QWidget>
#include <memory>
#include <optional>

class QTimer;

namespace ardcard {

namespace host {
class HostingPage;
}
class LedgerModel;
class ReadStop;
struct JournalPeriod;
class TextFileWriter;
class frmAConn;
class Recordset;
struct CardScreen;

// The account card: ardcard's main component.
//
// A container (a page in the host application, the embedding example, any Qt
// program) creates a Card and places it. On creation the card loads the
// stored connection values; on first placing (InitProperties) it takes the
// company directories and connection values the hosting page gives, lays
// itself out and, given an account key, shows that account and fetches its
// journal lines (after the window shows: the lookup and the fetch follow
// from the event loop). From then on the clerk
//   - steps through accounts or searches them (account lookup: ReadACT7),
//   - fetches the account's journal lines from every company directory into
//     the ledger grid with a running balance (ShowTransButt_Click ->
//     ReadAllTransactions -> ReadTransactions7, src/ledger/): each company
//     is read on a worker thread and its lines reach the grid in batches
//     while the window stays live; Stop (or Esc) ends the fetch at once, and
//     the line under the grid sums up what the grid holds,
//   - writes a printable statement, a CSV export or a period graph
//     (src/reports/), each shown in a new page window (src/host/),
//   - or opens the account's information page (src/info/).
//
// Values shared by every card on the thread (company directories, connection
// values, company details, ledger totals, stop flag) live in moduleState()
// (src/common/module_state.h): two cards on one thread share them and the
// last writer wins.
//
// Every public member keeps the name a container script uses
// (`card.ShowAccount(...)`, `card.SetAccountKey = "1001"`).
class Card : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int PubACTLocation MEMBER PubACTLocation)
    Q_PROPERTY(QString PubSearchBy MEMBER PubSearchBy)
    Q_PROPERTY(QVariant PubSearchValue MEMBER PubSearchValue)
    Q_PROPERTY(QVariant SetAccountKey READ accountKey WRITE setAccountKey)
    Q_PROPERTY(QVariant SetCompDir READ compDir WRITE setCompDir)
    Q_PROPERTY(QVariant ACTLocation READ actLocation WRITE setActLocation)
    // The fetch's period, "dd/mm/yyyy" or empty for no bound; writing a text
    // that is no date throws, with the text the box would show.
    Q_PROPERTY(QString PeriodFrom READ periodFrom WRITE setPeriodFrom)
    Q_PROPERTY(QString PeriodTo READ periodTo WRITE setPeriodTo)

public:
    // Creation: loads the stored connection values (failures passed over).
    explicit Card(QWidget* parent = nullptr);
    ~Card() override;

    // Public fields: the account on show (its ID, 0 for none) and the
    // current search.
    int PubACTLocation = 0;
    QString PubSearchBy;
    QVariant PubSearchValue;

    // First placing by a hosting page: its address (company directories
    // after "#") and named values. Every step goes on after a failure.
    void InitProperties(const host::HostingPage& page);

    // Properties; writing SetCompDir or ACTLocation throws Failure to the
    // caller when the value does not fit.
    QVariant accountKey() const;
    void setAccountKey(const QVariant& value);
    QVariant compDir() const;
    void setCompDir(const QVariant& value);
    QVariant actLocation() const;
    void setActLocation(const QVariant& value);
    QString periodFrom() const;
    void setPeriodFrom(const QString& value);
    QString periodTo() const;
    void setPeriodTo(const QString& value);

    // Public members, callable from C++ and container scripts.
    Q_INVOKABLE void SetGetRegParams(int Action, const QString& RegApp, const QString& RegSection);
    Q_INVOKABLE void InitDocLines();
    Q_INVOKABLE void CreateHTML(const QString& pFileName);
    Q_INVOKABLE void CreateCSV(const QString& pFileName);
    Q_INVOKABLE void CreateCSV_HTML(const QString& pFileName, const QString& CSVFile);
    // The lines the grid shows as a spreadsheet file (.xlsx) and as a PDF
    // statement (the statement's content); both return when the file is
    // complete and throw Failure with its description otherwise.
    Q_INVOKABLE void CreateXLSX(const QString& pFileName);
    Q_INVOKABLE void CreatePDF(const QString& pFileName);
    // Returns the cleaned account key (the caller's variable in the original
    // by-reference form).
    Q_INVOKABLE QString ReadAllTransactions(const QString& CompPath, const QString& pAccountKey);
    Q_INVOKABLE bool SetParams(const QString& CompanyDirs);
    Q_INVOKABLE int ShowAccount(const QString& pServer, const QString& pUID, const QString& pPWD,
                                int pConnType, const QString& pDatabase,
                                const QString& pAccountKey);
    Q_INVOKABLE void CreateHTMLGraph(const QString& pFileName, int pGraphType);
    Q_INVOKABLE void EnableButtons(bool pEnable);
    // True when the lookup ran to its end; the search value comes back
    // trimmed in PubSearchValue when that is what was passed.
    Q_INVOKABLE QVariant ReadACT7(const QString& CompPath, const QString& pSearchBy,
                                  const QVariant& pSearchValue, const QString& pStartFrom);
    Q_INVOKABLE int ReadTransactions7(const QString& CompPath, const QString& pAccountKey,
                                      int pCompID, bool pOnlyOpenTrans, int pGraphDate,
                                      bool pIncNegdiName);
    Q_INVOKABLE bool GetCompDetails7(const QString& pCompPath);
    Q_INVOKABLE void InitCard();
    // The open debt of the account on show by how late it is, as the last
    // fetch read it: not yet due, 1-30, 31-60, 61-90, over 90 days, and the
    // total, rounded to cents.
    Q_INVOKABLE QVariantList Ageing() const;
    // One heading row of the statement into an open page file.
    void WriteHeader(TextFileWriter& file, const QString& pTitle, const QString& pContent);

    // The ledger grid's rows (DocLines numbering: row 0 header, blank row last).
    const LedgerModel& ledger() const;
    // A fetch runs, or the first placing's lookup and fetch still wait for
    // the event loop. The public members return when their fetch has ended;
    // a container that placed the card waits for this to turn false.
    bool busy() const;
    // A fetch runs (nothing else the card waits for).
    bool fetching() const;

private:
    // Event handlers of the card's own controls.
    void cmdSave_Click();
    void Image1_Click();
    void imgAccKey_DblClick();
    void txtCompPath_Change();
    void txtCompPath_LostFocus();
    void FirstButt_Click();
    void LastButt_Click();
    void NextButt_Click();
    void PrevButt_Click();
    void Label1_DblClick();
    void Label2_DblClick();
    void Label8_DblClick();
    void Label7_DblClick();
    void LblDetails_DblClick();
    void ShowTransButt_Click();
    void CmdStop_Click();
    void DocLines_Click(int gridRow, int column);
    void PrintButt_Click();
    void ExcelButt_Click();
    void CmdGraph_Click();
    void XlsxButt_Click();
    void PdfButt_Click();

    bool readAct7(const QString& compPath, const QString& searchBy, QVariant& searchValue,
                  const QString& startFrom);
    void searchBy(const QString& kind, const QVariant& value);
    void navigate(const QString& startFrom);
    void showAccountRow(const Recordset& row);
    void clearAccountBoxes();
    // Every step runs; the first failure's description comes back.
    std::optional<QString> saveOrLoadOptions(int action, const QString& app,
                                             const QString& section);
    // The company-directory text from a container, split, and the first
    // company's details read.
    void takeCompanyDirs(const QString& text, bool passOverFailures);
    void readFirstCompanyDetails();
    void connectControls();
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Ends the fetch running, if any: a new command takes the grid over.
    void stopFetch();
    // The line under the grid: lines, debit, credit and balance per company.
    void showTotals();
    // The period the boxes give; false with the reason when a box holds no
    // date or the start is after the end.
    bool period(JournalPeriod& period, QString* problem) const;
    // The same for a fetch about to start: the boxes show their dates back,
    // or the clerk sees why the fetch does not start.
    bool takePeriod();
    void showAgeing();
    // The clerk's keys, the find box, copying and the grid's saved state.
    void connectKeys();
    void applyFind();
    void showFindCount();
    void copyRows();
    void restoreGridState();
    QString gridState() const;

    std::unique_ptr<CardScreen> ui_;
    LedgerModel* ledger_ = nullptr;  // owned by the card (QObject child)
    frmAConn* connDialog_ = nullptr; // made on first use, then reused
    // The fetch running: what Stop cancels. A fetch that finds the
    // generation changed when its reads return was superseded and leaves
    // the grid alone.
    std::shared_ptr<ReadStop> fetchStop_;
    quint64 fetchGeneration_ = 0;
    bool fetchStopped_ = false; // the grid holds what a stopped fetch read
    int companiesRead_ = 0;     // companies of the fetch begun so far
    bool placingPending_ = false;
    QTimer* findPause_ = nullptr; // the find applies after a pause in typing
    QTimer* totalsDue_ = nullptr; // the totals line follows the batches
};

} // namespace ardcard
