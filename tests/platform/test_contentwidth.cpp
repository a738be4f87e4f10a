// A window laid out by its layout keeps the size it states, whatever its
// lists and labels hold: a long entry or text is cut in its box, a caption
// stays whole.

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QGridLayout>
#include <QLabel>
#include <gtest/gtest.h>

namespace {

TEST(ContentWidth, ALongEntryOrNameIsCutAndTheWindowKeepsItsSize)
{
    QDialog w;
    w.resize(300, 120);
    auto* grid = new QGridLayout(&w);
    auto* caption = new QLabel(QStringLiteral("Base Unit"), &w);
    auto* list = new QComboBox(&w);
    auto* name = new QLabel(&w);
    grid->addWidget(caption, 0, 0);
    grid->addWidget(list, 0, 1);
    grid->addWidget(name, 1, 0, 1, 2);
    // The window fills its list before it shows, and names what was chosen after.
    const QString longest(320, QLatin1Char('W'));
    list->addItem(QStringLiteral("Strip"));
    list->addItem(longest);
    w.show();
    QApplication::processEvents();
    name->setText(QString(200, QLatin1Char('W')));
    list->setCurrentIndex(1);
    QApplication::processEvents();

    EXPECT_EQ(w.size(), QSize(300, 120));
    EXPECT_GE(caption->width(), caption->fontMetrics().horizontalAdvance(caption->text()));
    EXPECT_LT(list->width(), list->fontMetrics().horizontalAdvance(longest));
    EXPECT_LE(name->geometry().right(), w.rect().right());
}

} // namespace
