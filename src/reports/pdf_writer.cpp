/*
 * Draws the ledger's shown lines as a paginated A4 PDF statement with Qt's PDF writer. WritePdf
 * clears the target path, checks that the file can be created and then has a PdfStatement draw
 * into it; on a Failure it removes the partial file. PdfStatement gathers the heading rows and a
 * flat list of printed items once, in its constructor. write() first splits the items into pages,
 * so that each foot can say how many pages there are, and then paints page by page. Layout turns
 * the A4 paint rectangle and the column shares into fixed cell rectangles and one row height,
 * which every drawing step uses.
 */
#include "reports/pdf_writer.h"

#include "common/failure.h"
#include "common/formats.h"
#include "common/module_state.h"
#include "common/text_helpers.h"
#include "ledger/ledger_model.h"
#include "reports/currency_totals.h"
#include "reports/page_markup.h"
#include "reports/report_screen.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>
#include <memory>
#include <vector>

namespace ardcard::reports {

namespace {

// The statement's columns, from the right: the grid's columns 0 to 12 under
// the statement's own headings, each with its share of the line's width.
struct PdfColumn {
    // The grid column whose cell text is drawn; here it equals the entry's index, so the
    // currency-total item's cells 9 and 10 are the foreign-amount and currency columns.
    int gridColumn;
    const char16_t* heading;
    // A relative width; the thirteen shares add up to 100, so each is the column's percentage of
    // the line, for example 20 for the details.
    double share;
};
// The entries are placed from the right edge leftwards, so the first entry, the row number, is the
// rightmost cell.
constexpr PdfColumn kColumns[] = {
    {0, u"שורה", 4},      {1, u"תאריך", 7},    {2, u"מנה", 5},   {3, u"תנועה", 6},
    {4, u"תאריך ערך", 7}, {5, u"אסמ 1", 6},    {6, u"אסמ 2", 6}, {7, u"פרטים", 20},
    {8, u"סכום", 10},     {9, u"סכום מטח", 9}, {10, u"מטבע", 4}, {11, u"יתרה שח", 10},
    {12, u"תמחיר", 6},
};

// One printed line under the column headings.
struct Item {
    // Every kind takes exactly one row height in drawItem, so pagination can count items as rows.
    enum Kind { Line, Company, CurrencyTotal, AgeingTitle, AgeingNames, AgeingAmounts } kind;
    // The 1-based grid row, read back from the ledger when the line is drawn.
    int gridRow = 0;     // Line
    QString text;        // Company: its directory; CurrencyTotal: the code
    double amount = 0.0; // CurrencyTotal
};

// Where everything goes on an A4 page, in device units.
class Layout {
public:
    explicit Layout(QPdfWriter& writer) {
        // The paint rectangle leaves out the margins, so width and height are the drawable area in
        // device pixels at the writer's resolution.
        const QRect page = writer.pageLayout().paintRectPixels(writer.resolution());
        width_ = page.width();
        height_ = page.height();
        QFont font(QStringLiteral("Arial"));
        font.setPointSizeF(7);
        font_ = font;
        bold_ = font;
        bold_.setBold(true);
        title_ = font;
        title_.setPointSizeF(10);
        title_.setBold(true);
        const int dpi = writer.resolution();
        // A row is 1.6 times the 7-point size in device units: at 300 dpi, 7 / 72 × 300 × 1.6 =
        // 46.67, cut to 46.
        row_ = static_cast<int>(7.0 / 72.0 * dpi * 1.6);
        double total = 0;
        for (const PdfColumn& c : kColumns)
            total += c.share;
        // Cells are laid out leftwards from the right edge. Each cell starts at y 0, and cell()
        // moves it down to the row wanted.
        double x = width_;
        for (const PdfColumn& c : kColumns) {
            const double w = width_ * c.share / total;
            x -= w;
            cells_.emplace_back(x, 0, w, row_);
        }
    }

