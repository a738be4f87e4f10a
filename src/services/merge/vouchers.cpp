/*
 * Copies one group's vouchers from the source year file into the open year file: the header first,
 * then lines, personal lines and notes, and last the party accounts' bill-wise items. Source ids
 * serve for reading; the rows written get new ids, and their accounts, banks and cost centres pass
 * through the name maps. Amounts gather per account in a list of shares while the lines are
 * written, and the items are made from that list afterwards. A database error undoes the current
 * voucher and the loop goes on, unless the file is locked or the year's transaction has ended.
 */
#include "services/merge/vouchers.h"

#include "platform/db/error.h"
#include "platform/db/nextid.h"
#include "platform/db/savepoint.h"
#include "services/billwise/billwise.h"
#include "services/merge/namemap.h"
#include "services/merge/transactions.h"

#include <QFileInfo>
#include <QHash>
#include <QStringList>
#include <unordered_set>

namespace vv::merge {

namespace {

// Accounts and the header's cost centre are found within the company; a
// line's cost centre among every cost centre of the masters file.
const NameTable kAct{QStringLiteral("ActMst"), QStringLiteral("ActId"), QStringLiteral("ActName"), true};
const NameTable kCost{QStringLiteral("CostMst"), QStringLiteral("CostId"), QStringLiteral("CostName"), true};
const NameTable kCostAny{QStringLiteral("CostMst"), QStringLiteral("CostId"), QStringLiteral("CostName"), false};

// The group types that keep no bill-wise items; every other account, one
// without a group too, is a party's.
const QStringList kNotParty{QStringLiteral("CASH"), QStringLiteral("BANK"), QStringLiteral("INCO"),
                            QStringLiteral("EXPN"), QStringLiteral("SALE"), QStringLiteral("PURC")};

// The kinds as the engine keeps them: text, bound as a JSON list.
QString kindList(const std::vector<int>& kinds)
{
    // {15, 67} becomes ["15","67"], so json_each yields text for the DocId comparison; the query
    // on MdlId casts the values back to integers. An empty list gives [], which matches no row.
    QStringList parts;
    for (const int k : kinds)
        parts << QLatin1Char('"') + QString::number(k) + QLatin1Char('"');
    return QLatin1Char('[') + parts.join(QLatin1Char(',')) + QLatin1Char(']');
}

// A text column as the copy writes it: Null becomes empty text.
db::Value asText(const db::Value& v) { return v.isNull() ? db::Value(QString()) : db::Value(v.toString()); }

// The open company's facts about its accounts, read once each.
class TargetAccounts {
public:
    // Lives for one mergeVouchers call, so what it remembers about an account is not carried over
    // to the next group.
    explicit TargetAccounts(db::Connection& mst) : m_mst(mst) {}
    qint64 group(qint64 actId) { return read(actId).first; }
    bool party(qint64 actId) { return !kNotParty.contains(read(actId).second); }

private:
    std::pair<qint64, QString> read(qint64 actId)
    {
        // The cached pair holds the group id and the group's type, upper-cased and trimmed to
        // match the spelling in kNotParty.
        const auto it = m_known.constFind(actId);
        if (it != m_known.cend())
            return it.value();
        // Account 0, or one without a row, keeps this default: group 0 and an empty type. The
        // empty type is not in kNotParty, so party() answers true for it.
        std::pair<qint64, QString> v{0, QString()};
        if (actId != 0) {
            // The group type comes from a subquery rather than a join, so an account whose group
            // is missing still returns its row and its ActGrpId.
            const db::Recordset rs = m_mst.query(
                QStringLiteral("select a.ActGrpId, (select upper(trim(g.ActGrpType)) from ActGrpMst g where "
                               "g.ActGrpId = a.ActGrpId) from ActMst a where a.ActId = ?"),
                {actId});
            if (!rs.empty())
                v = {rs.field(0, 0).toInt(), rs.field(0, 1).toString()};
        }
        // Accounts that were not found are remembered too, which spares a second query for the
        // same id.
        m_known.insert(actId, v);
        return v;
    }
    db::Connection& m_mst;
    QHash<qint64, std::pair<qint64, QString>> m_known;
};

// One account's share of a copied voucher for its bill-wise item.
struct Share {
    qint64 actId = 0;
    // "1" or "2", already normalised by the share lambda, so plain comparison is enough to match
    // two shares.
    QString ownEffect;
    double amount = 0;
};

// Header columns, in the order selected.
enum H { HId, HDocId, HPref, HNo, HDate, HTime, HSMan, HAct, HEffect, HAmt, HRmk, HChqNo, HChqDate, HBank, HCost,
         HLnId, HLinkId };

} // namespace

// The two flags after the kinds are cash and notes, in the struct's field order. No kind stands in
// two groups, so running the groups one after another does not offer the same voucher twice.
const std::vector<VoucherGroup>& voucherGroups()
{
    static const std::vector<VoucherGroup> groups = {
        {QStringLiteral("Cash Deposit"), QStringLiteral("Cash Deposit Merged : "), {62}, true, true},
        {QStringLiteral("Cash Withdrawal"), QStringLiteral("Cash Withdrawal Merged : "), {63}, true},
        {QStringLiteral("Receipt Voucher"), QStringLiteral("Receipt Voucher Merged : "), {15, 67}, false},
        {QStringLiteral("Payment Voucher"), QStringLiteral("Payment Voucher Merged : "), {16, 68}, false},
        {QStringLiteral("Journal Voucher"), QStringLiteral("JV Merged : "), {64, 69}, false},
        {QStringLiteral("Debit Note"), QStringLiteral("Debit Note Voucher Merged : "), {65, 70}, false},
        {QStringLiteral("Credit Note"), QStringLiteral("Credit Note Merged : "), {66, 71}, false},
    };
    return groups;
}

qint64 mergeVouchers(MergeRun& run, MergeSource& src, db::Connection& year, db::Connection& mst, const OpenYear& open,
                     const VoucherGroup& group, maintenance::MaintenanceStep& step)
{
    maintenance::reachedMaintenanceStep(QStringLiteral("year File1 ") + group.caption);
    const NameMap accts(mst, run.target.companyId, src.masters(), kAct);
    const NameMap costs(mst, run.target.companyId, src.masters(), kCost);
    const NameMap lineCosts(mst, run.target.companyId, src.masters(), kCostAny);
    TargetAccounts target(mst);
    const QString file = QFileInfo(src.yearFile().path()).fileName();
    db::Connection& from = src.yearFile();
    const VoucherVariant& variant = run.v().vouchers;

    // A document's accounting entry comes over with its document, not here:
    // the entries linked from the run's document modules.
    std::unordered_set<qint64> entries;
    // These are File1Id values of the source file, so they must be compared with the source id
    // before a new one is given.
    from.scan(QStringLiteral("select EngnFrTrnId from MdlsDefM where EngnId = 1 and "
                             "MdlId in (select cast(value as integer) from json_each(?))"),
              {kindList(run.v().modules)}, [&](const db::Connection::RowView& r) {
                  entries.insert(r.integer(0));
                  return true;
              });

    // Both ends of the open year included, the day compared without its time.
    const db::Recordset heads = from.query(
        QStringLiteral("select File1Id, DocId, DocPref, DocNo, DocDate, DocTime, SManId, ActId, ActEffect, DocAmt, "
                       "DocRmk, ChqNo, ChqDate, DrawnBank, CostId, LnId, LinkId from File1 where NewId = ? and "
                       "OldId = ? and DocId in (select value from json_each(?)) and substr(DocDate, 1, 10) >= ? and "
                       "substr(DocDate, 1, 10) <= ? order by File1Id"),
        {run.sourceCompany, run.sourceYear, kindList(group.kinds), open.from.toString(Qt::ISODate),
         open.to.toString(Qt::ISODate)});

    // Counts committed vouchers; those passed over or failed move the progress but not this
    // number.
    qint64 n = 0;
    const int total = static_cast<int>(heads.size());
    step.progress(0, total);
    for (size_t i = 0; i < heads.size(); ++i) {
        // The enum H gives the column positions, so a change to the select list above must be made
        // in the enum at the same place.
        const auto h = [&](int col) { return heads.field(i, col); };
        const qint64 srcId = h(HId).toInt();
        // Called on the skipping paths as well as at the end of the loop body, so the progress
        // still reaches the total when vouchers are passed over.
        const auto advance = [&] { step.progress(static_cast<int>(i + 1), total); };
        if (entries.count(srcId)) {
            advance();
            continue;
        }
        const QString docId = h(HDocId).toString().trimmed();
        const QString pref = h(HPref).toString();
        const qint64 docNo = h(HNo).toInt();
        // The same kind and number with the same prefix, trimmed and upper-cased: already here.
        if (!year.query(QStringLiteral("select 1 from File1 where NewId = ? and OldId = ? and DocId = ? and "
                                       "upper(trim(coalesce(DocPref, ''))) = ? and DocNo = ? limit 1"),
                        {run.target.companyId, run.target.yearId, docId, nameKey(pref), docNo})
                 .empty()) {
            // The lookup also sees copies written earlier in this loop. If two source vouchers
            // share kind, prefix and number, the one with the lower File1Id is copied and the
            // later one ends here.
            advance();
            continue;
        }
        const QString what = group.caption + QLatin1Char(' ')
                             + (pref.isEmpty() ? QString() : pref + QLatin1Char('/')) + QString::number(docNo)
                             + QStringLiteral(" (") + file + QStringLiteral(", File1 ") + QString::number(srcId)
                             + QStringLiteral("): ");
        try {
            // A voucher comes whole or not at all.
            db::Savepoint sp(year, QStringLiteral("merge_voucher"));
            // The new id is taken inside the savepoint and then used by the lines, personal lines,
            // notes and items, which tie the copy together.
            const qint64 f1 = db::nextId(year, QStringLiteral("File1"), QStringLiteral("File1Id"));
            const qint64 headAct = accts.remap(h(HAct).toInt());
            // A fixed cost centre replaces the name lookup altogether; the source's CostId is then
            // not looked at.
            const db::Value headCost = variant.fixedCost ? db::Value(*variant.fixedCost) : db::Value(costs.remap(h(HCost).toInt()));
            // The values are bound by position and must follow the column list. Status, location
            // and user come from the open year and the run, not from the source. SManId, LnId and
            // LinkId go over as they stand, without a name lookup, and dates and amounts are not
            // passed through asText, so a Null stays Null there.
            year.execute(
                QStringLiteral("insert into File1 (File1Id, DocId, NewId, OldId, DocPref, DocNo, DocDate, DocTime, "
                               "SManId, SttsId, LocId, ActId, GrpId, ActEffect, DocAmt, DocRmk, ChqNo, ChqDate, "
                               "DrawnBank, CostId, LnId, LinkId, UserId, File1Ext) values (?, ?, ?, ?, ?, ?, ?, ?, ?, "
                               "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '')"),
                {f1, docId, run.target.companyId, run.target.yearId, asText(h(HPref)), docNo, h(HDate),
                 asText(h(HTime)), h(HSMan), open.sttsId, run.target.locId, headAct, target.group(headAct),
                 asText(h(HEffect)), h(HAmt), asText(h(HRmk)), asText(h(HChqNo)), h(HChqDate),
                 group.cash ? qint64(0) : accts.remap(h(HBank).toInt()), headCost, h(HLnId), h(HLinkId),
                 run.target.userId});

            // Collected first and saved after the lines, because the header and several lines may
            // belong to the same account and their item needs the full sum.
            std::vector<Share> shares;
            const auto share = [&](qint64 actId, const db::Value& effect, double amount) {
                // An effect other than "1", Null included, counts as "2", so the direction has
                // just two values.
                const QString own = effect.toString().trimmed() == QLatin1String("1") ? QStringLiteral("1")
                                                                                        : QStringLiteral("2");
                // One item per account and direction: a second line of the
                // same party adds to its item rather than replacing it.
                for (Share& s : shares)
                    if (s.actId == actId && s.ownEffect == own) {
                        // Two lines of account 40 with effect 1, for 500 and 250, end as one share
                        // of 750; a line of that account with effect 2 opens a share of its own.
                        s.amount += amount;
                        return;
                    }
                shares.push_back({actId, own, amount});
            };
            // In a cash group neither the header nor the lines add a share, so the item loop
            // further down has nothing to do.
            if (!group.cash)
                share(headAct, h(HEffect), h(HAmt).toDouble());

            // Read in File2Id order, so the new ids, taken one by one, keep the sequence of the
            // source's lines.
            const db::Recordset lines = from.query(
                QStringLiteral("select File2Id, ActId, ActEffect, Amt, DocRmk, ChqNo, ChqDate, DrawnBank, ACostId "
                               "from File2 where File1Id = ? order by File2Id"),
                {srcId});
            for (size_t l = 0; l < lines.size(); ++l) {
                const auto c = [&](int col) { return lines.field(l, col); };
                const qint64 f2 = db::nextId(year, QStringLiteral("File2"), QStringLiteral("File2Id"));
                // A cash voucher's lines go to account 1 in group 2 whatever account the source
                // line names; other lines follow the name map, and their group is that of the
                // account found here.
                const qint64 act = group.cash ? 1 : accts.remap(c(1).toInt());
                const qint64 grp = group.cash ? 2 : target.group(act);
                db::Value lineCost;  // a merged cash voucher's lines keep none
                // The fixed value is tested before the cash flag, so an import puts its cost
                // centre on cash lines too, while in a merge those lines keep the empty value.
                if (variant.fixedCost)
                    lineCost = db::Value(*variant.fixedCost);
                else if (!group.cash)
                    lineCost = db::Value(lineCosts.remap(c(8).toInt()));
                year.execute(QStringLiteral("insert into File2 (File2Id, File1Id, ActId, GrpId, ActEffect, Amt, "
                                            "DocRmk, ChqNo, ChqDate, DrawnBank, ACostId, File2Ext) values (?, ?, ?, "
                                            "?, ?, ?, ?, ?, ?, ?, ?, '')"),
                             {f2, f1, act, grp, asText(c(2)), c(3), asText(c(4)), asText(c(5)), c(6),
                              accts.remap(c(7).toInt()), lineCost});
                if (group.cash)
                    continue;
                share(act, c(2), c(3).toDouble());
                // The personal lines are sought by the source's header and line ids; the copies
                // below carry the new f1 and f2 instead.
                const db::Recordset pers = from.query(
                    QStringLiteral("select PersId, ActEffect, Amt, ChqNo, ChqDate, DrawnBank from File3 where "
                                   "File1Id = ? and File2Id = ? order by File3Id"),
                    {srcId, c(0)});
                for (size_t p = 0; p < pers.size(); ++p) {
                    const qint64 f3 = db::nextId(year, QStringLiteral("File3"), QStringLiteral("File3Id"));
                    // PersId is an account id as well and goes through the account map, as does
                    // the drawn bank.
                    year.execute(QStringLiteral("insert into File3 (File3Id, File1Id, File2Id, PersId, ActEffect, "
                                                "Amt, ChqNo, ChqDate, DrawnBank, File3Ext) values (?, ?, ?, ?, ?, ?, "
                                                "?, ?, ?, '')"),
                                 {f3, f1, f2, accts.remap(pers.field(p, 0).toInt()), asText(pers.field(p, 1)),
                                  pers.field(p, 2), asText(pers.field(p, 3)), pers.field(p, 4),
                                  accts.remap(pers.field(p, 5).toInt())});
                }
            }
            // Note and Nos are copied unchanged, under the same savepoint, so a failure here takes
            // back the header and lines as well.
            if (group.notes) {
                from.scan(QStringLiteral("select Note, Nos from File4 where File1Id = ? order by File4Id"), {srcId},
                          [&](const db::Connection::RowView& r) {
                              const qint64 f4 = db::nextId(year, QStringLiteral("File4"), QStringLiteral("File4Id"));
                              year.execute(QStringLiteral("insert into File4 (File4Id, File1Id, Note, Nos) values "
                                                          "(?, ?, ?, ?)"),
                                           {f4, f1, r.value(0), r.value(1)});
                              return true;
                          });
            }

            // The party accounts' items, whole on account against no bill.
            for (const Share& s : shares) {
                // The sum is tested in paise rather than as a double, so a tiny remainder from
                // adding amounts does not count as an item.
                if (!target.party(s.actId) || billwise::paise(s.amount) == 0)
                    continue;
                // A negative sum costs the item, not the voucher: shares of 100 and -150 on one
                // account give -50, which is named in the refusals while the rows already written
                // are still committed and counted.
                if (billwise::paise(s.amount) < 0) {
                    run.refusals << what + QStringLiteral("Amount is not adjusted properly");
                    continue;
                }
                // The item carries the copy's own id and the open company's identity, but the
                // source's document date. It falls due today, and listEffect is the opposite side
                // of ownEffect.
                billwise::DocIdentity d;
                d.companyId = run.target.companyId;
                d.yearId = run.target.yearId;
                d.locId = run.target.locId;
                d.docId = docId.toInt();
                d.docPref = pref;
                d.docNo = docNo;
                d.docDate = h(HDate).toDate();
                d.dueDate = open.today;
                d.file1Id = f1;
                d.actId = s.actId;
                d.ownEffect = s.ownEffect;
                d.listEffect = billwise::otherEffect(s.ownEffect);
                d.amount = s.amount;
                // Still inside the savepoint: a database error while saving an item undoes the
                // whole voucher, including items saved just before it.
                billwise::saveOnAccount(year, mst, d);
            }
            // Comes after the last write, and the count is raised only once it has succeeded.
            sp.commit();
            ++n;
        } catch (const db::Error& e) {
            // Another workstation holding the file, or a transaction SQLite
            // ended, fails the whole year; anything else costs this voucher only.
            if (e.kind() == db::Error::Kind::Locked || !year.inTransaction())
                throw;
            // The errors list gets the technical text with number and source, the refusals list
            // the voucher's name with the description. Exceptions other than db::Error are not
            // caught here and end the run of the loop.
            run.errors << QStringLiteral("(Validating 4th Part) ") + e.description() + QLatin1Char(' ')
                              + QString::number(e.number()) + QLatin1Char(' ') + db::Error::source();
            run.refusals << what + e.description();
        }
        advance();
    }
    return n;
}

} // namespace vv::merge
