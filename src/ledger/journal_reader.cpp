#include "ledger/journal_reader.h"

#include "common/failure.h"
#include "common/text_helpers.h"
#include "connection/conn_string.h"
#include "connection/database.h"
#include "ledger/journal_sql.h"
#include "ledger/ledger_model.h"

#include <QElapsedTimer>
#include <QSet>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <future>
#include <limits>
#include <optional>

namespace ardcard {

namespace {

// Short texts that repeat from line to line (currency and costing codes,
// counter accounts) share one string, so a long ledger does not
// keep a copy per row. The pool stops growing at `limit` distinct values.
class StringPool {
public:
    explicit StringPool(qsizetype limit) : limit_(limit) {}
    QString intern(const QString& text) {
        // Consecutive lines mostly repeat the code of the line before.
        if (text == last_)
            return last_;
        const auto it = pool_.constFind(text);
        if (it != pool_.cend()) {
            last_ = *it;
            return last_;
        }
        if (pool_.size() < limit_)
            pool_.insert(text);
        last_ = text;
        return text;
    }

private:
    QSet<QString> pool_;
    QString last_;
    qsizetype limit_;
};

// Column positions of the main query, resolved once per read.
struct Columns {
    int transId, valueDate, dueDate, batchNo, referance, ref2, description, costCode;
    int currencyCode, transDebId, transCredId, accountKey, suF, suFDlr, debitCredit;
    int fullMatch, currencyId, cName = -1, dName = -1;
};

int resolve(const Recordset& rs, const QString& name) {
    const int index = rs.indexOf(name);
    if (index < 0)
        throw Failure(QStringLiteral("השדה %1 אינו קיים בתוצאת השאילתה").arg(name));
    return index;
}

Columns resolveColumns(const Recordset& rs, bool incNegdiName) {
    Columns c{};
    c.transId = resolve(rs, QStringLiteral("TransID"));
    c.valueDate = resolve(rs, QStringLiteral("ValueDate"));
    c.dueDate = resolve(rs, QStringLiteral("DueDate"));
    c.batchNo = resolve(rs, QStringLiteral("BatchNo"));
    c.referance = resolve(rs, QStringLiteral("Referance"));
    c.ref2 = resolve(rs, QStringLiteral("Ref2"));
    c.description = resolve(rs, QStringLiteral("Description"));
    c.costCode = resolve(rs, QStringLiteral("CostCode"));
    c.currencyCode = resolve(rs, QStringLiteral("CurrencyCode"));
    c.transDebId = resolve(rs, QStringLiteral("TransDebID"));
    c.transCredId = resolve(rs, QStringLiteral("TransCredID"));
    c.accountKey = resolve(rs, QStringLiteral("AccountKey"));
    c.suF = resolve(rs, QStringLiteral("SuF"));
    c.suFDlr = resolve(rs, QStringLiteral("SuFDlr"));
    c.debitCredit = resolve(rs, QStringLiteral("DebitCredit"));
    c.fullMatch = resolve(rs, QStringLiteral("FullMatch"));
    c.currencyId = resolve(rs, QStringLiteral("CurrencyID"));
    if (incNegdiName) {
        c.cName = resolve(rs, QStringLiteral("CName"));
        c.dName = resolve(rs, QStringLiteral("DName"));
    }
    return c;
}

// Reads the values of the current row, naming the field and the transaction
// in every failure so that the clerk can find the faulty line.
class LineReader {
public:
    explicit LineReader(const Recordset& rs, int transIdColumn)
        : rs_(rs), transId_(transIdColumn) {}

    QVariant value(int column) const { return rs_.value(column); }

