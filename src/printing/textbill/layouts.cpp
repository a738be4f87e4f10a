/*
 * Finds a layout by its name and, within a layout, the plan that prints a document kind. The
 * searches run front to back and the first match wins, so order decides between duplicates. The
 * list is rebuilt at each call and holds plain pointers, so the descriptions must outlive it.
 */
#include "printing/textbill/layouts.h"

#include "printing/condensed/condensed.h"
#include "printing/trading/trading.h"
#include "printing/vevarecy/vevarecy.h"

#include <algorithm>

namespace vv::printing::textbill {

const KindPlan* Layout::plan(int kind, int argument) const
{
    const auto prints = [kind](const KindPlan& p) {
        return p.everyKind || std::find(p.kinds.begin(), p.kinds.end(), kind) != p.kinds.end();
    };
    // With argument 2, a plan of argument 2 that prints the kind comes first, and failing that one
    // of argument 0. Handed 0, the search skips this pass.
    if (argument > 0)
        for (const KindPlan& p : plans)
            if (p.argument == argument && prints(p))
                return &p;
    for (const KindPlan& p : plans)
        if (p.argument == 0 && prints(p))
            return &p;
    return nullptr;
}

std::vector<const Layout*> allLayouts()
{
    std::vector<const Layout*> all{&vevarecy::mdlBillPrintDb(), &vevarecy::mdlBill8X6(),    &vevarecy::mdlCntr8X6Ph(),
            &vevarecy::mdlPemrose8X6(),  &vevarecy::mdlKestro8X6(),  &vevarecy::mdlKestro5X6(),
            &vevarecy::MdlAmberlo(),     &vevarecy::mdlDulmarGen(),  &vevarecy::mdlDulmarDC(),
            &vevarecy::mdlDulmarCash(),  &vevarecy::mdlSorvene(),    &vevarecy::mdlLintro()};
    for (const Layout* l : condensed::layouts())
        all.push_back(l);
    for (const Layout* l : trading::tradingLayouts())
        all.push_back(l);
    return all;
}

const Layout* findLayout(const QString& name)
{
    for (const Layout* l : allLayouts())
        if (l->name == name)
            return l;
    return nullptr;
}

} // namespace vv::printing::textbill
