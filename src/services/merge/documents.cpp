#include "services/merge/documents.h"

#include "platform/db/error.h"
#include "platform/db/savepoint.h"
#include "services/batches/batches.h"
#include "services/billwise/billwise.h"
#include "services/itemdocs/itemdoc.h"
#include "services/itemdocs/writer.h"
#include "services/merge/namemap.h"

#include <QFileInfo>
#include <QSet>
#include <functional>

namespace vv::merge {

namespace {

const NameTable kActCo{QStringLiteral("ActMst"), QStringLiteral("ActId"), QStringLiteral("ActName"), true};
const NameTable kGdnCo{QStringLiteral("GdnMst"), QStringLiteral("GdnId"), QStringLiteral("GdnName"), true};
const NameTable kGdnAny{QStringLiteral("GdnMst"), QStringLiteral("GdnId"), QStringLiteral("GdnName"), false};
const NameTable kCostCo{QStringLiteral("CostMst"), QStringLiteral("CostId"), QStringLiteral("CostName"), true};
const NameTable kCostAny{QStringLiteral("CostMst"), QStringLiteral("CostId"), QStringLiteral("CostName"), false};
const NameTable kPrdCo{QStringLiteral("PrdMst"), QStringLiteral("PrdId"), QStringLiteral("PrdName"), true};
const NameTable kUnitAny{QStringLiteral("UnitMst"), QStringLiteral("UnitId"), QStringLiteral("UnitName"), false};
const NameTable kTermAny{QStringLiteral("TermMst"), QStringLiteral("TermId"), QStringLiteral("TermName"), false};

QString quoted(const QString& name) { return QLatin1Char('\'') + name + QLatin1Char('\''); }

} // namespace

const itemdocs::DocProfile* mergeDocumentProfile(int docId)
{
    switch (docId) {
    case 92:
    case 94: return &itemdocs::purchaseProfile(docId);
    case 93:
    case 210: return &itemdocs::salesProfile(docId);
    case 95: return &itemdocs::challanProfile();
    case 96: return &itemdocs::salesReturnProfile();
    case 97: return &itemdocs::purchaseReturnProfile();
    case 118:
    case 120: return &itemdocs::accountWiseSalesProfile(docId);
    default: return nullptr;
    }
}

namespace {

// The source header's columns, read by position.
enum Head {
    hSpId, hDocId, hDocPref, hDocNo, hDocDate, hSManId, hAct1Id, hCNTId, hGdnId, hCostId, hDueDays, hDcNo, hDcDate,
    hPONo, hPODate, hDispThrough, hDispDocNo, hDispDocDate, hDestination, hTermsDelevary, hBillNo, hBillDate,
    hDiscRate, hDiscVal, hSTaxType, hSTaxRate, hSTaxVal, hSurRate, hSurVal, hTOTRate, hTOTVal, hAddOthRate,
    hAddOthVal, hLessOthRate, hLessOthVal, hRoundUp, hAmtRct, hIssDate, hIssTime, hRemvDate, hRemvTime, hDocRmk,
    hVehNo, hLRNo, hLRDate, hFreightType, hFreightVal, hTPTName, hUpStk, hDCGRN, hAct2Id
};
const QString kHeadSql = QStringLiteral(
    "select SpId, DocId, DocPref, DocNo, DocDate, SManId, Act1Id, CNTId, GdnId, CostId, DueDays, DcNo, DcDate, PONo, "
    "PODate, DispThrough, DispDocNo, DispDocDate, Destination, TermsDelevary, BillNo, BillDate, DiscRate, DiscVal, "
    "STaxType, STaxRate, STaxVal, SurRate, SurVal, TOTRate, TOTVal, AddOthRate, AddOthVal, LessOthRate, LessOthVal, "
    "RoundUp, AmtRct, IssDate, IssTime, RemvDate, RemvTime, DocRmk, VehNo, LRNo, LRDate, FreightType, FreightVal, "
    "TPTName, UpStk, DCGRN, Act2Id from SP where SpId = ?");

enum Line {
    lPrdId, lUnitId, lPGdnId, lQty, lRetlCode, lRate, lMRPRate, lDisc1Rate, lDisc1Val, lDisc2Rate, lDisc2Val,
    lExRate, lExPUnit, lQty1, lQty2, lQty3, lQty4, lRgEntNo, lRgPgNo, lPrdExt3, lPrdExt4, lPrdExt5, lLnkTrnId,
    lLnkDocNo
};
const QString kLineColumns = QStringLiteral(
    "select PrdId, UnitId, PGdnId, Qty, RetlCode, Rate, MRPRate, Disc1Rate, Disc1Val, Disc2Rate, Disc2Val, ExRate, "
    "ExPUnit, Qty1, Qty2, Qty3, Qty4, RgEntNo, RgPgNo, PrdExt3, PrdExt4, PrdExt5, LnkTrnId, LnkDocNo "
    "from SPDet where SpId = ? ");
// A bill of the merge takes its lines by their line numbers; every other
// document as the source keeps them, in the order they were written.
const QString kLinesBySrNo = kLineColumns + QStringLiteral("order by SrNo, SpDetId");
const QString kLinesAsKept = kLineColumns + QStringLiteral("order by SpDetId");

// The master maps of one step, each read once.
struct Maps {
    Maps(MergeRun& run, MergeSource& src, db::Connection& mst, const NameTable& gdn, const NameTable& cost)
        : acts(mst, run.target.companyId, src.masters(), kActCo),
          gdns(mst, run.target.companyId, src.masters(), gdn),
          lineGdns(mst, run.target.companyId, src.masters(), kGdnCo),
          costs(mst, run.target.companyId, src.masters(), cost),
          prds(mst, run.target.companyId, src.masters(), kPrdCo),
          units(mst, run.target.companyId, src.masters(), kUnitAny)
    {
    }
    NameMap acts, gdns, lineGdns, costs, prds, units;
};

qint64 keyOf(const std::optional<qint64>& fixed, const NameMap& map, const db::Value& source)
{
    return fixed ? *fixed : map.remap(source.toInt());
}

// A variant that keeps no salesman writes 0.
qint64 salesmanOf(const DocumentVariant& v, const NameMap& map, const db::Value& source)
{
    return v.remapsSalesman ? map.remap(source.toInt()) : 0;
}

// The source header turned into a document of the open year; the keys that
// hold ids of other rows are left for the caller.
itemdocs::ItemDoc headerOf(const db::Connection::RowView& h, const MergeRun& run, const OpenYear& open,
                           const Maps& maps, const DocumentVariant& v, bool sourceKind)
{
    auto f = [&](Head c) { return h.value(int(c)); };
    itemdocs::ItemDoc d;
    d.NewId = run.target.companyId;
    d.OldId = run.target.yearId;
    d.LocId = run.target.locId;
    d.UserId = run.target.userId;
    d.SttsId = open.sttsId;
    d.DocId = int(f(hDocId).toInt());
    d.DocPref = f(hDocPref).toString();
    d.DocNo = f(hDocNo).toInt();
    d.DocDate = f(hDocDate).toDate();
    d.SManId = salesmanOf(v, maps.acts, f(hSManId));
    d.Act1Id = maps.acts.remap(f(hAct1Id).toInt());
    d.CNTId = maps.acts.remap(f(hCNTId).toInt());
    d.GdnId = keyOf(v.fixedGodown, maps.gdns, f(hGdnId));
    d.CostId = keyOf(sourceKind ? v.fixedChallanCost : v.fixedCost, maps.costs, f(hCostId));
    if (sourceKind && v.fixedChallanCost)
        d.stockCostId = v.fixedCost;
    d.stockNamesUser = sourceKind || v.billStockUser;
    d.voucherNamesSalesman = v.voucherSalesman;
    d.voucherLinesNameCost = v.voucherLineCost;
    d.DueDays = f(hDueDays).toString();
    d.DcNo = f(hDcNo).toString();
    d.DcDate = f(hDcDate).toDate();
    d.PONo = f(hPONo).toString();
    d.PODate = f(hPODate).toDate();
    d.DispThrough = f(hDispThrough).toString();
    d.DispDocNo = f(hDispDocNo).toString();
    d.DispDocDate = f(hDispDocDate).toDate();
    d.Destination = f(hDestination).toString();
    d.TermsDelevary = f(hTermsDelevary).toString();
    d.BillNo = f(hBillNo).toString();
    d.BillDate = f(hBillDate).toDate();
    d.DiscRate = f(hDiscRate).toDouble();
    d.DiscVal = f(hDiscVal).toDouble();
    d.STaxType = f(hSTaxType).toString();
    d.STaxRate = f(hSTaxRate).toDouble();
    d.STaxVal = f(hSTaxVal).toDouble();
    d.SurRate = f(hSurRate).toDouble();
    d.SurVal = f(hSurVal).toDouble();
    d.TOTRate = f(hTOTRate).toDouble();
    d.TOTVal = f(hTOTVal).toDouble();
    d.AddOthRate = f(hAddOthRate).toDouble();
    d.AddOthVal = f(hAddOthVal).toDouble();
    d.LessOthRate = f(hLessOthRate).toDouble();
    d.LessOthVal = f(hLessOthVal).toDouble();
    d.RoundUp = f(hRoundUp).toDouble();
    d.AmtRct = f(hAmtRct).toDouble();
    d.IssDate = f(hIssDate).toDate();
    d.IssTime = f(hIssTime).toString();
    d.RemvDate = f(hRemvDate).toDate();
    d.RemvTime = f(hRemvTime).toString();
    d.DocRmk = f(hDocRmk).toString();
    d.VehNo = f(hVehNo).toString();
    d.LRNo = f(hLRNo).toString();
    d.LRDate = f(hLRDate).toDate();
    d.FreightType = f(hFreightType).toString();
    d.FreightVal = f(hFreightVal).toDouble();
    d.TPTName = f(hTPTName).toString();
    // A Null reads as "update stock".
    d.UpStk = f(hUpStk).isNull() ? QStringLiteral("1") : f(hUpStk).toString();
    d.SpExt = QString();
    d.LinkId = 0;
    d.DCGRN = 0;
    return d;
}

// The source's lines in SrNo order (`bySrNo`) or as the source keeps them,
// numbered from 1; the first key that the open company lacks becomes the refusal.
void readLines(MergeSource& src, qint64 srcId, itemdocs::ItemDoc& d, const Maps& maps, const DocumentVariant& v,
               const CopiedDocuments* copied, bool bySrNo, QString& refusal)
{
    int srNo = 0;
    src.yearFile().scan(bySrNo ? kLinesBySrNo : kLinesAsKept, {srcId}, [&](const db::Connection::RowView& r) {
        itemdocs::ItemLine l;
        l.SrNo = ++srNo;
        l.PrdId = maps.prds.remap(r.integer(lPrdId));
        l.UnitId = int(maps.units.remap(r.integer(lUnitId)));
        l.PGdnId = v.fixedGodown ? *v.fixedGodown : maps.lineGdns.remap(r.integer(lPGdnId));
        l.Qty = r.real(lQty);
        l.RetlCode = r.text(lRetlCode);
        l.Rate = r.real(lRate);
        l.MRPRate = r.real(lMRPRate);
        l.Disc1Rate = r.real(lDisc1Rate);
        l.Disc1Val = r.real(lDisc1Val);
        l.Disc2Rate = r.real(lDisc2Rate);
        l.Disc2Val = r.real(lDisc2Val);
        l.ExRate = r.real(lExRate);
        l.ExPUnit = r.real(lExPUnit);
        l.Qty1 = r.real(lQty1);
        l.Qty2 = r.real(lQty2);
        l.Qty3 = r.real(lQty3);
        l.Qty4 = r.real(lQty4);
        l.RgEntNo = r.text(lRgEntNo);
        l.RgPgNo = r.text(lRgPgNo);
        l.PrdExt3 = r.text(lPrdExt3);
        l.PrdExt4 = r.text(lPrdExt4);
        l.PrdExt5 = r.text(lPrdExt5);
        l.SpDetExt = QString();
        // The line's source document, when this run copied it.
        if (copied && r.integer(lLnkTrnId) > 0) {
            l.LnkTrnId = copied->value(r.integer(lLnkTrnId), 0);
            if (l.LnkTrnId > 0)
                l.LnkDocNo = r.text(lLnkDocNo);
        }
        if (refusal.isEmpty() && l.PrdId == 0)
            refusal = QStringLiteral("product ") + quoted(maps.prds.sourceName(r.integer(lPrdId)))
                      + QStringLiteral(" not found in this company.");
        if (refusal.isEmpty() && l.UnitId == 0)
            refusal = QStringLiteral("unit ") + quoted(maps.units.sourceName(r.integer(lUnitId)))
                      + QStringLiteral(" not found in this company.");
        d.lines.push_back(std::move(l));
        return true;
    });
}

// A source document's header as the open year takes it, with the two
// source keys the caller tests after.
struct SourceHeader {
    itemdocs::ItemDoc doc;
    qint64 act1Id = 0, dcgrn = 0, act2Id = 0, sManId = 0;
};

SourceHeader readHeader(MergeSource& src, qint64 srcId, const MergeRun& run, const OpenYear& open, const Maps& maps,
                        const DocumentVariant& v, bool sourceKind)
{
    SourceHeader out;
    src.yearFile().scan(kHeadSql, {srcId}, [&](const db::Connection::RowView& h) {
        out.doc = headerOf(h, run, open, maps, v, sourceKind);
        out.act1Id = h.value(int(hAct1Id)).toInt();
        out.dcgrn = h.value(int(hDCGRN)).toInt();
        out.act2Id = h.value(int(hAct2Id)).toInt();
        out.sManId = h.value(int(hSManId)).toInt();
        return false;
    });
    return out;
}

// Whether the open year holds a document of that kind and number whose
// prefix, trimmed and upper-cased, is the source's (a Null prefix is empty).
bool inOpenYear(db::Connection& year, const itemdocs::ItemDoc& d)
{
    const bool noPrefix = d.DocPref.trimmed().isEmpty();
    bool found = false;
    year.scan(noPrefix ? QStringLiteral("select 1 from SP where NewId = ? and OldId = ? and DocId = ? and "
                                        "DocNo = ? and coalesce(trim(DocPref), '') = '' limit 1")
                       : QStringLiteral("select 1 from SP where NewId = ? and OldId = ? and DocId = ? and "
                                        "upper(trim(DocPref)) = upper(trim(?)) and DocNo = ? limit 1"),
              noPrefix ? db::Params{d.NewId, d.OldId, d.DocId, d.DocNo}
                       : db::Params{d.NewId, d.OldId, d.DocId, d.DocPref, d.DocNo},
              [&](const db::Connection::RowView&) {
                  found = true;
                  return false;
              });
    return found;
}

// The source voucher of a bill: its id and amount, through the bill's voucher
// link, which the source wrote under the run's link module.
std::optional<std::pair<qint64, double>> sourceVoucher(MergeSource& src, qint64 srcId, int linkModule)
{
    std::optional<std::pair<qint64, double>> out;
    src.yearFile().scan(
        QStringLiteral("select f.File1Id, f.DocAmt from MdlsDefM m join File1 f on f.File1Id = m.EngnFrTrnId "
                       "where m.MdlId = ? and m.EngnId = 1 and m.MdlFrTrnId = ? order by m.MdlDefMId limit 1"),
        {linkModule, srcId}, [&](const db::Connection::RowView& r) {
            out = std::pair{r.value(0).toInt(), r.value(1).toDouble()};
            return false;
        });
    return out;
}

// The accounts a bill credits, as its source voucher's other rows name them:
// the document's one account, or one row per line in line order.
QString creditSides(MergeSource& src, qint64 file1Id, const itemdocs::DocProfile& p, itemdocs::ItemDoc& d,
                    const Maps& maps)
{
    if (p.credit == itemdocs::DocProfile::CreditSide::Fixed)
        return {};
    const db::Recordset rs = src.yearFile().query(
        QStringLiteral("select ActId, Amt from File2 where File1Id = ? order by File2Id"), {file1Id});
    auto account = [&](size_t i) -> std::pair<qint64, QString> {
        const qint64 srcAct = rs.field(i, 0).toInt();
        const qint64 id = maps.acts.remap(srcAct);
        return {id, id == 0 ? QStringLiteral("account ") + quoted(maps.acts.sourceName(srcAct))
                                  + QStringLiteral(" not found in this company.")
                            : QString()};
    };
    if (p.credit == itemdocs::DocProfile::CreditSide::Document) {
        if (rs.empty())
            return QStringLiteral("its voucher has no sales account in the source.");
        const auto [id, why] = account(0);
        d.CrActId = id;
        return why;
    }
    if (rs.size() != d.lines.size())
        return QStringLiteral("its voucher has not one sales account per line in the source.");
    for (size_t i = 0; i < rs.size(); ++i) {
        const auto [id, why] = account(i);
        if (!why.isEmpty())
            return why;
        d.lines[i].CrActId = id;
        d.lines[i].PrdExt3 = QString::number(id);
        d.lines[i].CrAmt = rs.field(i, 1).toDouble();
    }
    return {};
}

// The source documents of the kinds dated inside the open year, by id.
std::vector<qint64> sourceDocuments(MergeSource& src, const MergeRun& run, const OpenYear& open,
                                    const std::vector<int>& kinds)
{
    std::vector<qint64> ids;
    for (const int kind : kinds)
        src.yearFile().scan(QStringLiteral("select SpId from SP where NewId = ? and OldId = ? and DocId = ? and "
                                           "DocDate >= ? and DocDate <= ? order by SpId"),
                            {run.sourceCompany, run.sourceYear, kind, open.from, open.to},
                            [&](const db::Connection::RowView& r) {
                                ids.push_back(r.integer(0));
                                return true;
                            });
    return ids;
}

// The batch-controlled products of the open company.
QSet<qint64> batchProducts(db::Connection& mst, int companyId)
{
    QSet<qint64> out;
    mst.scan(QStringLiteral("select PrdId from PrdMst where NewId = ? and PrdNoCtrl = '1'"), {companyId},
             [&](const db::Connection::RowView& r) {
                 out.insert(r.integer(0));
                 return true;
             });
    return out;
}

// What one document is called in the log: caption, prefix/number, file and source id.
QString named(const QString& caption, const itemdocs::ItemDoc& d, const QString& file, qint64 srcId)
{
    const QString pref = d.DocPref.trimmed();
    return caption + QLatin1Char(' ') + (pref.isEmpty() ? QString() : pref + QLatin1Char('/'))
           + QString::number(d.DocNo) + QStringLiteral(" (") + file + QStringLiteral(", SP ")
           + QString::number(srcId) + QStringLiteral("): ");
}

// A batch line's product, company, number and expiry.
struct BatchKey {
    qint64 product = 0;
    int company = 0;
    QString number, expiry;
    bool operator==(const BatchKey& o) const
    {
        return product == o.product && company == o.company && number == o.number && expiry == o.expiry;
    }
};

size_t qHash(const BatchKey& k, size_t seed = 0) { return qHashMulti(seed, k.product, k.company, k.number, k.expiry); }

// Saves one document under a savepoint of the year's transaction: its
// batches found or added, the writer's save, the party's item wholly on
// account. Anything failing leaves the whole document out; a failure that
// ends the transaction, or is no statement's failure, goes on to the caller.
class DocumentSave {
public:
    DocumentSave(MergeRun& run, db::Connection& year, db::Connection& mst, itemdocs::ItemDocWriter& writer,
                 const QString& errorWord)
        : run(run), year(year), writer(writer), errorWord(errorWord)
    {
        mst.scan(QStringLiteral("select ActId, ActGrpId from ActMst"), {}, [&](const db::Connection::RowView& r) {
            groups.insert(r.integer(0), r.integer(1));
            return true;
        });
    }

