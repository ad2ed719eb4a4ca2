// args: --set ADatabase=periodA.db;periodB.db --set AAccount=1001 --set PeriodFrom=1/1/25 --set PeriodTo=2025-12-31
// The page's period holds for the placing's fetch. A box that holds no date,
// or a start after the end, stops the fetch before the grid is cleared; the
// properties take the same forms and refuse the same texts.
const state = () => `rows ${ui.rowCount()} ageing ${ui.text("txtAgeTotal")}`;
print("placed:", ui.text("txtPeriodFrom"), ui.text("txtPeriodTo"), card.PeriodFrom,
      card.PeriodTo, state(), "opening:", ui.cell(1, 1), ui.cell(1, 7));
const refused = [
    // [from, to]
    ["32/01/2025", "31/12/2025"],
    ["29/02/2025", "31/12/2025"],
    ["2025-13-01", ""],
    ["ינואר", ""],
    ["01/01/2025", "31/02/25"],
    ["01/02/2025", "31/01/2025"],
    ["1/2/25", "31/1/25"],
    ["2026-01-01", "31/12/2025"],
];
for (const [from, to] of refused) {
    ui.setText("txtPeriodFrom", from);
    ui.setText("txtPeriodTo", to);
    ui.click("ShowTransButt");
    const m = ui.messages().map(x => `${x.icon} ${x.title}: ${x.text}`).join("; ");
    print(`${from}-${to}:`, m, "|", state());
    ui.clearMessages();
}
const values = ["5/1/25", "2025-01-05", "05/01/2025", "1/1/99", "", "31/04/2025"];
for (const value of values) {
    for (const name of ["PeriodFrom", "PeriodTo"]) {
        card[name] = "07/07/2027";
        let shown;
        try {
            card[name] = value;
            shown = card[name];
        } catch (e) {
            shown = "thrown: " + e.message + " / kept " + card[name];
        }
        print(`${name} = "${value}":`, shown);
    }
}
// The boxes show back the dates they were read as.
ui.setText("txtPeriodFrom", "5/1/25");
ui.setText("txtPeriodTo", "2025-12-31");
ui.click("ShowTransButt");
print("fetched:", ui.text("txtPeriodFrom"), ui.text("txtPeriodTo"), state(),
      "opening:", ui.cell(1, 1), ui.cell(1, 8), "messages:", ui.messages().length);
