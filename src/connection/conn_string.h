#pragma once

#include <QString>
#include <QVariant>

namespace ardcard {

// The connection string for one of the six connection types, built from the
// values as they stand: nothing is trimmed, and a user or password that
// would cut the string is quoted (OdbcValue, OleDbValue). The server and
// database stay as given: a company-directory text "a;b" handed in as the
// database names its first company, the rest falling away at the ";".
// 1 SQL Server through ODBC, 2 SQL Server through OLE DB (integrated security
// when uid is empty), 3/4 an Access file through Jet 3.51/4.0, 5 an ODBC data
// source name (the database), 6 an Access file through the Access ODBC
// driver. Any other type gives an empty text. A Null pwd counts as empty.
QString BuildConnString(const QString& server, const QString& uid, const QVariant& pwd,
                        const QString& database, int connType);

// A value of an ODBC string: as it stands, or in braces ("}" doubled) when
// it holds ";", "{" or "}", which would otherwise end or garble it.
QString OdbcValue(const QString& value);
// A value of an OLE DB string: as it stands, or in double quotes (a quote
// doubled) when it holds ";" or starts with a quote.
QString OleDbValue(const QString& value);

} // namespace ardcard
