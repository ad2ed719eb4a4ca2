#include "connection/driver_target.h"

#include "common/failure.h"
#include "common/text_helpers.h"
#include "connection/conn_string.h"

#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QPair>
#include <algorithm>

namespace ardcard {

namespace {

using Pairs = QList<QPair<QString, QString>>;

// "a=b;c=d" into its name/value pairs, names as written and values
// unquoted: a value in braces (ODBC, "}}" for "}") or in double quotes (OLE
// DB, "\"\"" for a quote) may hold ";".
Pairs splitPairs(const QString& connStr) {
    Pairs out;
    qsizetype i = 0;
    const qsizetype n = connStr.size();
    while (i <= n) {
        qsizetype end = i;
        while (end < n && connStr[end] != u';' && connStr[end] != u'=')
            ++end;
        const QString name = connStr.sliced(i, end - i).trimmed();
        QString value;
        if (end < n && connStr[end] == u'=') {
            i = end + 1;
            const QChar open = i < n ? connStr[i] : QChar();
            const QChar close = open == u'{' ? u'}' : open == u'"' ? u'"' : QChar();
            if (!close.isNull()) {
                // Up to the closing mark; a doubled mark stands for itself.
                for (++i; i < n; ++i) {
                    if (connStr[i] == close && (i + 1 >= n || connStr[i + 1] != close))
                        break;
                    if (connStr[i] == close)
                        ++i;
                    value += connStr[i];
                }
                ++i; // past the closing mark
                // What follows it up to the next ";" belongs to no value.
                while (i < n && connStr[i] != u';')
                    ++i;
                // The driver name keeps its braces: "{SQL Server}" is how a
                // driver is named.
                if (open == u'{' &&
                    name.compare(QStringLiteral("driver"), Qt::CaseInsensitive) == 0)
                    value = u'{' + value + u'}';
            } else {
                end = connStr.indexOf(u';', i);
                if (end < 0)
                    end = n;
                value = connStr.sliced(i, end - i);
                i = end;
            }
        } else {
            i = end;
        }
        out.append({name, value});
        ++i; // past the ";"
    }
    return out;
}

QString pairValue(const Pairs& pairs, const QString& name) {
    for (const auto& [k, v] : pairs) {
        if (k.compare(name, Qt::CaseInsensitive) == 0)
            return v;
    }
    return {};
}

bool startsWithKey(const QString& connStr, const QString& key) {
    return connStr.trimmed().startsWith(key, Qt::CaseInsensitive);
}

QString odbcOptions(int timeoutSeconds) {
    return QStringLiteral("SQL_ATTR_LOGIN_TIMEOUT=%1;SQL_ATTR_CONNECTION_TIMEOUT=%1")
        .arg(timeoutSeconds);
}

QString localPath(QString path) {
    return path.replace(u'\\', u'/');
}

// A local database file: SQLite read-only when it is one, else the Access
// ODBC driver with the file.
DriverTarget fileTarget(const QString& windowsPath, const QString& odbcString, int timeoutSeconds) {
    const QString path = localPath(windowsPath);
    const QFileInfo info(path);
    if (!info.exists())
        throw Failure(QStringLiteral("קובץ בסיס הנתונים %1 לא נמצא").arg(Isolated(path)));
    // A FIFO or a device would hold the open below until someone writes to
    // it: only a file or a folder (which the drivers refuse) goes on.
    if (!info.isFile() && !info.isDir())
        throw Failure(QStringLiteral("קובץ בסיס הנתונים %1 אינו קובץ רגיל").arg(Isolated(path)));
    // A file another program holds locked fails after five seconds at the
    // most, like any other failure, rather than holding the window.
    if (IsSqliteFile(path))
        return {QStringLiteral("QSQLITE"), path,
                QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=%1")
                    .arg(std::min(timeoutSeconds, 5) * 1000)};
    return {QStringLiteral("QODBC"), odbcString, odbcOptions(timeoutSeconds)};
}

} // namespace

bool IsSqliteFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    return file.read(16) == QByteArray("SQLite format 3\0", 16);
}

DriverTarget MapConnString(const QString& connStr, int timeoutSeconds) {
    if (connStr.trimmed().isEmpty())
        throw Failure(QStringLiteral("לא הוגדר סוג בסיס נתונים: מחרוזת ההתחברות ריקה"));

    const Pairs pairs = splitPairs(connStr);
    if (startsWithKey(connStr, QStringLiteral("Provider="))) {
        const QString provider = pairValue(pairs, QStringLiteral("Provider"));
        if (provider.startsWith(QStringLiteral("Microsoft.Jet.OLEDB"), Qt::CaseInsensitive)) {
            const QString file = pairValue(pairs, QStringLiteral("Data Source"));
            const QString odbc =
                QStringLiteral("driver={Microsoft Access Driver (*.mdb)};Dbq=") + file;
            return fileTarget(file, odbc, timeoutSeconds);
        }
        if (provider.compare(QStringLiteral("sqloledb"), Qt::CaseInsensitive) == 0) {
            QString odbc = QStringLiteral("driver={SQL Server};server=") +
                           pairValue(pairs, QStringLiteral("Data Source"));
            if (pairValue(pairs, QStringLiteral("Integrated Security")).isEmpty())
                odbc += QStringLiteral(";uid=") +
                        OdbcValue(pairValue(pairs, QStringLiteral("User Id"))) +
                        QStringLiteral(";pwd=") +
                        OdbcValue(pairValue(pairs, QStringLiteral("Password")));
            else
                odbc += QStringLiteral(";Trusted_Connection=yes");
            odbc +=
                QStringLiteral(";database=") + pairValue(pairs, QStringLiteral("Initial Catalog"));
            return {QStringLiteral("QODBC"), odbc, odbcOptions(timeoutSeconds)};
        }
        throw Failure(QStringLiteral("ספק הנתונים %1 אינו נתמך").arg(provider));
    }
    if (startsWithKey(connStr, QStringLiteral("driver="))) {
        const QString driver = pairValue(pairs, QStringLiteral("driver"));
        if (driver.contains(QStringLiteral("Microsoft Access Driver"), Qt::CaseInsensitive))
            return fileTarget(pairValue(pairs, QStringLiteral("Dbq")), connStr, timeoutSeconds);
        return {QStringLiteral("QODBC"), connStr, odbcOptions(timeoutSeconds)};
    }
    if (startsWithKey(connStr, QStringLiteral("DSN=")))
        return {QStringLiteral("QODBC"), connStr, odbcOptions(timeoutSeconds)};
    throw Failure(QStringLiteral("מחרוזת התחברות לא מוכרת"));
}

} // namespace ardcard
