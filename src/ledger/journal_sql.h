#pragma once

#include <QString>

namespace ardcard {

// The SQL of the journal read of one account. The account key is a text
// literal with its single quotes doubled (SqlText): a key that holds a quote
// reads that account and no other.
//
// The count query only scales the progress bar; the main query has no
// ordering clause, so lines (and the running balance) follow the order the
// database returns them in.
QString JournalCountSql(const QString& accountKey, bool onlyOpen, bool incNegdiName);
QString JournalMainSql(const QString& accountKey, bool onlyOpen, bool incNegdiName);

} // namespace ardcard
