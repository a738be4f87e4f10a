/*
 * Lists the stored dates of a product and hands the chosen one to the caller's date picker. A
 * subclass fetches its dates in PopListView and passes them to fill, which resets the choice;
 * clicks and navigation keys then update m_chosen through takeSelected. Ok writes m_chosen to the
 * picker given by setTarget, so the opener calls setTarget and PopListView before the user can
 * press Ok.
 */
#include "masters/products/datesearch.h"

#include "common/context.h"
#include "masters/products/mastersfile.h"
#include "services/masters/products/prdrates.h"
#include "masters/products/prdtaxes.h"
#include "masters/products/steperror.h"
#include "platform/ui/datepicker.h"
#include "platform/ui/keyboard.h"
#include "platform/ui/messages.h"
#include "platform/ui/reportlist.h"
#include "platform/ui/twips.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace vv::masters::products {

namespace {
constexpr int ColDate = 0;
constexpr int ColAscDate = 1;
} // namespace

DateSearchDialog::DateSearchDialog(const char* name, const QString& caption, const QString& heading, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QString::fromLatin1(name));
    setWindowTitle(caption);
    resize(ui::twipsToPixels(3800), ui::twipsToPixels(4200));
    lvwDoc = new ui::ReportList(this);
    lvwDoc->setObjectName(QStringLiteral("lvwDoc"));
    lvwDoc->addColumn(heading, 3000);
    // Width 0 hides the column, yet its text is still used for sorting and for reading the chosen
    // date back.
    lvwDoc->addColumn(QStringLiteral("AscDate"), 0);
    cmdDoc_0 = new QPushButton(QStringLiteral("&Ok"), this);
    cmdDoc_0->setObjectName(QStringLiteral("cmdDoc_0"));
    cmdDoc_1 = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdDoc_1->setObjectName(QStringLiteral("cmdDoc_1"));
    for (QPushButton* b : {cmdDoc_0, cmdDoc_1})
        b->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdDoc_0);
    buttons->addWidget(cmdDoc_1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lvwDoc, 1);
    layout->addLayout(buttons);
    ui::setEnterAsTab(this);

    connect(cmdDoc_0, &QPushButton::clicked, this, [this] { cmdDoc_Click(0); });
    connect(cmdDoc_1, &QPushButton::clicked, this, [this] { cmdDoc_Click(1); });
    connect(lvwDoc, &ui::ReportList::itemClick, this, [this](int) { takeSelected(); });
    ui::onKeyUp(lvwDoc, [this](int key, Qt::KeyboardModifiers) {
        // Qt numbers these keys in a row: Home, End, Left, Up, Right, Down, PageUp, PageDown. One
        // range test therefore covers the keys that can move the selection.
        if (key >= Qt::Key_Home && key <= Qt::Key_PageDown)
            takeSelected();
    });
    // Any heading sorts by the hidden yyyyMMdd text, oldest first.
    connect(lvwDoc, &ui::ReportList::columnClick, this, [this](int) {
        lvwDoc->setSortKey(ColAscDate);
        lvwDoc->setSortOrder(Qt::AscendingOrder);
        lvwDoc->setSorted(true);
    });
}

void DateSearchDialog::fill(const std::vector<QDate>& dates, const QString& noneMessage)
{
    lvwDoc->clearItems();
    // Cleared before the empty test, so a date from an earlier fill cannot be passed on when the
    // new list has none.
    m_chosen = QDate();
    if (dates.empty()) {
        ui::MsgBox(noneMessage, ui::vbInformation, QStringLiteral("Search for Voucher"));
        lvwDoc->setEnabled(false);
        cmdDoc_0->setEnabled(false);
        return;
    }
    // Undoes the disabling above when the same dialog is filled again with dates.
    lvwDoc->setEnabled(true);
    cmdDoc_0->setEnabled(true);
    // As text, 05/02/2024 sorts before 31/01/2024 although it is the later day. The second form,
    // 20240205 against 20240131, sorts in date order.
    for (const QDate& d : dates)
        lvwDoc->addItem(QStringList{d.toString(QStringLiteral("dd/MM/yyyy")), d.toString(QStringLiteral("yyyyMMdd"))});
    lvwDoc->setSortKey(ColAscDate);
    lvwDoc->setSortOrder(Qt::AscendingOrder);
    // Ok works without a click because the first date is preset. The caller must pass the dates
    // oldest first for this to be the oldest.
    m_chosen = dates.front();
}

void DateSearchDialog::takeSelected()
{
    const int row = lvwDoc->selectedRow();
    // Read from the row itself and not from the vector, so the date is right however the list is
    // sorted. With no row selected, the earlier choice stands.
    if (row >= 0)
        m_chosen = QDate::fromString(lvwDoc->text(row, ColAscDate), QStringLiteral("yyyyMMdd"));
}

void DateSearchDialog::cmdDoc_Click(int index)
{
    // The picker is set before accept closes the dialog, so it already holds the date when the
    // opener continues. Without a target or a valid date, Ok just closes.
    if (index == 0 && m_target && m_chosen.isValid())
        m_target->setValue(m_chosen);
    if (index == 0)
        accept();
    else
        reject();
}

frmSearchRate::frmSearchRate(QWidget* parent)
    : DateSearchDialog("frmSearchRate", QStringLiteral("Search Rate"), QStringLiteral("Rate Date"), parent)
{
}

void frmSearchRate::PopListView(int lngPrdId, int intUnitId)
{
    try {
        // The dates are fetched before fill is entered. If that throws, the list and the chosen
        // date stay as they were.
        fill(rateDates(mastersFile(), ctx().gNewId, lngPrdId, intUnitId),
             QStringLiteral("There is no Rate Entries for this Product with selected unit."));
    } catch (const std::exception& e) {
        stepError(QStringLiteral("(PopListView) "), e);
    }
}

frmSearchTax::frmSearchTax(QWidget* parent)
    : DateSearchDialog("frmSearchTax", QStringLiteral("Search Tax"), QStringLiteral("Tax Date"), parent)
{
}

void frmSearchTax::PopListView(int lngPrdId)
{
    try {
        fill(taxDates(mastersFile(), ctx().gNewId, lngPrdId), QStringLiteral("There is no Tax Entries for this Product."));
    } catch (const std::exception& e) {
        stepError(QStringLiteral("(PopListView) "), e);
    }
}

} // namespace vv::masters::products
