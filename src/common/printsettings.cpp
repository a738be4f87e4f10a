/*
 * Looks up a company's print folder, printer and formats in the settings database, rounds net
 * amounts, tests an account's group type and searches product rows. For rounding, RoundNet settles
 * the code and style, RoundNetByCode splits off the whole rupees and RoundStep rounds the rest in
 * paise. OpnPrd keeps one position for the whole program, whichever recordset it is given, until
 * ResetOpnPrd clears it.
 */
#include "common/printsettings.h"

#include "common/context.h"
#include "common/liberrors.h"
#include "common/libnum.h"
#include "common/libfun01.h"
#include "platform/files/files.h"
#include "platform/print/printers.h"
#include "platform/ui/messages.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <cmath>
#include <optional>

namespace vv {

namespace {
void libraryError(const QString& routine)
{
    showLibraryError(routine, currentErrInfo());
}

// Steps forward from the first row; a position past the end leaves the recordset at its end.
void moveTo(db::Recordset& rs, size_t pos)
{
    rs.moveFirst();
    while (rs.position() < pos && !rs.eof())
        rs.moveNext();
}

bool sameValue(const db::Value& a, const db::Value& b)
{
    // As in SQL, a Null equals nothing, not even another Null.
    if (a.isNull() || b.isNull())
        return false;
    // Two numbers compare by value; any other pair, a number beside a text included, compares as
    // text.
    if (a.isNumber() && b.isNumber())
        return a.toDouble() == b.toDouble();
    return a.toString().compare(b.toString(), Qt::CaseInsensitive) == 0;
}

// Moves forward from the current row to the first product whose name starts with the text.
bool findPrefix(db::Recordset& rs, const QString& prefix)
{
    // The current row is tested too, so a row that already matches is kept. On false the recordset
    // is at its end.
    for (; !rs.eof(); rs.moveNext())
        if (rs[QStringLiteral("PrdName")].toString().startsWith(prefix, Qt::CaseInsensitive))
            return true;
    return false;
}

std::optional<size_t>& remembered()
{
    static std::optional<size_t> position;
    return position;
}
} // namespace

bool IsActGrpType(db::Connection* cnMst, long actId, const QString& typeList)
{
    // The codes are bound one by one rather than pasted into the IN clause.
    db::Params params{actId};
    QStringList marks;
    // "'CASH', 'BANK'" gives the codes CASH and BANK and the marks "?, ?". The account id was put
    // in params first because its question mark comes first in the query.
    for (const QString& part : typeList.split(u',', Qt::SkipEmptyParts)) {
        QString code = part.trimmed();
        if (code.size() >= 2 && code.startsWith(u'\'') && code.endsWith(u'\''))
            code = code.mid(1, code.size() - 2);
        params.emplace_back(code);
        marks << QStringLiteral("?");
    }
    // Without a code nothing can match, so no query is run.
    if (marks.isEmpty())
        return false;
    const db::Value v = GetFldVal(cnMst,
                                  QStringLiteral("Select ActGrpMst.ActGrpId from ActMst inner join ActGrpMst on "
                                                 "ActMst.ActGrpId = ActGrpMst.ActGrpId where ActMst.ActId = ? and "
                                                 "ActGrpMst.ActGrpType in (")
                                      + marks.join(QStringLiteral(", ")) + QStringLiteral(")"),
                                  params);
    return v.toDouble() > 0;
}

void SetLocFldr(int companyId)
{
    Context& c = ctx();
    const QString folder = GetFldVal(c.gCnSet.get(), QStringLiteral("Select LocFldr from PrintSet where NewId = ?"),
                                     {companyId})
                               .toString();
    if (folder.trimmed().isEmpty()) {
        c.gPrnFldr = c.gAppPath;
        return;
    }
    // Set before the folder is made, so gPrnFldr already names it when the error below is thrown.
    c.gPrnFldr = folder;
    if (!files::makeFolder(folder, false))
        throw print::PrintError(76, QStringLiteral("Path not found: %1").arg(folder));
}

QString GetPrnName(int companyId)
{
    const QString name = GetFldVal(ctx().gCnSet.get(), QStringLiteral("Select PrintName from PrintSet where NewId = ?"),
                                   {companyId})
                             .toString();
    const QString key = name.trimmed().toUpper();
    // Every port the printer list offers is taken as stored.
    if (print::isPortName(key))
        return name;
    // Case and outer spaces do not count in the comparison, but the name is returned as stored.
    if (!key.isEmpty()) {
        const QStringList installed = print::printers().installedPrinters();
        for (const QString& printer : installed)
            if (printer.trimmed().toUpper() == key)
                return name;
        // A print service that does not answer cannot tell a queue's name
        // wrong: the name stays, and the print says why it did not go.
        if (installed.isEmpty() && !print::isPortName(name) && !print::printers().serviceAnswers())
            return name;
    }
    // Reached with a blank name, or with one missing from the printer list while that list has
    // entries or the print service answers.
    return QStringLiteral("LPT1");
}

std::array<QString, 2> GetPrnFrmt(int docKind, int formatKind)
{
    Context& c = ctx();
    // In the order of the question marks: the format kind is matched with OldId and the document
    // kind with DocId.
    const db::Params key{c.gNewId, formatKind, docKind};
    std::array<QString, 2> result{
        GetFldVal(c.gCnSet.get(),
                  QStringLiteral("Select FrmtName from PrnFrmt where NewId = ? and OldId = ? and DocId = ?"), key)
            .toString(),
        GetFldVal(c.gCnSet.get(),
                  QStringLiteral("Select RptHdng from PrnFrmt where NewId = ? and OldId = ? and DocId = ?"), key)
            .toString()};
    // A template must be a file of the program folder: a name with a folder part finds none.
    if (formatKind == 1 && files::findInFolder(c.gAppPath, result[0]).isEmpty())
        result[0].clear();
    return result;
}

double RoundStep(double step, double fraction, int style)
{
    // Style 0 stands for no style given and rounds up like style 1.
    if (style == 0)
        style = 1;
    // Counted in whole paise, so that a half stored a hair below itself is still a half.
    const long long f = std::llround(fraction * 100);
    const long long s = std::llround(step * 100);
    // Also keeps a step under half a paisa, which counts as 0, from being divided by below.
    if (s <= 0)
        return 0;
    // With step 0.25 and fraction 0.30, a is 1 and r is 5: style 1 gives 0.50, style 2 gives 0.25
    // as 10 is below 25. Fraction 0.80 in style 1 gives 1.00, which carries into the next rupee.
    const long long a = f / s;
    const long long r = f % s;
    if (style == 1)
        return static_cast<double>(r == 0 ? a * s : (a + 1) * s) / 100;
    if (style == 2)
        return static_cast<double>(2 * r < s ? a * s : (a + 1) * s) / 100;
    return 0;
}

double RoundNet(db::Connection* cnSys, int companyId, double net, int stepCode)
{
    QString code;
    int style = 0;
    if (stepCode == -1) {
        // Only code -1 reads the database; with any other code the connection may be null.
        if (!cnSys)
            throw db::Error(db::Error::Kind::Other, 3704,
                            QStringLiteral("Operation is not allowed when the object is closed."));
        const db::Recordset rs =
            cnSys->query(QStringLiteral("Select NewRes1 from NewMst where NewId = ?"), {companyId});
        if (rs.empty())
            return net;
        const QString options = rs[QStringLiteral("NewRes1")].toString();
        // The fourth character is the code, the fifth the style. Options "00042" give code 4 and
        // style 2, so 12.38 becomes 12.50.
        code = options.mid(3, 1);
        if (code.isEmpty()) {
            ui::MsgBox(QStringLiteral("Rounding value is not given in database"), ui::vbOKOnly, QString());
            return net;
        }
        style = static_cast<int>(db::leadingNumber(options.mid(4, 1)));
    } else {
        // No style comes with a code from the caller, so it stays 0 and RoundStep rounds up.
        code = QString::number(stepCode);
    }
    // Nothing comes back for codes such as 7 or 12; the user is told and the net is returned
    // unrounded.
    if (const std::optional<double> rounded = RoundNetByCode(net, code, style))
        return *rounded;
    ui::MsgBox(QStringLiteral("Rounding value is not given properly"), ui::vbOKOnly, QString());
    return net;
}

std::optional<double> RoundNetByCode(double net, const QString& code, int style)
{
    static const double steps[] = {0.05, 0.10, 0.20, 0.25, 0.50, 1.00};
    if (code == QLatin1String("0"))
        return net;
    // The size is tested first, since code[0] needs a character to read.
    if (code.size() != 1 || code[0] < u'1' || code[0] > u'6')
        return std::nullopt;
    // floor keeps the fraction from 0 to below 1 for negative nets too: -12.30 splits into -13 and
    // 0.70, and code 5 in style 1 gives -13 + 1.00 = -12.00.
    const double whole = std::floor(net);
    return whole + RoundStep(steps[code[0].unicode() - u'1'], net - whole, style);
}

QString GetData(db::Recordset& rs, const QString& field, const db::Value& value, const QString& fieldName)
{
    try {
        if (rs.size() == 0)
            return QString();
        // When no row matches, the recordset is left past its last row.
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            if (sameValue(rs[field], value))
                return rs[fieldName].toString();
        return QString();
    } catch (...) {
        libraryError(QStringLiteral("GetData"));
        return QString();
    }
}

void FillPrdCbo(QComboBox* cbo, db::Recordset& rs)
{
    // Repeated calls add the next rows: a list of 25 comes in as 10, 10 and 5.
    for (int i = 0; i < 10 && !rs.eof(); ++i, rs.moveNext())
        cbo->addItem(rs[QStringLiteral("PrdName")].toString());
}

void OpnPrd(const QString& text, db::Recordset& rs)
{
    std::optional<size_t>& pos = remembered();
    try {
        // A position kept from a longer list may lie beyond this one; it is then ignored and the
        // search starts at the current row.
        if (!rs.empty() && pos && *pos < rs.size())
            moveTo(rs, *pos);
        // An empty text shows the first row but leaves the remembered position alone.
        if (text.isEmpty()) {
            if (!rs.empty())
                rs.moveFirst();
            return;
        }
        const QString prefix = text.toUpper();
        if (findPrefix(rs, prefix)) {
            pos = rs.position();
            return;
        }
        // Second pass, from the top, for a product lying before the starting row. If that finds
        // none either, the list goes to its first row and that position is remembered.
        rs.moveFirst();
        if (!findPrefix(rs, prefix))
            rs.moveFirst();
        pos = rs.position();
    } catch (...) {
        libraryError(QStringLiteral("OpnPrd"));
    }
}

// With no position kept, the next OpnPrd searches on from the row its recordset is on.
void ResetOpnPrd() { remembered().reset(); }

} // namespace vv
