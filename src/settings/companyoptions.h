#pragma once
// The company option strings: NewMst.NewRes1 and NewMst.NewRes2 hold one
// character per option at fixed positions, the first character being position
// 1. A position beyond the end of the stored text reads as "" (numeric value 0).
// Position numbers never shift: every position has its field here, and the
// strings are parsed and rebuilt through one table of positions.
//
// Readers take a position when they need it (nothing is cached):
//     companyOption(*ctx().gCnSys, ctx().gNewId, &CompanyOptions::roundingStep)

#include "platform/db/connection.h"

#include <QString>
#include <optional>
#include <vector>

namespace vv::settings {

struct CompanyOptions {
    // NewRes1
    QString productCodeLock;        // 1: "0" the product code may be edited, "1" locked
    QString numberControlDefault;   // 2: "1" number control of a new product on by default, "0" off
    QString autoPurchaseRate;       // 3: "1" purchase rate and product source updated from the purchase voucher
    QString roundingStep;           // 4: "0" none, "1" 5, "2" 10, "3" 20, "4" 25, "5" 50 paise, "6" 1 rupee
    QString roundingStyle;          // 5: "1" full, "2" half rounding ("0" with no rounding)
    QString retailCodeScheme;       // 6: retail code of purchase lines, "0"
    QString openingStockDuplicates; // 7: "0" a product may appear twice in opening stock, "1" refused
    QString negativeStock;          // 8: "0" warn and allow, "1" warn and refuse
    QString reserved9;              // 9
    QString companyType;            // 10: "1" Super Stockist, "2" Stockist, "3" Retail Shop, "0" none
    QString saleRateUncontrolled;   // 11: sale rate without number control: "1" latest purchase, "2" master rate
    QString productCodeSystem;      // 12: "1" seven digits, "3" eight digits, "2" no code, "0" none chosen
    QString postingFlag13;          // 13: on/off flag of the recalculation of postings
    QString reserved14;             // 14
    QString reserved15;             // 15
    QString reserved16;             // 16
    QString postingFlag17;          // 17: on/off flag of the recalculation of postings
    QString salesRatePickUp;        // 18: "9" general rates, "A" party rates, "0" from purchase
    QString reserved19;             // 19
    QString postingFlag20;          // 20: on/off flag of the recalculation of postings
    QString reserved21;             // 21
    QString reserved22;             // 22
    QString generalRateMemory;      // 23: "1" the sales invoice remembers general (product-wise) sale rates
    QString partyRateMemory;        // 24: "1" party-wise rates updated in the master from sales and purchase
    QString taxAmountMode;          // 25: amount mode of the tax reports (1, 2 or 3), also read by the recalculation
    QString postingOption26;        // 26: read by the recalculation of postings
    QString postingOption27;        // 27: read by the recalculation of postings
    QString postingOption28;        // 28: read by the recalculation of postings
    QString reserved29;             // 29
    QString reserved30;             // 30
    QString reserved31;             // 31
    QString postingOption32;        // 32: read by the recalculation of postings
    QString postingOption33;        // 33: read by the recalculation of postings
    QString reserved34;             // 34
    QString wholesaleBillPrinting;  // 35: sales invoice of kind 93: "0" text, "1" graphics, "2" preview,
                                    //     "3" printing options; "" (left out) when none is chosen

    // NewRes2
    QString res2Reserved1, res2Reserved2, res2Reserved3, res2Reserved4, res2Reserved5;       // 1-5
    QString res2Reserved6, res2Reserved7, res2Reserved8, res2Reserved9, res2Reserved10;      // 6-10
    QString res2Reserved11, res2Reserved12, res2Reserved13, res2Reserved14, res2Reserved15;  // 11-15
    QString res2Reserved16, res2Reserved17, res2Reserved18, res2Reserved19, res2Reserved20;  // 16-20
    QString res2PostingOption21;    // 21: read by the recalculation of postings
    QString res2Reserved22, res2Reserved23, res2Reserved24, res2Reserved25;                  // 22-25
    QString retailBillPrinting;     // 26: retail sale (kind 210), values as wholesaleBillPrinting
    QString res2Reserved27, res2Reserved28, res2Reserved29, res2Reserved30;                  // 27-30
    QString res2Reserved31, res2Reserved32, res2Reserved33;                                  // 31-33
    QString computerWiseSetting;    // 34: "1" settings per computer required, "0" not
};

using OptionField = QString CompanyOptions::*;

// One position of an option string and the field that holds it.
struct OptionPosition {
    int position;
    OptionField field;
};

inline constexpr int kNewRes1Length = 35;  // 34 when no wholesale print mode is chosen
inline constexpr int kNewRes2Length = 34;

// Every position of NewRes1 (1 to 35) and of NewRes2 (1 to 34), in order.
const std::vector<OptionPosition>& newRes1Positions();
const std::vector<OptionPosition>& newRes2Positions();

// Each field takes the character at its position ("" beyond the end of the text).
CompanyOptions parseCompanyOptions(const QString& newRes1, const QString& newRes2);

// The strings rebuilt from the fields, one character a position. Positions 1
// to 34 always take a character ("0" for an empty field), so no position
// shifts; position 35 of NewRes1 is left out when it is empty.
QString buildNewRes1(const CompanyOptions& options);
QString buildNewRes2(const CompanyOptions& options);

// "0" at every position, position 35 left out: what a save writes wherever
// the preferences own nothing.
CompanyOptions zeroOptions();

// The options of the company's NewMst row; nothing when there is no row.
// Throws db::Error when the system file cannot be read.
std::optional<CompanyOptions> readCompanyOptions(db::Connection& cnSys, int companyId);

// One position of the company's options: "" when the position lies beyond the
// stored text or the company has no row. Throws db::Error when the file cannot be read.
QString companyOption(db::Connection& cnSys, int companyId, OptionField field);

} // namespace vv::settings