    // The group the open company gives an account (0 for none).
    qint64 groupOf(qint64 actId) const { return groups.value(actId, 0); }

    // The saved document's id, or 0 with the refusal or error recorded.
    qint64 save(itemdocs::ItemDoc& d, const itemdocs::DocProfile& p, const std::function<QString()>& what)
    {
        db::Savepoint sp(year, QStringLiteral("merge_document"));
        addedBatches.clear();
        try {
            if (p.batches == itemdocs::BatchMode::Issue)
                issueBatches(d);
            const itemdocs::SaveResult r = writer.save(d, p);
            if (!year.inTransaction())
                throw db::Error(db::Error::Kind::Other, 0, r.message);
            if (!r.ok()) {
                if (r.status != itemdocs::SaveResult::Status::Refused)
                    run.errors << errorWord + r.message;
                run.refusals << what() + r.message;
                return 0;  // the savepoint rolls the batches added back
            }
            if (r.billwiseActId > 0)
                onAccount(d, p, r);
            sp.commit();
            knownBatches.insert(addedBatches);
            return r.SPId;
        } catch (const db::Error& e) {
            if (e.kind() == db::Error::Kind::Locked || !year.inTransaction())
                throw;
            run.errors << errorWord + e.description() + QLatin1Char(' ') + QString::number(e.number())
                              + QLatin1Char(' ') + db::Error::source();
            run.refusals << what() + e.description();
            return 0;
        }
    }

private:
    // An issuing line names the batch of its product, number and expiry,
    // added as a receipt adds it when the open year has none.
    void issueBatches(itemdocs::ItemDoc& d)
    {
        std::optional<qint64> next;
        for (itemdocs::ItemLine& l : d.lines) {
            if (!l.batchCtrl)
                continue;
            const BatchKey key{l.PrdId, d.NewId, l.RgEntNo, l.RgPgNo};
            if (const qint64 known = knownBatches.value(key, addedBatches.value(key, 0))) {
                l.PrdEntId = known;
                continue;
            }
            l.PrdEntId = services::batches::findReceiptBatch(year, l.PrdId, d.NewId, l.RgEntNo, l.RgPgNo);
            if (l.PrdEntId == 0)
                l.PrdEntId = services::batches::addReceiptBatch(year, l.PrdId, d.NewId, l.RgEntNo, l.RgPgNo, next);
            addedBatches.insert(key, l.PrdEntId);
        }
    }

