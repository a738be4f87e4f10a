#pragma once
// The charge footer of the item documents: five charges, each a rate box and
// a value box, and the labels of the document's figures. Typing on one side
// of a pair marks it as the given side (intEditSrc: the box's code, rate 2n
// and value 2n+1 of pair n; -1 after a line change, a clearing or a
// loading); a change counts only when the box's value differs from its last
// accepted value, and then the kind's totals run (recalc), which work out the
// other side and hand back every value through setPair. The arithmetic is
// the kind's own.

#include "entries/common/footerpairs.h"

#include <QString>
#include <QWidget>
#include <array>
#include <functional>
#include <map>
#include <vector>

class QLabel;
class QLineEdit;
class QGridLayout;

namespace vv::entries {

class ChargeFooter : public QWidget {
    Q_OBJECT
public:
    static constexpr int kPairs = 5;
    static constexpr int kEditSrcNone = -1;

    struct PairNames {
        QString rateName;   // "TxtDiscRate"
        QString valueName;  // "TxtDiscVal"
        QString caption;    // " Discount "
        QString guardLabel; // the label whose figure must not be 0 for typing to count
    };
    struct FigureLabel {
        QString name;       // "LblGross"
        QString caption;    // "Gross"
    };

    ChargeFooter(const std::array<PairNames, kPairs>& pairs, const std::vector<FigureLabel>& labels,
                 QWidget* parent = nullptr);

    QLineEdit* rateBox(int pair) const { return m_rate[size_t(pair)]; }
    QLineEdit* valueBox(int pair) const { return m_value[size_t(pair)]; }
    QLabel* captionLabel(int pair) const { return m_caption[size_t(pair)]; }
    QLabel* label(const QString& name) const;
    QLabel* labelCaption(const QString& name) const;
    QGridLayout* grid() const { return m_grid; }

    int intEditSrc = kEditSrcNone;
    // The last accepted value of each box by its code (-1: none yet).
    std::array<double, kPairs * 2> accepted{};

    // The boxes' figures.
    double rate(int pair) const;
    double value(int pair) const;
    // Writes both boxes with two decimals and takes them as accepted; the box
    // being typed in (intEditSrc) keeps its text.
    void setPair(int pair, double rate, double value);
    // The first `count` pairs' figures, and written back as setPair does.
    FooterPairs pairs(int count = kPairs) const;
    void setPairs(const FooterPairs& figures, int count = kPairs);
    // A figure label with two decimals; "" empties it.
    void setFigure(const QString& name, double value);
    double figure(const QString& name) const;

    // The box of that code keeps its text as typed: leaving it neither
    // rewrites it in two decimals nor works the totals out again (its change
    // counted already), and the totals write it only when its figure changes.
    void keepTypedText(int code) { m_keepTyped[size_t(code)] = true; }

    // Empties boxes and labels, intEditSrc -1, every accepted value -1.
    void clearAll();
    void setBoxesEnabled(bool on);

    // Run when a typed change counts (the kind's totals).
    std::function<void()> recalc;
    // A key the kind drops in a box (its own extra rules), by the box's code.
    std::function<bool(int code, int keyAscii)> dropKey;
    // The sales invoice's and the challan's rules for dropKey: the discount
    // boxes take no keys under a tax-included footer tax, a value box none
    // while its base (the gross; the free goods total for free goods) shows 0.
    bool refusesTyping(int code, bool includedFooterTax) const;

private:
    QLineEdit* boxOf(int code) const { return code % 2 == 0 ? m_rate[size_t(code / 2)] : m_value[size_t(code / 2)]; }
    void changed(int code);
    bool validate(int code);
    // The discount's rate (code 0) above 100, or its value (code 1) above
    // the gross, in whole paise.
    bool discountTooLarge(int code, double v) const;
    bool refuseDiscount(int code);
    bool keepsText(int code, double figure) const;

    std::array<PairNames, kPairs> m_pairNames;
    std::array<QLineEdit*, kPairs> m_rate{};
    std::array<QLineEdit*, kPairs> m_value{};
    std::array<QLabel*, kPairs> m_caption{};
    std::map<QString, QLabel*> m_labels;
    std::map<QString, QLabel*> m_labelCaptions;
    QGridLayout* m_grid;
    bool m_writing = false;
    std::array<bool, kPairs * 2> m_keepTyped{};
};

} // namespace vv::entries
