// A headless run never waits on the connection dialog; an amount that is no
// finite number fails its company's read like any non-number, earlier lines
// keeping their balances; balance boxes hide Inf and NaN; a key's quote is
// part of the key on every path that fetches.
ui.click("Image1");
print("dialogs:", ui.dialogs().join(","));

ui.setText("txtCompPath", "harden.db");
ui.focusOut("txtCompPath");
const lines = () => {
    const out = [];
    for (let r = 1; r < ui.rowCount() - 1; ++r)
        out.push(ui.cell(r, 7) + "=" + ui.cell(r, 8) + "/" + ui.cell(r, 11));
    return out.join(" ");
};
const failures = () => ui.messages().map((m) => m.title + ": " + m.text).join(" | ");

// N7 ("abc") is the plain non-number the others must match.
for (const key of ["N1", "N2", "N3", "N4", "N5", "N6", "N7"]) {
    ui.clearMessages();
    ui.setText("txtAccountKey", key);
    ui.click("ShowTransButt");
    print(key + ":", lines(), "|", failures());
}

ui.clearMessages();
ui.setText("txtAccountKey", "INF1");
ui.dblclick("Label1");
print("INF1 boxes:", "[" + ui.text("txtBalance") + "]", "[" + ui.text("txtOblig") + "]",
      "[" + ui.text("txtShipBalance") + "]", ui.messages().length);

const quoted = [
    ["name search", () => {
        ui.setText("txtAccountName", "גרש");
        ui.dblclick("Label2");
        ui.click("ShowTransButt");
    }],
    ["typed Q1", () => {
        ui.setText("txtAccountKey", "Q1");
        ui.click("ShowTransButt");
    }],
    ["typed 10'0,1", () => {
        ui.setText("txtAccountKey", "10'0,1");
        ui.click("ShowTransButt");
    }],
    ["ReadAllTransactions Q'1", () => {
        card.InitDocLines();
        print("  returned:", card.ReadAllTransactions("harden.db", "Q'1"));
    }],
    ["ReadAllTransactions 10'0,1", () => {
        card.InitDocLines();
        print("  returned:", card.ReadAllTransactions("harden.db", "10'0,1"));
    }],
    ["ShowAccount Q'1", () => {
        card.ShowAccount(conn.values().ConnServer, "", "", 4, "harden.db", "Q'1");
    }],
];
for (const [name, act] of quoted) {
    act();
    print(name + ":", ui.text("txtAccountKey"), "rows:", ui.rowCount() - 2, lines());
}
print("messages:", ui.messages().length);
