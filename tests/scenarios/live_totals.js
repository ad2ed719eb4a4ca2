// The totals line over two companies, one group per company; and the
// public members return only when the whole account (many batches) is in
// the grid, with their usual return values.
ui.setText("txtCompPath", "live.db;live_other.db");
ui.focusOut("txtCompPath");
ui.setText("txtAccountKey", "1001");
ui.click("ShowTransButt");
print("rows:", ui.rowCount() - 2);
print(ui.text("lblTotals"));

const server = conn.values().ConnServer;
const members = [
    ["ReadAllTransactions", () => {
        card.InitDocLines();
        return card.ReadAllTransactions("live.db", "BIG");
    }],
    ["ReadTransactions7", () => {
        card.InitDocLines();
        return card.ReadTransactions7("live.db", "BIG", 1, false, 0, false);
    }],
    ["ShowAccount", () => card.ShowAccount(server, "", "", 4, "live.db", "BIG")],
];
for (const [name, call] of members) {
    const result = call();
    print(name + ":", result, "rows:", ui.rowCount() - 2, "last balance:",
          ui.cell(ui.rowCount() - 2, 11));
    print("  " + ui.text("lblTotals"));
}
print("messages:", ui.messages().length);
