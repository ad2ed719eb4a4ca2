/*
 * Builds the connection string for each of the six connection types from a server, user, password
 * and database. User and password are quoted by ODBC or OLE DB rules, while server and database
 * are inserted as given. The file-based types join the server directory and the file name through
 * filePath. splitPairs in driver_target.cpp reads these strings back, undoing the braces and
 * doubled quotes.
 */
#include "connection/conn_string.h"

namespace ardcard {

namespace {
// The server directory and the database file name, one backslash between.
QString filePath(const QString& server, const QString& database) {
    // With an empty server the database is the whole path. "C:\data" with "card.mdb" gives
    // "C:\data\card.mdb", and a server that already ends in a backslash gets no second one.
    if (server.isEmpty())
        return database;
    if (server.endsWith(u'\\'))
        return server + database;
    return server + u'\\' + database;
}
} // namespace

QString OdbcValue(const QString& value) {
    // Only ";", "{" and "}" force braces, and only "}" is doubled inside them: "a;b}" becomes
    // "{a;b}}}".
    if (!value.contains(u';') && !value.contains(u'{') && !value.contains(u'}'))
        return value;
    QString braced = value;
    braced.replace(QStringLiteral("}"), QStringLiteral("}}"));
    return u'{' + braced + u'}';
}

QString OleDbValue(const QString& value) {
    // A quote inside the value but not at its start does not on its own cause quoting; once
    // quoted, "x;y\"" becomes "\"x;y\"\"\"".
    if (!value.contains(u';') && !value.startsWith(u'"') && !value.startsWith(u'\''))
        return value;
    QString quoted = value;
    quoted.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

QString BuildConnString(const QString& server, const QString& uid, const QVariant& pwd,
                        const QString& database, int connType) {
    const QString p = pwd.isNull() ? QString() : pwd.toString();
    switch (connType) {
    case 1:
        return QStringLiteral("driver={SQL Server};server=") + server + QStringLiteral(";uid=") +
               OdbcValue(uid) + QStringLiteral(";pwd=") + OdbcValue(p) +
               QStringLiteral(";database=") + database;
    case 2:
        // An empty uid selects integrated security, and the password is then left out entirely.
        if (uid.isEmpty())
            return QStringLiteral("Provider=sqloledb;Data Source=") + server +
                   QStringLiteral(";Integrated Security=SSPI;Persist Security Info=False"
                                  ";Initial Catalog=") +
                   database;
        return QStringLiteral("Provider=sqloledb;Data Source=") + server +
               QStringLiteral(";User Id=") + OleDbValue(uid) + QStringLiteral(";Password=") +
               OleDbValue(p) + QStringLiteral(";Initial Catalog=") + database;
    case 3:
        return QStringLiteral("Provider=Microsoft.Jet.OLEDB.3.51;Data Source=") +
               filePath(server, database);
    case 4:
        return QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=") +
               filePath(server, database);
    case 5:
        return QStringLiteral("DSN=") + database + QStringLiteral(";uid=") + OdbcValue(uid) +
               QStringLiteral(";pwd=") + OdbcValue(p);
    case 6:
        return QStringLiteral("driver={Microsoft Access Driver (*.mdb)};Dbq=") +
               filePath(server, database) + QStringLiteral(";uid=") + OdbcValue(uid) +
               QStringLiteral(";pwd=") + OdbcValue(p);
    default:
        return {};
    }
}

} // namespace ardcard
