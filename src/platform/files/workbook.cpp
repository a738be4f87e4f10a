#include "platform/files/workbook.h"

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

QString dateText(const QDate& d) { return QLocale::c().toString(d, QStringLiteral("dd/MMM/yyyy")); }

QString numberText(double v) { return QString::number(v, 'g', 15); }

// ---- BIFF ----

void readBiff(const QString& path, Workbook& wb)
{
    const void* handle = nullptr;
    const QByteArray name = QFile::encodeName(path);
    if (freexl_open(name.constData(), &handle) != FREEXL_OK)
        throw WorkbookError(QStringLiteral("The workbook cannot be read."));
    std::unique_ptr<const void, int (*)(const void*)> closer(handle, freexl_close);
    unsigned int rows = 0;
    unsigned short cols = 0;
    if (freexl_select_active_worksheet(handle, 0) != FREEXL_OK
        || freexl_worksheet_dimensions(handle, &rows, &cols) != FREEXL_OK)
        throw WorkbookError(QStringLiteral("The workbook has no worksheet."));
    for (unsigned int r = 0; r < rows; ++r)
        for (unsigned short c = 0; c < cols; ++c) {
            FreeXL_CellValue v;
            if (freexl_get_cell_value(handle, r, c, &v) != FREEXL_OK)
                throw WorkbookError(QStringLiteral("A cell of the workbook cannot be read."));
            QString text;
            switch (v.type) {
            case FREEXL_CELL_INT: text = QString::number(v.value.int_value); break;
            case FREEXL_CELL_DOUBLE: text = numberText(v.value.double_value); break;
            case FREEXL_CELL_TEXT:
            case FREEXL_CELL_SST_TEXT: text = QString::fromUtf8(v.value.text_value); break;
            case FREEXL_CELL_DATE:
            case FREEXL_CELL_DATETIME:
                text = dateText(QDate::fromString(QString::fromLatin1(v.value.text_value).left(10), Qt::ISODate));
                break;
            case FREEXL_CELL_TIME: text = QString::fromLatin1(v.value.text_value); break;
            default: break;
            }
            if (!text.isEmpty())
                wb.set(int(r) + 1, int(c), text);
        }
}

// ---- Office Open XML ----

QByteArray zipEntry(zip_t* z, const char* name, bool required)
{
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat(z, name, 0, &st) != 0) {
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
    if (n < 0 || zip_uint64_t(n) != st.size)
        throw WorkbookError(QStringLiteral("The workbook cannot be read."));
    return data;
}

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
            out.push_back(current);
            inSi = false;
        }
    }
    return out;
}

// The style indexes whose number format shows a date.
std::set<int> dateStyles(const QByteArray& xml)
{
    std::set<int> customDates;
    std::set<int> out;
    QXmlStreamReader x(xml);
    bool inXfs = false;
    int index = 0;
    static const QRegularExpression quoted(QStringLiteral("\"[^\"]*\"|\\[[^\\]]*\\]"));
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement() && x.name() == u"numFmt") {
            QString code = x.attributes().value(QStringLiteral("formatCode")).toString().toLower();
            code.remove(quoted);
            if (code.contains(u'd') || code.contains(u'y'))
                customDates.insert(x.attributes().value(QStringLiteral("numFmtId")).toInt());
        } else if (x.isStartElement() && x.name() == u"cellXfs") {
            inXfs = true;
        } else if (x.isEndElement() && x.name() == u"cellXfs") {
            inXfs = false;
        } else if (inXfs && x.isStartElement() && x.name() == u"xf") {
            const int fmt = x.attributes().value(QStringLiteral("numFmtId")).toInt();
            if ((fmt >= 14 && fmt <= 17) || fmt == 22 || customDates.count(fmt))
                out.insert(index);
            ++index;
        }
    }
    return out;
}

// The first sheet's part: through the workbook's first sheet and its relation.
QString firstSheetPart(zip_t* z)
{
    QString rid;
    {
        QXmlStreamReader x(zipEntry(z, "xl/workbook.xml", true));
        while (!x.atEnd() && rid.isEmpty()) {
            x.readNext();
            if (x.isStartElement() && x.name() == u"sheet")
                for (const QXmlStreamAttribute& a : x.attributes())
                    if (a.name() == u"id")
                        rid = a.value().toString();
        }
    }
    QXmlStreamReader x(zipEntry(z, "xl/_rels/workbook.xml.rels", false));
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement() && x.name() == u"Relationship"
            && x.attributes().value(QStringLiteral("Id")) == rid) {
            QString target = x.attributes().value(QStringLiteral("Target")).toString();
            return target.startsWith(u'/') ? target.mid(1) : QStringLiteral("xl/") + target;
        }
    }
    return QStringLiteral("xl/worksheets/sheet1.xml");
}

// "AB12" → row 12, column 27.
bool address(const QString& ref, int& row, int& col)
{
    col = 0;
    int i = 0;
    while (i < ref.size() && ref[i].isLetter()) {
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
    std::unique_ptr<zip_t, void (*)(zip_t*)> closer(z, [](zip_t* p) { zip_discard(p); });
    const std::vector<QString> strings = sharedStrings(zipEntry(z, "xl/sharedStrings.xml", false));
    const std::set<int> dates = dateStyles(zipEntry(z, "xl/styles.xml", false));
    const QByteArray sheet = zipEntry(z, firstSheetPart(z).toUtf8().constData(), true);
    QXmlStreamReader x(sheet);
    while (!x.atEnd()) {
        x.readNext();
        if (!x.isStartElement() || x.name() != u"c")
            continue;
        const QString ref = x.attributes().value(QStringLiteral("r")).toString();
        const QString type = x.attributes().value(QStringLiteral("t")).toString();
        const int style = x.attributes().value(QStringLiteral("s")).toInt();
        QString value, inlineText;
        while (!x.atEnd()) {
            x.readNext();
            if (x.isEndElement() && x.name() == u"c")
                break;
            if (x.isStartElement() && x.name() == u"v")
                value = x.readElementText();
            else if (x.isStartElement() && x.name() == u"t")
                inlineText += x.readElementText();
        }
        int row = 0, col = 0;
        if (!address(ref, row, col))
            continue;
        QString text;
        if (type == u"s") {
            const int i = value.toInt();
            text = i >= 0 && size_t(i) < strings.size() ? strings[size_t(i)] : QString();
        } else if (type == u"inlineStr") {
            text = inlineText;
        } else if (type == u"str" || type == u"e") {
            text = value;
        } else if (type == u"b") {
            text = value;
        } else if (!value.isEmpty()) {
            const double v = value.toDouble();
            text = dates.count(style) ? dateText(QDate(1899, 12, 30).addDays(qint64(v))) : numberText(v);
        }
        if (!text.isEmpty())
            wb.set(row, col, text);
    }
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
    if (head == QByteArray("PK\x03\x04", 4))
        readOoxml(path, wb);
    else
        readBiff(path, wb);
    return wb;
}

void Workbook::set(int row, int col, const QString& text)
{
    m_cells[{row, col}] = text;
    if (row > m_lastRow)
        m_lastRow = row;
}

QString Workbook::cell(int row, int col) const
{
    const auto it = m_cells.find({row, col});
    return it == m_cells.end() ? QString() : it->second;
}

QString Workbook::cell(const QString& ref) const
{
    int row = 0, col = 0;
    return address(ref, row, col) ? cell(row, col) : QString();
}

} // namespace vv::files
