/*
 * Turns a range of worksheet rows into checked grid rows with the ids of their product, unit and
 * batch. importWorkbook first reads and checks every row, then finds or adds the masters in one
 * transaction, and last looks up the batches in the year file, which needs the product ids. Each
 * refusal during reading returns through stop, before anything is written. The loops after it work
 * on the rows gathered, and go back to the sheet only for the group and unit names.
 */
#include "entries/openingstock/workbookimport.h"

#include "common/libcombo.h"
#include "common/libnum.h"
#include "platform/db/nextid.h"
#include "platform/db/transaction.h"
#include "platform/files/workbook.h"
#include "platform/ui/datepicker.h"
#include "platform/ui/messages.h"
#include "services/batches/batches.h"
#include "services/servicecommon.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <map>
#include <optional>

namespace vv::entries::openingstock {

namespace {

const QString kInfo = QStringLiteral("Information Message");
const QString kFileName = QStringLiteral("OpeningStock.xls");

// The values are offsets from the letter A, and the messages build the column letter from them: E
// is 4 and prints as E. The order must stay that of the sheet.
enum Col { A, B, C, D, E, F, G, H, I, J, K, L, M, N, O };

QString productRow(const files::Workbook& wb, int r)
{
    return RmvQuote(wb.cell(r, B)) + QStringLiteral(" (row %1)").arg(r);
}

// "12", " 2.5 " and "" (0) are figures; anything else is not.
std::optional<double> figure(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return 0.0;
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok || !figureFault(v).isEmpty())
        return std::nullopt;
    return v;
}

double twoDecimals(double v) { return FmtNum(v, 0).toDouble(); }

// An expiry as the sheet holds it: a date cell, a date typed as text as a
// clerk types one ("31/08/2027", "31.08.2027", "31 Aug 2027"), or a month
// and year ("08/2027", "Aug/2027", "Aug 2027"), which is good to the
// month's last day. An invalid date for anything else.
QDate expiryOf(const QString& text)
{
    if (const QDate d = services::batches::parseExpiry(text); d.isValid())
        return d;
    if (const QDate d = ui::parseTypedDate(text); d.isValid())
        return d;
    // The year needs four digits, so "08/27" does not match here. The month is one or two digits
    // or three letters, and the blanks around the separator are optional.
    static const QRegularExpression monthYear(QStringLiteral("^(\\d{1,2}|[A-Za-z]{3}) *[/.\\- ] *(\\d{4})$"));
    const QRegularExpressionMatch m = monthYear.match(text.trimmed());
    if (!m.hasMatch())
        return {};
    // The month is read as its first day and then moved to its last: "08/2027" becomes 01/08/2027
    // plus 30 days, 31/08/2027, and "02/2028" gives 29/02/2028. If the parser refuses the built
    // date, an invalid one goes back.
    const QDate first = ui::parseTypedDate(QStringLiteral("01/") + m.captured(1) + u'/' + m.captured(2));
    return first.isValid() ? first.addDays(first.daysInMonth() - 1) : QDate();
}

// A cell the import reads as a figure or a date must give its value: a
// formula whose result the file does not keep would otherwise come in as 0.
// Where the file keeps no formula results at all, an empty quantity or rate
// may be such a formula, and is refused too.
std::optional<QString> unreadCell(const files::Workbook& wb, int r, int col)
{
    const files::CellType t = wb.type(r, col);
    // Quantity and rate are the two columns where an empty cell may be refused, and only in a file
    // that keeps no formula results. In other files an empty one passes here and figure reads it
    // as 0.
    const bool required = col == E || col == G;
    if (t != files::CellType::NoValue && !(required && t == files::CellType::Empty && !wb.formulasKept()))
        return std::nullopt;
    // Column 4 of row 12 gives "E12", the address the user sees in the sheet.
    const QString address = QString(QChar(u'A' + col)) + QString::number(r);
    return QStringLiteral("Sheet '%1', cell %2 gives no value for Product - %3. A formula's result is not kept in "
                          "this file: save the sheet with its values (copy it and paste the values only, or save "
                          "it as .xlsx) and import again.")
        .arg(wb.sheetName(), address, productRow(wb, r));
}

// The result keeps imported at false and has no rows, so whatever was gathered before the refusal
// is dropped with it.
ImportResult stop(const QString& message, int icon = ui::vbInformation, const QString& title = kInfo)
{
    ImportResult r;
    r.message = message;
    r.title = title;
    r.icon = icon;
    return r;
}


// Finds a master row by its trimmed, upper-cased name, or adds it. The
// masters file is the company's own, so the look-ups name the company and
// its name indexes serve them; a name met before in the range is not looked
// up again.
class Masters {
public:
    Masters(db::Connection& mst, const ImportScope& s, const QString& noCtrl) : m(mst), s(s), noCtrl(noCtrl) {}

