/*
 * Builds a demo company's journal from seeded random draws and writes it through the writer.
 * JournalBuilder sorts the planned accounts by kind, then build() spreads plan.transactions random
 * transactions across the date range and adds fixed lines for the demo account and, when present,
 * the next-year account. Each transaction is assembled as a Trans by start, given balanced moves
 * by simple or withVat, and written by post as one JurnalTrans row plus one JurnalTransMoves row
 * per move, with IDs counted up in posting order. post also sums per-account balances, which
 * WriteJournal returns. Every output depends on the exact order of random draws, so reordering any
 * call changes the whole journal.
 */
#include "demo/demo_parts.h"
#include "demo/demo_random.h"

#include <QStringList>

namespace ardcard::demo::detail {

namespace {

// One journal line: agorot is the amount converted by shekels(), cents the amount in the
// transaction's currency, debitCredit 1 for a debit line and 0 for a credit line, fullMatch a
// match number from matchFor or 0.
struct Move {
    QString key;
    qint64 agorot; // shekels
    qint64 cents;  // transaction currency
    int debitCredit;
    int fullMatch;
};

// A transaction header plus its lines. Status 0 is a draft, a nonzero fixedId marks a corrected
// entry and type 1 an opening balance; post counts only status 1, fixedId 0, type 0 in the
// balances.
struct Trans {
    int type = 0;
    int status = 1;
    int fixedId = 0;
    QDate valueDate;
    QDate dueDate;
    QVariant referance;
    QVariant ref2;
    QVariant description;
    QVariant costCode;
    QString transType;
    int currency = 0; // index into kCurrencies
    QString debit;
    QString credit;
    QList<Move> moves;
};

// build spreads transactions over this range, demoAccountLines adds one month per step across it,
// and shekels measures its rate drift in days from kFirstDay.
const QDate kFirstDay(2019, 1, 1);
const QDate kLastDay(2025, 10, 31);
// Lines dated from here on are mostly still open.
const QDate kRecent(2025, 6, 1);

// Dates from 2025 on take 18%, earlier ones 17%.
int vatPercent(const QDate& date) {
    return date.year() >= 2025 ? 18 : 17;
}

class JournalBuilder {
public:
    // Accounts of any other kind are dropped. The customer, supplier and bank lists are drawn from
    // without a size check, so they are expected to be non-empty.
    JournalBuilder(CompanyWriter& writer, const CompanyPlan& plan,
                   const QList<PlannedAccount>& accounts)
        : writer_(writer), plan_(plan), random_(plan.seed ^ 0x70A1ULL) {
        for (const PlannedAccount& a : accounts) {
            if (a.kind == AccountKind::Customer)
                customers_.append(a.key);
            else if (a.kind == AccountKind::Supplier)
                suppliers_.append(a.key);
            else if (a.kind == AccountKind::Bank)
                banks_.append(a.key);
            else if (a.kind == AccountKind::Expense)
                expenses_.append(a.key);
        }
    }

    // Transaction t lands span * t / transactions days in, plus a draw from below(3). span is 2495
    // days, so with 1000 transactions t = 500 falls 1247 days in. The demo account's lines come
    // after all random ones, so their IDs and draws follow them.
    void build() {
        const qint64 span = kFirstDay.daysTo(kLastDay);
        for (int t = 0; t < plan_.transactions; ++t) {
            const QDate date = kFirstDay.addDays(span * t / plan_.transactions + random_.below(3));
            randomTransaction(date);
        }
        demoAccountLines();
        if (customers_.contains(kNextYearAccountKey.toString()))
            nextYearLines();
    }

    QHash<QString, qint64> balances() const { return balances_; }

private:
    const QString& customer() {
        // One customer in twelve is the demo account; the rest lean to the
        // first customers, as a few large clients do.
        if (random_.chance(8))
            return customers_.first();
        // The smaller of two draws favours low positions: with four customers and even draws,
        // position 0 comes 7 times in 16 and position 3 once.
        const int a = random_.below(static_cast<int>(customers_.size()));
        const int b = random_.below(static_cast<int>(customers_.size()));
        return customers_[std::min(a, b)];
    }
    // Returns a reference into keys, so the list must be non-empty and outlive the use.
    const QString& pick(const QStringList& keys) {
        return keys[random_.below(static_cast<int>(keys.size()))];
    }

    // rateE4 is the rate times 10000, and the +5000 rounds half up. For currencies whose id is not
    // 1, the rate drifts by (days * 37) % 2001 − 1000, between −1000 and +1000. Ten days in, that
    // gives 370 − 1000 = −630.
    qint64 shekels(qint64 cents, int currency, const QDate& date) const {
        const Currency& c = kCurrencies[currency];
        qint64 rate = c.rateE4;
        if (c.id != 1)
            rate += (kFirstDay.daysTo(date) * 37) % 2001 - 1000;
        return (cents * rate + 5000) / 10000;
    }

