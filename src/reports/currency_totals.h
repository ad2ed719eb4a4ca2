#pragma once

#include "common/module_state.h"

#include <array>

namespace ardcard {
class LedgerModel;
}

namespace ardcard::reports {

// The foreign amounts per currency (ids 1 to kCurrencyCount) of the lines
// the grid shows, summed in the order they were read; with every line shown,
// the fetch's own totals. The statement, its PDF and the spreadsheet file
// print them under the lines.
std::array<double, kCurrencyCount + 1> ShownCurrencyTotals(const LedgerModel& ledger,
                                                           const ModuleState& state);

} // namespace ardcard::reports
