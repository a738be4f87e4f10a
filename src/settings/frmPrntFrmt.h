#pragma once
// "Document Print Format Definition": per document kind, the report template
// (with its heading) and the text layout the company prints it with, chosen
// from the catalogue of formats; a template format may be renamed here.

#include <QWidget>
#include <optional>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace vv::settings {

class frmPrntFrmt : public QWidget {
    Q_OBJECT
public:
    explicit frmPrntFrmt(QWidget* parent = nullptr);

    // Save as the button does; true when the choices were stored.
    bool save();

private:
    void fillList();
    void lstPrnt_Click();
    void cboPrnt_Click();

    int m_docId = 0;
    // The template format last picked: the one Save renames and stores.
    std::optional<qint64> m_picked;

    QGroupBox* Frame1 = nullptr;
    QListWidget* lstPrnt = nullptr;
    QComboBox *cboPrnt = nullptr, *cboText = nullptr;
    QLineEdit *txtPrnt = nullptr, *txtNewName = nullptr;
    QLabel* Label4 = nullptr;
    QPushButton *cmdSave = nullptr, *cmdClose = nullptr;
};

} // namespace vv::settings
