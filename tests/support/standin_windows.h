#pragma once
// Stand-ins for the entry windows that come later, registered under their
// names while a StandInWindows object lives (never in the program itself).
// Each holds only what the shared pickers and dialogs read of it: the
// document date DTPDate, the member blnAddNew, and the item grid FG with the
// caller's column count (two rows: headings and the entry row).

#include "platform/ui/datepicker.h"
#include "platform/ui/flexgrid.h"

#include <QDate>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <vector>

namespace vv::test {

class StandInWindow : public QWidget {
public:
    StandInWindow(const QString& name, int gridCols, QWidget* parent = nullptr);

    ui::FlexGrid* FG = nullptr;       // nullptr for a window without a grid
    ui::DatePicker* DTPDate = nullptr;
    // The member blnAddNew, kept as the dynamic property of that name.
    bool blnAddNew() const;
    void setAddNew(bool on);
};

struct StandInLayout {
    QString name;
    int gridCols = 0;  // 0: no grid
};
// The stand-ins: the purchase return (24 columns), the transfer (26), the
// older wholesale invoice (27), the delivery challan (28) and the counter
// sale (no grid).
const std::vector<StandInLayout>& standInLayouts();

class StandInWindows {
public:
    StandInWindows();   // registers every stand-in
    ~StandInWindows();  // puts back what was registered before, closes the live ones

    // The live instance of a stand-in, created when none lives.
    StandInWindow* open(const QString& name, const QDate& docDate = QDate());

private:
    std::vector<std::pair<QString, std::function<QWidget*(QWidget*)>>> m_replaced;
    std::vector<QPointer<QWidget>> m_opened;
};

} // namespace vv::test
