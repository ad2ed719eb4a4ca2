#pragma once

#include <QString>

namespace ardcard {
class LedgerModel;
struct ModuleState;
} // namespace ardcard

namespace ardcard::reports {

struct ReportScreen;

// The lines the grid shows as a spreadsheet file (.xlsx), typed: one sheet
// "תנועות" laid out right to left (past the rows a sheet holds, the lines go
// on in "תנועות 2" and so on), the company, account key and name (and the
// period and find when set) in the first rows, then a bold, frozen header row
// with an autofilter; dates as dates ("dd/mm/yyyy"), amounts and balances as
// numbers ("#,##0.00", negatives in red), references and ids as numbers,
// text as text in full Unicode (never a formula); the columns of the CSV
// file; opening rows bold; under the lines one total row per currency.
// Memory does not grow with the lines. Throws Failure; a failed file is
// removed.
void WriteXlsx(const QString& path, const LedgerModel& ledger, const ModuleState& state,
               const ReportScreen& screen);

} // namespace ardcard::reports