    // Lines before kRecent get a number with chance(85), later ones with chance(15). Numbers run
    // 1, 2, 3… in request order, so no two lines share one. Each call draws once.
    int matchFor(const QDate& date) {
        const int percent = date < kRecent ? 85 : 15;
        return random_.chance(percent) ? ++matchNumber_ : 0;
    }

    // Fills the header and blanks some fields at random. costCode is null for draw 0, otherwise
    // the draw times 100 as text, so 3 gives "300". Callers that need a fixed kind reset status,
    // fixedId and type afterwards; start's draws are still consumed.
    Trans start(const QDate& date, int dueDays, const QString& transType, const QString& text,
                int reference) {
        Trans t;
        t.valueDate = date;
        t.dueDate = date.addDays(dueDays);
        t.transType = transType;
        t.description = random_.chance(4) ? QVariant() : QVariant(text.arg(reference));
        t.referance = random_.chance(3) ? QVariant() : QVariant(reference);
        t.ref2 = random_.chance(60) ? QVariant() : QVariant(5000 + random_.below(4000));
        const int cost = random_.below(5);
        t.costCode = cost == 0 ? QVariant() : QVariant(QString::number(cost * 100));
        const int fate = random_.below(100);
        if (fate < 2)
            t.status = 0; // a draft not yet posted
        else if (fate < 3)
            t.fixedId = nextTransId_ + 7; // corrected by a later transaction
        else if (fate < 4)
            t.type = 1; // an opening-balance entry
        return t;
    }

    // A line of the credit account carries DebitCredit 0, so that its counter
    // account is the transaction's debit account, and the other way round.
    void credit(Trans& t, const QString& key, qint64 cents, bool matchable) {
        // matchFor draws only for matchable lines, so changing a matchable flag shifts every later
        // draw.
        t.moves.append({key, shekels(cents, t.currency, t.valueDate), cents, 0,
                        matchable ? matchFor(t.valueDate) : 0});
    }
    void debit(Trans& t, const QString& key, qint64 cents, bool matchable) {
        t.moves.append({key, shekels(cents, t.currency, t.valueDate), cents, 1,
                        matchable ? matchFor(t.valueDate) : 0});
    }

    // Taking t by value leaves the caller's copy unchanged. The debit line is appended before the
    // credit line, so it gets the lower move ID.
    void simple(Trans t, const QString& debitKey, const QString& creditKey, qint64 cents,
                bool matchDebit, bool matchCredit) {
        t.debit = debitKey;
        t.credit = creditKey;
        debit(t, debitKey, cents, matchDebit);
        credit(t, creditKey, cents, matchCredit);
        post(t);
    }

    // Net amount plus VAT, in shekels.
    void withVat(Trans t, const QString& debitKey, const QString& creditKey, qint64 net,
                 bool sale) {
        // VAT rounds half up: net 100050 gives (1700850 + 50) / 100 = 17009 in 2024 and 18009 in
        // 2025. In both branches the debits equal the credits.
        const qint64 vat = (net * vatPercent(t.valueDate) + 50) / 100;
        t.debit = debitKey;
        t.credit = creditKey;
        if (sale) {
            debit(t, debitKey, net + vat, true);
            credit(t, creditKey, net, false);
            credit(t, QStringLiteral("VAT-OUT"), vat, false);
        } else {
            credit(t, creditKey, net + vat, true);
            debit(t, debitKey, net, false);
            debit(t, QStringLiteral("VAT-IN"), vat, false);
        }
        post(t);
    }

    QString incomeKey() const {
        return plan_.trading ? QStringLiteral("40001") : QStringLiteral("40010");
    }

