// Quick Stock by its key (Ctrl+S) on the desktop: the product list comes up
// over the dialog's own product box, inside the dialog, as wide as the box.

#include "common/context.h"
#include "platform/db/connection.h"
#include "support/desktop_fixture.h"
#include "support/scripted_messages.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace vv::test {
namespace {

class QuickStockKeys : public DesktopTest {};

TEST_F(QuickStockKeys, TheProductListLiesOverTheDialogsProductBox)
{
    ctx().gCnMst->execute("INSERT INTO PrdMst (PrdId, NewId, PrdName, PrdCode, PrdUnit1Id, PrdNoCtrl) VALUES "
                          "(501, 1, 'MOXY-250MG', 'M2', 1, '1')");
    // This computer has no godown and cost centre of its own.
    scripted().setLenient(true);
    later([] { key(Qt::Key_S, Qt::KeyboardModifiers(Qt::ControlModifier)); });
    // Where the list, the dialog and its box stood, read while they were up
    // (the key's handler waits in their loops until they are put away).
    QRect list, dialog, box;
    const bool came = watch([&] {
        QWidget* m = QApplication::activeModalWidget();
        if (!m || m->objectName() != QLatin1String("FrmPrdSelect") || !hasKeyboard(m))
            return false;
        for (QWidget* t : QApplication::topLevelWidgets())
            if (t->objectName() == QLatin1String("frmPhrmQtyI") && t->isVisible()) {
                dialog = onScreen(t);
                if (auto* b = t->findChild<QLineEdit*>(QStringLiteral("txtPrd")); b && b->isVisible())
                    box = QRect(b->mapToGlobal(QPoint(0, 0)), b->size());
            }
        list = m->geometry();
        endModals();
        endModals();
        return true;
    });
    ASSERT_TRUE(came) << focusName().toStdString();
    ASSERT_FALSE(dialog.isEmpty());
    ASSERT_FALSE(box.isEmpty());
    EXPECT_TRUE(dialog.contains(list)) << "list at " << list.x() << "," << list.y() << ", dialog at " << dialog.x()
                                       << "," << dialog.y();
    EXPECT_EQ(list.topLeft(), box.topLeft());
    EXPECT_EQ(list.width(), box.width());
}

} // namespace
} // namespace vv::test
