/*
 * Gives the per-currency foreign totals: the fetch's own totals when the grid shows every held
 * row, otherwise a sum over the shown rows.
 */
#include "reports/currency_totals.h"

#include "ledger/ledger_model.h"

namespace ardcard::reports {

std::array<double, kCurrencyCount + 1> ShownCurrencyTotals(const LedgerModel& ledger,
                                                           const ModuleState& state) {
    if (ledger.dataRowCount() == ledger.heldRowCount())
        return state.CurrencyTotals;
    std::array<double, kCurrencyCount + 1> totals{};
    for (int r = 1; r <= ledger.dataRowCount(); ++r) {
        const LedgerRow& row = ledger.row(r);
        // Opening rows and ids outside 1 to kCurrencyCount add nothing, and slot 0 always stays 0.
        if (!row.opening && row.currencyId >= 1 && row.currencyId <= kCurrencyCount)
            totals[static_cast<size_t>(row.currencyId)] += row.foreignAmount;
    }
    return totals;
}

} // namespace ardcard::reports
