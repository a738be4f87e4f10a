#pragma once
// The product master: the company's products as a tree of main groups, sub
// groups and products with their counts, and the buttons that add, edit and
// delete groups and products and open a product's rates, taxes and unit
// conversions. One instance, loaded hidden at login; Close hides it.

#include "masters/products/prdtree.h"

#include <QWidget>

class QGroupBox;
class QLabel;
class QPushButton;

namespace vv::ui {
class CheckTree;
}

namespace vv::masters::products {

class FrmProductMaster : public QWidget {
    Q_OBJECT
    // Read and written by the windows this one opens.
    Q_PROPERTY(bool blnAdd MEMBER blnAdd)
    Q_PROPERTY(bool blnAddOk MEMBER blnAddOk)
    Q_PROPERTY(int intId MEMBER intId)
public:
    explicit FrmProductMaster(QWidget* parent = nullptr);

    // Rebuilds the tree and the counts from the masters file; a failure is
    // reported as the window's loading step.
    Q_INVOKABLE void PopTView();

    bool blnAdd = false;
    bool blnAddOk = false;
    int intId = 0;

    ui::CheckTree* TView1 = nullptr;
    QLabel* lblMnGr = nullptr;
    QLabel* lblSubGr = nullptr;
    QLabel* lblPrd = nullptr;
    QPushButton *CmdMAdd, *CmdMEdit, *CmdMDelete;
    QPushButton *CmdAdd, *CmdEdit, *CmdDelete;
    QPushButton *CmdPAdd, *CmdpEdit, *CmdpDelete, *CmdRate, *CmdTax, *CmdUnitCnv, *cmdSearch;
    QPushButton *CmdPrint, *CmdClose;

    // The kind letter of the node last chosen ("G", "S", "P"; "" for the root or none).
    const QString& selectionMark() const { return m_mark; }
    // The key of the selected node ("" for none).
    QString selectedKey() const;

private:
    void applyButtons(const Buttons& b);
    void onNodeChosen();
    // Rebuilds the tree; a failure goes to the step that asked for it.
    void rebuild();
    void buildTree();
    int nodeOf(const QString& key) const;
    void selectKey(const QString& key);
    void expandKey(const QString& key);
    QString parentKey(const QString& key) const;
    bool rootSelected() const;
    void refuse(const QString& text, const QString& title);
    void takeId();
    // Opens a registered window modally; false when there is no such window.
    bool openByName(const QString& name, const std::vector<std::pair<QByteArray, QVariant>>& members,
                    const QByteArray& callFirst = {});

    void mainAdd();
    void mainEdit();
    void mainDelete();
    void subAdd();
    void subEdit();
    void subDelete();
    void productAdd();
    void productEdit();
    void productDelete();
    void rateOrTax(const QString& window, const QString& step);
    void unitConversion();
    void search();
    void print();
    void closeWindow();

    QString m_mark;
    bool m_subGrpFlag = false;
    QString m_remembered;  // key of the node chosen when an action started
};

} // namespace vv::masters::products
