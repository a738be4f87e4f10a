#include "platform/ui/wholetext.h"

#include <QComboBox>
#include <QFont>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>

#include <algorithm>
#include <functional>

namespace vv::ui {

namespace {

// Qt keeps this much room inside a line edit's frame on either side.
constexpr int kInnerMargin = 2;
// And this much above and below it.
constexpr int kInnerVertical = 1;
constexpr double kSmallestPoints = 7;
constexpr double kPointStep = 0.5;

int bearings(const QFontMetrics& fm)
{
    return std::max(0, -fm.minLeftBearing()) + std::max(0, -fm.minRightBearing());
}

// The frame a line edit draws around its text, both sides together.
int lineEditFrame(const QLineEdit* box)
{
    if (!box->hasFrame())
        return 0;
    QStyleOptionFrame opt;
    opt.initFrom(box);
    opt.rect = QRect(0, 0, 400, std::max(box->sizeHint().height(), 1));
    opt.lineWidth = box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, box);
    opt.midLineWidth = 0;
    opt.state |= QStyle::State_Sunken;
    const QRect contents = box->style()->subElementRect(QStyle::SE_LineEditContents, &opt, box);
    return opt.rect.width() - contents.width();
}

int labelWidth(const QLabel* label, const QFont& font, const QString& text)
{
    const QFontMetrics fm(font);
    // A framed label without an indent of its own keeps half an "x" on its aligned side.
    const int indent = label->indent() >= 0 ? label->indent()
                       : label->frameWidth() > 0 ? fm.horizontalAdvance(QLatin1Char('x')) / 2
                                                 : 0;
    return fm.horizontalAdvance(text) + indent + 2 * label->margin() + 2 * label->frameWidth()
           + label->contentsMargins().left() + label->contentsMargins().right();
}

// The widget's font, smaller a step at a time until `needed` fits `width`.
QFont fittedFont(const QFont& start, int width, const std::function<int(const QFont&)>& needed)
{
    QFont f = start;
    if (f.pointSizeF() <= 0)
        f.setPointSizeF(QFontInfo(start).pointSizeF());
    while (needed(f) > width && f.pointSizeF() - kPointStep >= kSmallestPoints)
        f.setPointSizeF(f.pointSizeF() - kPointStep);
    return f;
}

} // namespace

QString usualName(int chars) { return QString(chars, QLatin1Char('N')); }

int wholeTextWidth(const QLineEdit* box, const QFont& font, const QString& text)
{
    const QFontMetrics fm(font);
    const QMargins m = box->textMargins();
    const QMargins c = box->contentsMargins();
    return fm.horizontalAdvance(text) + 1 + bearings(fm) + 2 * kInnerMargin + m.left() + m.right() + c.left()
           + c.right() + lineEditFrame(box);
}

void fitFigure(QLineEdit* box, const QString& widest, int width)
{
    box->setTextMargins(0, 0, 0, 0);
    box->setContentsMargins(0, 0, 0, 0);
    const QFont f = fittedFont(box->font(), width, [&](const QFont& font) { return wholeTextWidth(box, font, widest); });
    if (f != box->font())
        box->setFont(f);
    // As high as its font needs: a smaller font gives a lower box, and the
    // footer's rows keep the height they had.
    const QFontMetrics fm(f);
    box->setFixedSize(width, fm.height() + 2 * kInnerVertical + lineEditFrame(box));
}

void fitFigure(QLabel* label, const QString& widest, int width)
{
    const QFont f = fittedFont(label->font(), width, [&](const QFont& font) { return labelWidth(label, font, widest); });
    if (f != label->font())
        label->setFont(f);
    label->setFixedSize(width, QFontMetrics(f).height() + 2 * kInnerVertical + 2 * label->frameWidth());
}

void fitName(QComboBox* list, int chars, int width)
{
    QLineEdit* edit = list->lineEdit();
    if (!edit)
        return;
    // What the list keeps beside its edit box: its frame and its button.
    QStyleOptionComboBox opt;
    opt.initFrom(list);
    opt.editable = true;
    opt.frame = list->hasFrame();
    opt.rect = QRect(0, 0, width, std::max(list->sizeHint().height(), 1));
    opt.subControls = QStyle::SC_All;
    const QRect field = list->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, list);
    edit->setTextMargins(0, 0, 0, 0);
    const QString name = usualName(chars);
    const QFont f = fittedFont(edit->font(), field.width(), [&](const QFont& font) { return wholeTextWidth(edit, font, name); });
    if (f != edit->font())
        edit->setFont(f);
    list->setMinimumWidth(std::max(list->minimumWidth(), width));
}

} // namespace vv::ui
