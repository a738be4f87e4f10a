#pragma once
// "Company Information" for the open company: edits its row after creation.

#include "app/companyfields.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

namespace vv::app {

class frmCmpEdtVevare : public QWidget {
    Q_OBJECT
public:
    explicit frmCmpEdtVevare(QWidget* parent = nullptr);

    // Save as the button does; true when the row was written.
    bool save();

protected:
    void showEvent(QShowEvent* event) override;
    // Edits not saved are asked about first, by every way of closing.
    void closeEvent(QCloseEvent* event) override;

private:
    void fill();

    int m_companyId = 0;  // the company shown, 0 when none was open
    bool m_told = false;  // the no-company message has been shown
    CompanyInfo m_shown;  // the row as the boxes showed it when the window opened
    bool m_saved = false;  // saved, or the edits dropped: the window closes without asking
    CompanyFields m_fields;
    QPushButton *cmdsave, *cmdclose;
};

} // namespace vv::app
