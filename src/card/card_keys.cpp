// The clerk's hands on the card: the keyboard (Enter searches, shortcuts
// for every command, a tab order that reads like the card), the find box
// over the grid's lines, copying rows to other programs, and a grid that
// keeps its columns from one day to the next.

#include "card/card.h"

#include "card/card_screen.h"
#include "common/html_escape.h"
#include "connection/settings_keys.h"
#include "connection/settings_store.h"
#include "ledger/ledger_model.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDataStream>
#include <QGuiApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QShortcut>
#include <QTableView>
#include <QTimer>
#include <algorithm>
#include <numeric>

namespace ardcard {

namespace {

// Typing in the find box filters the grid after this pause, so that a
// million lines are not searched for every key; the pause and the search of
// a million lines together stay within half a second.
constexpr int kFindPauseMs = 200;

} // namespace

void Card::connectKeys() {
    CardScreen& ui = *ui_;
    // Enter in a search box searches by that box, as a double click on its
    // caption does.
    connect(ui.txtAccountKey, &QLineEdit::returnPressed, this, &Card::Label1_DblClick);
    connect(ui.txtAccountName, &QLineEdit::returnPressed, this, &Card::Label2_DblClick);
    connect(ui.txtTelephone, &QLineEdit::returnPressed, this, &Card::Label8_DblClick);
    connect(ui.txtAddress, &QLineEdit::returnPressed, this, &Card::Label7_DblClick);
    connect(ui.txtDetails, &QLineEdit::returnPressed, this, &Card::LblDetails_DblClick);

    // Each command's key, named in its control's tool tip.
    const auto key = [this](const QKeySequence& sequence, QWidget* shownOn, auto action) {
        auto* shortcut = new QShortcut(sequence, this);
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        connect(shortcut, &QShortcut::activated, this, action);
        const QString name = sequence.toString(QKeySequence::NativeText);
        shownOn->setToolTip(shownOn->toolTip().isEmpty()
                                ? name
                                : shownOn->toolTip() + QStringLiteral(" (") + name + u')');
    };
    const auto press = [](QPushButton* button) { return [button] { button->click(); }; };
    key(QKeySequence(Qt::CTRL | Qt::Key_Home), ui.FirstButt, press(ui.FirstButt));
    key(QKeySequence(Qt::CTRL | Qt::Key_PageUp), ui.PrevButt, press(ui.PrevButt));
    key(QKeySequence(Qt::CTRL | Qt::Key_PageDown), ui.NextButt, press(ui.NextButt));
    key(QKeySequence(Qt::CTRL | Qt::Key_End), ui.LastButt, press(ui.LastButt));
    key(QKeySequence(Qt::Key_F5), ui.ShowTransButt, press(ui.ShowTransButt));
    key(QKeySequence(Qt::Key_Escape), ui.CmdStop, [this] {
        // Esc stops a fetch; with none running it clears the find box.
        if (fetchStop_)
            CmdStop_Click();
        else
            ui_->txtFindLines->clear();
    });
    key(QKeySequence(Qt::CTRL | Qt::Key_P), ui.PrintButt, press(ui.PrintButt));
    key(QKeySequence(Qt::CTRL | Qt::Key_E), ui.ExcelButt, press(ui.ExcelButt));
    key(QKeySequence(Qt::CTRL | Qt::Key_G), ui.CmdGraph, press(ui.CmdGraph));
    key(QKeySequence(Qt::CTRL | Qt::Key_F), ui.txtFindLines, [this] {
        ui_->txtFindLines->setFocus(Qt::ShortcutFocusReason);
        ui_->txtFindLines->selectAll();
    });
    ui.imgAccKey->setToolTip(QStringLiteral("פרטי החשבון (לחיצה כפולה)"));
    key(QKeySequence(Qt::CTRL | Qt::Key_I), ui.imgAccKey, &Card::imgAccKey_DblClick);

    // The tab order reads the card: right to left, top to bottom.
    QWidget* order[] = {ui.txtAccountKey, ui.txtAccountName,
                        ui.txtTelephone,  ui.txtAddress,
                        ui.txtDetails,    ui.txtCity,
                        ui.txtZip,        ui.txtDistrict,
                        ui.txtAgent,      ui.txtBalance,
                        ui.txtOblig,      ui.txtShipBalance,
                        ui.txtCompPath,   ui.FirstButt,
                        ui.PrevButt,      ui.NextButt,
                        ui.LastButt,      ui.ShowTransButt,
                        ui.CmdStop,       ui.ChkOnlyOpenTrans,
                        ui.chkNegdiName,  ui.chkShowHeadDetails,
                        ui.ChkOnlyGraph,  ui.txtPeriodFrom,
                        ui.txtPeriodTo,   ui.chkDateOrder,
                        ui.PrintButt,     ui.PdfButt,
                        ui.ExcelButt,     ui.XlsxButt,
                        ui.CmbGraphType,  ui.CmbGraphDate,
                        ui.CmdGraph,      ui.cmdSave,
                        ui.chkShowAgeing, ui.txtFindLines,
                        ui.DocLines};
    for (size_t i = 1; i < std::size(order); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);

    // The find box filters after a pause in typing.
    findPause_ = new QTimer(this);
    findPause_->setSingleShot(true);
    findPause_->setInterval(kFindPauseMs);
    connect(ui.txtFindLines, &QLineEdit::textChanged, findPause_, qOverload<>(&QTimer::start));
    connect(findPause_, &QTimer::timeout, this, &Card::applyFind);

    // Copy: Ctrl+C in the grid and the grid's context menu.
    auto* copy = new QAction(QStringLiteral("העתק"), ui.DocLines);
    copy->setObjectName(QStringLiteral("actCopy"));
    copy->setShortcut(QKeySequence::Copy);
    copy->setShortcutContext(Qt::WidgetShortcut);
    connect(copy, &QAction::triggered, this, &Card::copyRows);
    ui.DocLines->addAction(copy);
    ui.DocLines->setContextMenuPolicy(Qt::ActionsContextMenu);
    // Cells select as a rectangle; a click in the row-number column takes
    // the whole row (with Ctrl, one more row), so both rows and a rectangle
    // can be copied.
    connect(ui.DocLines, &QTableView::pressed, this, [grid = ui.DocLines](const QModelIndex& at) {
        if (at.column() != 0)
            return;
        const bool more = QGuiApplication::keyboardModifiers() & Qt::ControlModifier;
        grid->selectionModel()->select(
            at, QItemSelectionModel::Rows |
                    (more ? QItemSelectionModel::Select : QItemSelectionModel::ClearAndSelect));
    });
}

void Card::applyFind() {
    findPause_->stop();
    ledger_->setFind(ui_->txtFindLines->text());
    showFindCount();
}

void Card::showFindCount() {
    if (ledger_->find().isEmpty()) {
        ui_->lblFindCount->clear();
        return;
    }
    const int openings = ledger_->openingRowCount();
    ui_->lblFindCount->setText(QStringLiteral("%1 מתוך %2")
                                   .arg(ledger_->dataRowCount() - openings)
                                   .arg(ledger_->heldRowCount() - openings));
}

void Card::copyRows() {
    const QTableView* grid = ui_->DocLines;
    const QModelIndexList selected = grid->selectionModel()->selectedIndexes();
    if (selected.isEmpty())
        return;
    // The rows and columns the selection spans, in the grid's order; whole
    // rows bring every column the grid shows, and so does a selection down
    // the row-number column alone (a Shift+click there).
    std::vector<int> rows;
    std::vector<int> columns;
    const bool rowNumbersOnly = std::all_of(selected.begin(), selected.end(),
                                            [](const QModelIndex& i) { return i.column() == 0; });
    for (const QModelIndex& index : selected) {
        if (index.row() < ledger_->dataRowCount())
            rows.push_back(index.row() + 1);
        columns.push_back(grid->horizontalHeader()->visualIndex(index.column()));
    }
    if (rowNumbersOnly) {
        columns.resize(LedgerModel::kColumns);
        std::iota(columns.begin(), columns.end(), 0);
    }
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    std::sort(columns.begin(), columns.end());
    columns.erase(std::unique(columns.begin(), columns.end()), columns.end());
    std::vector<int> logical;
    for (const int visual : columns) {
        const int column = grid->horizontalHeader()->logicalIndex(visual);
        if (!grid->isColumnHidden(column))
            logical.push_back(column);
    }

    QString text;
    QString html = QStringLiteral("<table dir=\"rtl\">\n<tr>");
    for (size_t i = 0; i < logical.size(); ++i) {
        const QString word = LedgerModel::headerWord(logical[i]);
        text += (i ? QStringLiteral("\t") : QString()) + word;
        html += QStringLiteral("<th>") + HtmlEscape(word) + QStringLiteral("</th>");
    }
    text += u'\n';
    html += QStringLiteral("</tr>\n");
    for (const int row : rows) {
        html += QStringLiteral("<tr>");
        for (size_t i = 0; i < logical.size(); ++i) {
            const QString cell = ledger_->cellText(row, logical[i]);
            text += (i ? QStringLiteral("\t") : QString()) + cell;
            html += QStringLiteral("<td>") + HtmlEscape(cell) + QStringLiteral("</td>");
        }
        text += u'\n';
        html += QStringLiteral("</tr>\n");
    }
    html += QStringLiteral("</table>\n");
    auto* mime = new QMimeData;
    mime->setText(text);
    mime->setHtml(html);
    QGuiApplication::clipboard()->setMimeData(mime);
}

void Card::restoreGridState() {
    const QByteArray stored =
        ReadSetting(kRegApp, kRegSection, keys::name(keys::GridState), QString()).toLatin1();
    if (stored.isEmpty())
        return;
    const QByteArray::FromBase64Result state =
        QByteArray::fromBase64Encoding(stored, QByteArray::AbortOnBase64DecodingErrors);
    QHeaderView* header = ui_->DocLines->horizontalHeader();
    const QByteArray layout = header->saveState();
    // A state of another layout (another number of columns, or no state at
    // all) leaves the grid as it opens. The header itself takes a state of
    // fewer columns and gives the rest defaults, so the count is read from
    // the state's own head: marker, version, orientation, sort order, sort
    // column, sort shown, then the columns' visual indices.
    if (!state)
        return;
    QDataStream head(*state);
    int marker = 0, version = 0, orientation = 0, order = 0, sortColumn = 0;
    bool sortShown = false;
    QList<int> visualIndices;
    head >> marker >> version >> orientation >> order >> sortColumn >> sortShown >> visualIndices;
    if (head.status() != QDataStream::Ok || visualIndices.size() != LedgerModel::kColumns ||
        !header->restoreState(*state)) {
        header->restoreState(layout);
        return;
    }
    if (header->sortIndicatorSection() >= 0 &&
        header->sortIndicatorSection() < LedgerModel::kColumns)
        ledger_->sortBy(header->sortIndicatorSection(), header->sortIndicatorOrder());
}

QString Card::gridState() const {
    return QString::fromLatin1(ui_->DocLines->horizontalHeader()->saveState().toBase64());
}

} // namespace ardcard
