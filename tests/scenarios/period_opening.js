// args: --set ADatabase=periodA.db;periodB.db --set AAccount=1001
// The balance brought forward into 2025: an opening row for each company
// with lines before it (periodB has none in 2025, 7001's earlier lines are
// matched and cancel out), with and without "only open"; then the
// statement, the CSV and the PDF of it, the heading of a half-open period,
// and a PDF of pages.
const fetch = (key, from, to, onlyOpen) => {
    if (ui.text("txtAccountKey") !== key) {
        ui.setText("txtAccountKey", key);
        ui.dblclick("Label1");
    }
    card.PeriodFrom = from;
    card.PeriodTo = to;
    ui.setValue("ChkOnlyOpenTrans", onlyOpen);
    ui.click("ShowTransButt");
};
for (const [key, onlyOpen] of [["1001", 0], ["1001", 1], ["7001", 0], ["7001", 1]]) {
    fetch(key, "01/01/2025", "31/12/2025", onlyOpen);
    print(key, "only open", onlyOpen);
    for (let r = 1; r < ui.rowCount() - 1; ++r) {
        const cells = [];
        for (let c = 0; c < ui.colCount(); ++c)
            cells.push(ui.cell(r, c));
        print(cells[3] ? `  ${cells[3]}: ${cells[8]} -> ${cells[11]}` : "  " + JSON.stringify(cells));
    }
}
fetch("1001", "01/01/2025", "31/12/2025", 0);
ui.click("PrintButt");
ui.click("ExcelButt");
card.CreatePDF("statement-1001.pdf");
ui.click("PdfButt"); // the save dialog, cancelled
print("dialogs:", ui.dialogs());
fetch("7001", "01/01/2025", "", 0);
card.CreateHTML("from-7001.htm");
fetch("7001", "", "31/12/2025", 0);
card.CreateHTML("to-7001.htm");
// A hundred lines and more run over two pages.
fetch("6001", "01/01/2025", "31/12/2025", 0);
print("6001:", ui.text("txtAccountName"), "rows", ui.rowCount());
card.CreatePDF("statement-6001.pdf");
print("messages:", ui.messages().length);
