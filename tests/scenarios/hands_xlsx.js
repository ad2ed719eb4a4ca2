// args: --set ADatabase=hands_b.db
// A real spreadsheet file: CreateXLSX for a container and
// the button XlsxButt, which writes vltrans1.xlsx and opens it. The files
// are read back member by member (hands_xlsx/*.xlsx.txt). The page placed
// the card on company B; the clerk then types both companies, A first, so
// the heading names company A, as the statement does.
ui.setText("txtCompPath", "hands_a.db;hands_b.db");
ui.focusOut("txtCompPath");
ui.setText("txtAccountKey", "1001");
ui.key("txtAccountKey", "Return");
print("button before a fetch:", ui.enabled("XlsxButt"), ui.text("XlsxButt"));
ui.key("txtAccountKey", "F5");

// Every line of both companies.
card.CreateXLSX("hands.xlsx");

// The button while finding: the lines shown, the find in the heading.
ui.setText("txtFindLines", "/01/24");
ui.click("XlsxButt");
print("opened:", ui.opened().map((path) => path.split("/").pop()).join(" "),
      "messages:", ui.messages().length);