    qint64 mainGroup(const QString& name)
    {
        if (const qint64 id = find("Select PrdGrpMnId from PrdGrpMn where NewId = ? and upper(trim(PrdGrpMnName)) = ?", name, mains))
            return id;
        // Reached only when find gave 0, which stands for "not there"; the scheme relies on stored
        // ids being non-zero.
        const qint64 id = db::nextId(m, QStringLiteral("PrdGrpMn"), QStringLiteral("PrdGrpMnId"));
        m.execute(QStringLiteral("Insert into PrdGrpMn (PrdGrpMnId, NewId, PrdGrpMnName, PrdGrpMnCode, PrdGrpMnRmk, "
                                 "LocId, PrdGrpMnExt, UserId) values (?, ?, ?, '', '', ?, '', ?)"),
                  {id, s.companyId, name, s.locId, s.userId});
        // The new id is remembered under the same trimmed, upper-cased key that find uses, so a
        // later row with "tablets" gets the group just added for "Tablets " without another query.
        mains[name.trimmed().toUpper()] = id;
        return id;
    }

    // A sub group is found by its name alone, whatever its main group.
    qint64 subGroup(const QString& name, qint64 mainGroup)
    {
        // The main group passed in counts only for a new sub group; one that is found stays under
        // the main group it is stored with.
        if (const qint64 id = find("Select PrdGrpId from PrdGrpMst where NewId = ? and upper(trim(PrdGrpName)) = ?", name, subs))
            return id;
        const qint64 id = db::nextId(m, QStringLiteral("PrdGrpMst"), QStringLiteral("PrdGrpId"));
        m.execute(QStringLiteral("Insert into PrdGrpMst (PrdGrpId, NewId, PrdGrpMnId, PrdGrpName, PrdGrpCode, "
                                 "PrdGrpRmk, LocId, UserId, PrdGrpExt) values (?, ?, ?, ?, '', '', ?, ?, '')"),
                  {id, s.companyId, mainGroup, name, s.locId, s.userId});
        subs[name.trimmed().toUpper()] = id;
        return id;
    }

    // find binds the company as the first parameter for every query, so this one takes it in a
    // test that is true for each row. A new unit gets the same text as its name and its short
    // name.
    qint64 unit(const QString& name)
    {
        // Units belong to no company.
        if (const qint64 id = find("Select UnitId from UnitMst where ?1 = ?1 and upper(trim(UnitSName)) = ?2", name, units))
            return id;
        const qint64 id = db::nextId(m, QStringLiteral("UnitMst"), QStringLiteral("UnitId"));
        m.execute(QStringLiteral("Insert into UnitMst (UnitId, UnitName, UnitSName, UnitExt, UserId) "
                                 "values (?, ?, ?, '', ?)"),
                  {id, name, name, s.userId});
        units[name.trimmed().toUpper()] = id;
        return id;
    }

