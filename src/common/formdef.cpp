#include "common/formdef.h"

#include "common/context.h"
#include "common/liberrors.h"
#include "platform/db/error.h"
#include "platform/ui/flexgrid.h"
#include "platform/ui/messages.h"

#include <QLabel>
#include <QWidget>
#include <stdexcept>
#include <vector>

namespace vv {

namespace {

struct CtrlRow {
    QString type;
    QString name;
    QString name2;
    QString lblName;
    qint64 required = 0;
    QString caption;
};

// The support contact shown when an older settings file lacks the tables.
QString supportContact()
{
    const QString br = QStringLiteral("\r\n");
    return QStringLiteral("Vantrel Software Support") + br + QStringLiteral("Customer Service Centre") + br
           + QStringLiteral("Tarnvale") + br
           + QStringLiteral("Phone and e-mail: see the support card shipped with the program");
}

void showMissingTables()
{
    ui::MsgBox(QStringLiteral("This is new release of 'Tarnvale'. Please make X1, X2 files for this company. "
                              "For assistance please contact")
                   + QStringLiteral("\r\n\r\n") + supportContact(),
               ui::vbExclamation, QStringLiteral("Important message"));
}

void showError(const ErrInfo& e)
{
    ui::MsgBox(QStringLiteral("Update customisation settings: ") + e.description + QString::number(e.number)
                   + e.source,
               ui::vbExclamation, QStringLiteral("Informative message"));
}

// A control's name answers to a stored name when it equals it, or when it is a
// member of the control array of that name ("Label1_0").
bool answersTo(const QString& objectName, const QString& stored)
{
    if (stored.trimmed().isEmpty())
        return false;  // one space stands for "no control"
    if (objectName == stored)
        return true;
    if (objectName.size() <= stored.size() + 1 || !objectName.startsWith(stored)
        || objectName.at(stored.size()) != u'_')
        return false;
    for (qsizetype i = stored.size() + 1; i < objectName.size(); ++i)
        if (!objectName.at(i).isDigit())
            return false;
    return true;
}

// The window's controls, those inside its containers included; dialogs and
// other windows it owns are not part of its layout.
void collectControls(QWidget* parent, std::vector<QWidget*>& out)
{
    for (QObject* child : parent->children()) {
        auto* w = qobject_cast<QWidget*>(child);
        if (!w || w->isWindow())
            continue;
        out.push_back(w);
        collectControls(w, out);
    }
}

ui::FlexGrid* findGrid(const std::vector<QWidget*>& controls)
{
    for (QWidget* w : controls)
        if (w->objectName().compare(QStringLiteral("Fg"), Qt::CaseInsensitive) == 0)
            if (auto* grid = qobject_cast<ui::FlexGrid*>(w))
                return grid;
    return nullptr;
}

void applyGridRow(ui::FlexGrid* grid, const CtrlRow& row)
{
    if (!grid)
        throw std::runtime_error("The window has no item grid Fg");
    const int col = int(db::leadingNumber(row.name2));
    if (row.required == 0)
        grid->setColWidth(col, 0);
    else
        grid->setTextMatrix(0, col, row.caption);
}

void applyControlRow(const std::vector<QWidget*>& controls, const CtrlRow& row)
{
    for (QWidget* w : controls) {
        const QString name = w->objectName();
        const bool isLabelName = answersTo(name, row.lblName);
        if (!isLabelName && !answersTo(name, row.name) && !answersTo(name, row.name2))
            continue;
        w->setVisible(row.required != 0);
        if (isLabelName)
            if (auto* label = qobject_cast<QLabel*>(w))
                label->setText(row.caption);
    }
}

std::vector<CtrlRow> readRows(db::Connection& cn, int companyId, int docId)
{
    const db::Recordset rs = cn.query(
        QStringLiteral("Select FormDef2.CtrlType, FormDef2.CtrlName, FormDef2.CtrlName2, FormDef2.CtrlLblName, "
                       "FormDef2.Required, FormDef2.CtrlCaption from FormDef1, FormDef2 where "
                       "FormDef1.FormDef1Id = FormDef2.FormDef1Id and FormDef1.NewId = ? and FormDef1.DocId = ? "
                       "order by FormDef2.CtrlType COLLATE NOCASE, FormDef2.FormDef2Id"),
        {companyId, docId});
    std::vector<CtrlRow> rows;
    rows.reserve(rs.size());
    for (const auto& r : rs.rows())
        rows.push_back({r[0].toString(), r[1].toString(), r[2].toString(), r[3].toString(), r[4].toInt(),
                        r[5].toString()});
    return rows;
}

} // namespace

void ApplyFormDef(QWidget* window, int docId)
{
    db::Connection* cn = ctx().gCnSet.get();
    if (!window || !cn)
        return;

    std::vector<CtrlRow> rows;
    try {
        rows = readRows(*cn, ctx().gNewId, docId);
    } catch (const db::Error& e) {
        if (e.isMissingTable())
            showMissingTables();
        else
            showError(errInfo(e));
        return;
    } catch (...) {
        showError(currentErrInfo());
        return;
    }
    if (rows.empty())
        return;

    std::vector<QWidget*> controls;
    collectControls(window, controls);
    ui::FlexGrid* grid = findGrid(controls);

    for (const CtrlRow& row : rows) {
        try {
            if (row.type.compare(QStringLiteral("FG"), Qt::CaseInsensitive) == 0)
                applyGridRow(grid, row);
            else
                applyControlRow(controls, row);
        } catch (...) {
            showError(currentErrInfo());
        }
    }
}

} // namespace vv
