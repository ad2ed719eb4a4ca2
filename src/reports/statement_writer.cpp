/*
 * Writes the card's statement as an HTML page. WriteStatement opens one TextFileWriter and passes
 * it through the helpers in page order: the head with today's date, the heading block, the column
 * headings, one table row per grid line with company separators, a closing rule, the currency
 * totals, the ageing when chosen, and the shared page footer. Every helper appends to the same
 * file. writeColumnHeadings opens the table that the rows, totals and ageing are all written into,
 * so the call order in WriteStatement is the page's structure. Cells run from grid column 12 down
 * to 0, so the page reads right to left.
 */
#include "reports/statement_writer.h"

#include "common/formats.h"
#include "common/module_state.h"
#include "common/text_file_writer.h"
#include "ledger/ledger_model.h"
#include "reports/currency_totals.h"
#include "reports/page_markup.h"

#include <QDate>
#include <algorithm>
#include <memory>

namespace ardcard::reports {

namespace {

// A rule across the table's 14 columns. Thick rules frame the column headings and close the lines;
// thin ones frame the company separators and the ageing.
constexpr char16_t kRuleThick[] = u"  <tr><td colspan='14'><hr noshade size='2'></td></tr>";
constexpr char16_t kRuleThin[] = u"  <tr><td colspan='14'><hr noshade size='1'></td></tr>";
// Shared by the separator, totals and ageing rows. writeRows keeps its own ASCII copy of the same
// markup.
constexpr char16_t kRowOpen[] = u"  <tr bgcolor='#FFFFFF' align='right'>";
constexpr char16_t kInnerTable[] =
    u"<table width='100%' border='0' cellpadding='1' cellspacing='1'>";

// Grid columns 12 down to 0; the grid's last four columns stay on screen.
constexpr int kLastPrintedColumn = LedgerModel::kColumns - 5;

// Opens the document and its style, then prints today's date at the left above the heading. The
// body stays open for the rest of the page.
void writeHead(TextFileWriter& file) {
    file.writeLine(u"<HTML>");
    file.writeLine(u"<HEAD>");
    file.writeLine(kTitleLine);
    file.writeLine(kCharsetLine);
    file.writeLine(u"<style>.MyClass1{font-size : 10pt; color: blue;}");
    file.writeLine(u"       .Title1 {font-size : 12pt; color: blue; font-weight : bold;}");
    file.writeLine(u"       TD {font-size : 10pt; color: black;}");
    file.writeLine(u"</style>");
    file.writeLine(u"</HEAD>");
    file.writeLine(u"<BODY class=MyClass1 BGCOLOR='#FFFFFF' TEXT='#000000' LINK='#0000FF' "
                   u"VLINK='#800080'>");
    file.write(u"<p align='left'>");
    file.write(FormatLongDate(QDate::currentDate()));
    file.writeLine(u"</p>");
}

// Two cells side by side: the left 40% holds the balances, and the right 60% holds the company,
// account, period and find, then the contact rows. When showHeadDetails is off, the left cell's
// inner table is still written, but empty. WriteStatementHeading drops any row whose value is
// empty, so an unset period or find leaves no line.
void writeHeadingBlock(TextFileWriter& file, const ModuleState& state, const ReportScreen& screen) {
    file.writeLine(kInnerTable);
    file.writeLine(u" <tr align=right><td width='40%'>");
    file.writeLine(kInnerTable);
    if (screen.showHeadDetails) {
        WriteStatementHeading(file, QStringLiteral(":יתרת הנהח"), screen.balance);
        WriteStatementHeading(file, QStringLiteral(":יתרת משלוח"), screen.shipBalance);
        WriteStatementHeading(file, QStringLiteral(":אובליגו"), screen.oblig);
    }
    file.writeLine(u"</table>");
    file.writeLine(u" </td>");
    file.writeLine(u" <td width='60%'>");
    file.writeLine(kInnerTable);
    // The company's short name is trimmed of spaces; the other values go in as the screen holds
    // them.
    WriteStatementHeading(file, QStringLiteral(":שם החברה"),
                          TrimSpaces(state.company.ShortName).toString());
    WriteStatementHeading(file, QStringLiteral(":מפתח החשבון"), screen.accountKey);
    WriteStatementHeading(file, QStringLiteral(":שם החשבון"), screen.accountName);
    WriteStatementHeading(file, QStringLiteral(":תקופה"),
                          PeriodText(screen.periodFrom, screen.periodTo));
    WriteStatementHeading(file, QStringLiteral(":סינון"), screen.find);
    if (screen.showHeadDetails) {
        WriteStatementHeading(file, QStringLiteral(":כתובת"), screen.address);
        WriteStatementHeading(file, QStringLiteral(":טלפון"), screen.telephone);
        WriteStatementHeading(file, QStringLiteral(":פרטים"), screen.details);
    }
    file.writeLine(u"</table>");
    file.writeLine(u" </td></tr>");
    file.writeLine(u"</table>");
}

// Opens the table that holds the lines, totals and ageing; it is not closed here.
void writeColumnHeadings(TextFileWriter& file) {
    file.writeLine(kInnerTable);
    file.writeLine(kRuleThick);
    file.writeLine(u"  <tr bgcolor='white' align='right'>");
    // The grid's order reversed, so that a right-to-left reader meets the
    // first column at the right.
    static constexpr const char16_t* kHeadings[] = {
        u"תמחיר", u"יתרה שח",   u"מטבע",  u"סכום מטח", u"סכום",  u"פרטים", u"אסמ 2",
        u"אסמ 1", u"תאריך ערך", u"תנועה", u"מנה",      u"תאריך", u"שורה",
    };
    // Thirteen headings, one per printed column, in the order writeRows writes the cells (grid
    // column 12 first).
    for (const char16_t* heading : kHeadings) {
        file.write(u"    <td>");
        file.write(heading);
        file.writeLine(u"</td>");
    }
    file.writeLine(u"  </tr>");
    file.writeLine(kRuleThick);
}

// A bold row spanning the table, naming the company directory of the lines that follow it.
void writeCompanySeparator(TextFileWriter& file, const QString& companyDirectory) {
    file.writeLine(kRuleThin);
    file.writeLine(kRowOpen);
    file.write(u"    <td colspan='14'><b>");
    WriteEscaped(file, companyDirectory);
    file.writeLine(u"</b></td>");
    file.writeLine(u"  </tr>");
    file.writeLine(kRuleThin);
}

// A cell's text escaped for the page; a formatted number or date has
// nothing to escape.
void writeCell(TextFileWriter& file, const LedgerModel::CellView& cell) {
    if (cell.isAscii)
        file.writeAscii(cell.ascii);
    else
        WriteEscaped(file, cell.text);
}

// Writes one table row per grid line, each with the cells of columns kLastPrintedColumn down to 0.
void writeRows(TextFileWriter& file, const LedgerModel& ledger, const ModuleState& state) {
    // The row markup is ASCII, written as bytes with its line ends: these
    // lines are most of a large statement.
    static constexpr std::string_view kRowOpenLine = "  <tr bgcolor='#FFFFFF' align='right'>\r\n";
    static constexpr std::string_view kCellOpen = "    <td>";
    static constexpr std::string_view kCellClose = "</td>\r\n";
    static constexpr std::string_view kRowClose = "  </tr>\r\n";

    // With one company directory no separator is written and rowDetail is never read.
    const bool severalCompanies = state.CompanyDirCount > 1;
    int lastCompany = 0;
    // The lines are grid rows 1 to gridRowCount()-2. For example, a grid of 12 rows prints rows 1
    // to 10, leaving out row 0 and the last row.
    const int lastDataRow = ledger.gridRowCount() - 2;
    // A scratch of some kilobytes, kept off the stack.
    const auto cells = std::make_unique<LedgerModel::RowCells>();
    for (int r = 1; r <= lastDataRow; ++r) {
        if (severalCompanies) {
            // Rows of one directory that are not consecutive (after a sort)
            // each get their own separator.
            const int company = ledger.rowDetail(r).CompIndex;
            if (company != lastCompany) {
                writeCompanySeparator(file, companyDir(state, company));
                lastCompany = company;
            }
        }
        file.writeAscii(kRowOpenLine);
        // readRow fills cells 0 to kLastPrintedColumn with their shown text, amounts with grouped
        // digits. The same scratch is refilled for every row.
        ledger.readRow(r, kLastPrintedColumn, LedgerModel::MoneyText::Grouped, *cells);
        // Written from the highest column down, to match the order of kHeadings.
        for (int c = kLastPrintedColumn; c >= 0; --c) {
            file.writeAscii(kCellOpen);
            writeCell(file, cells->cell[c]);
            file.writeAscii(kCellClose);
        }
        file.writeAscii(kRowClose);
    }
}

void writeCurrencyTotals(TextFileWriter& file, const LedgerModel& ledger,
                         const ModuleState& state) {
    // Index 0 of the totals is not read. Each currency 1 to kCurrencyCount gets a row unless its
    // total is exactly zero.
    const std::array<double, kCurrencyCount + 1> totals = ShownCurrencyTotals(ledger, state);
    for (int n = 1; n <= kCurrencyCount; ++n) {
        const double total = totals[static_cast<size_t>(n)];
        if (total == 0.0)
            continue;
        // Two empty cells, the code, the total, then nine empty cells. This puts the code under
        // the currency heading and the total under the foreign-amount heading.
        file.writeLine(kRowOpen);
        file.writeLine(u"    <td colspan='2'></td>");
        file.write(u"    <td align='right'>");
        WriteEscaped(file, state.CurrencyCodes[n]);
        file.writeLine(u"</td>");
        file.write(u"    <td align='right'>");
        file.write(FormatMoney(total));
        file.writeLine(u"</td>");
        file.writeLine(u"    <td colspan='9'></td>");
        file.writeLine(u"  </tr>");
    }
}

// The ageing of the open lines: a heading with its as-of date, the five
// buckets and the total under their names.
void writeAgeing(TextFileWriter& file, const ReportScreen& screen) {
    file.writeLine(kRuleThin);
    file.writeLine(kRowOpen);
    file.write(u"    <td colspan='14'><b>גיול חובות ליום ");
    file.write(FormatLongDate(screen.ageingAsOf));
    file.writeLine(u"</b></td>");
    file.writeLine(u"  </tr>");
    // Right to left, as the lines: the first bucket at the right, the total
    // at the left.
    static constexpr const char16_t* kBuckets[] = {u"סה\"כ", u"מעל 90", u"61-90",
                                                   u"31-60", u"1-30",   u"טרם הגיע מועדו"};
    // Two empty cells, then six cells of span 2: 2 + 6 × 2 = 14 columns, the width of the rules.
    file.writeLine(kRowOpen);
    file.writeLine(u"    <td colspan='2'></td>");
    for (const char16_t* bucket : kBuckets) {
        file.write(u"    <td colspan='2'>");
        WriteEscaped(file, bucket);
        file.writeLine(u"</td>");
    }
    file.writeLine(u"  </tr>");
    file.writeLine(kRowOpen);
    file.writeLine(u"    <td colspan='2'></td>");
    // Right to left: the last bucket (the total) is written first.
    auto reversed = screen.ageing;
    // After the reversal, ageing[5] (the total) comes first, under the first name of kBuckets, and
    // ageing[0] comes last, under the last name.
    std::reverse(reversed.begin(), reversed.end());
    for (const double amount : reversed) {
        file.write(u"    <td colspan='2'>");
        file.write(FormatMoney(amount));
        file.writeLine(u"</td>");
    }
    file.writeLine(u"  </tr>");
}

} // namespace

// An invalid QDate is an open bound. With both bounds invalid, the empty result makes
// WriteStatementHeading drop the period row.
QString PeriodText(QDate from, QDate to) {
    if (from.isValid() && to.isValid())
        return FormatLongDate(from) + QStringLiteral(" - ") + FormatLongDate(to);
    if (from.isValid())
        return QStringLiteral("מ-") + FormatLongDate(from);
    if (to.isValid())
        return QStringLiteral("עד ") + FormatLongDate(to);
    return {};
}

// Empty content writes nothing, so callers pass optional values without checking them. The value
// goes in the left 70% cell and the title in the right 30% cell, so a right-to-left reader meets
// the title first.
void WriteStatementHeading(TextFileWriter& file, const QString& title, const QString& content) {
    if (content.isEmpty())
        return;
    file.writeLine(u"  <tr>");
    file.write(u"     <td width='70%' align='right'><b>");
    WriteEscaped(file, content);
    file.writeLine(u"</b></td>");
    file.write(u"     <td width='30%' align='right'><b>");
    WriteEscaped(file, title);
    file.writeLine(u"</b></td>");
    file.writeLine(u"  </tr>");
}

void WriteStatement(const QString& path, const LedgerModel& ledger, const ModuleState& state,
                    const ReportScreen& screen) {
    TextFileWriter file(path, TextFileWriter::Unmappable::CharacterReference);
    writeHead(file);
    writeHeadingBlock(file, state, screen);
    writeColumnHeadings(file);
    writeRows(file, ledger, state);
    // The thick rule closes the lines before the totals and the optional ageing.
    file.writeLine(kRuleThick);
    writeCurrencyTotals(file, ledger, state);
    if (screen.showAgeing)
        writeAgeing(file, screen);
    WritePageFooter(file);
    file.close();
}

} // namespace ardcard::reports
