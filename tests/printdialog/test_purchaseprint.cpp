// A purchase and a goods-received note typed on their window with the
// clerk's keys, saved with Save&Print and printed from "Report View" to a
// file: File, the name typed, Enter to OK and Enter on it, Esc. The file
// holds the kind's template with the party and the net typed.

#include "purchasewindow/purchasewindow_fixture.h"

#include "platform/report/reportjob.h"
#include "printing/dialogs/RptPhrmBill.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

namespace vv::test {
namespace {

using entries::ItemDocWindow;
using namespace entries::purchase;
using printing::dialogs::RptPhrmBill;

class PurchasePrintTest : public PurchaseWindowTest {
protected:
    void SetUp() override
    {
        PurchaseWindowTest::SetUp();
        report::installTemplates(ctx().gAppPath);
    }

    // Runs `run`, answering the dialogs it opens: "Report View" prints to the
    // file `path` and is closed with Esc; any other dialog (the bill-wise
    // adjustment after the save) is closed. The captions of Report View.
    static QStringList printingToFile(const std::function<void()>& run, const QString& path)
    {
        QStringList shown;
        QTimer answer;
        answer.setInterval(20);
        QObject::connect(&answer, &QTimer::timeout, [&] {
            auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!d)
                return;
            auto* view = qobject_cast<RptPhrmBill*>(d);
            if (!view) {
                d->reject();
                return;
            }
            answer.stop();
            shown << view->windowTitle();
            QTest::mouseClick(view->optFile, Qt::LeftButton);
            view->txtFileName->setFocus();
            QTest::keyClicks(view->txtFileName, path);
            QTest::keyClick(view->txtFileName, Qt::Key_Return);
            if (QTest::qWaitFor([&] { return view->cmdOk->hasFocus(); }, 2000))
                QTest::keyClick(view->cmdOk, Qt::Key_Return);
            QTest::keyClick(view->cmdOk, Qt::Key_Escape);
        });
        answer.start();
        run();
        return shown;
    }

    static QStringList linesOf(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()).split("\r\n") : QStringList();
    }

    QTemporaryDir out;
};

TEST_F(PurchasePrintTest, SavePrintThroughReportViewToAFileWritesTheKindsTemplate)
{
    const struct Case {
        int kind;
        const char* prefix;
        const char* qty;
        const char* rate;
        const char* title;
        const char* numberCaption;
        const char* net;
    } cases[] = {
        {92, "P", "10", "5", "PURCHASE VOUCHER", "Voucher No. : P1", "50.00"},
        {94, "G", "3", "7", "GOODS RECEIVED NOTE", "G.R.N. No.  : G1", "21.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        FrmPurPhrmI* w = open(c.kind);
        QPointer<FrmPurPhrmI> guard(w);
        newDocument(*w, c.prefix);
        w->DTPDate->setValue(QDate(2024, 6, 1));
        w->DTPDueDate->setValue(QDate(2024, 6, 1));
        partyByCode(*w, "r1");
        typeCell(*w, 1, colPrdCode, "lt");
        typeCell(*w, 1, colQty, c.qty);
        typeCell(*w, 1, colRate, c.rate);
        typeCell(*w, 1, colMRP, "9");
        ASSERT_EQ(label(*w, "LblRndNet"), c.net);

        const QString path = out.filePath(QString::number(c.kind) + ".txt");
        const QStringList shown = printingToFile(
            [&] { QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : w, Qt::Key_F12); },
            path);
        ASSERT_TRUE(guard);
        EXPECT_TRUE(w->blnSaved);
        EXPECT_EQ(shown, QStringList{"Purchase Voucher Report"});

        ASSERT_TRUE(QFileInfo::exists(path));
        const QStringList lines = linesOf(path);
        QStringList trimmed;
        for (const QString& l : lines)
            trimmed << l.trimmed();
        EXPECT_TRUE(trimmed.contains(c.title)) << lines.join("\n").toStdString();
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const QString& l) {
            return l.startsWith("From : Ramesh Pharma ") && l.endsWith(c.numberCaption);
        })) << lines.join("\n").toStdString();
        const QString net = QString::fromLatin1(c.net);
        EXPECT_TRUE(lines.contains(QString(66, ' ') + "Net Amount :" + QString(22 - net.size(), ' ') + net))
            << lines.join("\n").toStdString();

        w->activateWindow();
        scripted().expect("Are uou sure to exit?", ui::vbYes);
        w->close();
    }
}

} // namespace
} // namespace vv::test