    int width() const { return width_; }
    int row() const { return row_; }
    // Rows for items under the headings: the first page also holds the
    // heading block of `headingRows` rows; the foot holds the page number.
    int itemsOnPage(int page, int headingRows) const {
        // For example, a height of 3224 and a row of 46 give 70 - 3 = 67 rows; a first page with
        // five heading rows keeps 67 - 5 - 1 = 61.
        const int rows = height_ / row_ - 3; // the column headings, a rule, the foot
        // At least one item fits on every page, so the page split in write always moves forward
        // and ends.
        return std::max(1, page == 1 ? rows - headingRows - 1 : rows);
    }
    QRectF cell(size_t column, int y) const { return cells_[column].translated(0, y); }
    const QFont& font() const { return font_; }
    const QFont& bold() const { return bold_; }
    const QFont& title() const { return title_; }
    int height() const { return height_; }

private:
    int width_ = 0;
    int height_ = 0;
    int row_ = 0;
    QFont font_;
    QFont bold_;
    QFont title_;
    std::vector<QRectF> cells_;
};

class PdfStatement {
public:
    PdfStatement(const LedgerModel& ledger, const ModuleState& state, const ReportScreen& screen)
        : ledger_(ledger), state_(state), screen_(screen) {
        // Both are built once. write() paginates over items_, and only the first page draws
        // heading_, whose size sets that page's budget.
        heading_ = headingRows();
        items_ = items();
    }

    void write(const QString& path) {
        QPdfWriter writer(path);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageOrientation(QPageLayout::Portrait);
        writer.setPageMargins(QMarginsF(12, 12, 12, 12), QPageLayout::Millimeter);
        // The resolution is set before the Layout is built, because the Layout derives every size
        // from it.
        writer.setResolution(300);
        writer.setTitle(QStringLiteral("כרטסת חשבון ") + screen_.accountKey);
        writer.setCreator(QStringLiteral("ardcard"));
        const Layout layout(writer);
        // Every page is known before the first is drawn: the foot says how
        // many there are.
        std::vector<size_t> firstItem{0};
        const int headingRows = static_cast<int>(heading_.size());
        // Each page's first item index is pushed until the next start reaches the end. With 130
        // items, 61 and then 67 per page, the starts are 0, 61 and 128; page 3 would start at 195,
        // so there are three pages. With no items the loop stops at once, and one page holds only
        // the headings and the foot.
        for (int page = 1;; ++page) {
            const size_t next =
                firstItem.back() + static_cast<size_t>(layout.itemsOnPage(page, headingRows));
            if (next >= items_.size())
                break;
            firstItem.push_back(next);
        }
        const int pages = static_cast<int>(firstItem.size());

        QPainter painter;
        // begin fails when the writer cannot open its file; the failure becomes a Failure, so
        // WritePdf removes the file.
        if (!painter.begin(&writer))
            throw Failure(QStringLiteral("לא ניתן ליצור את הקובץ %1").arg(Isolated(path)));
        // A right-to-left painter lays out Hebrew as it reads; number cells force left to right on
        // their own.
        painter.setLayoutDirection(Qt::RightToLeft);
        for (int page = 1; page <= pages; ++page) {
            // A new page is started only between pages, so no blank page follows the last one.
            if (page > 1)
                writer.newPage();
            int y = 0;
            if (page == 1)
                y = drawHeading(painter, layout);
            y = drawColumnHeadings(painter, layout, y);
            // The last page runs to the end of items_, because no start past it was pushed.
            const size_t end = page < pages ? firstItem[static_cast<size_t>(page)] : items_.size();
            for (size_t i = firstItem[static_cast<size_t>(page - 1)]; i < end; ++i)
                y = drawItem(painter, layout, items_[i], y);
            drawFoot(painter, layout, page, pages);
        }
        // end reports whether the output was finished; false becomes a Failure too.
        if (!painter.end())
            throw Failure(QStringLiteral("שגיאה בכתיבת הקובץ %1").arg(Isolated(path)));
    }

private:
    // The heading's rows: title and value, as the page statement has them.
    std::vector<QPair<QString, QString>> headingRows() const {
        std::vector<QPair<QString, QString>> rows;
        // Empty values are dropped, so the heading keeps only rows that say something, and its row
        // count feeds the first page's budget.
        const auto add = [&rows](const QString& title, const QString& value) {
            if (!value.isEmpty())
                rows.emplace_back(title, value);
        };
        add(QStringLiteral("שם החברה:"), TrimSpaces(state_.company.ShortName).toString());
        add(QStringLiteral("מפתח החשבון:"), screen_.accountKey);
        add(QStringLiteral("שם החשבון:"), screen_.accountName);
        add(QStringLiteral("תקופה:"), PeriodText(screen_.periodFrom, screen_.periodTo));
        add(QStringLiteral("סינון:"), screen_.find);
        // The address and balance rows appear only when the screen asks for head details.
        if (screen_.showHeadDetails) {
            add(QStringLiteral("כתובת:"), screen_.address);
            add(QStringLiteral("טלפון:"), screen_.telephone);
            add(QStringLiteral("פרטים:"), screen_.details);
            add(QStringLiteral("יתרת הנהח:"), screen_.balance);
            add(QStringLiteral("יתרת משלוח:"), screen_.shipBalance);
            add(QStringLiteral("אובליגו:"), screen_.oblig);
        }
        return rows;
    }

