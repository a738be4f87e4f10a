// Windows whose size and place are their own: each opens at its place with
// its size, in twips (a window of the main window's area at its place there).

#include "reports/stock/LVWStkMnt.h"
#include "reports/stock/rptStkMntTree.h"
#include "reports/tax/frmColOptions.h"
#include "platform/ui/twips.h"
#include "support/program_folder.h"
#include "utilities/frmBackUp.h"
#include "utilities/frmDelDat.h"

#include <gtest/gtest.h>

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
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<QWidget> w(c.make());
        EXPECT_EQ(w->size(), c.expected.size());
        const QPoint at = c.inMainWindow ? w->property("vvPlacement").toPoint() : w->pos();
        EXPECT_EQ(at, c.expected.topLeft());
    }
    utilities::frmMsg wait;
    EXPECT_EQ(wait.pos(), twips(3225, 3465, 0, 0).topLeft());
}

} // namespace
