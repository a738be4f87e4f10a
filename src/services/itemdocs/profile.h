#pragma once
// What differs between item-document kinds in the writer: behaviour only,
// one profile per kind. Column contents are the kind's own code's business.

#include <QString>

namespace vv::itemdocs {

enum class StockDirection { In, Out, None };
enum class BatchMode { Create, Issue, None };
enum class ResaveMode { RewriteLines, KeepLinesInPlace };

struct DocProfile {
    int DocId = 0;
    int MdlId = 20;
    StockDirection stock = StockDirection::None;  // as the kind table gives it ("IN"/"OUT")
    bool postsVoucher = false;
    // The voucher's sides: the party on File1 with its effect, the other
    // account on File2 with the opposite effect.
    QString partyEffect = QStringLiteral("1");
    qint64 Grp2Id = 0;
    qint64 Act2Id = 0;
    // Create: receipts find or make the batch by number and expiry; Issue:
    // the line carries the batch the picker chose (a transfer's in side too).
    BatchMode batches = BatchMode::None;
    ResaveMode resave = ResaveMode::RewriteLines;
    int sourceKind = 0;               // the kind whose documents this one takes (95 challans, 94 GRNs), 0 none
    bool repeatOnKeyClash = false;    // one more save after a key clash
    bool baseRateFromTyped = false;   // BasRate from the rate as typed (Qty4) rather than the actual rate
    // An issuing line's batch row takes its Rate1 and Rate2 from the line
    // rather than from the batch's latest receipt.
    bool batchRatesFromLine = false;
    bool billwise = false;            // the party's item takes part in bill-wise adjustment
    // Receipts: a new line takes the year's next line serial (first six
    // characters of PrdExt4), and every line a retail code by the company's
    // scheme (RetlCode and the batch row's Ext).
    bool serialsLines = false;
    bool retailCodes = false;
    // Each line names its own godown: its stock line and batch row move in
    // it, and the header (SP, SF1) takes the first line's godown.
    bool godownPerLine = false;
    // Where the header's godown (SP, SF1) comes from: the document's own
    // box, the first line's godown, or none at all (0).
    enum class HeaderGodown { Document, FirstLine, None };
    HeaderGodown headerGodownFrom() const
    {
        return godownPerLine ? (headerGodownNone ? HeaderGodown::None : HeaderGodown::FirstLine)
                             : HeaderGodown::Document;
    }
    bool headerGodownNone = false;  // with godownPerLine: the header names no godown
    // Receipts: the batch row of a line keeps the free quantity in Qty1
    // (its PrdQty holds quantity and free quantity together either way).
    bool batchRowFreeQty = true;
    // Receipts: deleting the document drops the batches it leaves unused.
    // A kind whose batches stay (a return: the batch was the party's) keeps them.
    bool dropsUnusedBatches = false;
    // The header names its voucher (SP.File1Id); else 0, the voucher reached by its link alone.
    bool headerNamesVoucher = true;
    // A stock voucher names no party, and a kind may be stored without
    // lines: the writer takes 0 and no lines only from such kinds.
    bool hasParty = true;
    // The header keeps the party box's account in CNTId; a kind without the
    // box stores 0 there (its stock entry then names the party).
    bool partyBox = true;
    bool needsLines = true;
    // The refusal when another workstation holds the file names the
    // document's id; a commit that fails for any other reason is reported
    // as "Data not saved" rather than as the failure it was.
    bool busyNamesDocument = true;
    // Without the id the refusal's sentence ends in a blank, unless the
    // kind's text ends at its full stop.
    bool busyTrailingBlank = true;
    // A delete that finds the file held by another workstation reports it
    // as any failed delete does ("Deleting " and the error), not as busy.
    bool busyDeleteIsFailure = false;
    // The words before the error of a failed delete.
    QString deleteFailureLabel = QStringLiteral("Deleting ");
    bool reportsCommitFailure = false;
    // A new document handed with number 0 takes its prefix's next number,
    // read inside the saving transaction (the number is never typed).
    bool zeroNumberTakesNext = false;
    // Opening stock: a line's free quantity stays on its own row and never
    // reaches the batch movement; a line without a stored row takes the
    // year's row of its product, batch, expiry and MRP wherever it is, and
    // moves it; the batches of removed rows stay.
    bool freeQtyInBatchRow = true;
    bool takesStoredRowByKey = false;
    bool keepsRemovedBatches = false;
    // A stock voucher: the document is its SF1 row (prefix and number there,
    // its id in ItemDoc::SPId), its lines SF2 rows and, with batches, a batch
    // row per line that belongs to no item document (SpId 0). No SP, SPDet,
    // voucher, links or bill-wise rows.
    bool stockOnly = false;
    // The line column holding the free quantity, which the writer adds to
    // the base quantity and to the stock line's quantity.
    enum class FreeQty { Qty1, Qty3 };
    FreeQty freeQty = FreeQty::Qty1;
    // The bill names the challan it was made from in DCGRN alone (nothing
    // is written into the challan), also when each line names its godown.
    bool namesChallanInDcgrn = false;
    // The document keeps its terms (SPTerm), written and removed with it.
    bool keepsTerms = false;

