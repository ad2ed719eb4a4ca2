// Find within the lines over two companies: text, digits,
// an amount typed without its thousands comma, letter case ignored; the
// count "N מתוך M"; the grid, the sort, the next fetch, the statement and the
// CSV file cover only the lines shown, each with its own running balance.
ui.setText("txtCompPath", "hands_a.db;hands_b.db");
ui.focusOut("txtCompPath");
ui.setText("txtAccountKey", "1001");
ui.key("txtAccountKey", "Return");
ui.key("txtAccountKey", "F5");
// The lines shown as "row:details=balance".
const shown = () => {
    const out = [];
    for (let r = 1; r < ui.rowCount() - 1; ++r)
        out.push(ui.cell(r, 0) + ":" + ui.cell(r, 7) + "=" + ui.cell(r, 11));
    return out.join(" ");
};

// [typed] -> the count and the lines shown.
for (const typed of ["אשראי", "5003", "1234.5", "1,234.50", "-200", "iNVOICE abc", "=sum",
                     "☃", "/01/24", "zzz"]) {
    ui.setText("txtFindLines", typed);
    print(JSON.stringify(typed), "->", ui.text("lblFindCount"), "|", ui.rowCount() - 2, "|",
          shown());
}

// A sort while finding orders the lines shown; the next fetch finds again.
ui.setText("txtFindLines", "/01/24");
ui.clickGrid(0, 8);
ui.clickGrid(0, 8);
print("amount descending:", shown());
ui.clickGrid(0, 0);
ui.key("DocLines", "F5");
print("next fetch:", ui.text("lblFindCount"), "|", shown());

// The statement (":סינון" in its heading, the USD total of the lines shown:
// -55.50, not the 24.50 of all) and the CSV file.
ui.key("DocLines", "Ctrl+P");
ui.key("DocLines", "Ctrl+E");
print("windows:", ui.windows().length);

ui.setText("txtFindLines", "");
print("emptied:", JSON.stringify(ui.text("lblFindCount")), "|", ui.rowCount() - 2);
