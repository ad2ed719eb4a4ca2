/*
 * Creates every widget of the card, names it, and stores it in the matching CardScreen field,
 * which is how the card's other code reaches its boxes, buttons and grid. BuildCardScreen is the
 * single entry point: it sets right-to-left direction and the Arial family on the card, then
 * stacks the rows returned by the group builders in a fixed top-to-bottom order. The small
 * factories keep the shared settings in one place: unlimited text length, read-only left-to-right
 * money boxes, buttons that never become the default, and pictures taken from the style's standard
 * icons. Every widget is created with a parent, so Qt frees them with the card.
 */
#include "card/card_screen.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>
#include <limits>

namespace ardcard {

namespace {

// Sets the object name and hands back the same pointer with its own type, so a factory can create,
// name and keep a widget in one expression.
template <typename W> W* named(W* widget, const QString& objectName) {
    widget->setObjectName(objectName);
    return widget;
}

// An empty tooltip leaves the label without one.
QLabel* label(QWidget* parent, const QString& objectName, const QString& caption,
              const QString& toolTip = {}) {
    auto* l = named(new QLabel(caption, parent), objectName);
    if (!toolTip.isEmpty())
        l->setToolTip(toolTip);
    return l;
}

// A box holds whatever the database or a container puts into it: a line
// edit's own limit of 32,767 characters would cut a long company-directory
// text in the middle of a path, and the cut text is what the fetch reads.
QLineEdit* textBox(QWidget* parent, const QString& objectName) {
    QLineEdit* box = named(new QLineEdit(parent), objectName);
    box->setMaxLength(std::numeric_limits<int>::max());
    return box;
}

// Money boxes show what the lookup formatted; the clerk does not edit them.
QLineEdit* moneyBox(QWidget* parent, const QString& objectName) {
    // Built on textBox, so it keeps the unlimited length.
    QLineEdit* box = textBox(parent, objectName);
    box->setReadOnly(true);
    // Left alignment and left-to-right direction override the card's right-to-left setting, so
    // figures keep their usual reading order.
    box->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    box->setLayoutDirection(Qt::LeftToRight);
    return box;
}

QPushButton* button(QWidget* parent, const QString& objectName, const QString& caption,
                    const QString& toolTip = {}) {
    auto* b = named(new QPushButton(caption, parent), objectName);
    if (!toolTip.isEmpty())
        b->setToolTip(toolTip);
    // Without autoDefault the button does not become the default one when focused, so pressing
    // Enter in a box inside a dialog does not press it.
    b->setAutoDefault(false);
    return b;
}

// A picture that reacts to the mouse: a standard icon on a label.
QLabel* picture(QWidget* parent, const QString& objectName, QStyle::StandardPixmap icon,
                const QString& toolTip = {}) {
    auto* l = named(new QLabel(parent), objectName);
    // A 22-pixel icon centred in a fixed 26-pixel square leaves two pixels on each side; the icon
    // comes from the parent's style, so parent must not be null.
    l->setPixmap(parent->style()->standardIcon(icon).pixmap(22, 22));
    // The pointing cursor only marks the picture as clickable; no click handling is set up here.
    l->setCursor(Qt::PointingHandCursor);
    l->setFixedSize(26, 26);
    l->setAlignment(Qt::AlignCenter);
    if (!toolTip.isEmpty())
        l->setToolTip(toolTip);
    return l;
}

// A bar made of an outline and a fill whose width the journal read sets.
void progressBar(QWidget* parent, const QString& frameName, const QString& fillName, QFrame*& frame,
                 QFrame*& fill) {
    frame = named(new QFrame(parent), frameName);
    frame->setFrameShape(QFrame::Box);
    frame->setFixedSize(160, 14);
    fill = named(new QFrame(frame), fillName);
    // The fill sits one pixel inside the 160 by 14 outline with zero width, so a bar starts empty;
    // a full bar is 158 wide and 12 high.
    fill->setGeometry(1, 1, 0, 12);
    // The fill paints its Window colour, which is set to the palette's Highlight colour below.
    fill->setAutoFillBackground(true);
    QPalette palette = fill->palette();
    palette.setColor(QPalette::Window, palette.color(QPalette::Highlight));
    fill->setPalette(palette);
}

// A check box whose caption is the label beside it.
void option(QGridLayout* grid, int row, QWidget* parent, QCheckBox*& box, QLabel*& caption,
            const QString& boxName, const QString& labelName, const QString& text) {
    box = named(new QCheckBox(parent), boxName);
    caption = label(parent, labelName, text);
    // setBuddy links the caption to its box for keyboard focus, and the pointing cursor marks the
    // caption as part of the option.
    caption->setBuddy(box);
    caption->setCursor(Qt::PointingHandCursor);
    // The box goes in column 0 and the caption in column 1 of the given row; right to left, that
    // puts the box rightmost.
    grid->addWidget(box, row, 0);
    grid->addWidget(caption, row, 1);
}

QGroupBox* accountGroup(CardScreen& ui, QWidget* card) {
    auto* group =
        named(new QGroupBox(QStringLiteral("פרטי החשבון"), card), QStringLiteral("fraAccount"));
    auto* grid = new QGridLayout(group);

    // The double-click tooltips on Label1, Label2, Label8 and Label7 match the searches the lookup
    // runs from those labels; LblDetails also searches but carries no tooltip.
    ui.Label1 = label(group, QStringLiteral("Label1"), QStringLiteral(":מפתח חשבון"),
                      QStringLiteral("תקתוק כפול לחיפוש לפי מפתח חשבון"));
    ui.txtAccountKey = textBox(group, QStringLiteral("txtAccountKey"));
    ui.imgAccKey = picture(group, QStringLiteral("imgAccKey"), QStyle::SP_FileDialogInfoView);
    ui.Label2 = label(group, QStringLiteral("Label2"), QStringLiteral(":שם חשבון"),
                      QStringLiteral("תקתוק כפול לחיפוש לפי חלק משם החשבון"));
    ui.txtAccountName = textBox(group, QStringLiteral("txtAccountName"));
    ui.Label8 = label(group, QStringLiteral("Label8"), QStringLiteral(":טלפון"),
                      QStringLiteral("תקתוק כפול לחיפוש לפי טלפון"));
    ui.txtTelephone = textBox(group, QStringLiteral("txtTelephone"));
    ui.Label7 = label(group, QStringLiteral("Label7"), QStringLiteral(":כתובת"),
                      QStringLiteral("תקתוק כפול לחיפוש לפי חלק מהכתובת"));
    ui.txtAddress = textBox(group, QStringLiteral("txtAddress"));
    ui.LblDetails = label(group, QStringLiteral("LblDetails"), QStringLiteral("פרטים:"));
    ui.txtDetails = textBox(group, QStringLiteral("txtDetails"));
    ui.Label9 = label(group, QStringLiteral("Label9"), QStringLiteral(":עיר"));
    ui.txtCity = textBox(group, QStringLiteral("txtCity"));
    ui.txtZip = textBox(group, QStringLiteral("txtZip"));
    // The zip box is capped at 80 pixels, so it shares row 2 with the district box.
    ui.txtZip->setMaximumWidth(80);
    ui.Label23 = label(group, QStringLiteral("Label23"), QStringLiteral("שכונה:"));
    ui.txtDistrict = textBox(group, QStringLiteral("txtDistrict"));
    ui.Label24 = label(group, QStringLiteral("Label24"), QStringLiteral("סוכן:"));
    ui.txtAgent = textBox(group, QStringLiteral("txtAgent"));

    // Right to left: column 0 is the rightmost, so each caption stands to the
    // right of its box.
    grid->addWidget(ui.Label1, 0, 0);
    grid->addWidget(ui.txtAccountKey, 0, 1);
    grid->addWidget(ui.imgAccKey, 0, 2);
    grid->addWidget(ui.Label2, 0, 3);
    // Name, address and agent span columns 4 and 5; in row 2, district and zip take those columns
    // singly.
    grid->addWidget(ui.txtAccountName, 0, 4, 1, 2);
    grid->addWidget(ui.Label8, 1, 0);
    grid->addWidget(ui.txtTelephone, 1, 1, 1, 2);
    grid->addWidget(ui.Label7, 1, 3);
    grid->addWidget(ui.txtAddress, 1, 4, 1, 2);
    grid->addWidget(ui.Label9, 2, 0);
    grid->addWidget(ui.txtCity, 2, 1, 1, 2);
    grid->addWidget(ui.Label23, 2, 3);
    grid->addWidget(ui.txtDistrict, 2, 4);
    grid->addWidget(ui.txtZip, 2, 5);
    grid->addWidget(ui.LblDetails, 3, 0);
    grid->addWidget(ui.txtDetails, 3, 1, 1, 2);
    grid->addWidget(ui.Label24, 3, 3);
    grid->addWidget(ui.txtAgent, 3, 4, 1, 2);
    // Spare width is split 2 to 3 between the first and second columns of boxes.
    grid->setColumnStretch(1, 2);
    grid->setColumnStretch(4, 3);
    return group;
}

QGroupBox* balanceGroup(CardScreen& ui, QWidget* card) {
    auto* group =
        named(new QGroupBox(QStringLiteral("יתרות"), card), QStringLiteral("fraBalances"));
    auto* grid = new QGridLayout(group);
    // All three balances use read-only money boxes that the lookup fills.
    ui.Label3 = label(group, QStringLiteral("Label3"), QStringLiteral(":יתרה"));
    ui.txtBalance = moneyBox(group, QStringLiteral("txtBalance"));
    ui.Label10 = label(group, QStringLiteral("Label10"), QStringLiteral(":אובליגו"));
    ui.txtOblig = moneyBox(group, QStringLiteral("txtOblig"));
    ui.Label17 = label(group, QStringLiteral("Label17"), QStringLiteral(" יתרת משלוח:"));
    ui.txtShipBalance = moneyBox(group, QStringLiteral("txtShipBalance"));
    grid->addWidget(ui.Label3, 0, 0);
    grid->addWidget(ui.txtBalance, 0, 1);
    grid->addWidget(ui.Label10, 1, 0);
    grid->addWidget(ui.txtOblig, 1, 1);
    grid->addWidget(ui.Label17, 2, 0);
    grid->addWidget(ui.txtShipBalance, 2, 1);
    // An empty, stretching fourth row keeps the three rows at the top of the group.
    grid->setRowStretch(3, 1);
    return group;
}

QHBoxLayout* companyRow(CardScreen& ui, QWidget* card) {
    auto* row = new QHBoxLayout;
    ui.Label4 = label(card, QStringLiteral("Label4"), QStringLiteral(":מחיצות ארדקו"));
    ui.txtCompPath = textBox(card, QStringLiteral("txtCompPath"));
    ui.Image1 = picture(card, QStringLiteral("Image1"), QStyle::SP_DriveNetIcon,
                        QStringLiteral("התחברות לארדקו חלונות"));
    ui.cmdSave = button(card, QStringLiteral("cmdSave"), QStringLiteral("שמור הגדרות"));
    row->addWidget(ui.Label4);
    // The directory box takes all spare width, because its text can name several directories.
    row->addWidget(ui.txtCompPath, 1);
    row->addWidget(ui.Image1);
    row->addWidget(ui.cmdSave);
    return row;
}

QGroupBox* navigationGroup(CardScreen& ui, QWidget* card) {
    auto* group =
        named(new QGroupBox(QStringLiteral("מעבר בין חשבונות"), card), QStringLiteral("fraNav"));
    auto* row = new QHBoxLayout(group);
    // Buttons are added first to last; right to left, First shows at the right.
    ui.FirstButt = button(group, QStringLiteral("FirstButt"), QStringLiteral("החשבון הראשון"),
                          QStringLiteral("לחשבון הראשון"));
    ui.PrevButt = button(group, QStringLiteral("PrevButt"), QStringLiteral("החשבון הקודם"),
                         QStringLiteral("לחשבון הקודם"));
    ui.NextButt = button(group, QStringLiteral("NextButt"), QStringLiteral("החשבון הבא"),
                         QStringLiteral("לחשבון הבא"));
    ui.LastButt = button(group, QStringLiteral("LastButt"), QStringLiteral("החשבון האחרון"),
                         QStringLiteral("לחשבון האחרון"));
    row->addWidget(ui.FirstButt);
    row->addWidget(ui.PrevButt);
    row->addWidget(ui.NextButt);
    row->addWidget(ui.LastButt);
    return group;
}

QGroupBox* fetchGroup(CardScreen& ui, QWidget* card) {
    auto* group = named(new QGroupBox(QStringLiteral("תנועות"), card), QStringLiteral("fraFetch"));
    auto* grid = new QGridLayout(group);
    ui.ShowTransButt =
        button(group, QStringLiteral("ShowTransButt"), QStringLiteral("שליפת תנועות"));
    ui.CmdStop = button(group, QStringLiteral("CmdStop"), QStringLiteral("עצור"));
    // Each bar writes its outline and fill into the CardScreen fields passed by reference.
    progressBar(group, QStringLiteral("ProgressFrame"), QStringLiteral("ProgressFill"),
                ui.ProgressFrame, ui.ProgressFill);
    progressBar(group, QStringLiteral("ProgressFrame2"), QStringLiteral("ProgressFill2"),
                ui.ProgressFrame2, ui.ProgressFill2);
    grid->addWidget(ui.ShowTransButt, 0, 0);
    grid->addWidget(ui.CmdStop, 0, 1);
    // Centring keeps the fixed-size outlines at 160 pixels as the group widens.
    grid->addWidget(ui.ProgressFrame, 1, 0, 1, 2, Qt::AlignCenter);
    grid->addWidget(ui.ProgressFrame2, 2, 0, 1, 2, Qt::AlignCenter);
    return group;
}

QGroupBox* optionsGroup(CardScreen& ui, QWidget* card) {
    auto* group =
        named(new QGroupBox(QStringLiteral("אפשרויות"), card), QStringLiteral("fraOptions"));
    auto* grid = new QGridLayout(group);
    // Each option puts a check box and its caption into the given row and stores both in ui.
    option(grid, 0, group, ui.ChkOnlyOpenTrans, ui.Label14, QStringLiteral("ChkOnlyOpenTrans"),
           QStringLiteral("Label14"), QStringLiteral("רק פתוחות?"));
    option(grid, 1, group, ui.chkNegdiName, ui.Label21, QStringLiteral("chkNegdiName"),
           QStringLiteral("Label21"), QStringLiteral("שם חשבון נגדי באקסל?"));
    option(grid, 2, group, ui.chkShowHeadDetails, ui.Label11, QStringLiteral("chkShowHeadDetails"),
           QStringLiteral("Label11"), QStringLiteral("הדפס פרטי חשבון?"));
    option(grid, 3, group, ui.ChkOnlyGraph, ui.Label15, QStringLiteral("ChkOnlyGraph"),
           QStringLiteral("Label15"), QStringLiteral("קריאת תנועות לגרף בלבד?"));
    grid->setColumnStretch(1, 1);
    return group;
}

QGroupBox* periodGroup(CardScreen& ui, QWidget* card) {
    auto* group = named(new QGroupBox(QStringLiteral("תקופה"), card), QStringLiteral("fraPeriod"));
    auto* grid = new QGridLayout(group);
    ui.lblPeriodFrom = label(group, QStringLiteral("lblPeriodFrom"), QStringLiteral("מתאריך:"));
    ui.txtPeriodFrom = textBox(group, QStringLiteral("txtPeriodFrom"));
    ui.lblPeriodTo = label(group, QStringLiteral("lblPeriodTo"), QStringLiteral("עד תאריך:"));
    ui.txtPeriodTo = textBox(group, QStringLiteral("txtPeriodTo"));
    // Both date boxes share the placeholder and tooltip; the period code parses whatever text they
    // hold.
    for (QLineEdit* box : {ui.txtPeriodFrom, ui.txtPeriodTo}) {
        box->setPlaceholderText(QStringLiteral("dd/mm/yyyy"));
        box->setToolTip(QStringLiteral("ריק: ללא גבול"));
    }
    // The buddies pass keyboard focus from the date captions to their boxes.
    ui.lblPeriodFrom->setBuddy(ui.txtPeriodFrom);
    ui.lblPeriodTo->setBuddy(ui.txtPeriodTo);
    grid->addWidget(ui.lblPeriodFrom, 0, 0);
    grid->addWidget(ui.txtPeriodFrom, 0, 1);
    grid->addWidget(ui.lblPeriodTo, 1, 0);
    grid->addWidget(ui.txtPeriodTo, 1, 1);
    option(grid, 2, group, ui.chkDateOrder, ui.lblDateOrder, QStringLiteral("chkDateOrder"),
           QStringLiteral("lblDateOrder"), QStringLiteral("לפי סדר תאריכים?"));
    return group;
}

QGroupBox* ageingGroup(CardScreen& ui, QWidget* card) {
    auto* group =
        named(new QGroupBox(QStringLiteral("גיול חובות"), card), QStringLiteral("fraAgeing"));
    auto* grid = new QGridLayout(group);
    // Five buckets sit in columns 0 to 4 and the total in column 5, matching ageing[0] to
    // ageing[4] and ageing[5] as showAgeing fills them.
    const QString captions[] = {QStringLiteral("טרם הגיע מועדו"), QStringLiteral("1-30"),
                                QStringLiteral("31-60"), QStringLiteral("61-90"),
                                QStringLiteral("מעל 90")};
    for (int i = 0; i < 5; ++i) {
        // The object names txtAge0 to txtAge4 follow the index.
        ui.txtAge[i] = moneyBox(group, QStringLiteral("txtAge%1").arg(i));
        grid->addWidget(label(group, QStringLiteral("lblAge%1").arg(i), captions[i]), 0, i);
        grid->addWidget(ui.txtAge[i], 1, i);
    }
    ui.txtAgeTotal = moneyBox(group, QStringLiteral("txtAgeTotal"));
    grid->addWidget(label(group, QStringLiteral("lblAgeTotal"), QStringLiteral("סה\"כ")), 0, 5);
    grid->addWidget(ui.txtAgeTotal, 1, 5);
    auto* print = new QHBoxLayout;
    ui.chkShowAgeing = named(new QCheckBox(group), QStringLiteral("chkShowAgeing"));
    ui.lblShowAgeing =
        label(group, QStringLiteral("lblShowAgeing"), QStringLiteral("הדפס גיול חובות?"));
    ui.lblShowAgeing->setBuddy(ui.chkShowAgeing);
    print->addWidget(ui.chkShowAgeing);
    print->addWidget(ui.lblShowAgeing);
    print->addStretch(1);
    // The print option spans all six columns under the amounts.
    grid->addLayout(print, 2, 0, 1, 6);
    return group;
}

QHBoxLayout* findRow(CardScreen& ui, QWidget* card) {
    auto* row = new QHBoxLayout;
    ui.lblFindLines = label(card, QStringLiteral("lblFindLines"), QStringLiteral("חיפוש בתנועות:"));
    ui.txtFindLines = textBox(card, QStringLiteral("txtFindLines"));
    // A clear button lets the clerk empty the search in one click.
    ui.txtFindLines->setClearButtonEnabled(true);
    ui.lblFindLines->setBuddy(ui.txtFindLines);
    ui.lblFindCount = label(card, QStringLiteral("lblFindCount"), QString());
    row->addWidget(ui.lblFindLines);
    row->addWidget(ui.txtFindLines, 1);
    row->addWidget(ui.lblFindCount);
    return row;
}

QGroupBox* outputGroup(CardScreen& ui, QWidget* card) {
    auto* group = named(new QGroupBox(QStringLiteral("הצגה"), card), QStringLiteral("fraOutputs"));
    auto* grid = new QGridLayout(group);
    ui.PrintButt = button(group, QStringLiteral("PrintButt"), QStringLiteral("הצגה להדפסה"));
    ui.ExcelButt = button(group, QStringLiteral("ExcelButt"), QStringLiteral("הצגה לאקסל"));
    ui.PdfButt = button(group, QStringLiteral("PdfButt"), QStringLiteral("שמירה כ-PDF"));
    ui.XlsxButt = button(group, QStringLiteral("XlsxButt"), QStringLiteral("קובץ Excel"));
    ui.Label16 = label(group, QStringLiteral("Label16"), QStringLiteral("סוג הגרף:"));
    ui.CmbGraphType = named(new QComboBox(group), QStringLiteral("CmbGraphType"));
    ui.CmbGraphType->addItems(
        {QStringLiteral("שבועי"), QStringLiteral("חודשי"), QStringLiteral("רבעוני")});
    ui.CmbGraphDate = named(new QComboBox(group), QStringLiteral("CmbGraphDate"));
    ui.CmbGraphDate->addItems(
        {QStringLiteral("לפי תאריך התנועה"), QStringLiteral("לפי תאריך ערך")});
    ui.CmdGraph = button(group, QStringLiteral("CmdGraph"), QStringLiteral("גרף"));
    ui.Label16->setBuddy(ui.CmbGraphType);
    grid->addWidget(ui.PrintButt, 0, 0);
    grid->addWidget(ui.PdfButt, 0, 1);
    grid->addWidget(ui.ExcelButt, 0, 2);
    grid->addWidget(ui.XlsxButt, 0, 3);
    grid->addWidget(ui.Label16, 1, 0);
    grid->addWidget(ui.CmbGraphType, 1, 1);
    grid->addWidget(ui.CmbGraphDate, 1, 2);
    grid->addWidget(ui.CmdGraph, 2, 0, 1, 4);
    return group;
}

QTableView* ledgerGrid(QWidget* card) {
    auto* grid = named(new QTableView(card), QStringLiteral("DocLines"));
    // Cells are selected one at a time and never edited in place; the grid only shows the ledger.
    grid->setSelectionBehavior(QAbstractItemView::SelectItems);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setAlternatingRowColors(true);
    grid->setWordWrap(false);
    grid->verticalHeader()->setVisible(false);
    // With the vertical header hidden, rows are the font's height plus six pixels.
    grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 6);
    grid->horizontalHeader()->setSectionsClickable(true);
    grid->horizontalHeader()->setSortIndicatorShown(true);
    // The indicator is shown, but -1 marks no column as sorted.
    grid->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    grid->horizontalHeader()->setDefaultAlignment(Qt::AlignLeading | Qt::AlignVCenter);
    // Columns open as wide as their headers; a short header ("מט") must not
    // leave its codes cut to an ellipsis.
    grid->horizontalHeader()->setMinimumSectionSize(
        grid->fontMetrics().horizontalAdvance(QStringLiteral("00000")));
    // A minimum of 160 pixels keeps some rows visible when the window is small.
    grid->setMinimumHeight(160);
    return grid;
}

QHBoxLayout* footerRow(CardScreen& ui, QWidget* card) {
    auto* row = new QHBoxLayout;
    ui.Label12 = label(card, QStringLiteral("Label12"), QStringLiteral("חיש - תנועה"));
    ui.Label13 = label(card, QStringLiteral("Label13"), QStringLiteral("לארדקו"));
    ui.Label22 = label(card, QStringLiteral("Label22"), QStringLiteral("גירסה 5.0518"));
    ui.Label25 = label(card, QStringLiteral("Label25"), QStringLiteral("XL"));
    ui.lblMakerName =
        label(card, QStringLiteral("lblMakerName"), QStringLiteral("צוות כרטיס החשבון"));
    ui.lblMakerPhone =
        label(card, QStringLiteral("lblMakerPhone"), QStringLiteral("טלפון: 03-5550100"));
    ui.lblMakerWeb = label(card, QStringLiteral("lblMakerWeb"), QStringLiteral("ardcard.example"));
    // Label12 and Label25 share one bold copy of Label12's font.
    QFont title = ui.Label12->font();
    title.setBold(true);
    ui.Label12->setFont(title);
    ui.Label25->setFont(title);
    // Titles go on one side, then a stretch, then the three maker labels on the other.
    for (QLabel* l : {ui.Label12, ui.Label13, ui.Label25, ui.Label22})
        row->addWidget(l);
    row->addStretch(1);
    for (QLabel* l : {ui.lblMakerName, ui.lblMakerPhone, ui.lblMakerWeb})
        row->addWidget(l);
    return row;
}

} // namespace

