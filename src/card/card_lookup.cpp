// Finding one account and showing it: the navigation buttons, the label
// searches and ShowAccount all come down to readAct7.

#include "card/card.h"

#include "card/account_query.h"
#include "card/card_screen.h"
#include "common/failure.h"
#include "common/formats.h"
#include "common/module_state.h"
#include "common/text_helpers.h"
#include "connection/company_details.h"
#include "connection/conn_string.h"
#include "connection/database.h"
#include "host/seams.h"

#include <QLineEdit>
#include <limits>

namespace ardcard {

namespace {

// Shown in place of both the key and the name of an account whose filter equals the company's
// hidden-accounts filter; the other boxes are cleared.
const QString kHidden = QStringLiteral("חשבון חסוי");

// A null field yields an empty string without going through PlainText; every other value goes
// through PlainText.
QString text(const QVariant& value) {
    return value.isNull() ? QString() : PlainText(value);
}

// Money as "##,##0.00"; Null, an infinity or NaN shows an empty box, and
// text that is no number shows as it is.
QString money(const QVariant& value) {
    if (const std::optional<double> number = ToNumber(value))
        return FormatMoney(*number);
    bool ok = false;
    value.toDouble(&ok);
    return value.isNull() || ok ? QString() : value.toString();
}

// Account ids arrive as 64-bit numbers; anything that does not convert or falls outside int, such
// as 3000000000, throws a Failure, which readAct7 catches and reports.
int toId(const QVariant& value) {
    bool ok = false;
    const qint64 id = value.toLongLong(&ok);
    if (!ok || id < std::numeric_limits<int>::min() || id > std::numeric_limits<int>::max())
        throw Failure(QStringLiteral("מזהה החשבון %1 אינו תקין").arg(value.toString()));
    return static_cast<int>(id);
}

} // namespace

QVariant Card::ReadACT7(const QString& CompPath, const QString& pSearchBy,
                        const QVariant& pSearchValue, const QString& pStartFrom) {
    QVariant value = pSearchValue;
    const bool found = readAct7(CompPath, pSearchBy, value, pStartFrom);
    // The trimmed value is written back only when the caller passed the PubSearchValue member
    // itself; for any other argument, the search works on a local copy and the argument is left
    // untouched.
    if (&pSearchValue == &PubSearchValue)
        PubSearchValue = value;
    // True means the read ran without a Failure, whether or not an account matched; false means
    // the error box was shown.
    return found;
}

bool Card::readAct7(const QString& compPath, const QString& searchBy, QVariant& searchValue,
                    const QString& startFrom) {
    ModuleState& state = moduleState();
    try {
        const ConnValues& c = state.conn;
        // Several company directories name several databases; the accounts
        // shown are those of the first.
        Connection connection;
        // Each call builds a new connection string from the shared connection values and the first
        // directory of compPath.
        connection.setTimeout(60);
        connection.open(BuildConnString(c.ConnServer, c.ConnUID, c.ConnPWD,
                                        FirstCompanyDir(compPath), c.ConnType));
        Recordset rs(connection);

        // The trimmed text is written back through the reference, so callers see what was actually
        // searched; a null value stays null and reaches the query as an empty string.
        if (!searchValue.isNull())
            searchValue = TrimBlanks(searchValue.toString());

        // The query is chosen from the direction, the current position PubACTLocation, the search
        // kind and the search text; its StartID column names the account to show.
        rs.Open(ChoosingQuery(startFrom, PubACTLocation, searchBy, text(searchValue)));
        bool found = false;
        // No row, or a null StartID, means nothing lies in that direction: the position resets to
        // 0 and the boxes are cleared below.
        if (rs.Eof() || rs.isNull(QStringLiteral("StartID"))) {
            PubACTLocation = 0;
        } else {
            PubACTLocation = toId(rs.field(QStringLiteral("StartID")));
            found = true;
        }
        // The recordset is closed before it is reopened for the account row.
        rs.Close();

        if (found) {
            // A dynamic cursor on the row for the found id; a row that is gone by now counts as
            // not found.
            rs.Open(AccountRowQuery(PubACTLocation), CursorKind::Dynamic);
            if (rs.Eof())
                found = false;
            else
                showAccountRow(rs);
            rs.Close();
        }
        if (!found)
            clearAccountBoxes();
        // Not finding an account is not an error here.
        return true;
    } catch (const Failure& failure) {
        host::messageBox().show(QStringLiteral("תקלה בקריאת החשבונות"), failure.description(),
                                host::MessageIcon::Critical);
        return false;
    }
}

void Card::showAccountRow(const Recordset& row) {
    CardScreen& ui = *ui_;
    ModuleState& state = moduleState();
    const QVariant key = row.field(QStringLiteral("AccountKey"));
    // A row without a key throws before any box changes, so the previous account stays on show.
    if (key.isNull())
        throw Failure(QStringLiteral("לחשבון אין מפתח"));
    const QString name = text(row.field(QStringLiteral("FullName")));
    const QString phone = text(row.field(QStringLiteral("Phone")));
    // The filter is stored before the hidden check, so the state holds it even for a hidden
    // account.
    state.CurrentAccountFilter = text(row.field(QStringLiteral("Filter")));

    const QString& hidden = state.company.HiddenAccountsFilter;
    // An empty hidden filter never hides anything; otherwise the match ignores case.
    if (!hidden.isEmpty() && hidden.compare(state.CurrentAccountFilter, Qt::CaseInsensitive) == 0) {
        ui.txtAccountKey->setText(kHidden);
        ui.txtAccountName->setText(kHidden);
        for (QLineEdit* box :
             {ui.txtBalance, ui.txtAddress, ui.txtCity, ui.txtTelephone, ui.txtOblig,
              ui.txtShipBalance, ui.txtDetails, ui.txtZip, ui.txtDistrict, ui.txtAgent})
            box->clear();
        return;
    }

    ui.txtAccountKey->setText(PlainText(key));
    ui.txtAccountName->setText(name);
    ui.txtBalance->setText(money(row.field(QStringLiteral("Balance"))));
    ui.txtAddress->setText(text(row.field(QStringLiteral("Address"))));
    ui.txtCity->setText(text(row.field(QStringLiteral("City"))));
    ui.txtTelephone->setText(phone);
    ui.txtOblig->setText(money(row.field(QStringLiteral("Obligo"))));
    ui.txtShipBalance->setText(money(row.field(QStringLiteral("Delivery"))));
    ui.txtDetails->setText(text(row.field(QStringLiteral("Details"))));
    ui.txtZip->setText(text(row.field(QStringLiteral("Zip"))));
    ui.txtDistrict->setText(text(row.field(QStringLiteral("Country"))));
    ui.txtAgent->setText(text(row.field(QStringLiteral("Agent"))));
}

void Card::clearAccountBoxes() {
    CardScreen& ui = *ui_;
    for (QLineEdit* box : {ui.txtAccountKey, ui.txtAccountName, ui.txtBalance, ui.txtAddress,
                           ui.txtCity, ui.txtTelephone, ui.txtOblig, ui.txtShipBalance,
                           ui.txtDetails, ui.txtZip, ui.txtDistrict, ui.txtAgent})
        box->clear();
}

void Card::navigate(const QString& startFrom) {
    InitDocLines();
    // First, Last and Previous drop any label search, so they move over all accounts.
    PubSearchBy.clear();
    PubSearchValue = QString();
    // PubSearchValue is passed by reference, so readAct7's trimming lands in the member directly.
    readAct7(moduleState().CompanyDirText, PubSearchBy, PubSearchValue, startFrom);
}

void Card::FirstButt_Click() {
    navigate(QStringLiteral("First"));
}

void Card::LastButt_Click() {
    navigate(QStringLiteral("Last"));
}

void Card::PrevButt_Click() {
    navigate(QStringLiteral("Previous"));
}

void Card::NextButt_Click() {
    // Next keeps the current search: it steps through the matches.
    InitDocLines();
    readAct7(moduleState().CompanyDirText, PubSearchBy, PubSearchValue, QStringLiteral("Next"));
}

// Each label search starts from the first match; NextButt_Click then steps through the rest with
// the same kind and value.
void Card::searchBy(const QString& kind, const QVariant& value) {
    InitDocLines();
    PubSearchBy = kind;
    PubSearchValue = value;
    readAct7(moduleState().CompanyDirText, PubSearchBy, PubSearchValue, QStringLiteral("First"));
}

void Card::Label1_DblClick() {
    // Quotes are stripped from the key box before searching by key.
    searchBy(QStringLiteral("AccountKey"), StripQuotes(ui_->txtAccountKey->text()));
}

void Card::Label2_DblClick() {
    searchBy(QStringLiteral("AccountName"), ui_->txtAccountName->text());
}

void Card::Label8_DblClick() {
    searchBy(QStringLiteral("Telephone"), ui_->txtTelephone->text());
}

void Card::Label7_DblClick() {
    searchBy(QStringLiteral("Address"), ui_->txtAddress->text());
}

void Card::LblDetails_DblClick() {
    searchBy(QStringLiteral("Details"), ui_->txtDetails->text());
}

int Card::ShowAccount(const QString& pServer, const QString& pUID, const QString& pPWD,
                      int pConnType, const QString& pDatabase, const QString& pAccountKey) {
    ModuleState& state = moduleState();
    // The caller's connection values replace the shared ones, and the database also becomes the
    // company-directory text that the lookup reads.
    state.conn.ConnServer = pServer;
    state.conn.ConnUID = pUID;
    state.conn.ConnPWD = pPWD;
    state.conn.ConnType = pConnType;
    state.conn.ConnDataBase = pDatabase;
    state.CompanyDirText = pDatabase;
    ui_->txtCompPath->setText(pDatabase);
    // The caller's key is looked up and fetched with its quotes: "Q'1" is
    // not "Q1". Commas go, as they always did.
    QString key = pAccountKey;
    // For example, "1,234" becomes "1234".
    key.remove(u',');
    ui_->txtAccountKey->setText(key);
    searchBy(QStringLiteral("AccountKey"), key);
    // The fetch reads the key the lookup put on show, quotes and all.
    ShowTransButt_Click();
    // Always 0: the lookup's failures are reported by readAct7 and are not returned.
    return 0;
}

} // namespace ardcard