    // The new document's own open item of the whole amount, adjusting no
    // earlier item: what the adjustment dialog stores after "Accept Total
    // Amount On Account". A new document has no adjustments of its own, so
    // the other items are not listed only to be set to 0.
    void onAccount(const itemdocs::ItemDoc& d, const itemdocs::DocProfile& p, const itemdocs::SaveResult& r)
    {
        billwise::Allocation a;
        a.mode = billwise::LoadMode::New;
        a.doc.companyId = d.NewId;
        a.doc.yearId = d.OldId;
        a.doc.locId = d.LocId;
        a.doc.docId = d.DocId;
        a.doc.docPref = r.DocPref;
        a.doc.docNo = r.DocNo;
        a.doc.docDate = d.DocDate;
        a.doc.dueDate = d.dueDate();
        a.doc.file1Id = r.File1Id;
        a.doc.actId = r.billwiseActId;
        a.doc.ownEffect = p.partyEffect;
        a.doc.listEffect = p.otherEffect();
        a.doc.amount = d.netAmount;
        a.total = a.preAmt = billwise::round2(d.netAmount);
        billwise::acceptOnAccount(a);
        // Under the document's savepoint, which a failure rolls back.
        billwise::saveInUnit(year, a, groups.value(a.doc.actId, 0));
    }

