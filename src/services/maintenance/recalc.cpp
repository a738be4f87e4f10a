/*
 * Recomputes stored item documents set by set in SQL, then posts the results to the ledger one
 * document at a time. loadRecalcSetup turns stored option strings into the RecalcSetup that
 * recalcClass takes with a list of kinds. Figures go from the line UPDATE into the temp table
 * RecalcHead, from there into SP and into RepostDoc records, and those go to a Poster. The order
 * matters, since the header sums read the line values just written. postPattis uses the same
 * Poster for the rows of Patti1.
 */
#include "services/maintenance/recalc.h"

#include "common/context.h"
#include "common/libnum.h"
#include "common/printsettings.h"
#include "platform/db/error.h"
#include "services/billwise/billwise.h"
#include "services/maintenance/repost.h"
#include "services/sales/recalcline.h"
#include "services/settings/postingdefs.h"

#include <sqlite3.h>

#include <cmath>
#include <map>

namespace vv::maintenance {

namespace {

// Turns a null connection pointer into a db::Error at the point of use, so the callers can hold
// plain references without testing them again.
db::Connection& need(const std::unique_ptr<db::Connection>& cn)
{
    if (!cn)
        throw db::Error(db::Error::Kind::Other, 3704, QStringLiteral("Operation is not allowed when the object is closed."));
    return *cn;
}

// The company's rounding and the whole-rupee rounding of kind 224, as SQL
// functions of the year connection for the header UPDATE.
struct Rounding {
    QString code = QStringLiteral("0");
    int style = 0;
};
Rounding& rounding()
{
    // One object per process, because the SQL functions are registered without user data and reach
    // the setup through it. Two passes with different rounding must not overlap.
    static Rounding r;
    return r;
}

void roundNetFn(sqlite3_context* c, int, sqlite3_value** v)
{
    // A NULL argument reads as 0. When code and style give no result the net goes back unchanged,
    // and the round-off derived from it is 0.
    const double net = sqlite3_value_double(v[0]);
    const std::optional<double> r = RoundNetByCode(net, rounding().code, rounding().style);
    sqlite3_result_double(c, r ? *r : net);
}

// A half goes to the even number.
void halfEvenFn(sqlite3_context* c, int, sqlite3_value** v) { sqlite3_result_double(c, std::nearbyint(sqlite3_value_double(v[0]))); }

// Registering the same name and argument count again replaces the earlier function, so each pass
// may call this on one connection. The deterministic flag requires the static rounding to stay
// unchanged while a statement runs.
void registerFunctions(db::Connection& cn)
{
    sqlite3_create_function_v2(cn.handle(), "RecalcRoundNet", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                               roundNetFn, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(cn.handle(), "RecalcHalfEven", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                               halfEvenFn, nullptr, nullptr, nullptr);
}

QString marks(size_t n)
{
    QStringList l;
    for (size_t i = 0; i < n; ++i)
        l << QStringLiteral("?");
    return l.join(QStringLiteral(", "));
}

// The documents of the class: company, year and kinds bound.
QString classCondition(const std::vector<int>& kinds)
{
    // The placeholders stand in the order company, year, kinds, and classParams must supply the
    // values in that order.
    return QStringLiteral("NewId = ? And OldId = ? And DocId in (") + marks(kinds.size()) + QStringLiteral(")");
}
db::Params classParams(const std::vector<int>& kinds)
{
    db::Params p{ctx().gNewId, ctx().gYearId};
    for (int k : kinds)
        p.emplace_back(k);
    return p;
}

// Every figure of a header from its rates, its stored values and its lines'
// sums, step by step; the same text serves the UPDATE and the read for the
// re-posting. Kind 93 recomputes its add charge and keeps its turnover tax;
// the others keep their add charge. Kind 2 takes its tax base and total from
// the lines' gross amounts. A tax type other than "2" counts as VAT.
QString headerChain(const std::vector<int>& kinds, const RecalcSetup& setup)
{
    using namespace services::sales;
    // Grouping by SpId yields a row just for documents that have lines. The inner join below drops
    // a header without lines, which is then neither updated, re-posted nor counted.
    const QString sums =
        QStringLiteral("Select SpId, sum(%1) as sn, sum(coalesce(Disc1Val, 0) + coalesce(Disc3Val, 0)) as sd, "
                       "sum(%2) as st1, sum(%3) as st2, sum(coalesce(Qty, 0) * coalesce(Rate, 0)) as sg, count(*) as nl from SPDet "
                       "where SpId in (Select SPId from SP where %4) group by SpId")
            .arg(storedLineNetSql(), storedTax1Sql(), storedTax2Sql(), classCondition(kinds));
    // The coalesce calls keep a NULL rate or stored value from turning the whole chain NULL. The
    // discount is taken here because the later steps build on it: sn 1000 at DiscRate 5 gives disc
    // 50.
    const QString a = QStringLiteral(
                          "Select SP.SPId as id, SP.DocId as k, s.sn, s.sd, s.st1, s.st2, s.sg, s.nl, "
                          "coalesce(SP.STaxRate, 0) as str, coalesce(SP.AddOthRate, 0) as aor, "
                          "coalesce(SP.LessOthRate, 0) as lor, coalesce(SP.TOTRate, 0) as tor, "
                          "coalesce(SP.SurRate, 0) as sur0, coalesce(SP.AddOthVal, 0) as aov, "
                          "coalesce(SP.TOTVal, 0) as tov, coalesce(SP.SurVal, 0) as suv, "
                          "coalesce(trim(SP.STaxType), '') as stt, "
                          "round(s.sn * coalesce(SP.DiscRate, 0) / 100, 2) as disc "
                          "from SP inner join (%1) s on s.SpId = SP.SPId")
                          .arg(sums);
    // With the tax in the products the header tax is 0. An undefined position is treated like the
    // footer: (1000 - 50) at a rate of 10 gives x = 95.
    QString x = setup.taxPosition == 2
                    ? QStringLiteral("0")
                    : QStringLiteral("round(((CASE k WHEN 2 THEN sg ELSE sn END) - disc) * str / 100, 2)");
    // Halves go to the even number here, so 12.5 becomes 12 and 13.5 becomes 14; SQLite's round()
    // would make 13 of the first.
    if (setup.wholeTax224)
        x = QStringLiteral("(CASE k WHEN 224 THEN RecalcHalfEven(%1) ELSE %1 END)").arg(x);
    // h1 is the part of x that later percentages count in. With STaxType '2' and a kind other than
    // 93 it is 0, so the tax raises the total but not the bases of TOTVal and LessOthVal.
    const QString b = QStringLiteral("Select *, (CASE WHEN k = 93 OR stt <> '2' THEN x ELSE 0 END) as h1 from "
                                     "(Select *, %1 as x from (%2))")
                          .arg(x, a);
    // With sn 1000, disc 50, h1 95 and TOTRate 1, tot is 1045 * 1 / 100 = 10.45; under STaxType
    // '2' it would be 950 * 1 / 100 = 9.5.
    const QString c = QStringLiteral("Select *, (CASE k WHEN 93 THEN round((sn - disc + h1) * aor / 100, 2) ELSE aov END) "
                                     "as addv, (CASE k WHEN 93 THEN tov ELSE round((sn - disc + h1) * tor / 100, 2) END) "
                                     "as tot, (CASE k WHEN 1 THEN round(h1 * sur0 / 100, 2) ELSE suv END) as sur from (%1)")
                          .arg(b);
    // Comes after the add charge and the turnover tax because its base includes both, except that
    // kind 93 leaves the turnover tax out.
    const QString d = QStringLiteral("Select *, round((sn - disc + h1 + addv + (CASE k WHEN 93 THEN 0 ELSE tot END)) "
                                     "* lor / 100, 2) as less from (%1)")
                          .arg(c);
    // b is the amount before the round-off. It takes x, not h1, so tax of either type is in it. In
    // the example, 1000 - 50 + 95 + 10.45 = 1055.45 without add or less charge.
    const QString e = QStringLiteral("Select *, (CASE WHEN k = 93 THEN sn - disc + x + addv - less "
                                     "WHEN k = 2 THEN sg - disc + x + addv + tot - less "
                                     "ELSE round(sn - disc + x + addv + tot - less + (CASE k WHEN 1 THEN sur ELSE 0 END), 2) "
                                     "END) as b from (%1)")
                          .arg(d);
    // The round-off is the rounded amount minus b: if the company's rule takes 1055.45 to 1055,
    // rup is -0.45. Kinds 86, 96, 97 and 1 get no round-off.
    return QStringLiteral("Select *, (CASE WHEN k in (86, 96, 97, 1) THEN 0 WHEN k = 93 THEN round(RecalcRoundNet(b) - b, 2) "
                          "ELSE round(round(RecalcRoundNet(b), 2) - b, 2) END) as rup from (%1)")
        .arg(e);
}

QString docText(const QString& pref, qint64 no) { return pref.trimmed() + QString::number(no); }

// The position's digit of an option string; 0 for a blank, missing or other character.
int digitAt(const QString& s, int position)
{
    // Positions count from 1, mid from 0. Past the end mid gives an empty string, so a short
    // option string reads as 0.
    const QString c = s.mid(position - 1, 1);
    return c.size() == 1 && c[0].isDigit() ? c[0].digitValue() : 0;
}

} // namespace

const std::vector<int>& recalcKinds(RecalcClass c)
{
    // at() throws for a class without an entry, so a new RecalcClass value needs one here. Each
    // kind listed must also have a side in partySide, or its re-posting throws and the class
    // fails.
    static const std::map<RecalcClass, std::vector<int>> kinds{
        {RecalcClass::Sales, {5,   7,   14,  87,  93,  108, 110, 112, 114, 116, 118, 120, 122,
                              124, 135, 141, 142, 146, 148, 162, 163, 165, 186, 210, 228}},
        {RecalcClass::SalesReturn, {11, 80, 90, 96, 142}},
        {RecalcClass::Purchase, {6,   8,   13,  86,  92,  107, 109, 111, 113, 115,
                                 117, 119, 121, 123, 134, 150, 151, 170, 225, 229}},
        {RecalcClass::SalesExciseMfg, {224}},
        {RecalcClass::SalesExciseTrading, {2}},
        {RecalcClass::PurchaseExcise, {1}},
        {RecalcClass::PurchaseReturn, {12, 81, 91, 97}},
    };
    return kinds.at(c);
}

int recalcMarkKind(RecalcClass c)
{
    switch (c) {
    case RecalcClass::SalesExciseMfg: return 224;
    case RecalcClass::SalesExciseTrading: return 2;
    case RecalcClass::PurchaseExcise: return 1;
    default: return 0;
    }
}

RecalcSetup loadRecalcSetup()
{
    Context& c = ctx();
    RecalcSetup s;
    const db::Recordset form = need(c.gCnSet).query(
        QStringLiteral("Select Ext1 from FormDef where FormName = 'frmSalBilNew' and NewId = ? and OldId = ?"),
        {c.gNewId, c.gYearId});
    // Without a form row each digit below reads as 0, so all four option messages are raised. They
    // do not stop the loading.
    const QString ext1 = form.empty() ? QString() : form.field(0, 0).toString();
    const QString title = QStringLiteral("Informative message");
    const QString discount = QStringLiteral("Please go the menu 'Utilities\\Entry Form Settings' and select 'Discount options'");
    if (digitAt(ext1, 2) <= 0)
        s.messages.push_back({QStringLiteral("You have not defined that how the discount is to be calculated.") + discount, title});
    // 1 also clears ExRate on the lines and 2 makes the header tax 0. Another digit leaves the
    // header tax computed and ExRate as it is.
    s.taxPosition = digitAt(ext1, 4);
    if (s.taxPosition <= 0)
        s.messages.push_back({QStringLiteral("You had not defined where you want tax, in footer or in products.") + discount, title});
    if (digitAt(ext1, 5) == 0)
        s.messages.push_back({QStringLiteral("You have not defined Free Qty should be given or not.")
                                  + QStringLiteral("Please go the menu 'Utilities\\Entry Form Settings' and select 'Free Qty Option'"),
                              title});
    if (digitAt(ext1, 10) == 0)
        s.messages.push_back({QStringLiteral("You have not defined Exempted Rate should be or not.")
                                  + QStringLiteral("Please go the menu 'Utlities\\Entry Form Settings' and select 'Exempted Rate Option'"),
                              title});
    const db::Recordset company =
        need(c.gCnSys).query(QStringLiteral("Select NewRes1, NewRes2 from NewMst where NewId = ?"), {c.gNewId});
    if (!company.empty()) {
        // mid counts from 0, so this is the 21st character of NewRes2; the code and style below
        // are the 4th and 5th of NewRes1.
        s.wholeTax224 = company.field(0, 1).toString().mid(20, 1) == QLatin1String("1");
        const QString res1 = company.field(0, 0).toString();
        const QString code = res1.mid(3, 1);
        // Said once here rather than once per document while the pass writes.
        if (code.isEmpty()) {
            s.messages.push_back({QStringLiteral("Rounding value is not given in database"), QString(), ui::vbOKOnly});
        } else if (!RoundNetByCode(0, code, 0)) {
            // The net of 0 is a probe: an empty result tells that RoundNetByCode does not accept
            // the code, which is then not taken over.
            s.messages.push_back({QStringLiteral("Rounding value is not given properly"), QString(), ui::vbOKOnly});
        } else {
            s.roundCode = code;
            s.roundStyle = static_cast<int>(db::leadingNumber(res1.mid(4, 1)));
        }
    }
    // Reached with no company row, an empty code or a refused one; the style is still 0 then.
    if (s.roundCode.isEmpty())
        s.roundCode = QStringLiteral("0");
    return s;
}

int recalcClass(const std::vector<int>& kinds, int markKind, const RecalcSetup& setup, MaintenanceRun& run,
                const RecalcProgress& progress)
{
    if (kinds.empty())
        return 0;
    Context& c = ctx();
    db::Connection& year = need(c.gCnYear);
    db::Connection& mst = need(c.gCnMst);
    // Connections and definitions are fetched outside the try block, so an exception from here
    // passes on unchanged instead of as a RecalcError.
    const settings::PostingDefinitions defs = settings::PostingDefinitions::load(need(c.gCnSet), c.gNewId, c.gYearId);
    const PostContext pc{c.gNewId, c.gYearId, c.gLocId, c.gEngnDat, QDate::currentDate()};
    // Must precede the first statement that calls RecalcRoundNet, since the function reads this
    // object when it runs.
    rounding() = {setup.roundCode, setup.roundStyle};
    registerFunctions(year);
    auto phase = [&](int v, int m) {
        if (progress.phase)
            progress.phase(v, m);
    };
    int found = 0;
    // Lives outside the step so that the catch block can still tell which document was in hand.
    QString current;
    try {
        run.step(QStringLiteral("recalc"), QString(), year, [&](MaintenanceStep& step) {
            const db::Params params = classParams(kinds);
            // Has to come before the headers, because headerChain reads STaxType: with '1' the tax
            // enters h1 and so the base of the turnover tax.
            if (markKind)
                year.execute(QStringLiteral("Update SP set STaxType = '1' where DocId = ? and NewId = ? and OldId = ?"),
                             {markKind, c.gNewId, c.gYearId});
            phase(0, 3);
            const auto& l = services::sales::recalcLineSql();
            // These expressions are pasted into the UPDATE and must hold no placeholders, because
            // params covers the class condition alone. They see the row as it was before the
            // UPDATE, whatever their order in the SET list.
            QString set = QStringLiteral("Disc1Val = %1, Disc3Val = %2, ExPUnit = %3").arg(l.disc1, l.disc3, l.tax);
            if (setup.taxPosition == 1)
                set += QStringLiteral(", ExRate = 0");
            year.execute(QStringLiteral("Update SPDet set ") + set
                             + QStringLiteral(" where SpId in (Select SPId from SP where ") + classCondition(kinds)
                             + QStringLiteral(")"),
                         params);
            reachedMaintenanceStep(QStringLiteral("recalc lines"));
            phase(1, 3);
            db::Params twice = params;
            year.execute(QStringLiteral("Drop table if exists temp.RecalcHead"));
            // The figures are fixed in a table before SP changes, because the chain reads columns
            // such as AddOthVal and SurVal that the next UPDATE writes. The same rows feed the
            // re-posting, so headers and vouchers agree.
            year.execute(QStringLiteral("Create temp table RecalcHead as ") + headerChain(kinds, setup), params);
            phase(2, 3);
            year.execute(QStringLiteral("Update SP set DiscVal = h.disc, STaxVal = h.x, AddOthVal = h.addv, "
                                        "LessOthVal = h.less, TOTVal = h.tot, SurVal = h.sur, RoundUp = h.rup "
                                        "from temp.RecalcHead h where SP.SPId = h.id"));
            reachedMaintenanceStep(QStringLiteral("recalc headers"));
            phase(3, 3);
            // The documents are collected first, so the temp table can be dropped and the posting
            // writes run with no read of SP still open.
            std::vector<RepostDoc> docs;
            std::vector<int> lineCounts;
            year.scan(QStringLiteral("Select h.id, h.k, SP.DocPref, SP.DocNo, SP.DocDate, SP.Grp1Id, SP.Act1Id, "
                                     "SP.Act2Id, SP.DocRmk, SP.DueDays, h.sn, h.sd, h.st1, h.st2, h.disc, h.x, h.stt, "
                                     "h.addv, h.less, h.rup, h.b, h.nl, coalesce(SP.LocId, ?), coalesce(SP.CostId, 0) "
                                     "from temp.RecalcHead h inner join SP on SP.SPId = h.id "
                                     "order by h.id"),
                      {c.gLocId}, [&](const db::Connection::RowView& r) {
                          RepostDoc d;
                          d.spId = r.integer(0);
                          d.docId = int(r.integer(1));
                          d.docPref = r.text(2);
                          d.docNo = r.integer(3);
                          d.docDate = r.text(4);
                          d.grp1Id = r.integer(5);
                          d.act1Id = r.integer(6);
                          d.act2Id = r.integer(7);
                          d.docRmk = r.text(8);
                          d.dueDays = int(r.integer(9));
                          d.sumN = r.real(10);
                          d.sumD = r.real(11);
                          d.sumT1 = r.real(12);
                          d.sumT2 = r.real(13);
                          d.discVal = r.real(14);
                          const double x = r.real(15);
                          // Follows the rule for h1 in headerChain, with kind 93 counted as VAT
                          // whatever its type. The header tax goes whole into h1 or h2 and the
                          // other is 0.
                          const bool cst = d.docId != 93 && r.text(16) == QLatin1String("2");
                          d.h1 = cst ? 0 : x;
                          d.h2 = cst ? x : 0;
                          d.addOthVal = r.real(17);
                          d.lessOthVal = r.real(18);
                          d.roundUp = r.real(19);
                          // The voucher amount: 1055.45 with a round-off of -0.45 gives 1055.
                          d.total = RoundNum(r.real(20) + d.roundUp);
                          d.locId = r.integer(22);
                          d.costId = r.integer(23);
                          docs.push_back(std::move(d));
                          lineCounts.push_back(int(r.integer(21)));
                          return true;
                      });
            year.execute(QStringLiteral("Drop table temp.RecalcHead"));
            phase(0, 0);
            found = int(docs.size());
            Poster poster(year, mst, pc, defs);
            // The bar counts the class's line rows: a document moves it by
            // the number of its lines.
            int rows = 0, done = 0;
            // Two documents with 3 and 5 lines give a bar of 8, which stands at 3 after the first
            // and at 8 after the second.
            for (int n : lineCounts)
                rows += n;
            step.progress(0, rows);
            step.chunks(
                docs.size(),
                [&](size_t from, size_t to) {
                    // Fetches the stored voucher lines of the whole chunk in one query, which
                    // repost then uses up document by document.
                    poster.readLines(std::span<const RepostDoc>(docs).subspan(from, to - from));
                    for (size_t i = from; i < to; ++i) {
                        current = docText(docs[i].docPref, docs[i].docNo);
                        poster.repost(docs[i]);
                        done += lineCounts[i];
                        step.progress(done, rows);
                    }
                    // An error raised between chunks must not be put down to the last document
                    // that went through.
                    current.clear();
                },
                100, false);
        });
    } catch (const std::exception& e) {
        // The cleanup has a try block of its own, since an exception from the DROP would replace
        // the one being reported.
        try {
            year.execute(QStringLiteral("Drop table if exists temp.RecalcHead"));
        } catch (...) {
        }
        phase(0, 0);
        throw RecalcError(errInfo(e), current);
    }
    return found;
}

int postPattis(MaintenanceRun& run, const RecalcProgress&)
{
    Context& c = ctx();
    db::Connection& year = need(c.gCnYear);
    db::Connection& mst = need(c.gCnMst);
    const settings::PostingDefinitions defs = settings::PostingDefinitions::load(need(c.gCnSet), c.gNewId, c.gYearId);
    const PostContext pc{c.gNewId, c.gYearId, c.gLocId, c.gEngnDat, QDate::currentDate()};
    // The order is fixed: index k picks the column, the value type 8 + k and the line tag 25 + k,
    // so TolAmt at index 3 goes with 11 and 28. The array size and loops below repeat the length
    // 8.
    static const char* const deductions[] = {"ComAmt", "HamAmt", "KirAmt", "TolAmt", "ChatAmt", "WarAmt", "OthExp", "Ext1"};
    int found = 0;
    QString current;
    try {
        run.step(QStringLiteral("pattis"), QString(), year, [&](MaintenanceStep& step) {
            struct Patti {
                qint64 id = 0;
                Poster::VoucherHead h;
                int dueDays = 0;
                double amounts[8] = {};
            };
            std::vector<Patti> pattis;
            QString cols;
            for (const char* d : deductions)
                cols += QStringLiteral(", coalesce(%1, 0)").arg(QLatin1String(d));
            year.scan(QStringLiteral("Select Patti1Id, DocId, DocPref, DocNo, DocDate, Grp1Id, Act1Id, DocRmk, DueDays, "
                                     "coalesce(NetAmt, 0)")
                          + cols + QStringLiteral(" from Patti1 where NewId = ? and OldId = ? order by Patti1Id"),
                      {c.gNewId, c.gYearId}, [&](const db::Connection::RowView& r) {
                          Patti p;
                          p.id = r.integer(0);
                          p.h.docId = int(r.integer(1));
                          p.h.docPref = r.text(2);
                          p.h.docNo = r.integer(3);
                          p.h.docDate = r.text(4);
                          p.h.grpId = r.integer(5);
                          p.h.actId = r.integer(6);
                          p.h.docRmk = r.text(7);
                          p.dueDays = int(r.integer(8));
                          p.h.amount = r.real(9);
                          p.h.effect = QStringLiteral("2");
                          p.h.locId = c.gLocId;
                          // Ten fixed columns come first in the query, so deduction i is column 10
                          // + i.
                          for (int i = 0; i < 8; ++i)
                              p.amounts[i] = r.real(10 + i);
                          pattis.push_back(std::move(p));
                          return true;
                      });
            found = int(pattis.size());
            Poster poster(year, mst, pc, defs);
            step.chunks(pattis.size(), [&](size_t from, size_t to) {
                for (size_t i = from; i < to; ++i) {
                    const Patti& p = pattis[i];
                    current = docText(p.h.docPref, p.h.docNo);
                    // Runs before the check below, so the voucher header exists with the current
                    // amount even when the lines are left alone.
                    const qint64 voucher = poster.voucher(26, p.id, p.h);
                    const QDate date = storedDate(p.h.docDate);
                    // Without a definition in force the voucher keeps what it has.
                    if (!defs.inForce(220, date))
                        continue;
                    // The main line balances the header and the deductions posted. NetAmt 900,
                    // ComAmt 60 and TolAmt 40 give 1000 on side "1" against 900, 60 and 40 on side
                    // "2".
                    double main = p.h.amount;
                    std::vector<PostLine> lines;
                    for (int k = 0; k < 8; ++k) {
                        if (billwise::paise(p.amounts[k]) <= 0)
                            continue;
                        // A deduction without an account is left out of main as well as of the
                        // lines, so the two sides stay equal.
                        const qint64 act = defs.accountOn(220, date, {8 + k, QString()});
                        if (act <= 0)
                            continue;
                        main += p.amounts[k];
                        lines.push_back({act, QStringLiteral("2"), p.amounts[k], QString::number(25 + k)});
                    }
                    // Goes in front, but after the loop, when main is complete. Its group is given
                    // outright, so no lookup of account 30 is needed.
                    lines.insert(lines.begin(), PostLine{30, QStringLiteral("1"), main, tag::Main, 7});
                    poster.writeLines(voucher, lines);
                    poster.readjust(p.h.docId, p.h.docPref, p.h.docNo, p.h.docDate, p.dueDays, p.h.actId,
                                    QStringLiteral("2"), voucher, p.h.amount);
                }
                current.clear();
            });
        });
    } catch (const std::exception& e) {
        throw RecalcError(errInfo(e), current);
    }
    return found;
}

} // namespace vv::maintenance
