#pragma once
// "ReNumber Vouchers": picks a type (item documents or vouchers), lists the
// prefixes in use, and renumbers one series from a start number under a new
// prefix (renumber.h does the work in one transaction; the window shows the
// progress and the messages before and after it).

#include <QStringList>
#include <QWidget>

class QComboBox;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;

namespace vv::vouchers {

class FrmReNumVchr : public QWidget {
    Q_OBJECT
public:
    explicit FrmReNumVchr(QWidget* parent = nullptr);
    ~FrmReNumVchr() override;

    Q_INVOKABLE void CmdShowSp_Click();
    Q_INVOKABLE void CmdShowFile1_Click();
    Q_INVOKABLE void CmdReNum_Click();

    int mode() const { return m_mode; }
    const QStringList& docTypes() const { return m_docTypes; }

    QComboBox* CboDocSP;
    QPushButton* CmdShowSp;
    QComboBox* CboDocFile1;
    QPushButton* CmdShowFile1;
    QListWidget* LstPref;
    QLineEdit* TxtNewPref;
    QLineEdit* TxtDocNo;
    QPushButton* CmdReNum;
    QPushButton* CmdClose;
    QProgressBar* PrgBar1;

private:
    void showPrefixes(QComboBox* list, bool itemDocuments);
    void run(bool itemDocuments);

    int m_mode = 0;          // 0 nothing listed yet, 1 item documents, 2 vouchers
    QStringList m_docTypes;  // the type codes of the last Show List
};

} // namespace vv::vouchers
