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
#include <QHash>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <limits>
#include <unordered_map>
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

// "dd/MMM/yyyy" with English month names, and the sort key "yyyy/MM/dd".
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

// The two date texts made once per day, shared by every voucher of that day:
// days within some years of the first one asked by place, others by look-up.
class DateTexts {
public:
    const std::pair<QString, QString>& of(const QDate& date)
    {
        if (!date.isValid())
            return m_none;
        const qint64 day = date.toJulianDay();
        if (m_near.empty()) {
            m_base = day - kNear / 2;
            m_near.resize(size_t(kNear));
        }
        std::pair<QString, QString>* texts =
            day >= m_base && day < m_base + kNear ? &m_near[size_t(day - m_base)] : &m_far[day];
        if (texts->first.isNull())
            dateTexts(date, texts->first, texts->second);
        return *texts;
    }

private:
    static constexpr qint64 kNear = 4 * 366;
    qint64 m_base = 0;
    std::vector<std::pair<QString, QString>> m_near;
    std::unordered_map<qint64, std::pair<QString, QString>> m_far;
    const std::pair<QString, QString> m_none;
};

// A number's decimal digits, a minus before them when below zero, written
// backwards from the end of `out`; returns how many.
int digitsBackwards(qint64 number, char16_t* end)
{
    char16_t* at = end;
    quint64 v = number < 0 ? 0 - quint64(number) : quint64(number);
    do {
        *--at = char16_t(u'0' + v % 10);
        v /= 10;
    } while (v);
    if (number < 0)
        *--at = u'-';
    return int(end - at);
}

// The number column's text: prefix, two spaces, number; one allocation.
QString numberText(const QString& prefix, qint64 number)
{
    char16_t digits[24];
    const int n = digitsBackwards(number, digits + 24);
    QString text(prefix.size() + 2 + n, Qt::Uninitialized);
    QChar* out = text.data();
    std::copy_n(prefix.constData(), prefix.size(), out);
    out += prefix.size();
    *out++ = u' ';
    *out++ = u' ';
    std::copy_n(digits + 24 - n, n, reinterpret_cast<char16_t*>(out));
    return text;
}

// The id column's text.
QString idText(qint64 id)
{
    char16_t digits[24];
    const int n = digitsBackwards(id, digits + 24);
    return QString(reinterpret_cast<const QChar*>(digits + 24 - n), n);
}

// Among numbers of at most ten digits, a number's place in text order: its
// digits as figures 1 (for 0) to 10 (for 9) of a base-11 number of ten
// figures, the missing ones 0 (a shorter text goes before a longer one that
// starts with it).
constexpr quint64 kDigitKeys = 25937424601ULL;  // 11^10
constexpr qint64 kMaxKeyed = 9999999999LL;

quint64 digitKey(quint64 number)
{
    char digits[10];
    int len = 0;
    do {
        digits[len++] = char(number % 10);
        number /= 10;
    } while (number);
    quint64 key = 0;
    for (int d = 0; d < 10; ++d)
        key = key * 11 + (d < len ? quint64(digits[len - 1 - d]) + 1 : 0);
    return key;
}

// The usual case, without a text per row: numbers of 0 to ten digits and a
// few prefixes, none of which (folded, with its two spaces) starts another.
// Then a row's text order is its prefix's text order, then its number's.
// False when the rows are not such.
bool orderByPrefixAndDigits(const std::vector<SearchRow>& rows, std::vector<int>& order)
{
    const size_t n = rows.size();
    std::vector<QString> starts;  // each prefix's folded start, by first use
    std::vector<quint64> groupOf(n);
    QHash<QString, quint64> groups;
    const QString* lastPrefix = nullptr;
    quint64 lastGroup = 0;
    for (size_t i = 0; i < n; ++i) {
        const SearchRow& r = rows[i];
        if (r.docNo < 0 || r.docNo > kMaxKeyed)
            return false;
        if (!lastPrefix || *lastPrefix != r.docPref) {
            const QString start = (r.docPref + QStringLiteral("  ")).toCaseFolded();
            auto it = groups.constFind(start);
            if (it == groups.cend()) {
                it = groups.insert(start, starts.size());
                starts.push_back(start);
            }
            lastGroup = it.value();
            lastPrefix = &r.docPref;
        }
        groupOf[i] = lastGroup;
    }
    if (starts.size() > std::numeric_limits<quint64>::max() / kDigitKeys)
        return false;
    std::vector<quint64> byText(starts.size());
    for (size_t g = 0; g < byText.size(); ++g)
        byText[g] = g;
    std::sort(byText.begin(), byText.end(), [&](quint64 a, quint64 b) { return starts[a] < starts[b]; });
    // A start that begins another is followed in text order by one that begins with it.
    for (size_t at = 1; at < byText.size(); ++at)
        if (starts[byText[at]].startsWith(starts[byText[at - 1]]))
            return false;
    std::vector<quint64> rank(starts.size());
    for (size_t at = 0; at < byText.size(); ++at)
        rank[byText[at]] = at;
    std::vector<std::pair<quint64, int>> keyed(n);
    for (size_t i = 0; i < n; ++i)
        keyed[i] = {rank[groupOf[i]] * kDigitKeys + digitKey(quint64(rows[i].docNo)), int(i)};
    std::sort(keyed.begin(), keyed.end());  // the index settles equals: query order
    for (size_t at = 0; at < n; ++at)
        order[at] = keyed[at].second;
    return true;
}

// The order the list shows the rows in: their number texts compared without
// regard to case (within a prefix 10 comes before 9), equals in query order.
// Returns the rows' indexes in that order.
std::vector<int> textOrder(const std::vector<SearchRow>& rows)
{
    const size_t n = rows.size();
    std::vector<int> order(n);
    if (orderByPrefixAndDigits(rows, order))
        return order;
    std::vector<std::pair<QString, int>> keyed;
    keyed.reserve(n);
    for (size_t i = 0; i < n; ++i)
        keyed.emplace_back(numberText(rows[i].docPref, rows[i].docNo).toCaseFolded(), int(i));
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (size_t at = 0; at < n; ++at)
        order[at] = keyed[at].second;
    return order;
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
    // sorted here once; the list then finds them in order.
    const std::vector<int> order = textOrder(rows);
    DateTexts dates;
    std::vector<QStringList> items;
    items.reserve(rows.size());
    int first = 0;  // where the first by prefix and number is shown
    for (size_t at = 0; at < order.size(); ++at) {
        const int i = order[at];
        if (i == 0)
            first = int(at);
        const SearchRow& r = rows[size_t(i)];
        const auto& [shown, key] = dates.of(r.docDate);
        items.push_back({numberText(r.docPref, r.docNo), shown, idText(r.file1Id), key});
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