    QVariant required(int column, const char16_t* name) const {
        QVariant v = rs_.value(column);
        if (v.isNull())
            throw Failure(where() + QStringLiteral("חסר ערך בשדה ") + QString::fromUtf16(name));
        return v;
    }
    QDate date(int column, const char16_t* name) const {
        const QDate d = ToDate(required(column, name));
        if (!d.isValid())
            throw Failure(where() + QStringLiteral("השדה ") + QString::fromUtf16(name) +
                          QStringLiteral(" אינו תאריך"));
        return d;
    }
    // An infinity or NaN is no amount: it fails like any other non-number
    // rather than turning every later balance into NaN.
    double number(const QVariant& v, const char16_t* name) const {
        // The drivers hand numbers over as doubles or 64-bit integers; those
        // are read directly, without a general conversion per value.
        std::optional<double> d;
        if (v.typeId() == QMetaType::Double)
            d = *static_cast<const double*>(v.constData());
        else if (v.typeId() == QMetaType::LongLong)
            d = static_cast<double>(*static_cast<const qlonglong*>(v.constData()));
        else
            d = ToNumber(v);
        if (!d || !std::isfinite(*d))
            throw Failure(where() + QStringLiteral("השדה ") + QString::fromUtf16(name) +
                          QStringLiteral(" אינו מספר"));
        return *d;
    }
    double requiredNumber(int column, const char16_t* name) const {
        return number(required(column, name), name);
    }
    // Null reads as 0; anything else must be a number.
    double numberOrZero(int column, const char16_t* name) const {
        const QVariant v = rs_.value(column);
        return v.isNull() ? 0.0 : number(v, name);
    }
    int integer(int column, const char16_t* name) const {
        const QVariant v = required(column, name);
        if (v.typeId() == QMetaType::LongLong) {
            const qlonglong n = *static_cast<const qlonglong*>(v.constData());
            if (n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max())
                return static_cast<int>(n);
        }
        bool ok = false;
        const int i = v.toInt(&ok);
        if (!ok)
            throw Failure(where() + QStringLiteral("השדה ") + QString::fromUtf16(name) +
                          QStringLiteral(" אינו מספר שלם"));
        return i;
    }
    // The line's side: 0 debit, 1 credit, -1 for anything else (Null,
    // another number, text).
    int side(int column) const {
        const QVariant v = rs_.value(column);
        if (v.isNull())
            return -1;
        qlonglong n = -1;
        if (v.typeId() == QMetaType::LongLong) {
            n = *static_cast<const qlonglong*>(v.constData());
        } else {
            bool ok = false;
            const int i = v.toInt(&ok);
            n = ok ? i : -1;
        }
        return n == 0 || n == 1 ? static_cast<int>(n) : -1;
    }
    QString where() const {
        const QVariant id = rs_.value(transId_);
        if (id.isNull())
            return QString();
        return QStringLiteral("בתנועה %1: ").arg(id.toString());
    }

private:
    const Recordset& rs_;
    int transId_;
};

// Turns the lines of the main query into grid rows, in read order: the row
// numbers, the running balance, the counter account and the totals carry
// over from line to line.
class LineMapper {
public:
    LineMapper(const Recordset& rs, const JournalRequest& request, double openingBalance)
        : c_(resolveColumns(rs, request.options.incNegdiName)), line_(rs, c_.transId),
          options_(request.options), compId_(request.compId), totals_(request.totals),
          balance_(openingBalance) {}

    const JournalTotals& totals() const { return totals_; }
    JournalTotals& totals() { return totals_; }

    // Maps the current line; false for a line without an account key, which
    // is passed over. The row is filled unless the read is graph-only.
    bool map(LedgerRow& row) {
        const QDate valueDate = line_.date(c_.valueDate, u"ValueDate");
        const QDate dueDate = line_.date(c_.dueDate, u"DueDate");
        if (line_.required(c_.accountKey, u"AccountKey").toString().isEmpty())
            return false;
        ++rowNumber_;
        // DebitCredit 0 is a debit line, 1 a credit line; any other value
        // keeps the previous line's sign and counter account.
        const int debitCredit = line_.side(c_.debitCredit);
        if (debitCredit == 0 || debitCredit == 1) {
            const bool debit = debitCredit == 0;
            counterKey_ = line_.value(debit ? c_.transDebId : c_.transCredId);
            sign_ = debit ? 1.0 : -1.0;
            if (options_.incNegdiName)
                counterName_ =
                    counters_.intern(NullToText(line_.value(debit ? c_.dName : c_.cName), dash()));
        }
        const double amount = line_.requiredNumber(c_.suF, u"SuF") * sign_;
        const double foreignAmount = line_.requiredNumber(c_.suFDlr, u"SuFDlr") * sign_;
        balance_ += amount;
        const int fullMatch = line_.integer(c_.fullMatch, u"FullMatch");
        if (!options_.onlyGraph)
            fillRow(row, valueDate, dueDate, amount, foreignAmount, fullMatch);

        // A graph-date choice other than the two dates keeps the previous
        // line's date; the first line then has none to keep.
        if (options_.graphDate == 0)
            graphDate_ = valueDate;
        else if (options_.graphDate == 1)
            graphDate_ = dueDate;
        if (!graphDate_.isValid())
            throw Failure(line_.where() + QStringLiteral("לא נבחר תאריך לגרף"));
        totals_.periods.add(graphDate_, amount);
        return true;
    }

private:
    static const QString& dash() {
        static const QString text = QStringLiteral("-");
        return text;
    }

