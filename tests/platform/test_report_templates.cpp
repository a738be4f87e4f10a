// The templates that ship with the program: installed into the program
// folder, all well formed, and the term master list printed end to end.

#include "data/layouts.h"
#include "platform/db/connection.h"
#include "platform/report/render.h"
#include "platform/report/reportjob.h"
#include "support/scripted_messages.h"

#include "printing/golden.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vv;
using namespace vv::report;

namespace {

QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class ShippedTemplates : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    void TearDown() override { test::scripted().verify(); }
    QTemporaryDir dir;
};

TEST_F(ShippedTemplates, InstalledWhenMissingAndNeverOverwritten)
{
    const QStringList shipped = QDir(":/templates").entryList(QDir::Files);
    ASSERT_TRUE(shipped.contains("RptTermMst.rpt"));

    // A template the user changed stays, even under another letter case.
    QFile own(dir.filePath("rpttermmst.RPT"));
    ASSERT_TRUE(own.open(QIODevice::WriteOnly));
    own.write("mine");
    own.close();

    const QStringList copied = installTemplates(dir.path());
    EXPECT_FALSE(copied.contains("RptTermMst.rpt"));
    EXPECT_EQ(copied.size(), shipped.size() - 1);
    EXPECT_EQ(readFile(dir.filePath("rpttermmst.RPT")), "mine");
    EXPECT_FALSE(QFile::exists(dir.filePath("RptTermMst.rpt")));
    EXPECT_TRUE(installTemplates(dir.path()).isEmpty());

    QFile::remove(dir.filePath("rpttermmst.RPT"));
    EXPECT_EQ(installTemplates(dir.path()), QStringList{"RptTermMst.rpt"});
    // The copy can be replaced later (resources come out read-only).
    EXPECT_TRUE(QFileInfo(dir.filePath("RptTermMst.rpt")).isWritable());
}

// A program folder keeps the templates an earlier version of the program put
// there: one nobody changed is replaced by the template shipped now; one a
// user changed stays, this time and at every later start.
TEST_F(ShippedTemplates, AnUnchangedOlderCopyTakesTheShippedTemplateAndAUsersOwnStays)
{
    // A folder from before the record of what was put there: the date-wise
    // register as an earlier version shipped it, and a term list a user changed.
    QFile earlier(VV_FINDTESTDATA("data/RptPhDtWse-earlier.rpt"));
    ASSERT_TRUE(earlier.copy(dir.filePath("RptPhDtWse.rpt")));
    QFile::setPermissions(dir.filePath("RptPhDtWse.rpt"), QFile::ReadOwner | QFile::WriteOwner);
    QFile own(dir.filePath("RptTermMst.rpt"));
    ASSERT_TRUE(own.open(QIODevice::WriteOnly));
    own.write("mine");
    own.close();

    const QStringList shipped = QDir(":/templates").entryList(QDir::Files);
    const QStringList put = installTemplates(dir.path());
    EXPECT_TRUE(put.contains("RptPhDtWse.rpt"));
    EXPECT_FALSE(put.contains("RptTermMst.rpt"));
    EXPECT_EQ(put.size(), shipped.size() - 1);
    EXPECT_EQ(readFile(dir.filePath("RptPhDtWse.rpt")), readFile(":/templates/RptPhDtWse.rpt"));
    EXPECT_EQ(readFile(dir.filePath("RptTermMst.rpt")), "mine");
    // The record names what was put there, and not the user's copy.
    const QByteArray record = readFile(dir.filePath("Templates.sum"));
    EXPECT_TRUE(record.contains(
        QCryptographicHash::hash(readFile(":/templates/RptPhDtWse.rpt"), QCryptographicHash::Sha256).toHex()
        + "  RptPhDtWse.rpt\n"));
    EXPECT_FALSE(record.contains("RptTermMst.rpt"));
    EXPECT_TRUE(installTemplates(dir.path()).isEmpty());
    EXPECT_EQ(readFile(dir.filePath("RptTermMst.rpt")), "mine");

    // A later version: a copy the record names is ours and takes the new text.
    QFile ours(dir.filePath("RptUnitMst.rpt"));
    ASSERT_TRUE(ours.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ours.write("as a later version finds it");
    ours.close();
    {
        QFile rec(dir.filePath("Templates.sum"));
        ASSERT_TRUE(rec.open(QIODevice::Append));
        rec.write(QCryptographicHash::hash("as a later version finds it", QCryptographicHash::Sha256).toHex()
                  + "  RptUnitMst.rpt\n");
    }
    EXPECT_EQ(installTemplates(dir.path()), QStringList{"RptUnitMst.rpt"});
    EXPECT_EQ(readFile(dir.filePath("RptUnitMst.rpt")), readFile(":/templates/RptUnitMst.rpt"));
    EXPECT_TRUE(QFileInfo(dir.filePath("RptUnitMst.rpt")).isWritable());
    EXPECT_TRUE(QDir(dir.path()).entryList({"*.new"}, QDir::Files | QDir::Hidden).isEmpty());
}

TEST(ShippedTemplateHashes, EveryEarlierHashNamesAShippedTemplateAndNoneIsTheCurrentText)
{
    QFile sums(":/templateversions/earlier.sum");
    ASSERT_TRUE(sums.open(QIODevice::ReadOnly));
    int count = 0;
    for (const QByteArray& l : sums.readAll().split('\n')) {
        if (l.startsWith('#') || !l.contains("  "))
            continue;
        ++count;
        const QString name = QString::fromUtf8(l.mid(l.indexOf("  ") + 2)).trimmed();
        QFile f(":/templates/" + name);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString();
        // A user's copy equal to the template shipped now needs no replacing.
        EXPECT_NE(QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256).toHex(), l.left(l.indexOf("  ")))
            << name.toStdString();
    }
    EXPECT_GT(count, 0);
}

