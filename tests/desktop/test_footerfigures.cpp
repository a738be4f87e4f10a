// PROBE
#include "entrycommon/itemwindow_fixture.h"

#include "entries/common/chargefooter.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QStyleOptionComboBox>

namespace vv::test {
namespace {

using entries::ItemDocWindow;
using Window = ItemWindowKind;

class FooterFiguresTest : public ItemWindowBase, public ::testing::WithParamInterface<Window> {
protected:
    void activate()
    {
        window->activateWindow();
        QTest::qWaitForWindowActive(window);
        QCoreApplication::processEvents();
    }
};

QString describe(QWidget* w)
{
    QString s = w->objectName() + QStringLiteral(" ") + QString::number(w->width()) + QStringLiteral("x")
                + QString::number(w->height());
    if (auto* e = qobject_cast<QLineEdit*>(w)) {
        s += QStringLiteral(" text='") + e->text() + QStringLiteral("' adv=")
             + QString::number(e->fontMetrics().horizontalAdvance(e->text())) + QStringLiteral(" font=")
             + QString::number(e->font().pointSizeF()) + QStringLiteral(" cr=")
             + QString::number(e->contentsRect().width());
    }
    if (auto* l = qobject_cast<QLabel*>(w))
        s += QStringLiteral(" text='") + l->text() + QStringLiteral("' adv=")
             + QString::number(l->fontMetrics().horizontalAdvance(l->text()));
    if (auto* c = qobject_cast<QComboBox*>(w))
        s += QStringLiteral(" text='") + c->currentText() + QStringLiteral("' adv=")
             + QString::number(c->fontMetrics().horizontalAdvance(c->currentText()));
    return s;
}

TEST_P(FooterFiguresTest, Probe)
{
    scripted().setLenient(true);
    openItemWindow(GetParam().registered, GetParam().members);
    ASSERT_NO_FATAL_FAILURE(newDocument(GetParam().newQuestion));
    QTest::qWait(50);
    std::cerr << "== " << GetParam().name << " window " << window->width() << "x" << window->height() << "\n";
    for (QLineEdit* e : window->findChildren<QLineEdit*>()) {
        if (!e->isVisible() || qobject_cast<QComboBox*>(e->parentWidget()))
            continue;
        e->setText(QStringLiteral("99999999.99"));
        std::cerr << "  " << describe(e).toStdString() << "\n";
    }
    for (QComboBox* c : window->findChildren<QComboBox*>()) {
        if (!c->isVisible())
            continue;
        std::cerr << "  combo " << describe(c).toStdString() << "\n";
    }
    for (QLabel* l : window->findChildren<QLabel*>()) {
        if (!l->isVisible() || l->objectName().isEmpty())
            continue;
        std::cerr << "  label " << describe(l).toStdString() << "\n";
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, FooterFiguresTest, ::testing::ValuesIn(itemWindowKinds()),
                         [](const ::testing::TestParamInfo<Window>& i) { return std::string(i.param.name); });

} // namespace
} // namespace vv::test
