#pragma once
// "Print Label": shelf labels of the stored purchase or goods-received note
// whose SPId is in ctx().gSpId. The list holds one row per line with one label
// per unit received; the user unticks lines, types other counts and chooses
// one of three label sheets, and "&Print" runs the sheet over the labels of
// this run. The window stays open for another print; closing it removes this
// run's label rows.
//
// Opened by name ("frmLabel"), modally, by the purchase window's
// "Print La&bels" after it has set gSpId. Nothing is handed back.

#include "printing/labels.h"

#include <QDialog>

class QCheckBox;
class QProgressBar;
class QPushButton;
class QRadioButton;

namespace vv::ui {
class ReportList;
}

namespace vv::printing {

class frmLabel : public QDialog {
    Q_OBJECT
public:
    explicit frmLabel(QWidget* parent = nullptr);
    ~frmLabel() override;

    ui::ReportList* lvwPrd;
    QCheckBox* Check1;
    QRadioButton* optPrMode[3];
    QPushButton *cmdOk, *cmdCancel;
    QProgressBar* PrgBar;

    // The template file of a label sheet (0 to 2).
    static QString sheetTemplate(int mode);
    int chosenSheet() const;
    // The PrintIds this window's last print wrote (empty before a print).
    const LabelBlock& block() const { return m_block; }

    // Fills the list from gSpId (done when the window first shows).
    void fillList();
    // "&Print": writes this run's labels and runs the chosen sheet.
    void print();

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void done(int r) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void selectAll(bool on);
    void releaseRows();

    bool m_filled = false;
    LabelBlock m_block;
};

} // namespace vv::printing