    // Thresholds on kind choose the document: under 40 a tax invoice, under 48 an export invoice,
    // under 73 a receipt, under 86 a supplier invoice, under 96 a supplier payment, under 98 a
    // credit note, under 99 a salary, otherwise an owner loan.
    void randomTransaction(const QDate& date) {
        // Each draw stands in a statement of its own, in the order the demo
        // company has always been built in: the order of a call's arguments
        // (and of an addition's operands) differs between compilers.
        const int kind = random_.below(100);
        const qint64 shekels = random_.between(50, 4000);
        // Whole shekels times 100 plus a draw of cents: 1234 and 56 give 123456.
        const qint64 amount = shekels * 100LL + random_.below(100);
        if (kind < 40) {
            const QString& buyer = customer();
            withVat(start(date, 30 * random_.below(3), QStringLiteral("חש"),
                          QStringLiteral("חשבונית מס %1"), ++invoice_),
                    buyer, incomeKey(), amount, true);
        } else if (kind < 48) {
            Trans t = start(date, 60, QStringLiteral("יצ"), QStringLiteral("חשבונית ייצוא %1"),
                            ++invoice_);
            // Index 1 or 2 in kCurrencies, so shekels() applies the drifting rate.
            t.currency = random_.chance(60) ? 1 : 2;
            simple(t, customer(), plan_.trading ? QStringLiteral("40002") : QStringLiteral("40011"),
                   amount, true, false);
        } else if (kind < 73) {
            Trans t = start(date, 0, QStringLiteral("קב"), QStringLiteral("קבלה %1"), ++receipt_);
            const QString& payer = customer();
            simple(t, pick(banks_), payer, amount * 2, false, true);
        } else if (kind < 86) {
            Trans t = start(date, 30, QStringLiteral("חס"), QStringLiteral("חשבונית ספק %1"),
                            random_.between(10000, 99999));
            if (random_.chance(25)) {
                // A foreign supplier invoice goes through simple, with no VAT lines.
                t.currency = random_.between(2, 4);
                simple(t, QStringLiteral("50012"), pick(suppliers_), amount * 2, false, true);
            } else {
                const QString expense =
                    random_.chance(50) ? QStringLiteral("50012") : pick(expenses_);
                withVat(t, expense, pick(suppliers_), amount, false);
            }
        } else if (kind < 96) {
            Trans t =
                start(date, 0, QStringLiteral("תש"), QStringLiteral("תשלום לספק %1"), ++payment_);
            const QString bank = pick(banks_);
            simple(t, pick(suppliers_), bank, amount * 2, true, false);
        } else if (kind < 98) {
            const QString& buyer = customer();
            // The purchase layout is reused: the buyer is credited net plus VAT and made
            // matchable, while income and VAT-IN are debited.
            withVat(start(date, 0, QStringLiteral("זי"), QStringLiteral("חשבונית זיכוי %1"),
                          ++invoice_),
                    incomeKey(), buyer, amount / 2, false);
        } else if (kind < 99) {
            // The month number serves as the reference, and the amount is fixed at 2850000.
            simple(start(date, 0, QStringLiteral("שכ"), QStringLiteral("משכורת %1"), date.month()),
                   QStringLiteral("90001"), QStringLiteral("BANK01"), 2850000, false, false);
        } else {
            simple(start(date, 0, QStringLiteral("הל"), QStringLiteral("הלוואת בעלים %1"),
                         date.year()),
                   QStringLiteral("BANK01"), QStringLiteral("90002"), 5000000, false, false);
        }
    }

    // Lines of the demo account that every variant of the journal read has
    // something to show or leave out for.
    void demoAccountLines() {
        const QString key = kDemoAccountKey.toString();
        // A monthly fee and its payment, every month of the seven years.
        for (QDate month = kFirstDay; month <= kLastDay; month = month.addMonths(1)) {
            // Runs 82 months, from 2019-01 to 2025-10: an invoice on the 5th and a receipt on the
            // 21st.
            withVat(start(month.addDays(4), 30, QStringLiteral("חש"),
                          plan_.trading ? QStringLiteral("דמי הובלה חודשיים %1")
                                        : QStringLiteral("דמי שכירות חודש %1"),
                          month.month()),
                    key, plan_.trading ? QStringLiteral("40003") : incomeKey(),
                    plan_.trading ? 120000 : 850000, true);
            // Receipts equal the gross at 17%: 120000 + 20400 = 140400, and 850000 + 144500 =
            // 994500. From 2025 the invoice carries 18%, so each month leaves 1200 or 8500 unpaid.
            simple(start(month.addDays(20), 0, QStringLiteral("קב"), QStringLiteral("קבלה %1"),
                         ++receipt_),
                   QStringLiteral("BANK02"), key, plan_.trading ? 140400 : 994500, false, true);
        }
        // Two each of a draft, a corrected entry and an opening balance. The fields are set
        // explicitly so start's random fate cannot change the category; post leaves all three out
        // of the balances.
        for (int i = 0; i < 2; ++i) {
            Trans draft = start(QDate(2024, 3 + i, 10), 0, QStringLiteral("חש"),
                                QStringLiteral("טיוטה %1"), 900 + i);
            draft.status = 0;
            draft.fixedId = 0;
            draft.type = 0;
            simple(draft, key, incomeKey(), 99900, true, false);
            Trans fixed = start(QDate(2023, 5 + i, 3), 0, QStringLiteral("חש"),
                                QStringLiteral("נרשם בטעות %1"), 910 + i);
            fixed.status = 1;
            // post gives this transaction nextTransId_ + 1, so FixedID equals its own ID. Being
            // nonzero, it keeps the entry out of the balances.
            fixed.fixedId = nextTransId_ + 1;
            fixed.type = 0;
            simple(fixed, key, incomeKey(), 77700, true, false);
            Trans opening = start(QDate(2019, 1, 1), 0, QStringLiteral("פת"),
                                  QStringLiteral("יתרת פתיחה %1"), 920 + i);
            opening.status = 1;
            opening.fixedId = 0;
            opening.type = 1;
            simple(opening, key, QStringLiteral("CASH"), 55500, false, false);
        }
        // Counter accounts that the names join cannot find or finds nameless.
        for (int i = 0; i < 3; ++i) {
            Trans t = start(QDate(2021, 2 + i, 15), 0, QStringLiteral("הע"),
                            QStringLiteral("העברה מחשבון שנסגר %1"), 930 + i);
            t.status = 1;
            t.fixedId = 0;
            t.type = 0;
            // Amounts are 12345, 24690 and 37035.
            simple(t, key, kDeletedAccountKey.toString(), 12345 * (i + 1), false, false);
        }
        for (int i = 0; i < 2; ++i) {
            Trans t = start(QDate(2022, 8 + i, 1), 0, QStringLiteral("הו"),
                            QStringLiteral("חיוב הוצאות %1"), 940 + i);
            t.status = 1;
            t.fixedId = 0;
            t.type = 0;
            // Amounts are 4680 and 9360.
            simple(t, key, QStringLiteral("50013"), 4680 * (i + 1), false, false);
        }
    }

