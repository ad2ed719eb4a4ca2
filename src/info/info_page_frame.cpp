/*
 * Builds the shared HTML frame of the card's information pages and turns database values into
 * table cells. A page is written through WritePageFile, which hands an open TextFileWriter to a
 * callback. In that callback, WritePageHead and WriteFrameOpening come before the sections and
 * WriteFrameClosing after them. WriteListSection and WriteExtraFieldsSection run their queries on
 * a Recordset the caller passes in and close it afterwards, so one Recordset serves every section
 * in turn. The value formatters write a non-breaking space for Null and, for amounts and
 * quantities, for non-finite numbers.
 */
#include "info/info_page_frame.h"

#include "common/formats.h"
#include "common/html_escape.h"
#include "common/text_file_writer.h"
#include "common/text_helpers.h"
#include "connection/database.h"

#include <cmath>

namespace ardcard::info {

namespace {
// Written in place of any value that is Null or cannot be shown as a number.
const QString kNbsp = QStringLiteral("&nbsp;");

void writeLines(TextFileWriter& out, std::initializer_list<const char16_t*> lines) {
    for (const char16_t* line : lines)
        out.writeLine(QStringView(line));
}

double toDouble(const QVariant& value) {
    if (value.typeId() == QMetaType::QString)
        return value.toString().trimmed().toDouble();
    return value.toDouble();
}

bool nonFinite(const QVariant& value) {
    return !std::isfinite(toDouble(value));
}
} // namespace

void WritePageFile(const QString& path, const std::function<void(TextFileWriter&)>& body) {
    TextFileWriter out(path, TextFileWriter::Unmappable::CharacterReference);
    body(out); // on a failure the writer closes the file with what it holds
    out.close();
}

// Makes an SQL string literal by doubling each single quote. For example, a'b becomes 'a''b', and
// with connType 2 it becomes N'a''b'. The result is pasted straight into the page queries.
QString KeyLiteral(const QString& key, int connType) {
    QString doubled = key;
    doubled.replace(u'\'', QStringLiteral("''"));
    const QString literal = u'\'' + doubled + u'\'';
    return connType == 2 ? u'N' + literal : literal;
}

// Styles shared by the card pages; the section writers and the item page refer to the Cap, GCap,
// Title1, Velmor and VLBut classes.
void WriteHtmlStyle(TextFileWriter& out) {
    writeLines(
        out,
        {
            u"  BODY {direction:rtl; background:#FFFFFF ;margin-top:10; margin-left:10; "
            u"margin-right:10; vertical-align:top;}",
            u"  TABLE {border: thin solid #ADD6EA; padding: 2 2 2 2; border-spacing: 2; "
            u"border-collapse: separate}",
            u"  TD {font-size : 9pt; color: black; font-family: arial; text-align: right}",
            u"  A {font-size : 9pt; color: blue; font-family: arial;}",
            u"  .TblClean {border: none}",
            u"  .Cap {background:#5F8EBE; font-size : 9pt; color: white; font-family: Arial; "
            u"font-weight: bold}",
            u"  .GCap {font-size : 9pt; color: #5F8EBE; font-family: Arial; font-weight: bold}",
            u"  .Title1 {font-size : 10pt; color: #5F8EBE; font-family: arial; font-weight : "
            u"bold;}",
            u"  .Velmor {font-size : 8pt; color: black; font-family: arial;}",
            u"  .VLBut {background:#6699CC ;CURSOR: hand; COLOR: white}",
        });
}

// titleLine is written as given, so it must carry its own TITLE tags. scriptLines go after the
// style block, inside HEAD. BODY is left open for the frame and the sections that follow.
void WritePageHead(TextFileWriter& out, const QString& titleLine, const QStringList& scriptLines) {
    writeLines(out, {u"<HTML>", u"<HEAD>"});
    out.writeLine(titleLine);
    writeLines(out, {u"<meta http-equiv='Content-Type' content='text/html; charset=windows-1255'>",
                     u"<style>"});
    WriteHtmlStyle(out);
    out.writeLine(u"</style>");
    for (const QString& line : scriptLines)
        out.writeLine(line);
    writeLines(out, {u"</HEAD>", u"<BODY TEXT='#000000' LINK='#0000FF' VLINK='#800080'>"});
}

// The style lines are long: each is written as adjacent literals.
// NOLINTBEGIN(bugprone-suspicious-missing-comma)
void WriteWaitPage(const QString& path) {
    // A standalone page with its own style (centred cells, a darker table border) and one centred
    // message. It does not go through WritePageHead, so changes to the shared style do not reach
    // it.
    WritePageFile(path, [](TextFileWriter& out) {
        writeLines(
            out,
            {
                u"<HTML>",
                u"<HEAD>",
                u"<TITLE>ולמור מערכות מידע</TITLE>",
                u"<meta http-equiv='Content-Type' content='text/html; charset=windows-1255'>",
                u"<style>",
                u"  BODY {direction:rtl; background:#FFFFFF ;margin-top:10; margin-left:10; "
                u"margin-right:10; vertical-align:top;}",
                u"  TABLE {border: thin solid #5F8EBE; padding: 2 2 2 2; border-spacing: 2; "
                u"border-collapse: separate}",
                u"  TD {font-size : 9pt; color: black; font-family: arial; text-align: center}",
                u"  A {text-decoration: none}",
                u"  .TblClean {border: none}",
                u"  .Title1 {font-size : 12pt; color: #5F8EBE; font-family: arial; font-weight "
                u": bold;}",
                u"  .Velmor {font-size : 8pt; color: black; font-family: arial;}",
                u"</style>",
                u"</HEAD>",
                u"<BODY TEXT='#000000' LINK='#0000FF' VLINK='#800080'>",
                u"<table height='100%' width='100%' border='0' cellpadding='3' cellspacing='3'>",
                u"<tr width='100%' valign='middle'>",
                u"<td width='100%' class=Title1>אוסף נתונים. נא להמתין...</td>",
                u"</tr>",
                u"</table>",
                u"</BODY>",
                u"</HTML>",
            });
    });
}
// NOLINTEND(bugprone-suspicious-missing-comma)

void WriteFrameOpening(TextFileWriter& out) {
    // Opens the outer layout table that every section row goes into; WriteFrameClosing closes it.
    out.writeLine(
        u"<table class=TblClean width='100%' border='0' cellpadding='3' cellspacing='3'>");
}

void WriteFrameClosing(TextFileWriter& out) {
    // Ends the frame table, adds the footer line and closes the BODY and HTML that WritePageHead
    // opened.
    writeLines(out, {u"</table>", u"<p class=Velmor align='center'>ולמור מערכות מידע</p>",
                     u"</BODY>", u"</HTML>"});
}

// Non-null values are escaped, so text such as <b> from the database shows literally rather than
// becoming markup.
QString CellText(const QVariant& value) {
    return value.isNull() ? kNbsp : HtmlEscape(ardcard::PlainText(value));
}

// An infinity or NaN shows like Null: no amount can be one.
QString MoneyText(const QVariant& value) {
    return value.isNull() || nonFinite(value) ? kNbsp : FormatMoney(toDouble(value));
}

QString QuantityText(const QVariant& value) {
    return value.isNull() || nonFinite(value) ? kNbsp : FormatQuantity(toDouble(value));
}

QString DateText(const QVariant& value) {
    if (value.isNull())
        return kNbsp;
    const QDate date = ToDate(value);
    // A value that is no date at all is shown as it stands rather than lost.
    return date.isValid() ? FormatLongDate(date) : CellText(value);
}

// Each text becomes one Cap heading cell without escaping, so callers pass fixed labels.
QStringList HeadingLines(const QStringList& texts) {
    QStringList lines;
    for (const QString& text : texts)
        lines << QStringLiteral("   <td class=Cap>") + text + QStringLiteral("</td>");
    return lines;
}

void WritePlainCells(TextFileWriter& out, const Recordset& rs, const QStringList& fields,
                     const QString& prefix) {
    for (const QString& field : fields)
        out.writeLine(Cell(prefix, CellText(rs.field(field))));
}

// Only a non-null value whose integer conversion is 1 shows the fixed yes text; Null, 0 or any
// other value gives an empty cell.
QString DefaultFlagCell(const QVariant& def) {
    return !def.isNull() && def.toInt() == 1 ? QStringLiteral("    <td>כן</td>")
                                             : Cell(QStringLiteral("    <td>"), kNbsp);
}

// section.opening is written whatever the query returns. The table, caption, headings and
// section.closing are written only when the query returns at least one row, and Bof with Eof both
// true marks an empty result.
void WriteListSection(TextFileWriter& out, Recordset& rs, const QString& connStr,
                      const ListSection& section) {
    out.writeLine(section.opening);
    rs.Open(section.sql, connStr);
    if (!(rs.Bof() && rs.Eof())) {
        out.writeLine(u" <table width='100%' border='0'>");
        out.writeLine(section.caption);
        out.writeLine(u"  <tr valign='middle' align='right'>");
        for (const QString& heading : section.headings)
            out.writeLine(heading);
        out.writeLine(u"  </tr>");
        while (!rs.Eof()) {
            out.writeLine(u"  <tr align='right'>");
            // writeCells sees the recordset positioned on each row in turn and writes that row's
            // cells.
            section.writeCells(out, rs);
            out.writeLine(u"  </tr>");
            rs.MoveNext();
        }
        out.writeLine(u" </table>");
        out.writeLine(section.closing);
    }
    // Closed on both paths, so the caller can open the next query on the same Recordset.
    rs.Close();
}

QString DetailValue(const QString& text) {
    return Cell(QStringLiteral("     <td>"), text);
}

QString BoldValue(const QVariant& value) {
    return QStringLiteral("     <td><b>") + CellText(value) + QStringLiteral("</b></td>");
}

// An empty or Null file name gives an empty cell rather than a link. Otherwise the escaped name
// becomes the href, opening in a new window.
QString LinkedFileValue(const QVariant& value) {
    if (value.isNull() || ardcard::PlainText(value).isEmpty())
        return DetailValue(kNbsp);
    return QStringLiteral("     <td><a href='") + CellText(value) +
           QStringLiteral("' target='_blank'>קליק לקובץ</a></td>");
}

// Each group becomes one outer row holding a nested table: a heading row from group.headings and a
// value row from group.values, whose entries must already be complete cells. The final </td>
// closes a layout cell the caller opened beforehand.
void WriteDetailsSection(TextFileWriter& out, const std::vector<DetailsGroup>& groups) {
    out.writeLine(u" <table width='100%' border='0'>");
    for (const DetailsGroup& group : groups) {
        writeLines(out, {u"  <tr align='right'>", u"   <td>",
                         u"   <table class=TblClean width='100%' border='0'>",
                         u"    <tr align='right'>"});
        for (const QString& heading : group.headings)
            out.writeLine(Cell(QStringLiteral("     <td class=Cap>"), heading));
        writeLines(out, {u"    </tr>", u"    <tr align='right'>"});
        for (const QString& value : group.values)
            out.writeLine(value);
        writeLines(out, {u"    </tr>", u"    </table>", u"   </td>", u"  </tr>"});
    }
    writeLines(out, {u" </table>", u"</td>"});
}

namespace {
// One kind of extra field: its query, the columns of name, value and number,
// the row's opening line and how the value becomes text.
struct ExtraKind {
    // sql and idField refer into the ExtraFieldQueries given to WriteExtraFieldsSection, which
    // outlives every ExtraKind built during that call.
    const QString& sql;
    const char16_t* rowOpening;
    QString nameField;
    QString valueField;
    const QString& idField;
    // CellText for notes and sums, DateText for dates.
    QString (*valueText)(const QVariant&);
};

void writeExtraKind(TextFileWriter& out, Recordset& rs, const QString& connStr,
                    const ExtraKind& kind) {
    rs.Open(kind.sql, connStr);
    while (!rs.Eof()) {
        out.writeLine(QStringView(kind.rowOpening));
        const QString name = CellText(rs.field(kind.nameField));
        // With an empty ID column name the name cell has no tool tip; otherwise the escaped ID
        // shows as its title.
        if (kind.idField.isEmpty())
            out.writeLine(QStringLiteral("    <td class=GCap>") + name + QStringLiteral(":</td>"));
        else
            out.writeLine(QStringLiteral("    <td title='") + CellText(rs.field(kind.idField)) +
                          QStringLiteral("' class=GCap>") + name + QStringLiteral(":</td>"));
        out.writeLine(Cell(QStringLiteral("    <td>"), kind.valueText(rs.field(kind.valueField))));
        out.writeLine(u"  </tr>");
        rs.MoveNext();
    }
    rs.Close();
}
} // namespace

// Fills a half-width cell with notes, then sums, then dates, each row naming a field and its
// value. The heading row is always written, and a kind whose query returns nothing adds no rows.
// The cell and its row end with </td></tr>.
void WriteExtraFieldsSection(TextFileWriter& out, Recordset& rs, const QString& connStr,
                             const ExtraFieldQueries& queries) {
    writeLines(out,
               {u"<td valign='top' width='50%' colspan=1>", u" <table width='100%' border='0'>",
                u" <tr><td width='100%' colspan=2 class=Cap align=right>תאריכים, סכומים "
                u"ונתונים נוספים</td></tr>"});
    writeExtraKind(out, rs, connStr,
                   {queries.notesSql, u"  <tr valign='top' align='right'>",
                    QStringLiteral("NoteName"), QStringLiteral("Note"), queries.noteIdField,
                    &CellText});
    writeExtraKind(out, rs, connStr,
                   {queries.sumsSql, u"  <tr align='right'>", QStringLiteral("SuFName"),
                    QStringLiteral("SuF"), queries.sumIdField, &CellText});
    writeExtraKind(out, rs, connStr,
                   {queries.datesSql, u"  <tr align='right'>", QStringLiteral("DatFName"),
                    QStringLiteral("DatF"), queries.dateIdField, &DateText});
    writeLines(out, {u" </table>", u"</td></tr>"});
}

} // namespace ardcard::info
