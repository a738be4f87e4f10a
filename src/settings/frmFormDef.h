#pragma once
// "Entry form customisation": the fields and grid columns of the customisable
// entry windows switched on and off per company, and the reset of their rows
// to the settings template.

#include "settings/customisation.h"

#include <QWidget>

class QComboBox;
class QPushButton;
class QTabWidget;

namespace vv::ui {
class FlexGrid;
}

namespace vv::settings {

class frmFormDef : public QWidget {
    Q_OBJECT
public:
    explicit frmFormDef(QWidget* parent = nullptr);

    // The buttons' actions, as a click runs them.
    void show_();  // Show
    bool save();
    void reset();

    // Grid columns.
    enum Col { ColField = 0, ColRequired = 1, ColId = 2, ColBookMark = 3, ColCaption = 4, ColCount = 5 };

private:
    void initialState();
    void showRows();
    void fillGrid(ui::FlexGrid* grid, const std::vector<CustomisationRow>& rows);
    void gridKeyPress(ui::FlexGrid* grid, int keyAscii);
    void collect(ui::FlexGrid* grid, std::vector<RequiredFlag>& flags) const;

    bool m_noFields = true;
    bool m_noColumns = true;

    QComboBox* cboDoc = nullptr;
    QPushButton *cmdShow = nullptr, *cmdSave = nullptr, *cmdReset = nullptr, *cmdClose = nullptr;
    QTabWidget* SSTab1 = nullptr;
    ui::FlexGrid *FG = nullptr, *FGP = nullptr;
};

} // namespace vv::settings
