#pragma once
// The period checks of the report windows at Ok, in order, stopping at the
// first that fails (dates compared as days):
//   YearBounds  1 from before the year, 2 from after it (focus DTPFrDt),
//               3 to after the year (focus DTPToDt), 4 to before the year
//               (focus DTPFrDt): "Out of financial year." under "Validation
//               Message"; 5 from after to: "From Date Should not be Greater
//               than To Date", the focus where it was.
//   ValidDate   IsValidDate on the from date, then on the to date (the focus
//               to the picker that failed), then check 5.
//   YearEnds    from before the year's first day (focus DTPFrDt), to after
//               its last (focus DTPToDt): "Out of financial year."; then
//               from after to: "To Date should not be smaller than from date".
//   YearEach    from outside the year (focus DTPFrDt), to outside it (focus
//               DTPToDt): "Out of financial year."; then check 5.
//   FitOrder    each date moved into the year (FitDtInFinYr, with its
//               messages), then from after to: "ToDate Should be Greater than
//               From Date"; no other check.
//   FitYear     each date moved into the year, then YearBounds.
//   YearOuter   checks 1, 3 and 5 of YearBounds only: a to date before the
//               year is left to check 5.

class QWidget;

namespace vv::ui {
class DatePicker;
}

namespace vv::reports {

enum class PeriodCheck { YearBounds, ValidDate, YearEnds, YearEach, FitOrder, FitYear, YearOuter };

inline constexpr const char* kOutOfYear = "Out of financial year.";
inline constexpr const char* kFromAfterTo = "From Date Should not be Greater than To Date";
inline constexpr const char* kToBeforeFrom = "To Date should not be smaller than from date";
inline constexpr const char* kToNotAfterFrom = "ToDate Should be Greater than From Date";

bool checkPeriod(PeriodCheck check, ui::DatePicker* from, ui::DatePicker* to);

} // namespace vv::reports
