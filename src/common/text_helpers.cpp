/*
 * Turns database values and typed text into the forms the ledger and pages use: SQL literals,
 * plain numbers, ISO dates, keys without quotes and lists of company directories. It also chooses
 * the directory the output goes to. PlainText is the hub: NullToText and NullToNbsp go through it,
 * and it hands doubles to PlainNumber. ToDate tries a fixed-position reading of the text before
 * Qt's general parse. The functions keep no state beyond the compiled expressions in
 * ParseClerkDate, and only TempDirectory touches the file system or throws.
 */
#include "common/text_helpers.h"

#include "common/decimal_digits.h"
#include "common/failure.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace ardcard {

QString SqlText(const QString& value) {
    QString escaped = value;
    escaped.replace(u'\'', QStringLiteral("''"));
    return u'\'' + escaped + u'\'';
}

QString StripQuotes(const QVariant& value) {
    if (value.isNull())
        return {};
    const QString text = value.toString();
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (c != u'"' && c != u'\'' && c != u',')
            out += c;
    }
    return out;
}

int SplitCompanyDirs(const QString& text, QStringList& list) {
    // The list starts with one empty entry, so entry 0 stays empty and real entries begin at index
    // 1. A token is appended only when non-empty, so "a;;b," gives ["", "a", "b"] and a count of
    // 2.
    QStringList entries{QString()};
    QString token;
    for (const QChar c : text) {
        if (c != u';' && c != u',') {
            token += c;
        } else if (!token.isEmpty()) {
            entries.append(token);
            token.clear();
        }
    }
    if (!token.isEmpty())
        entries.append(token);
    // The placeholder entry is not counted; a text of separators only gives 0, and `list` is then
    // left untouched.
    const int count = static_cast<int>(entries.size()) - 1;
    if (count > 0)
        list = std::move(entries);
    return count;
}

QString Isolated(const QString& leftToRight) {
    return QChar(0x2066) + leftToRight + QChar(0x2069); // LRI ... PDI
}

std::optional<double> ToNumber(const QVariant& value) {
    if (value.isNull())
        return std::nullopt;
    bool ok = false;
    const double number = value.typeId() == QMetaType::QString
                              ? value.toString().trimmed().toDouble(&ok)
                              : value.toDouble(&ok);
    if (!ok || !std::isfinite(number))
        return std::nullopt;
    return number;
}

std::optional<QDate> ParseClerkDate(const QString& text) {
    const QString t = text.trimmed();
    // An empty text is not a failure: it gives an engaged optional holding an invalid QDate,
    // unlike malformed text, which gives nothing.
    if (t.isEmpty())
        return QDate();
    static const QRegularExpression dayFirst(
        QStringLiteral("^(\\d{1,2})/(\\d{1,2})/(\\d{2}|\\d{4})$"));
    static const QRegularExpression iso(QStringLiteral("^(\\d{4})-(\\d{2})-(\\d{2})$"));
    QDate date;
    if (const QRegularExpressionMatch m = dayFirst.match(t); m.hasMatch()) {
        const QString year = m.captured(3);
        // Day comes first, then month: "5/3/24" becomes QDate(2024, 3, 5). An impossible day such
        // as 31/02/2024 gives an invalid QDate and so nothing.
        date = QDate(year.size() == 2 ? 2000 + year.toInt() : year.toInt(), m.captured(2).toInt(),
                     m.captured(1).toInt());
    } else if (const QRegularExpressionMatch i = iso.match(t); i.hasMatch()) {
        date = QDate(i.captured(1).toInt(), i.captured(2).toInt(), i.captured(3).toInt());
    }
    // This is also reached when neither pattern matched, because `date` then stays
    // default-constructed and invalid.
    if (!date.isValid())
        return std::nullopt;
    return date;
}

QString NullToText(const QVariant& value, const QString& fallback) {
    return value.isNull() ? fallback : PlainText(value);
}

double NullToZero(const QVariant& value) {
    if (value.isNull())
        return 0.0;
    bool ok = false;
    const double d = value.toDouble(&ok);
    return ok ? d : 0.0;
}

QString NullToNbsp(const QVariant& value) {
    return value.isNull() ? QStringLiteral("&nbsp;") : PlainText(value);
}

QString PlainNumber(double value) {
    const detail::SignificantDigits d = detail::ToSignificantDigits(value);
    // No digits means zero, and the sign is dropped with it, so a negative zero also prints "0".
    if (d.digits == 0)
        return QStringLiteral("0");
    std::string digits = std::to_string(d.digits); // 15 digits
    // digits x 10^exponent with the point after the first digit: e is the
    // power of ten of that first digit.
    const int e = d.exponent + 14;
    // The digits are non-zero here, so find_last_not_of always finds a digit.
    digits.resize(digits.find_last_not_of('0') + 1);

    std::string out;
    if (d.negative)
        out += '-';
    const auto len = static_cast<int>(digits.size());
    if (e < 0) {
        out += "0.";
        out.append(static_cast<size_t>(-e) - 1, '0');
        out += digits;
    } else if (e >= len - 1) {
        out += digits;
        out.append(static_cast<size_t>(e) - (digits.size() - 1), '0');
    } else {
        const auto point = static_cast<size_t>(e) + 1;
        out.append(digits, 0, point);
        out += '.';
        out.append(digits, point, std::string::npos);
    }
    // `out` holds only ASCII digits, '-' and '.', so Latin-1 decoding keeps it as is.
    return QString::fromLatin1(out.data(), static_cast<qsizetype>(out.size()));
}

