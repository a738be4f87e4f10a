#pragma once
// "Company Information": creates a company with its first financial year.

#include "app/companyfields.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>
#include <memory>

namespace vv::db {
class Connection;
}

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

    // The settings file, held open while the window lives; one that cannot be
    // opened is said as the window opens.
    std::unique_ptr<db::Connection> m_settings;
    CompanyFields m_fields;
    QDateEdit *dtpFinDate, *DTPToDt;
    QPushButton *cmdsave, *cmdclose;
};

} // namespace vv::app
