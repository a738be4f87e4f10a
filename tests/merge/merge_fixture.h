#pragma once
// A second program folder holding company 2 with its year 5, for merges into
// the open company 1, year 1.

#include "services/merge/merge.h"
#include "services/merge/mergerun.h"

#include <QString>

namespace vv::utilities {
class frmMergePhrm;
}
namespace vv::vouchers {
class VoucherShell;
}

namespace vv::test {

// Source company 2, year 5 (T25.sdb, 1 April 2024 on): group Stockists,
// accounts Mehta (a Stockist) and Shah, term Net 30, unit Strip, product
// Crocin, godown Cold Room and cost centre Branch; Mehta's balance 1000.00
// and Shah's -250.00 in Branch; Crocin's opening stock B1, 10 at 5.50 in
// Cold Room and Branch; excess of stock E/1 (kind 101) of 4 of B1 at 5.50
// in Cold Room and Branch; receipt R/1 (67) of 400.00 into cash from Mehta;
// journal J/1 (69) of 150.00, Mehta debited, Shah credited. Both companies
// have their location Main.
void makeMergeSource(const QString& dir);

// One whole merge of that source into the open company and year through the
// run the window uses, with "Masters", "Opening Balance", "Opening Stock",
// "Excess of Stock", "Receipt Voucher" and "JV" ticked and the settings file
// given. Without `outcome` the run is expected
// to write its log and the settings without failure.
// With `documents`, "Delivery Challan", "Sales" and "Quotation" are ticked too.
merge::MergeRun mergeOnce(const QString& sourceDir, merge::MergeOutcome* outcome = nullptr, bool documents = false);

// Documents of that source year, saved through the writer: challan DC/1
// (95) of 5 strips of Crocin B1 at 10.00 to Mehta, the bill A/12 (93) of
// 50.00 made from it (its stock left to the challan), and quotation Q/1
// (77) of 2 strips at 10.00 to Mehta, each in Cold Room and Branch.
void addMergeDocuments(const QString& dir);

// In the merge window: the folder `sourceDir` highlighted, "Selec&t Company
// ..." pressed, and the picker's last company and year chosen by the arrow
// keys and OK. Call under ASSERT_NO_FATAL_FAILURE.
void pickMergeSource(utilities::frmMergePhrm& w, const QString& sourceDir);

// In a voucher window: the clerk types the prefix and the number and leaves
// each by Tab, which opens the stored voucher. Call under ASSERT_NO_FATAL_FAILURE.
void typeVoucherNumber(vouchers::VoucherShell& w, const char* pref, const char* no);

} // namespace vv::test
