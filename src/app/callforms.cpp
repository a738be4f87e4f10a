#include "app/callforms.h"

#include "app/VUZIrudiv.h"
#include "common/context.h"
#include "common/liberrors.h"
#include "common/libfun01.h"
#include "platform/db/connection.h"
#include "platform/ui/messages.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <optional>
#include <limits>

namespace vv::app {

namespace {

void showTrapped(const QString& label)
{
    const ErrInfo e = currentErrInfo();
    ui::MsgBox(label + QString::number(e.number) + QStringLiteral(" ") + e.description, ui::vbInformation,
               QStringLiteral("Information Message"));
}

VUZIrudiv& mainWindow()
{
    auto* w = qobject_cast<VUZIrudiv*>(ctx().gMdiForm);
    if (!w)
        throw db::Error(db::Error::Kind::Other, 91, QStringLiteral("Object variable or With block variable not set"));
    return *w;
}

db::Value voucherKind(long voucherId, db::Connection* cnYear, bool& refused)
{
    return GetFldVal(cnYear, QStringLiteral("Select DocId from File1 where File1Id = ?"), {voucherId}, refused);
}

// The strict whole-number conversion: a number, or a text that is one, rounded
// half to even; anything else is a type mismatch.
int toWholeNumber(const db::Value& v)
{
    double d = 0;
    if (v.isNumber()) {
        d = v.toDouble();
    } else {
        bool ok = false;
        d = v.toString().trimmed().toDouble(&ok);
        if (!ok)
            throw db::Error(db::Error::Kind::Other, 13, QStringLiteral("Type mismatch"));
    }
    d = std::nearbyint(d);
    if (d < std::numeric_limits<int>::min() || d > std::numeric_limits<int>::max())
        throw db::Error(db::Error::Kind::Other, 6, QStringLiteral("Overflow"));
    return static_cast<int>(d);
}

// The window of an accounting voucher's kind; nullptr for any other kind.
const char* voucherWindow(int kind)
{
    switch (kind) {
    case 62: return "frmCashDep";
    case 63: return "frmCashWi";
    case 67: case 136: return "frmRecVchrWP";
    case 68: return "frmPayVchrWP";
    case 69: case 138: case 139: return "frmJVWP";
    case 70: case 137: return "frmJVDbtWP";
    case 71: return "frmJVCdtWP";
    default: return nullptr;
    }
}

// A document no window of this program shows is said to be so.
void showNoWindow()
{
    ui::MsgBox(QStringLiteral("There is no entry window for this document."), ui::vbInformation,
               QStringLiteral("Information Message"));
}

// The windows of the accounting vouchers, for both kinds of voucher; any other kind has none.
void openVoucherWindow(int kind)
{
    const char* window = voucherWindow(kind);
    if (!window) {
        showNoWindow();
        return;
    }
    mainWindow().openWindow(QString::fromLatin1(window));
}

// The trading documents open in the window the entry-form setting of their
// menu names; the stored names of the windows that show each kind, and the
// windows they stand for. A kind-8 document (a trading purchase) has none here.
struct EntryFormKind {
    int kind;
    const char* menu;
    std::pair<const char*, const char*> windows[2];  // stored name, window; empty when none
};
constexpr EntryFormKind kEntryFormKinds[] = {
    {7, "mnuSales1", {{"frmSalesBill", "FrmSalesBill"}, {"frmSalesBillDG", "FrmSalesBillDG"}}},
    {8, "mnuPurch1", {}},
    {10, "mnuDC1", {{"frmDC", "frmDC"}, {"frmDCDG", "frmDCDG"}}},
};

// The window the company's entry-form setting names for the kind's menu, when
// it shows documents of that kind. A setting that names a window of another
// kind (a new company names the vevarecy invoice for the sales menu) still
// opens the document, in the first window of its kind, on the menu's right;
// no setting at all is the setting window's message.
void showEntryForm(const EntryFormKind& k)
{
    const Context& c = ctx();
    const QString menu = QString::fromLatin1(k.menu);
    std::optional<QString> named;
    if (c.gCnSet) {
        const db::Recordset rs = c.gCnSet->query(
            QStringLiteral("Select FormName from FormDef where NewId = ? and OldId = ? and MenuName = ? COLLATE NOCASE"),
            {c.gNewId, c.gYearId, menu});
        if (!rs.empty())
            named = rs.field(0, 0).toString();
    }
    const bool ofKind = named && std::any_of(std::begin(k.windows), std::end(k.windows), [&](const auto& w) {
                            return w.first && *named == QLatin1String(w.first);
                        });
    if (!named || ofKind) {
        mainWindow().ShowForm(c.gCnSet.get(), c.gCnDatSet.get(), menu);
        return;
    }
    if (!k.windows[0].second) {
        showNoWindow();
        return;
    }
    HandOver h;
    h.right = menu;
    mainWindow().openWindow(QString::fromLatin1(k.windows[0].second), Instance::Shared, h);
}

const EntryFormKind* entryFormKind(int kind)
{
    for (const EntryFormKind& k : kEntryFormKinds)
        if (k.kind == kind)
            return &k;
    return nullptr;
}

// A line's voucher deleted on another workstation since the list was drawn.
// An id of 0 (a line without a voucher) is none; a year file that cannot be
// read is left to the steps that report it.
bool voucherGone(long voucherId, db::Connection* cnYear)
{
    if (voucherId == 0 || !cnYear)
        return false;
    try {
        return cnYear->query(QStringLiteral("Select 1 from File1 where File1Id = ?"), {voucherId}).empty();
    } catch (...) {
        return false;
    }
}

} // namespace

void CallForms(long voucherId, db::Connection* cnYear, db::Connection*)
{
    Context& c = ctx();
    // A line without a voucher (an opening balance) has nothing to open.
    if (voucherId == 0) {
        c.gMdlTrnId = 0;
        return;
    }
    if (voucherGone(voucherId, cnYear)) {
        ui::MsgBox(QStringLiteral("Somebody else has deleted this record."), ui::vbInformation);
        c.gMdlTrnId = 0;
        return;
    }
    bool linked = false;
    long itemDocument = 0;
    try {
        if (!cnYear)
            throw db::Error(db::Error::Kind::Other, 3704,
                            QStringLiteral("Operation is not allowed when the object is closed."));
        cnYear->forEach(QStringLiteral("Select MdlFrTrnId from MdlsDefM where EngnFrTrnId = ? and EngnId = 1"),
                        {voucherId}, [&](const db::Recordset::Row& row, const std::vector<QString>&) {
                            linked = true;
                            itemDocument = static_cast<long>(row[0].toInt());
                            return false;
                        });
    } catch (...) {
        // Read as a voucher without a link: only the voucher windows take it.
        showTrapped(QStringLiteral("Call Forms "));
        linked = false;
    }
    try {
        if (linked) {
            c.gMdlTrnId = itemDocument;
            DecideFormFurFin(voucherId, cnYear);
        } else {
            c.gMdlTrnId = voucherId;
            DecideFormTiveno(voucherId, cnYear);
        }
    } catch (...) {
        showTrapped(QStringLiteral("Call Forms "));
    }
    // A window that took the document has cleared it already; no later window may take it.
    c.gMdlTrnId = 0;
}

void DecideFormFurFin(long voucherId, db::Connection* cnYear)
{
    int kind = 0;
    try {
        // A refused query has shown the library's message: the kind is 0 then.
        bool refused = false;
        const db::Value value = voucherKind(voucherId, cnYear, refused);
        if (refused)
            return;
        kind = toWholeNumber(value);
    } catch (...) {
        showTrapped(QStringLiteral("Decide Form Fur Fin "));
        return;
    }
    try {
        if (const EntryFormKind* k = entryFormKind(kind)) {
            showEntryForm(*k);
            return;
        }
        switch (kind) {
        case 92: {
            HandOver h;
            h.members.emplace_back(QByteArrayLiteral("localDocId"), 92);
            h.caption = QStringLiteral("Purchase");
            mainWindow().openWindow(QStringLiteral("FrmPurPhrmI"), Instance::New, h);
            break;
        }
        case 93: {
            HandOver h;
            h.members.emplace_back(QByteArrayLiteral("intLocalDocId"), 93);
            mainWindow().openWindow(QStringLiteral("FrmSalesPhrmI"), Instance::Shared, h);
            break;
        }
        // An item window already open takes the document too (its takeHandOver).
        case 96: mainWindow().openWindow(QStringLiteral("FrmSalRetPhrm")); break;
        case 97: mainWindow().openWindow(QStringLiteral("FrmPurRetPhrm")); break;
        default:
            // A voucher window shows the voucher itself, also one entered from another document.
            if (voucherWindow(kind))
                ctx().gMdlTrnId = voucherId;
            openVoucherWindow(kind);
            break;
        }
    } catch (...) {
        showTrapped(QStringLiteral("Decide Form Fur Fin "));
    }
}

void DecideFormTiveno(long voucherId, db::Connection* cnYear)
{
    try {
        bool refused = false;
        const double kind = db::leadingNumber(voucherKind(voucherId, cnYear, refused).toString());
        if (refused)
            return;
        openVoucherWindow(kind == std::floor(kind) && std::fabs(kind) < 1e9 ? static_cast<int>(kind) : 0);
    } catch (...) {
        showTrapped(QStringLiteral("Decide Form Tiveno "));
    }
}

} // namespace vv::app