    void nextYearLines() {
        const QString key = kNextYearAccountKey.toString();
        for (int i = 0; i < 3; ++i) {
            // Dates fall in 2026, after kLastDay: 01-05, 02-06 and 03-07.
            Trans t = start(QDate(2026, 1 + i, 5 + i), 30, QStringLiteral("חש"),
                            QStringLiteral("הזמנה לשנה הבאה %1"), 950 + i);
            t.status = 1;
            t.fixedId = 0;
            t.type = 0;
            simple(t, key, QStringLiteral("40009"), 250000, true, false);
        }
    }

    void post(const Trans& t) {
        // IDs start at 1 and follow posting order.
        const int id = ++nextTransId_;
        const Currency& currency = kCurrencies[t.currency];
        writer_.execPrepared(
            QStringLiteral("INSERT INTO JurnalTrans (TransID, Type, Status, FixedID, ValueDate, "
                           "DueDate, BatchNo, Referance, Ref2, Description, CostCode, TransType, "
                           "CurrencyCode, TransDebID, TransCredID) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {id, t.type, t.status, t.fixedId, IsoDate(t.valueDate), IsoDate(t.dueDate),
             1000 + (t.valueDate.year() - 2019) * 12 + t.valueDate.month(), t.referance, t.ref2,
             t.description, t.costCode, t.transType, currency.code.toString(), t.debit, t.credit});
        // A credit adds and a debit subtracts, in agorot, so a positive balance means credits
        // exceed debits.
        const bool counted = t.status == 1 && t.fixedId == 0 && t.type == 0;
        for (const Move& m : t.moves) {
            writer_.execPrepared(
                QStringLiteral("INSERT INTO JurnalTransMoves (ID, TransID, AccountKey, SuF, "
                               "SuFDlr, DebitCredit, FullMatch) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                {++nextMoveId_, id, m.key, Money(m.agorot), Money(m.cents), m.debitCredit,
                 m.fullMatch});
            if (counted)
                balances_[m.key] += m.debitCredit == 0 ? m.agorot : -m.agorot;
        }
    }

    // writer_ and plan_ are references, so both must outlive the builder.
    CompanyWriter& writer_;
    const CompanyPlan& plan_;
    DemoRandom random_;
    QStringList customers_;
    QStringList suppliers_;
    QStringList banks_;
    QStringList expenses_;
    QHash<QString, qint64> balances_;
    int nextTransId_ = 0;
    int nextMoveId_ = 0;
    int matchNumber_ = 0;
    // The counters are pre-incremented at use, so the first invoice is 20001, the first receipt
    // 50001 and the first payment 70001.
    int invoice_ = 20000;
    int receipt_ = 50000;
    int payment_ = 70000;
};

} // namespace

// Returns each counted account's balance in agorot, keyed by account key; accounts without counted
// lines are absent.
QHash<QString, qint64> WriteJournal(CompanyWriter& writer, const CompanyPlan& plan,
                                    const QList<PlannedAccount>& accounts) {
    JournalBuilder builder(writer, plan, accounts);
    builder.build();
    return builder.balances();
}

} // namespace ardcard::demo::detail
