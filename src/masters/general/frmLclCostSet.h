#pragma once
// "Local Settings": the default godown and cost centre of a computer name.
// Opens on this computer's row; leaving the name box shows the row of the
// name typed; Save stores the godown and cost centre the combos show.

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

namespace vv::masters {

class frmLclCostSet : public QWidget {
    Q_OBJECT
public:
    explicit frmLclCostSet(QWidget* parent = nullptr);

    // Shows the row of a computer name, or none.
    void DispInfo(const QString& computerName);
    // Save as the button does: true when stored (the window then closes).
    bool save();

    int rowId() const { return m_rowId; }
    int chosenGodown() const { return m_gdnId; }
    int chosenCost() const { return m_costId; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void load();
    // The id of the combo's text (0 when empty); false after saying that the
    // name is not in the master.
    bool comboId(QComboBox* combo, bool godown, int& id);
    void comboLeft(QComboBox* combo, bool godown);

    QLineEdit* TxtComp;
    QComboBox *CmbGdn, *CmbCost;
    QPushButton *cmdSave, *cmdClose;
    int m_rowId = 0;
    int m_gdnId = 0;
    int m_costId = 0;
    bool m_loaded = false;
};

} // namespace vv::masters
