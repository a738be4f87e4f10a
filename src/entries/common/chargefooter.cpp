#include "entries/common/chargefooter.h"

#include "common/libnum.h"
#include "entries/common/itemgrid.h"
#include "platform/ui/messages.h"
#include "platform/db/value.h"
#include "platform/ui/keyboard.h"
#include "platform/ui/numbers.h"
#include "platform/ui/validate.h"
#include "platform/ui/wholetext.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>

#include <cmath>

namespace vv::entries {

ChargeFooter::ChargeFooter(const std::array<PairNames, kPairs>& pairs, const std::vector<FigureLabel>& labels,
                           QWidget* parent)
    : QWidget(parent), m_pairNames(pairs)
{
    setObjectName(QStringLiteral("ChargeFooter"));
    m_grid = new QGridLayout(this);
    m_grid->setContentsMargins(0, 0, 0, 0);
    m_grid->setVerticalSpacing(0);
    for (int p = 0; p < kPairs; ++p) {
        m_caption[size_t(p)] = new QLabel(pairs[size_t(p)].caption, this);
        m_rate[size_t(p)] = new QLineEdit(this);
        m_rate[size_t(p)]->setObjectName(pairs[size_t(p)].rateName);
        m_value[size_t(p)] = new QLineEdit(this);
        m_value[size_t(p)]->setObjectName(pairs[size_t(p)].valueName);
        for (QLineEdit* e : {m_rate[size_t(p)], m_value[size_t(p)]}) {
            e->setAlignment(Qt::AlignRight);
            ui::fitFigure(e);
        }
        m_grid->addWidget(m_caption[size_t(p)], p, 0);
        m_grid->addWidget(m_rate[size_t(p)], p, 1);
        m_grid->addWidget(m_value[size_t(p)], p, 2);
        for (int side = 0; side < 2; ++side) {
            const int code = p * 2 + side;
            QLineEdit* box = boxOf(code);
            ui::onFocus(box, [box] { box->selectAll(); });
            ui::onKeyDown(box, [this, code](int& key, Qt::KeyboardModifiers) {
                if (key == Qt::Key_Delete)
                    intEditSrc = code;
            });
            // The figures of the footer are numbers under the common rule,
            // named by their row's caption; typed, they take "." to "9".
            ui::setNumberBox(box, ui::NumberRule{m_caption[size_t(p)]->text().trimmed()});
            ui::onKeyPress(box, [this, code, box](int& k) {
                // Every key but Enter marks the box as the given side, also
                // one the box then drops.
                if (k != ui::KeyAsciiEnter && k != '\t')
                    intEditSrc = code;
                if (!ui::numberKeyKept(k, ui::NumberRule{}, box->text(), box->cursorPosition())) {
                    k = 0;
                    return;
                }
                if (k < ui::KeyAsciiSpace && k != ui::KeyAsciiBack)
                    return;
                if (dropKey && dropKey(code, k))
                    k = 0;
            });
            connect(box, &QLineEdit::textChanged, this, [this, code] { changed(code); });
            ui::onValidate(box, [this, code] { return validate(code); });
        }
    }
    int r = 0;
    for (const FigureLabel& l : labels) {
        auto* cap = new QLabel(l.caption, this);
        auto* fig = new QLabel(this);
        fig->setObjectName(l.name);
        fig->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        fig->setFrameShape(QFrame::Panel);
        fig->setFrameShadow(QFrame::Sunken);
        ui::fitFigure(fig);
        // ClrCtrls empties the labels tagged "val".
        ui::setTag(fig, QStringLiteral("val"));
        // One column of figures beside the charges: a second would take the
        // room the charges' boxes need to show their figures whole.
        m_grid->addWidget(cap, r, 3);
        m_grid->addWidget(fig, r, 4);
        m_labels[l.name] = fig;
        m_labelCaptions[l.name] = cap;
        ++r;
    }
    accepted.fill(-1);
}

QLabel* ChargeFooter::label(const QString& name) const
{
    const auto it = m_labels.find(name);
    return it == m_labels.end() ? nullptr : it->second;
}

QLabel* ChargeFooter::labelCaption(const QString& name) const
{
    const auto it = m_labelCaptions.find(name);
    return it == m_labelCaptions.end() ? nullptr : it->second;
}

double ChargeFooter::rate(int pair) const { return db::leadingNumber(m_rate[size_t(pair)]->text()); }
double ChargeFooter::value(int pair) const { return db::leadingNumber(m_value[size_t(pair)]->text()); }

FooterPairs ChargeFooter::pairs(int count) const
{
    FooterPairs f;
    for (int p = 0; p < count; ++p) {
        f.rate[size_t(p)] = rate(p);
        f.value[size_t(p)] = value(p);
    }
    return f;
}

void ChargeFooter::setPairs(const FooterPairs& figures, int count)
{
    for (int p = 0; p < count; ++p)
        setPair(p, figures.rate[size_t(p)], figures.value[size_t(p)]);
}

void ChargeFooter::setPair(int pair, double rate, double value)
{
    // The box being typed in keeps the text as typed (the given side); it is
    // written with two decimals when it is left.
    m_writing = true;
    if (intEditSrc != pair * 2 && !keepsText(pair * 2, rate))
        m_rate[size_t(pair)]->setText(FmtNum(rate, 2));
    if (intEditSrc != pair * 2 + 1 && !keepsText(pair * 2 + 1, value))
        m_value[size_t(pair)]->setText(FmtNum(value, 2));
    m_writing = false;
    accepted[size_t(pair * 2)] = db::leadingNumber(m_rate[size_t(pair)]->text());
    accepted[size_t(pair * 2 + 1)] = db::leadingNumber(m_value[size_t(pair)]->text());
}

void ChargeFooter::setFigure(const QString& name, double value)
{
    if (QLabel* l = label(name))
        l->setText(FmtNum(value, 2));
}

double ChargeFooter::figure(const QString& name) const
{
    const QLabel* l = label(name);
    return l ? db::leadingNumber(l->text()) : 0;
}

void ChargeFooter::clearAll()
{
    m_writing = true;
    for (int p = 0; p < kPairs; ++p) {
        m_rate[size_t(p)]->clear();
        m_value[size_t(p)]->clear();
    }
    m_writing = false;
    for (auto& [name, l] : m_labels)
        l->clear();
    intEditSrc = kEditSrcNone;
    accepted.fill(-1);
}

bool ChargeFooter::refusesTyping(int code, bool includedFooterTax) const
{
    const double gross = figure(QStringLiteral("LblGross"));
    switch (code) {
    case 0: return includedFooterTax;
    case 1: return gross == 0 || includedFooterTax;
    case 3:
    case 5:
    case 7: return gross == 0;
    case 9: return figure(QStringLiteral("LblTotFG")) == 0;
    default: return false;
    }
}

void ChargeFooter::setBoxesEnabled(bool on)
{
    for (int p = 0; p < kPairs; ++p) {
        m_rate[size_t(p)]->setEnabled(on);
        m_value[size_t(p)]->setEnabled(on);
    }
}

void ChargeFooter::changed(int code)
{
    if (m_writing || intEditSrc != code)
        return;
    if (figure(m_pairNames[size_t(code / 2)].guardLabel) == 0)
        return;
    const double v = db::leadingNumber(boxOf(code)->text());
    if (v == accepted[size_t(code)])
        return;
    // A discount beyond what it comes off is not worked into the bill; it is
    // refused when the box is left.
    if (discountTooLarge(code, v))
        return;
    accepted[size_t(code)] = v;
    if (recalc)
        recalc();
}

bool ChargeFooter::discountTooLarge(int code, double v) const
{
    if (code == 0)
        return RoundNum(v, 2) > 100;
    if (code != 1)
        return false;
    const QString& gross = m_pairNames[0].guardLabel;
    return label(gross) && std::llround(v * 100) > std::llround(figure(gross) * 100);
}

// Either side of the discount over its bound: the grid's message, the focus
// in the box with its text selected to be typed over.
bool ChargeFooter::refuseDiscount(int code)
{
    if (code / 2 != 0 || (!discountTooLarge(0, rate(0)) && !discountTooLarge(1, value(0))))
        return false;
    QLineEdit* box = boxOf(code);
    ui::MsgBox(kDiscountTooLarge, ui::vbExclamation, QStringLiteral("Validation Message"));
    if (box->isVisible() && box->isEnabled())
        box->setFocus(Qt::OtherFocusReason);
    box->selectAll();
    QPointer<QLineEdit> guard(box);
    QTimer::singleShot(0, box, [guard] {
        if (guard && guard->hasFocus())
            guard->selectAll();
    });
    return true;
}

// A box that keeps its typed text keeps it while the figure it stands for
// is unchanged.
bool ChargeFooter::keepsText(int code, double figure) const
{
    return m_keepTyped[size_t(code)] && FmtNum(db::leadingNumber(boxOf(code)->text()), 2) == FmtNum(figure, 2);
}

bool ChargeFooter::validate(int code)
{
    QLineEdit* box = boxOf(code);
    // A box that keeps its text is held to the number rule all the same.
    if (m_keepTyped[size_t(code)])
        return ui::checkNumber(box) && !refuseDiscount(code);
    if (!ui::checkNumber(box) || refuseDiscount(code))
        return false;
    const double v = db::leadingNumber(box->text());
    if (intEditSrc == code && v != accepted[size_t(code)]) {
        accepted[size_t(code)] = v;
        if (recalc)
            recalc();
    }
    m_writing = true;
    box->setText(FmtNum(db::leadingNumber(box->text()), 2));
    m_writing = false;
    return true;
}

} // namespace vv::entries
