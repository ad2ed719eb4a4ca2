#pragma once

#include <QDate>
#include <QString>
#include <array>

namespace ardcard::reports {

// What the outputs take from the card's screen, copied by the card when a
// command runs so that no writer reaches back into a widget.
struct ReportScreen {
    QString accountKey;             // txtAccountKey
    QString accountName;            // txtAccountName
    QString address;                // txtAddress
    QString telephone;              // txtTelephone
    QString details;                // txtDetails
    QString balance;                // txtBalance
    QString shipBalance;            // txtShipBalance
    QString oblig;                  // txtOblig
    bool showHeadDetails = false;   // chkShowHeadDetails: balances and contact rows in the heading
    bool negdiName = false;         // chkNegdiName: the CSV rows carry the counter-account name
    int graphKind = 1;              // CmbGraphType list position: 0 week, 1 month, 2 quarter
    QDate periodFrom;               // txtPeriodFrom, invalid for no bound
    QDate periodTo;                 // txtPeriodTo
    QString find;                   // txtFindLines: the grid shows the lines holding it
    bool showAgeing = false;        // chkShowAgeing: the statement prints the ageing
    std::array<double, 6> ageing{}; // buckets and total, as of ageingAsOf
    QDate ageingAsOf;
};

// The statement heading's period: "01/01/2025 - 31/12/2025", "מ-01/01/2025"
// without an end, "עד 31/12/2025" without a start, empty without a period.
QString PeriodText(QDate from, QDate to);

} // namespace ardcard::reports
