#include "services/itemdocs/writer.h"

#include "common/context.h"
#include "common/editguard.h"
#include "common/liberrors.h"
#include "common/libnum.h"
#include "platform/db/error.h"
#include "platform/db/nextid.h"
#include "platform/db/savepoint.h"
#include "platform/db/transaction.h"
#include "services/batches/batches.h"
#include "services/billwise/billwise.h"
#include "services/itemdocs/numbering.h"
#include "services/itemdocs/retailcode.h"
#include "services/servicecommon.h"
#include "services/units/units.h"

#include <QStringList>
#include <algorithm>
#include <map>
#include <set>
#include <optional>

namespace vv::itemdocs {

// A stored document that lies in the locked period is changed and deleted by
// the super user alone: the period's message when the document of `id`,
// dated by the query `dateOf`, is held; nullopt when it is not (or is gone).
// Read before BEGIN; the edit guard held it already when editing began.
std::optional<QString> lockedStoredRefusal(db::Connection& year, const QString& dateOf, qint64 id);
const QString kStoredSPDate = QStringLiteral("Select DocDate from SP where SPId = ?");

namespace {

const QString kEngineFile = QStringLiteral("FY042003.MDB");
// Accounts of these group types keep no bill-wise items.
const QStringList kNoBillwiseTypes{QStringLiteral("CASH"), QStringLiteral("BANK"), QStringLiteral("INCO"),
                                   QStringLiteral("EXPN"), QStringLiteral("SALE"), QStringLiteral("PURC")};

double round2(double v) { return RoundNum(v, 2); }

// Refusals found inside the transaction; thrown so that it rolls back.
struct Gone {};
struct BatchMissing {
    QString batchNo;
    qint64 productId = 0;
};

// What the masters file tells the save, read before BEGIN.
struct Masters {
    struct Product {
        bool found = false;  // in PrdMst
        QString name;
        QString code;  // PrdCode, read for the retail codes that use it
        int firstUnit = 0;
        std::vector<services::units::CnvRow> conversions;  // in id order
        // Quantity of `from` in `to`; throws NoConversion without a path.
        double qty(int from, int to, double quantity) const
        {
            if (from == 0)
                from = firstUnit;
            if (to == 0)
                to = firstUnit;
            return from == to ? quantity : quantity * services::units::conversionFactor(conversions, from, to);
        }
    };
    std::map<qint64, Product> products;
    qint64 partyGroup = 0;
    bool partyFound = false;  // Act1Id in ActMst
    bool partyBillwise = false;
    bool formerBillwise = false;
    QString partyCode;  // the party box account's ActUsrCode1, for retail codes
    // The groups of the accounts the voucher credits (profiles crediting
    // another account than their own), by account id.
    std::map<qint64, qint64> creditGroups;
};

struct Account {
    bool exists = false;
    qint64 group = 0;
    QString type;
};

Account account(db::Connection& mst, qint64 actId)
{
    const db::Recordset rs = mst.query(
        QStringLiteral("Select a.ActGrpId, g.ActGrpType from ActMst a left join ActGrpMst g on g.ActGrpId = a.ActGrpId "
                       "where a.ActId = ?"),
        {actId});
    if (rs.empty())
        return {};
    return {true, rs.field(0, 0).toInt(), rs.field(0, 1).toString().trimmed().toUpper()};
}

bool takesBillwise(const Account& a) { return a.exists && !kNoBillwiseTypes.contains(a.type); }

Masters readMasters(db::Connection& mst, const ItemDoc& doc, const DocProfile& profile)
{
    Masters m;
    // The bill's products, their first units and conversions: at most two queries for the whole bill.
    std::vector<long> ids;
    for (const ItemLine& l : doc.lines) {
        if (m.products.emplace(l.PrdId, Masters::Product{}).second)
            ids.push_back(long(l.PrdId));
    }
    if (!ids.empty()) {
        const db::Value list = services::idList(ids);
        mst.forEach(QStringLiteral("Select PrdId, PrdName, PrdUnit1Id from PrdMst where PrdId in "
                                   "(Select value from json_each(?))"),
                    {list}, [&](const db::Recordset::Row& r, const std::vector<QString>&) {
                        Masters::Product& p = m.products[r[0].toInt()];
                        p.found = true;
                        p.name = r[1].toString();
                        p.firstUnit = int(r[2].toInt());
                        return true;
                    });
        // Conversions are read for the products a line takes in another unit
        // than the first; a kind with batches converts receipt rates, so it
        // reads them for every product.
        std::vector<long> converted;
        if (profile.batches != BatchMode::None)
            converted = ids;
        else
            for (const ItemLine& l : doc.lines) {
                const Masters::Product& p = m.products[l.PrdId];
                if (l.UnitId != 0 && p.firstUnit != 0 && l.UnitId != p.firstUnit)
                    converted.push_back(long(l.PrdId));
            }
        // "+NewId" keeps the look-up on the product index.
        if (!converted.empty()) {
            mst.forEach(QStringLiteral("Select PrdId, FrUnitId, ToUnitId, Factor from UnitCnv where PrdId in "
                                       "(Select value from json_each(?)) and +NewId = ? order by PrdId, UnitCnvId"),
                        {services::idList(converted), doc.NewId}, [&](const db::Recordset::Row& r, const std::vector<QString>&) {
                            services::units::CnvRow c;
                            c.from = int(r[1].toInt());
                            c.to = int(r[2].toInt());
                            if (!r[3].isNull())
                                c.factor = r[3].toDouble();
                            m.products[r[0].toInt()].conversions.push_back(c);
                            return true;
                        });
        }
    }
    // The cash account posts in group 2 whatever its master says.
    const Account party = account(mst, doc.Act1Id);
    m.partyFound = party.exists;
    m.partyGroup = doc.Act1Id == 1 ? 2 : party.group;
    if (profile.postsVoucher && profile.credit != DocProfile::CreditSide::Fixed) {
        std::vector<long> accounts;
        if (profile.credit == DocProfile::CreditSide::Document)
            accounts.push_back(long(doc.CrActId));
        else
            for (const ItemLine& l : doc.lines)
                accounts.push_back(long(l.CrActId));
        mst.forEach(QStringLiteral("Select ActId, ActGrpId from ActMst where ActId in (Select value from json_each(?))"),
                    {services::idList(accounts)}, [&](const db::Recordset::Row& r, const std::vector<QString>&) {
                        m.creditGroups[r[0].toInt()] = r[1].toInt();
                        return true;
                    });
    }
    if (profile.billwise && profile.postsVoucher) {
        m.partyBillwise = takesBillwise(party);
        if (!doc.isNew() && doc.formerAct1Id > 0 && doc.formerAct1Id != doc.Act1Id)
            m.formerBillwise = takesBillwise(account(mst, doc.formerAct1Id));
    }
    return m;
}

// The product codes and the party's user code, for the schemes whose codes
// are made of them.
void readRetailMasters(db::Connection& mst, const ItemDoc& doc, Masters& m)
{
    const QString& scheme = doc.retail.scheme;
    if (scheme != QStringLiteral("1") && scheme != QStringLiteral("2"))
        return;
    std::vector<long> ids;
    for (const auto& [id, product] : m.products)
        ids.push_back(long(id));
    if (!ids.empty())
        mst.forEach(QStringLiteral("Select PrdId, PrdCode from PrdMst where PrdId in (Select value from json_each(?))"),
                    {services::idList(ids)}, [&](const db::Recordset::Row& r, const std::vector<QString>&) {
                        m.products[r[0].toInt()].code = r[1].toString();
                        return true;
                    });
    const db::Recordset party =
        mst.query(QStringLiteral("Select ActUsrCode1 from ActMst where ActId = ?"), {doc.CNTId});
    m.partyCode = party.empty() ? QString() : party.field(0, 0).toString();
}

// A receipt creates its batches by number: a batch line needs one.
std::optional<QString> missingBatchNumber(const Masters& m, const ItemDoc& doc, const DocProfile& profile)
{
    if (profile.batches != BatchMode::Create)
        return std::nullopt;
    for (const ItemLine& l : doc.lines) {
        if (l.batchCtrl && l.RgEntNo.trimmed().isEmpty())
            return QStringLiteral("Please enter the batch number of ") + m.products.at(l.PrdId).name;
    }
    return std::nullopt;
}

// The ids among those asked that a masters table holds, in one look-up by its key.
const QString kAccountsFound = QStringLiteral("Select ActId from ActMst where ActId in (Select value from json_each(?))");
const QString kGodownsFound = QStringLiteral("Select GdnId from GdnMst where GdnId in (Select value from json_each(?))");
const QString kUnitsFound = QStringLiteral("Select UnitId from UnitMst where UnitId in (Select value from json_each(?))");
std::set<qint64> existing(db::Connection& mst, const QString& sql, const std::set<qint64>& ids)
{
    std::set<qint64> found;
    if (ids.empty())
        return found;
    const std::vector<long> list(ids.begin(), ids.end());
    mst.forEach(sql, {services::idList(list)}, [&](const db::Recordset::Row& r, const std::vector<QString>&) {
        found.insert(r[0].toInt());
        return true;
    });
    return found;
}

// A figure the document may not hold: the first one met, as the message says
// it ("The rate of " + the product's name + " is too large."). The message is
// made only for a fault: a save of good figures builds no text.
std::optional<QString> faultyFigure(const char* what, const QString& name, std::initializer_list<double> figures)
{
    for (const double v : figures)
        if (const QString fault = figureFault(v); !fault.isEmpty())
            return QString::fromLatin1(what) + name + QStringLiteral(" ") + fault;
    return std::nullopt;
}

std::optional<QString> faultyFigure(const ItemDoc& d, const Masters& m)
{
    const QString none;
    if (auto f = faultyFigure("The net amount of the bill", none, {d.netAmount}))
        return f;
    if (auto f = faultyFigure("A rate of the bill", none,
                              {d.DiscRate, d.STaxRate, d.SurRate, d.TOTRate, d.AddOthRate, d.LessOthRate}))
        return f;
    if (auto f = faultyFigure("An amount of the bill", none,
                              {d.DiscVal, d.STaxVal, d.SurVal, d.TOTVal, d.AddOthVal, d.LessOthVal, d.AmtRct,
                               d.RoundUp, d.FreightVal}))
        return f;
    for (const ItemLine& l : d.lines) {
        const QString& name = m.products.at(l.PrdId).name;
        if (auto f = faultyFigure("The quantity of ", name, {l.Qty, l.Qty1, l.Qty2, l.Qty3}))
            return f;
        if (auto f = faultyFigure("The rate of ", name,
                                  {l.Rate, l.Qty4, l.MRPRate, l.SalRate, l.ExumRate, l.Rate1, l.Rate2, l.Disc1Rate,
                                   l.Disc2Rate, l.Disc3Rate, l.ExRate}))
            return f;
        if (auto f = faultyFigure("An amount on the line of ", name,
                                  {l.Disc1Val, l.Disc2Val, l.Disc3Val, l.ExPUnit, l.ExVal.value_or(0), l.AddOnFG,
                                   l.AddOth, l.LessOth, l.CrAmt}))
            return f;
    }
    return std::nullopt;
}

double freeQty(const ItemLine& l, const DocProfile& p);

// A quantity, free quantity or rate below 0: no kind stores one (an issue
// of a negative free quantity would put goods into stock).
std::optional<QString> negativeFigure(const ItemDoc& d, const DocProfile& p, const Masters& m)
{
    for (const ItemLine& l : d.lines) {
        const QString& name = m.products.at(l.PrdId).name;
        if (l.Qty < 0)
            return QStringLiteral("The quantity of ") + name + QStringLiteral(" can not be negative.");
        if (freeQty(l, p) < 0)
            return QStringLiteral("The free quantity of ") + name + QStringLiteral(" can not be negative.");
        if (l.Rate < 0 || l.Qty4 < 0 || l.MRPRate < 0)
            return QStringLiteral("The rate of ") + name + QStringLiteral(" can not be negative.");
    }
    return std::nullopt;
}

// A number, text or date of the document beyond what the windows' boxes
// give: a negative number, due days that are no whole number of days, a
// text longer than its box (or holding a NUL), a date outside the calendar.
std::optional<QString> boundsRefusal(const ItemDoc& d, const Masters& m)
{
    if (d.DocNo < 0)
        return QStringLiteral("Document number can not be negative.");
    const QString days = d.DueDays.trimmed();
    if (days.size() > 4 || !std::all_of(days.begin(), days.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return QStringLiteral("Due days must be a whole number of days, at most 9999.");
    // The boxes' own lengths; a text no box gives holds what any box holds.
    const std::pair<const QString*, std::pair<const char*, int>> texts[] = {
        {&d.DocPref, {"Prefix", 20}},           {&d.DcNo, {"Challan No", 20}},
        {&d.PONo, {"Order No", 20}},            {&d.DispDocNo, {"Dispatch Doc No", 20}},
        {&d.BillNo, {"Bill No", 20}},           {&d.DispThrough, {"Dispatch Through", 50}},
        {&d.Destination, {"Destination", 50}},  {&d.TermsDelevary, {"Terms Of Delivery", 50}},
        {&d.DocRmk, {"Narration", services::kLongestBoxText}}};
    for (const auto& [text, box] : texts)
        if (auto f = services::textFault(*text, QString::fromLatin1(box.first), box.second))
            return f;
    const QString other = QStringLiteral("A text of the bill");
    for (const QString* t : {&d.STaxType, &d.IssTime, &d.RemvTime, &d.VehNo, &d.LRNo, &d.FreightType, &d.TPTName,
                             &d.SpExt, &d.SttsId, &d.UpStk})
        if (auto f = services::textFault(*t, other))
            return f;
    const std::pair<const QDate*, const char*> dates[] = {
        {&d.DcDate, "Challan date"},   {&d.PODate, "Order date"}, {&d.DispDocDate, "Dispatch date"},
        {&d.BillDate, "Bill date"},    {&d.LRDate, "LR date"},    {&d.IssDate, "Issue date"},
        {&d.RemvDate, "Removal date"}};
    for (const auto& [date, what] : dates)
        if (auto f = services::dateFault(*date, QString::fromLatin1(what)))
            return f;
    for (const ItemLine& l : d.lines) {
        const auto product = m.products.find(l.PrdId);
        const QString what = QStringLiteral("A text on the line of ")
                             + (product != m.products.end() ? product->second.name : QString::number(l.PrdId));
        for (const QString* t : {&l.RetlCode, &l.RgEntNo, &l.RgPgNo, &l.PrdExt3, &l.PrdExt4, &l.PrdExt5, &l.SpDetExt,
                                 &l.LnkDocNo})
            if (auto f = services::textFault(*t, what))
                return f;
    }
    for (const DocTerm& t : d.terms)
        if (auto f = services::textFault(t.TermVal, QStringLiteral("A term of the bill")))
            return f;
    return std::nullopt;
}

// What no window lets through and no save may store, found before BEGIN:
// every id names a master row, 0 only for a party where the kind has none (a
// stock voucher); the date lies in the open year; every figure is a number
// within range. One look-up per masters table beyond what readMasters read.
std::optional<QString> refusal(db::Connection& mst, const ItemDoc& d, const DocProfile& p, const Masters& m,
                               const FinYear& open)
{
    if (d.lines.empty() && p.needsLines)
        return QStringLiteral("Please select at least one product.");
    if (!open.holds(d.DocDate))
        return QStringLiteral("Date is out of financial year");
    if (auto locked = lockedPeriodRefusal(ctx().gUserId, d.DocDate))
        return locked;
    if (auto bounds = boundsRefusal(d, m))
        return bounds;

    const bool partyOk = (d.Act1Id == 0 && !p.hasParty) || m.partyFound;
    // A document without a party box (CNTId 0, a transfer's sides) names its party in Act1Id alone.
    const bool boxOk = d.CNTId == 0 || d.CNTId == d.Act1Id
                       || !existing(mst, kAccountsFound, {d.CNTId}).empty();
    if (!partyOk || !boxOk)
        return QStringLiteral("Party not found in the master.");

    // A line's godown is checked where its stock moves in it, or where one is named.
    // A kind whose header names no godown may leave a line without one (0: every godown).
    auto lineGodown = [&](const ItemLine& l) { return l.PGdnId != 0 || (p.movesStock() && !p.headerGodownNone); };
    // A kind with a godown per line takes the first line's into its header.
    std::set<qint64> godowns, units;
    // A kind that moves no stock (a quotation) may name no godown at all.
    const bool headerGodown = !p.godownPerLine && (p.movesStock() || d.GdnId != 0);
    if (headerGodown)
        godowns.insert(d.GdnId);
    for (const ItemLine& l : d.lines) {
        units.insert(l.UnitId);
        if (lineGodown(l))
            godowns.insert(l.PGdnId);
    }
    std::set<qint64> gdnFound = existing(mst, kGodownsFound, godowns);
    if (p.godownOptional)
        gdnFound.insert(0);
    if (headerGodown && !gdnFound.count(d.GdnId))
        return QStringLiteral("Godown not found in the master.");
    const std::set<qint64> unitFound = existing(mst, kUnitsFound, units);
    for (const ItemLine& l : d.lines) {
        const Masters::Product& product = m.products.at(l.PrdId);
        if (!product.found)
            return QStringLiteral("Product of line %1 not found in the master.").arg(l.SrNo);
        if (!unitFound.count(l.UnitId))
            return QStringLiteral("Unit of ") + product.name + QStringLiteral(" not found in the master.");
        if (lineGodown(l) && !gdnFound.count(l.PGdnId))
            return QStringLiteral("Godown of ") + product.name + QStringLiteral(" not found in the master.");
        if (p.postsVoucher && p.credit == DocProfile::CreditSide::PerLine && !m.creditGroups.count(l.CrActId))
            return QStringLiteral("Account of ") + product.name + QStringLiteral(" not found in the master.");
    }
    if (p.postsVoucher && p.credit == DocProfile::CreditSide::Document && !m.creditGroups.count(d.CrActId))
        return QStringLiteral("Account not found in the master.");
    if (auto f = faultyFigure(d, m))
        return f;
    return negativeFigure(d, p, m);
}

// Base quantity and rate: quantity plus free quantity and the rate in the
// product's first unit. Throws NoConversion when the units have no path.
struct Base {
    double qty = 0;
    double rate = 0;
};
// The free quantity of a line, from the column its kind keeps it in.
double freeQty(const ItemLine& l, const DocProfile& p)
{
    return p.freeQty == DocProfile::FreeQty::Qty3 ? l.Qty3 : l.Qty1;
}

Base baseValues(const Masters& m, const ItemLine& l, const DocProfile& profile)
{
    const double qty = l.Qty + freeQty(l, profile);
    const double rate = profile.baseRateFromTyped ? l.Qty4 : l.Rate;
    const Masters::Product& p = m.products.at(l.PrdId);
    if (l.UnitId == p.firstUnit || p.firstUnit == 0)
        return {qty, rate};
    const double perUnit = p.qty(l.UnitId, p.firstUnit, 1);
    return {p.qty(l.UnitId, p.firstUnit, qty), perUnit != 0 ? rate / perUnit : rate};
}

struct NextIds {
    qint64 sp, spDet, sf1, sf2, prdEntDet, file1, file2, link;
};
NextIds readNextIds(db::Connection& y)
{
    return {db::nextId(y, "SP", "SPId"),           db::nextId(y, "SPDet", "SpDetId"),
            db::nextId(y, "SF1", "SF1Id"),         db::nextId(y, "SF2", "SF2Id"),
            db::nextId(y, "PrdEntDet", "PrdEntDetId"), db::nextId(y, "File1", "File1Id"),
            db::nextId(y, "File2", "File2Id"),     db::nextId(y, "MdlsDefM", "MdlDefMId")};
}

bool rowExists(db::Connection& y, const QString& sql, qint64 id)
{
    return id > 0 && !y.query(sql, {id}).empty();
}

// The header columns after SPId, DocPref and DocNo.
const QString kHeaderCols = QStringLiteral(
    "NewId, OldId, SttsId, LocId, GdnId, SManId, DocId, DocDate, Grp1Id, Act1Id, Grp2Id, Act2Id, CNTId, DueDays, "
    "DcNo, DcDate, PONo, PODate, DispThrough, DispDocNo, DispDocDate, Destination, TermsDelevary, BillNo, BillDate, "
    "DiscRate, DiscVal, STaxRate, STaxVal, SurRate, SurVal, TOTRate, TOTVal, AddOthRate, AddOthVal, LessOthRate, "
    "LessOthVal, STaxType, AmtRct, LinkId, RoundUp, IssDate, IssTime, RemvDate, RemvTime, DocRmk, File1Id, VehNo, "
    "LRNo, LRDate, FreightType, FreightVal, TPTName, UpStk, DCGRN, UserId, CostId, SpExt");

db::Params headerValues(const ItemDoc& d)
{
    return {d.NewId,      d.OldId,       d.SttsId,      d.LocId,       d.GdnId,      d.SManId,     d.DocId,
            d.DocDate,    d.Grp1Id,      d.Act1Id,      d.Grp2Id,      d.Act2Id,     d.CNTId,      d.DueDays,
            d.DcNo,       d.DcDate,      d.PONo,        d.PODate,      d.DispThrough, d.DispDocNo, d.DispDocDate,
            d.Destination, d.TermsDelevary, d.BillNo,   d.BillDate,    d.DiscRate,   d.DiscVal,    d.STaxRate,
            d.STaxVal,    d.SurRate,     d.SurVal,      d.TOTRate,     d.TOTVal,     d.AddOthRate, d.AddOthVal,
            d.LessOthRate, d.LessOthVal, d.STaxType,    d.AmtRct,      d.LinkId,     d.RoundUp,    d.IssDate,
            d.IssTime,    d.RemvDate,    d.RemvTime,    d.DocRmk,      d.File1Id,    d.VehNo,      d.LRNo,
            d.LRDate,     d.FreightType, d.FreightVal,  d.TPTName,     d.UpStk,      d.DCGRN,      d.UserId,
            d.CostId,     d.SpExt};
}

QString insertHeaderSql()
{
    static const QString sql = [] {
        const int n = int(kHeaderCols.split(u',').size()) + 3;
        return QStringLiteral("Insert into SP (SPId, DocPref, DocNo, ") + kHeaderCols + QStringLiteral(") values (")
               + services::placeholders(size_t(n)) + QStringLiteral(")");
    }();
    return sql;
}

QString updateHeaderSql()
{
    static const QString sql = [] {
        QStringList sets;
        for (const QString& c : kHeaderCols.split(u','))
            sets << c.trimmed() + QStringLiteral(" = ?");
        return QStringLiteral("Update SP set ") + sets.join(QStringLiteral(", ")) + QStringLiteral(" where SPId = ?");
    }();
    return sql;
}

billwise::DocIdentity identity(const ItemDoc& d, const DocProfile& p, qint64 actId)
{
    billwise::DocIdentity b;
    b.companyId = d.NewId;
    b.yearId = d.OldId;
    b.locId = d.LocId;
    b.docId = d.DocId;
    b.docPref = d.DocPref;
    b.docNo = d.DocNo;
    b.docDate = d.DocDate;
    b.dueDate = d.dueDate();
    b.file1Id = d.File1Id;
    b.actId = actId;
    b.ownEffect = p.partyEffect;
    b.listEffect = p.otherEffect();
    b.amount = d.netAmount;
    return b;
}

// The document's id follows where the profile names it.
QString busyText(const DocProfile& p, qint64 spId)
{
    const QString text = QStringLiteral("Someone else on network is working on same bill OR same data. Please save "
                                        "this bill after some time.");
    if (p.busyNamesDocument)
        return text + QStringLiteral(" Id:") + QStringLiteral("\n") + QString::number(spId);
    return p.busyTrailingBlank ? text + QStringLiteral(" ") : text;
}

// The commit itself failed (not for another workstation's lock): nothing was written.
struct CommitFailed {};
const QString kCommitFailedText = QStringLiteral("Data not saved, try saving later on") + QStringLiteral("\n");
const QString kBusyTitle = QStringLiteral("Help message - Save bill after some time");

// A document the save refuses as it stands, with the message the window shows.
SaveResult refused(SaveResult r, const QString& message)
{
    r.status = SaveResult::Status::Refused;
    r.message = message;
    r.title = QStringLiteral("Validation message");
    r.icon = SaveResult::Icon::Information;
    return r;
}

// The result of a failure, from inside the catch block.
SaveResult failure(SaveResult r, const DocProfile& p, qint64 spId)
{
    bool locked = false;
    try {
        throw;
    } catch (const db::Error& e) {
        locked = e.isLocked();
    } catch (...) {
    }
    // The message stands alone: the clerk is asked to save again later.
    if (locked) {
        r.status = SaveResult::Status::Busy;
        r.message = busyText(p, spId);
        r.title = kBusyTitle;
        r.icon = SaveResult::Icon::Information;
        return r;
    }
    const ErrInfo e = services::describeCurrentError();
    r.status = SaveResult::Status::Failed;
    r.message = savingFailure(e, QStringLiteral("Please save this bill after some time."));
    r.title = QStringLiteral("Informative message");
    r.icon = SaveResult::Icon::Exclamation;
    return r;
}

// The document as one run of the save changes it.
struct WorkDoc : ItemDoc {
    bool isNewAtStart = true;
    qint64 formerSF1Id = 0;
    // The second document of a pair takes the first one's number as it stands.
    bool keepsNumber = false;
};

// "+DocId" keeps the planner on the document's own index rather than the
// index of every row of the kind.
const QString kDeleteBatchRows = QStringLiteral("Delete from PrdEntDet where SpId = ? and +DocId = ?");

// The rates of a batch issued: those of its latest receipt (a receipt kind's
// row) in the godown up to the document's date, the highest rates among
// receipts of one day. Each receipt kind is looked up on its own, by the
// batch's balance index, so the look-up reads the batch's receipts and never
// the sales between them, however many a batch sold all year has.
const QString& latestReceiptSql()
{
    static const QString sql = [] {
        QStringList kinds;
        for (const int kind : {92, 94, 96, 99, 101, 117, 119, 192})
            kinds << QStringLiteral("Select PrdEntDetId from PrdEntDet where PrdEntId = ?1 and NewId = ?2 and "
                                    "OldId = ?3 and DocId = %1 and DocDate < ?4 and GdnId = ?5 and LocId = ?6")
                         .arg(kind);
        return QStringLiteral("Select Rate1, Rate2, UnitId from PrdEntDet where PrdEntDetId in (")
               + kinds.join(QStringLiteral(" union all "))
               + QStringLiteral(") order by DocDate desc, Rate1 desc, Rate2 desc limit 1");
    }();
    return sql;
}

// The sources linked to the document: those its stored lines came from and
// the one its header names. Found through the lines, so no scan of SP.
void releaseSources(db::Connection& y, const DocProfile& p, qint64 spId, qint64 headerSource)
{
    y.execute(QStringLiteral("Update SP set LinkId = 0 where SPId in (Select LnkTrnId from SPDet where SpId = ? "
                             "and LnkTrnId > 0 union Select ?) and DocId = ? and LinkId = ?"),
              {spId, headerSource, p.sourceKind, spId});
}

class SaveRun {
public:
    SaveRun(db::Connection& year, db::Connection& mst, const Masters& m, const DocProfile& p, WorkDoc& d,
            SaveResult& r)
        : y(year), mst(mst), m(m), p(p), d(d), r(r)
    {
    }

    void run()
    {
        // Inside a caller's transaction (another file's rows that must stand
        // or fall with the document) the save is a savepoint of it, and the
        // caller commits.
        std::optional<db::Transaction> tx;
        std::optional<db::Savepoint> sp;
        if (y.inTransaction())
            sp.emplace(y, QStringLiteral("itemdoc_save"));
        else
            tx.emplace(y);
        ids = readNextIds(y);
        write();
        if (sp) {
            sp->commit();
            return;
        }
        try {
            tx->commit();
        } catch (const db::Error& e) {
            if (p.reportsCommitFailure && !e.isLocked())
                throw CommitFailed{};
            throw;
        }
    }

    // Every row of the document, inside the caller's open transaction, ids
    // counted on from `ids`.
    void write()
    {
        if (p.godownPerLine)
            takeLineGodowns();
        header();
        stockHeader();
        const bool inPlace = p.resave == ResaveMode::KeepLinesInPlace;
        if (!d.isNewAtStart)
            inPlace ? clearKeptLines() : clearLines();
        for (const ItemLine& l : d.lines)
            inPlace ? keptLine(l) : line(l);
        terms();
        voucher();
        links();
        billwise();
        r.SF1Id = sf1;
    }

    NextIds ids{};

private:
    // A bill with a godown per line has no header godown of its own: SP and
    // SF1 carry the first line's. It takes no note, so nothing links it.
    void takeLineGodowns()
    {
        d.GdnId = d.lines.empty() || p.headerGodownFrom() == DocProfile::HeaderGodown::None
                      ? 0
                      : d.lines.front().PGdnId;
        if (p.namesChallanInDcgrn)
            return;
        d.DCGRN = 0;
        d.LinkId = 0;
    }

    // The godown a line's batch row moves in.
    qint64 batchGodown(const ItemLine& w) const { return p.godownPerLine ? w.PGdnId : d.GdnId; }

    void header()
    {
        d.Grp1Id = m.partyGroup;
        d.Grp2Id = p.Grp2Id;
        d.Act2Id = p.Act2Id;
        if (d.isNewAtStart) {
            d.SPId = ids.sp++;
            const qint64 typed = d.DocNo;
            const Series series{d.NewId, d.OldId, d.DocId};
            const bool takesNext = p.zeroNumberTakesNext && typed == 0;
            if (takesNext)
                d.DocNo = itemdocs::nextNumber(y, series, d.DocPref);
            else if (!d.keepsNumber)
                d.DocNo = itemdocs::freeNumber(y, series, d.DocPref, d.DocNo);
            r.numberChanged = !takesNext && d.DocNo != typed;
            d.File1Id = 0;
            db::Params v{d.SPId, d.DocPref, d.DocNo};
            const db::Params rest = headerValues(d);
            v.insert(v.end(), rest.begin(), rest.end());
            y.execute(insertHeaderSql(), v);
        } else {
            const db::Recordset rs =
                y.query(QStringLiteral("Select DocPref, DocNo from SP where SPId = ?"), {d.SPId});
            if (rs.empty())
                throw Gone{};
            // A stored document keeps its prefix and number.
            d.DocPref = rs.field(0, 0).toString();
            d.DocNo = rs.field(0, 1).toInt();
            d.File1Id = d.heldFile1Id;
            db::Params v = headerValues(d);
            v.emplace_back(d.SPId);
            y.execute(updateHeaderSql(), v);
        }
    }

    void stockHeader()
    {
        d.formerSF1Id = d.heldSF1Id;
        if (!p.movesStock()) {
            sf1 = 0;
            return;
        }
        if (!d.updatesStock()) {
            if (d.heldSF1Id > 0)
                y.execute(QStringLiteral("Delete from SF1 where SF1Id = ?"), {d.heldSF1Id});
            sf1 = 0;
            return;
        }
        const db::Params v{d.NewId, d.OldId, 0, d.LocId, d.stockNamesUser ? db::Value(d.UserId) : db::Value(),
                           d.GdnId, d.stockCostId.value_or(d.CostId),
                           d.DocId, d.DocDate, d.CNTId > 0 ? d.CNTId : d.Act1Id, 0, 1, QString()};
        if (rowExists(y, QStringLiteral("Select 1 from SF1 where SF1Id = ?"), d.heldSF1Id)) {
            sf1 = d.heldSF1Id;
            db::Params u = v;
            u.emplace_back(sf1);
            y.execute(QStringLiteral("Update SF1 set NewId = ?, OldId = ?, SManId = ?, LocId = ?, UserId = ?, "
                                     "GdnId = ?, CostId = ?, DocId = ?, DocDate = ?, PartyId = ?, LinkId = ?, "
                                     "SttsId = ?, SF1Ext = ? where SF1Id = ?"),
                      u);
        } else {
            sf1 = ids.sf1++;
            db::Params u{sf1, d.DocPref, d.DocNo};
            u.insert(u.end(), v.begin(), v.end());
            static const QString insertStockHeader =
                QStringLiteral("Insert into SF1 (SF1Id, DocPrefix, DocNo, NewId, OldId, SManId, LocId, UserId, "
                                     "GdnId, CostId, DocId, DocDate, PartyId, LinkId, SttsId, SF1Ext) values (")
                          + services::placeholders(16) + QStringLiteral(")");
            y.execute(insertStockHeader,
                      u);
        }
    }

    void clearLines()
    {
        if (p.sourceKind > 0)
            releaseSources(y, p, d.SPId, d.DCGRN);
        y.execute(QStringLiteral("Delete from SPDet where SpId = ?"), {d.SPId});
        // Opening-stock rows carry their own row id in SpId: only this kind's rows go.
        y.execute(kDeleteBatchRows, {d.SPId, d.DocId});
        // The stock lines of the entry the document had, also when the save
        // no longer keeps one ("Don't Update Stock").
        if (d.formerSF1Id > 0)
            y.execute(QStringLiteral("Delete from SF2 where SF1Id = ?"), {d.formerSF1Id});
    }

    void line(const ItemLine& l)
    {
        if (p.sourceKind > 0 && l.LnkTrnId > 0)
            y.execute(QStringLiteral("Update SP set LinkId = ? where SPId = ?"), {d.SPId, l.LnkTrnId});
        const Base base = baseValues(m, l, p);
        const qint64 detId = ids.spDet++;
        static const QString insertLine =
            QStringLiteral("Insert into SPDet (SpDetId, SpId, SrNo, PrdId, Qty, UnitId, Rate, BasQty, BasRate, "
                                 "MRPRate, RetlCode, Disc1Rate, Disc1Val, Disc2Rate, Disc2Val, ExRate, ExPUnit, "
                                 "RgEntNo, RgPgNo, PrdExt3, PrdExt4, PrdExt5, Qty1, Qty2, Qty3, Qty4, SpDetExt, "
                                 "PGdnId, ExumRate, SalRate, LnkDocNo, LnkTrnId, AddOnFG, AddOth, LessOth, "
                                 "Disc3Rate, Disc3Val, ExVal) values (")
                      + services::placeholders(38) + QStringLiteral(")");
        y.execute(insertLine,
                  {detId,       d.SPId,      l.SrNo,        l.PrdId,     l.Qty,       l.UnitId,      l.Rate,
                   round2(base.qty), round2(base.rate), l.MRPRate, l.RetlCode, l.Disc1Rate, l.Disc1Val, l.Disc2Rate,
                   l.Disc2Val,  l.ExRate,    l.ExPUnit,     l.RgEntNo,   l.RgPgNo,    l.PrdExt3,     l.PrdExt4,
                   l.PrdExt5,   l.Qty1,      l.Qty2,        l.Qty3,      l.Qty4,      l.SpDetExt,    l.PGdnId,
                   l.ExumRate,  l.SalRate,   l.LnkDocNo,    l.LnkTrnId,  l.AddOnFG,   l.AddOth,      l.LessOth,
                   l.Disc3Rate, l.Disc3Val,  l.ExVal ? db::Value(*l.ExVal) : db::Value()});
        qint64 sf2 = 0;
        if (sf1 > 0) {
            sf2 = ids.sf2++;
            static const QString insertStockLine =
                QStringLiteral("Insert into SF2 (SF2Id, SF1Id, SrNo, PrdId, Qty, UnitId, Rate, SF2Ext, BasQty, "
                                     "BasRate, PGdnId, Qty1) values (")
                          + services::placeholders(12) + QStringLiteral(")");
            y.execute(insertStockLine,
                      {sf2, sf1, l.SrNo, l.PrdId, l.Qty + freeQty(l, p), l.UnitId, l.Rate, QString(), round2(base.qty),
                       round2(base.rate), l.PGdnId, l.Qty1});
        }
        if (l.batchCtrl && p.batches == BatchMode::Issue)
            issueBatch(l, base, detId, sf2);
        else if (l.batchCtrl && p.batches == BatchMode::Create) {
            // A receipt whose lines are written again on every save.
            ItemLine w = l;
            w.SpDetId = detId;
            receiveBatch(w, base, sf2);
        }
    }

    // ---- Lines kept in place by SpDetId (receipts) ----

    // A stored document keeps its lines still on it under their ids; the
    // others go, with every batch row and stock line of the document, and
    // the sources it held are free again until its lines take them anew.
    void clearKeptLines()
    {
        y.forEach(QStringLiteral("Select SpDetId, PrdExt4 from SPDet where SpId = ?"), {d.SPId},
                  [&](const db::Recordset::Row& r, const std::vector<QString>&) {
                      storedLines.emplace(r[0].toInt(), r[1].toString());
                      return true;
                  });
        std::vector<long> kept;
        for (const ItemLine& l : d.lines) {
            if (l.SpDetId > 0 && storedLines.count(l.SpDetId))
                kept.push_back(long(l.SpDetId));
        }
        y.execute(QStringLiteral("Delete from SPDet where SpId = ? and SpDetId not in (Select value from json_each(?))"),
                  {d.SPId, services::idList(kept)});
        y.execute(kDeleteBatchRows, {d.SPId, d.DocId});
        if (d.formerSF1Id > 0)
            y.execute(QStringLiteral("Delete from SF2 where SF1Id = ?"), {d.formerSF1Id});
        if (p.sourceKind > 0)
            y.execute(QStringLiteral("Update SP set LinkId = 0 where DocId = ? and LinkId = ?"), {p.sourceKind, d.SPId});
    }

    void keptLine(const ItemLine& l)
    {
        if (p.sourceKind > 0 && l.LnkTrnId > 0)
            y.execute(QStringLiteral("Update SP set LinkId = ? where SPId = ?"), {d.SPId, l.LnkTrnId});
        const Base base = baseValues(m, l, p);
        ItemLine w = l;
        const auto stored = l.SpDetId > 0 ? storedLines.find(l.SpDetId) : storedLines.end();
        const bool inPlace = stored != storedLines.end();
        w.SpDetId = inPlace ? l.SpDetId : ids.spDet++;
        w.SpId = d.SPId;
        w.BasQty = round2(base.qty);
        w.BasRate = round2(base.rate);
        if (p.serialsLines)
            w.PrdExt4 = lineSerial(inPlace ? stored->second : QString(), l.PrdExt4);
        if (inPlace)
            storedLines.erase(stored);  // a second line of the same id is a new line
        if (p.retailCodes)
            w.RetlCode = retailCode(w);
        writeLine(w, inPlace);
        const qint64 sf2 = stockLine(w, base);
        if (w.batchCtrl && p.batches == BatchMode::Create)
            receiveBatch(w, base, sf2);
        else if (w.batchCtrl && p.batches == BatchMode::Issue)
            issueBatch(w, base, w.SpDetId, sf2);
    }

    // A stored line keeps its serial, so codes made of it stay as printed;
    // a new line takes the largest serial of the year plus one. Characters
    // after the sixth stay as the line had them.
    QString lineSerial(const QString& stored, const QString& current)
    {
        QString head = stored.left(6);
        if (db::Value(head).toInt() <= 0) {
            if (!nextSerial) {
                const db::Recordset rs =
                    y.query(QStringLiteral("Select Max(CAST(substr(PrdExt4, 1, 6) AS INTEGER)) from SPDet"));
                nextSerial = (rs.empty() ? 0 : rs.field(0, 0).toInt()) + 1;
            }
            head = QString::number((*nextSerial)++).rightJustified(6, u'0');
        }
        return head + current.mid(6);
    }

    QString retailCode(const ItemLine& w) const
    {
        RetailCodeLine c;
        c.companyId = d.NewId;
        c.yearId = d.OldId;
        c.partyId = d.CNTId;
        c.productId = w.PrdId;
        c.productCode = m.products.at(w.PrdId).code;
        c.partyCode = m.partyCode;
        c.rate = w.Rate;
        c.mrp = w.MRPRate;
        c.spDetId = w.SpDetId;
        c.serial = w.PrdExt4;
        c.batchNo = w.RgEntNo;
        c.expiry = w.RgPgNo;
        return GetRetlCode(y, d.retail, c);
    }

    // Every column of a line, after SpDetId.
    static const QString& lineColumns()
    {
        static const QString cols = QStringLiteral(
            "SpId, SrNo, PrdId, Qty, UnitId, Rate, BasQty, BasRate, MRPRate, RetlCode, Disc1Rate, Disc1Val, "
            "Disc2Rate, Disc2Val, ExRate, ExPUnit, RgEntNo, RgPgNo, PrdExt3, PrdExt4, PrdExt5, Qty1, Qty2, Qty3, "
            "Qty4, SpDetExt, PGdnId, ExumRate, SalRate, LnkDocNo, LnkTrnId, AddOnFG, AddOth, LessOth, Disc3Rate, "
            "Disc3Val, ExVal");
        return cols;
    }

    void writeLine(const ItemLine& w, bool inPlace)
    {
        db::Params v{w.SpId,      w.SrNo,     w.PrdId,     w.Qty,       w.UnitId,   w.Rate,     w.BasQty,
                     w.BasRate,   w.MRPRate,  w.RetlCode,  w.Disc1Rate, w.Disc1Val, w.Disc2Rate, w.Disc2Val,
                     w.ExRate,    w.ExPUnit,  w.RgEntNo,   w.RgPgNo,    w.PrdExt3,  w.PrdExt4,  w.PrdExt5,
                     w.Qty1,      w.Qty2,     w.Qty3,      w.Qty4,      w.SpDetExt, w.PGdnId,   w.ExumRate,
                     w.SalRate,   w.LnkDocNo, w.LnkTrnId,  w.AddOnFG,   w.AddOth,   w.LessOth,  w.Disc3Rate,
                     w.Disc3Val,  w.ExVal ? db::Value(*w.ExVal) : db::Value()};
        static const QString insertSql = QStringLiteral("Insert into SPDet (SpDetId, ") + lineColumns()
                                         + QStringLiteral(") values (") + services::placeholders(38)
                                         + QStringLiteral(")");
        static const QString updateSql = [] {
            QStringList sets;
            for (const QString& c : lineColumns().split(u','))
                sets << c.trimmed() + QStringLiteral(" = ?");
            return QStringLiteral("Update SPDet set ") + sets.join(QStringLiteral(", "))
                   + QStringLiteral(" where SpDetId = ?");
        }();
        if (inPlace) {
            v.emplace_back(w.SpDetId);
            y.execute(updateSql, v);
        } else {
            v.insert(v.begin(), db::Value(w.SpDetId));
            y.execute(insertSql, v);
        }
    }

    // The stock line of a line, 0 when the document moves no stock.
    qint64 stockLine(const ItemLine& w, const Base& base)
    {
        if (sf1 <= 0)
            return 0;
        const qint64 sf2 = ids.sf2++;
        static const QString insertStockLine =
            QStringLiteral("Insert into SF2 (SF2Id, SF1Id, SrNo, PrdId, Qty, UnitId, Rate, SF2Ext, BasQty, "
                                 "BasRate, PGdnId, Qty1) values (")
                      + services::placeholders(12) + QStringLiteral(")");
        y.execute(insertStockLine,
                  {sf2, sf1, w.SrNo, w.PrdId, w.Qty + freeQty(w, p), w.UnitId, w.Rate, QString(), round2(base.qty),
                   round2(base.rate), w.PGdnId, w.Qty1});
        return sf2;
    }

    // A receipt's batch: the company's batch of the product with that number
    // (trimmed, any case) and expiry (by day; no expiry matches no expiry),
    // rewritten as typed, or a new one; then the line's movement row with
    // the line's selling rates and retail code.
    void receiveBatch(const ItemLine& w, const Base& base, qint64 sf2)
    {
        const qint64 batchId = services::batches::receiveBatchHeader(y, w.PrdId, d.NewId, w.RgEntNo, w.RgPgNo, nextBatch);
        static const QString insertBatchRow =
            QStringLiteral("Insert into PrdEntDet (PrdEntDetId, PrdEntId, NewId, OldId, GdnId, LocId, DocId, "
                                 "SpId, SpDetId, SF1Id, SF2Id, DocDate, DocPref, DocNo, PrdQty, UnitId, PrdRate, "
                                 "BasQty, BasRate, Qty1, Qty2, Qty3, Rate1, Rate2, MRPRate, CostId, UserId, Ext) "
                                 "values (")
                      + services::placeholders(28) + QStringLiteral(")");
        y.execute(insertBatchRow,
                  {ids.prdEntDet++, batchId, d.NewId, d.OldId, batchGodown(w), d.LocId, d.DocId, d.SPId, w.SpDetId,
                   sf1, sf2, d.DocDate, d.DocPref, d.DocNo, w.Qty + w.Qty1, w.UnitId, w.Rate, base.qty, base.rate,
                   p.batchRowFreeQty ? w.Qty1 : 0.0, 0, 0, w.Rate1, w.Rate2, w.MRPRate, d.CostId, d.UserId,
                   w.RetlCode});
    }

    // The batch must be the line product's. It moves in the line's godown
    // where each line names one, else in the document's; its row takes the
    // batch's selling rates from its latest receipt up to the document date
    // in that godown, or, where the profile says so, from the line.
    void issueBatch(const ItemLine& l, const Base& base, qint64 detId, qint64 sf2)
    {
        const db::Recordset b =
            y.query(QStringLiteral("Select PrdId, NewId from PrdEnt where PrdEntId = ?"), {l.PrdEntId});
        if (b.empty() || b.field(0, 0).toInt() != l.PrdId || b.field(0, 1).toInt() != d.NewId)
            throw BatchMissing{l.RgEntNo, l.PrdId};
        const auto [rate1, rate2] = p.batchRatesFromLine ? std::pair{l.Rate1, l.Rate2} : receiptRates(l);
        static const QString insertBatchRow =
            QStringLiteral("Insert into PrdEntDet (PrdEntDetId, PrdEntId, NewId, OldId, GdnId, LocId, SpId, "
                                 "SpDetId, SF1Id, SF2Id, DocId, DocDate, DocPref, DocNo, PrdQty, PrdRate, UnitId, "
                                 "BasQty, BasRate, Qty1, Qty2, Qty3, Rate1, Rate2, MRPRate, CostId, UserId, Ext) "
                                 "values (")
                      + services::placeholders(28) + QStringLiteral(")");
        y.execute(insertBatchRow,
                  {ids.prdEntDet++, l.PrdEntId, d.NewId, d.OldId, batchGodown(l), d.LocId, d.SPId, detId, sf1, sf2,
                   d.DocId, d.DocDate, d.DocPref, d.DocNo, l.Qty + l.Qty1, l.Rate, l.UnitId, base.qty, base.rate, 0,
                   0, 0, round2(rate1), round2(rate2), l.MRPRate, d.CostId, d.UserId, QString()});
    }

    // The stockist and retail rates of the batch's latest receipt, per line unit.
    std::pair<double, double> receiptRates(const ItemLine& l) const
    {
        const db::Recordset rs = y.query(latestReceiptSql(), {l.PrdEntId, d.NewId, d.OldId,
                                                              services::isoDayAfter(d.DocDate), batchGodown(l), d.LocId});
        double rate1 = rs.empty() ? 0 : rs.field(0, 0).toDouble();
        double rate2 = rs.empty() ? 0 : rs.field(0, 1).toDouble();
        const int from = rs.empty() || rs.field(0, 2).isNull() ? l.UnitId : int(rs.field(0, 2).toInt());
        if (from != l.UnitId) {
            // Receipt rates per receipt unit, turned into rates per line unit.
            double q = 1;
            try {
                q = m.products.at(l.PrdId).qty(from, l.UnitId, 1);
            } catch (const services::units::NoConversion&) {
                // Without a path the rates stay as the receipt holds them.
            }
            if (q != 0) {
                rate1 /= q;
                rate2 /= q;
            }
        }
        return {rate1, rate2};
    }

    // A stored document's terms go and are written again under new ids.
    void terms()
    {
        if (!p.keepsTerms)
            return;
        // Read before the old rows go, as every id of the save is: the terms come back under new ids.
        qint64 id = db::nextId(y, "SPTerm", "SPTermId");
        if (!d.isNewAtStart)
            y.execute(QStringLiteral("Delete from SPTerm where SPId = ?"), {d.SPId});
        static const QString insertTerm =
            QStringLiteral("Insert into SPTerm (SPTermId, SPId, TermId, TermVal) values (?, ?, ?, ?)");
        for (const DocTerm& t : d.terms)
            y.execute(insertTerm, {id++, d.SPId, t.TermId, t.TermVal});
    }

    // The voucher's cheque dates are the day of saving.
    void voucher()
    {
        if (!p.postsVoucher)
            return;
        const qint64 grp = d.Grp1Id;
        const db::Params v{d.NewId, d.OldId, d.SttsId, d.LocId, d.UserId,
                           d.voucherNamesSalesman ? db::Value(0) : db::Value(), d.DocDate, QStringLiteral("00:00"),
                           QString::number(d.DocId), grp, d.Act1Id, p.partyEffect, d.netAmount, QString(),
                           QString(), QDate::currentDate(), 0, 0, 0, d.CostId, QString()};
        if (rowExists(y, QStringLiteral("Select 1 from File1 where File1Id = ?"), d.heldFile1Id)) {
            d.File1Id = d.heldFile1Id;
            db::Params u = v;
            u.emplace_back(d.File1Id);
            y.execute(QStringLiteral("Update File1 set NewId = ?, OldId = ?, SttsId = ?, LocId = ?, UserId = ?, "
                                     "SManId = ?, DocDate = ?, DocTime = ?, DocId = ?, GrpId = ?, ActId = ?, "
                                     "ActEffect = ?, DocAmt = ?, DocRmk = ?, ChqNo = ?, ChqDate = ?, DrawnBank = ?, "
                                     "LnId = ?, LinkId = ?, CostId = ?, File1Ext = ? where File1Id = ?"),
                      u);
        } else {
            d.File1Id = ids.file1++;
            db::Params u{d.File1Id, d.DocPref, d.DocNo};
            u.insert(u.end(), v.begin(), v.end());
            static const QString insertVoucher =
                QStringLiteral("Insert into File1 (File1Id, DocPref, DocNo, NewId, OldId, SttsId, LocId, "
                                     "UserId, SManId, DocDate, DocTime, DocId, GrpId, ActId, ActEffect, DocAmt, "
                                     "DocRmk, ChqNo, ChqDate, DrawnBank, LnId, LinkId, CostId, File1Ext) values (")
                          + services::placeholders(24) + QStringLiteral(")");
            y.execute(insertVoucher,
                      u);
        }
        y.execute(QStringLiteral("Update SP set File1Id = ? where SPId = ?"),
                  {p.headerNamesVoucher ? d.File1Id : qint64(0), d.SPId});
        if (p.credit == DocProfile::CreditSide::PerLine) {
            creditPerLine();
            return;
        }
        const bool own = p.credit == DocProfile::CreditSide::Fixed;
        const qint64 creditAct = own ? p.Act2Id : d.CrActId;
        const qint64 creditGrp = own ? p.Grp2Id : m.creditGroups.at(d.CrActId);
        const db::Recordset first = y.query(
            QStringLiteral("Select File2Id from File2 where File1Id = ? order by File2Id limit 1"), {d.File1Id});
        const db::Params line{creditGrp, creditAct, p.otherEffect(), d.netAmount, QString(), QDate::currentDate(), 0,
                              QString(), QString(), lineCost()};
        if (!first.empty()) {
            db::Params u = line;
            u.emplace_back(first.field(0, 0).toInt());
            y.execute(QStringLiteral("Update File2 set GrpId = ?, ActId = ?, ActEffect = ?, Amt = ?, ChqNo = ?, "
                                     "ChqDate = ?, DrawnBank = ?, DocRmk = ?, File2Ext = ?, ACostId = ? "
                                     "where File2Id = ?"),
                      u);
        } else {
            voucherLine(line);
        }
    }

    void voucherLine(const db::Params& line)
    {
        db::Params u{ids.file2++, d.File1Id};
        u.insert(u.end(), line.begin(), line.end());
        static const QString insertVoucherLine =
            QStringLiteral("Insert into File2 (File2Id, File1Id, GrpId, ActId, ActEffect, Amt, ChqNo, "
                                 "ChqDate, DrawnBank, DocRmk, File2Ext, ACostId) values (")
                      + services::placeholders(12) + QStringLiteral(")");
        y.execute(insertVoucherLine, u);
    }

    // One credit row per line, in line order, on the line's account for its
    // share of the net; a stored voucher's rows are all written again.
    void creditPerLine()
    {
        if (d.File1Id == d.heldFile1Id)
            y.execute(QStringLiteral("Delete from File2 where File1Id = ?"), {d.File1Id});
        for (const ItemLine& l : d.lines)
            voucherLine({m.creditGroups.at(l.CrActId), l.CrActId, p.otherEffect(), l.CrAmt, QString(),
                         QDate::currentDate(), 0, QString(), QString(), lineCost()});
    }

    db::Value lineCost() const { return d.voucherLinesNameCost ? db::Value(d.CostId) : db::Value(); }

    qint64 link(qint64 held, int engine, qint64 engineId)
    {
        const db::Params v{p.MdlId, QStringLiteral("1"), d.DocDate, d.DocDate, d.SPId, d.SPId, engine, kEngineFile,
                           QStringLiteral("1"), engineId, engineId};
        if (rowExists(y, QStringLiteral("Select 1 from MdlsDefM where MdlDefMId = ?"), held)) {
            db::Params u = v;
            u.emplace_back(held);
            y.execute(QStringLiteral("Update MdlsDefM set MdlId = ?, MdlEntType = ?, MdlFrDate = ?, MdlToDate = ?, "
                                     "MdlFrTrnId = ?, MdlToTrnId = ?, EngnId = ?, EngnDat = ?, EngnEntType = ?, "
                                     "EngnFrTrnId = ?, EngnToTrnId = ? where MdlDefMId = ?"),
                      u);
            return held;
        }
        const qint64 id = ids.link++;
        db::Params u{id};
        u.insert(u.end(), v.begin(), v.end());
        static const QString insertDefinition =
            QStringLiteral("Insert into MdlsDefM (MdlDefMId, MdlId, MdlEntType, MdlFrDate, MdlToDate, "
                                 "MdlFrTrnId, MdlToTrnId, EngnId, EngnDat, EngnEntType, EngnFrTrnId, EngnToTrnId) "
                                 "values (")
                      + services::placeholders(12) + QStringLiteral(")");
        y.execute(insertDefinition,
                  u);
        return id;
    }

    void links()
    {
        r.link1Id = p.postsVoucher ? link(d.heldLink1Id, 1, d.File1Id) : 0;
        r.link2Id = p.movesStock() ? link(d.heldLink2Id, 2, sf1) : 0;
    }

    // What needs no user runs here, under the bill-wise service's savepoint:
    // the former party's item goes, and an item whose amount fell below its
    // adjustments is cut down. The dialog comes after the commit.
    void billwise()
    {
        if (!p.billwise || !p.postsVoucher)
            return;
        if (!d.isNewAtStart && m.formerBillwise)
            billwise::removeDocument(y, identity(d, p, d.formerAct1Id));
        if (!m.partyBillwise)
            return;
        r.billwiseActId = d.Act1Id;
        r.billwiseEdited = !d.isNewAtStart;
        if (!d.isNewAtStart) {
            const billwise::DocIdentity id = identity(d, p, d.Act1Id);
            const billwise::Allocation a = billwise::loadEdited(y, mst, id);
            if (billwise::paise(a.unadjusted()) < 0) {
                billwise::shrink(y, id);
                r.billwiseShrunk = true;
            }
        }
    }

    db::Connection& y;
    db::Connection& mst;
    const Masters& m;
    const DocProfile& p;
    WorkDoc& d;
    SaveResult& r;
    qint64 sf1 = 0;
    // Receipts: the stored lines (id and serial) not yet met on the
    // document, and the next serial and batch id, read when first needed.
    std::map<qint64, QString> storedLines;
    std::optional<qint64> nextSerial;
    std::optional<qint64> nextBatch;
};

} // namespace

namespace {

// What the masters tell a save, and what is refused before BEGIN; a result
// when the document is not to be written.
std::optional<SaveResult> prepare(db::Connection& year, db::Connection& mst, const ItemDoc& doc,
                                  const DocProfile& profile, const FinYear& open, std::optional<Masters>& masters)
{
    SaveResult r;
    try {
        if (!doc.isNew())
            if (const std::optional<QString> locked = lockedStoredRefusal(year, kStoredSPDate, doc.SPId))
                return refused(r, *locked);
        masters.emplace(readMasters(mst, doc, profile));
        if (const std::optional<QString> why = refusal(mst, doc, profile, *masters, open))
            return refused(r, *why);
        for (const ItemLine& l : doc.lines)
            baseValues(*masters, l, profile);  // a line without a conversion path is refused before BEGIN
        if (profile.retailCodes)
            readRetailMasters(mst, doc, *masters);
        if (const std::optional<QString> missing = missingBatchNumber(*masters, doc, profile))
            return refused(r, *missing);
    } catch (const services::units::NoConversion& e) {
        r.status = SaveResult::Status::Refused;
        r.message = e.description();
        r.title = QStringLiteral("Informative message");
        return r;
    } catch (...) {
        return failure(r, profile, doc.SPId);
    }
    return std::nullopt;
}

// The result of a save that did not commit, from inside the catch block; a
// key clash counts in `r`.
SaveResult saveFailure(SaveResult r, const DocProfile& profile, qint64 spId, const Masters& masters)
{
    try {
        throw;
    } catch (const Gone&) {
        r.status = SaveResult::Status::Deleted;
        r.message = kGoneText;
        r.title.clear();
        r.icon = SaveResult::Icon::Exclamation;
        return r;
    } catch (const SeriesFull&) {
        return refused(r, kSeriesFullText);
    } catch (const CommitFailed&) {
        r.status = SaveResult::Status::Failed;
        r.message = kCommitFailedText;
        r.title = kBusyTitle;
        r.icon = SaveResult::Icon::Information;
        return r;
    } catch (const BatchMissing& b) {
        r.status = SaveResult::Status::BatchNotFound;
        const auto it = masters.products.find(b.productId);
        r.message = QStringLiteral("Batch No. ") + b.batchNo + QStringLiteral(" of ")
                    + (it != masters.products.end() ? it->second.name : QString())
                    + QStringLiteral(" is not found. Please select the batch again.");
        r.title = QStringLiteral("Informative message");
        r.icon = SaveResult::Icon::Exclamation;
        return r;
    } catch (const db::Error& e) {
        if (e.isKeyClash())
            ++r.keyClashes;
        return failure(r, profile, spId);
    } catch (...) {
        return failure(r, profile, spId);
    }
}

// A new document starts without any stock entry, voucher or link.
WorkDoc workDoc(const ItemDoc& doc)
{
    WorkDoc d;
    static_cast<ItemDoc&>(d) = doc;
    d.isNewAtStart = doc.isNew();
    if (d.isNewAtStart)
        d.heldSF1Id = d.heldFile1Id = d.heldLink1Id = d.heldLink2Id = 0;
    return d;
}

SaveResult savedResult(SaveResult r, const WorkDoc& d)
{
    r.status = SaveResult::Status::Saved;
    r.SPId = d.SPId;
    r.DocPref = d.DocPref;
    r.DocNo = d.DocNo;
    r.File1Id = d.File1Id;
    return r;
}

// Whether the stored document's party keeps bill-wise items, read before BEGIN.
bool billwiseParty(db::Connection& year, db::Connection& mst, qint64 spId, const DocProfile& profile)
{
    if (!profile.billwise || !profile.postsVoucher)
        return false;
    const db::Recordset head = year.query(QStringLiteral("Select Act1Id from SP where SPId = ?"), {spId});
    return !head.empty() && takesBillwise(account(mst, head.field(0, 0).toInt()));
}

// Every row of a stored document, inside the caller's transaction: its
// source links released, its bill-wise item removed, then its rows. Throws
// Gone when the document is not there.
ItemDoc removeRows(db::Connection& y, qint64 spId, const DocProfile& profile, bool billwiseParty)
{
    const db::Recordset h = y.query(
        QStringLiteral("Select NewId, OldId, LocId, DocId, DocPref, DocNo, DocDate, DueDays, Act1Id, File1Id, "
                       "DCGRN from SP where SPId = ?"),
        {spId});
    if (h.empty())
        throw Gone{};
    ItemDoc d;
    d.SPId = spId;
    d.NewId = int(h.field(0, 0).toInt());
    d.OldId = int(h.field(0, 1).toInt());
    d.LocId = int(h.field(0, 2).toInt());
    d.DocId = int(h.field(0, 3).toInt());
    d.DocPref = h.field(0, 4).toString();
    d.DocNo = h.field(0, 5).toInt();
    d.DocDate = h.field(0, 6).toDate();
    d.DueDays = h.field(0, 7).toString();
    d.Act1Id = h.field(0, 8).toInt();
    d.File1Id = h.field(0, 9).toInt();
    const db::Recordset eng = y.query(
        QStringLiteral("Select EngnId, EngnFrTrnId from MdlsDefM where MdlId = ? and MdlFrTrnId = ? "
                       "and EngnId in (1, 2)"),
        {profile.MdlId, spId});
    qint64 sf1 = 0, file1 = d.File1Id;
    for (size_t i = 0; i < eng.size(); ++i) {
        if (eng.field(i, 0).toInt() == 2)
            sf1 = eng.field(i, 1).toInt();
        else if (file1 <= 0)
            file1 = eng.field(i, 1).toInt();
    }

    if (profile.sourceKind > 0)
        releaseSources(y, profile, spId, h.field(0, 10).toInt());
    if (billwiseParty)
        billwise::removeDocument(y, identity(d, profile, d.Act1Id));
    const db::Recordset used = y.query(
        QStringLiteral("Select distinct PrdEntId from PrdEntDet where SpId = ? and +DocId = ?"), {spId, d.DocId});
    y.execute(QStringLiteral("Delete from SPDet where SpId = ?"), {spId});
    y.execute(QStringLiteral("Delete from SP where SPId = ?"), {spId});
    if (profile.keepsTerms)
        y.execute(QStringLiteral("Delete from SPTerm where SPId = ?"), {spId});
    y.execute(kDeleteBatchRows, {spId, d.DocId});
    if (sf1 > 0) {
        y.execute(QStringLiteral("Delete from SF2 where SF1Id = ?"), {sf1});
        y.execute(QStringLiteral("Delete from SF1 where SF1Id = ?"), {sf1});
    }
    if (file1 > 0) {
        y.execute(QStringLiteral("Delete from File2 where File1Id = ?"), {file1});
        y.execute(QStringLiteral("Delete from File1 where File1Id = ?"), {file1});
    }
    y.execute(QStringLiteral("Delete from MdlsDefM where MdlId = ? and MdlFrTrnId = ? and EngnId in (1, 2)"),
              {profile.MdlId, spId});
    // A retail bill's patient row goes with it: the next bill takes the
    // freed SPId and would otherwise show this patient as its own.
    y.execute(QStringLiteral("Delete from PatInfo where SPId = ?"), {spId});
    // A kind that creates batches drops the ones nothing uses any more
    // where its profile says so; an issue never created its batches.
    if (profile.batches == BatchMode::Create && profile.dropsUnusedBatches)
        for (size_t i = 0; i < used.size(); ++i)
            services::batches::deleteUnusedBatch(y, long(used.field(i, 0).toInt()));
    return d;
}

SaveResult removeFailure(SaveResult r, const DocProfile& profile, qint64 spId)
{
    try {
        throw;
    } catch (const Gone&) {
        r.status = SaveResult::Status::Deleted;
        r.message = kGoneText;
        return r;
    } catch (...) {
        r = failure(r, profile, spId);
        // The delete's own wording for a failure.
        if (r.status == SaveResult::Status::Busy && profile.busyDeleteIsFailure)
            r.status = SaveResult::Status::Failed;
        if (r.status == SaveResult::Status::Failed) {
            const ErrInfo e = services::describeCurrentError();
            r.message = profile.deleteFailureLabel + QString::number(e.number) + QStringLiteral(" ") + e.description;
            r.title = QStringLiteral("Information Message");
        }
        return r;
    }
}

} // namespace

// The result of a failure, from inside the catch block, for the writer's
// other saves (stockvoucher.cpp).
SaveResult failureResult(SaveResult r, const DocProfile& p, qint64 id) { return failure(std::move(r), p, id); }

std::optional<QString> lockedStoredRefusal(db::Connection& year, const QString& dateOf, qint64 id)
{
    if (id <= 0 || !lockedPeriod().isSet())
        return std::nullopt;
    const db::Recordset rs = year.query(dateOf, {id});
    return rs.empty() ? std::nullopt : lockedPeriodRefusal(ctx().gUserId, rs[0].toDate());
}

SaveResult ItemDocWriter::save(const ItemDoc& doc, const DocProfile& profile)
{
    if (profile.stockOnly)
        return saveStockVoucher(doc, profile);
    SaveResult r;
    std::optional<Masters> masters;
    if (std::optional<SaveResult> stop = prepare(m_year, m_mst, doc, profile, m_open, masters))
        return *stop;

    const int runs = profile.repeatOnKeyClash ? 2 : 1;
    for (int run = 0; run < runs; ++run) {
        WorkDoc d = workDoc(doc);
        SaveResult attempt = r;
        try {
            SaveRun(m_year, m_mst, *masters, profile, d, attempt).run();
            return savedResult(attempt, d);
        } catch (const db::Error& e) {
            if (e.isKeyClash() && run + 1 < runs) {
                ++r.keyClashes;
                if (onKeyClash)
                    onKeyClash();
                continue;
            }
            return saveFailure(r, profile, d.SPId, *masters);
        } catch (...) {
            return saveFailure(r, profile, d.SPId, *masters);
        }
    }
    return r;
}

PairResult ItemDocWriter::savePair(const ItemDoc& out, const ItemDoc& in, const DocProfile& outProfile,
                                   const DocProfile& inProfile)
{
    PairResult pr;
    std::optional<Masters> outMasters, inMasters;
    if (std::optional<SaveResult> stop = prepare(m_year, m_mst, out, outProfile, m_open, outMasters))
        return PairResult::both(*stop);
    if (std::optional<SaveResult> stop = prepare(m_year, m_mst, in, inProfile, m_open, inMasters))
        return PairResult::both(*stop);

    WorkDoc o = workDoc(out);
    WorkDoc i = workDoc(in);
    const DocProfile* failing = &outProfile;
    const Masters* failingMasters = &*outMasters;
    qint64 failingId = out.SPId;
    try {
        // A stored pair whose in document is gone is written no further.
        if (!out.isNew() && in.isNew())
            throw Gone{};
        db::Transaction tx(m_year);
        SaveRun first(m_year, m_mst, *outMasters, outProfile, o, pr.out);
        first.ids = readNextIds(m_year);
        first.write();
        // The in document under the out document's prefix and number, its ids counted on.
        i.DocPref = o.DocPref;
        i.DocNo = o.DocNo;
        i.keepsNumber = true;
        failing = &inProfile;
        failingMasters = &*inMasters;
        failingId = in.SPId;
        SaveRun second(m_year, m_mst, *inMasters, inProfile, i, pr.in);
        second.ids = first.ids;
        second.write();
        tx.commit();
    } catch (...) {
        return PairResult::both(saveFailure(SaveResult{}, *failing, failingId, *failingMasters));
    }
    pr.out = savedResult(pr.out, o);
    pr.in = savedResult(pr.in, i);
    return pr;
}

SaveResult ItemDocWriter::remove(qint64 spId, const DocProfile& profile)
{
    if (profile.stockOnly)
        return removeStockVoucher(spId, profile);
    SaveResult r;
    r.SPId = spId;
    try {
        if (const std::optional<QString> locked = lockedStoredRefusal(m_year, kStoredSPDate, spId))
            return refused(r, *locked);
        // The party's bill-wise part is decided from the masters before BEGIN.
        const bool billwise = billwiseParty(m_year, m_mst, spId, profile);
        db::Transaction tx(m_year);
        const ItemDoc d = removeRows(m_year, spId, profile, billwise);
        tx.commit();
        r.status = SaveResult::Status::Saved;
        r.DocPref = d.DocPref;
        r.DocNo = d.DocNo;
        return r;
    } catch (...) {
        return removeFailure(r, profile, spId);
    }
}

SaveResult ItemDocWriter::removePair(qint64 outId, qint64 inId, const DocProfile& outProfile,
                                     const DocProfile& inProfile)
{
    SaveResult r;
    r.SPId = outId;
    try {
        for (const qint64 id : {outId, inId})
            if (const std::optional<QString> locked = lockedStoredRefusal(m_year, kStoredSPDate, id))
                return refused(r, *locked);
        const bool outBillwise = billwiseParty(m_year, m_mst, outId, outProfile);
        const bool inBillwise = inId > 0 && billwiseParty(m_year, m_mst, inId, inProfile);
        db::Transaction tx(m_year);
        const ItemDoc d = removeRows(m_year, outId, outProfile, outBillwise);
        // An in document already gone leaves only the out document to remove.
        if (inId > 0 && !m_year.query(QStringLiteral("Select 1 from SP where SPId = ?"), {inId}).empty())
            removeRows(m_year, inId, inProfile, inBillwise);
        tx.commit();
        r.status = SaveResult::Status::Saved;
        r.DocPref = d.DocPref;
        r.DocNo = d.DocNo;
        return r;
    } catch (...) {
        return removeFailure(r, outProfile, outId);
    }
}

} // namespace vv::itemdocs
