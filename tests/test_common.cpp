// Shared helpers: quote stripping, company-directory splitting, the text of
// stored values, number and date formats, period totals, the per-thread
// module state and the windows-1255 writer.
#include "common/failure.h"
#include "common/formats.h"
#include "common/module_state.h"
#include "common/period_totals.h"
#include "common/text_file_writer.h"
#include "common/text_helpers.h"

#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>
#include <random>
#include <unicode/ucnv.h>
#include <vector>

using namespace ardcard;
using namespace Qt::StringLiterals;
using Mode = TextFileWriter::Unmappable;

namespace {

// An unreadable or missing file gives an empty array, so the byte comparison fails instead of the
// run stopping.
QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// windows-1255 of `text` by ICU alone, in one conversion, with the writer's
// handling of characters the code page cannot hold.
QByteArray icuBytes(const QString& text, Mode mode) {
    // Each ICU call does nothing once status holds an error, so one check after the conversion
    // covers every step.
    UErrorCode status = U_ZERO_ERROR;
    UConverter* conv = ucnv_open("windows-1255", &status);
    if (mode == Mode::CharacterReference) {
        // Character-reference mode writes each character the code page lacks as a decimal
        // reference such as &#128512;.
        ucnv_setFromUCallBack(conv, UCNV_FROM_U_CALLBACK_ESCAPE, UCNV_ESCAPE_XML_DEC, nullptr,
                              nullptr, &status);
    } else {
        // Question-mark mode writes one '?' for each character the code page lacks.
        ucnv_setSubstChars(conv, "?", 1, &status);
        ucnv_setFromUCallBack(conv, UCNV_FROM_U_CALLBACK_SUBSTITUTE, nullptr, nullptr, nullptr,
                              &status);
    }
    // Twelve bytes per UTF-16 unit leave room for the longest reference a unit can produce. A pair
    // gives "&#128512;", 9 bytes for 2 units, and a lone half gives "&#55357;", 8 bytes for 1
    // unit.
    QByteArray out(text.size() * 12 + 16, '\0');
    const int32_t n = ucnv_fromUChars(conv, out.data(), static_cast<int32_t>(out.size()),
                                      reinterpret_cast<const UChar*>(text.utf16()),
                                      static_cast<int32_t>(text.size()), &status);
    ucnv_close(conv);
    // A failed conversion, a full buffer included, returns nothing, so the comparison against the
    // writer fails.
    out.truncate(U_FAILURE(status) ? 0 : n);
    return out;
}

} // namespace

