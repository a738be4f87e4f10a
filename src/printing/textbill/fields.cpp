#include "printing/textbill/fields.h"

#include "common/libnum.h"
#include "common/libprint.h"
#include "printing/textbill/printdoc.h"

namespace vv::printing::textbill {

QString L(int width, const QString& text) { return VxSpcmnge(width, text, AlignLeft); }
QString R(int width, const QString& text) { return VxSpcmnge(width, text, AlignRight); }
QString C(int width, const QString& text) { return VxSpcmnge(width, text, AlignCentre); }

QString Mid(const QString& text, int from, int count)
{
    if (from < 1 || from > text.size())
        return QString();
    return text.mid(from - 1, count < 0 ? -1 : count);
}

QString amt(double value) { return FmtNum(value, 0); }

QString plainNumber(double value)
{
    QString text = QString::number(value, 'f', 10);
    while (text.contains(u'.') && (text.endsWith(u'0') || text.endsWith(u'.')))
        text.chop(1);
    return text == QStringLiteral("-0") ? QStringLiteral("0") : text;
}

QString dmy(const QDate& date) { return date.isValid() ? date.toString(QStringLiteral("dd/MM/yyyy")) : QString(); }

QString rule(int count) { return RepStr(QStringLiteral("-"), count); }

QString productName(const PrintLine& line) { return line.name; }

QString productParts(const PrintLine& line, const QString& separator)
{
    QStringList parts;
    for (const QString& p : line.parts)
        if (!p.isEmpty())
            parts << p;
    return parts.join(separator);
}

double amountLessDiscount(const itemdocs::ItemLine& l) { return l.Qty * l.Rate - l.Disc1Val; }

double amountWithTax(const itemdocs::ItemLine& l) { return l.Qty * l.Rate - l.Disc1Val - l.Disc3Val + l.ExPUnit; }

WrappedName wrapName(const QString& name, int first, int piece)
{
    WrappedName w{name.left(first), {}};
    for (qsizetype at = first; at < name.size(); at += piece)
        w.pieces << name.mid(at, piece);
    return w;
}

} // namespace vv::printing::textbill
