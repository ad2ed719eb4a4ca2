// args: --set ADatabase=hands_a.db
// The clerk's keyboard: Enter in a search box searches by
// that box, each shortcut does its command from any control, Esc stops a
// running fetch and otherwise clears the find box.
ui.setText("txtCompPath", "hands_a.db");
ui.focusOut("txtCompPath");

// Enter: [box, typed text] -> the account found and the search kind.
for (const [box, typed] of [["txtAccountKey", "1002"], ["txtAccountName", "דפוס"],
                            ["txtTelephone", "09-5550005"]]) {
    ui.setText(box, typed);
    ui.key(box, "Return");
    print("Enter in", box, typed + ":", ui.text("txtAccountKey"), ui.text("txtAccountName"),
          card.PubSearchBy);
}

// Stepping through the accounts: [control, keys] -> the account on show.
// A line edit, a button and the grid all pass the keys to the card.
for (const [control, keys] of [["DocLines", "Ctrl+Home"], ["DocLines", "Ctrl+PgDown"],
                               ["txtAccountName", "Ctrl+PgDown"], ["txtAccountKey", "Ctrl+End"],
                               ["txtFindLines", "Ctrl+PgUp"], ["ShowTransButt", "Ctrl+Home"]]) {
    ui.key(control, keys);
    print(keys, "in", control + ":", ui.text("txtAccountKey"));
}

ui.key("txtAccountKey", "F5");
print("F5: lines", ui.rowCount() - 2, "print enabled", ui.enabled("PrintButt"));

ui.key("DocLines", "Ctrl+F");
print("Ctrl+F: focus", ui.focus());

// Esc with no fetch running: the find box empties and every line shows.
for (const control of ["DocLines", "txtFindLines"]) {
    ui.setText("txtFindLines", "תשלום");
    const found = ui.rowCount() - 2;
    ui.key(control, "Esc");
    print("Esc in", control + ": find", JSON.stringify(ui.text("txtFindLines")), "lines", found,
          "->", ui.rowCount() - 2, "count", JSON.stringify(ui.text("lblFindCount")));
}

// The outputs: each key opens one more page window, on its file.
for (const keys of ["Ctrl+P", "Ctrl+E", "Ctrl+G", "Ctrl+I"]) {
    ui.key("txtAccountName", keys);
    const w = ui.windows();
    print(keys + ": windows", w.length, w[w.length - 1][0].split("/").pop());
}
print("messages:", ui.messages().length);

// Esc during the fetch of 60,000 lines stops it: the lines read so far stay,
// nothing is added after the stop, and the totals line says it is partial.
ui.setText("txtAccountKey", "1005");
ui.key("txtAccountKey", "Return");
let atStop = -1;
ui.after(20, () => {
    ui.key("DocLines", "Esc");
    atStop = ui.rowCount() - 2;
});
ui.key("txtAccountKey", "F5");
const partial = ui.rowCount() - 2;
print("Esc during the fetch: stopped", atStop >= 0 && partial < 60000, "kept", partial === atStop,
      "partial", ui.text("lblTotals").includes("נעצר"));
ui.key("txtAccountKey", "F5");
print("F5 again: lines", ui.rowCount() - 2);
