#pragma once
// The frame of every print dialog: documents (bills, vouchers, challans,
// quotations, stock vouchers) and reports. A dialog is a profile of it plus
// its own OK.
//
// The frame holds the output options optScreen "&Screen", optPrinter
// "&Printer" and optFile "&File" in the frame Frame2 (Screen selected when it
// opens), an optional frame frPrMode "Print Mode" with the profile's options,
// the file box txtFileName and the buttons cmdOk "&Ok" and cmdClose "&Close".
// Enter moves to the next control (Enter on a button presses it), Esc and
// Close close the dialog, OK prints and leaves it open for another print.
// What choosing an output option switches on and off is the profile's rule.
//
// OK is the slot cmdOk_Click, public, so a window may tick the options and
// press it without showing the dialog. A template run goes through the
// report job Cr: resetReport() clears it for a new run and
// setReportDestination() points it at the chosen output.

#include "platform/report/reportjob.h"

#include <QDialog>
#include <QString>
#include <functional>
#include <vector>

class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace vv::printing::dialogs {

// What choosing an output option switches on and off.
enum class OutputRule {
    None,         // nothing: the file box and the Print Mode frame keep their state
    ModeAndFile,  // Screen: both off; Printer: the frame on, the box off; File: the box on, the frame off
    FileOnly,     // Screen and Printer: the box off; File: the box on
};

struct PrintModeOption {
    QString name;  // the option's control name ("optTextMode")
    QString caption;
};

struct PrintDialogProfile {
    QString name;  // the dialog's window name
    QString caption = QStringLiteral("Report View");
    QString outputCaption = QStringLiteral("Out Put");  // the caption of Frame2
    std::vector<PrintModeOption> printModes;           // none: no Print Mode frame
    int selectedMode = 0;                              // the mode selected when the dialog opens
    bool printModeEnabled = true;                      // the Print Mode frame when the dialog opens
    bool fileNameEnabled = true;                       // the file box when the dialog opens
    OutputRule outputRule = OutputRule::None;
    int widthTwips = 0;        // 0: as the controls need
    int heightTwips = 0;
    // The report criteria windows are this frame too: shown in the main
    // window, not modal, with their own names for the output frame and a
    // label before the file box.
    bool modal = true;
    QString outputFrameName = QStringLiteral("Frame2");
    QString fileNameLabel;  // empty: no label
    // A dialog serving several kinds names the kind handed over (gDocId) in
    // its caption when it opens and whenever it is activated; an empty text
    // keeps the caption it has.
    std::function<QString(int docKind)> kindCaption;
};

// Every print that could not reach its printer since the program started, a
// text bill's or a template's: a print command compares the count before
// and after its print.
int printerMisses();

inline const QString kNoFileNameText = QStringLiteral("Please enter correct file name.");

class PrintDialog : public QDialog {
    Q_OBJECT
    Q_PROPERTY(bool printerMissed READ printerMissed)
public:
    explicit PrintDialog(PrintDialogProfile profile, QWidget* parent = nullptr);
    ~PrintDialog() override;

    enum class Output { Screen, Printer, File };
    Output output() const;
    // The Print Mode option of that name; nullptr when the profile has none.
    QRadioButton* printMode(const QString& name) const;
    const PrintDialogProfile& profile() const { return m_profile; }
    // The last OK meant the printer and the printer could not be reached (it
    // said so): nothing was printed. A window that drove the dialog unseen
    // then shows it, for the clerk to choose the screen, a file or another
    // printer.
    bool printerMissed() const { return m_printerMissed; }

    QGroupBox* Frame2;
    QRadioButton* optScreen;
    QRadioButton* optPrinter;
    QRadioButton* optFile;
    QGroupBox* frPrMode = nullptr;
    QLineEdit* txtFileName;
    QPushButton* cmdOk;
    QPushButton* cmdClose;

    // The template run of the last OK, kept until the next one resets it.
    report::ReportJob Cr;

public slots:
    // Prints as the options say; the dialog stays open.
    virtual void cmdOk_Click() = 0;

protected:
    // "&Close" (and Esc): closes the dialog.
    virtual void cmdClose_Click() { close(); }
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

    // Clears every setting of the previous run and applies the report window
    // options (SetCrWinOpt: maximised, inside the main window).
    void resetReport();
    // Cr's destination from the output options: the preview window, the
    // printer, or the file named in the box as typed. File with an empty box
    // shows "Please enter correct file name.", puts the focus in the box and
    // gives false.
    bool setReportDestination();

    // The stored document a template run prints. Deleted on another
    // workstation meanwhile, it says "Somebody else has deleted this
    // record." and gives false: the run prints nothing (the template would
    // print an empty form), as the text layouts do.
    enum class StoredDoc { ItemDocument, Voucher, StockVoucher };
    bool documentStillStored(StoredDoc doc, qint64 id);
    // Set by an OK that prints (false at its start).
    void setPrinterMissed(bool missed) { m_printerMissed = missed; }

private:
    void applyOutputRule();
    void applyKindCaption();

    PrintDialogProfile m_profile;
    std::vector<QRadioButton*> m_modes;
    bool m_printerMissed = false;
};

} // namespace vv::printing::dialogs
