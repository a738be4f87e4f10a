/*
 * Lets a clerk pick or type a product name in a list laid over a grid cell, and hands the product
 * found to the owner through callbacks. The owner fills the list for a company and opens it on a
 * row; take then runs on Enter, on a choice from the list or when the focus leaves. It works on
 * the grid's current row, and the cellDone flag keeps one edit from being taken twice.
 */
#include "entries/common/productnamelist.h"

#include "common/masterlists.h"
#include "entries/common/itemgrid.h"
#include "platform/db/connection.h"
#include "platform/ui/keyboard.h"
#include "platform/ui/messages.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QTimer>

namespace vv::entries {

QString notFoundText(const QString& message, const QString& typed, bool typedFirst)
{
    const QString lineBreak = QStringLiteral("\r\n");
    return typedFirst ? typed + lineBreak + message : message + lineBreak + typed;
}

ProductNameList::ProductNameList(ItemGrid* grid, int codeCol, int nameCol, int idCol)
    : QObject(grid), m_grid(grid), m_codeCol(codeCol), m_nameCol(nameCol), m_idCol(idCol)
{
    m_list = new QComboBox(grid);
    m_list->setObjectName(QStringLiteral("cmbPrd"));
    m_list->setEditable(true);
    m_list->setInsertPolicy(QComboBox::NoInsert);
    m_list->hide();
    grid->addEditor(m_list, [this] { return take(true); });
    ui::setTag(m_list, ui::NoEnterTag);
    ui::onKeyPress(m_list, [this](int& k) {
        if (k == '\'')
            k = 0;
        else if (k == ui::KeyAsciiEnter) {
            k = 0;
            // The Enter that chose from the dropped list has taken the
            // product already: the list is down, and the line is not filled
            // (nor the cursor moved) a second time.
            if (m_list->isVisible())
                take(true);
        }
    });
    connect(m_list, &QComboBox::activated, this, [this] {
        if (m_list->isVisible())
            take(true);
    });
    // Focus lost to the list's own dropped view, or to a widget the grid keeps its editor for, is
    // not a leave, and neither is a cell already done; take(false) runs only when none of these
    // holds.
    ui::onFocus(m_list, [this] { ui::dropDown(m_list); }, [this] {
        if (!m_grid->cellDone() && m_list->isVisible() && !m_list->view()->isVisible() && !m_grid->keepsEditor())
            take(false);
    });
}

void ProductNameList::fill(db::Connection& mst, int companyId)
{
    (void)mst;
    fillMasterList(m_list, MasterKind::Product,
                   QStringLiteral("Select PrdName, PrdId from PrdMst where NewId = ? order by PrdName"), {companyId});
    m_list->setCurrentIndex(-1);
}

void ProductNameList::open(int row, int key)
{
    m_grid->openListEditor(m_list, key);
    // These keys type no name, so the line's own product is shown; any other key starts a new
    // name.
    if (key == ui::KeyAsciiSpace || key == ui::KeyAsciiBack || key == 0) {
        const int i = m_list->findData(int(m_grid->num(row, m_idCol)));
        if (i >= 0)
            m_list->setCurrentIndex(i);
    }
}

bool ProductNameList::take(bool enter)
{
    m_grid->setCellDone(true);
    const int row = m_grid->row();
    const QString typed = m_list->currentText();
    auto close = [this] {
        m_list->hide();
        m_grid->setFocus();
    };
    if (typed.trimmed().isEmpty()) {
        // Enter empties the code too; leaving the list empties the product and its name.
        m_grid->setTextMatrix(row, m_idCol, QString());
        m_grid->setTextMatrix(row, m_nameCol, QString());
        if (enter)
            m_grid->setTextMatrix(row, m_codeCol, QString());
        close();
        // The last row is the entry row and stays: with 5 rows, row 3 can be removed but row 4 is
        // only emptied.
        if ((!enter || enterEmptyRemovesLine) && row < m_grid->rows() - 1 && removeLine)
            removeLine(row);
        return true;
    }
    int found = -1;
    for (int i = 0; i < m_list->count(); ++i)
        if (m_list->itemText(i).trimmed().compare(typed.trimmed(), Qt::CaseInsensitive) == 0) {
            found = i;
            break;
        }
    if (found < 0) {
        ui::MsgBox(notFoundText(QStringLiteral("The following product not found in master."), typed, typedFirst),
                   notFoundIcon, QStringLiteral("Informative message"));
        // The cell is open again, and the focus returns only after the current focus change has
        // run its course.
        m_grid->setCellDone(false);
        QTimer::singleShot(0, m_list, [this] {
            if (m_list->isVisible())
                m_list->setFocus();
        });
        return false;
    }
    // The name cell keeps the name as the clerk typed it; the code comes from the master.
    m_grid->setTextMatrix(row, m_nameCol, typed);
    // Set before the callback, because taken may ask byEnter() while it runs.
    m_byEnter = enter;
    if (taken)
        taken(row, m_list->itemData(found).toInt());
    close();
    if (enter && movesRight)
        m_grid->moveRight();
    return true;
}

} // namespace vv::entries
