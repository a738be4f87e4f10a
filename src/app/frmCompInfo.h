#pragma once
// "Company Information": creates a company with its first financial year.

#include "app/companyfields.h"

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
    void checkPeriod();

    CompanyFields m_fields;
    QDateEdit *dtpFinDate, *DTPToDt;
    QPushButton *cmdsave, *cmdclose;
};

} // namespace vv::app
