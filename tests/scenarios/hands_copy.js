// Copy: Ctrl+C in the grid puts the selected rows (a click in the row-number
// column takes the whole row), or the selected rectangle of cells, on the
// clipboard as tab-separated text whose first line holds the header words
// without their trailing spaces. Tabs and line ends show as \t and \n.
ui.setText("txtCompPath", "hands_a.db;hands_b.db");
ui.focusOut("txtCompPath");
ui.setText("txtAccountKey", "1001");
ui.key("txtAccountKey", "Return");
ui.key("txtAccountKey", "F5");
const copied = () => {
    ui.key("DocLines", "Ctrl+C");
    return JSON.stringify(ui.clipboard());
};

// [what, the clerk's steps: a grid click (row, column) or keys] -> the text.
for (const [what, steps] of [
         ["one row", [[2, 0]]],
         ["two rows", [[2, 0], "Shift+Down"]],
         ["rows of two companies", [[5, 0], "Shift+Down", "Shift+Down"]],
         ["a rectangle: details and amount of two rows", [[2, 7], "Shift+Left", "Shift+Down"]],
         ["two rows in the order shown after a sort by amount", [[0, 8], [2, 0], "Shift+Down"]]]) {
    for (const step of steps) {
        if (typeof step === "string")
            ui.key("DocLines", step);
        else
            ui.clickGrid(step[0], step[1]);
    }
    print(what + ":", copied());
}

// While finding: the rows of the lines shown, in reading order again.
ui.clickGrid(0, 0);
ui.setText("txtFindLines", "/01/24");
ui.key("DocLines", "Ctrl+A");
print("all rows found:", copied());
