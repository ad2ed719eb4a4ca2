/*
 * Writes the grid's lines to an .xlsx workbook through libxlsxwriter in constant-memory mode,
 * where each sheet's rows must be written in order. WriteXlsx removes any old file, then opens a
 * Workbook whose destructor deletes the file unless close() was reached. It builds the cell
 * formats, the column list and the column widths; the widths take a full pass over the lines
 * before any row is written. Sheets come from the newSheet lambda, which shares the current sheet
 * and row with the line loop. Each cell is typed by its column's Kind, the currency totals follow
 * the lines, and check() turns any library error into a Failure.
 */
#include "reports/xlsx_writer.h"

#include "common/failure.h"
#include "common/formats.h"
#include "common/module_state.h"
#include "common/text_helpers.h"
#include "ledger/ledger_model.h"
#include "reports/currency_totals.h"
#include "reports/page_markup.h"
#include "reports/report_screen.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>
#include <xlsxwriter.h>

namespace ardcard::reports {

namespace {

// The most rows a sheet holds.
constexpr lxw_row_t kSheetRows = 1048576;

// How a column's value is written: a number, a date, an amount in the money format, or a string.
enum class Kind { Number, Date, Amount, Text };

// A column of the file: where its value comes from and how it shows.
struct Column {
    // 0 to 12 is a grid column; -1 is the counter account key, -2 its name, -3 the company
    // directory.
    int gridColumn; // -1: a row detail
    Kind kind;
    QString title;
};

// The grid's columns 0 to 12 in their reading order, then the counter
// account (and its name) and, with several companies, the company: what the
// CSV file carries, as typed cells.
std::vector<Column> columnsOf(const ModuleState& state, const ReportScreen& screen) {
    std::vector<Column> columns;
    // Kinds indexed by grid column: dates in 1 and 4, amounts in 8, 9 and 11, text in 7, 10 and
    // 12, numbers in the rest. The list ends with 14 to 16 columns; with the counter name and
    // several companies there are 16, so lastColumn is 15.
    const Kind kinds[] = {Kind::Number, Kind::Date,   Kind::Number, Kind::Number, Kind::Date,
                          Kind::Number, Kind::Number, Kind::Text,   Kind::Amount, Kind::Amount,
                          Kind::Text,   Kind::Amount, Kind::Text};
    for (int c = 0; c <= 12; ++c)
        columns.push_back({c, kinds[c], LedgerModel::headerWord(c)});
    columns.push_back({-1, Kind::Text, QStringLiteral("נגדי")});
    if (screen.negdiName)
        columns.push_back({-2, Kind::Text, QStringLiteral("שם נגדי")});
    if (state.CompanyDirCount > 1)
        columns.push_back({-3, Kind::Text, QStringLiteral("חברה")});
    return columns;
}

// libxlsxwriter takes UTF-8. Callers use constData() within the same expression, while the
// returned array still lives.
QByteArray utf8(const QString& text) {
    return text.toUtf8();
}

// The workbook, closed (and written) by close(); a failure on the way
// leaves no file behind.
class Workbook {
public:
    explicit Workbook(const QString& path) : path_(path) {
        lxw_workbook_options options{};
        // Constant-memory mode writes each sheet's rows through temporary files, placed here in
        // the output file's own directory.
        options.constant_memory = LXW_TRUE; // memory does not grow with the lines
        options.use_zip64 = LXW_TRUE;       // a sheet's XML may pass 4 GB
        const QByteArray tmp = QFile::encodeName(QFileInfo(path).absolutePath());
        // tmpdir_ is a member, so options.tmpdir points at bytes that live as long as the
        // workbook.
        tmpdir_ = tmp;
        options.tmpdir = tmpdir_.data();
        book_ = workbook_new_opt(QFile::encodeName(path).constData(), &options);
        // Throwing from the constructor runs no destructor; book_ is null here anyway.
        if (!book_)
            throw Failure(QStringLiteral("לא ניתן ליצור את הקובץ %1").arg(Isolated(path)));
    }
    // A non-null book_ means close() was never reached, so an exception is leaving WriteXlsx. The
    // workbook is closed to release it, and the partial file is removed.
    ~Workbook() {
        if (book_) {
            workbook_close(book_);
            QFile::remove(path_);
        }
    }
    Workbook(const Workbook&) = delete;
    Workbook& operator=(const Workbook&) = delete;

    lxw_workbook* get() const { return book_; }

