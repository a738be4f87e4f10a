/*
 * Fills a Workbook with the cells of one worksheet, each turned into text and a type.
 * Workbook::open looks at the first four bytes and hands the file to readOoxml or readBiff; both
 * store what they find through Workbook::set, and the later look-ups read that map alone. The
 * Office Open XML path loads shared strings and cell styles before the sheet, because the sheet's
 * cells refer to both by position. Cells with no text are left out, save formulas without a kept
 * value. A reader that fails throws WorkbookError, and open then returns no workbook.
 */
#include "platform/files/workbook.h"

#include "platform/db/value.h"

#include <QByteArray>
#include <QDate>
#include <QFile>
#include <QLocale>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <freexl.h>
#include <memory>
#include <set>
#include <vector>
#include <zip.h>

namespace vv::files {

namespace {

// The C locale keeps the month names English whatever the user's settings, so a date reads
// "15/Mar/2023" on every computer.
QString dateText(const QDate& d) { return QLocale::c().toString(d, QStringLiteral("dd/MMM/yyyy")); }

QString numberText(double v) { return db::numberText(v); }

// A number as a fixed number format with `decimals` decimals shows it
// ("#########0.00" for two), else plain.
QString numberText(double v, int decimals)
{
    if (decimals < 0)
        return numberText(v);
    QString t = QString::number(v, 'f', decimals);
    // True when only zeros and the point follow the minus: -0.001 with two decimals gives "-0.00",
    // where 3 zeros and 1 point make 4, the length less the sign, so it becomes "0.00". "-0.05"
    // counts 3 and keeps its sign.
    if (t.startsWith(u'-') && t.mid(1).count(u'0') + t.count(u'.') == t.size() - 1)
        t.remove(0, 1);  // no "-0.00"
    return t;
}

// ---- BIFF ----

void readBiff(const QString& path, Workbook& wb)
{
    const void* handle = nullptr;
    const QByteArray name = QFile::encodeName(path);
    if (freexl_open(name.constData(), &handle) != FREEXL_OK)
        throw WorkbookError(QStringLiteral("The workbook cannot be read."));
    // Closes the handle on every way out from here, the throws below included.
    std::unique_ptr<const void, int (*)(const void*)> closer(handle, freexl_close);
    unsigned int rows = 0;
    unsigned short cols = 0;
    if (freexl_select_active_worksheet(handle, 0) != FREEXL_OK
        || freexl_worksheet_dimensions(handle, &rows, &cols) != FREEXL_OK)
        throw WorkbookError(QStringLiteral("The workbook has no worksheet."));
    const char* sheet = nullptr;
    if (freexl_get_worksheet_name(handle, 0, &sheet) == FREEXL_OK && sheet)
        wb.setSheetName(QString::fromUtf8(sheet));
    wb.setFormulasKept(false);
    for (unsigned int r = 0; r < rows; ++r)
        for (unsigned short c = 0; c < cols; ++c) {
            FreeXL_CellValue v;
            if (freexl_get_cell_value(handle, r, c, &v) != FREEXL_OK)
                throw WorkbookError(QStringLiteral("A cell of the workbook cannot be read."));
            QString text;
            CellType type = CellType::Text;
            switch (v.type) {
            case FREEXL_CELL_INT:
                text = QString::number(v.value.int_value);
                type = CellType::Number;
                break;
            case FREEXL_CELL_DOUBLE:
                text = numberText(v.value.double_value);
                type = CellType::Number;
                break;
            case FREEXL_CELL_TEXT:
            case FREEXL_CELL_SST_TEXT: text = QString::fromUtf8(v.value.text_value); break;
            case FREEXL_CELL_DATE:
            case FREEXL_CELL_DATETIME:
                // The date comes as ISO text, with a time after it for a date-time cell; the first
                // ten characters are the date, and the time is dropped.
                text = dateText(QDate::fromString(QString::fromLatin1(v.value.text_value).left(10), Qt::ISODate));
                type = CellType::Date;
                break;
            case FREEXL_CELL_TIME: text = QString::fromLatin1(v.value.text_value); break;
            default: break;
            }
            // FreeXL counts rows from 0 and Workbook from 1, while columns count from 0 in both.
            // An empty cell is not stored, so blank rows at the end do not raise lastRow().
            if (!text.isEmpty())
                wb.set(int(r) + 1, int(c), text, type);
        }
}

// ---- Office Open XML ----

QByteArray zipEntry(zip_t* z, const char* name, bool required)
{
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat(z, name, 0, &st) != 0) {
        // An optional entry that is absent gives empty bytes, from which sharedStrings and
        // cellStyles make empty lists; a required one stops the reading.
        if (required)
            throw WorkbookError(QStringLiteral("The workbook has no worksheet."));
        return {};
    }
    zip_file_t* f = zip_fopen(z, name, 0);
    if (!f)
        throw WorkbookError(QStringLiteral("The workbook cannot be read."));
    QByteArray data;
    data.resize(qsizetype(st.size));
    const zip_int64_t n = zip_fread(f, data.data(), st.size);
    zip_fclose(f);
    // A short read counts as a failure too, since the rest of the buffer would not hold the
    // entry's content.
    if (n < 0 || zip_uint64_t(n) != st.size)
        throw WorkbookError(QStringLiteral("The workbook cannot be read."));
    return data;
}

// Returns the strings in file order, because a cell of type "s" holds only a position in this
// list. A string with mixed formatting is split over several t elements, which are joined into
// one.
std::vector<QString> sharedStrings(const QByteArray& xml)
{
    std::vector<QString> out;
    QXmlStreamReader x(xml);
    QString current;
    bool inSi = false;
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement() && x.name() == u"si") {
            inSi = true;
            current.clear();
        } else if (x.isStartElement() && x.name() == u"t" && inSi) {
            current += x.readElementText();
        } else if (x.isStartElement() && (x.name() == u"rPh")) {
            x.skipCurrentElement();  // phonetic runs are no part of the text
        } else if (x.isEndElement() && x.name() == u"si") {
            // Empty strings are added as well; leaving one out would shift the position of all
            // that follow.
            out.push_back(current);
            inSi = false;
        }
    }
    return out;
}

