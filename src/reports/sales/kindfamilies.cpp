/*
 * Sorts a document kind into its family by a table walk with two window exceptions, and reads and
 * explains one sales bill option.
 */
#include "reports/sales/kindfamilies.h"

#include "common/context.h"
#include "platform/ui/messages.h"
#include "settings/entryforms.h"

#include <initializer_list>

namespace vv::reports::sales {

namespace {

struct FamilyRow {
    KindFamily family;
    std::initializer_list<int> kinds;
};

// Brace-initialised at namespace scope, so the lists' backing arrays live as long as the table; a
// row assigned later from a braced list would point at a dead array.
const FamilyRow kFamilies[] = {
    {KindFamily::GoodsReceived, {3, 9, 78, 88, 94}},
    {KindFamily::DeliveryChallan, {4, 10, 79, 89, 95}},
    {KindFamily::Sales, {5, 7, 14, 87, 93, 135, 141}},
    {KindFamily::Purchase, {6, 8, 13, 86, 92, 134}},
    {KindFamily::Quotation, {77}},
    {KindFamily::SalesReturn, {11, 80, 90, 96, 142}},
    {KindFamily::PurchaseReturn, {12, 81, 91, 97}},
};

bool holds(std::initializer_list<int> kinds, int k)
{
    for (int x : kinds)
        if (x == k)
            return true;
    return false;
}

} // namespace

// Kind 11 is SalesReturn for General but None for Datewise. Kind 146 is in no row, so it falls
// through to the General test.
KindFamily kindFamily(int docId, FamilyWindow window)
{
    for (const FamilyRow& r : kFamilies)
        if (holds(r.kinds, docId)) {
            if (window == FamilyWindow::Datewise && (docId == 11 || docId == 12))
                return KindFamily::None;
            return r.family;
        }
    if (window == FamilyWindow::General && (docId == 146 || docId == 148))
        return KindFamily::Sales;
    return KindFamily::None;
}

int salesBillTaxPosition()
{
    // gCnSet is dereferenced, so the settings connection must be open.
    const Context& c = ctx();
    return settings::entryFormOptionValue(*c.gCnSet, c.gNewId, c.gYearId, QStringLiteral("frmSalBilNew"), 4);
}

void showTaxPositionMessage()
{
    ui::MsgBox(QStringLiteral("You had not defined where you want tax, in footer or in products.")
                   + QStringLiteral("Please go the menu 'Utilities\\Entry Form Settings' and select 'Discount options'"),
               ui::vbInformation, QStringLiteral("Informative message"));
}

} // namespace vv::reports::sales
