// The card's three outputs: the printable statement, the CSV export with
// its page, and the graph page. The writers live in src/reports/; the card
// hands them its screen values and its ledger and shows the result.

#include "card/card.h"

#include "card/card_screen.h"
#include "common/failure.h"
#include "common/module_state.h"
#include "common/text_helpers.h"
#include "host/seams.h"
#include "ledger/ledger_model.h"
#include "reports/csv_writer.h"
#include "reports/graph_writer.h"
#include "reports/output_command.h"
#include "reports/page_markup.h"
#include "reports/pdf_writer.h"
#include "reports/report_screen.h"
#include "reports/statement_writer.h"
#include "reports/xlsx_writer.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>

namespace ardcard {

namespace {

// Copies the screen into the plain values the writers take, so they need no widgets.
reports::ReportScreen screenValues(const CardScreen& ui) {
    reports::ReportScreen s;
    s.accountKey = ui.txtAccountKey->text();
    s.accountName = ui.txtAccountName->text();
    s.address = ui.txtAddress->text();
    s.telephone = ui.txtTelephone->text();
    s.details = ui.txtDetails->text();
    s.balance = ui.txtBalance->text();
    s.shipBalance = ui.txtShipBalance->text();
    s.oblig = ui.txtOblig->text();
    s.showHeadDetails = ui.chkShowHeadDetails->isChecked();
    s.negdiName = ui.chkNegdiName->isChecked();
    s.graphKind = ui.CmbGraphType->currentIndex();
    // A date that does not parse becomes a default, invalid QDate.
    s.periodFrom = ParseClerkDate(ui.txtPeriodFrom->text()).value_or(QDate());
    s.periodTo = ParseClerkDate(ui.txtPeriodTo->text()).value_or(QDate());
    s.find = ui.txtFindLines->text();
    s.showAgeing = ui.chkShowAgeing->isChecked();
    s.ageing = moduleState().ageing;
    // Ageing is dated at the period's end, or today when that end is not a valid date.
    s.ageingAsOf = s.periodTo.isValid() ? s.periodTo : QDate::currentDate();
    return s;
}

} // namespace

void Card::PrintButt_Click() {
    // RunOutputCommand supplies the path; the lambda writes the statement there.
    reports::RunOutputCommand(reports::kStatementFile, QStringLiteral("כרטסת להדפסה"),
                              [this](const QString& path) { CreateHTML(path); });
}

void Card::CreateHTML(const QString& pFileName) {
    // The heading names the company the directories stand for now.
    GetCompDetails7(moduleState().CompanyDirText);
    // The statement reads the ledger, the shared state with the company details just loaded, and
    // the screen values.
    reports::WriteStatement(pFileName, *ledger_, moduleState(), screenValues(*ui_));
}

void Card::WriteHeader(TextFileWriter& file, const QString& pTitle, const QString& pContent) {
    reports::WriteStatementHeading(file, pTitle, pContent);
}

void Card::ExcelButt_Click() {
    reports::RunOutputCommand(reports::kCsvPageFile, QStringLiteral("קובץ לאקסל"),
                              [this](const QString& pagePath) {
                                  // The CSV is written before the page, because the page is built
                                  // with the CSV's path.
                                  const QString csvPath = reports::OutputPath(reports::kCsvFile);
                                  CreateCSV(csvPath);
                                  CreateCSV_HTML(pagePath, csvPath);
                              });
}

void Card::XlsxButt_Click() {
    // Written into the output directory and opened with the desktop's
    // spreadsheet program.
    try {
        // A fixed name in the output directory, so each export replaces the previous file.
        const QString path = reports::OutputPath(u"vltrans1.xlsx");
        CreateXLSX(path);
        // Failures while writing or opening share one error box.
        host::pageWindows().openFile(path);
    } catch (const Failure& failure) {
        host::messageBox().show(QStringLiteral("תקלה"), failure.description(),
                                host::MessageIcon::Critical);
    }
}

void Card::PdfButt_Click() {
    QFileDialog dialog(this, QStringLiteral("שמירה כ-PDF"));
    dialog.setObjectName(QStringLiteral("savePdf"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilter(QStringLiteral("PDF (*.pdf)"));
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    // The suggested name carries the account key, for example statement-1234.pdf.
    dialog.selectFile(QStringLiteral("statement-") + ui_->txtAccountKey->text() +
                      QStringLiteral(".pdf"));
    // Cancelling, or choosing nothing, writes no file.
    if (host::dialogs().exec(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    try {
        CreatePDF(dialog.selectedFiles().constFirst());
    } catch (const Failure& failure) {
        host::messageBox().show(QStringLiteral("תקלה"), failure.description(),
                                host::MessageIcon::Critical);
    }
}

void Card::CreatePDF(const QString& pFileName) {
    // Company details are refreshed before writing, as for the statement and the workbook.
    GetCompDetails7(moduleState().CompanyDirText);
    reports::WritePdf(pFileName, *ledger_, moduleState(), screenValues(*ui_));
}

void Card::CreateXLSX(const QString& pFileName) {
    GetCompDetails7(moduleState().CompanyDirText); // the company the directories stand for now
    reports::WriteXlsx(pFileName, *ledger_, moduleState(), screenValues(*ui_));
}

void Card::CreateCSV(const QString& pFileName) {
    // Only the chkNegdiName option reaches the CSV writer; it takes no other screen values.
    reports::WriteCsv(pFileName, *ledger_, moduleState(), ui_->chkNegdiName->isChecked());
}

void Card::CreateCSV_HTML(const QString& pFileName, const QString& CSVFile) {
    reports::WriteCsvPage(pFileName, CSVFile);
}

void Card::CmdGraph_Click() {
    // Read once, so the check and the writer use the same graph kind.
    const int kind = ui_->CmbGraphType->currentIndex();
    // An empty graph opens no window: an earlier page on the same path would
    // pass for the current one.
    if (!reports::GraphHasBars(moduleState().periods, kind)) {
        reports::ReportNothingToDraw();
        return;
    }
    reports::RunOutputCommand(reports::kGraphFile, QStringLiteral("גרף תנועות"),
                              [&](const QString& path) { CreateHTMLGraph(path, kind); });
}

void Card::CreateHTMLGraph(const QString& pFileName, int pGraphType) {
    // Checked again, so a direct call also writes nothing for an empty graph.
    if (!reports::GraphHasBars(moduleState().periods, pGraphType))
        return;
    GetCompDetails7(moduleState().CompanyDirText);
    const ModuleState& state = moduleState();
    // The heading takes the company's short name, loaded just above, and the key and name on
    // screen.
    reports::WriteGraph(pFileName, state.periods, pGraphType, state.company.ShortName,
                        ui_->txtAccountKey->text(), ui_->txtAccountName->text());
}

} // namespace ardcard
