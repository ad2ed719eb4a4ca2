// Loads the fixture companies of the server tests once the test server and
// its private ODBC configuration are up (tests/pg/start.sh runs it):
//   pg_loader USER PASSWORD SQLDIR WORKDIR DATABASE...
// Each DATABASE gets the host product's schema and the statements of
// SQLDIR/DATABASE.sql twice: in the server database of that name, reached as
// "127.0.0.1" (the port from PGPORT) through the ODBC driver the card itself
// uses, and in WORKDIR/DATABASE.db, the SQLite file that the tests read to
// compare every output of the two engines.

#include "demo/schema.h"
#include "test_support.h"

#include <QCoreApplication>
#include <QSqlError>
#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc < 6) {
        std::fprintf(stderr, "usage: pg_loader USER PASSWORD SQLDIR WORKDIR DATABASE...\n");
        return 2;
    }
    const QStringList args = app.arguments();
    for (const QString& database : args.mid(5)) {
        const QStringList rows = fixture::sqlStatements(args[3] + u'/' + database + u".sql"_qs);
        if (rows.isEmpty() || !fixture::createDatabase(args[4], database + u".db"_qs, rows))
            return 1;
        QSqlDatabase db = QSqlDatabase::addDatabase(u"QODBC"_qs, database);
        db.setDatabaseName(u"driver={SQL Server};server=127.0.0.1;uid="_qs + args[1] +
                           u";pwd={"_qs + QString(args[2]).replace(u"}"_qs, u"}}"_qs) +
                           u"};database="_qs + database);
        QString failure = db.open() ? QString() : db.lastError().text();
        for (const QString& statement :
             ardcard::demo::SchemaStatements(ardcard::demo::Dialect::PostgreSql) + rows) {
            QSqlQuery query(db);
            if (failure.isEmpty() && !query.exec(statement))
                failure = statement.left(200) + u": "_qs + query.lastError().text();
        }
        if (!failure.isEmpty()) {
            std::fprintf(stderr, "pg_loader: %s: %s\n", qPrintable(database), qPrintable(failure));
            return 1;
        }
    }
    return 0;
}
