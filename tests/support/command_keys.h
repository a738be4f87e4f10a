#pragma once
// The key a clerk presses for a command of an item-document window: its
// function key, or, in a window whose buttons answer to their letters only,
// Alt with the button's underlined letter.

#include "entries/common/itemdocwindow.h"

#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace vv::test {

inline Qt::Key functionKeyOf(entries::ItemDocWindow::Command c)
{
    using W = entries::ItemDocWindow;
    switch (c) {
    case W::CmdNew: return Qt::Key_F8;
    case W::CmdEdit: return Qt::Key_F2;
    case W::CmdDelete: return Qt::Key_F3;
    case W::CmdPrint: return Qt::Key_F5;
    case W::CmdSave: return Qt::Key_F6;
    case W::CmdCancel: return Qt::Key_F7;
    case W::CmdSearch: return Qt::Key_F9;
    case W::CmdSavePrint: return Qt::Key_F12;
    case W::CmdClose: break;
    }
    return Qt::Key_unknown;
}

// The letter a caption underlines: the one after a single "&" ("S&ave&&Print": A).
inline QChar underlinedLetter(const QString& caption)
{
    for (qsizetype k = 0; k + 1 < caption.size(); ++k)
        if (caption[k] == u'&') {
            if (caption[k + 1] != u'&')
                return caption[k + 1].toUpper();
            ++k;
        }
    return {};
}

// The command's key pressed where the cursor stands (`at`); a button pressed
// by its letter is drawn down and clicks as it comes up, which is waited for.
inline void pressCommandKey(entries::ItemDocWindow& w, QWidget* at, entries::ItemDocWindow::Command c)
{
    if (w.functionKeys()) {
        QTest::keyClick(at, functionKeyOf(c));
        return;
    }
    QPointer<QPushButton> b = w.button(c);
    const QChar letter = underlinedLetter(b->text());
    ASSERT_FALSE(letter.isNull()) << b->text().toStdString();
    QTest::keyClick(at, Qt::Key(letter.unicode()), Qt::AltModifier);
    (void)QTest::qWaitFor([&] { return !b || !b->isDown(); }, 3000);
}

} // namespace vv::test
