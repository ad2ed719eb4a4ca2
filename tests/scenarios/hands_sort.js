// Sort any column over two companies: a header click
// sorts ascending, a second click reverses; numbers by value, dates by date,
// text in Hebrew order; "שורה" gives back the reading order (company, then
// row number). Each line keeps its running balance, the blank row stays
// last, and the sort stays in force for the next fetch.
ui.setText("txtCompPath", "hands_a.db;hands_b.db");
ui.focusOut("txtCompPath");
ui.setText("txtAccountKey", "1001");
ui.key("txtAccountKey", "Return");
ui.key("txtAccountKey", "F5");
const lines = (column) => {
    const out = [];
    for (let r = 1; r < ui.rowCount() - 1; ++r)
        out.push(ui.cell(r, column));
    return out.join(" ");
};
print("read:", lines(7), "|", lines(11));

// [header click, what it is] -> that column, then the details and balances.
for (const [column, what] of [[8, "amount up"], [8, "amount down"],
                              [1, "date up"], [1, "date down"],
                              [3, "transaction up"],
                              [7, "details up"], [7, "details down"],
                              [0, "row up"], [0, "row down"], [0, "row up again"]]) {
    ui.clickGrid(0, column);
    print(what + ":", lines(column), "|", lines(7), "|", lines(11), "| blank last:",
          ui.cell(ui.rowCount() - 1, 7) === "" && ui.cell(ui.rowCount() - 1, 0) === "");
}

ui.clickGrid(0, 1);
ui.key("DocLines", "F5");
print("next fetch:", lines(1));
