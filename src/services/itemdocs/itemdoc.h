#pragma once
// An item document as the writer stores it and the reader hands it back: the
// header (every SP column), its lines (every SPDet column and the batch the
// line moves) and, for a stored document, the ids its save reuses. What a
// column holds for a kind (the area in RemvTime, the purchase rate in
// Disc2Rate) is filled in by that kind's own code; the writer stores the
// columns as given and computes only the base values and the engine rows.

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

namespace vv::itemdocs {

struct ItemLine {
    qint64 SpDetId = 0;
    qint64 SpId = 0;
    int SrNo = 0;
    qint64 PrdId = 0;
    double Qty = 0;
    int UnitId = 0;
    double Rate = 0;      // actual rate
    double BasQty = 0;    // set by the writer, rounded to two decimals
    double BasRate = 0;   // set by the writer, rounded to two decimals
    double MRPRate = 0;
    QString RetlCode;
    double Disc1Rate = 0, Disc1Val = 0;
    double Disc2Rate = 0, Disc2Val = 0;
    double ExRate = 0, ExPUnit = 0;
    QString RgEntNo;      // batch number, "" without batches
    QString RgPgNo;       // expiry as "dd/MMM/yyyy", "" without batches
    QString PrdExt3, PrdExt4, PrdExt5;
    double Qty1 = 0;      // free quantity
    double Qty2 = 0, Qty3 = 0;
    double Qty4 = 0;      // rate as typed
    QString SpDetExt;
    qint64 PGdnId = 0;
    double ExumRate = 0, SalRate = 0;
    QString LnkDocNo;
    qint64 LnkTrnId = 0;  // the source document the line came from, 0 when typed
    double AddOnFG = 0, AddOth = 0, LessOth = 0;
    double Disc3Rate = 0, Disc3Val = 0;
    std::optional<double> ExVal;  // stored only when given
    // A receiving line's batch row: its stockist and retail selling rates
    // (PrdEntDet Rate1, Rate2), which later issues of the batch read back.
    double Rate1 = 0, Rate2 = 0;
    // Read back only: no save writes these.
    double EduVal = 0, HECessVal = 0, Col1Val = 0, InsVal = 0, DiscVal3 = 0, STVal = 0, LessVal1 = 0, AddVal1 = 0;

    // The batch: whether the product is batch-controlled, and the batch the
    // picker chose (PrdEnt), checked against the product on every save.
    bool batchCtrl = false;
    qint64 PrdEntId = 0;

    // The account the line credits and its share of the net (profiles
    // crediting per line).
    qint64 CrActId = 0;
    double CrAmt = 0;
};

// The company's retail-code scheme for receiving lines: the scheme ("1",
// "2", "3", "4", "6"; anything else gives no code), the open year's digit
// and, for scheme "2", the three code lengths (0 without a CodeSet row).
struct RetailScheme {
    QString scheme = QStringLiteral("0");
    int yearDigit = 0;
    int prdCdLen = 0, prtyCdLen = 0, rateCdLen = 0;
};

// A term of a quotation (SPTerm): the term and the value typed for it.
struct DocTerm {
    qint64 TermId = 0;
    QString TermVal;
};

struct ItemDoc {
    qint64 SPId = 0;  // 0 for a new document
    QString DocPref;
    qint64 DocNo = 0;
    int NewId = 0;
    int OldId = 0;
    QString SttsId = QStringLiteral("1");
    int LocId = 1;
    qint64 GdnId = 0;
    qint64 SManId = 0;
    int DocId = 0;
    QDate DocDate;
    qint64 Grp1Id = 0;  // set by the writer from Act1Id
    qint64 Act1Id = 0;  // the party, or 1 for a cash document
    qint64 Grp2Id = 0;  // set by the writer from the profile
    qint64 Act2Id = 0;  // set by the writer from the profile
    qint64 CNTId = 0;   // the party box's account
    QString DueDays;
    QString DcNo;
    QDate DcDate;
    QString PONo;
    QDate PODate;
    QString DispThrough, DispDocNo;
    QDate DispDocDate;
    QString Destination, TermsDelevary;
    QString BillNo;
    QDate BillDate;
    double DiscRate = 0, DiscVal = 0;
    double STaxRate = 0, STaxVal = 0;
    double SurRate = 0, SurVal = 0;
    double TOTRate = 0, TOTVal = 0;
    double AddOthRate = 0, AddOthVal = 0;
    double LessOthRate = 0, LessOthVal = 0;
    QString STaxType;
    double AmtRct = 0;
    qint64 LinkId = 0;
    double RoundUp = 0;
    QDate IssDate;
    QString IssTime = QStringLiteral("00:00");
    QDate RemvDate;
    QString RemvTime = QStringLiteral("00:00");
    QString DocRmk;
    qint64 File1Id = 0;  // set by the writer
    QString VehNo, LRNo;
    QDate LRDate;
    QString FreightType;
    double FreightVal = 0;
    QString TPTName;
    QString UpStk = QStringLiteral("1");  // "2": "Don't Update Stock"
    qint64 DCGRN = 0;
    int UserId = 0;
    qint64 CostId = 0;
    QString SpExt;