    // The name alone decides whether a product is known. Code, sub group and unit are used only to
    // add a new one; a product that is found keeps its stored values.
    qint64 product(const QString& name, const QString& code, qint64 subGroup, qint64 unit)
    {
        if (const qint64 id = find("Select PrdId, PrdSpec from PrdMst where NewId = ? and upper(trim(PrdName)) = ?", name, products))
            return id;
        // The name in pieces of 40 characters, each found or added in its part list.
        qint64 parts[5] = {0, 0, 0, 0, 0};
        // A name of 95 characters gives pieces of 40, 40 and 15, and the loop breaks at k = 3
        // because 95 <= 120; the unused parts stay 0. A name of exactly 40 has one piece.
        for (int k = 0; k < 5; ++k) {
            if (k > 0 && name.size() <= 40 * k)
                break;
            const QString piece = name.mid(40 * k, 40);
            const QString n = QString::number(k + 1);
            const QString table = QStringLiteral("PrdMst") + n, idCol = QStringLiteral("PrdId") + n,
                          nameCol = QStringLiteral("PrdName") + n;
            // Table and column names cannot be bound as parameters, so the part number 1 to 5 is
            // put into the statement's text; the piece itself is bound.
            const db::Recordset rs =
                m.query(QStringLiteral("Select %1 from %2 where NewId = ? and upper(trim(%3)) = upper(trim(?))")
                            .arg(idCol, table, nameCol),
                        {s.companyId, piece});
            if (!rs.empty()) {
                parts[k] = rs.field(0, 0).toInt();
                continue;
            }
            parts[k] = db::nextId(m, table, idCol);
            m.execute(QStringLiteral("Insert into %1 (%2, NewId, %3) values (?, ?, ?)").arg(table, idCol, nameCol),
                      {parts[k], s.companyId, piece});
        }
        const qint64 id = db::nextId(m, QStringLiteral("PrdMst"), QStringLiteral("PrdId"));
        m.execute(QStringLiteral("Insert into PrdMst (PrdId, NewId, PrdName, PrdSpec, PrdCode, PrdType, PrdGrpId, "
                                 "PrdUnit1Id, PrdMinLevel, PrdMaxLevel, PrdReOrd, PrdTerifCls, PrdIdMark, PrdChaptHead, "
                                 "PrdNoCtrl, PrdExt1, PrdExt2, PrdId1, PrdId2, PrdId3, PrdId4, PrdId5) values "
                                 "(?, ?, ?, '', ?, '3', ?, ?, 0, 0, 0, '', '', '', ?, '', '', ?, ?, ?, ?, ?)"),
                  {id, s.companyId, name.left(200), code, subGroup, unit, noCtrl, parts[0], parts[1], parts[2],
                   parts[3], parts[4]});
        products[name.trimmed().toUpper()] = id;
        return id;
    }

private:
    using Known = std::map<QString, qint64>;
    // The id of a name met before, else of the stored row (0 for none).
    qint64 find(const char* sql, const QString& name, Known& known)
    {
        // The key has to be formed as the queries form their side, trimmed and upper-cased, and
        // each query takes the company first and this key second.
        const QString key = name.trimmed().toUpper();
        if (const auto it = known.find(key); it != known.end())
            return it->second;
        const db::Recordset rs = m.query(QString::fromLatin1(sql), {s.companyId, key});
        const qint64 id = rs.empty() ? 0 : rs.field(0, 0).toInt();
        // A miss is not remembered: the caller adds the row and enters the new id itself.
        if (id)
            known[key] = id;
        return id;
    }
    Known mains, subs, units, products;

    // The connection and the scope are held by reference and must outlive this object;
    // importWorkbook keeps it inside the block of its transaction.
    db::Connection& m;
    const ImportScope& s;
    QString noCtrl;
};

qint64 batchOf(db::Connection& year, qint64 prdId, int company, const QString& batchNo, const QString& expiry)
{
    // The text is the one importWorkbook wrote into the row. With a date, batch number and expiry
    // are matched together; without one, only a batch stored with no expiry text, null or blank,
    // will do, and the lowest id wins. 0 means no such batch.
    const QDate d = services::batches::parseExpiry(expiry);
    if (d.isValid())
        return services::batches::findBatch(year, long(prdId), company, batchNo, d);
    const db::Recordset rs = year.query(QStringLiteral("Select PrdEntId from PrdEnt where PrdId = ? and NewId = ? and "
                                                       "upper(trim(RgEntNo)) = upper(trim(?)) and "
                                                       "coalesce(trim(RgPgNo), '') = '' order by PrdEntId limit 1"),
                                        {prdId, company, batchNo});
    return rs.empty() ? 0 : rs.field(0, 0).toInt();
}

} // namespace

QString workbookPath(const QString& programFolder) { return QDir(programFolder).filePath(kFileName); }

int taxCodeOf(const QString& text)
{
    const QString t = text.trimmed().toUpper();
    if (t == u"VAT" || t == u"VATE")
        return 1;
    if (t == u"CST")
        return 2;
    if (t == u"LST")
        return 3;
    if (t == u"RST")
        return 4;
    if (t == u"VATI")
        return 6;
    // The import takes 0 as "no tax type" and clears the row's tax text, so that text and code
    // agree.
    return 0;
}