void BuildCardScreen(CardScreen& ui, QWidget* card) {
    // Children inherit right to left unless they set their own direction, as the money boxes do.
    card->setLayoutDirection(Qt::RightToLeft);
    QFont font = card->font();
    font.setFamily(QStringLiteral("Arial"));
    // Only the family changes; size and the other font settings stay those of the card.
    card->setFont(font);

    auto* top = new QHBoxLayout;
    // Account details get three parts of the width and balances one.
    top->addWidget(accountGroup(ui, card), 3);
    top->addWidget(balanceGroup(ui, card), 1);

    auto* commands = new QHBoxLayout;
    // Navigation gets two parts of the width and fetching one.
    commands->addWidget(navigationGroup(ui, card), 2);
    commands->addWidget(fetchGroup(ui, card), 1);

    auto* settings = new QHBoxLayout;
    settings->addWidget(optionsGroup(ui, card), 1);
    settings->addWidget(periodGroup(ui, card), 1);
    settings->addWidget(outputGroup(ui, card), 1);

    // Constructed with the card as parent, this becomes the card's layout, and it takes ownership
    // of the row layouts added to it.
    auto* main = new QVBoxLayout(card);
    main->addLayout(top);
    main->addLayout(companyRow(ui, card));
    main->addLayout(commands);
    main->addLayout(settings);
    main->addWidget(ageingGroup(ui, card));
    main->addLayout(findRow(ui, card));
    // The grid is stored in ui before it is added, and its stretch of 1 gives it all spare height.
    ui.DocLines = ledgerGrid(card);
    main->addWidget(ui.DocLines, 1);
    ui.lblTotals = label(card, QStringLiteral("lblTotals"), QString());
    // Totals can be selected and copied, and plain-text format keeps any markup in them from being
    // rendered.
    ui.lblTotals->setTextInteractionFlags(Qt::TextSelectableByMouse);
    ui.lblTotals->setTextFormat(Qt::PlainText);
    main->addWidget(ui.lblTotals);
    main->addLayout(footerRow(ui, card));
}

} // namespace ardcard
