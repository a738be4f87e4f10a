#include "services/maintenance/deletedata.h"

#include "common/context.h"
#include "platform/db/error.h"
#include "services/billwise/billwise.h"

#include <QDate>
#include <QStringList>

namespace vv::maintenance {

namespace {

db::Connection& need(const std::unique_ptr<db::Connection>& cn)
{
    if (!cn)
        throw db::Error(db::Error::Kind::Other, 3704, QStringLiteral("Operation is not allowed when the object is closed."));
    return *cn;
}

const QString kYear = QStringLiteral("yr");

QString marks(size_t n)
{
    QStringList l;
    for (size_t i = 0; i < n; ++i)
        l << QStringLiteral("?");
    return l.join(QStringLiteral(", "));
}

QString shown(const QString& stored) { return QDate::fromString(stored.left(10), Qt::ISODate).toString(QStringLiteral("dd-MM-yyyy")); }

// The kinds chosen: voucher kinds as text, document kinds from the kind table.
struct ChosenKinds {
    QStringList vouchers;
    std::vector<qint64> documents;
};
ChosenKinds chosen(const CashKinds& k)
{
    ChosenKinds c;
    if (k.receipt)
        c.vouchers << QStringLiteral("15") << QStringLiteral("67");
    if (k.payment)
        c.vouchers << QStringLiteral("16") << QStringLiteral("68");
    QStringList types;
    if (k.dc)
        types << QStringLiteral("DLCH");
    if (k.grn)
        types << QStringLiteral("MRNS");
    if (k.purchase)
        types << QStringLiteral("PURC");
    if (k.purchaseReturn)
        types << QStringLiteral("PRRT");
    if (k.salesReturn)
        types << QStringLiteral("SLRT");
    if (k.sale)
        types << QStringLiteral("SALE");
    if (!types.isEmpty()) {
        db::Params p;
        for (const QString& t : types)
            p.emplace_back(t);
        const db::Recordset rs = need(ctx().gCnDatSet)
                                     .query(QStringLiteral("Select DocId from DocIdDef where MdlId <> 18 and DocType in (")
                                                + marks(types.size()) + QStringLiteral(")"),
                                            p);
        for (size_t i = 0; i < rs.size(); ++i)
            c.documents.push_back(rs.field(i, 0).toInt());
    }
    return c;
}

std::vector<qint64> cashGroups(db::Connection& mst)
{
    std::vector<qint64> g;
    const db::Recordset rs =
        mst.query(QStringLiteral("Select ActGrpId from ActGrpMst where ActGrpType = 'CASH' order by ActGrpId"));
    for (size_t i = 0; i < rs.size(); ++i)
        g.push_back(rs.field(i, 0).toInt());
    return g;
}

struct Voucher {
    qint64 id = 0;
    QString docId, pref, date;
    qint64 no = 0;
    int loc = 0;
};
std::vector<Voucher> cashVouchers(db::Connection& cn, const QString& schema, qint64 group, const QStringList& kinds)
{
    std::vector<Voucher> v;
    db::Params p{group};
    for (const QString& k : kinds)
        p.emplace_back(k);
    cn.scan(QStringLiteral("Select File1Id, DocId, DocPref, DocNo, DocDate, LocId from %1File1 where GrpId = ? and "
                           "DocId in (%2) order by File1Id")
                .arg(schema, marks(kinds.size())),
            p, [&](const db::Connection::RowView& r) {
                v.push_back({r.integer(0), r.text(1), r.text(2), r.text(4), r.integer(3), int(r.integer(5))});
                return true;
            });
    return v;
}

struct Link {
    qint64 id = 0, source = 0;
    int module = 0;
};
Link voucherLink(db::Connection& cn, const QString& schema, qint64 file1Id)
{
    const db::Recordset rs = cn.query(QStringLiteral("Select MdlDefMId, MdlFrTrnId, MdlId from %1MdlsDefM where "
                                                     "EngnId = 1 and EngnFrTrnId = ? order by MdlDefMId limit 1")
                                          .arg(schema),
                                      {file1Id});
    if (rs.empty())
        return {};
    return {rs.field(0, 0).toInt(), rs.field(0, 1).toInt(), int(rs.field(0, 2).toInt())};
}

QString question(db::Connection& cn, const QString& schema, const Voucher& v, const Link& l)
{
    const QString text = v.pref + QString::number(v.no);
    QString t;
    if (l.module == 17) {
        const db::Recordset rs =
            cn.query(QStringLiteral("Select CommDate from %1CommEnt where CommEntId = ?").arg(schema), {l.source});
        const QString when = rs.empty() ? QString()
                                        : QDate::fromString(rs.field(0, 0).toString().left(10), Qt::ISODate)
                                              .toString(QStringLiteral("dd/MM/yyyy"));
        t = QStringLiteral("Payment Voucher '") + text + QStringLiteral("' Dated ") + shown(v.date)
            + QStringLiteral(" is entered from Commission of Date '") + when
            + QStringLiteral("' ; Deleting this will also delete commission entry.");
    } else {
        const db::Recordset rs =
            cn.query(QStringLiteral("Select DocPref, DocNo from %1SP where SPId = ?").arg(schema), {l.source});
        const QString bill = rs.empty() ? QString()
                                        : rs.field(0, 0).toString() + QStringLiteral(" ") + rs.field(0, 1).toString();
        t = QStringLiteral("Receipt Voucher '") + text + QStringLiteral("' Dated ") + shown(v.date)
            + QStringLiteral(" is entered from Sales Bill '") + bill
            + QStringLiteral("' ; Deleting this will also change amount in Bill.");
    }
    return t + QStringLiteral("\n Continue to delete this voucher? Press 'No' button to skip this voucher.");
}

// The bill-wise rows of a deleted voucher or document go with it, on every
// account it names, so no bill stays settled by a receipt that is gone.
void removeBillwise(db::Connection& cn, qint64 file1Id, qint64 ownAct, int docId, const QString& pref, qint64 no,
                    int loc)
{
    std::set<qint64> accounts;
    if (ownAct)
        accounts.insert(ownAct);
    if (file1Id) {
        cn.scan(QStringLiteral("Select ActId from yr.File1 where File1Id = ? union Select ActId from yr.File2 where "
                               "File1Id = ?"),
                {file1Id, file1Id}, [&](const db::Connection::RowView& r) {
                    accounts.insert(r.integer(0));
                    return true;
                });
    }
    for (qint64 act : accounts) {
        billwise::DocIdentity d;
        d.companyId = ctx().gNewId;
        d.yearId = ctx().gYearId;
        d.locId = loc;
        d.docId = docId;
        d.docPref = pref;
        d.docNo = no;
        d.actId = act;
        billwise::removeDocument(cn, d);
    }
}

std::optional<DeleteNotice> refusal(db::Connection& cn, int kind, qint64 spId, const QString& text,
                                    const QString& date)
{
    auto bill = [&](int billKind) -> QString {
        const db::Recordset rs = cn.query(
            QStringLiteral("Select DocPref, DocNo, DocDate from yr.SP where DocId = ? and DCGRN = ? order by SPId limit 1"),
            {billKind, spId});
        if (rs.empty())
            return {};
        return rs.field(0, 0).toString() + rs.field(0, 1).toString() + QStringLiteral(" Dated ")
               + shown(rs.field(0, 2).toString());
    };
    const QString head = QStringLiteral("' Dated ") + shown(date);
    if (kind == 10) {
        const QString b = bill(7);
        if (!b.isEmpty())
            return DeleteNotice{QStringLiteral("Can't Delete DC '") + text + head + QStringLiteral(". Sales bill '") + b
                                    + QStringLiteral("' is prepared using this challan."),
                                QString()};
    } else if (kind == 9) {
        const QString b = bill(8);
        if (!b.isEmpty())
            return DeleteNotice{QStringLiteral("Can't Delete GRN '") + text + head + QStringLiteral(". Purchase bill '") + b
                                    + QStringLiteral("' is prepared using this GRN."),
                                QString()};
    } else if (kind == 148) {
        if (!cn.query(QStringLiteral("Select CommEntId from yr.CommEnt where SpId = ? and CommEntId > 0 limit 1"), {spId})
                 .empty())
            return DeleteNotice{QStringLiteral("Cant't delete sales bill '") + text + head
                                    + QStringLiteral(". Commission is given for this Bill."),
                                QStringLiteral("Deletion Message")};
    } else if (kind == 134) {
        const db::Recordset used = cn.query(
            QStringLiteral("Select 1 from yr.SPDet d where d.SpId = ? and exists (Select 1 from yr.SPDet o inner join "
                           "yr.SP s on s.SPId = o.SpId where s.DocId = 135 and upper(trim(o.RetlCode)) = "
                           "upper(trim(d.RetlCode))) limit 1"),
            {spId});
        if (!used.empty())
            return DeleteNotice{QStringLiteral("Cant't delete sales bill '") + text + head
                                    + QStringLiteral("Can't Delete. Some Transactions are using this entry."),
                                QStringLiteral("Message")};
    }
    return std::nullopt;
}

qint64 firstEngine(db::Connection& cn, int engine, qint64 spId)
{
    const db::Recordset rs = cn.query(QStringLiteral("Select EngnFrTrnId from yr.MdlsDefM where EngnId = ? and "
                                                     "MdlFrTrnId = ? order by MdlDefMId limit 1"),
                                      {engine, spId});
    return rs.empty() ? 0 : rs.field(0, 0).toInt();
}

void deleteCash(db::Connection& cn, const ChosenKinds& k, const std::set<qint64>& yes, std::vector<DeleteNotice>& out)
{
    for (qint64 group : cashGroups(cn)) {
        if (!k.vouchers.isEmpty()) {
            for (const Voucher& v : cashVouchers(cn, kYear + QStringLiteral("."), group, k.vouchers)) {
                const Link l = voucherLink(cn, kYear + QStringLiteral("."), v.id);
                if (l.id > 0 && l.source > 0 && !yes.count(v.id))
                    continue;
                removeBillwise(cn, v.id, 0, v.docId.toInt(), v.pref, v.no, v.loc);
                for (const char* t : {"File2", "File3", "File4"})
                    cn.execute(QStringLiteral("Delete from yr.%1 where File1Id = ?").arg(QLatin1String(t)), {v.id});
                if (l.id > 0)
                    cn.execute(QStringLiteral("Delete from yr.MdlsDefM where MdlDefMId = ?"), {l.id});
                if (l.id > 0 && l.source > 0) {
                    if (l.module == 17)
                        cn.execute(QStringLiteral("Delete from yr.CommEnt where CommEntId = ?"), {l.source});
                    else
                        cn.execute(QStringLiteral("Update yr.SP set AmtRct = 0 where SPId = ?"), {l.source});
                }
                cn.execute(QStringLiteral("Delete from yr.File1 where File1Id = ?"), {v.id});
            }
        }
        if (k.documents.empty())
            continue;
        db::Params p{group};
        for (qint64 d : k.documents)
            p.emplace_back(d);
        struct Doc {
            qint64 id = 0, act = 0, no = 0;
            int kind = 0, loc = 0;
            QString pref, date;
        };
        std::vector<Doc> docs;
        cn.scan(QStringLiteral("Select SPId, DocId, DocPref, DocNo, DocDate, Act1Id, LocId from yr.SP where Grp1Id = ? "
                               "and DocId in (%1) order by DocId, SPId")
                    .arg(marks(k.documents.size())),
                p, [&](const db::Connection::RowView& r) {
                    docs.push_back({r.integer(0), r.integer(5), r.integer(3), int(r.integer(1)), int(r.integer(6)),
                                    r.text(2), r.text(4)});
                    return true;
                });
        for (const Doc& d : docs) {
            if (auto no = refusal(cn, d.kind, d.id, d.pref + QString::number(d.no), d.date)) {
                out.push_back(*no);
                continue;
            }
            const qint64 voucher = firstEngine(cn, 1, d.id);
            const qint64 stock = firstEngine(cn, 2, d.id);
            removeBillwise(cn, voucher, d.act, d.kind, d.pref, d.no, d.loc);
            cn.execute(QStringLiteral("Delete from yr.File2 where File1Id = ?"), {voucher});
            cn.execute(QStringLiteral("Delete from yr.File1 where File1Id = ?"), {voucher});
            cn.execute(QStringLiteral("Delete from yr.SF2 where SF1Id = ?"), {stock});
            cn.execute(QStringLiteral("Delete from yr.SF1 where SF1Id = ?"), {stock});
            cn.execute(QStringLiteral("Delete from yr.PrdEntDet where SpId = ?"), {d.id});
            cn.execute(QStringLiteral("Delete from yr.MdlsDefM where MdlFrTrnId = ?"), {d.id});
            cn.execute(QStringLiteral("Delete from yr.SPDet where SpId = ?"), {d.id});
            cn.execute(QStringLiteral("Delete from yr.SP where SPId = ?"), {d.id});
        }
    }
}

void empty(db::Connection& cn, EmptyingList list)
{
    for (const Emptying& e : emptyingList(list)) {
        QString sql = QStringLiteral("Delete from %1.%2").arg(e.year ? kYear : QStringLiteral("main"), QLatin1String(e.table));
        if (e.condition)
            sql += QStringLiteral(" where ") + QLatin1String(e.condition);
        cn.execute(sql);
        reachedMaintenanceStep(QStringLiteral("delete ") + QLatin1String(e.table));
    }
}

} // namespace

const std::vector<Emptying>& emptyingList(EmptyingList list)
{
    static const std::vector<Emptying> accounts{{false, "ActMst", "ActId > 30"}, {false, "ActGrpMst", "ActGrpId > 30"},
                                                {false, "ActDet"}, {false, "ActLimit"}, {false, "ActDef1"}, {false, "ActDef2"}};
    static const std::vector<Emptying> products{
        {false, "PrdMst"},   {false, "PrdDet"},       {false, "PrdDetFld"}, {false, "PrdDisc"},   {false, "PrdFld"},
        {false, "PrdFldValMst"}, {false, "PrdGrpMn"}, {false, "PrdGrpMst"}, {false, "PrdSetDet"}, {false, "PrdSetMst"},
        {false, "PrdMst1"},  {false, "PrdMst2"},      {false, "PrdMst3"},   {false, "PrdMst4"},   {false, "PrdMst5"},
        {false, "PrdSource"}, {false, "PrdTax"},      {false, "PrtyWRate"}};
    static const std::vector<Emptying> transactions{
        {true, "AgA1"},     {true, "AgA2"},    {true, "CommEnt"}, {true, "File1"},   {true, "File2"},
        {true, "File3"},    {true, "File4"},   {true, "File1FldDet"}, {true, "SF1"}, {true, "SF2"},
        {true, "SP"},       {true, "SPDet"},   {true, "SPTerm"},  {true, "MdlsDefM"}, {true, "OpBal"},
        {true, "OpStk"},    {true, "PrdEnt"},  {true, "PrdEntDet"}, {true, "TblExt1"}, {true, "TblExt2"},
        {true, "SPOrd"},    {true, "SPOrdDet"}, {true, "PatInfo"}, {true, "TempTbl"}, {true, "TempTblLedg"}};
    static const std::vector<Emptying> allButOpening{
        {true, "AgA1"}, {true, "AgA2"}, {true, "CommEnt"}, {true, "File1"},    {true, "File2"},   {true, "File3"},
        {true, "File4"}, {true, "SF1"}, {true, "SF2"},     {true, "SP"},       {true, "SPDet"},   {true, "SPTerm"},
        {true, "MdlsDefM"}, {true, "PrdEnt"}, {true, "PrdEntDet"}, {true, "TblExt1"}, {true, "TblExt2"}};
    switch (list) {
    case EmptyingList::Accounts: return accounts;
    case EmptyingList::Products: return products;
    case EmptyingList::Transactions: return transactions;
    case EmptyingList::AllButOpening: return allButOpening;
    }
    return transactions;
}

std::vector<CashQuestion> cashQuestions(const CashKinds& kinds)
{
    std::vector<CashQuestion> out;
    const ChosenKinds k = chosen(kinds);
    if (k.vouchers.isEmpty())
        return out;
    db::Connection& year = need(ctx().gCnYear);
    for (qint64 group : cashGroups(need(ctx().gCnMst)))
        for (const Voucher& v : cashVouchers(year, QString(), group, k.vouchers)) {
            const Link l = voucherLink(year, QString(), v.id);
            if (l.id > 0 && l.source > 0)
                out.push_back({v.id, question(year, QString(), v, l)});
        }
    return out;
}

std::vector<DeleteNotice> deleteData(DeleteOption option, const CashKinds& kinds, const std::set<qint64>& yes,
                                     MaintenanceRun& run)
{
    Context& c = ctx();
    db::Connection& mst = need(c.gCnMst);
    std::vector<DeleteNotice> notices;
    const ChosenKinds k = option == DeleteOption::CashOnly ? chosen(kinds) : ChosenKinds{};
    QString label = QStringLiteral("Deleteing transactions");
    try {
        run.step(
            QStringLiteral("delete"), QString(), mst,
            [&](MaintenanceStep&) {
                switch (option) {
                case DeleteOption::AccountsAndTransactions:
                    empty(mst, EmptyingList::Accounts);
                    empty(mst, EmptyingList::Transactions);
                    break;
                case DeleteOption::ProductsAndTransactions:
                    label = QStringLiteral("Delete products");
                    empty(mst, EmptyingList::Products);
                    label = QStringLiteral("Deleteing transactions");
                    empty(mst, EmptyingList::Transactions);
                    break;
                case DeleteOption::Transactions: empty(mst, EmptyingList::Transactions); break;
                case DeleteOption::CashOnly: deleteCash(mst, k, yes, notices); break;
                case DeleteOption::AllButOpening: empty(mst, EmptyingList::AllButOpening); break;
                }
            },
            {{c.gYearDbPath, kYear}});
    } catch (const std::exception& e) {
        throw DeleteFailure(label, errInfo(e));
    }
    return notices;
}

} // namespace vv::maintenance
