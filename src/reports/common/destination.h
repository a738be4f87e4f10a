#pragma once
// Where a report goes, on the print-dialog frame the report windows are made
// of: optScreen "&Screen", optPrinter "&Printer", optFile "&File" in the frame
// frDest "Destination", the file box txtFileName ("File Name") and the frame
// frPrMode "Print Mode" with optTextMode "&Text Mode" / optWinMode
// "&Window Mode", and, by variant, "Selected Pages" chSelPg with its page box
// txtPgNo ("From Page No. ") and the paper options OptA4 "A4 Size" / Opt12
// "12 inch".
//
// Enabling, per variant (Screen chosen when the window opens):
//   Books      Screen: box and frame off; Printer: frame on; File: box on.
//              chSelPg switches txtPgNo (off when the window opens).
//   Registers  no Print Mode frame; File switches the box, the others not.
//   Statements as Books, with the paper options in the frame.

#include "printing/dialogs/printdialog.h"

#include <QString>
#include <optional>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QRadioButton;

namespace vv::reports {

// Valuation: the outputs "Screen", "Printer", "File" with no key letters and
// the file box "File Name :" always open (the stock valuation family).
enum class DestinationVariant { Books, Registers, Statements, Valuation };

inline const QString kEnterPageNo = QStringLiteral("Enter Page No.");

// The print-dialog profile of a variant, for a window of that name and caption.
printing::dialogs::PrintDialogProfile destinationProfile(DestinationVariant v, const QString& name,
                                                          const QString& caption);

// The variant's own controls on a frame built from that profile.
class Destination {
public:
    Destination(printing::dialogs::PrintDialog& frame, DestinationVariant variant);

    using Output = printing::dialogs::PrintDialog::Output;
    Output output() const { return m_frame.output(); }
    bool textMode() const;  // Text Mode chosen (Window Mode otherwise)

    QCheckBox* chSelPg = nullptr;
    QLineEdit* txtPgNo = nullptr;
    QRadioButton* OptA4 = nullptr;
    QRadioButton* Opt12 = nullptr;
    QGroupBox* Frame2 = nullptr;  // Statements: "Setting", off in Window Mode

    // The first page group of a printer run: 1 unless "Selected Pages" is
    // ticked, else the page box's number; an empty box shows "Enter Page
    // No.", takes the focus and gives nothing.
    std::optional<int> firstPage() const;
    // The same as the file output reads it: an empty box reads 0. A page
    // number that is no whole number or too large is refused with its
    // message, the focus in the box, and gives nothing.
    std::optional<int> filePage() const;
    // The file of the File output in `folder`: an empty name, or one that is
    // not a plain file name (a folder part, ".."), shows "Please enter
    // correct file name.", takes the focus and gives nothing.
    std::optional<QString> filePath(const QString& folder) const;
    // Lines per page of the statements' text: 65 for "A4 Size", 69 for "12 inch".
    int pageLines() const;

private:
    printing::dialogs::PrintDialog& m_frame;
    DestinationVariant m_variant;
};

} // namespace vv::reports
