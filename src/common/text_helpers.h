#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

namespace ardcard {

// The value's text without double quotes, single quotes and commas; Null or
// empty gives an empty text. Used for account keys and CSV fields.
QString StripQuotes(const QVariant& value);

// `value` as an SQL text literal: 'value', single quotes doubled, so that a
// value from a user can never end its literal.
QString SqlText(const QString& value);

// Rebuilds `list` from a company-directory text: entries separated by ";" or
// ",", empty entries dropped, entry 0 kept empty. Returns the number of
// entries; a text with no entry returns 0 and leaves `list` as it was.
int SplitCompanyDirs(const QString& text, QStringList& list);

// Left-to-right text (a path, a file name) set inside a Hebrew message, in
// directional isolates so that it reads in its own order and leaves the
// sentence around it in its own.
QString Isolated(const QString& leftToRight);

// The value as a number: nothing for Null, for text that is not a number,
// and for infinities and NaN, which no amount or quantity can be (a REAL
// column may hold them, and text such as "inf" reads as them).
std::optional<double> ToNumber(const QVariant& value);

// Null helpers of the ledger and the pages.
QString NullToText(const QVariant& value, const QString& fallback);
double NullToZero(const QVariant& value);
// "&nbsp;" for Null, otherwise the value's ordinary text (PlainText).
QString NullToNbsp(const QVariant& value);

// The ordinary text of a value: numbers in their plain form (PlainNumber),
// dates as yyyy-mm-dd, everything else as Qt converts it.
QString PlainText(const QVariant& value);

// A number in its shortest plain form: at most 15 significant digits, no
// grouping, no trailing zeros, no decimal point for whole numbers, never an
// exponent ("2", "1234.5", "0.1", "1000000000000000").
QString PlainNumber(double value);

// A date as a clerk types it: "dd/mm/yyyy", "d/m/yy" (a two-digit year is
// 2000 to 2099) or "yyyy-mm-dd", blanks around it ignored. Nothing for a
// text that is not a date; an invalid QDate for an empty text.
std::optional<QDate> ParseClerkDate(const QString& text);

// A date out of a value that may hold a date, a date-time or ISO text
// ("2024-03-01", "2024-03-01 00:00:00", "2024-03-01T10:00:00"). Invalid for
// Null and for anything else.
QDate ToDate(const QVariant& value);

// The directory every output page is written to: the user's temporary
// directory (TMPDIR as it is set, made absolute, else the platform's
// default). Qt's own answer resolves the path and comes back empty for a
// directory that does not exist, which would put the pages at the root of
// the file system; taken as set, such a directory makes the writing fail,
// and the command says so.
//
// When other users may write the temporary directory (the system's shared
// one), the pages go to a private subdirectory of it instead, "ardcard-" and
// the user's id, made on first use (owner only) and checked to be the
// user's own before every use: no other user can read the pages or take
// their names first. Throws Failure when it cannot be made or is not the
// user's own.
QString TempDirectory();

} // namespace ardcard
