#pragma once

#include "common/formats.h"
#include "ledger/ledger_row.h"

#include <QAbstractTableModel>
#include <map>
#include <string_view>
#include <vector>

namespace ardcard {

// The ledger grid's rows. The grid as the rest of the system sees it (the
// `DocLines` numbering): row 0 is the header row, data rows are 1 to
// gridRowCount() - 2, and one blank row always stays last; 17 columns.
//
// As a Qt model the header row is the horizontal header, so model row i is
// grid row i + 1 and the blank row is the model's last row.
//
// Rows are kept typed, in the order they were read, and formatted only when
// a cell is asked for. The grid shows them through an order of its own: a
// sort by any column and a find that shows only the rows holding a text.
// The writers read the grid, so they cover what it shows.
//
// A long read adds rows in two steps: stage() keeps a row out of sight of
// views and of the grid numbering, commitStaged() shows every staged row
// with one insertion, so a million lines do not cost a million view updates.
class LedgerModel : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int kColumns = 17;

    explicit LedgerModel(QObject* parent = nullptr);

    // Grid view (DocLines numbering): the rows shown, in the order shown.
    int gridRowCount() const { return dataRowCount() + 2; }
    int dataRowCount() const { return static_cast<int>(shown_.size()); }
    // Every row the grid holds, shown or not.
    int heldRowCount() const { return committed_; }
    // The opening rows among them; every one is always shown.
    int openingRowCount() const { return openingRows_; }
    // Text of a cell as the grid shows it; row 0 gives the header texts, the
    // blank row and anything outside the grid an empty text.
    QString cellText(int gridRow, int column) const;

    // The same text for writers that read every cell of a large ledger,
    // without a string per cell: a view of the text the row holds, or a
    // number or date formatted as ASCII into the caller's scratch. Values
    // that need Qt's own conversion land in scratch.text. The view lives
    // until the scratch is reused or the row changes.
    struct CellScratch {
        char ascii[kNumberTextMax];
        QString text;
    };
    struct CellView {
        bool isAscii = false;
        // When isAscii: only digits and "-,./" (numbers and dates), never a
        // character a page must escape.
        std::string_view ascii;
        QStringView text; // otherwise
    };
    CellView cellView(int gridRow, int column, CellScratch& scratch) const;

    // Cells 0 to lastColumn of one data row at once, for writers that go
    // through every row: one lookup of the row instead of one per cell, the
    // same views cellView gives. With MoneyText::Plain the amounts (columns
    // 8, 9 and 11) come without their thousands commas, as the CSV file
    // writes them. The views live until `cells` is reused or the row changes.
    enum class MoneyText { Grouped, Plain };
    struct RowCells {
        CellView cell[kColumns];
        char ascii[kColumns * kNumberTextMax];
        QString text[kColumns]; // the rare general texts
    };
    void readRow(int gridRow, int lastColumn, MoneyText money, RowCells& cells) const;
    // The row's details; grid row 0 and the blank row give an empty detail.
    const RowDetail& rowDetail(int gridRow) const;
    const LedgerRow& row(int gridRow) const; // grid rows 1..gridRowCount()-2

    // Header text of a column, trailing spaces included; column 16 is empty.
    static QString headerText(int column);
    // The header word of a column without its trailing spaces.
    static QString headerWord(int column);

    // Lays the grid out afresh: header and the blank row only. The sort and
    // the find in force stay for the next rows.
    void clear();
    // Inserts a row directly above the blank row.
    void append(LedgerRow row);
    // Room for `more` rows beyond those held and staged, so a read that knows
    // its count grows the storage once.
    void reserve(qsizetype more);
    // Keeps a row for the next commitStaged(); it is not yet part of the grid.
    void stage(LedgerRow&& row);
    qsizetype stagedCount() const { return static_cast<qsizetype>(rows_.size()) - committed_; }
    // Inserts the staged rows above the blank row, in the order staged
    // (those the find in force shows); sort() puts them in their places.
    void commitStaged();

    // What the grid holds of each company (by CompIndex), shown or not: its
    // lines (opening rows apart), the sum of their positive amounts, the sum
    // of their negative amounts without the sign, and the balance of its
    // last row in read order.
    struct CompanyTally {
        qsizetype lines = 0;
        double debit = 0.0;
        double credit = 0.0;
        double balance = 0.0;
    };
    const std::map<int, CompanyTally>& companyTallies() const { return tallies_; }

    // Sorts by a column: numbers by value, dates by date, text in Hebrew
    // order; column 0 (the row number) gives the order the rows were read in,
    // company by company. Equal values keep that order too. Opening rows
    // stay first, in company order; the blank row stays last; each row keeps
    // its details. The sort stays in force until another: sort() applies it
    // again (after rows were added). Column -1 is the order of reading.
    void sortBy(int column, Qt::SortOrder order);
    void resort() { sortBy(sortColumn_, sortOrder_); }
    int sortColumn() const { return sortColumn_; }
    Qt::SortOrder sortOrder() const { return sortOrder_; }

    // Shows only the rows with a cell whose text holds `text` (letter case
    // ignored; a number also without its thousands commas, so that "1234.5"
    // finds "1,234.50"), and the opening rows; an empty text shows all.
    void setFind(const QString& text);
    const QString& find() const { return find_; }

    // QAbstractTableModel
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    const LedgerRow* shownRow(int gridRow) const;
    bool matches(const LedgerRow& row) const;
    std::vector<int> shownOrder() const;
    // The committed rows in the sort's order (read order with no sort).
    std::vector<int> sortedOrder(int column, Qt::SortOrder order) const;

    // rows_[0 .. committed_) are in the grid, in read order; the rest are
    // staged. shown_ lists the rows the grid shows, in its order.
    std::vector<LedgerRow> rows_;
    int committed_ = 0;
    std::vector<int> shown_;
    int openingRows_ = 0;
    std::map<int, CompanyTally> tallies_;
    int sortColumn_ = -1;
    Qt::SortOrder sortOrder_ = Qt::AscendingOrder;
    QString find_;
    QString findPlain_;    // the find without thousands commas
    QByteArray findAscii_; // the same as Latin-1, for the number cells
};

} // namespace ardcard
