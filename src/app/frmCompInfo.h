#pragma once
// "Company Information": creates a company with its first financial year.

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

namespace vv::app {

class frmCompInfo : public QWidget {
    Q_OBJECT
public:
    explicit frmCompInfo(QWidget* parent = nullptr);
    ~frmCompInfo() override;

    // Save as the button does; true when the company was created.
    bool save();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* addText(const char* name, int maxLength = 0);
    void checkPeriod();

    QLineEdit *txtname, *txtsname, *txtaddr, *txtAddr2, *txtcity, *txtpin, *txtstate, *txtphone, *txtfax,
        *txtemail, *txturl, *txtregadd, *txtRegAdd2, *txtregcity, *txtregpin, *txtcstno, *txtmstno,
        *txtexrgno, *txtexrange, *txtexdiv, *txtexcomm, *txteccno;
    QComboBox* cboType;
    QDateEdit *dtpFinDate, *DTPToDt;
    QPushButton *cmdsave, *cmdclose;
};

} // namespace vv::app