    void fillRow(LedgerRow& row, QDate valueDate, QDate dueDate, double amount,
                 double foreignAmount, int fullMatch) {
        static const QString space = QStringLiteral(" ");
        row.rowNumber = rowNumber_;
        row.valueDate = valueDate;
        row.batchNo = line_.required(c_.batchNo, u"BatchNo");
        row.transId = line_.required(c_.transId, u"TransID");
        row.dueDate = dueDate;
        row.referance = line_.numberOrZero(c_.referance, u"Referance");
        row.ref2 = line_.numberOrZero(c_.ref2, u"Ref2");
        row.description = NullToText(line_.value(c_.description), space);
        row.amount = amount;
        row.foreignAmount = foreignAmount;
        const QVariant code = line_.value(c_.currencyCode);
        row.currencyCode = code.isNull() ? QString() : codes_.intern(code.toString());
        row.balance = balance_;
        row.costCode = codes_.intern(NullToText(line_.value(c_.costCode), space));
        row.fullMatch = fullMatch;
        row.currencyId = line_.integer(c_.currencyId, u"CurrencyID");
        if (row.currencyId < 1 || row.currencyId > kCurrencyCount)
            throw Failure(line_.where() + QStringLiteral("מזהה המטבע %1 אינו בתחום 1 עד %2")
                                              .arg(row.currencyId)
                                              .arg(kCurrencyCount));
        const auto id = static_cast<size_t>(row.currencyId);
        totals_.currencyCodes[id] = code.isNull() ? dash() : row.currencyCode;
        totals_.currencyTotals[id] += foreignAmount;
        row.detail.CompIndex = compId_;
        row.detail.CounterKey = counters_.intern(NullToText(counterKey_, QString()));
        row.detail.CounterName = counterName_;
    }

