/*
 * Decides whether a report's from and to dates are acceptable, by the rule the caller picks, and
 * tells the user why when they are not. The two fitting rules first rewrite the pickers with dates
 * moved into the financial year; the others only read them. Rules without an ordering message of
 * their own share the final from-after-to test.
 */
#include "reports/common/periodcheck.h"

#include "common/context.h"
#include "common/libnum.h"
#include "platform/ui/datepicker.h"
#include "platform/ui/messages.h"

namespace vv::reports {

namespace {

bool refuse(ui::DatePicker* focus)
{
    // The message comes first and the focus after it; the constant false lets callers refuse in a
    // single return.
    ui::MsgBox(QString::fromLatin1(kOutOfYear), ui::vbInformation, QStringLiteral("Validation Message"));
    focus->setFocus();
    return false;
}

} // namespace

bool checkPeriod(PeriodCheck check, ui::DatePicker* from, ui::DatePicker* to)
{
    if (check == PeriodCheck::FitOrder || check == PeriodCheck::FitYear) {
        const Context& c = ctx();
        for (ui::DatePicker* d : {from, to})
            d->setValue(FitDtInFinYr(c.gFinYrFrom, c.gFinYrTo, d->value()));
        // Recurses only once, since YearBounds does not enter this branch, and the pickers are
        // read afresh there with their fitted values.
        if (check == PeriodCheck::FitYear)
            return checkPeriod(PeriodCheck::YearBounds, from, to);
        if (from->value() > to->value()) {
            ui::MsgBox(QString::fromLatin1(kToNotAfterFrom));
            return false;
        }
        return true;
    }
    const QDate f = from->value();
    const QDate t = to->value();
    if (check == PeriodCheck::YearEach) {
        const Context& c = ctx();
        if (f < c.gFinYrFrom || f > c.gFinYrTo)
            return refuse(from);
        if (t < c.gFinYrFrom || t > c.gFinYrTo)
            return refuse(to);
    } else if (check == PeriodCheck::YearBounds) {
        const Context& c = ctx();
        if (f < c.gFinYrFrom || f > c.gFinYrTo)
            return refuse(from);
        if (t > c.gFinYrTo)
            return refuse(to);
        // Tested before the order of the dates: in a year starting 1 April, from 10 April and to
        // 20 March is refused as out of year, not as reversed.
        if (t < c.gFinYrFrom)
            return refuse(from);
    } else if (check == PeriodCheck::YearOuter) {
        const Context& c = ctx();
        // A from date past the year's end needs no test: with to no later than that end, from is
        // then after to and the final check refuses it.
        if (f < c.gFinYrFrom)
            return refuse(from);
        if (t > c.gFinYrTo)
            return refuse(to);
    } else if (check == PeriodCheck::YearEnds) {
        const Context& c = ctx();
        if (f < c.gFinYrFrom)
            return refuse(from);
        if (t > c.gFinYrTo)
            return refuse(to);
        if (f > t) {
            ui::MsgBox(QString::fromLatin1(kToBeforeFrom));
            return false;
        }
        // Returns here because the order was already tested with this rule's own wording.
        return true;
    } else {
        for (ui::DatePicker* d : {from, to}) {
            if (!IsValidDate(d->value())) {
                d->setFocus();
                return false;
            }
        }
    }
    if (f > t) {
        ui::MsgBox(QString::fromLatin1(kFromAfterTo));
        return false;
    }
    return true;
}

} // namespace vv::reports
