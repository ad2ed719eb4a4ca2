// env: TMPDIR=../harden_csv
// The spreadsheet export of lines whose texts hold line breaks, a tab, NUL
// and formula starts: one record per line, text guarded, numbers as they
// are. TMPDIR is relative (it names this run's own directory): the page
// window still gets an absolute path.
ui.setText("txtCompPath", "harden.db");
ui.focusOut("txtCompPath");
ui.setText("txtAccountKey", "CSV1");
ui.setValue("chkNegdiName", 1);
ui.click("ShowTransButt");
print("rows:", ui.rowCount() - 2);
ui.click("ExcelButt");
const page = ui.windows()[0][0];
print("page absolute:", page.startsWith("/"), "clean:", !page.includes("/../"),
      "name:", page.endsWith("/harden_csv/vltrans1.htm"));
print("messages:", ui.messages().length);