    void close() {
        // book_ is cleared before workbook_close, so the destructor never closes the workbook a
        // second time, whether this close fails or not.
        lxw_workbook* book = book_;
        book_ = nullptr;
        const lxw_error error = workbook_close(book);
        if (error != LXW_NO_ERROR) {
            QFile::remove(path_);
            throw Failure(QStringLiteral("שגיאה בכתיבת הקובץ %1: ").arg(Isolated(path_)) +
                          QString::fromUtf8(lxw_strerror(error)));
        }
    }

private:
    QString path_;
    QByteArray tmpdir_;
    lxw_workbook* book_ = nullptr;
};

// The formats of the cells: plain and bold (opening rows) of each kind. The
// plain text cell takes the default format (null): a second format with the
// default's properties would be looked up by a hash of its whole record at
// every cell.
struct Formats {
    // Pass 0 gives the plain date and amount formats their number formats. Pass 1 does the same,
    // adds plain[1], and makes all three bold. plain[0] stays null, the default format.
    explicit Formats(lxw_workbook* book) {
        for (int bold = 0; bold < 2; ++bold) {
            date[bold] = workbook_add_format(book);
            format_set_num_format(date[bold], "dd/mm/yyyy");
            amount[bold] = workbook_add_format(book);
            format_set_num_format(amount[bold], "#,##0.00;[Red]-#,##0.00");
            if (bold) {
                plain[1] = workbook_add_format(book);
                for (lxw_format* f : {date[1], amount[1], plain[1]})
                    format_set_bold(f);
            }
        }
        header = workbook_add_format(book);
        format_set_bold(header);
    }
    lxw_format* date[2] = {};
    lxw_format* amount[2] = {};
    lxw_format* plain[2] = {};
    lxw_format* header = nullptr;
};

// Turns any libxlsxwriter error into a Failure carrying the library's message.
void check(lxw_error error) {
    if (error != LXW_NO_ERROR)
        throw Failure(QStringLiteral("שגיאה בכתיבת קובץ האקסל: ") +
                      QString::fromUtf8(lxw_strerror(error)));
}

void writeText(lxw_worksheet* sheet, lxw_row_t row, lxw_col_t col, const QString& text,
               lxw_format* format) {
    // Empty text leaves the cell blank instead of writing an empty string.
    if (text.isEmpty())
        return;
    check(worksheet_write_string(sheet, row, col, utf8(text).constData(), format));
}

void writeDate(lxw_worksheet* sheet, lxw_row_t row, lxw_col_t col, QDate date, lxw_format* format) {
    if (!date.isValid())
        return;
    // Time is zero, so the cell holds a whole day shown through the dd/mm/yyyy format.
    lxw_datetime when{date.year(), date.month(), date.day(), 0, 0, 0.0};
    check(worksheet_write_datetime(sheet, row, col, &when, format));
}

// A number column's value: the number where the cell holds one, else its
// text (a batch number kept as text).
void writeNumberCell(lxw_worksheet* sheet, lxw_row_t row, lxw_col_t col, const LedgerRow& line,
                     int gridColumn, const LedgerModel::CellView& shown, lxw_format* format) {
    double number = 0;
    // Column 0 is the row number, 2 the batch number, 3 the transaction id and 5 referance. The
    // default serves column 6, the remaining Number column, from ref2.
    switch (gridColumn) {
    case 0:
        number = line.rowNumber;
        break;
    case 2:
    case 3: {
        const StoredValue& value = gridColumn == 2 ? line.batchNo : line.transId;
        // A batch or transaction value that is not an integer is written as the text the grid
        // shows; an ASCII view is first read as Latin-1 into a QString.
        if (!value.isInteger()) {
            writeText(sheet, row, col,
                      shown.isAscii
                          ? QString::fromLatin1(shown.ascii.data(), qsizetype(shown.ascii.size()))
                          : shown.text.toString(),
                      format);
            return;
        }
        number = static_cast<double>(value.integer());
        break;
    }
    case 5:
        number = line.referance;
        break;
    default:
        number = line.ref2;
        break;
    }
    check(worksheet_write_number(sheet, row, col, number, format));
}

// Widths that fit each column's content, in characters.
std::vector<double> widthsOf(const std::vector<Column>& columns, const LedgerModel& ledger,
                             const ModuleState& state) {
    // Each width starts at the larger of the title's length and 10, then grows to the longest
    // value plus 2, capped at 80. Number and date columns keep their starting width.
    std::vector<double> widths;
    widths.reserve(columns.size());
    for (const Column& column : columns)
        widths.push_back(std::max<double>(column.title.size(), 10));
    for (int r = 1; r <= ledger.dataRowCount(); ++r) {
        const LedgerRow& line = ledger.row(r);
        for (size_t i = 0; i < columns.size(); ++i) {
            const Column& column = columns[i];
            qsizetype length = 0;
            // An amount's length is estimated from its digits: 4, plus the integer part of log10
            // times 4/3 for separators. For example, 1,234,567.89 gives log10 6, then 6 × 4 / 3 =
            // 8, so a length of 12 and a width of 14. Values below 1 count as 1 and give a length
            // of 4.
            if (column.kind == Kind::Amount)
                length = 4 + static_cast<qsizetype>(std::log10(std::max(
                                 1.0, std::fabs(column.gridColumn == 8   ? line.amount
                                                : column.gridColumn == 9 ? line.foreignAmount
                                                                         : line.balance)))) *
                                 4 / 3;
            else if (column.gridColumn == 7)
                length = line.description.size();
            else if (column.gridColumn == -1)
                length = line.detail.CounterKey.size();
            else if (column.gridColumn == -2)
                length = line.detail.CounterName.size();
            else if (column.gridColumn == -3)
                length = companyDir(state, line.detail.CompIndex).size();
            widths[i] = std::max(widths[i], std::min<double>(length + 2, 80));
        }
    }
    return widths;
}

} // namespace

void WriteXlsx(const QString& path, const LedgerModel& ledger, const ModuleState& state,
               const ReportScreen& screen) {
    // An old file that cannot be removed stops the run before any workbook is created.
    if (QFileInfo::exists(path) && !QFile::remove(path))
        throw Failure(QStringLiteral("לא ניתן למחוק את הקובץ %1").arg(Isolated(path)));
    Workbook book(path);
    const Formats formats(book.get());
    const std::vector<Column> columns = columnsOf(state, screen);
    // Widths are computed from every line first, because each new sheet sets them before its first
    // row.
    const std::vector<double> widths = widthsOf(columns, ledger, state);
    const auto lastColumn = static_cast<lxw_col_t>(columns.size() - 1);

    // The heading: company, account and period, each a label and a value.
    QList<QPair<QString, QString>> heading = {
        {QStringLiteral("חברה:"), TrimSpaces(state.company.ShortName).toString()},
        {QStringLiteral("מפתח החשבון:"), screen.accountKey},
        {QStringLiteral("שם החשבון:"), screen.accountName},
    };
    // Company and account rows are always listed, and an empty value leaves its cell blank. Period
    // and find are listed only when set. So the header row is row 4, 5 or 6: three heading rows
    // take rows 0 to 2, row 3 stays blank, and the header goes in row 4.
    const QString period = PeriodText(screen.periodFrom, screen.periodTo);
    if (!period.isEmpty())
        heading.append({QStringLiteral("תקופה:"), period});
    if (!screen.find.isEmpty())
        heading.append({QStringLiteral("סינון:"), screen.find});

    lxw_worksheet* sheet = nullptr;
    lxw_row_t row = 0;
    int sheetNumber = 0;
    // Starts a sheet and leaves row at its first data row. linesAhead is how many lines the
    // autofilter should cover.
    const auto newSheet = [&](lxw_row_t linesAhead) {
        ++sheetNumber;
        const QString name = sheetNumber == 1 ? QStringLiteral("תנועות")
                                              : QStringLiteral("תנועות %1").arg(sheetNumber);
        sheet = workbook_add_worksheet(book.get(), utf8(name).constData());
        if (!sheet)
            throw Failure(QStringLiteral("לא ניתן להוסיף גיליון לקובץ האקסל"));
        // Right to left, so column 0 sits at the sheet's right edge.
        worksheet_right_to_left(sheet);
        for (lxw_col_t c = 0; c <= lastColumn; ++c)
            check(worksheet_set_column(sheet, c, c, widths[c], nullptr));
        row = 0;
        for (const auto& [label, value] : heading) {
            writeText(sheet, row, 0, label, formats.header);
            writeText(sheet, row, 1, value, nullptr);
            ++row;
        }
        ++row; // a blank row before the header
        const lxw_row_t headerRow = row;
        for (lxw_col_t c = 0; c <= lastColumn; ++c)
            writeText(sheet, row, c, columns[c].title, formats.header);
        // Freezing below the header keeps the heading and the header in view while scrolling.
        worksheet_freeze_panes(sheet, headerRow + 1, 0);
        // The filter runs from the header to the last line expected on this sheet, capped at the
        // sheet's last row. For example, a header at 4 with 2,000,000 lines gives 1048575. With
        // linesAhead 0, max() keeps the range to the header row.
        const lxw_row_t last = std::min<lxw_row_t>(headerRow + linesAhead, kSheetRows - 1);
        check(worksheet_autofilter(sheet, headerRow, 0, std::max(last, headerRow), lastColumn));
        ++row;
    };

    const auto lines = static_cast<lxw_row_t>(ledger.dataRowCount());
    lxw_row_t written = 0;
    newSheet(lines);
    LedgerModel::RowCells cells;
    for (int r = 1; r <= ledger.dataRowCount(); ++r) {
        // A full sheet goes on in a new one, its filter sized by the lines still to come. For
        // example, with the header at row 4, the first sheet holds rows 5 to 1048575, 1,048,571
        // lines.
        if (row >= kSheetRows)
            newSheet(lines - written);
        const LedgerRow& line = ledger.row(r);
        // Opening rows use the bold variant of every format.
        const int bold = line.opening ? 1 : 0;
        // Only the grid's shown cells 0 to 12 are read; the detail columns come from line.detail.
        ledger.readRow(r, 12, LedgerModel::MoneyText::Grouped, cells);
        for (lxw_col_t c = 0; c <= lastColumn; ++c) {
            const Column& column = columns[c];
            const LedgerModel::CellView& cell =
                column.gridColumn >= 0 ? cells.cell[column.gridColumn] : LedgerModel::CellView();
            // A grid column whose shown text is empty is left blank, whatever its kind. Detail
            // columns are not tested here; writeText skips them when they are empty.
            const bool empty = column.gridColumn >= 0 && !cell.isAscii && cell.text.isEmpty();
            if (empty)
                continue;
            switch (column.kind) {
            case Kind::Number:
                writeNumberCell(sheet, row, c, line, column.gridColumn, cell, formats.plain[bold]);
                break;
            case Kind::Date:
                // Column 1 takes the value date and column 4 the due date.
                writeDate(sheet, row, c, column.gridColumn == 1 ? line.valueDate : line.dueDate,
                          formats.date[bold]);
                break;
            case Kind::Amount:
                // Amounts are written from the line's own numbers, not from the grouped text: 8 is
                // the amount, 9 the foreign amount, 11 the balance.
                check(worksheet_write_number(sheet, row, c,
                                             column.gridColumn == 8   ? line.amount
                                             : column.gridColumn == 9 ? line.foreignAmount
                                                                      : line.balance,
                                             formats.amount[bold]));
                break;
            case Kind::Text:
                // Grid text columns write the shown text; the detail columns write the counter
                // key, the counter name or the company directory.
                writeText(sheet, row, c,
                          column.gridColumn >= 0    ? cell.text.toString()
                          : column.gridColumn == -1 ? line.detail.CounterKey
                          : column.gridColumn == -2 ? line.detail.CounterName
                                                    : companyDir(state, line.detail.CompIndex),
                          formats.plain[bold]);
                break;
            }
        }
        ++row;
        // written counts the lines placed so far, to size a later sheet's filter.
        ++written;
    }

    // One total row per currency of the lines written: its code and the sum
    // of their foreign amounts, as the statement's currency totals.
    const std::array<double, kCurrencyCount + 1> totals = ShownCurrencyTotals(ledger, state);
    // A blank row separates the lines from the totals.
    ++row;
    for (int n = 1; n <= kCurrencyCount; ++n) {
        if (totals[static_cast<size_t>(n)] == 0.0)
            continue;
        // A totals row past the row limit opens a sheet that has only its heading and header.
        if (row >= kSheetRows)
            newSheet(0);
        // The code goes in column 10 and the total in column 9, under the currency and
        // foreign-amount headers, both bold.
        writeText(sheet, row, 10, state.CurrencyCodes[static_cast<size_t>(n)], formats.plain[1]);
        check(worksheet_write_number(sheet, row, 9, totals[static_cast<size_t>(n)],
                                     formats.amount[1]));
        ++row;
    }
    // close() writes the workbook; a failure there removes the file and throws, so the permissions
    // are set only on a complete file.
    book.close();
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner); // as every output file
}

} // namespace ardcard::reports
