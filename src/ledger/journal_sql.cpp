/*
 * Builds the SQL text for reading one account's journal: a line count, the main line select, an
 * opening balance, an ageing sum and the list of accounts that have lines. Every query is
 * assembled from the same table list and condition helpers, so the posted, not-fixed and type
 * filters and the counter-account joins stay alike across them. Period bounds appear as "?"
 * placeholders whose values JournalPeriod::values() gives in the same order, start first. The
 * opening and ageing queries end with one more placeholder for the caller to bind.
 */
#include "ledger/journal_sql.h"

#include "common/text_helpers.h"

namespace ardcard {

namespace {

// The counter names need Accounts joined twice, as CAcc and DAcc; condition() ties them to the
// credit and debit IDs, so both helpers must get the same flag.
QString tableList(bool incNegdiName) {
    QString sql = QStringLiteral(" FROM JurnalTrans, JurnalTransMoves, Currencies");
    if (incNegdiName)
        sql += QStringLiteral(", Accounts CAcc, Accounts DAcc");
    return sql;
}

// Posted (Status 1), not fixed, ordinary journal transactions of the account.
// With counter names both counter accounts are joined, so a transaction whose
// debit or credit account is missing from Accounts is not read at all.
QString condition(const QString& accountKey, bool onlyOpen, bool incNegdiName) {
    QString sql = QStringLiteral(" WHERE JurnalTrans.Status = 1");
    sql += QStringLiteral(" And JurnalTrans.FixedID = 0");
    sql += QStringLiteral(" And JurnalTrans.TransID = JurnalTransMoves.TransID");
    // The key enters the text as a quoted literal, so the only bound values are the period's
    // placeholders.
    sql += QStringLiteral(" And JurnalTransMoves.AccountKey = ") + SqlText(accountKey);
    sql += QStringLiteral(" And Currencies.CurrencyCode = JurnalTrans.CurrencyCode");
    sql += QStringLiteral(" And JurnalTrans.Type = 0");
    if (incNegdiName) {
        sql += QStringLiteral(" And CAcc.AccountKey = JurnalTrans.TransCredID");
        sql += QStringLiteral(" And DAcc.AccountKey = JurnalTrans.TransDebID");
    }
    // With onlyOpen set, only lines whose FullMatch is 0 are read.
    if (onlyOpen)
        sql += QStringLiteral(" And (JurnalTransMoves.FullMatch = 0)");
    return sql;
}

// The period's bounds as placeholders; the end compares with the next day,
// so that a date-time on the last day is inside.
QString periodCondition(const JournalPeriod& period) {
    QString sql;
    // A placeholder is added only for a valid bound, matching values(); a period with only an end
    // has one placeholder.
    if (period.from.isValid())
        sql += QStringLiteral(" And JurnalTrans.ValueDate >= ?");
    if (period.to.isValid())
        sql += QStringLiteral(" And JurnalTrans.ValueDate < ?");
    return sql;
}

// The signed SuF of a line: a DebitCredit of 1 counts negative.
const QString kSignedSuF =
    QStringLiteral("Sum(CASE WHEN JurnalTransMoves.DebitCredit = 1 THEN -JurnalTransMoves.SuF"
                   " ELSE JurnalTransMoves.SuF END)");

} // namespace

QVariantList JournalPeriod::values() const {
    QVariantList out;
    if (from.isValid())
        out << from;
    // The bound is the day after the end: an end of 31 March binds 1 April, so a ValueDate of 31
    // March 23:59 is still read.
    if (to.isValid())
        out << to.addDays(1);
    return out;
}

QString JournalCountSql(const QString& accountKey, bool onlyOpen, bool incNegdiName,
                        const JournalPeriod& period) {
    // The count uses the same tables and conditions as the main query, so it counts the lines the
    // main query returns.
    return QStringLiteral("SELECT Count(JurnalTrans.TransID) As RecCount") +
           tableList(incNegdiName) + condition(accountKey, onlyOpen, incNegdiName) +
           periodCondition(period);
}

QString JournalAccountsSql(const JournalPeriod& period) {
    // The conditions leave out the account key and the counter joins, so an account is listed even
    // when its counter account is missing from Accounts.
    return QStringLiteral("SELECT DISTINCT JurnalTransMoves.AccountKey FROM JurnalTrans, "
                          "JurnalTransMoves, Currencies WHERE JurnalTrans.Status = 1"
                          " And JurnalTrans.FixedID = 0"
                          " And JurnalTrans.TransID = JurnalTransMoves.TransID"
                          " And Currencies.CurrencyCode = JurnalTrans.CurrencyCode"
                          " And JurnalTrans.Type = 0") +
           periodCondition(period) + QStringLiteral(" ORDER BY JurnalTransMoves.AccountKey");
}

QString JournalOpeningSql(const QString& accountKey, bool onlyOpen, bool incNegdiName) {
    // No period condition applies here; the single trailing placeholder is the period's start.
    // Over no lines the Sum is Null while Lines is 0.
    return QStringLiteral("SELECT Count(JurnalTrans.TransID) As Lines, ") + kSignedSuF +
           QStringLiteral(" As Opening") + tableList(incNegdiName) +
           condition(accountKey, onlyOpen, incNegdiName) +
           QStringLiteral(" And JurnalTrans.ValueDate < ?");
}

QString JournalAgeingSql(const QString& accountKey, bool incNegdiName) {
    // DueDate where it is set, otherwise ValueDate; grouping by this expression gives one row per
    // age date.
    const QString ageDate = QStringLiteral("Coalesce(JurnalTrans.DueDate, JurnalTrans.ValueDate)");
    return QStringLiteral("SELECT ") + ageDate + QStringLiteral(" As AgeDate, ") + kSignedSuF +
           QStringLiteral(" As Amount") + tableList(incNegdiName) +
           condition(accountKey, true, incNegdiName) +
           QStringLiteral(" And JurnalTrans.ValueDate < ? GROUP BY ") + ageDate;
}

QString JournalMainSql(const QString& accountKey, bool onlyOpen, bool incNegdiName,
                       const JournalPeriod& period) {
    QString sql = QStringLiteral("SELECT JurnalTrans.TransID, JurnalTrans.Type");
    sql += QStringLiteral(", JurnalTrans.ValueDate, JurnalTrans.DueDate");
    sql += QStringLiteral(", JurnalTrans.BatchNo, JurnalTrans.Referance");
    sql += QStringLiteral(", JurnalTrans.Ref2, JurnalTrans.Description");
    sql += QStringLiteral(", JurnalTrans.CostCode, JurnalTrans.TransType");
    sql += QStringLiteral(", JurnalTrans.CurrencyCode, JurnalTrans.TransDebID");
    sql += QStringLiteral(", JurnalTrans.TransCredID");
    sql += QStringLiteral(", JurnalTransMoves.AccountKey, JurnalTransMoves.SuF");
    sql += QStringLiteral(", JurnalTransMoves.SuFDlr, JurnalTransMoves.DebitCredit");
    sql += QStringLiteral(", JurnalTransMoves.FullMatch");
    sql += QStringLiteral(", Currencies.ID As CurrencyID");
    if (incNegdiName) {
        sql += QStringLiteral(", CAcc.FullName As CName");
        sql += QStringLiteral(", DAcc.FullName As DName");
    }
    sql += tableList(incNegdiName) + condition(accountKey, onlyOpen, incNegdiName) +
           periodCondition(period);
    // TransID orders lines that share a date, so their order does not depend on the database.
    if (period.ordered())
        sql += QStringLiteral(" ORDER BY JurnalTrans.ValueDate, JurnalTrans.TransID");
    return sql;
}

} // namespace ardcard
