// Every item window's command buttons and its "Doc" label, as each window
// is laid out: the invoice with its function keys in the captions, every
// other window with the plain captions; the label "Doc" before the prefix
// where the window has it. The trading challan keeps its own width.

#include "itemwindow_fixture.h"
#include "support/window_fit.h"

#include <QLabel>
#include <QPushButton>

#include <map>

namespace vv::test {
namespace {

using entries::ItemDocWindow;

const char* const kButtons[] = {"CmdNew",  "CmdEdit",  "CmdDelete",    "cmdPrint", "cmdSave",
                                "cmdCancel", "CmdSearch", "CmdsavePrint", "cmdClose"};
const QStringList kWithKeys{"&New (F8)",    "&Edit (F2)",   "&Delete (F3)",           "&Print (F5)", "&Save (F6)",
                            "&Cancel (F7)", "Sea&rch (F9)", "S&ave&&Print&&New (F12)", "C&lose"};
const QStringList kPlain{"&New", "&Edit", "&Delete", "&Print", "&Save", "&Cancel", "Sea&rch", "S&ave&&Print", "C&lose"};

struct Layout {
    const QStringList* captions;
    bool docLabel;
};

// By the window's name in itemWindowKinds().
const std::map<std::string, Layout>& layouts()
{
    static const std::map<std::string, Layout> m = {
        {"Sales", {&kWithKeys, false}},
        {"Purchase", {&kPlain, false}},
        {"GoodsReceivedNote", {&kPlain, false}},
        {"PurchaseGodownPerLine", {&kPlain, false}},
        {"DeliveryChallan", {&kPlain, true}},
        {"DeliveryChallanGodownPerLine", {&kPlain, true}},
        {"TradingChallan", {&kPlain, true}},
        {"TradingChallanGodownPerLine", {&kPlain, true}},
        {"SalesReturn", {&kPlain, true}},
        {"PurchaseReturn", {&kPlain, true}},
        {"PurchaseReturnGodownPerLine", {&kPlain, true}},
        {"TradingBill", {&kPlain, false}},
        {"TradingBillGodownPerLine", {&kPlain, false}},
        {"Quotation", {&kPlain, true}},
        {"Transfer", {&kPlain, true}},
        {"ShortageVoucher", {&kPlain, true}},
        {"ExcessVoucher", {&kPlain, true}},
        {"OlderInvoice", {&kPlain, false}},
        {"AccountPerLineBill", {&kPlain, false}},
        {"AccountBill", {&kPlain, false}},
    };
    return m;
}

class ItemCaptionsTest : public ItemWindowBase, public ::testing::WithParamInterface<ItemWindowKind> {};

TEST_P(ItemCaptionsTest, ButtonsAndDocLabelAsTheWindowIsLaidOut)
{
    const auto it = layouts().find(GetParam().name);
    ASSERT_NE(it, layouts().end()) << "every item window has its layout here";
    scripted().setLenient(true);  // notices of settings this company lacks
    ItemDocWindow& w = openItemWindow(GetParam().registered, GetParam().members);
    scripted().setLenient(false);
    QStringList shown;
    for (const char* name : kButtons) {
        auto* b = w.findChild<QPushButton*>(QString::fromLatin1(name));
        shown << (b ? b->text() : QStringLiteral("<none>"));
    }
    EXPECT_EQ(shown, *it->second.captions);
    int docLabels = 0;
    for (const QLabel* l : w.findChildren<QLabel*>())
        if (l->text() == QLatin1String("Doc"))
            ++docLabels;
    EXPECT_EQ(docLabels, it->second.docLabel ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Kinds, ItemCaptionsTest, ::testing::ValuesIn(itemWindowKinds()),
                         [](const ::testing::TestParamInfo<ItemWindowKind>& i) { return std::string(i.param.name); });

// The trading challans keep their own width of 794 pixels with every
// control inside it, the row of buttons too.
class TradingChallanWidthTest : public ItemWindowBase {};

TEST_F(TradingChallanWidthTest, KeepsItsWidthWithTheButtons)
{
    for (const char* name : {"frmDC", "frmDCDG"}) {
        ItemDocWindow& w = openItemWindow(name, {});
        EXPECT_EQ(w.width(), 794) << name;
        EXPECT_EQ(controlsOutOfPlace(&w), QStringList{}) << name;
        delete window.data();
    }
}

} // namespace
} // namespace vv::test
