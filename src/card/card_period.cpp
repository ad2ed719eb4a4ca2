// The card's period: the two date boxes and the date order a fetch reads
// by, the properties that set them, and the ageing of the open lines that
// every fetch fills in.

#include "card/card.h"

#include "card/card_screen.h"
#include "common/failure.h"
#include "common/formats.h"
#include "common/module_state.h"
#include "common/text_helpers.h"
#include "host/seams.h"
#include "ledger/journal_sql.h"
#include "ledger/ledger_model.h"

#include <QCheckBox>
#include <QLineEdit>
#include <cmath>

namespace ardcard {

namespace {

const QString& periodTitle() {
    static const QString title = QStringLiteral("תקופה");
    return title;
}

QString invalidDate(const QString& text) {
    return QStringLiteral("תאריך לא תקין: ") + text;
}

} // namespace

// Fills period and returns true when both boxes parse and are in order; otherwise problem gets the
// message and period holds only its date order. A box that parses to an invalid date is accepted
// as an open bound.
bool Card::period(JournalPeriod& period, QString* problem) const {
    period.dateOrder = ui_->chkDateOrder->isChecked();
    const std::optional<QDate> from = ParseClerkDate(ui_->txtPeriodFrom->text());
    const std::optional<QDate> to = ParseClerkDate(ui_->txtPeriodTo->text());
    if (!from || !to) {
        *problem = invalidDate((!from ? ui_->txtPeriodFrom : ui_->txtPeriodTo)->text());
        return false;
    }
    // Order is checked only when both ends are real dates.
    if (from->isValid() && to->isValid() && *from > *to) {
        *problem = QStringLiteral("תאריך ההתחלה מאוחר מתאריך הסיום");
        return false;
    }
    period.from = *from;
    period.to = *to;
    return true;
}

bool Card::takePeriod() {
    JournalPeriod p;
    QString problem;
    if (!period(p, &problem)) {
        host::messageBox().show(periodTitle(), problem, host::MessageIcon::Information);
        return false;
    }
    // The boxes show back the dates they were read as.
    ui_->txtPeriodFrom->setText(FormatLongDate(p.from));
    ui_->txtPeriodTo->setText(FormatLongDate(p.to));
    return true;
}

QString Card::periodFrom() const {
    const std::optional<QDate> date = ParseClerkDate(ui_->txtPeriodFrom->text());
    // Unparseable text reads as empty rather than failing; only the setters throw.
    return date ? FormatLongDate(*date) : QString();
}

QString Card::periodTo() const {
    const std::optional<QDate> date = ParseClerkDate(ui_->txtPeriodTo->text());
    return date ? FormatLongDate(*date) : QString();
}

void Card::setPeriodFrom(const QString& value) {
    const std::optional<QDate> date = ParseClerkDate(value);
    // A value that does not parse leaves the box unchanged.
    if (!date)
        throw Failure(invalidDate(value));
    ui_->txtPeriodFrom->setText(FormatLongDate(*date));
}

void Card::setPeriodTo(const QString& value) {
    const std::optional<QDate> date = ParseClerkDate(value);
    if (!date)
        throw Failure(invalidDate(value));
    ui_->txtPeriodTo->setText(FormatLongDate(*date));
}

void Card::showAgeing() {
    const auto& ageing = moduleState().ageing;
    // ageing[5] holds the total; with no held rows and a zero total, every box is blanked instead
    // of showing 0.00.
    const bool empty = ledger().heldRowCount() == 0 && ageing[5] == 0.0;
    for (int i = 0; i < 5; ++i)
        ui_->txtAge[i]->setText(empty ? QString() : FormatMoney(ageing[static_cast<size_t>(i)]));
    ui_->txtAgeTotal->setText(empty ? QString() : FormatMoney(ageing[5]));
}

QVariantList Card::Ageing() const {
    QVariantList out;
    for (const double amount : moduleState().ageing)
        out.append(std::round(amount * 100.0) / 100.0);
    return out;
}

} // namespace ardcard