    std::vector<Item> items() const {
        std::vector<Item> out;
        const bool severalCompanies = state_.CompanyDirCount > 1;
        // lastCompany starts at 0, below any 1-based company position, so the first row opens a
        // company line when there are several directories.
        int lastCompany = 0;
        for (int r = 1; r <= ledger_.dataRowCount(); ++r) {
            const int company = ledger_.rowDetail(r).CompIndex;
            if (severalCompanies && company != lastCompany) {
                out.push_back({Item::Company, 0, companyDir(state_, company)});
                lastCompany = company;
            }
            out.push_back({Item::Line, r, {}});
        }
        const std::array<double, kCurrencyCount + 1> totals = ShownCurrencyTotals(ledger_, state_);
        for (int n = 1; n <= kCurrencyCount; ++n) {
            // A currency whose total is zero prints no line.
            if (totals[static_cast<size_t>(n)] != 0.0)
                out.push_back({Item::CurrencyTotal, 0, state_.CurrencyCodes[static_cast<size_t>(n)],
                               totals[static_cast<size_t>(n)]});
        }
        // The ageing block is three separate items, so a page break can fall between its title,
        // its names and its amounts.
        if (screen_.showAgeing) {
            out.push_back({Item::AgeingTitle, 0, {}});
            out.push_back({Item::AgeingNames, 0, {}});
            out.push_back({Item::AgeingAmounts, 0, {}});
        }
        return out;
    }

    int drawHeading(QPainter& painter, const Layout& layout) const {
        painter.setFont(layout.font());
        const int w = layout.width();
        painter.drawText(QRectF(0, 0, w, layout.row()), Qt::AlignLeft | Qt::AlignVCenter,
                         FormatLongDate(QDate::currentDate()));
        int y = layout.row();
        for (const auto& [title, value] : heading_) {
            painter.setFont(layout.bold());
            // Titles take the rightmost fifth of the width and values the middle three fifths,
            // each in its own row under the date row.
            painter.drawText(QRectF(w * 0.8, y, w * 0.2, layout.row()),
                             Qt::AlignRight | Qt::AlignVCenter, title);
            painter.drawText(QRectF(w * 0.2, y, w * 0.6, layout.row()),
                             Qt::AlignRight | Qt::AlignVCenter, value);
            y += layout.row();
        }
        // One blank row separates the heading block from the column headings.
        return y + layout.row();
    }

    int drawColumnHeadings(QPainter& painter, const Layout& layout, int y) const {
        painter.setFont(layout.bold());
        for (size_t c = 0; c < std::size(kColumns); ++c)
            painter.drawText(layout.cell(c, y), Qt::AlignRight | Qt::AlignVCenter,
                             QString::fromUtf16(kColumns[c].heading));
        y += layout.row();
        painter.drawLine(QPointF(0, y), QPointF(layout.width(), y));
        // The rule lies under the headings, and a quarter row of space follows it before the first
        // item.
        return y + layout.row() / 4;
    }

