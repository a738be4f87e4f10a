#pragma once
// Company 1 open in its year, two stored bills written as rows (a wholesale
// bill 41 and a retail bill 42), and the helpers the patient tests share.

#include "common/context.h"
#include "platform/db/connection.h"
#include "support/program_folder.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <ostream>
#include <gtest/gtest.h>

// Failures show texts as text.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace vv::test {

class PatientTest : public OpenCompanyTest {
protected:
    static constexpr qint64 kWholesaleBill = 41;
    static constexpr qint64 kRetailBill = 42;
    static inline const QDate kBillDate{2024, 6, 3};

    void SetUp() override
    {
        OpenCompanyTest::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        year().execute("INSERT INTO SP (SPId, DocPref, DocNo, NewId, OldId, LocId, GdnId, DocId, DocDate, Act1Id) "
                       "VALUES (41, 'W', 1, 1, 1, 1, 1, 93, '2024-06-01', 31), "
                       "(42, 'R', 1, 1, 1, 1, 1, 210, '2024-06-03', 31)");
    }

    db::Connection& year() { return *ctx().gCnYear; }
    db::Connection& work() { return *ctx().gCnWork; }
    QStringList patRows(const QString& columns = QStringLiteral("PatInfoId, SPId, PatName, DrName"))
    {
        return dumpRows(year(), QStringLiteral("SELECT %1 FROM PatInfo ORDER BY PatInfoId").arg(columns));
    }
    QStringList cntRows()
    {
        return dumpRows(work(), "SELECT SalCntId, DayNo, SrNo, DocDate, PatName, DrName, PatInfoId, Billed "
                                "FROM SalCnt ORDER BY SalCntId");
    }

    // Shows a window and makes it the active one, as the user's window is.
    static void activate(QWidget* w)
    {
        w->show();
        QApplication::setActiveWindow(w);
        EXPECT_TRUE(QTest::qWaitForWindowActive(w));
    }

    template <class T>
    static T* ctl(QWidget* w, const char* name)
    {
        T* c = w->findChild<T*>(QLatin1String(name));
        EXPECT_TRUE(c) << name;
        return c;
    }
    static QComboBox* cbo(QWidget* w, const char* name) { return ctl<QComboBox>(w, name); }
    static QLineEdit* txt(QWidget* w, const char* name) { return ctl<QLineEdit>(w, name); }
    static QStringList items(QComboBox* c)
    {
        QStringList out;
        for (int i = 0; i < c->count(); ++i)
            out << c->itemText(i);
        out.sort();
        return out;
    }
    // Types into a box as a user does, after giving it the focus.
    static void typeInto(QWidget* box, const QString& text)
    {
        box->setFocus();
        if (auto* c = qobject_cast<QComboBox*>(box))
            c->lineEdit()->selectAll();
        else if (auto* e = qobject_cast<QLineEdit*>(box))
            e->selectAll();
        QTest::keyClicks(box, text);
    }

    // Runs `act` on the modal dialog that the next step opens; a dialog that
    // `act` leaves open is closed after it (a failed check must not hang).
    static void whenModal(std::function<void(QDialog*)> act)
    {
        QTimer::singleShot(0, [act] {
            auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            ASSERT_TRUE(d) << "no modal dialog";
            QApplication::setActiveWindow(d);
            act(d);
            if (d->isVisible()) {
                ADD_FAILURE() << "the dialog was left open";
                d->QDialog::reject();
            }
        });
    }
};

} // namespace vv::test
