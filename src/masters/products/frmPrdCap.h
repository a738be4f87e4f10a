#pragma once
// "Product Caption": the captions of the five parts of product names.

#include <QLineEdit>
#include <QPushButton>
#include <QWidget>
#include <array>

namespace vv::masters::products {

class frmPrdCap : public QWidget {
    Q_OBJECT
public:
    explicit frmPrdCap(QWidget* parent = nullptr);

    // Shows the company's row again (every time the window becomes active).
    void showRow();
    void save();

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    int ask(const QString& text, int buttons, const QString& title = QString());

    std::array<QLineEdit*, 5> txtCap{};
    QPushButton *cmdSave, *cmdClose;
    bool m_asking = false;  // our own message is up: its closing is no new activation
};

} // namespace vv::masters::products
