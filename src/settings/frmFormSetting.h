#pragma once
// "Form Setting": per menu and financial year, the entry window the menu
// stands for and its options. Each window of the catalogue shows its own set
// of option controls; Save writes the menu's row for the open company and year.

#include "settings/entryforms.h"

#include <QWidget>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace vv::settings {

class frmFormSetting : public QWidget {
    Q_OBJECT
public:
    explicit frmFormSetting(QWidget* parent = nullptr);

    // Save as the button does; true when the setting was stored.
    bool save();

    // The window whose options are shown ("" when none is chosen).
    const QString& chosenWindow() const { return m_formName; }

private:
    struct Layout;  // the options a catalogue window shows
    void fillMenus();
    void lstFrmSet_Click();
    void cboFrmSet_Click(int index);
    void cboTaxOpt_Click();
    void hideOptions();
    void showOptions();
    const Layout& layoutOf(const QString& formName, const QString& catalogueName) const;
    EntryFormOptions optionsFromControls() const;
    void setOption(QRadioButton* button, bool on);

    int m_companyId = 0;
    int m_yearId = 0;
    qint64 m_menuListId = 0;
    QString m_menuDocType;
    QString m_formName;
    QString m_lastPos20 = QStringLiteral("0");

    QListWidget* lstFrmSet = nullptr;
    QComboBox* cboFrmSet = nullptr;
    QLineEdit* txtFrmSet = nullptr;
    QGroupBox* Frame1 = nullptr;
    QComboBox *cboEntColOpt = nullptr, *cboDiscOpt = nullptr, *cboTaxOpt = nullptr, *cboTaxWhat = nullptr;
    QLabel *lblEntColOpt = nullptr, *lblDiscOpt = nullptr, *lblTaxOpt = nullptr, *lblTaxWhat = nullptr,
           *lblDecRate = nullptr;
    QCheckBox *chkFreeQty = nullptr, *chkTaxExump = nullptr, *chkMRP = nullptr, *chkAOBT = nullptr,
              *chkExcise = nullptr, *chkIns = nullptr, *chkAddInTot = nullptr, *chkDisc2 = nullptr,
              *chkPrdList = nullptr, *chkPack = nullptr, *chkRateForAdd = nullptr, *chkDCMore = nullptr,
              *chkQty2Sys = nullptr, *chkQtyBreak = nullptr;
    QLineEdit *txtDecRate = nullptr, *txtCol1 = nullptr, *txtPack = nullptr;
    QGroupBox* Frame2 = nullptr;
    QRadioButton *optOth1 = nullptr, *optOth2 = nullptr, *optOth3 = nullptr;
    QPushButton *cmdSave = nullptr, *cmdClose = nullptr;
};

} // namespace vv::settings