// What a cell style's number format shows: a date, or a number with a
// fixed count of decimals (-1: as it is).
struct CellStyle {
    bool date = false;
    int decimals = -1;
};

// The decimals of a plain number format ("0", "0.00", "#,##0.00"); -1 for any other.
int fixedDecimals(const QString& code)
{
    // The second group holds the zeros after the point: "#,##0.00" captures "00" and gives 2, "0"
    // captures nothing and gives 0, and "0%" does not match and gives -1.
    static const QRegularExpression plain(QStringLiteral("^[#,]*0(\\.(0+))?$"));
    const QRegularExpressionMatch m = plain.match(code);
    return m.hasMatch() ? int(m.captured(2).size()) : -1;
}

// Returns one style for each xf inside cellXfs, in order, since a cell's "s" attribute is a
// position in that list. The inXfs flag keeps out the xf elements of other lists in the same part,
// which would shift the positions. Custom formats stand before cellXfs in the part, so the map is
// filled by the time an xf looks there.
std::vector<CellStyle> cellStyles(const QByteArray& xml)
{
    std::map<int, CellStyle> custom;
    std::vector<CellStyle> out;
    QXmlStreamReader x(xml);
    bool inXfs = false;
    static const QRegularExpression quoted(QStringLiteral("\"[^\"]*\"|\\[[^\\]]*\\]"));
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement() && x.name() == u"numFmt") {
            QString code = x.attributes().value(QStringLiteral("formatCode")).toString().toLower();
            // Quoted text and bracketed parts go before the letters are tested: "[red]0.00" would
            // otherwise pass for a date by its "d", and becomes "0.00" with two decimals.
            code.remove(quoted);
            CellStyle st;
            st.date = code.contains(u'd') || code.contains(u'y');
            st.decimals = st.date ? -1 : fixedDecimals(code);
            custom[x.attributes().value(QStringLiteral("numFmtId")).toInt()] = st;
        } else if (x.isStartElement() && x.name() == u"cellXfs") {
            inXfs = true;
        } else if (x.isEndElement() && x.name() == u"cellXfs") {
            inXfs = false;
        } else if (inXfs && x.isStartElement() && x.name() == u"xf") {
            const int fmt = x.attributes().value(QStringLiteral("numFmtId")).toInt();
            CellStyle st;
            // A format defined in the file goes first; the ids tested after it are built into the
            // format and need no numFmt element. Any other id leaves the default, a plain number.
            if (const auto it = custom.find(fmt); it != custom.end())
                st = it->second;
            else if ((fmt >= 14 && fmt <= 17) || fmt == 22)
                st.date = true;
            else if (fmt == 1 || fmt == 3)
                st.decimals = 0;
            else if (fmt == 2 || fmt == 4)
                st.decimals = 2;
            // Pushed even when it is the default, so that positions stay in step with the file.
            out.push_back(st);
        }
    }
    return out;
}