    MergeRun& run;
    db::Connection& year;
    itemdocs::ItemDocWriter& writer;
    QString errorWord;
    QHash<qint64, qint64> groups;  // the accounts' groups, for the bill-wise item
    // The batch each product, number and expiry, exactly as a line gave
    // them, came to: those of saved documents, and those of the document
    // being saved, which its savepoint may still roll back. Only this run
    // writes the year meanwhile, and a batch once found stays the first of
    // its number and expiry, so a look-up gives the same batch again.
    QHash<BatchKey, qint64> knownBatches, addedBatches;
};

FinYear finYear(const OpenYear& open)
{
    FinYear fy;
    fy.from = open.from;
    fy.to = open.to;
    return fy;
}

} // namespace

QString documentStatusCaption(const QString& type)
{
    if (type == QLatin1String("DLCH"))
        return QStringLiteral("Dellivery Challan");
    if (type == QLatin1String("SALE"))
        return QStringLiteral("Sales Bill");
    return documentCaption(type);
}

QString documentCaption(const QString& type)
{
    if (type == QLatin1String("DLCH"))
        return QStringLiteral("Delivery Challan");
    if (type == QLatin1String("MRNS"))
        return QStringLiteral("GRN");
    if (type == QLatin1String("SALE"))
        return QStringLiteral("Sales Invoice");
    if (type == QLatin1String("PURC"))
        return QStringLiteral("Purchase Voucher");
    if (type == QLatin1String("SLRT"))
        return QStringLiteral("Sales Return");
    if (type == QLatin1String("PRRT"))
        return QStringLiteral("Purchase Return");
    return type;
}

qint64 copyDocuments(MergeRun& run, MergeSource& src, db::Connection& year, db::Connection& mst, const OpenYear& open,
                     const DocumentKind& kind, const DocumentVariant& variant, CopiedDocuments& copied,
                     maintenance::MaintenanceStep& step)
{
    const QString caption = documentCaption(kind.type);
    maintenance::reachedMaintenanceStep(QStringLiteral("year SP ") + caption);
    const bool sourceKind = kind.type == QLatin1String("DLCH") || kind.type == QLatin1String("MRNS");
    const std::vector<qint64> ids = sourceDocuments(src, run, open, kind.docIds);
    if (ids.empty())
        return 0;
    const Maps maps(run, src, mst, kGdnCo, kCostCo);
    const QSet<qint64> batched = variant.batches ? batchProducts(mst, run.target.companyId) : QSet<qint64>{};
    const QString file = QFileInfo(src.yearFile().path()).fileName();
    itemdocs::ItemDocWriter writer(year, mst, finYear(open));
    DocumentSave saver(run, year, mst, writer, sourceKind ? QStringLiteral("(Merging DC) ") : QStringLiteral("(Merging sales) "));
    qint64 n = 0;
    step.progress(0, int(ids.size()));
    for (size_t i = 0; i < ids.size(); ++i) {
        const qint64 srcId = ids[i];
        SourceHeader h = readHeader(src, srcId, run, open, maps, variant, sourceKind);
        itemdocs::ItemDoc& d = h.doc;
        step.progress(int(i + 1), int(ids.size()));
        if (inOpenYear(year, d))
            continue;
        const auto what = [&] { return named(caption, d, file, srcId); };
        const itemdocs::DocProfile* p = variant.profile ? variant.profile(d.DocId) : nullptr;
        if (!p) {
            run.refusals << what() + QStringLiteral("kind ") + QString::number(d.DocId)
                                + QStringLiteral(" cannot be copied.");
            continue;
        }
        // A challan or GRN moves its stock whatever the source's flag: its
        // window has no "Don't Update Stock".
        if (sourceKind)
            d.UpStk = QStringLiteral("1");
        // The bill names the copy of its challan or GRN; a source this run
        // did not copy is named by none.
        if (p->sourceKind > 0 || p->namesChallanInDcgrn)
            d.DCGRN = copied.value(h.dcgrn, 0);
        QString refusal;
        readLines(src, srcId, d, maps, variant, p->sourceKind > 0 ? &copied : nullptr,
                  !sourceKind && variant.billLinesBySrNo, refusal);
        if (refusal.isEmpty() && d.Act1Id == 0 && h.act1Id != 0)
            refusal = QStringLiteral("party ") + quoted(maps.acts.sourceName(h.act1Id))
                      + QStringLiteral(" not found in this company.");
        if (refusal.isEmpty() && p->postsVoucher) {
            // The voucher carries the source's own amount, which holds what
            // the bill's totals made of it (round-off and line taxes too).
            const auto voucher = sourceVoucher(src, srcId, variant.linkModule);
            if (!voucher)
                refusal = QStringLiteral("its voucher is not in the source.");
            else {
                d.netAmount = voucher->second;
                refusal = creditSides(src, voucher->first, *p, d, maps);
            }
        }
        if (!refusal.isEmpty()) {
            run.refusals << what() + refusal;
            continue;
        }
        for (itemdocs::ItemLine& l : d.lines)
            l.batchCtrl = batched.contains(l.PrdId);
        if (const qint64 spId = saver.save(d, *p, what)) {
            copied.insert(srcId, spId);
            ++n;
        }
    }
    return n;
}

qint64 copyQuotations(MergeRun& run, MergeSource& src, db::Connection& year, db::Connection& mst, const OpenYear& open,
                      const DocumentVariant& variant, maintenance::MaintenanceStep& step)
{
    const QString caption = QStringLiteral("Quotation");
    maintenance::reachedMaintenanceStep(QStringLiteral("year SP ") + caption);
    const std::vector<qint64> ids = sourceDocuments(src, run, open, {77});
    if (ids.empty())
        return 0;
    const Maps maps(run, src, mst, kGdnAny, kCostAny);
    const NameMap terms(mst, run.target.companyId, src.masters(), kTermAny);
    const QString file = QFileInfo(src.yearFile().path()).fileName();
    itemdocs::ItemDocWriter writer(year, mst, finYear(open));
    DocumentSave saver(run, year, mst, writer, QStringLiteral("(Validating 4th Part) "));
    itemdocs::DocProfile profile = itemdocs::quotationProfile();
    qint64 n = 0;
    step.progress(0, int(ids.size()));
    for (size_t i = 0; i < ids.size(); ++i) {
        const qint64 srcId = ids[i];
        SourceHeader h = readHeader(src, srcId, run, open, maps, variant, false);
        itemdocs::ItemDoc& d = h.doc;
        step.progress(int(i + 1), int(ids.size()));
        if (inOpenYear(year, d))
            continue;
        // As the quotation window writes it: no party box; no voucher, link
        // or source document, whose source ids would name rows of another file.
        d.CNTId = 0;
        // A quotation posts nothing: its second account comes over by name,
        // in the group the company gives it, and its salesman id as it
        // stands (none where the variant keeps none).
        profile.Act2Id = maps.acts.remap(h.act2Id);
        profile.Grp2Id = saver.groupOf(profile.Act2Id);
        d.SManId = variant.remapsSalesman ? h.sManId : 0;
        const auto what = [&] { return named(caption, d, file, srcId); };
        QString refusal;
        readLines(src, srcId, d, maps, variant, nullptr, false, refusal);
        if (refusal.isEmpty() && d.Act1Id == 0 && h.act1Id != 0)
            refusal = QStringLiteral("party ") + quoted(maps.acts.sourceName(h.act1Id))
                      + QStringLiteral(" not found in this company.");
        if (!refusal.isEmpty()) {
            run.refusals << what() + refusal;
            continue;
        }
        src.yearFile().scan(QStringLiteral("select TermId, TermVal from SPTerm where SpId = ? order by SPTermId"),
                            {srcId}, [&](const db::Connection::RowView& r) {
                                d.terms.push_back({terms.remap(r.integer(0)), r.text(1)});
                                return true;
                            });
        if (saver.save(d, profile, what))
            ++n;
    }
    return n;
}

} // namespace vv::merge
