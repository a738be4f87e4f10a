// Windows whose size and place are their own: each opens at its place with
// its size, in twips (a window of the main window's work area at its place
// there, with the windows before it still open).

#include "app/VUZIrudiv.h"
#include "entries/counter/FrmSalCounter.h"
#include "entries/openingstock/FrmModPrd.h"
#include "entries/openingstock/FrmOpStkPhrm.h"
#include "entries/trading/FrmSalesBill.h"
#include "entries/trading/frmQuotation.h"
#include "reports/stock/LVWStkMnt.h"
#include "reports/stock/rptStkMntTree.h"
#include "reports/tax/frmColOptions.h"
#include "platform/ui/twips.h"
#include "support/program_folder.h"
#include "support/scripted_messages.h"
#include "utilities/frmBackUp.h"
#include "utilities/frmDelDat.h"

#include <gtest/gtest.h>

#include <QMdiArea>
#include <QMdiSubWindow>

#include <functional>
#include <memory>

using namespace vv;

namespace {

class WindowPlacesTest : public vv::test::OpenCompanyTest {};

QRect twips(int left, int top, int width, int height)
{
    using ui::twipsToPixels;
    return {twipsToPixels(left), twipsToPixels(top), twipsToPixels(width), twipsToPixels(height)};
}

TEST_F(WindowPlacesTest, EachWindowTakesItsSizeAndPlace)
{
    struct Case {
        const char* name;
        std::function<QWidget*()> make;
        QRect expected;
        bool inMainWindow;  // placed inside the main window's area
    } const cases[] = {
        {"FrmTransOpt", [] { return new reports::FrmTransOpt; }, twips(2000, 1500, 4230, 2850), false},
        {"frmColOptions", [] { return new reports::frmColOptions; }, twips(1500, 1300, 6765, 5235), false},
        {"frmDelDat", [] { return new utilities::frmDelDat; }, twips(2000, 1000, 6885, 5100), true},
        {"frmBackUp", [] { return new utilities::frmBackUp(false); }, twips(2000, 1000, 5595, 5295), true},
        {"frmRestore", [] { return new utilities::frmBackUp(true); }, twips(2000, 1000, 5595, 5295), true},
        {"FrmSalCounter", [] { return new entries::counter::FrmSalCounter; }, twips(0, 0, 11940, 7170), true},
        {"FrmSalesBill", [] { return new entries::trading::FrmSalesBill; }, twips(50, 0, 11745, 6825), true},
        {"frmQuotation", [] { return new entries::trading::frmQuotation; }, twips(150, 50, 11745, 7050), true},
        {"FrmOpStkPhrm", [] { return new entries::FrmOpStkPhrm; }, twips(400, 150, 11160, 6705), true},
        {"FrmModPrd", [] { return new entries::FrmModPrd; }, twips(1500, 0, 8685, 7200), true},
    };
    // A work area with room for every window; each shown there leaves the
    // ones before it open.
    app::VUZIrudiv main;
    main.resize(1600, 1200);
    main.show();
    // What a window says as it loads (its options not set) is not ours here.
    test::scripted().setLenient(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget* w = c.make();
        EXPECT_EQ(w->size(), c.expected.size());
        if (!c.inMainWindow) {
            EXPECT_EQ(w->pos(), c.expected.topLeft());
            delete w;
            continue;
        }
        main.showChild(w);
        auto* frame = qobject_cast<QMdiSubWindow*>(w->parentWidget());
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->pos(), c.expected.topLeft());
    }
    test::scripted().setLenient(false);
    EXPECT_GE(main.mdiArea()->subWindowList().size(), 2);
    utilities::frmMsg wait;
    EXPECT_EQ(wait.pos(), twips(3225, 3465, 0, 0).topLeft());
}

} // namespace