// Tests the helpers without a GUI. Each test builds its own values, files and writers, so no
// init() is needed between them.
class TestCommon : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void stripQuotes_data() {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("expected");
        // StripQuotes drops single quotes, double quotes and commas wherever they are and keeps
        // every other character. Null gives empty text, and a number becomes its text first.
        QTest::newRow("quotes and commas") << QVariant(u"1'0\"0,2"_s) << u"1002"_s;
        QTest::newRow("only those") << QVariant(u"'\",,'"_s) << QString();
        QTest::newRow("hebrew kept") << QVariant(u"חשב'ון"_s) << u"חשבון"_s;
        QTest::newRow("null") << QVariant() << QString();
        QTest::newRow("number") << QVariant(42) << u"42"_s;
    }
    void stripQuotes() {
        QFETCH(QVariant, value);
        QFETCH(QString, expected);
        QCOMPARE(StripQuotes(value), expected);
    }

    void splitCompanyDirs_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("entries"); // none: the list stays as it was
        QTest::newRow("mixed") << u"a;b,c"_s << QStringList{u"a"_s, u"b"_s, u"c"_s};
        QTest::newRow("ends and doubles") << u";;a;,b,;"_s << QStringList{u"a"_s, u"b"_s};
        QTest::newRow("spaces are kept") << u" a ; b"_s << QStringList{u" a "_s, u" b"_s};
        QTest::newRow("empty") << QString() << QStringList();
        QTest::newRow("separators only") << u";,;"_s << QStringList();
    }
    void splitCompanyDirs() {
        QFETCH(QString, text);
        QFETCH(QStringList, entries);
        // Both ';' and ',' separate entries; empty entries are dropped and spaces kept, and the
        // return is the entry count. The list starts with stale entries to show that it is
        // replaced whole, with an empty slot 0 before the entries. When no entry is found, the
        // list stays as it was.
        const QStringList before{QString(), u"1"_s, u"2"_s, u"3"_s, u"4"_s};
        QStringList list = before;
        QCOMPARE(SplitCompanyDirs(text, list), entries.size());
        QCOMPARE(list, entries.isEmpty() ? before : QStringList{QString()} + entries);
    }

    // NullToText(value, "-") and NullToZero(value); NullToNbsp gives the
    // same text but for Null.
    void valueText_data() {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("number");
        const QDate day(2024, 3, 1);
        QTest::newRow("null") << QVariant() << u"-"_s << 0.0;
        // An empty text value is not Null, so it gives empty text rather than "-".
        QTest::newRow("empty text") << QVariant(QString()) << QString() << 0.0;
        QTest::newRow("markup") << QVariant(u"<b>"_s) << u"<b>"_s << 0.0;
        QTest::newRow("number text") << QVariant(u"12.5"_s) << u"12.5"_s << 12.5;
        QTest::newRow("integer") << QVariant(7) << u"7"_s << 7.0;
        QTest::newRow("whole double") << QVariant(2.0) << u"2"_s << 2.0;
        QTest::newRow("fraction") << QVariant(1234.5) << u"1234.5"_s << 1234.5;
        // Negative zero prints without a sign.
        QTest::newRow("negative zero") << QVariant(-0.0) << u"0"_s << 0.0;
        QTest::newRow("negative") << QVariant(-17.25) << u"-17.25"_s << -17.25;
        // 0.1 + 0.2 is a little above 0.3 in binary; taken at 15 significant digits it prints 0.3.
        QTest::newRow("noise trimmed at 15 digits") << QVariant(0.1 + 0.2) << u"0.3"_s << 0.3;
        QTest::newRow("large, no exponent") << QVariant(1e15) << u"1000000000000000"_s << 1e15;
        QTest::newRow("small, no exponent") << QVariant(0.00012) << u"0.00012"_s << 0.00012;
        // Fifteen significant digits here are nine before the point and six after, with the sixth
        // rounded up: .123456789 becomes .123457.
        QTest::newRow("15 significant digits")
            << QVariant(123456789.123456789) << u"123456789.123457"_s << 123456789.123457;
        QTest::newRow("float") << QVariant(2.5f) << u"2.5"_s << 2.5;
        QTest::newRow("date") << QVariant(day) << u"2024-03-01"_s << 0.0;
        // A date-time at midnight prints as a date only; one with a time adds the time after a
        // space.
        QTest::newRow("date-time at midnight is a date")
            << QVariant(QDateTime(day, QTime(0, 0))) << u"2024-03-01"_s << 0.0;
        QTest::newRow("date-time with a time")
            << QVariant(QDateTime(day, QTime(10, 30, 5))) << u"2024-03-01 10:30:05"_s << 0.0;
        QTest::newRow("true") << QVariant(true) << u"1"_s << 1.0;
    }
    void valueText() {
        QFETCH(QVariant, value);
        QFETCH(QString, text);
        QFETCH(double, number);
        QCOMPARE(NullToText(value, u"-"_s), text);
        QCOMPARE(NullToNbsp(value), value.isNull() ? u"&nbsp;"_s : text);
        QCOMPARE(NullToZero(value), number);
    }

    void toDate_data() {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QDate>("expected");
        const QDate leap(2020, 2, 29);
        QTest::newRow("date") << QVariant(leap) << leap;
        QTest::newRow("date time") << QVariant(QDateTime(leap, QTime(10, 0))) << leap;
        QTest::newRow("iso text") << QVariant(u"2020-02-29"_s) << leap;
        QTest::newRow("iso text with time") << QVariant(u"2020-02-29 00:00:00"_s) << leap;
        QTest::newRow("iso T") << QVariant(u"2020-02-29T12:30:00"_s) << leap;
        QTest::newRow("leading space") << QVariant(u" 2020-02-29"_s) << leap;
        QTest::newRow("null") << QVariant() << QDate();
        // Text must begin with a valid full yyyy-MM-dd date, optionally followed by a time; a
        // leading space is allowed. 30 February, month 13, a one-digit month and a trailing letter
        // all give an invalid date, and so does a plain number.
        QTest::newRow("not a date") << QVariant(u"2020-02-30"_s) << QDate();
        QTest::newRow("month 13") << QVariant(u"2020-13-01"_s) << QDate();
        QTest::newRow("short form") << QVariant(u"2020-2-29"_s) << QDate();
        QTest::newRow("letter after the date") << QVariant(u"2020-02-29x"_s) << QDate();
        QTest::newRow("free text") << QVariant(u"yesterday morning"_s) << QDate();
        QTest::newRow("a number") << QVariant(20200229) << QDate();
    }
    void toDate() {
        QFETCH(QVariant, value);
        QFETCH(QDate, expected);
        QCOMPARE(ToDate(value), expected);
    }

    // Values are taken at 15 significant digits first, then rounded half away
    // from zero; the rows reach every size of number the formats meet.
    void numbers_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("texts"); // money | quantity | whole
        // The whole format shows nothing for any value that rounds to 0, as for 0, -0.4 and
        // 0.0005.
        QTest::newRow("zero") << 0.0 << u"0.00 | 0.000 | "_s;
        QTest::newRow("negative zero") << -0.0 << u"0.00 | 0.000 | "_s;
        QTest::newRow("-0.4") << -0.4 << u"-0.40 | -0.400 | "_s;
        QTest::newRow("0.5") << 0.5 << u"0.50 | 0.500 | 1"_s;
        QTest::newRow("-2.345") << -2.345 << u"-2.35 | -2.345 | -2"_s;
        // The double nearest 1.005 lies just below it, but at 15 significant digits it is exactly
        // 1.005. That value then rounds away from zero, to 1.01.
        QTest::newRow("binary 1.005 is below the half") << 1.005 << u"1.01 | 1.005 | 1"_s;
        QTest::newRow("so is 2.675") << 2.675 << u"2.68 | 2.675 | 3"_s;
        QTest::newRow("half a thousandth") << 0.0005 << u"0.00 | 0.001 | "_s;
        // -0.001 rounds to zero at two places and shows as 0.00 with no sign; at three places it
        // stays -0.001.
        QTest::newRow("tiny negative") << -0.001 << u"0.00 | -0.001 | "_s;
        QTest::newRow("below a millionth") << -1e-7 << u"0.00 | 0.000 | "_s;
        QTest::newRow("a hundred") << 100.0 << u"100.00 | 100.000 | 100"_s;
        // 999.995 at two places carries into a new thousands group: 1,000.00.
        QTest::newRow("carry") << 999.995 << u"1,000.00 | 999.995 | 1,000"_s;
        QTest::newRow("grouped") << -1234.5 << u"-1,234.50 | -1,234.500 | -1,235"_s;
        QTest::newRow("millions") << 1234567.891 << u"1,234,567.89 | 1,234,567.891 | 1,234,568"_s;
        QTest::newRow("past ten million")
            << 12345678.125 << u"12,345,678.13 | 12,345,678.125 | 12,345,678"_s;
        // With 13 digits before the point, the 15th significant digit is the second decimal: .499
        // becomes .50. The whole format then rounds .5 away from zero to ...371.
        QTest::newRow("13 digits, 15th at the half")
            << -4503599627370.499
            << u"-4,503,599,627,370.50 | -4,503,599,627,370.500 | -4,503,599,627,371"_s;
        // The stored double is about 9999999999999.99414, so at 15 digits the value is .99. Yet
        // the whole format still rounds up to 10^13.
        QTest::newRow("just below 10^13")
            << 9999999999999.995
            << u"9,999,999,999,999.99 | 9,999,999,999,999.990 | 10,000,000,000,000"_s;
        QTest::newRow("14 digits, whole rounds up")
            << 12345678901234.5
            << u"12,345,678,901,234.50 | 12,345,678,901,234.500 | 12,345,678,901,235"_s;
        // 1.5e300 has 301 digits before the point: "1,500" and 99 groups of ",000", printed in
        // full with no exponent.
        const QString thousands = u",000"_s.repeated(99);
        QTest::newRow("301 digits") << -1.5e300
                                    << u"-1,500"_s + thousands + u".00 | -1,500"_s + thousands +
                                           u".000 | -1,500"_s + thousands;
        // At 15 significant digits, 12345678901234567 becomes 12345678901234600, so the last two
        // digits print as zeros.
        QTest::newRow("17 digits") << 12345678901234567.0
                                   << u"12,345,678,901,234,600.00 | 12,345,678,901,234,600.000 | "
                                      "12,345,678,901,234,600"_s;
    }
    void numbers() {
        QFETCH(double, value);
        QFETCH(QString, texts);
        const QString sep = u" | "_s;
        QCOMPARE(FormatMoney(value) + sep + FormatQuantity(value) + sep + FormatWhole(value),
                 texts);
    }

    void dates_data() {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("texts"); // short | long
        // The short form keeps the last two digits of the year, and the long form pads the year to
        // four digits. A five-digit year prints whole, and an invalid date gives empty texts.
        QTest::newRow("2004") << QDate(2004, 3, 7) << u"07/03/04 | 07/03/2004"_s;
        QTest::newRow("1900") << QDate(1900, 12, 31) << u"31/12/00 | 31/12/1900"_s;
        QTest::newRow("2000 leap day") << QDate(2000, 2, 29) << u"29/02/00 | 29/02/2000"_s;
        QTest::newRow("1600 leap day") << QDate(1600, 2, 29) << u"29/02/00 | 29/02/1600"_s;
        QTest::newRow("2100 has none") << QDate(2100, 3, 1) << u"01/03/00 | 01/03/2100"_s;
        QTest::newRow("first of 1000") << QDate(1000, 1, 1) << u"01/01/00 | 01/01/1000"_s;
        QTest::newRow("last of 9999") << QDate(9999, 12, 31) << u"31/12/99 | 31/12/9999"_s;
        QTest::newRow("year 999") << QDate(999, 12, 31) << u"31/12/99 | 31/12/0999"_s;
        QTest::newRow("year 10000") << QDate(10000, 1, 2) << u"02/01/00 | 02/01/10000"_s;
        QTest::newRow("invalid") << QDate() << u" | "_s;
    }
    void dates() {
        QFETCH(QDate, date);
        QFETCH(QString, texts);
        QCOMPARE(FormatShortDate(date) + u" | "_s + FormatLongDate(date), texts);
    }

    // Weeks start on Sunday, and week 1 holds 1 January.
    void periods_data() {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<int>("week");
        QTest::addColumn<int>("quarter");
        // 2000 begins on a Saturday, so week 1 is that single day. 31 December, a Sunday, then
        // opens week 54.
        QTest::newRow("31 Dec 2000, leap year from Saturday") << QDate(2000, 12, 31) << 54 << 4;
        QTest::newRow("1 Jan 2000, Saturday") << QDate(2000, 1, 1) << 1 << 1;
        QTest::newRow("2 Jan 2000, Sunday") << QDate(2000, 1, 2) << 2 << 1;
        QTest::newRow("1 Jan 2023, Sunday") << QDate(2023, 1, 1) << 1 << 1;
        QTest::newRow("7 Jan 2023, Saturday") << QDate(2023, 1, 7) << 1 << 1;
        QTest::newRow("8 Jan 2023, Sunday") << QDate(2023, 1, 8) << 2 << 1;
        QTest::newRow("30 Jun 2023") << QDate(2023, 6, 30) << 26 << 2;
        // 1 July 2023 is a Saturday, so it is still in week 26, but it begins quarter 3.
        QTest::newRow("1 Jul 2023") << QDate(2023, 7, 1) << 26 << 3;
        QTest::newRow("31 Dec 2023") << QDate(2023, 12, 31) << 53 << 4;
    }
    void periods() {
        QFETCH(QDate, date);
        QFETCH(int, week);
        QFETCH(int, quarter);
        QCOMPARE(PeriodTotals::weekOfYear(date), week);
        PeriodTotals totals;
        // An amount in another year is added too, so each lookup must pick the right year.
        totals.add(QDate(1989, 5, 20), 1.0);
        totals.add(date, 2.5);
        QCOMPARE(totals.value(PeriodTotals::Week, date.year(), week), 2.5);
        QCOMPARE(totals.value(PeriodTotals::Month, date.year(), date.month()), 2.5);
        QCOMPARE(totals.value(PeriodTotals::Quarter, date.year(), quarter), 2.5);
    }

    void moduleStateIsPerThread() {
        moduleState().CompanyDirText = u"main.db"_s;
        QString seenInThread = u"unset"_s;
        // The thread gets its own fresh state: it reads empty text, and its write never reaches
        // the main thread's.
        std::unique_ptr<QThread> thread(QThread::create([&] {
            seenInThread = moduleState().CompanyDirText;
            moduleState().CompanyDirText = u"other.db"_s;
        }));
        thread->start();
        thread->wait();
        QCOMPARE(seenInThread, QString());
        QCOMPARE(moduleState().CompanyDirText, u"main.db"_s);
        // Index 5 is past the end of the empty directory list, and companyDir gives empty text
        // instead of failing.
        QCOMPARE(companyDir(moduleState(), 5), QString());
    }

    void writerBytes_data() {
        QTest::addColumn<Mode>("mode");
        QTest::addColumn<QStringList>("pieces"); // each written with write(), then a line end
        QTest::addColumn<QByteArray>("bytes");
        const QString high(QChar(0xD83D)); // the halves of U+1F600
        const QString low(QChar(0xDE00));
        // A supplementary character, written as a surrogate pair, and a letter that windows-1255
        // does not hold, between two ASCII letters.
        const QString outside = u"a"_s + high + low + u"b\u0635"_s;
        const auto page = Mode::CharacterReference;
        const auto csv = Mode::QuestionMark;
        // Shin F9, lamed EC, vav E5, final mem ED.
        QTest::newRow("letters") << page << QStringList{u"<p>"_s, u"שלום"_s, u"</p>"_s}
                                 << QByteArray("<p>\xF9\xEC\xE5\xED</p>\r\n");
        QTest::newRow("signs of the code page") << csv << QStringList{u"₪€×÷\u05B0\u200F"_s}
                                                << QByteArray("\xA4\x80\xAA\xBA\xC0\xFE\r\n");
        QTest::newRow("outside the code page, page")
            << page << QStringList{outside} << QByteArray("a&#128512;b&#1589;\r\n");
        QTest::newRow("outside the code page, csv")
            << csv << QStringList{outside} << QByteArray("a?b?\r\n");
        // The writer keeps a trailing high half until the next write, so a pair split across two
        // write() calls still becomes one reference.
        QTest::newRow("pair split between pieces")
            << page << QStringList{u"a"_s + high, low} << QByteArray("a&#128512;\r\n");
        // A high half followed by something other than a low half is written on its own, as the
        // reference to its own value.
        QTest::newRow("lone high half, then text")
            << page << QStringList{u"a"_s + high, u"x"_s} << QByteArray("a&#55357;x\r\n");
        // A low half with no high half before it is a '?' in question-mark mode.
        QTest::newRow("lone low half") << csv << QStringList{low + u"b"_s} << QByteArray("?b\r\n");
        // With no pieces, endLine alone writes CR LF.
        QTest::newRow("empty line") << page << QStringList() << QByteArray("\r\n");
    }
    void writerBytes() {
        QFETCH(Mode, mode);
        QFETCH(QStringList, pieces);
        QFETCH(QByteArray, bytes);
        QTemporaryDir dir;
        TextFileWriter w(dir.filePath(u"out.txt"_s), mode);
        for (const QString& piece : pieces)
            w.write(piece);
        w.endLine();
        w.close();
        QCOMPARE(readAll(w.path()), bytes);
    }

    void writerFiles() {
        QTemporaryDir dir;
        const QString file = dir.filePath(u"out.htm"_s);
        const QString target = dir.filePath(u"target.txt"_s);
        const QString link = dir.filePath(u"link.htm"_s);
        // Both files start with a longer text, so any leftover tail would show that the old
        // content was kept.
        for (const QString& path : {file, target}) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly) && f.write("old text, longer than the new") > 0);
        }
        QVERIFY(QFile::link(target, link));
        // An existing file is replaced; so is a link, whose target stays as it was.
        for (const QString& path : {file, link}) {
            TextFileWriter w(path, Mode::CharacterReference);
            QCOMPARE(w.path(), path);
            w.writeLine(u"new");
            w.close();
            w.close(); // a second close does nothing
            QCOMPARE(readAll(path), QByteArray("new\r\n"));
            // Once the writer is closed, write and endLine throw Failure.
            QVERIFY_THROWS_EXCEPTION(Failure, w.write(u"x"));
            QVERIFY_THROWS_EXCEPTION(Failure, w.endLine());
        }
        // The link itself has been replaced by a regular file.
        QVERIFY(!QFileInfo(link).isSymLink());
        QCOMPARE(readAll(target), QByteArray("old text, longer than the new"));
        {
            // Given up without close(), as on a failure path: the text is kept.
            TextFileWriter w(file, Mode::QuestionMark);
            w.write(u"חלקי");
        }
        // Destroying the writer without close() still writes what was given, and adds no line end.
        QCOMPARE(readAll(file), QByteArray("\xE7\xEC\xF7\xE9"));
        const QString missing = dir.filePath(u"no/such/dir/out.htm"_s);
        try {
            TextFileWriter w(missing, Mode::CharacterReference);
            QFAIL("a file in a missing directory was created");
        } catch (const Failure& f) {
            // Creating a file in a missing directory throws Failure, and its description names the
            // path.
            QVERIFY2(f.description().contains(missing), qPrintable(f.description()));
        }
    }

    void writerMatchesIcu_data() {
        QTest::addColumn<Mode>("mode");
        QTest::newRow("page") << Mode::CharacterReference;
        QTest::newRow("csv") << Mode::QuestionMark;
    }
    // Random text written in random pieces (which often split a surrogate
    // pair), well past the writer's buffer, against ICU's conversion of the
    // whole: every BMP character once, and many random draws.
    void writerMatchesIcu() {
        QFETCH(Mode, mode);
        // A fixed seed makes every run draw the same text and the same piece lengths.
        std::mt19937 random(1255);
        std::vector<char32_t> atoms;
        for (char32_t c = 1; c < 0x10000; ++c)
            if (c < 0xD800 || c > 0xDFFF)
                atoms.push_back(c);
        // Then draws of ASCII (four in ten), Hebrew letters (three), supplementary
        // characters, lone surrogate halves and line ends (one each).
        const std::pair<char32_t, char32_t> draws[] = {
            {u' ', 95},   {u' ', 95},   {u' ', 95},          {u' ', 95},      {0x05D0, 27},
            {0x05D0, 27}, {0x05D0, 27}, {0x10000, 0x100000}, {0xD800, 0x800}, {u'\n', 1}};
        for (int i = 0; i < 1200000; ++i) {
            // Each draw picks a (first, count) range: 95 ASCII characters from space, 27 Hebrew
            // letters from alef, the whole supplementary range, the 0x800 surrogate halves, or a
            // line end.
            const auto [first, count] = draws[random() % std::size(draws)];
            atoms.push_back(first + random() % count);
        }
        // Shuffling mixes the BMP run with the draws, so lone halves land next to any character.
        std::shuffle(atoms.begin(), atoms.end(), random);
        QString text;
        for (const char32_t c : atoms)
            text.append(QStringView(QChar::fromUcs4(c)));
        text += QChar(0xD83D); // a high half that only close() settles

        QTemporaryDir dir;
        TextFileWriter w(dir.filePath(u"out.txt"_s), mode);
        for (qsizetype at = 0; at < text.size();) {
            // Piece lengths run from 0 to 40 units, and a zero-length piece still calls write().
            const qsizetype n = std::min<qsizetype>(random() % 41, text.size() - at);
            // A line end inside a piece goes through writeLine, which ends the line with CR LF.
            // The ICU side therefore needs each '\n' turned into "\r\n" before the comparison.
            const QStringList lines = text.sliced(at, n).split(u'\n');
            for (qsizetype i = 0; i + 1 < lines.size(); ++i)
                w.writeLine(lines[i]);
            w.write(lines.last());
            at += n;
        }
        w.close();
        const QByteArray bytes = readAll(w.path());
        // More than 1 MiB of output, so the writer's buffering is crossed many times.
        QVERIFY(bytes.size() > (1 << 20));
        // Not QCOMPARE, which would print megabytes.
        QVERIFY(bytes == icuBytes(text.replace(u'\n', u"\r\n"_s), mode));
    }
};

QTEST_GUILESS_MAIN(TestCommon)
#include "test_common.moc"