TEST_F(ShippedTemplates, EveryShippedTemplateIsWellFormed)
{
    for (const QString& name : QDir(":/templates").entryList(QDir::Files)) {
        QFile f(":/templates/" + name);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        try {
            parseTemplate(f.readAll(), name);
        } catch (const ReportError& e) {
            ADD_FAILURE() << e.description().toStdString();
        }
    }
}

class TermMasterReport : public ShippedTemplates {
protected:
    void SetUp() override
    {
        ShippedTemplates::SetUp();
        installTemplates(dir.path());
        mastersPath = dir.filePath("M1.sdb");
        data::createFromLayout(mastersPath, "masters");
        db::Connection cn(mastersPath);
        cn.execute("CREATE TABLE IF NOT EXISTS TermMst (TermId INTEGER PRIMARY KEY, TermName TEXT)");
        const db::Params terms[] = {{1, "Payment within 30 days"}, {2, "Delivery ex works"}, {3, "Goods once sold"}};
        for (const auto& t : terms)
            cn.execute("INSERT INTO TermMst (TermId, TermName) VALUES (?, ?)", t);
    }

    ReportJob job(const QString& file)
    {
        ReportJob j;
        j.setWindowState(WindowState::Maximised);
        j.setTemplate(dir.path(), "\\RptTermMst.rpt");
        j.setParameter("CompName", "Tarnvale Distributors");
        j.setParameter("CompAdd1", "12 Mill Road");
        j.setParameter("CompAdd2", "Near the Old Market");
        j.setParameter("CompCity", "Ravensford");
        j.setParameter("CompPin", "560001");
        j.setDataFile("masters", mastersPath);
        j.setDestination(Destination::File);
        j.setFileName(dir.filePath(file));
        return j;
    }

    QString mastersPath;
};

TEST_F(TermMasterReport, ListsTheTermsUnderTheCompanyHeader)
{
    ReportJob j = job("terms.txt");
    j.run();
    const QString text = QString::fromLatin1(readFile(dir.filePath("terms.txt")));
    const QStringList lines = text.split("\r\n");
    ASSERT_GE(lines.size(), 60);
    EXPECT_EQ(lines[0].trimmed(), "Tarnvale Distributors");
    EXPECT_EQ(lines[1].trimmed(), "12 Mill Road");
    EXPECT_EQ(lines[2].trimmed(), "Near the Old Market");
    EXPECT_EQ(lines[3].trimmed(), "Ravensford - 560001");
    EXPECT_EQ(lines[5].trimmed(), "Term Master Report");
    EXPECT_TRUE(lines[7].startsWith("Sr. No.  Term Id   Term Name"));
    // In name order, numbered.
    EXPECT_EQ(lines[9].toStdString(), "     1         2   Delivery ex works");
    EXPECT_EQ(lines[10].toStdString(), "     2         3   Goods once sold");
    EXPECT_EQ(lines[11].toStdString(), "     3         1   Payment within 30 days");
    EXPECT_EQ(lines[13].toStdString(), "Total Terms : 3");
    EXPECT_EQ(lines[59].trimmed(), "Page 1 of 1");
    EXPECT_FALSE(text.contains(u'\f'));
}

TEST_F(TermMasterReport, PrintsToPdfAndFollowsAFilter)
{
    ReportJob pdf = job("terms.pdf");
    pdf.run();
    EXPECT_TRUE(readFile(dir.filePath("terms.pdf")).startsWith("%PDF"));

    ReportJob one = job("one.txt");
    one.filter().equals("TermId", 3);
    one.run();
    const QString text = QString::fromLatin1(readFile(dir.filePath("one.txt")));
    EXPECT_TRUE(text.contains("Goods once sold"));
    EXPECT_FALSE(text.contains("Payment"));
    EXPECT_TRUE(text.contains("Total Terms : 1"));
}

} // namespace
