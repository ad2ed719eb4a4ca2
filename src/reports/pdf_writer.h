#pragma once

#include <QString>

namespace ardcard {
class LedgerModel;
struct ModuleState;
} // namespace ardcard

namespace ardcard::reports {

struct ReportScreen;

// The statement as a PDF file: the same content as the page statement
// (heading, the lines the grid shows by company, opening rows, currency
// totals, the ageing when chosen) on A4 portrait pages laid out right to
// left, the column headings on every page and "עמוד N מתוך M" at the foot.
// Drawn page by page with Qt's own PDF writer, which embeds the fonts, so
// that a statement of any length takes little memory. Throws Failure; a
// failed file is removed.
void WritePdf(const QString& path, const LedgerModel& ledger, const ModuleState& state,
              const ReportScreen& screen);

} // namespace ardcard::reports
