// The open debt of 2001 by days late as of the period's end, whatever its
// start and "only open" say: each line's amount is a power of two, so the
// sums name the lines in each bucket. A day earlier moves every line over
// its edge and leaves out the lines of the last day.
ui.setText("txtCompPath", "periodA.db;periodB.db");
ui.focusOut("txtCompPath");
ui.setText("txtAccountKey", "2001");
ui.dblclick("Label1");
const cases = [
    // [from, to, only open]
    ["01/12/2025", "31/12/2025", 0],
    ["01/12/2025", "31/12/2025", 1],
    ["01/12/2025", "30/12/2025", 0],
];
const boxes = ["txtAge0", "txtAge1", "txtAge2", "txtAge3", "txtAge4", "txtAgeTotal"];
for (const [from, to, onlyOpen] of cases) {
    card.PeriodFrom = from;
    card.PeriodTo = to;
    ui.setValue("ChkOnlyOpenTrans", onlyOpen);
    ui.click("ShowTransButt");
    print(`${from}-${to} ${onlyOpen}:`, JSON.stringify(card.Ageing()), "|",
          boxes.map(b => ui.text(b)).join(" "));
}
// Printed when asked for, under the statement's lines.
ui.setValue("chkShowAgeing", 1);
card.CreatePDF("ageing-2001.pdf");
// The boxes are emptied with the grid.
ui.click("FirstButt");
print("first:", ui.text("txtAccountKey"), JSON.stringify(boxes.map(b => ui.text(b))));
print("messages:", ui.messages().length);
