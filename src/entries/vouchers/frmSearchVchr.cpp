#include "entries/vouchers/frmSearchVchr.h"

#include "app/windowregistry.h"
#include "common/context.h"
#include "common/liberrors.h"
#include "entries/vouchers/vouchersearch.h"
#include "platform/ui/keyboard.h"
#include "platform/ui/messages.h"
#include "platform/ui/reportlist.h"
#include "platform/ui/twips.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

namespace vv::vouchers {

namespace {
enum Column { ColNumber, ColDate, ColId, ColSortDate };

const QString kCaption = QStringLiteral("Search for Voucher");

void twoDigits(QString& out, int n)
{
    out.append(QChar(u'0' + n / 10 % 10));
    out.append(QChar(u'0' + n % 10));
}

// "dd/MMM/yyyy" with English month names, and the sort key "yyyy/MM/dd";
// made by hand, one pair per listed voucher.
void dateTexts(const QDate& date, QString& shown, QString& key)
{
    static const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    if (!date.isValid())
        return;
    int y = 0, m = 0, d = 0;
    date.getDate(&y, &m, &d);
    const QString year = QString::number(y).rightJustified(4, u'0');
    shown.reserve(11);
    twoDigits(shown, d);
    shown.append(u'/').append(QLatin1StringView(months[m - 1])).append(u'/').append(year);
    key.reserve(10);
    key.append(year).append(u'/');
    twoDigits(key, m);
    key.append(u'/');
    twoDigits(key, d);
}

// Every Search opens a fresh dialog that goes when it closes.
template <class Dialog>
QWidget* fresh(QWidget* parent)
{
    auto* d = new Dialog(parent);
    d->setAttribute(Qt::WA_DeleteOnClose);
    return d;
}

const app::RegisterWindow regWP(QStringLiteral("frmSearchVchrWP"), fresh<frmSearchVchrWP>);
const app::RegisterWindow regCash(QStringLiteral("frmSearchVchr"), fresh<frmSearchVchr>);

} // namespace

VoucherSearchDialog::VoucherSearchDialog(QWidget* caller, const char* name) : QDialog(caller), m_caller(caller)
{
    setObjectName(QString::fromLatin1(name));
    setWindowTitle(kCaption);
    setModal(true);

    lvwDoc = new ui::ReportList(this);
    lvwDoc->setObjectName(QStringLiteral("lvwDoc"));
    lvwDoc->addColumn(QStringLiteral("Voucher No"), 2500);
    lvwDoc->addColumn(QStringLiteral("Voucher Date"), 1500);
    lvwDoc->addColumn(QStringLiteral("Vchr Id"), 0);
    lvwDoc->addColumn(QStringLiteral("Date"), 0);
    lvwDoc->setSorted(false);

    cmdOk = new QPushButton(QStringLiteral("&Ok"), this);
    cmdOk->setObjectName(QStringLiteral("cmdDoc(0)"));
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdDoc(1)"));
    cmdOk->setDefault(true);
    cmdCancel->setAutoDefault(false);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOk);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lvwDoc);
    layout->addLayout(buttons);
    resize(ui::twipsToPixels(4755), ui::twipsToPixels(6060));
    if (caller)
        move(caller->window()->mapToGlobal(QPoint(ui::twipsToPixels(3700), ui::twipsToPixels(1500))));

    connect(cmdOk, &QPushButton::clicked, this, [this] { ok(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { reject(); });
    connect(lvwDoc, &ui::ReportList::columnClick, this, [this](int col) { sortOn(col); });
    ui::onKeyPress(lvwDoc, [this](int& key) {
        if (key == ui::KeyAsciiEnter) {
            key = 0;
            ok();
        }
    });
    ui::setKeyPreview(
        this,
        [this](QWidget* active, int& key) {
            if (key == ui::KeyAsciiEscape) {
                key = 0;
                reject();
                return;
            }
            ui::EnterToTab(active, key);
        },
        [](QWidget* active, int& key, Qt::KeyboardModifiers) { ui::EnterToTabDn(active, key); });
}

void VoucherSearchDialog::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (!m_filled)
        fill();
}

