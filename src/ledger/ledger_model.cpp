#include "ledger/ledger_model.h"

#include "common/formats.h"
#include "common/text_helpers.h"

#include <QCollator>
#include <QFont>
#include <QHash>
#include <algorithm>
#include <cmath>
#include <future>
#include <numeric>

namespace ardcard {

namespace {

// The header words with the trailing spaces that set each column's opening
// width; the 17th column (currency id) has no header.
QString paddedHeader(int column) {
    switch (column) {
    case 0:
        return QStringLiteral("שורה");
    case 1:
        return QStringLiteral("תאריך") + QString(10, u' ');
    case 2:
        return QStringLiteral("מנה") + QString(5, u' ');
    case 3:
        return QStringLiteral("תנועה");
    case 4:
        return QStringLiteral("תאריך ערך");
    case 5:
        return QStringLiteral("אסמכתא 1");
    case 6:
        return QStringLiteral("אסמכתא 2");
    case 7:
        return QStringLiteral("פרטים") + QString(30, u' ');
    case 8:
        return QStringLiteral("סכום") + QString(20, u' ');
    case 9:
        return QStringLiteral("סכום מטח") + QString(15, u' ');
    case 10:
        return QStringLiteral("מט");
    case 11:
        return QStringLiteral("יתרה שח") + QString(20, u' ');
    case 12:
        return QStringLiteral("תמחיר");
    case 13:
        return QStringLiteral("התאמה");
    case 14:
        return QStringLiteral("התאמה $");
    case 15:
        return QStringLiteral("הת בנק");
    default:
        return QString();
    }
}

const RowDetail& emptyDetail() {
    static const RowDetail detail;
    return detail;
}

// The text a row holds as it is shown (columns 7, 10 and 12); null for the
// columns formatted from a typed value.
const QString* heldText(const LedgerRow& r, int column) {
    switch (column) {
    case 7:
        return &r.description;
    case 10:
        return &r.currencyCode;
    case 12:
        return &r.costCode;
    default:
        return nullptr;
    }
}

// The ASCII text of a formatted column into `out`, or 0 when the value
// needs the general conversion (generalText). Never 0 for a real text: every
// formatted cell has at least one character.
size_t formattedTo(char* out, const LedgerRow& r, int column, bool thousands) {
    switch (column) {
    case 0:
        return FormatIntegerTo(out, r.rowNumber);
    case 1:
        return FormatShortDateTo(out, r.valueDate);
    case 2:
        return FormatStoredIntegerTo(out, r.batchNo);
    case 3:
        return FormatStoredIntegerTo(out, r.transId);
    case 4:
        return FormatShortDateTo(out, r.dueDate);
    case 5:
        return PlainWholeTo(out, r.referance);
    case 6:
        return PlainWholeTo(out, r.ref2);
    case 8:
        return FormatMoneyTo(out, r.amount, thousands);
    case 9:
        return FormatMoneyTo(out, r.foreignAmount, thousands);
    case 11:
        return FormatMoneyTo(out, r.balance, thousands);
    case 13:
        return FormatIntegerTo(out, r.fullMatch);
    case 14:
    case 15:
        *out = '0';
        return 1;
    default:
        return FormatIntegerTo(out, r.currencyId);
    }
}

// The general text of the columns formattedTo() leaves: odd dates, numbers
// with a fraction, batch numbers that are not integers.
QString generalText(const LedgerRow& r, int column) {
    switch (column) {
    case 1:
        return FormatShortDate(r.valueDate);
    case 2:
        return r.batchNo.toString();
    case 3:
        return r.transId.toString();
    case 4:
        return FormatShortDate(r.dueDate);
    case 5:
        return PlainNumber(r.referance);
    case 6:
        return PlainNumber(r.ref2);
    default:
        return QString();
    }
}

// An opening row shows its date, its details, its amount and its balance;
// its other cells are empty.
bool openingShows(int column) {
    return column == 1 || column == 7 || column == 8 || column == 11;
}

// The view of one cell of a data row: a held text, ASCII formatted into
// `ascii`, or the general text put into `text`.
LedgerModel::CellView viewOf(const LedgerRow& r, int column, bool thousands, char* ascii,
                             QString& text) {
    LedgerModel::CellView view;
    if (r.opening && !openingShows(column))
        return view;
    if (const QString* held = heldText(r, column)) {
        view.text = *held;
    } else if (const size_t len = formattedTo(ascii, r, column, thousands)) {
        view.isAscii = true;
        view.ascii = std::string_view(ascii, len);
    } else {
        text = generalText(r, column);
        view.text = text;
    }
    return view;
}

// Sort keys of the numeric and date columns; dates by their day.
double numericKey(const LedgerRow& r, int column) {
    switch (column) {
    case 1:
        return r.valueDate.isValid() ? static_cast<double>(r.valueDate.toJulianDay()) : -HUGE_VAL;
    case 2:
        return r.batchNo.sortNumber();
    case 3:
        return r.transId.sortNumber();
    case 4:
        return r.dueDate.isValid() ? static_cast<double>(r.dueDate.toJulianDay()) : -HUGE_VAL;
    case 5:
        return r.referance;
    case 6:
        return r.ref2;
    case 8:
        return r.amount;
    case 9:
        return r.foreignAmount;
    case 11:
        return r.balance;
    case 13:
        return r.fullMatch;
    case 16:
        return r.currencyId;
    default:
        return 0.0;
    }
}

// The rank of each distinct text of a column in Hebrew order: rows of a
// ledger repeat a few texts (codes, recurring details), so each is keyed
// once, and the sort compares integers.
std::vector<int> textRanks(const std::vector<LedgerRow>& rows, int committed, int column) {
    QHash<QString, int> distinct;
    std::vector<int> firstOf; // a row holding each distinct text
    std::vector<int> textOf(static_cast<size_t>(committed));
    for (int i = 0; i < committed; ++i) {
        const QString& text = *heldText(rows[static_cast<size_t>(i)], column);
        const auto it = distinct.constFind(text);
        if (it != distinct.cend()) {
            textOf[static_cast<size_t>(i)] = *it;
            continue;
        }
        textOf[static_cast<size_t>(i)] = static_cast<int>(firstOf.size());
        distinct.insert(text, static_cast<int>(firstOf.size()));
        firstOf.push_back(i);
    }
    QCollator collator{QLocale(QLocale::Hebrew, QLocale::Israel)};
    collator.setNumericMode(true);
    std::vector<QCollatorSortKey> keys;
    keys.reserve(firstOf.size());
    for (const int row : firstOf)
        keys.push_back(collator.sortKey(*heldText(rows[static_cast<size_t>(row)], column)));
    std::vector<int> byText(firstOf.size());
    std::iota(byText.begin(), byText.end(), 0);
    std::sort(byText.begin(), byText.end(), [&keys](int a, int b) {
        return keys[static_cast<size_t>(a)].compare(keys[static_cast<size_t>(b)]) < 0;
    });
    // Equal keys (texts that differ in nothing the collation sees) share a rank.
    std::vector<int> rank(firstOf.size());
    for (size_t i = 0; i < byText.size(); ++i) {
        const bool same = i > 0 && keys[static_cast<size_t>(byText[i])].compare(
                                       keys[static_cast<size_t>(byText[i - 1])]) == 0;
        rank[static_cast<size_t>(byText[i])] =
            same ? rank[static_cast<size_t>(byText[i - 1])] : static_cast<int>(i);
    }
    for (int& text : textOf)
        text = rank[static_cast<size_t>(text)];
    return textOf;
}

} // namespace

LedgerModel::LedgerModel(QObject* parent) : QAbstractTableModel(parent) {}

QString LedgerModel::headerText(int column) {
    return paddedHeader(column);
}

QString LedgerModel::headerWord(int column) {
    QString word = paddedHeader(column);
    while (word.endsWith(u' '))
        word.chop(1);
    return word;
}

const LedgerRow* LedgerModel::shownRow(int gridRow) const {
    if (gridRow < 1 || gridRow > dataRowCount())
        return nullptr;
    return &rows_[static_cast<size_t>(shown_[static_cast<size_t>(gridRow - 1)])];
}

LedgerModel::CellView LedgerModel::cellView(int gridRow, int column, CellScratch& scratch) const {
    if (column < 0 || column >= kColumns)
        return {};
    if (gridRow == 0) {
        scratch.text = headerText(column);
        CellView view;
        view.text = scratch.text;
        return view;
    }
    const LedgerRow* r = shownRow(gridRow);
    if (!r)
        return {};
    return viewOf(*r, column, true, scratch.ascii, scratch.text);
}

void LedgerModel::readRow(int gridRow, int lastColumn, MoneyText money, RowCells& cells) const {
    lastColumn = std::min(lastColumn, kColumns - 1);
    const LedgerRow* r = shownRow(gridRow);
    for (int c = 0; c <= lastColumn; ++c)
        cells.cell[c] = r ? viewOf(*r, c, money == MoneyText::Grouped,
                                   cells.ascii + c * kNumberTextMax, cells.text[c])
                          : CellView();
}

QString LedgerModel::cellText(int gridRow, int column) const {
    // Held texts are shared, not copied.
    const LedgerRow* r = shownRow(gridRow);
    if (r && column >= 0 && column < kColumns && (!r->opening || openingShows(column))) {
        if (const QString* held = heldText(*r, column))
            return *held;
    }
    CellScratch scratch; // its text stays null when there is no cell
    const CellView view = cellView(gridRow, column, scratch);
    if (view.isAscii)
        return QString::fromLatin1(view.ascii.data(), static_cast<qsizetype>(view.ascii.size()));
    return scratch.text; // the header, a general text, or null for no cell
}

const RowDetail& LedgerModel::rowDetail(int gridRow) const {
    const LedgerRow* r = shownRow(gridRow);
    return r ? r->detail : emptyDetail();
}

const LedgerRow& LedgerModel::row(int gridRow) const {
    Q_ASSERT(shownRow(gridRow));
    return *shownRow(gridRow);
}

void LedgerModel::clear() {
    beginResetModel();
    // Give the storage back: a fetch of a million lines should not keep its
    // memory after the grid is laid out afresh.
    std::vector<LedgerRow>().swap(rows_);
    std::vector<int>().swap(shown_);
    committed_ = 0;
    openingRows_ = 0;
    tallies_.clear();
    endResetModel();
}

void LedgerModel::append(LedgerRow row) {
    stage(std::move(row));
    commitStaged();
}

void LedgerModel::reserve(qsizetype more) {
    if (more <= 0)
        return;
    rows_.reserve(rows_.size() + static_cast<size_t>(more));
}

void LedgerModel::stage(LedgerRow&& row) {
    rows_.push_back(std::move(row));
}

void LedgerModel::commitStaged() {
    if (stagedCount() <= 0)
        return;
    std::vector<int> shownNow;
    for (int i = committed_; i < static_cast<int>(rows_.size()); ++i) {
        const LedgerRow& row = rows_[static_cast<size_t>(i)];
        CompanyTally& tally = tallies_[row.detail.CompIndex];
        tally.balance = row.balance;
        openingRows_ += row.opening ? 1 : 0;
        if (!row.opening) {
            ++tally.lines;
            (row.amount > 0 ? tally.debit : tally.credit) += std::fabs(row.amount);
        }
        if (find_.isEmpty() || matches(row))
            shownNow.push_back(i);
    }
    committed_ = static_cast<int>(rows_.size());
    if (shownNow.empty())
        return;
    // The new rows go directly above the blank row.
    const int first = dataRowCount();
    beginInsertRows(QModelIndex(), first, first + static_cast<int>(shownNow.size()) - 1);
    shown_.insert(shown_.end(), shownNow.begin(), shownNow.end());
    endInsertRows();
}

std::vector<int> LedgerModel::sortedOrder(int column, Qt::SortOrder order) const {
    std::vector<int> all(static_cast<size_t>(committed_));
    std::iota(all.begin(), all.end(), 0);
    // Opening rows first, in company order (the order they were read in).
    const auto lines = std::stable_partition(
        all.begin(), all.end(), [this](int i) { return rows_[static_cast<size_t>(i)].opening; });
    const bool descending = order == Qt::DescendingOrder;
    if (column <= 0 || column >= kColumns) {
        // Rows were read company by company: row number order.
        if (descending && column == 0)
            std::reverse(lines, all.end());
        return all;
    }
    if (heldText(rows_.front(), column)) {
        const std::vector<int> rank = textRanks(rows_, committed_, column);
        std::stable_sort(lines, all.end(), [&rank, descending](int a, int b) {
            const int ra = rank[static_cast<size_t>(a)];
            const int rb = rank[static_cast<size_t>(b)];
            return descending ? rb < ra : ra < rb;
        });
        return all;
    }
    std::vector<double> keys(static_cast<size_t>(committed_));
    for (int i = 0; i < committed_; ++i)
        keys[static_cast<size_t>(i)] = numericKey(rows_[static_cast<size_t>(i)], column);
    std::stable_sort(lines, all.end(), [&keys, descending](int a, int b) {
        const double ka = keys[static_cast<size_t>(a)];
        const double kb = keys[static_cast<size_t>(b)];
        return descending ? kb < ka : ka < kb;
    });
    return all;
}

void LedgerModel::sortBy(int column, Qt::SortOrder order) {
    sortColumn_ = column >= 0 && column < kColumns ? column : -1;
    sortOrder_ = order;
    if (committed_ == 0)
        return;
    std::vector<int> sorted = shownOrder();

    Q_EMIT layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // Selections and the current cell follow their rows.
    std::vector<int> positionOf(static_cast<size_t>(committed_), -1);
    for (size_t p = 0; p < sorted.size(); ++p)
        positionOf[static_cast<size_t>(sorted[p])] = static_cast<int>(p);
    const QModelIndexList before = persistentIndexList();
    QModelIndexList after;
    after.reserve(before.size());
    for (const QModelIndex& index : before) {
        const int r = index.row();
        const int moved = r < dataRowCount()
                              ? positionOf[static_cast<size_t>(shown_[static_cast<size_t>(r)])]
                              : static_cast<int>(sorted.size()); // the blank row
        after.append(moved < 0 ? QModelIndex() : this->index(moved, index.column()));
    }
    shown_.swap(sorted);
    changePersistentIndexList(before, after);
    Q_EMIT layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

bool LedgerModel::matches(const LedgerRow& row) const {
    if (row.opening)
        return true;
    // Numbers are matched as written without their thousands commas, so a
    // typed "1,234.5" and "1234.5" both find 1,234.50.
    const std::string_view asciiFind(findAscii_.constData(),
                                     static_cast<size_t>(findAscii_.size()));
    char buffer[kNumberTextMax];
    QString general;
    for (int column = 0; column < kColumns; ++column) {
        if (const QString* held = heldText(row, column)) {
            if (held->contains(find_, Qt::CaseInsensitive))
                return true;
            continue;
        }
        if (const size_t len = formattedTo(buffer, row, column, false)) {
            if (std::string_view(buffer, len).find(asciiFind) != std::string_view::npos)
                return true;
            continue;
        }
        general = generalText(row, column);
        if (general.contains(find_, Qt::CaseInsensitive) ||
            general.contains(findPlain_, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

// The rows the grid shows: every row held, in the sort in force, less the
// lines the find does not match.
std::vector<int> LedgerModel::shownOrder() const {
    std::vector<int> order = sortedOrder(sortColumn_, sortOrder_);
    if (find_.isEmpty())
        return order;
    // The clerk waits on this after every pause in typing: the lines are
    // matched in two halves at once, one on another thread.
    std::vector<char> keep(order.size());
    const auto match = [this, &order, &keep](size_t from, size_t to) {
        for (size_t i = from; i < to; ++i)
            keep[i] = matches(rows_[static_cast<size_t>(order[i])]) ? 1 : 0;
    };
    const size_t half = order.size() / 2;
    std::future<void> first = std::async(std::launch::async, match, 0, half);
    match(half, order.size());
    first.get();
    size_t kept = 0;
    for (size_t i = 0; i < order.size(); ++i)
        if (keep[i])
            order[kept++] = order[i];
    order.resize(kept);
    return order;
}

void LedgerModel::setFind(const QString& text) {
    if (text == find_)
        return;
    beginResetModel();
    find_ = text;
    findPlain_ = text;
    findPlain_.remove(u',');
    findAscii_ = findPlain_.toLatin1();
    shown_ = shownOrder();
    endResetModel();
}

int LedgerModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : dataRowCount() + 1;
}

int LedgerModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kColumns;
}

QVariant LedgerModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return QVariant();
    switch (role) {
    case Qt::DisplayRole: {
        // The view lays text out right to left, which would draw "-1,234.50"
        // as "1,234.50-"; a left-to-right mark keeps a signed amount reading
        // as written. Only what the view draws changes, not the cell's text.
        QString text = cellText(index.row() + 1, index.column());
        if (text.startsWith(u'-'))
            text.prepend(QChar(0x200E));
        return text;
    }
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter));
    case Qt::FontRole: {
        const LedgerRow* r = shownRow(index.row() + 1);
        if (!r || !r->opening)
            return QVariant();
        QFont bold;
        bold.setBold(true);
        return bold;
    }
    default:
        return QVariant();
    }
}

QVariant LedgerModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && section >= 0 && section < kColumns) {
        if (role == Qt::DisplayRole)
            return headerText(section);
        if (role == Qt::TextAlignmentRole)
            return QVariant::fromValue(Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter));
        return QVariant();
    }
    return QAbstractTableModel::headerData(section, orientation, role);
}

} // namespace ardcard
