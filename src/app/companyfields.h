#pragma once
// The company's fields, shared by the window that creates a company and the one
// that edits it: the same controls, names, captions and layout.

#include "app/company.h"

#include <QComboBox>
#include <QLineEdit>
#include <vector>

class QGridLayout;

namespace vv::app {

class CompanyFields {
public:
    // Creates the controls on the window, in the order Enter walks them.
    explicit CompanyFields(QWidget* window);

    // Lays the fields out in two columns (label, field, label, field) from the
    // top of the grid. Returns the first free row of the left and right columns.
    std::pair<int, int> layOut(QGridLayout* grid);

    void show(const CompanyInfo& info);
    // What the fields hold; typeId is 0 while no type is chosen. The period is the window's.
    CompanyInfo read() const;

    QLineEdit* name() const { return m_edits.front(); }
    QComboBox* type() const { return m_type; }

private:
    QWidget* m_window;
    std::vector<QLineEdit*> m_edits;  // in the order of the field table
    QComboBox* m_type;
};

} // namespace vv::app