    std::vector<ItemLine> lines;  // in line order
    std::vector<DocTerm> terms;   // profiles that keep terms; in the order written

    // The voucher amount: the rounded net.
    double netAmount = 0;
    // The account the document credits (profiles crediting the document's account).
    qint64 CrActId = 0;
    // The retail codes of a receipt's lines (profiles with retailCodes).
    RetailScheme retail;
    // What the stock entry and voucher take from the header. A window's
    // save keeps these as they stand; a copy of another file's document may
    // set its stock entry's cost centre apart (none: the header's) and leave
    // the stock entry's user, the voucher's salesman and the voucher lines'
    // cost centre unwritten (Null).
    std::optional<qint64> stockCostId;
    bool stockNamesUser = true;
    bool voucherNamesSalesman = true;
    bool voucherLinesNameCost = true;
    // The due date handed to the bill-wise rows.
    QDate dueDate() const { return DocDate.addDays(qint64(DueDays.trimmed().toDouble())); }

    // A stored document: the ids its save reuses and the party it was
    // posted on when opened (0 for a new document).
    qint64 heldSF1Id = 0;
    qint64 heldFile1Id = 0;
    qint64 heldLink1Id = 0;  // MdlsDefM row of the voucher
    qint64 heldLink2Id = 0;  // MdlsDefM row of the stock entry
    qint64 formerAct1Id = 0;

    bool isNew() const { return SPId == 0; }
    bool updatesStock() const { return UpStk != QStringLiteral("2"); }
};

// What a save or delete did, or why it did not.
struct SaveResult {
    enum class Status {
        Saved,
        Deleted,        // the stored document is gone
        BatchNotFound,  // a batch line's batch is not that product's
        Refused,        // the document cannot be written as it stands (message says why)
        Busy,           // another workstation holds the file
        Failed          // any other failure
    };
    enum class Icon { Information, Exclamation };

    Status status = Status::Saved;
    // Ids and number as written.
    qint64 SPId = 0;
    QString DocPref;
    qint64 DocNo = 0;
    bool numberChanged = false;  // the number typed was taken: DocNo is the next free one
    qint64 SF1Id = 0;
    qint64 File1Id = 0;
    qint64 link1Id = 0;
    qint64 link2Id = 0;
    int keyClashes = 0;  // key clashes met (each rolled back)

    // After the commit, the adjustment dialog of the party's item: shown for
    // this account unless the save already shrank the item.
    qint64 billwiseActId = 0;
    bool billwiseEdited = false;
    bool billwiseShrunk = false;

    // The message the window shows when not saved.
    QString message;
    QString title;
    Icon icon = Icon::Exclamation;

    bool ok() const { return status == Status::Saved; }
};

// Batch-wise opening stock (kind 99): rows of OpStk in place of SP and
// SPDet, one godown and cost centre per entry, each row with its batch
// (PrdEnt) and its one batch movement (PrdEntDet, SpId = OpStkId).
struct OpeningLine {
    int SrNo = 0;
    qint64 PrdId = 0;
    QString PrdExt1;  // batch number as typed
    QString PrdExt2;  // expiry as "dd/MMM/yyyy", "" for none
    QString PrdExt3, PrdExt4, PrdExt5, Rmk;
    double Qty = 0;
    int UnitId = 0;
    double Rate = 0;
    QString TaxType = QStringLiteral("0");  // 1 VATE, 2 CST, 3 LST, 4 RST, 6 VATI, 0 none
    double TaxRate = 0, TaxVal = 0;
    double Rate1 = 0, Rate2 = 0, Rate3 = 0, Rate4 = 0, Rate5 = 0;  // stockist, retailer, MRP, spare
    double Qty1 = 0;  // free quantity: OpStk only, never the batch movement
    // A copied row's quantity and rate in the first unit, kept as given;
    // none: worked out from the line's unit.
    std::optional<double> BasQty, BasRate;
    // The stored row the line came from and its batch movement (0 for a
    // line typed or imported, or when the shown stock no longer counts).
    qint64 OpStkId = 0;
    qint64 PrdEntDetId = 0;
};

struct OpeningRemoval {
    qint64 OpStkId = 0;
    qint64 PrdEntDetId = 0;
};

struct OpeningEntry {
    int NewId = 0;
    int OldId = 0;
    int LocId = 1;
    qint64 GdnId = 0;
    qint64 CostId = 0;
    int UserId = 0;
    QDate yearStart;  // the movements' date
    std::vector<OpeningLine> lines;
    std::vector<OpeningRemoval> removals;  // rows taken off a shown stock
};

struct OpeningSaveResult : SaveResult {
    std::vector<qint64> OpStkIds;  // per line, as written
    // A step after the lines' commit failed (the stock value in the settings
    // file, the cost-centre repair): the lines stay saved, and this is the
    // message to show, with its title and icon; empty message when none.
    SaveResult afterCommit;
};

} // namespace vv::itemdocs