    int drawItem(QPainter& painter, const Layout& layout, const Item& item, int y) {
        switch (item.kind) {
        case Item::Line: {
            const LedgerRow& row = ledger_.row(item.gridRow);
            painter.setFont(row.opening ? layout.bold() : layout.font());
            // Grid columns 0 to 12 are read into the reused cells_ scratch, with money grouped in
            // thousands.
            ledger_.readRow(item.gridRow, 12, LedgerModel::MoneyText::Grouped, *cells_);
            for (size_t c = 0; c < std::size(kColumns); ++c) {
                const LedgerModel::CellView& cell = cells_->cell[kColumns[c].gridColumn];
                // ASCII cells are drawn left to right, so a minus sign or a date keeps its order
                // in the right-to-left painter. Other text is shortened to fit, and an empty cell
                // draws nothing.
                if (cell.isAscii)
                    painter.drawText(
                        layout.cell(c, y),
                        Qt::AlignRight | Qt::AlignVCenter | Qt::TextForceLeftToRight,
                        QString::fromLatin1(cell.ascii.data(),
                                            static_cast<qsizetype>(cell.ascii.size())));
                else if (!cell.text.isEmpty())
                    painter.drawText(layout.cell(c, y), Qt::AlignRight | Qt::AlignVCenter,
                                     elided(painter, cell.text.toString(), layout.cell(c, y)));
            }
            break;
        }
        case Item::Company:
            painter.setFont(layout.bold());
            painter.drawText(QRectF(0, y, layout.width(), layout.row()),
                             Qt::AlignRight | Qt::AlignVCenter, item.text);
            break;
        case Item::CurrencyTotal:
            painter.setFont(layout.bold());
            // The currency code goes under the currency column and its total under the
            // foreign-amount column.
            painter.drawText(layout.cell(10, y), Qt::AlignRight | Qt::AlignVCenter, item.text);
            painter.drawText(layout.cell(9, y),
                             Qt::AlignRight | Qt::AlignVCenter | Qt::TextForceLeftToRight,
                             FormatMoney(item.amount));
            break;
        case Item::AgeingTitle:
            painter.setFont(layout.bold());
            painter.drawText(
                QRectF(0, y, layout.width(), layout.row()), Qt::AlignRight | Qt::AlignVCenter,
                QStringLiteral("גיול חובות ליום ") + FormatLongDate(screen_.ageingAsOf));
            break;
        case Item::AgeingNames:
        case Item::AgeingAmounts: {
            static const QString names[] = {
                QStringLiteral("טרם הגיע מועדו"), QStringLiteral("1-30"),
                QStringLiteral("31-60"),          QStringLiteral("61-90"),
                QStringLiteral("מעל 90"),         QStringLiteral("סה\"כ")};
            painter.setFont(item.kind == Item::AgeingNames ? layout.bold() : layout.font());
            // Six equal columns, counted from the right edge: column i spans w × i to w × (i + 1)
            // from it. Names and amounts pair by index, and the last is the total.
            const double w = layout.width() / 6.0;
            for (size_t i = 0; i < 6; ++i) {
                const QRectF cell(layout.width() - w * static_cast<double>(i + 1), y, w,
                                  layout.row());
                if (item.kind == Item::AgeingNames)
                    painter.drawText(cell, Qt::AlignRight | Qt::AlignVCenter, names[i]);
                else
                    painter.drawText(cell,
                                     Qt::AlignRight | Qt::AlignVCenter | Qt::TextForceLeftToRight,
                                     FormatMoney(screen_.ageing[i]));
            }
            break;
        }
        }
        return y + layout.row();
    }

    static QString elided(const QPainter& painter, const QString& text, const QRectF& cell) {
        // ElideLeft drops characters from the text's left end and puts an ellipsis there, so the
        // text never runs past the cell's width in device pixels.
        return painter.fontMetrics().elidedText(text, Qt::ElideLeft,
                                                static_cast<int>(cell.width()));
    }

    void drawFoot(QPainter& painter, const Layout& layout, int page, int pages) const {
        painter.setFont(layout.font());
        // The page number is centred on the last row of the paint area, below every item.
        painter.drawText(QRectF(0, layout.height() - layout.row(), layout.width(), layout.row()),
                         Qt::AlignHCenter | Qt::AlignVCenter,
                         QStringLiteral("עמוד %1 מתוך %2").arg(page).arg(pages));
    }

    const LedgerModel& ledger_;
    const ModuleState& state_;
    const ReportScreen& screen_;
    std::vector<QPair<QString, QString>> heading_;
    std::vector<Item> items_;
    // One row's cells, refilled for each printed line and kept on the heap.
    std::unique_ptr<LedgerModel::RowCells> cells_ = std::make_unique<LedgerModel::RowCells>();
};

} // namespace

void WritePdf(const QString& path, const LedgerModel& ledger, const ModuleState& state,
              const ReportScreen& screen) {
    // An old file is removed first; one that cannot be removed stops the command.
    if (QFileInfo::exists(path) && !QFile::remove(path))
        throw Failure(QStringLiteral("לא ניתן למחוק את הקובץ %1").arg(Isolated(path)));
    {
        QFile probe(path); // QPdfWriter says nothing of a file it cannot make
        // Opening for writing creates the file, so a path that cannot be written fails here with
        // the system's error text, before any drawing.
        if (!probe.open(QIODevice::WriteOnly))
            throw Failure(QStringLiteral("לא ניתן ליצור את הקובץ %1: %2")
                              .arg(Isolated(path), probe.errorString()));
    }
    // The owner's only, as every output file.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    // Only a Failure removes the file before it is thrown on.
    try {
        PdfStatement(ledger, state, screen).write(path);
    } catch (const Failure&) {
        QFile::remove(path);
        throw;
    }
}

} // namespace ardcard::reports
