#pragma once
// Keys as a clerk gives them on a shown voucher or cash window: characters
// typed where the focus is, and the commands by their Alt keys or a click.

#include "app/windowregistry.h"
#include "entries/vouchers/vouchershell.h"

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <QPointer>
#include <QPushButton>
#include <QString>
#include <QTest>

namespace vv::test {

inline void typeKeys(const QString& keys)
{
    for (const QChar c : keys)
        QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
}

// A button pressed by its Alt key is drawn down and clicks as it comes up.
inline void pressAlt(QPushButton* button, Qt::Key key)
{
    // The button may close its window, and go with it.
    const QPointer<QPushButton> pressed(button);
    QTest::keyClick(QApplication::focusWidget(), key, Qt::AltModifier);
    for (int i = 0; i < 500 && pressed && pressed->isDown(); ++i)
        QTest::qWait(10);
}

// How the clerk saves.
enum class By { AltS, AltA, ClickSave };

inline void give(vouchers::VoucherShell& w, By by)
{
    if (by == By::ClickSave)
        QTest::mouseClick(w.cmdVchr[6], Qt::LeftButton);
    else if (by == By::AltS)
        pressAlt(w.cmdVchr[6], Qt::Key_S);
    else
        pressAlt(w.cmdVchr[5], Qt::Key_A);
}

// The voucher print dialog replaced, while it lives, by one that closes at
// once and counts how often it was opened.
class StandInPrintDialog {
public:
    StandInPrintDialog()
    {
        m_old = app::WindowRegistry::instance().add("RptVoucherWP", [this](QWidget* p) {
            ++opened;
            auto* d = new QDialog(p);
            QTimer::singleShot(0, d, &QDialog::accept);
            return d;
        });
    }
    ~StandInPrintDialog()
    {
        app::WindowRegistry::instance().remove("RptVoucherWP");
        if (m_old)
            app::WindowRegistry::instance().add("RptVoucherWP", m_old);
    }
    StandInPrintDialog(const StandInPrintDialog&) = delete;
    StandInPrintDialog& operator=(const StandInPrintDialog&) = delete;
    int opened = 0;

private:
    app::WindowFactory m_old;
};

} // namespace vv::test
