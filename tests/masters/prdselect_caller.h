#pragma once
// Stands for an entry window that picks products through the "Product
// Selection" popup: an item grid whose product cell opens it, or (without a
// grid) a product label under which it lies, as the batch picker has.

#include "masters/products/FrmPrdSelect.h"
#include "platform/ui/flexgrid.h"

#include <QLabel>
#include <QLineEdit>
#include <QWidget>

namespace vv::test {

class PrdSelectCaller : public QWidget {
public:
    explicit PrdSelectCaller(bool withGrid)
    {
        setObjectName(QStringLiteral("frmCallerDouble"));
        resize(700, 400);
        lblPrdName = new QLabel(QStringLiteral("Product"), this);
        lblPrdName->setObjectName(QStringLiteral("lblPrdName"));
        lblPrdName->setGeometry(40, 20, 260, 20);
        if (withGrid) {
            grid = new ui::FlexGrid(this);
            grid->setObjectName(QStringLiteral("fgMe"));
            grid->setGeometry(10, 60, 650, 300);
            grid->setFormatString(QStringLiteral("Sr.|Product Name              |Code  |Unit"));
            grid->setRows(4);
            grid->setCurrentCell(2, 1);
        }
    }

    struct Picked {
        QString name, code;
        long id = 0;
        long unit = 0;
    };

    // What an entry window does for a key typed in its product cell.
    bool pick(int keyAscii, const QString& cellText)
    {
        auto* p = masters::products::FrmPrdSelect::shared();
        p->txtPrd->setText(masters::products::FrmPrdSelect::seedText(keyAscii, cellText));
        p->frmMe = this;
        p->fgMe = grid;
        p->showModal();
        picked = {};
        picked.id = p->txtPrdId->text().toLong();
        if (p->txtPrd->text().isEmpty())
            return false;
        picked.name = p->txtPrd->text();
        picked.code = p->TxtPrdCode->text();
        picked.unit = p->TxtUnit1->text().toLong();
        if (grid) {
            grid->setTextMatrix(grid->row(), 1, picked.name);
            grid->setTextMatrix(grid->row(), 2, picked.code);
        }
        return true;
    }

    QLabel* lblPrdName;
    ui::FlexGrid* grid = nullptr;
    Picked picked;
};

} // namespace vv::test
