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

class QWidget;

namespace vv::ui {
class DatePicker;
}

namespace vv::reports {

enum class PeriodCheck { YearBounds, ValidDate };

inline constexpr const char* kOutOfYear = "Out of financial year.";
inline constexpr const char* kFromAfterTo = "From Date Should not be Greater than To Date";

bool checkPeriod(PeriodCheck check, ui::DatePicker* from, ui::DatePicker* to);

} // namespace vv::reports
