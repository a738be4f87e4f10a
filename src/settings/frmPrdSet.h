#pragma once
// "Company Preferences Setting": the open company's option strings, its text
// printer and print folder, the fixed heading lines of each document kind,
// and (for the super user) the locked period.
// Every opening reads them again; nothing is written before Save.

#include "settings/companyoptions.h"
#include "settings/preferences.h"

#include <QWidget>
#include <map>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace vv::ui {
class DatePicker;
}

namespace vv::settings {

class frmPrdSet : public QWidget {
    Q_OBJECT
public:
    explicit frmPrdSet(QWidget* parent = nullptr);

    // Save as the button does: the checks, then the stores; true when all is
    // stored (the window then closes).
    bool save();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* buildGeneralTab();
    QWidget* buildPrinterTab();
    QWidget* buildHeadingTab();
    QWidget* buildPharmaTab();

    void fillLists();
    void showStored();
    void showOptions(const CompanyOptions& o);
    void showPrinter();
    void showHeading();
    void keepShownLines();
    CompanyOptions optionsFromControls() const;
    bool refuse(const QString& message, int tab, QWidget* focus);
    void focusFirstOfTab(int tab);

    void ChRound_Click(bool checked);
    void ChkPrn_Click(bool checked);
    void CboPrinter_Validate();
    void Dir1_Click();

    int m_companyId = 0;
    bool m_told = false;
    QString m_defaultPrinter;
    // Heading lines held per document kind: as read, and as now edited.
    std::map<int, HeadingLines> m_readLines;
    std::map<int, HeadingLines> m_lines;
    int m_shownDoc = 0;
    bool m_docShown = false;

    QTabWidget* SSTab1 = nullptr;
    // General
    QCheckBox *ChPrdCode = nullptr, *ChEnbNoCtrl = nullptr, *ChkPurRate = nullptr, *ChRound = nullptr,
              *ChDupPrd = nullptr, *chkUpRatePrty = nullptr;
    QComboBox *CboRound = nullptr, *CboRndStyle = nullptr;
    QRadioButton *optPrdCode7 = nullptr, *optPrdCode8 = nullptr, *optPrdCodeNo = nullptr;
    QRadioButton *optRateSys7 = nullptr, *optRateSys8 = nullptr, *optFromPur = nullptr;
    QGroupBox* fraLock = nullptr;  // the super user's only
    bool m_lockOffered = false;    // the window was opened by the super user
    ui::DatePicker *DTPLockFrom = nullptr, *DTPLockTo = nullptr;
    // Printer / Other
    QComboBox* CboPrinter = nullptr;
    QCheckBox* ChkPrn = nullptr;
    QLineEdit* TxtFldr = nullptr;
    QPushButton* Dir1 = nullptr;
    QRadioButton *optPrnTxt = nullptr, *optPrnWP = nullptr, *optPrnWS = nullptr, *optPrnUsual = nullptr;
    QRadioButton *optPrnTxtRetail = nullptr, *optPrnWPRetail = nullptr, *optPrnWSRetail = nullptr,
                 *optPrnURetail = nullptr;
    QCheckBox* chkbCompWsSet = nullptr;
    QPushButton* cmdCompSet = nullptr;
    // Fixed Heading
    QComboBox* CboDoc = nullptr;
    QLineEdit* TxtLine[5] = {};
    // Pharma
    QRadioButton *OptPurRate = nullptr, *OptMstRate = nullptr;

    QPushButton *cmdSave = nullptr, *cmdCancel = nullptr;
};

} // namespace vv::settings
