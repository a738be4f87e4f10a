#include "common/liberrors.h"

#include <gtest/gtest.h>

using namespace vv;

namespace {

struct BusyCase {
    const char* text;
    const char* file;
    const char* shown;
};

// A locked save's message keeps the window's text as it is, blanks and
// line breaks included, and names the busy file on a line of its own; a
// busy save with no file to name (a key taken by another) shows the text alone.
TEST(WithBusyFile, AddsTheBusyFileOnALineOfItsOwn)
{
    const BusyCase cases[] = {
        {"Someone else on network is working on same bill OR same data. Please save this bill after some time. Id:\n12",
         "/srv/vevare/Y1.sdb",
         "Someone else on network is working on same bill OR same data. Please save this bill after some time. "
         "Id:\n12\n/srv/vevare/Y1.sdb"},
        {"Please save this bill after some time. ", "/srv/vevare/M1.sdb",
         "Please save this bill after some time. \n/srv/vevare/M1.sdb"},
        {"Someone else on network is working on same Master Entery", "/home/clerk/My Books/Mst'24.sdb",
         "Someone else on network is working on same Master Entery\n/home/clerk/My Books/Mst'24.sdb"},
        {"Please save this bill after some time.", "", "Please save this bill after some time."},
        {"", "", ""},
    };
    for (const BusyCase& c : cases)
        EXPECT_EQ(withBusyFile(QString::fromUtf8(c.text), QString::fromUtf8(c.file)), QString::fromUtf8(c.shown))
            << c.text << " / " << c.file;
}

} // namespace
