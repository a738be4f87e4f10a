/*
 * Lets a grid row's godown be picked from a list laid over the cell, and writes the choice into
 * two cells of that row, name and id. Opening refills the list from the master and selects the
 * entry matching the row's id; Enter checks the choice, writes both cells and hands the keyboard
 * back to the grid. One form looks typed names up in the master, the other takes the selected
 * entry, which can show stock beside the name.
 */
#include "entries/common/linegodown.h"

#include "common/context.h"
#include "entries/common/itemgrid.h"
#include "platform/db/connection.h"
#include "platform/ui/keyboard.h"
#include "platform/ui/messages.h"

#include <QAbstractItemView>
#include <QComboBox>

namespace vv::entries {

LineGodown::LineGodown(ItemGrid* grid, Form form, int nameCol, int idCol)
    : QObject(grid), m_grid(grid), m_form(form), m_nameCol(nameCol), m_idCol(idCol)
{
    m_list = new QComboBox(grid);
    m_list->setObjectName(QStringLiteral("CboGdn"));
    m_list->setEditable(form == Form::Names);
    m_list->setInsertPolicy(QComboBox::NoInsert);
    m_list->hide();
    // Registered with the grid, so commitOpenEditor takes the list's value through the same
    // enter() as the key does.
    grid->addEditor(m_list, [this] { return enter(); });
    ui::setTag(m_list, ui::NoEnterTag);
    ui::onKeyPress(m_list, [this](int& k) {
        if (k == ui::KeyAsciiEnter)
            enter();
        // The stock form takes no typed key unless its list takes them; the apostrophe is always
        // dropped. Only Enter takes a godown: an entry picked by the mouse or a key is taken by the
        // Enter after it.
        if ((m_form == Form::NamesWithStock && !listTakesKeys) || k == '\'' || k == ui::KeyAsciiEnter)
            k = 0;
    });
    // Focus moving into the dropped list is no leaving. Any other loss hides the list with the
    // cells untouched, since only enter() writes them.
    ui::onFocus(m_list, [this] { ui::dropDown(m_list); }, [this] {
        if (!m_list->view()->isVisible() && !m_grid->keepsEditor())
            m_list->hide();
    });
}

void LineGodown::fill(long prdId)
{
    const Context& c = ctx();
    m_list->clear();
    // A godown without a LocId counts as belonging to the current location, so it is listed
    // everywhere.
    const db::Recordset rs = c.gCnMst->query(
        QStringLiteral("Select GdnName, GdnId from GdnMst where NewId = ? and coalesce(LocId, ?) = ? order by GdnName"),
        {c.gNewId, c.gLocId, c.gLocId});
    const bool withStock = m_form == Form::NamesWithStock;
    // stockTexts is asked once for the whole list and takes precedence; stockText is asked once
    // per godown.
    const std::map<qint64, QString> stocks = withStock && stockTexts ? stockTexts(prdId) : std::map<qint64, QString>{};
    for (const auto& r : rs.rows()) {
        QString text = r[0].toString();
        if (withStock && stockTexts) {
            if (const auto it = stocks.find(r[1].toInt()); it != stocks.end())
                text += it->second;
        } else if (withStock && stockText) {
            text += QLatin1Char(' ') + stockText(prdId, r[1].toInt());
        }
        m_list->addItem(text, r[1].toInt());
    }
    // The blank entry carries id 0, which is also what an empty id cell reads as, so such a row
    // opens on it.
    if (m_form == Form::NamesWithStock)
        m_list->addItem(QStringLiteral(" "), 0);
}

void LineGodown::open(int row, int keyAscii)
{
    fill(productCol >= 0 ? long(m_grid->num(row, productCol)) : 0);
    // Must follow fill(), which clears the list. An id not listed gives index -1, which enter()
    // refuses in the stock form.
    m_list->setCurrentIndex(m_list->findData(int(m_grid->num(row, m_idCol))));
    if (m_form == Form::NamesWithStock)
        m_grid->placeOver(m_list, false);
    else
        m_grid->openListEditor(m_list, keyAscii);
}

bool LineGodown::enter()
{
    const int row = m_grid->row();
    qint64 gdn = 0;
    QString name;
    if (m_form == Form::NamesWithStock) {
        const int i = m_list->currentIndex();
        if (i < 0) {
            ui::MsgBox(QStringLiteral("Please Select Godown"), ui::vbInformation);
            return false;
        }
        gdn = m_list->itemData(i).toInt();
        name = m_list->itemText(i);
    } else {
        name = m_list->currentText();
        if (name.trimmed().isEmpty()) {
            ui::MsgBox(QStringLiteral("Please Select Godown"), ui::vbInformation);
            return false;
        }
        const Context& c = ctx();
        // Case and outer spaces are ignored: " main " finds "MAIN", though the cell keeps the text
        // as typed.
        const db::Recordset rs = c.gCnMst->query(
            QStringLiteral("Select GdnId from GdnMst where NewId = ? and coalesce(LocId, ?) = ? and "
                           "upper(trim(GdnName)) = upper(trim(?))"),
            {c.gNewId, c.gLocId, c.gLocId, name});
        gdn = rs.empty() ? 0 : rs[0].toInt();
        if (gdn <= 0) {
            ui::MsgBox(QStringLiteral("Godwn not found in the master."), ui::vbInformation, QStringLiteral("Message"));
            return false;
        }
    }
    m_grid->setCellDone(true);
    m_list->hidePopup();
    m_grid->setTextMatrix(row, m_nameCol, name);
    m_grid->setTextMatrix(row, m_idCol, QString::number(gdn));
    // The keyboard goes back to the grid, as from every list over a cell,
    // before the list goes (so it passes through no other control).
    if (m_grid->isEnabled())
        m_grid->setFocus();
    m_list->hide();
    // Runs last, when both cells already hold the new godown.
    if (taken)
        taken(row, gdn);
    return true;
}

qint64 LineGodown::godownOf(int row) const { return qint64(m_grid->num(row, m_idCol)); }

} // namespace vv::entries