    const Columns c_;
    const LineReader line_;
    const JournalOptions options_;
    const int compId_;
    JournalTotals totals_;
    StringPool codes_{256};
    StringPool counters_{4096};
    int rowNumber_ = 0;
    double balance_ = 0.0;
    double sign_ = 0.0;
    QVariant counterKey_;
    QString counterName_;
    QDate graphDate_;
};

// A connection of the read, known to its ReadStop while it is open.
class ReadConnection {
public:
    ReadConnection(const JournalRequest& request) : stop_(request.stop.get()) {
        const ConnValues& conn = request.conn;
        connection_.setTimeout(60);
        if (stop_)
            stop_->attach(&connection_);
        connection_.open(BuildConnString(conn.ConnServer, conn.ConnUID, conn.ConnPWD,
                                         request.compPath, conn.ConnType));
    }
    ~ReadConnection() {
        if (stop_)
            stop_->detach(&connection_);
    }
    ReadConnection(const ReadConnection&) = delete;
    ReadConnection& operator=(const ReadConnection&) = delete;
    Connection& get() { return connection_; }

private:
    ReadStop* stop_;
    Connection connection_;
};

// The count query's answer, on a connection of its own.
double countLines(const JournalRequest& request) {
    ReadConnection connection(request);
    Recordset rs(connection.get());
    const JournalOptions& o = request.options;
    rs.Open(JournalCountSql(request.accountKey, o.onlyOpen, o.incNegdiName, o.period),
            o.period.values());
    if (rs.Eof())
        return 0.0;
    const QVariant count = rs.value(resolve(rs, QStringLiteral("RecCount")));
    rs.Close();
    return count.isNull() ? 0.0 : count.toDouble();
}

// The balance brought forward from before the period's start, as an opening
// row of the company; none when the account has no line before it.
std::optional<LedgerRow> openingRow(Connection& connection, const JournalRequest& request) {
    const JournalOptions& o = request.options;
    if (!o.period.from.isValid())
        return std::nullopt;
    Recordset rs(connection);
    rs.Open(JournalOpeningSql(request.accountKey, o.onlyOpen, o.incNegdiName),
            QVariantList{o.period.from});
    const QVariant lines = rs.Eof() ? QVariant() : rs.value(resolve(rs, QStringLiteral("Lines")));
    if (lines.isNull() || lines.toLongLong() == 0)
        return std::nullopt;
    const QVariant sum = rs.value(resolve(rs, QStringLiteral("Opening")));
    const std::optional<double> amount = sum.isNull() ? 0.0 : ToNumber(sum);
    if (!amount)
        throw Failure(QStringLiteral("יתרת הפתיחה אינה מספר"));
    LedgerRow row;
    row.opening = true;
    row.valueDate = o.period.from;
    row.description = QStringLiteral("יתרת פתיחה");
    row.amount = *amount;
    row.balance = *amount;
    row.detail.CompIndex = request.compId;
    return row;
}

// The company's open lines, summed per due date, into the ageing.
Ageing companyAgeing(const JournalRequest& request) {
    ReadConnection connection(request);
    Recordset rs(connection.get());
    const QDate asOf = request.options.ageingAsOf;
    rs.Open(JournalAgeingSql(request.accountKey, request.options.incNegdiName),
            QVariantList{asOf.addDays(1)});
    QList<QPair<QDate, double>> amounts;
    const int date = resolve(rs, QStringLiteral("AgeDate"));
    const int amount = resolve(rs, QStringLiteral("Amount"));
    for (; !rs.Eof(); rs.MoveNext()) {
        const QVariant sum = rs.value(amount);
        const std::optional<double> number = sum.isNull() ? 0.0 : ToNumber(sum);
        if (!number)
            throw Failure(QStringLiteral("סכום בגיול החובות אינו מספר"));
        amounts.append({ToDate(rs.value(date)), *number});
    }
    return AgeingOf(amounts, asOf);
}

// Rows go to the sink in batches: the first as soon as a few lines are
// read, so that the clerk sees them at once, then whenever a batch is full
// or some time has passed.
constexpr size_t kBatchRows = 4096;
constexpr qint64 kBatchMs = 40;

} // namespace

void ReadStop::stop() {
    stopped_ = true;
    const std::lock_guard lock(mutex_);
    for (Connection* connection : connections_)
        connection->cancel();
}

void ReadStop::attach(Connection* connection) {
    const std::lock_guard lock(mutex_);
    connections_.push_back(connection);
}

void ReadStop::detach(Connection* connection) {
    const std::lock_guard lock(mutex_);
    std::erase(connections_, connection);
}

Ageing AgeingOf(const QList<QPair<QDate, double>>& amounts, QDate asOf) {
    Ageing ageing{};
    for (const auto& [date, amount] : amounts) {
        const qint64 days = date.isValid() ? date.daysTo(asOf) : 0;
        const int bucket = days <= 0 ? 0 : days <= 30 ? 1 : days <= 60 ? 2 : days <= 90 ? 3 : 4;
        ageing[static_cast<size_t>(bucket)] += amount;
        ageing[5] += amount;
    }
    return ageing;
}

void ReadJournal(const JournalRequest& request, JournalSink& sink) {
    const ReadStop* stop = request.stop.get();
    const auto stopped = [stop] { return stop && stop->stopped(); };
    const JournalOptions& o = request.options;
    // The count and the ageing run beside the main query. Should the count
    // fail too, its failure is the one reported: it is the query that used
    // to run first.
    std::future<double> count = std::async(std::launch::async, countLines, std::cref(request));
    std::future<Ageing> ageing;
    if (o.ageingAsOf.isValid())
        ageing = std::async(std::launch::async, companyAgeing, std::cref(request));
    bool counted = false;
    const auto passOnCount = [&](bool wait) {
        if (counted ||
            (!wait && count.wait_for(std::chrono::seconds(0)) != std::future_status::ready))
            return;
        counted = true;
        try {
            sink.counted(count.get());
        } catch (const Failure&) {
            if (!stopped()) // a stop cancels the count too: no failure of its own
                throw;
        }
    };

    std::vector<LedgerRow> batch;
    qint64 fetched = 0;
    std::optional<LineMapper> mapper;
    QElapsedTimer sinceDelivery;
    const auto deliver = [&] {
        passOnCount(false);
        if (mapper)
            sink.delivered(std::move(batch), fetched, mapper->totals());
        batch.clear();
        sinceDelivery.restart();
    };
    try {
        ReadConnection connection(request);
        std::optional<LedgerRow> opening = openingRow(connection.get(), request);
        Recordset rs(connection.get());
        rs.Open(JournalMainSql(request.accountKey, o.onlyOpen, o.incNegdiName, o.period),
                o.period.values());
        mapper.emplace(rs, request, opening ? opening->balance : 0.0);
        if (opening && !o.onlyGraph)
            batch.push_back(std::move(*opening));
        sinceDelivery.start();
        while (!rs.Eof() && !stopped()) {
            LedgerRow row;
            if (mapper->map(row) && !o.onlyGraph)
                batch.push_back(std::move(row));
            ++fetched;
            rs.MoveNext();
            if (batch.size() >= kBatchRows ||
                (fetched % 64 == 0 && sinceDelivery.elapsed() >= kBatchMs))
                deliver();
        }
        if (ageing.valid() && !stopped()) {
            const Ageing company = ageing.get();
            for (size_t i = 0; i < company.size(); ++i)
                mapper->totals().ageing[i] += company[i];
        }
    } catch (const Failure&) {
        deliver(); // the lines before the failure stay, with their totals
        if (stopped())
            return; // the cancelled query: the clerk asked for it
        if (!counted)
            passOnCount(true); // the count's own failure, when it failed too
        throw;
    }
    // The count before the last batch, so that the bar shows the read's end.
    if (!stopped()) {
        try {
            passOnCount(true);
        } catch (const Failure&) {
            deliver();
            throw;
        }
    }
    deliver();
}

} // namespace ardcard