QString PlainText(const QVariant& value) {
    if (value.isNull())
        return {};
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return PlainNumber(value.toDouble());
    case QMetaType::QDate:
        return value.toDate().toString(Qt::ISODate);
    case QMetaType::QDateTime: {
        const QDateTime dt = value.toDateTime();
        // A date-time at exactly midnight prints as its date alone, so a date stored as a
        // date-time reads like a date.
        return dt.time() == QTime(0, 0) ? dt.date().toString(Qt::ISODate)
                                        : dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    }
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    default:
        return value.toString();
    }
}

namespace {
// "yyyy-mm-dd" at the start of the text followed by nothing, a space or "T":
// the usual shape of a stored date, read without building temporary strings
// (a ledger reads two per line). Anything else goes the general way.
std::optional<QDate> quickIsoDate(QStringView text) {
    // Beyond ten characters, only a space or "T" may follow: "2024-03-01T10:00" passes,
    // "2024-03-01x" does not.
    if (text.size() < 10 || (text.size() > 10 && text[10] != u' ' && text[10] != u'T'))
        return std::nullopt;
    int parts[3] = {0, 0, 0};
    int part = 0;
    for (qsizetype i = 0; i < 10; ++i) {
        const char16_t c = text[i].unicode();
        // Positions 4 and 7 must be dashes, and every other one of the first ten a digit, so no
        // sign or blank gets into a part.
        if (i == 4 || i == 7) {
            if (c != u'-')
                return std::nullopt;
            ++part;
        } else if (c >= u'0' && c <= u'9') {
            parts[part] = parts[part] * 10 + (c - u'0');
        } else {
            return std::nullopt;
        }
    }
    // Numbers out of range, such as month 13, give an engaged optional holding an invalid QDate.
    return QDate(parts[0], parts[1], parts[2]);
}
} // namespace

QDate ToDate(const QVariant& value) {
    if (value.isNull())
        return {};
    switch (value.typeId()) {
    case QMetaType::QDate:
        return value.toDate();
    case QMetaType::QDateTime:
        return value.toDateTime().date();
    case QMetaType::QString: {
        // The QString is read in place through constData, with no copy; the case label guarantees
        // the type. An engaged but invalid quick result is returned as is, without the slow path.
        if (const auto quick = quickIsoDate(*static_cast<const QString*>(value.constData())))
            return *quick;
        // The slow path covers what the quick one refuses, such as leading blanks, which trimming
        // removes.
        const QString text = value.toString().trimmed();
        if (text.size() < 10)
            return {};
        const QDate date = QDate::fromString(text.left(10), Qt::ISODate);
        if (!date.isValid() || (text.size() > 10 && text[10] != u' ' && text[10] != u'T'))
            return {};
        return date;
    }
    default:
        return {};
    }
}

QString TempDirectory() {
    const QString set = qEnvironmentVariable("TMPDIR");
    QString dir = set.isEmpty() ? QDir::tempPath() : QDir::cleanPath(QDir(set).absolutePath());
    struct stat shared {};
    // A subdirectory is used only for an existing directory that others may write; otherwise the
    // path is returned as is, even if it does not exist.
    if (::stat(QFile::encodeName(dir).constData(), &shared) != 0 || !S_ISDIR(shared.st_mode) ||
        (shared.st_mode & S_IWOTH) == 0)
        return dir;

    QString own = dir + QStringLiteral("/ardcard-") + QString::number(::geteuid());
    const QByteArray path = QFile::encodeName(own);
    // EEXIST is accepted because an earlier run may have made the directory; the lstat check below
    // decides whether it may be used.
    if (::mkdir(path.constData(), 0700) != 0 && errno != EEXIST)
        throw Failure(QStringLiteral("לא ניתן ליצור את התיקייה %1: %2")
                          .arg(Isolated(own), QString::fromLocal8Bit(std::strerror(errno))),
                      errno);
    // lstat: a link in its place, even to a directory of ours, is not it.
    struct stat st {};
    // It must be a real directory, not a link, owned by the effective user, with no group or other
    // permission bits.
    if (::lstat(path.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid() ||
        (st.st_mode & 077) != 0)
        throw Failure(QStringLiteral("התיקייה %1 אינה תיקייה פרטית של המשתמש").arg(Isolated(own)));
    return own;
}

} // namespace ardcard