void VoucherSearchDialog::fill()
{
    m_filled = true;
    m_docId = ctx().gDocId;
    lvwDoc->clearItems();
    lvwDoc->setSorted(false);
    std::vector<SearchRow> rows;
    try {
        Context& c = ctx();
        if (c.gCnYear)
            rows = searchRows(*c.gCnYear, c.gNewId, c.gYearId, c.gSttsId, m_docId);
    } catch (...) {
        showNamedError(QStringLiteral("Populating"), currentErrInfo());
        rows.clear();
    }
    const bool any = !rows.empty();
    if (!any) {
        if (const SearchKind* k = searchKind(m_docId))
            ui::MsgBox(QString::fromLatin1(k->emptyMessage), ui::vbOKOnly, kCaption);
        lvwDoc->setEnabled(false);
        cmdOk->setEnabled(false);
        return;
    }
    lvwDoc->setEnabled(true);
    cmdOk->setEnabled(true);

    // Shown in text order of the voucher number (within a prefix 10 before 9),
    // sorted here once on keys made once; the list then finds them in order.
    std::vector<std::pair<QString, int>> order;
    order.reserve(rows.size());
    std::vector<QString> numbers;
    numbers.reserve(rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        numbers.push_back(rows[i].docPref + QStringLiteral("  ") + QString::number(rows[i].docNo));
        order.emplace_back(numbers.back().toCaseFolded(), int(i));
    }
    std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<QStringList> items;
    items.reserve(rows.size());
    int first = 0;  // where the first by prefix and number is shown
    for (size_t at = 0; at < order.size(); ++at) {
        const int i = order[at].second;
        if (i == 0)
            first = int(at);
        const SearchRow& r = rows[size_t(i)];
        QString shown, key;
        dateTexts(r.docDate, shown, key);
        items.push_back({numbers[size_t(i)], shown, QString::number(r.file1Id), key});
    }
    lvwDoc->addItems(items);
    // The first by prefix and number is highlighted.
    lvwDoc->setSelectedRow(first);
    lvwDoc->setSortKey(ColNumber);
    lvwDoc->setSortOrder(Qt::AscendingOrder);
    lvwDoc->setSorted(true);
    if (lvwDoc->currentItem())
        lvwDoc->scrollToItem(lvwDoc->currentItem());
}

// The shown date sorts by its hidden calendar key.
void VoucherSearchDialog::sortOn(int col)
{
    lvwDoc->setSortKey(col == ColDate ? ColSortDate : col);
    lvwDoc->setSortOrder(Qt::AscendingOrder);
    lvwDoc->setSorted(true);
    if (lvwDoc->currentItem())
        lvwDoc->scrollToItem(lvwDoc->currentItem());
}

qint64 VoucherSearchDialog::pick() const
{
    if (!lvwDoc->isEnabled())
        return 0;
    const int row = lvwDoc->selectedRow();
    return row < 0 ? 0 : lvwDoc->text(row, ColId).toLongLong();
}

QWidget* VoucherSearchDialog::target() const
{
    const SearchKind* k = searchKind(m_docId);
    if (!k)
        return nullptr;
    const QString name = QString::fromLatin1(k->window);
    if (m_caller && m_caller->objectName().compare(name, Qt::CaseInsensitive) == 0)
        return m_caller;
    return app::WindowRegistry::instance().shared(name);
}

void VoucherSearchDialog::ok()
{
    const qint64 id = pick();
    if (id <= 0 || !cmdOk->isEnabled())
        return;
    if (QWidget* w = target())
        w->setProperty("lngFile1Id", QVariant::fromValue<qint64>(id));
    accept();
}

frmSearchVchrWP::frmSearchVchrWP(QWidget* caller) : VoucherSearchDialog(caller, "frmSearchVchrWP") {}

frmSearchVchr::frmSearchVchr(QWidget* caller) : VoucherSearchDialog(caller, "frmSearchVchr") {}

} // namespace vv::vouchers
