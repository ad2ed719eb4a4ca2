#pragma once

#include <QDate>
#include <QString>
#include <QVariantList>

namespace ardcard {

// The SQL of the journal read of one account. The account key is a text
// literal with its single quotes doubled (SqlText): a key that holds a quote
// reads that account and no other.
//
// The count query only scales the progress bar. Without a period or date
// order the main query has no ordering clause, so lines (and the running
// balance) follow the order the database returns them in.

// The lines a fetch reads: all of them, or those whose ValueDate falls
// within a period (both ends included, whatever time of day the column
// holds; a bound may be missing), and in date order when asked or when a
// bound is set. The bounds are bound values, never part of the SQL text.
struct JournalPeriod {
    QDate from;
    QDate to;
    bool dateOrder = false;

    bool bounded() const { return from.isValid() || to.isValid(); }
    bool ordered() const { return dateOrder || bounded(); }
    // The values of the period's placeholders, in order.
    QVariantList values() const;
};

QString JournalCountSql(const QString& accountKey, bool onlyOpen, bool incNegdiName,
                        const JournalPeriod& period = {});
QString JournalMainSql(const QString& accountKey, bool onlyOpen, bool incNegdiName,
                       const JournalPeriod& period = {});

// The lines before a period's start under the fetch's other conditions:
// "Lines" and "Opening", the signed sum of their SuF (a DebitCredit of 1
// counts negative, any other value positive). One placeholder: the start.
QString JournalOpeningSql(const QString& accountKey, bool onlyOpen, bool incNegdiName);

// The keys of every account with lines a fetch would read in the period
// ("AccountKey"), in order.
QString JournalAccountsSql(const JournalPeriod& period);

// The open lines (FullMatch 0) up to a day, whatever the period's start and
// the "only open" option say: "AgeDate" (DueDate, ValueDate where it is
// Null) and "Amount", the signed sum of their SuF on that date. One
// placeholder: the day after the last day.
QString JournalAgeingSql(const QString& accountKey, bool incNegdiName);

} // namespace ardcard