ImportResult importWorkbook(const QString& path, int from, int to, const ImportScope& scope, db::Connection& mst,
                            db::Connection& year, db::Connection* sys)
{
    if (to - from <= 0)
        return stop(QStringLiteral("There is no record to import"));
    // Tested before opening, so that a missing file gets its own message and not the reader's
    // error text.
    if (!QFileInfo(path).isFile())
        return stop(QStringLiteral("File 'OpeningStock.xls' not found in the Selected path."), ui::vbCritical,
                    QStringLiteral("Validation Message"));
    files::Workbook wb;
    // Only the workbook's own errors become a message here; an exception from the database calls
    // further down goes on to the caller.
    try {
        wb = files::Workbook::open(path);
    } catch (const files::WorkbookError& e) {
        return stop(QStringLiteral("(Populating Excel Data): ") + QString::fromStdString(e.what()), ui::vbExclamation,
                    QStringLiteral("Informative message"));
    }

    // Every row of the range read and checked before anything is written.
    ImportResult result;
    for (int r = from; r <= to; ++r) {
        if (RmvQuote(wb.cell(r, O)).isEmpty())
            return stop(QStringLiteral("Please provide Main Group for Product - ") + productRow(wb, r));
        if (RmvQuote(wb.cell(r, N)).isEmpty())
            return stop(QStringLiteral("Please provide Sub Group for Product - ") + productRow(wb, r));
        if (RmvQuote(wb.cell(r, F)).isEmpty())
            return stop(QStringLiteral("Please Unit for Product - ") + productRow(wb, r));
        ImportedRow x;
        x.sheetRow = r;
        x.code = RmvQuote(wb.cell(r, A));
        x.name = RmvQuote(wb.cell(r, B));
        x.batchNo = RmvQuote(wb.cell(r, C));
        // This has to come before the cells are parsed, because an empty text passes as 0 in a
        // figure column and as "no expiry" in D. The columns taken as text are not in the list.
        for (const int col : {D, E, G, H, I, J, L, M})
            if (const std::optional<QString> unread = unreadCell(wb, r, col))
                return stop(*unread);
        const QString expiry = wb.cell(r, D).trimmed();
        if (!expiry.isEmpty()) {
            const QDate d = expiryOf(expiry);
            if (!d.isValid())
                return stop(QStringLiteral("Please provide Expiry Date for Product - ") + productRow(wb, r));
            // The C locale keeps the month name English whatever the user's settings, as in
            // 31/Aug/2027; batchOf parses this text again. An empty cell is allowed and leaves the
            // expiry empty.
            x.expiry = QLocale::c().toString(d, QStringLiteral("dd/MMM/yyyy"));
        }
        struct Figure {
            int col;
            double* into;
        };
        // Each column is paired with the field it fills, so one loop applies the same check and
        // rounding to all seven figures.
        for (const Figure f : {Figure{E, &x.qty}, Figure{G, &x.rate}, Figure{H, &x.rate1}, Figure{I, &x.rate2},
                               Figure{J, &x.mrp}, Figure{L, &x.taxRate}, Figure{M, &x.taxVal}}) {
            const std::optional<double> v = figure(wb.cell(r, f.col));
            if (!v)
                return stop(QStringLiteral("Please provide a number in column %1 for Product - ")
                                .arg(QChar(u'A' + f.col))
                            + productRow(wb, r));
            *f.into = twoDecimals(*v);
        }
        x.unitName = wb.cell(r, F);
        x.taxText = RmvQuote(wb.cell(r, K));
        x.taxCode = taxCodeOf(x.taxText);
        if (x.taxCode == 0)
            x.taxText.clear();
        // A tax value above 0 from the sheet is kept as it is. Otherwise it is worked out from the
        // rounded figures: quantity 10, rate 25.50 and tax rate 12 give 10 * 25.50 * 12 / 100 =
        // 30.60.
        if (x.taxVal <= 0)
            x.taxVal = twoDecimals(x.qty * x.rate * x.taxRate / 100);
        result.rows.push_back(x);
    }

    // The masters the rows need, in one transaction.
    QString noCtrl = QStringLiteral("0");
    // New products take the second character of the company's option text: "A2B" gives "2".
    // Without a system connection or a stored row, or with a text that is too short or blank
    // there, it stays "0".
    if (sys) {
        const db::Recordset rs = sys->query(QStringLiteral("Select NewRes1 from NewMst where NewId = ?"), {scope.companyId});
        const QString opts = rs.empty() ? QString() : rs.field(0, 0).toString();
        if (opts.size() >= 2 && !opts.mid(1, 1).trimmed().isEmpty())
            noCtrl = opts.mid(1, 1);
    }
    {
        // The order within a row matters: the sub group needs the main group's id, and the product
        // needs those of the sub group and the unit. The commit comes after the last row, so an
        // exception on the way leaves before it.
        db::Transaction tx(mst);
        Masters m(mst, scope, noCtrl);
        for (ImportedRow& x : result.rows) {
            const int r = x.sheetRow;
            const qint64 main = m.mainGroup(RmvQuote(wb.cell(r, O)));
            const qint64 sub = m.subGroup(RmvQuote(wb.cell(r, N)), main);
            x.unitId = m.unit(RmvQuote(wb.cell(r, F)));
            x.prdId = m.product(x.name, x.code, sub, x.unitId);
        }
        tx.commit();
    }
    for (ImportedRow& x : result.rows)
        x.batchId = batchOf(year, x.prdId, scope.companyId, x.batchNo, x.expiry);
    // Set only here, after the masters are committed and the batches looked up, so no earlier
    // return can make the window replace its grid.
    result.imported = true;
    return result;
}

} // namespace vv::entries::openingstock
