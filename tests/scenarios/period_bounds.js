// args: --set ADatabase=periodA.db;periodB.db --set AAccount=5001
// The period's ends on dates kept as text with and without a time of day
// (periodA, periodB): both ends are inside whatever the hour, and a period
// or the date order box reads by date, then transaction. Then the sort,
// which keeps the opening rows first in company order.
const rows = (show) => {
    const out = [];
    for (let r = 1; r < ui.rowCount() - 1; ++r)
        out.push(ui.cell(r, 3) ? show(r) : "פתיחה " + ui.cell(r, 8));
    return out.join(", ");
};
const cases = [
    // [from, to, date order box]
    ["10/03/2025", "20/03/2025", 0],
    ["20/03/2025", "20/03/2025", 0],
    ["09/03/2025", "09/03/2025", 0],
    ["21/03/2025", "", 0],
    ["", "10/03/2025", 0],
    ["", "", 1],
];
for (const [from, to, order] of cases) {
    ui.setText("txtPeriodFrom", from);
    ui.setText("txtPeriodTo", to);
    ui.setValue("chkDateOrder", order);
    ui.click("ShowTransButt");
    print(`${from}-${to} ${order}:`, rows(r => ui.cell(r, 3) + "=" + ui.cell(r, 11)));
}
print("messages:", ui.messages().length);
ui.setText("txtPeriodFrom", "10/03/2025");
ui.setText("txtPeriodTo", "20/03/2025");
ui.click("ShowTransButt");
for (const column of [3, 8, 11]) {
    for (const way of ["up", "down"]) {
        ui.clickGrid(0, column);
        print(`sorted ${column} ${way}:`, rows(r => ui.cell(r, 3)));
    }
}
// A fetch under a sort in force sorts the same way.
ui.click("ShowTransButt");
print("fetched sorted:", rows(r => ui.cell(r, 3)));
