#include "services/itemdocs/profile.h"

#include <vector>

namespace vv::itemdocs {

namespace {

DocProfile sales(int docId)
{
    DocProfile p;
    p.DocId = docId;
    p.MdlId = 20;
    p.stock = StockDirection::Out;
    p.postsVoucher = true;
    p.partyEffect = QStringLiteral("1");
    p.Grp2Id = 6;  // sales accounts
    p.Act2Id = 2;  // the sales account
    p.batches = BatchMode::Issue;
    p.resave = ResaveMode::RewriteLines;
    p.sourceKind = 95;
    p.repeatOnKeyClash = true;
    p.baseRateFromTyped = true;
    p.billwise = true;
    return p;
}

// Receipts: batches found by identity or created, lines kept in place by
// SpDetId on a re-save, no repeat after a key clash. The purchase bill
// credits the party against the purchase account; the goods-received note
// posts no voucher and keeps no bill-wise item, yet names the purchase
// account on its header too.
DocProfile purchase(int docId)
{
    DocProfile p;
    p.DocId = docId;
    p.MdlId = 20;
    p.stock = StockDirection::In;
    p.postsVoucher = docId == 92;
    p.partyEffect = QStringLiteral("2");
    p.Grp2Id = 7;  // purchase accounts
    p.Act2Id = 3;  // the purchase account
    p.batches = BatchMode::Create;
    p.resave = ResaveMode::KeepLinesInPlace;
    p.sourceKind = docId == 92 ? 94 : 0;
    p.repeatOnKeyClash = false;
    p.baseRateFromTyped = false;
    p.billwise = docId == 92;
    p.serialsLines = true;
    p.retailCodes = true;
    p.dropsUnusedBatches = true;
    return p;
}

// The purchase bill with a godown per line: as the purchase bill, but a
// stored bill's lines are all written again, it takes no goods-received
// notes and its lines get no serials or retail codes.
DocProfile purchaseDg()
{
    DocProfile p = purchase(92);
    p.resave = ResaveMode::RewriteLines;
    p.sourceKind = 0;
    p.serialsLines = false;
    p.retailCodes = false;
    p.godownPerLine = true;
    p.batchRowFreeQty = false;
    return p;
}

// The delivery challan: stock out of its godown batch by batch before the
// bill is made. It posts no voucher and keeps no bill-wise item, yet names
// the sales account on its header; its lines are written again on every
// save, and a key clash is reported rather than repeated. Its batch rows
// carry the rates its lines gather (none).
DocProfile challan()
{
    DocProfile p;
    p.DocId = 95;
    p.MdlId = 20;
    p.stock = StockDirection::Out;
    p.postsVoucher = false;
    p.Grp2Id = 6;
    p.Act2Id = 2;
    p.batches = BatchMode::Issue;
    p.resave = ResaveMode::RewriteLines;
    p.sourceKind = 0;
    p.repeatOnKeyClash = false;
    p.baseRateFromTyped = true;
    p.batchRatesFromLine = true;
    p.billwise = false;
    p.busyNamesDocument = false;
    p.reportsCommitFailure = true;
    return p;
}

// The delivery challan with a godown per line: each line's stock and batch
// row move in its own godown, the header takes the first line's; it has no
// party box (CNTId 0) and no typed rate, so the base rate is the rate.
DocProfile challanDg()
{
    DocProfile p = challan();
    p.godownPerLine = true;
    p.partyBox = false;
    p.baseRateFromTyped = false;
    // A line saved before its godown was chosen is stored in godown 0.
    p.godownOptional = true;
    return p;
}

// The trading challan: goods without batches sent before the trading bill
// is made. Its stock moves out under the trading stock link (MdlId 2); it
// posts no voucher and keeps no bill-wise item, yet names the sales account
// on its header; its lines are written again on every save and a key clash
// is reported rather than repeated. Entered with a godown per line its
// header names no godown.
DocProfile tradingChallan(bool perLine)
{
    DocProfile p;
    p.DocId = 10;
    p.MdlId = 2;
    p.stock = StockDirection::Out;
    p.postsVoucher = false;
    p.Grp2Id = 6;
    p.Act2Id = 2;
    p.batches = BatchMode::None;
    p.resave = ResaveMode::RewriteLines;
    p.repeatOnKeyClash = false;
    p.baseRateFromTyped = false;
    p.partyBox = false;
    p.busyNamesDocument = false;
    p.reportsCommitFailure = true;
    p.godownPerLine = perLine;
    p.headerGodownNone = perLine;
    // A challan may name no godown in its header.
    p.godownOptional = true;
    return p;
}

// The trading sales bill: goods without batches out of stock, the party
// (or the cash account) debited against the sales account, bill-wise, under
// the trading links. Its lines are written again on every save and a key
// clash is reported rather than repeated; the free quantity is kept in
// Qty3. A challan it was made from is named in its DCGRN only.
DocProfile trading(bool perLine)
{
    DocProfile p;
    p.DocId = 7;
    p.MdlId = 2;
    p.stock = StockDirection::Out;
    p.postsVoucher = true;
    p.partyEffect = QStringLiteral("1");
    p.Grp2Id = 6;
    p.Act2Id = 2;
    p.batches = BatchMode::None;
    p.resave = ResaveMode::RewriteLines;
    p.sourceKind = 0;
    p.repeatOnKeyClash = false;
    p.baseRateFromTyped = false;
    p.billwise = true;
    p.freeQty = DocProfile::FreeQty::Qty3;
    p.namesChallanInDcgrn = true;
    p.godownPerLine = perLine;
    p.headerGodownNone = perLine;
    return p;
}

// The quotation: an offer written down; it posts nothing and keeps terms.
DocProfile quotation()
{
    DocProfile p;
    p.DocId = 77;
    p.MdlId = 2;
    p.stock = StockDirection::None;
    p.postsVoucher = false;
    p.Grp2Id = 6;
    p.Act2Id = 2;
    p.batches = BatchMode::None;
    p.resave = ResaveMode::RewriteLines;
    p.repeatOnKeyClash = false;
    p.partyBox = false;
    p.keepsTerms = true;
    return p;
}

// The counter's cash bill: a wholesale invoice of kind 93 that takes no
// challans, is written once (a key clash is reported), reads its base rate
// from the actual rate and takes the next number of its prefix. Its batch
// rows carry the rates its lines gather (none).
DocProfile counter()
{
    DocProfile p = sales(93);
    p.sourceKind = 0;
    p.repeatOnKeyClash = false;
    p.baseRateFromTyped = false;
    p.batchRatesFromLine = true;
    p.billwise = false;
    p.zeroNumberTakesNext = true;
    return p;
}

// Opening stock: rows of its own table, batches found or created as a
// receipt finds them, no stock entry, voucher or links; refused rather than
// repeated after a key clash, and a lock refused without naming a document.
DocProfile openingStock()
{
    DocProfile p;
    p.DocId = 99;
    p.MdlId = 0;
    p.stock = StockDirection::None;
    p.postsVoucher = false;
    p.batches = BatchMode::Create;
    p.resave = ResaveMode::KeepLinesInPlace;
    p.repeatOnKeyClash = false;
    p.hasParty = false;
    p.busyNamesDocument = false;
    p.freeQtyInBatchRow = false;
    p.takesStoredRowByKey = true;
    p.keepsRemovedBatches = true;
    return p;
}

// The inter cost-centre transfer's two documents: the out document (191)
// issues from the From side and credits its account against the sales
// account, the in document (192) receives on the To side and debits its
// account against the purchase account. Both move the batch the picker
// chose (the in side never creates one), their batch rows carry the line's
// stockist and retail rates, their lines are written again on every save,
// and a key clash is reported rather than repeated.
DocProfile transfer(int docId)
{
    const bool out = docId == 191;
    DocProfile p;
    p.DocId = docId;
    p.MdlId = 20;
    p.stock = out ? StockDirection::Out : StockDirection::In;
    p.postsVoucher = true;
    p.partyEffect = out ? QStringLiteral("1") : QStringLiteral("2");
    p.Grp2Id = out ? 6 : 7;
    p.Act2Id = out ? 2 : 3;
    p.batches = BatchMode::Issue;
    p.resave = ResaveMode::RewriteLines;
    p.sourceKind = 0;
    p.repeatOnKeyClash = false;
    p.batchRatesFromLine = true;
    p.billwise = true;
    return p;
}

// The sales return: goods a party gives back, received batch by batch into
// the document's godown (a batch found by product, number and expiry is
// rewritten as typed, else created), the party credited against the sales
// account with the rounded net, bill-wise. Its lines are written again on
// every save, a key clash is reported rather than repeated, the base rate
// is the rate, and the batch rows carry no free quantity of their own. The
// batches it created stay when it is deleted: later documents may name them.
DocProfile salesReturn()
{
    DocProfile p;
    p.DocId = 96;
    p.MdlId = 20;
    p.stock = StockDirection::In;
    p.postsVoucher = true;
    p.partyEffect = QStringLiteral("2");
    p.Grp2Id = 6;
    p.Act2Id = 2;
    p.batches = BatchMode::Create;
    p.resave = ResaveMode::RewriteLines;
    p.sourceKind = 0;
    p.repeatOnKeyClash = false;
    p.baseRateFromTyped = false;
    p.billwise = true;
    p.partyBox = false;
    p.batchRowFreeQty = false;
    p.dropsUnusedBatches = false;
    p.busyNamesDocument = false;
    p.busyTrailingBlank = false;
    p.busyDeleteIsFailure = true;
    p.reportsCommitFailure = true;
    return p;
}

// The purchase return: goods sent back to the supplier out of stored
// batches, batch by batch (the batch the picker chose, checked against the
// product; no batch is made), the party debited against the purchase
// account with the net, bill-wise. Its lines are written again on every
// save, a key clash is reported rather than repeated, the base rate is the
// rate, and its batch rows carry no rates of their own (the lines gather 0).
DocProfile purchaseReturn()
{
    DocProfile p;
    p.DocId = 97;
    p.MdlId = 20;
    p.stock = StockDirection::Out;
    p.postsVoucher = true;
    p.partyEffect = QStringLiteral("1");
    p.Grp2Id = 7;
    p.Act2Id = 3;
    p.batches = BatchMode::Issue;
    p.resave = ResaveMode::RewriteLines;
    p.sourceKind = 0;
    p.repeatOnKeyClash = false;
    p.baseRateFromTyped = false;
    p.batchRatesFromLine = true;
    p.billwise = true;
    p.partyBox = false;
    p.busyNamesDocument = false;
    p.busyTrailingBlank = false;
    p.busyDeleteIsFailure = true;
    p.deleteFailureLabel = QStringLiteral("Validating ");
    p.reportsCommitFailure = true;
    return p;
}

// The purchase return with a godown per line: each line's stock and batch
// row move in its own godown, the header takes the first line's.
DocProfile purchaseReturnDg()
{
    DocProfile p = purchaseReturn();
    p.godownPerLine = true;
    return p;
}

// The stock vouchers: direction as the kind table gives it (82 and 100
// "OUT", 83 and 101 "IN"); the batch-wise kinds find or add each line's batch
// as a receipt does, on a shortage too; a re-save writes the lines again and
// a key clash is reported rather than repeated. The delete drops the batches
// it leaves unused.
DocProfile stockVoucher(int docId)
{
    DocProfile p;
    p.DocId = docId;
    p.MdlId = 0;
    p.stock = docId == 82 || docId == 100 ? StockDirection::Out : StockDirection::In;
    p.postsVoucher = false;
    p.batches = docId >= 100 ? BatchMode::Create : BatchMode::None;
    p.resave = ResaveMode::RewriteLines;
    p.repeatOnKeyClash = false;
    p.hasParty = false;
    p.partyBox = false;
    p.busyNamesDocument = false;
    // A deleted voucher's batches stay in PrdEnt, used or not.
    p.dropsUnusedBatches = false;
    p.stockOnly = true;
    return p;
}

// The account-wise sales bills: the sales profile credited by line (118)
// or on the bill's own account (120). They take no challans, bill at the
// rate billed (nothing typed apart), their batch rows carry no selling
// rates, and they may name no godown.
DocProfile accountWiseSales(int docId)
{
    DocProfile p = sales(docId);
    p.credit = docId == 118 ? DocProfile::CreditSide::PerLine : DocProfile::CreditSide::Document;
    p.headerNamesVoucher = false;
    p.sourceKind = 0;
    p.baseRateFromTyped = false;
    p.batchRatesFromLine = true;
    p.godownOptional = true;
    return p;
}

// A document kind of the previous version as the import saves it.
struct ImportKind {
    int docId;
    StockDirection stock;
    bool bill;             // posts a voucher and keeps a bill-wise item
    const char* partyEffect;
    qint64 act2, grp2;     // the other side: sales 2/6 or purchase 3/7
};
constexpr ImportKind kImportKinds[] = {
    {8, StockDirection::In, true, "2", 3, 7},    // purchase
    {9, StockDirection::In, false, "2", 3, 7},   // goods-received note
    {10, StockDirection::Out, false, "1", 2, 6}, // delivery challan
    {11, StockDirection::In, true, "2", 2, 6},   // sales return
    {12, StockDirection::Out, true, "1", 3, 7},  // purchase return
};

// Copies written once: a key clash is a failure of the copy, not repeated;
// the base rate is the rate; a bill names the note it was made from in its
// DCGRN only, as the trading bill does.
DocProfile imported(const ImportKind& k)
{
    DocProfile p;
    p.DocId = k.docId;
    p.MdlId = 2;
    p.stock = k.stock;
    p.postsVoucher = k.bill;
    p.partyEffect = QString::fromLatin1(k.partyEffect);
    p.Act2Id = k.act2;
    p.Grp2Id = k.grp2;
    p.batches = BatchMode::None;
    p.resave = ResaveMode::RewriteLines;
    p.sourceKind = 0;
    p.repeatOnKeyClash = false;
    p.baseRateFromTyped = false;
    p.billwise = k.bill;
    p.namesChallanInDcgrn = true;
    return p;
}

DocProfile importedOpeningStock()
{
    DocProfile p = openingStock();
    p.DocId = 85;
    p.batches = BatchMode::None;
    p.takesStoredRowByKey = false;
    return p;
}

} // namespace

const DocProfile* importDocProfile(int docId)
{
    static const std::vector<DocProfile> profiles = [] {
        std::vector<DocProfile> out;
        for (const ImportKind& k : kImportKinds)
            out.push_back(imported(k));
        return out;
    }();
    if (docId == 7)
        return &tradingProfile();
    for (const DocProfile& p : profiles)
        if (p.DocId == docId)
            return &p;
    return nullptr;
}

const DocProfile& importedOpeningStockProfile()
{
    static const DocProfile op = importedOpeningStock();
    return op;
}

const DocProfile& stockVoucherProfile(int docId)
{
    static const DocProfile shortage = stockVoucher(82), excess = stockVoucher(83);
    static const DocProfile batchShortage = stockVoucher(100), batchExcess = stockVoucher(101);
    switch (docId) {
    case 83: return excess;
    case 100: return batchShortage;
    case 101: return batchExcess;
    default: return shortage;
    }
}

const DocProfile& olderSalesProfile()
{
    static const DocProfile bill = [] {
        DocProfile p = sales(93);
        p.baseRateFromTyped = false;
        p.batchRatesFromLine = true;
        return p;
    }();
    return bill;
}

const DocProfile& olderSalesDgProfile()
{
    static const DocProfile bill = [] {
        DocProfile p = olderSalesProfile();
        p.godownPerLine = true;
        return p;
    }();
    return bill;
}

const DocProfile& accountWiseSalesProfile(int docId)
{
    static const DocProfile perLine = accountWiseSales(118);
    static const DocProfile document = accountWiseSales(120);
    return docId == 118 ? perLine : document;
}

const DocProfile& purchaseReturnProfile()
{
    static const DocProfile pr = purchaseReturn();
    return pr;
}

const DocProfile& purchaseReturnDgProfile()
{
    static const DocProfile pr = purchaseReturnDg();
    return pr;
}

const DocProfile& counterProfile()
{
    static const DocProfile bill = counter();
    return bill;
}

const DocProfile& openingStockProfile()
{
    static const DocProfile op = openingStock();
    return op;
}

const DocProfile& transferOutProfile()
{
    static const DocProfile p = transfer(191);
    return p;
}

const DocProfile& transferInProfile()
{
    static const DocProfile p = transfer(192);
    return p;
}

const DocProfile& salesReturnProfile()
{
    static const DocProfile sr = salesReturn();
    return sr;
}

const DocProfile& challanProfile()
{
    static const DocProfile dc = challan();
    return dc;
}

const DocProfile& challanDgProfile()
{
    static const DocProfile dc = challanDg();
    return dc;
}

const DocProfile& tradingChallanProfile(bool perLine)
{
    static const DocProfile header = tradingChallan(false);
    static const DocProfile lines = tradingChallan(true);
    return perLine ? lines : header;
}

const DocProfile& tradingProfile(bool perLine)
{
    static const DocProfile header = trading(false);
    static const DocProfile lines = trading(true);
    return perLine ? lines : header;
}

const DocProfile& quotationProfile()
{
    static const DocProfile q = quotation();
    return q;
}

const DocProfile& purchaseDgProfile()
{
    static const DocProfile bill = purchaseDg();
    return bill;
}

const DocProfile& purchaseProfile(int docId)
{
    static const DocProfile bill = purchase(92);
    static const DocProfile grn = purchase(94);
    return docId == 94 ? grn : bill;
}

const DocProfile& salesProfile(int docId)
{
    static const DocProfile wholesale = sales(93);
    static const DocProfile retail = sales(210);
    return docId == 210 ? retail : wholesale;
}

} // namespace vv::itemdocs
