// Acting during a read of BIG (150000 lines): Stop or Esc keeps the lines
// read so far with their running balances, reads no further company and
// marks the totals line partial; a second fetch or a navigation ends the
// first, and only the second's result stays. Each act waits for the first
// lines in the grid, so it falls inside the read however fast the machine.
const all = 150000;
const num = (text) => Number(text.replace(/,/g, ""));
const money = (x) => {
    const [whole, cents] = x.toFixed(2).split(".");
    let out = "";
    for (let i = 0; i < whole.length; ++i)
        out += (i > 0 && (whole.length - i) % 3 === 0 ? "," : "") + whole[i];
    return out + "." + cents;
};
const whenLines = (act) => {
    const poll = () => (ui.rowCount() > 2 ? act() : ui.after(5, poll));
    ui.after(5, poll);
};
const lastBalance = () => (ui.rowCount() > 2 ? ui.cell(ui.rowCount() - 2, 11) : "-");

// Two companies: a stop in the first must not go on to the second.
ui.setText("txtCompPath", "live.db;live.db");
ui.focusOut("txtCompPath");
const stops = [
    ["CmdStop", () => ui.click("CmdStop")],
    ["Esc", () => ui.key("DocLines", "Esc")],
];
for (const [name, stop] of stops) {
    ui.clearMessages();
    ui.setText("txtAccountKey", "BIG");
    whenLines(stop);
    ui.click("ShowTransButt");
    const rows = ui.rowCount() - 2;
    let debit = 0, credit = 0, balance = 0, running = true;
    for (let r = 1; r <= rows; ++r) {
        const amount = num(ui.cell(r, 8));
        if (amount > 0)
            debit += amount;
        else
            credit -= amount;
        balance += amount;
        running = running && num(ui.cell(r, 11)) === balance;
    }
    const totals = "live.db: שורות: " + rows + " | חובה: " + money(debit) + " | זכות: " +
                   money(credit) + " | יתרה: " + money(balance) + " (נעצר - חלקי)";
    print(name + ":", "some:", rows > 0, "fewer than all:", rows < all, "running balances:",
          running, "totals of the lines:", ui.text("lblTotals") === totals, "messages:",
          ui.messages().length);
}

ui.setText("txtCompPath", "live.db");
ui.focusOut("txtCompPath");
const during = [
    ["same account again", () => ui.click("ShowTransButt")],
    ["another account", () => {
        ui.setText("txtAccountKey", "1001");
        ui.click("ShowTransButt");
    }],
    ["last account", () => ui.click("LastButt")],
];
for (const [name, act] of during) {
    ui.clearMessages();
    ui.setText("txtAccountKey", "BIG");
    whenLines(act);
    ui.click("ShowTransButt");
    print(name + ":", "key:", ui.text("txtAccountKey"), "rows:", ui.rowCount() - 2,
          "last balance:", lastBalance());
    print("  totals: [" + ui.text("lblTotals") + "]", "messages:", ui.messages().length);
}
