/*
 * Builds the order, dispatch and freight inputs on a window, moves an ItemDoc's values into them
 * and gathers them back. The two parts are optional: the build methods fill pointers that start
 * null, and the other methods skip what is null, so building must come before layOut, wire and
 * show. Freight terms outside the two fixed choices survive a round trip as a tagged list entry,
 * which show adds, gather recognises and dropStoredFreightType removes.
 */
#include "entries/common/dispatchfields.h"

#include "common/libnum.h"
#include "platform/db/value.h"
#include "platform/ui/datepicker.h"
#include "platform/ui/keyboard.h"
#include "platform/ui/numbers.h"
#include "platform/ui/validate.h"
#include "platform/ui/wholetext.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLineEdit>

namespace vv::entries {

namespace {
// gather recognises a choice by these texts, but show picks it by position, so the list must keep
// "To Pay" at 0 and "Paid" at 1.
const QString kToPay = QStringLiteral("To Pay");
const QString kPaid = QStringLiteral("Paid");
// The item data of the entry that shows stored terms other than these two.
const QVariant kStoredEntry = QStringLiteral("stored");
} // namespace

// The window is the Qt parent of this object and of the inputs, and deletes them with itself;
// nothing is freed here.
DispatchFields::DispatchFields(QWidget* window) : QObject(window), m_window(window) {}

void DispatchFields::buildBoxes()
{
    auto box = [this](const char* name, int length) {
        auto* e = new QLineEdit(m_window);
        e->setObjectName(QString::fromLatin1(name));
        e->setMaxLength(length);
        return e;
    };
    auto date = [this](const char* name) {
        auto* d = new ui::DatePicker(m_window);
        d->setObjectName(QString::fromLatin1(name));
        return d;
    };
    TxtOrderNo = box("TxtOrderNo", 20);
    DTPOrderDate = date("DTPOrderDate");
    TxtDispDocNo = box("TxtDispDocNo", 20);
    DTPDispDocDate = date("DTPDispDocDate");
    TxtDispTrue = box("TxtDispTrue", 50);
    TxtDestination = box("TxtDestination", 50);
    TxtTermDelevary = box("TxtTermDelevary", 50);
}

void DispatchFields::layOut(QGridLayout* grid, int row,
                            const std::function<QWidget*(QWidget*, const QString&)>& caption) const
{
    const std::pair<QWidget*, const char*> boxes[] = {
        {TxtOrderNo, "Order No"},          {DTPOrderDate, "Order Date"},
        {TxtDispDocNo, "Dispatch Doc No"}, {DTPDispDocDate, "Dispatch Date"},
        {TxtDispTrue, "Dispatch Through"}, {TxtDestination, "Destination"},
        {TxtTermDelevary, "Terms Of Delivery"}};
    // Counts the boxes placed, not the table entries, so a box that was not built leaves no gap.
    // The fifth box (at 4) goes to the next row, caption in column 0 and box in column 1.
    int at = 0;
    for (const auto& [box, text] : boxes) {
        if (!box)
            continue;
        grid->addWidget(caption(box, QString::fromLatin1(text)), row + at / 4, (at % 4) * 2);
        grid->addWidget(box, row + at / 4, (at % 4) * 2 + 1);
        ++at;
    }
}

void DispatchFields::buildFreight()
{
    CmbFrieghtType = new QComboBox(m_window);
    CmbFrieghtType->setObjectName(QStringLiteral("CmbFrieghtType"));
    CmbFrieghtType->setEditable(false);
    CmbFrieghtType->addItems({kToPay, kPaid});
    TxtFrieghtValue = new QLineEdit(m_window);
    TxtFrieghtValue->setObjectName(QStringLiteral("TxtFrieghtValue"));
    ui::fitFigure(TxtFrieghtValue);
}

std::vector<QWidget*> DispatchFields::wire()
{
    std::vector<QWidget*> quoteless;
    for (QLineEdit* e : {TxtOrderNo, TxtDispDocNo, TxtDispTrue, TxtDestination, TxtTermDelevary, TxtFrieghtValue}) {
        if (!e)
            continue;
        ui::onFocus(e, [e] { e->selectAll(); });
        // The freight value stays out of the returned list; its number rule below governs what may
        // be typed.
        if (e != TxtFrieghtValue)
            quoteless.push_back(e);
    }
    if (TxtFrieghtValue) {
        ui::setNumberBox(TxtFrieghtValue, ui::NumberRule{QStringLiteral("Frieght Value")});
        ui::onValidate(TxtFrieghtValue, [this] { return ui::checkNumber(TxtFrieghtValue); });
    }
    if (CmbFrieghtType)
        ui::setDropDownOnFocus(CmbFrieghtType);
    return quoteless;
}

void DispatchFields::show(const itemdocs::ItemDoc& d, bool withFreight)
{
    // buildBoxes makes all seven together, so this one pointer answers for the other six.
    if (TxtOrderNo) {
        TxtOrderNo->setText(d.PONo);
        DTPOrderDate->setValue(d.PODate);
        TxtDispDocNo->setText(d.DispDocNo);
        DTPDispDocDate->setValue(d.DispDocDate);
        TxtDispTrue->setText(d.DispThrough);
        TxtDestination->setText(d.Destination);
        TxtTermDelevary->setText(d.TermsDelevary);
    }
    if (!withFreight || !CmbFrieghtType)
        return;
    // Without this, showing several documents in turn would pile up entries from earlier ones.
    dropStoredFreightType();
    const QString type = d.FreightType.trimmed();
    if (type == QLatin1String("1") || type == QLatin1String("2")) {
        CmbFrieghtType->setCurrentIndex(type == QLatin1String("1") ? 0 : 1);
    } else if (d.FreightType.isEmpty()) {
        // Nothing is selected, which gather turns back into an empty type.
        CmbFrieghtType->setCurrentIndex(-1);
    } else {
        // Any other terms are shown as stored, as an entry of their own, so
        // that a save writes them back.
        CmbFrieghtType->addItem(d.FreightType, kStoredEntry);
        CmbFrieghtType->setCurrentIndex(CmbFrieghtType->count() - 1);
    }
    TxtFrieghtValue->setText(FmtNum(d.FreightVal, 2));
}

void DispatchFields::gather(itemdocs::ItemDoc& d) const
{
    if (TxtOrderNo) {
        d.PONo = TxtOrderNo->text();
        d.PODate = DTPOrderDate->value();
        d.DispDocNo = TxtDispDocNo->text();
        d.DispDocDate = DTPDispDocDate->value();
        d.DispThrough = TxtDispTrue->text();
        d.Destination = TxtDestination->text();
        d.TermsDelevary = TxtTermDelevary->text();
    }
    if (!CmbFrieghtType)
        return;
    const int at = CmbFrieghtType->currentIndex();
    const QString freight = CmbFrieghtType->currentText();
    // The tag is tested before the text: terms stored as the word "Paid" go back as "Paid", not as
    // "2".
    if (at >= 0 && CmbFrieghtType->itemData(at) == kStoredEntry)
        d.FreightType = freight;
    else
        d.FreightType = freight == kToPay ? QStringLiteral("1") : freight == kPaid ? QStringLiteral("2") : QString();
    // Written whenever the freight inputs exist, even if show was called without freight.
    d.FreightVal = db::leadingNumber(TxtFrieghtValue->text());
}

void DispatchFields::firstFreightType()
{
    if (!CmbFrieghtType)
        return;
    dropStoredFreightType();
    CmbFrieghtType->setCurrentIndex(0);
}

void DispatchFields::dropStoredFreightType()
{
    // Runs from the end because a removal shifts the entries after it. Removing the selected entry
    // also moves the selection, so both callers set the index afterwards.
    for (int i = CmbFrieghtType->count() - 1; i >= 0; --i)
        if (CmbFrieghtType->itemData(i) == kStoredEntry)
            CmbFrieghtType->removeItem(i);
}

} // namespace vv::entries