// The first sheet's part: through the workbook's first sheet and its relation.
QString firstSheetPart(zip_t* z, QString& name)
{
    QString rid;
    {
        // Stops at the first sheet that has a relation id. The attribute is matched by its local
        // name, so the namespace prefix does not matter, and "sheetId" is not taken for it.
        QXmlStreamReader x(zipEntry(z, "xl/workbook.xml", true));
        while (!x.atEnd() && rid.isEmpty()) {
            x.readNext();
            if (x.isStartElement() && x.name() == u"sheet") {
                name = x.attributes().value(QStringLiteral("name")).toString();
                for (const QXmlStreamAttribute& a : x.attributes())
                    if (a.name() == u"id")
                        rid = a.value().toString();
            }
        }
    }
    QXmlStreamReader x(zipEntry(z, "xl/_rels/workbook.xml.rels", false));
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement() && x.name() == u"Relationship"
            && x.attributes().value(QStringLiteral("Id")) == rid) {
            QString target = x.attributes().value(QStringLiteral("Target")).toString();
            // Entry names in the archive have no leading slash, so "/xl/worksheets/sheet2.xml"
            // loses it; a relative target such as "worksheets/sheet2.xml" is counted from the "xl"
            // folder.
            return target.startsWith(u'/') ? target.mid(1) : QStringLiteral("xl/") + target;
        }
    }
    // Used when the relations are absent or none has the sheet's id; readOoxml asks for the part
    // as required, so a wrong guess ends in a WorkbookError.
    return QStringLiteral("xl/worksheets/sheet1.xml");
}

// "AB12" → row 12, column 27.
bool address(const QString& ref, int& row, int& col)
{
    col = 0;
    int i = 0;
    while (i < ref.size() && ref[i].isLetter()) {
        // Letters count from A = 1, as there is no zero digit: "AB" gives 1, then 1 * 26 + 2 = 28,
        // and the decrement below makes it 27. A reference without letters ends at -1 and is
        // refused, as is one without a row number.
        col = col * 26 + (ref[i].toUpper().unicode() - 'A' + 1);
        ++i;
    }
    bool ok = false;
    row = ref.mid(i).toInt(&ok);
    --col;
    return ok && col >= 0 && row > 0;
}

