#pragma once
// The voucher registers as one window on the criteria frame, its profile
// taken from a table by the window's name:
//   - selection registers (receipt, payment, cash deposit, withdrawal, income
//     and expense): the period, the account frames and the kinds become bound
//     conditions on File1/File2 of the year file handed to the template;
//   - work registers (day book, JV, debit and credit notes): the run of
//     JVTempReg written by buildRegister, handed to the template;
//   - the income and expense summaries: the run written by buildSummary.

#include "reports/common/allorselected.h"
#include "reports/common/criteriawindow.h"
#include "reports/common/templaterun.h"
#include "services/reports/registers.h"

#include <optional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QRadioButton;

namespace vv::reports {

enum class RegisterSource { Selection, Register, Summary };

struct RegisterProfile {
    QString name, caption;
    int left = 2700, top = 1500, width = 6555, height = 4470;
    RegisterSource source = RegisterSource::Selection;
    DateDefault fromDefault = DateDefault::YearStart, toDefault = DateDefault::FitToday;
    QString templateName, titleText;
    // Selection registers.
    QStringList docIds;
    std::optional<AllOrSelectedSpec> cashBank, lineAccount;
    bool sortAndLists = false;   // "Sort Options" and the cheque-deposit lists
    QString lineGroupType;       // "INCO"/"EXPN": the lines' account group type
    QStringList dataFiles;
    bool okOnce = false;         // "&Ok" stays disabled after a run
    QString fileOption;          // the File option's caption where it is not "File" (then no label)
    bool lowerCaseButtons = true;  // cmdok and cmdclose (the day book: cmdOk, cmdClose)
    // How a failed template run is told: "(" + failStep + ") " + number + " " +
    // description under "Information Message" when failNumberFirst; else the
    // description, number and source under failTitle; no title: the engine's message.
    QString failStep, failTitle;
    bool failNumberFirst = false;
    // Work registers and summaries.
    RegisterKind kind = RegisterKind::DayBook;
    SummaryKind summary = SummaryKind::Income;
};

// The profile of a window name; null for a name that is no register.
const RegisterProfile* registerProfile(const QString& name);

class VoucherRegisterWindow : public ReportCriteriaWindow {
    Q_OBJECT
public:
    VoucherRegisterWindow(const RegisterProfile& profile, QWidget* parent = nullptr);

    const RegisterProfile& profile() const { return m_profile; }
    qint64 lngTempId() const { return runId(); }
    bool blnTempRows() const { return m_rows; }

    AllOrSelected* cashBank = nullptr;
    AllOrSelected* lineAccount = nullptr;
    QRadioButton* optSortDt = nullptr;
    QRadioButton* optSortNo = nullptr;
    QComboBox* cmbList = nullptr;
    QCheckBox* ChkPref = nullptr;
    QLineEdit* TxtPref = nullptr;

    // What the window hands its template for the present criteria.
    TemplateRun templateRun() const;
    QString title() const;

protected:
    bool validate() override;
    void run() override;

private:
    int chosenList() const;
    // The named file of a File output (true for the other outputs); an empty
    // name is refused with its message.
    bool outputFile();
    void output(const TemplateRun& t);

    RegisterProfile m_profile;
    bool m_rows = false;
    std::optional<report::Destination> m_dest;
    QString m_file;
};

} // namespace vv::reports
