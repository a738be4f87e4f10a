#pragma once
// The ordinary mistakes and hostile values every number cell and number box
// is tried with, typed or pasted as a clerk would, and what each must come
// to: refused with its message (the editor keeps the text, selected, and Esc
// gives the edit up with the cell as it was), or taken as the window's rule
// says, leaving a figure a document may hold. Nothing a window refused
// reaches its cells.

#include "common/libnum.h"
#include "entries/common/itemgrid.h"
#include "platform/ui/flexgrid.h"
#include "platform/ui/keyboard.h"
#include "platform/ui/numbers.h"
#include "support/scripted_messages.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

namespace vv::test {

struct BadInput {
    const char* name;
    const char* text;
    bool pasted;           // put on the clipboard and pasted with Ctrl+V over the cell's text
    const char* refusal;   // the end of the message that refuses it; "" where the window's rule decides
    bool unlessSigned = false;  // a value that may be negative is the window's to take
    const char* kept = nullptr;  // where it is taken: the figure kept, as a two-decimal cell holds it
    bool asZero = false;         // refused exactly where 0 is
};

// Refusals first, then the values the window's own rules decide on.
inline const BadInput kBadInputs[] = {
    {"minus five typed", "-5", false, " can not be negative.", true},
    {"twenty digits typed", "12345678901234567890", false, " is too large."},
    {"minus five pasted", "-5", true, " can not be negative.", true},
    {"1e20 pasted", "1e20", true, " should be a number."},
    {"abc pasted", "abc", true, " should be a number."},
    {"twenty digits pasted", "12345678901234567890", true, " is too large."},
    {"a line break pasted", "12\n3", true, " should be a number."},
    {"two points typed", "1.2.3", false, " should be a number."},
    {"two points pasted", "1.2.3", true, " should be a number."},
    {"a slash typed", "5/2", false, " should be a number."},
    // A comma only groups digits: any other comma is refused, never dropped.
    {"a decimal comma typed", "45,50", false, " should be a number."},
    {"commas between digits typed", "1,2,3", false, " should be a number."},
    {"brackets pasted", "(5)", true, " should be a number."},
    {"thirteen digits typed", "1234567890123", false, " is too large."},
    {"sixteen digits typed", "1234567890123456", false, " is too large."},
    // Letters typed are dropped: 1e20 is 120, abc nothing.
    {"1e20 typed", "1e20", false, ""},
    {"zero typed", "0", false, ""},
    {"abc typed", "abc", false, ""},
    // A figure taken is kept as it shows: no sign, no blank, two decimals at most.
    {"a plus sign typed", "+5", false, "", false, "5"},
    {"a blank pasted first", " 7", true, "", false, "7"},
    {"three decimals typed", "12.345", false, "", false, "12.35"},
    {"a ten-millionth typed", "0.0000001", false, "", false, "0", true},
};

// A figure as a cell or box shows it: digits, a point and at most two
// decimals, a minus sign first; no blank, plus sign or exponent.
inline bool plainFigure(const QString& text)
{
    static const QRegularExpression figure(QStringLiteral("^-?[0-9]+(\\.[0-9]{1,2})?$"));
    return figure.match(text).hasMatch();
}
// The same with the decimals as typed, however many (a cell that keeps the
// figure as typed).
inline bool typedFigure(const QString& text)
{
    static const QRegularExpression figure(QStringLiteral("^-?[0-9]+(\\.[0-9]+)?$"));
    return figure.match(text).hasMatch();
}

inline bool shownSince(size_t from, const QString& text)
{
    const auto& shown = scripted().shown();
    for (size_t i = from; i < shown.size(); ++i)
        if (shown[i].text.contains(text))
            return true;
    return false;
}

// Every bad input into the number cell (row, col) of the grid, then `good`
// typed back so that the line goes on as a line. `activate` brings the
// window to the front first.
inline void tryBadInputs(entries::ItemGrid& g, int row, int col, const QString& good,
                         const std::function<void()>& activate)
{
    const ui::NumberRule rule = g.numberRule(col);
    const bool isSigned = g.colSigned(col);
    const bool asTyped = g.colAsTyped(col);  // the cell keeps every decimal typed
    std::optional<bool> zeroTaken;
    for (const BadInput& in : kBadInputs) {
        SCOPED_TRACE(testing::Message() << rule.label.toStdString() << ": " << in.name);
        ui::closeDroppedLists();
        activate();
        g.setFocus();
        g.setCurrentCell(row, col);
        const QStringList before = g.rowCells(row);
        const size_t from = scripted().shown().size();
        const QString text = QString::fromUtf8(in.text);
        if (in.pasted) {
            QApplication::clipboard()->setText(text);
            QTest::keyClick(&g, Qt::Key_Space);
            ASSERT_TRUE(QTest::qWaitFor([&] { return g.txtGrid->hasFocus(); }, 2000));
            g.txtGrid->selectAll();
            QTest::keyClick(g.txtGrid, Qt::Key_V, Qt::ControlModifier);
        } else {
            QTest::keyClicks(&g, text.left(1));
            ASSERT_TRUE(QTest::qWaitFor([&] { return g.txtGrid->hasFocus(); }, 2000));
            QTest::keyClicks(g.txtGrid, text.mid(1));
        }
        const QString typed = g.txtGrid->text();
        QTest::keyClick(g.txtGrid, Qt::Key_Return);
        QTest::qWait(1);
        const bool mustRefuse = *in.refusal && !(in.unlessSigned && isSigned);
        const bool taken = !g.txtGrid->isVisible();
        if (text == QLatin1String("0"))
            zeroTaken = taken;
        if (in.asZero && zeroTaken && !asTyped)
            EXPECT_EQ(taken, *zeroTaken) << "0 is " << (*zeroTaken ? "taken" : "refused");
        if (!taken) {
            if (mustRefuse)
                EXPECT_TRUE(shownSince(from, rule.label + QString::fromUtf8(in.refusal))) << typed.toStdString();
            // The refused text stays to be typed over; Esc gives the edit up.
            EXPECT_EQ(g.txtGrid->text(), typed);
            EXPECT_EQ(g.txtGrid->selectedText(), typed);
            QTest::keyClick(g.txtGrid, Qt::Key_Escape);
            EXPECT_FALSE(g.txtGrid->isVisible());
            EXPECT_TRUE(g.hasFocus());
            EXPECT_EQ(g.rowCells(row), before);
            continue;
        }
        EXPECT_FALSE(mustRefuse) << "taken: " << g.textMatrix(row, col).toStdString();
        // What was taken is a figure a document may hold.
        ui::NumberRule held = rule;
        held.negative = isSigned;
        const QString cell = g.textMatrix(row, col);
        EXPECT_EQ(ui::numberRefusal(cell, held), std::nullopt) << cell.toStdString();
        // The cell shows the figure it keeps.
        if (!cell.isEmpty()) {
            EXPECT_TRUE(asTyped ? typedFigure(cell) : plainFigure(cell)) << cell.toStdString();
        }
        if (in.kept && typed == text) {
            const double kept = asTyped ? ui::numberValue(text) : QByteArray(in.kept).toDouble();
            EXPECT_EQ(ui::numberValue(cell), kept) << cell.toStdString();
        }
    }
    ui::closeDroppedLists();
    activate();
    g.setFocus();
    g.setCurrentCell(row, col);
    QTest::keyClicks(&g, good.left(1));
    ASSERT_TRUE(QTest::qWaitFor([&] { return g.txtGrid->hasFocus(); }, 2000));
    QTest::keyClicks(g.txtGrid, good.mid(1));
    QTest::keyClick(g.txtGrid, Qt::Key_Return);
    if (g.txtGrid->isVisible())
        QTest::keyClick(g.txtGrid, Qt::Key_Escape);
}

// Every bad input into the number cell (row, col) of a grid whose window
// opens `editor` over the cell at a typed key and takes it at Enter: the
// first key goes to the grid, the rest into the editor (pasted: Space opens
// the editor on the cell's text, Ctrl+V pastes over it). A refusal names the
// column, keeps the text selected in the editor, and Esc gives the edit up
// with the row as it was; a figure taken is the figure the cell shows. Keys
// the window takes none for are dropped: what they leave is judged as it is.
// With `typedZeroOnly` the window refuses only a typed 0: a figure that
// rounds to 0 is taken, as 0.00.
inline void tryBadCellInputs(ui::FlexGrid& g, QLineEdit* editor, int row, int col, bool isSigned,
                             const std::function<void()>& activate, bool typedZeroOnly = false)
{
    const ui::NumberRule rule = g.numberRule(col);
    auto rowCells = [&] {
        QStringList cells;
        for (int c = 0; c < g.cols(); ++c)
            cells << g.textMatrix(row, c);
        return cells;
    };
    std::optional<bool> zeroTaken;
    for (const BadInput& in : kBadInputs) {
        SCOPED_TRACE(testing::Message() << rule.label.toStdString() << ": " << in.name);
        ui::closeDroppedLists();
        activate();
        g.setFocus();
        g.setCurrentCell(row, col);
        const QStringList before = rowCells();
        const size_t from = scripted().shown().size();
        const QString text = QString::fromUtf8(in.text);
        if (in.pasted) {
            QApplication::clipboard()->setText(text);
            QTest::keyClick(&g, Qt::Key_Space);
            ASSERT_TRUE(QTest::qWaitFor([&] { return editor->hasFocus(); }, 2000));
            editor->selectAll();
            QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
        } else {
            QTest::keyClicks(&g, text.left(1));
            ASSERT_TRUE(QTest::qWaitFor([&] { return editor->hasFocus(); }, 2000));
            QTest::keyClicks(editor, text.mid(1));
        }
        const QString typed = editor->text();
        QTest::keyClick(editor, Qt::Key_Return);
        QTest::qWait(1);
        const bool mustRefuse = *in.refusal && !(in.unlessSigned && isSigned) && typed == text;
        const bool taken = !editor->isVisible();
        if (text == QLatin1String("0") && typed == text)
            zeroTaken = taken;
        if (in.asZero && zeroTaken && typed == text)
            EXPECT_EQ(taken, typedZeroOnly || *zeroTaken) << "0 is " << (*zeroTaken ? "taken" : "refused");
        if (!taken) {
            if (mustRefuse)
                EXPECT_TRUE(shownSince(from, rule.label + QString::fromUtf8(in.refusal))) << typed.toStdString();
            EXPECT_EQ(editor->text(), typed);
            EXPECT_EQ(editor->selectedText(), typed);
            QTest::keyClick(editor, Qt::Key_Escape);
            EXPECT_FALSE(editor->isVisible());
            EXPECT_EQ(rowCells(), before);
            continue;
        }
        EXPECT_FALSE(mustRefuse) << "taken: " << g.textMatrix(row, col).toStdString();
        ui::NumberRule held = rule;
        held.negative = isSigned;
        const QString cell = g.textMatrix(row, col);
        EXPECT_EQ(ui::numberRefusal(cell, held), std::nullopt) << cell.toStdString();
        if (!cell.isEmpty()) {
            EXPECT_TRUE(plainFigure(cell)) << cell.toStdString();
        }
        if (in.kept && typed == text) {
            EXPECT_EQ(ui::numberValue(cell), QByteArray(in.kept).toDouble()) << cell.toStdString();
        }
    }
}

// Every bad input into a number box that is read when the focus leaves it
// (Enter): a refusal keeps the focus in the box with its message.
inline void tryBadNumberBox(QLineEdit* box, const std::function<void()>& activate)
{
    const ui::NumberRule rule = ui::numberRuleOf(box).value_or(ui::NumberRule{});
    for (const BadInput& in : kBadInputs) {
        // A box read as a whole is tried with the figures it takes too, where it keeps fractions.
        // A box that takes a minus sign takes -5: the sign's rows are its own to decide.
        if ((!*in.refusal && !(in.kept && rule.fraction)) || (rule.negative && in.unlessSigned))
            continue;
        SCOPED_TRACE(testing::Message() << rule.label.toStdString() << ": " << in.name);
        // A list the last Enter dropped on its way on is closed, as the clerk's Esc closes it.
        ui::closeDroppedLists();
        activate();
        box->setFocus();
        ASSERT_TRUE(QTest::qWaitFor([&] { return box->hasFocus(); }, 2000));
        box->selectAll();
        const size_t from = scripted().shown().size();
        const QString text = QString::fromUtf8(in.text);
        const QString held = box->text();
        if (in.pasted) {
            QApplication::clipboard()->setText(text);
            QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        } else {
            QTest::keyClicks(box, text);
        }
        const QString typed = box->text();
        // A box the window lets take no keys as it stands (a footer discount
        // with the tax in the rate) keeps what it held: the window's rule.
        if (typed == held && !in.pasted)
            continue;
        QTest::keyClick(box, Qt::Key_Return);
        // Read once its message shows or the focus moves on.
        (void)QTest::qWaitFor([&] { return scripted().shown().size() > from || !box->hasFocus(); }, 3000);
        QTest::qWait(1);
        if (typed != text) {
            // The keys dropped what the box takes no key for ("-5" is 5, "+5" too, a whole number
            // no point or slash, a box that takes only digits and the point no Ctrl+V).
            EXPECT_TRUE(in.pasted || text.contains(u'-') || text.contains(u'+')
                        || (!rule.fraction && (text.contains(u'.') || text.contains(u'/') || text.contains(u','))))
                << typed.toStdString();
            continue;
        }
        if (!*in.refusal) {
            EXPECT_TRUE(plainFigure(box->text())) << box->text().toStdString();
            EXPECT_EQ(ui::numberValue(box->text()), QByteArray(in.kept).toDouble()) << box->text().toStdString();
            continue;
        }
        EXPECT_TRUE(shownSince(from, rule.label + QString::fromUtf8(in.refusal))) << typed.toStdString();
        EXPECT_TRUE(QTest::qWaitFor([&] { return box->hasFocus(); }, 2000));
        EXPECT_EQ(box->text(), typed);
        EXPECT_EQ(box->selectedText(), typed);
    }
    // The clerk erases what was refused and goes on.
    ui::closeDroppedLists();
    activate();
    box->setFocus();
    box->clear();
    QTest::keyClick(box, Qt::Key_Return);
    (void)QTest::qWaitFor([&] { return !box->hasFocus(); }, 3000);
    QTest::qWait(1);
}

// Discounts larger than what they come off, typed into the discount cells
// of line `row` that take typing: a rate of 101 per cent, and a value one
// paisa above what it comes off (the line's amount; for the second discount
// what the first leaves of it). Each is refused at the cell with the one
// discount message, the editor keeping the text selected, and Esc gives the
// edit up with the line as it was.
inline const QString kDiscountRefusal = QStringLiteral("Discount can not be greater or same as Amount.");

inline void tryBadDiscounts(entries::ItemGrid& g, int row, const std::function<void()>& activate)
{
    auto figure = [&](const char* name) {
        const int c = g.colOf(QString::fromLatin1(name));
        return c < 0 ? 0.0 : g.num(row, c);
    };
    const double amount = figure("colAmount");
    const std::pair<const char*, QString> cells[] = {
        {"colDiscRate", QStringLiteral("101")},
        {"colDiscRate2", QStringLiteral("101")},
        {"colDiscVal", FmtNum(amount + 0.01, 2)},
        {"colDiscVal2", FmtNum(amount - figure("colDiscVal") + 0.01, 2)},
    };
    for (const auto& [name, text] : cells) {
        const int c = g.colOf(QString::fromLatin1(name));
        if (c < 0 || g.colKind(c) != entries::ItemGrid::KindNumber || g.colWidth(c) == 0)
            continue;
        SCOPED_TRACE(testing::Message() << name << " " << text.toStdString());
        ui::closeDroppedLists();
        activate();
        g.setFocus();
        g.setCurrentCell(row, c);
        const QStringList before = g.rowCells(row);
        const size_t from = scripted().shown().size();
        QTest::keyClicks(&g, text.left(1));
        ASSERT_TRUE(QTest::qWaitFor([&] { return g.txtGrid->hasFocus(); }, 2000));
        QTest::keyClicks(g.txtGrid, text.mid(1));
        QTest::keyClick(g.txtGrid, Qt::Key_Return);
        QTest::qWait(1);
        ASSERT_EQ(scripted().shown().size(), from + 1) << g.textMatrix(row, c).toStdString();
        EXPECT_EQ(scripted().shown().back().text, kDiscountRefusal);
        EXPECT_TRUE(g.txtGrid->isVisible());
        EXPECT_EQ(g.txtGrid->selectedText(), text);
        QTest::keyClick(g.txtGrid, Qt::Key_Escape);
        EXPECT_EQ(g.rowCells(row), before);
    }
}

// Names, codes and narrations: what comes into a single-line box holding a
// control character or a bidirectional override is refused as it comes, the
// message naming the box and the box keeping its text; a line break pasted
// is dropped from what comes in.
struct BadName {
    const char* name;
    QString text;
    bool pasted;
    bool refused;
    QString kept;  // what the box gains
};

inline const std::vector<BadName>& badNames()
{
    const QChar rlo(0x202E);
    static const std::vector<BadName> names = {
        {"a NUL pasted", QStringLiteral("AB") + QChar(0) + QStringLiteral("C"), true, true, QString()},
        {"a tab pasted", QStringLiteral("AB\tC"), true, true, QString()},
        {"a tab and a line break pasted", QStringLiteral("A\tB\nC"), true, true, QString()},
        {"a right-to-left override pasted", QStringLiteral("AB") + rlo + QStringLiteral("C"), true, true, QString()},
        {"a left-to-right isolate pasted", QStringLiteral("AB") + QChar(0x2066) + QStringLiteral("C"), true, true,
         QString()},
        {"line breaks pasted", QStringLiteral("AB\r\nC\n"), true, false, QStringLiteral("ABC")},
        // Typed: the override is refused, the letters around it go in.
        {"a right-to-left override typed", QStringLiteral("AB") + rlo + QStringLiteral("C"), false, true,
         QStringLiteral("ABC")},
        // The C1 controls (a next-line prints as a byte of its own on a
        // dot-matrix bill), the byte-order mark and the Unicode line and
        // paragraph separators are refused like the others.
        {"a next-line pasted", QStringLiteral("AB") + QChar(0x85) + QStringLiteral("C"), true, true, QString()},
        {"a C1 control pasted", QStringLiteral("AB") + QChar(0x9B) + QStringLiteral("C"), true, true, QString()},
        {"a DEL pasted", QStringLiteral("AB") + QChar(0x7F) + QStringLiteral("C"), true, true, QString()},
        {"a byte-order mark pasted", QChar(0xFEFF) + QStringLiteral("ABC"), true, true, QString()},
        {"a byte-order mark typed", QStringLiteral("AB") + QChar(0xFEFF) + QStringLiteral("C"), false, true,
         QStringLiteral("ABC")},
        {"a line separator typed", QStringLiteral("AB") + QChar(0x2028) + QStringLiteral("C"), false, true,
         QStringLiteral("ABC")},
        {"a paragraph separator pasted", QStringLiteral("AB") + QChar(0x2029) + QStringLiteral("C"), true, true,
         QString()},
    };
    return names;
}

inline const QString kControlRefusal = QStringLiteral(" can not contain control characters.");

// Every bad name into the box, at the end of its text; the box is given its
// text back after each. `label` is how the message names it ("" for any
// label of its own, not the bare "Text").
inline void tryBadNames(QLineEdit* box, const QString& label, const std::function<void()>& activate)
{
    for (const BadName& in : badNames()) {
        SCOPED_TRACE(testing::Message() << box->objectName().toStdString() << ": " << in.name);
        ui::closeDroppedLists();
        activate();
        box->setFocus();
        ASSERT_TRUE(QTest::qWaitFor([&] { return box->hasFocus(); }, 2000));
        // What the box holds once its window's own got-focus work is done.
        QTest::qWait(1);
        const QString was = box->text();
        box->end(false);
        const size_t from = scripted().shown().size();
        if (in.pasted) {
            QApplication::clipboard()->setText(in.text);
            QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        } else {
            // A character beyond ASCII comes as an input method types it: a key with its text.
            for (const QChar c : in.text)
                if (c.unicode() < 0x80)
                    QTest::keyClick(box, c.toLatin1());
                else
                    QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
        EXPECT_EQ(box->text(), was + in.kept);
        const auto& shown = scripted().shown();
        ASSERT_EQ(shown.size(), from + (in.refused ? 1 : 0));
        if (in.refused) {
            const QString text = shown.back().text;
            EXPECT_TRUE(text.endsWith(kControlRefusal)) << text.toStdString();
            const QString named = text.chopped(kControlRefusal.size());
            if (label.isEmpty())
                EXPECT_TRUE(!named.isEmpty() && named != QStringLiteral("Text")) << text.toStdString();
            else
                EXPECT_EQ(named, label);
        }
        box->setText(was);
    }
}

} // namespace vv::test