void readOoxml(const QString& path, Workbook& wb)
{
    int err = 0;
    zip_t* z = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &err);
    if (!z)
        throw WorkbookError(QStringLiteral("The workbook cannot be read."));
    // Discarding closes the archive without writing anything, also when a later step throws.
    std::unique_ptr<zip_t, void (*)(zip_t*)> closer(z, [](zip_t* p) { zip_discard(p); });
    const std::vector<QString> strings = sharedStrings(zipEntry(z, "xl/sharedStrings.xml", false));
    const std::vector<CellStyle> styles = cellStyles(zipEntry(z, "xl/styles.xml", false));
    QString sheetName;
    // This call also fills sheetName, so the name can be set only after it.
    const QByteArray sheet = zipEntry(z, firstSheetPart(z, sheetName).toUtf8().constData(), true);
    wb.setSheetName(sheetName);
    QXmlStreamReader x(sheet);
    while (!x.atEnd()) {
        x.readNext();
        if (!x.isStartElement() || x.name() != u"c")
            continue;
        const QString ref = x.attributes().value(QStringLiteral("r")).toString();
        const QString type = x.attributes().value(QStringLiteral("t")).toString();
        // A cell without this attribute gives 0, the first style of the list.
        const int style = x.attributes().value(QStringLiteral("s")).toInt();
        QString value, inlineText;
        bool formula = false, hasValue = false;
        // Reads on to the end of this cell, gathering its parts in whatever order they come;
        // inline text may be spread over several t elements.
        while (!x.atEnd()) {
            x.readNext();
            if (x.isEndElement() && x.name() == u"c")
                break;
            if (x.isStartElement() && x.name() == u"f") {
                formula = true;
            } else if (x.isStartElement() && x.name() == u"v") {
                value = x.readElementText();
                hasValue = true;
            } else if (x.isStartElement() && x.name() == u"t") {
                inlineText += x.readElementText();
            }
        }
        int row = 0, col = 0;
        if (!address(ref, row, col))
            continue;
        // A formula is read by the value the file keeps for it. An empty or
        // blank kept value (written so by programs that never computed the
        // sheet) is no value, save for a text result, which may be empty.
        if (formula && (!hasValue || (value.trimmed().isEmpty() && type != u"str"))) {
            // Stored although its text is empty, so that type() can tell it from an empty cell; it
            // counts for lastRow() too.
            wb.set(row, col, QString(), CellType::NoValue);
            continue;
        }
        QString text;
        CellType kind = CellType::Text;
        // A style position outside the list falls back to the default, which shows a number plain.
        const CellStyle st = style >= 0 && size_t(style) < styles.size() ? styles[size_t(style)] : CellStyle{};
        if (type == u"s") {
            const int i = value.toInt();
            text = i >= 0 && size_t(i) < strings.size() ? strings[size_t(i)] : QString();
        } else if (type == u"inlineStr") {
            text = inlineText;
        } else if (type == u"str" || type == u"e") {
            // Type "e" is an error result: its text, such as "#N/A", comes back as ordinary text.
            text = value;
        } else if (type == u"b") {
            // A truth value stays as the file writes it, "1" or "0", and is typed as text, not as
            // a number.
            text = value;
        } else if (!value.trimmed().isEmpty()) {
            const double v = value.trimmed().toDouble();
            kind = st.date ? CellType::Date : CellType::Number;
            // A date is kept as days after 30 December 1899, with the time of day as the fraction,
            // which the cast cuts off: 45000.75 gives 15/Mar/2023. A number 2.5 under the format
            // "0.00" gives "2.50".
            text = st.date ? dateText(QDate(1899, 12, 30).addDays(qint64(v))) : numberText(v, st.decimals);
        }
        if (!text.isEmpty())
            wb.set(row, col, text, kind);
    }
    // A broken sheet also ends the loop above, so without this test the cells read before the
    // break would pass for the whole sheet.
    if (x.hasError())
        throw WorkbookError(QStringLiteral("The workbook cannot be read."));
}

} // namespace

Workbook Workbook::open(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw WorkbookError(QStringLiteral("The workbook cannot be opened."));
    const QByteArray head = f.read(4);
    f.close();
    Workbook wb;
    // A file shorter than four bytes does not match and goes to readBiff, where FreeXL decides
    // whether it can be opened.
    if (head == QByteArray("PK\x03\x04", 4))
        readOoxml(path, wb);
    else
        readBiff(path, wb);
    return wb;
}

// Setting an address again replaces the cell. The last row only grows: emptying the text of the
// lowest cell does not bring it back up.
void Workbook::set(int row, int col, const QString& text, CellType type)
{
    m_cells[{row, col}] = Cell{text, type};
    if (row > m_lastRow)
        m_lastRow = row;
}

// Gives "" both for a cell that was not stored and for a formula without a value; only type()
// tells them apart.
QString Workbook::cell(int row, int col) const
{
    const auto it = m_cells.find({row, col});
    return it == m_cells.end() ? QString() : it->second.text;
}

CellType Workbook::type(int row, int col) const
{
    const auto it = m_cells.find({row, col});
    return it == m_cells.end() ? CellType::Empty : it->second.type;
}

// A malformed address such as "B" or "7" reads as an empty cell, with no error.
CellType Workbook::type(const QString& ref) const
{
    int row = 0, col = 0;
    return address(ref, row, col) ? type(row, col) : CellType::Empty;
}

QString Workbook::cell(const QString& ref) const
{
    int row = 0, col = 0;
    return address(ref, row, col) ? cell(row, col) : QString();
}

} // namespace vv::files
