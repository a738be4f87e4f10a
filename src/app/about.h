#pragma once
// The About window: the program's name, its maker and the maker's products.

#include <QDialog>

namespace vv::app {

class frmAbout : public QDialog {
    Q_OBJECT
public:
    explicit frmAbout(QWidget* parent = nullptr);
};

} // namespace vv::app