    // The credit side of the voucher: the profile's own account (Act2Id), a
    // row per line on the line's account for its share of the net (CrActId,
    // CrAmt), or one row on the document's account (ItemDoc::CrActId). The
    // header keeps the profile's account either way.
    enum class CreditSide { Fixed, PerLine, Document };
    CreditSide credit = CreditSide::Fixed;
    // The document may name no godown (0): its stock then moves in none.
    bool godownOptional = false;

    bool movesStock() const { return stock != StockDirection::None; }
    QString otherEffect() const { return partyEffect == QStringLiteral("1") ? QStringLiteral("2") : QStringLiteral("1"); }
};

// The wholesale (93) and retail (210) sales invoice.
const DocProfile& salesProfile(int docId);
// The account-wise sales bills: 118 credits each line's sales account, 120
// the bill's one sales account.
const DocProfile& accountWiseSalesProfile(int docId);
// The older wholesale invoice (93): the wholesale sales profile with the
// base rate from the rate billed at and batch rows carrying the line's
// rates (none).
const DocProfile& olderSalesProfile();
// The older wholesale invoice with a godown on every line.
const DocProfile& olderSalesDgProfile();
// The purchase bill (92) and the goods-received note (94).
const DocProfile& purchaseProfile(int docId);
// The purchase bill (92) entered with a godown per line: lines rewritten on
// a re-save, no note taken, no line serials or retail codes.
const DocProfile& purchaseDgProfile();
// The delivery challan (95): stock out of the header godown, no voucher.
const DocProfile& challanProfile();
// The delivery challan (95) with a godown per line: the header takes the
// first line's godown, no party box, the base rate from the rate.
const DocProfile& challanDgProfile();
// The trading challan (10): goods without batches out of the header's
// godown, or out of each line's with no header godown (perLine); stock link
// only (MdlId 2), no voucher.
const DocProfile& tradingChallanProfile(bool perLine);
// The counter's cash bill (93): stock out, cash against the sales account,
// issued batches, no source documents, no repeat after a key clash, its
// number the next of the empty prefix.
const DocProfile& counterProfile();
// Batch-wise opening stock (99): OpStk rows with their batches, no stock
// entry, voucher or links.
const DocProfile& openingStockProfile();
// The inter cost-centre transfer: its out document (191, From side) and in
// document (192, To side), saved as a pair.
const DocProfile& transferOutProfile();
const DocProfile& transferInProfile();
// The stock shortage (82, 100 batch-wise) and excess (83, 101 batch-wise)
// vouchers: stock out or in at the header godown, nothing else.
const DocProfile& stockVoucherProfile(int docId);

// The sales return (96): stock in batch by batch (found or created), the
// party credited against the sales account, bill-wise.
const DocProfile& salesReturnProfile();

// The trading sales bill (7): goods without batches out of the header's
// godown, or out of each line's with no header godown (perLine); voucher
// party "1" against the sales account, bill-wise, under the trading links
// (MdlId 2); its free quantity in Qty3; the challan named in DCGRN only.
const DocProfile& tradingProfile(bool perLine = false);
// The quotation (77): header, lines and terms; no stock, voucher or links.
const DocProfile& quotationProfile();

// The purchase return (97): stock out of stored batches, the party debited
// against the purchase account, bill-wise; and the same with a godown per line.
const DocProfile& purchaseReturnProfile();
const DocProfile& purchaseReturnDgProfile();

// The documents of the previous version, saved as copies by the import:
// its purchase (8), goods-received note (9), challan (10), sales return (11)
// and purchase return (12) under the trading links (MdlId 2), without
// batches, stock in or out as the kind table gives it; the bills post their
// party against the sales (2) or purchase (3) account, bill-wise. Its sale
// (7) is the trading sales bill. None for any other kind.
const DocProfile* importDocProfile(int docId);
// Opening stock of the previous version (85): OpStk rows without batches.
const DocProfile& importedOpeningStockProfile();

} // namespace vv::itemdocs
