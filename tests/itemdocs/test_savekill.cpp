// A workstation killed while it saves bills through the item-document
// writer, at moments drawn at random (from a fixed seed, so a failing round
// comes back on the next run; VEVARE_TEST_KILL_SEED draws others, and
// VEVARE_TEST_KILLS sets how many kills): each kill lands at one of the
// writes SQLite makes, in the middle of a save as readily as between two.
// After each, the company opens the way the program opens it, with no
// message; what the writer acknowledged is there whole, no bill is there in
// part, the files read sound through SQLite alone too, and the next save
// works.

#include "itemdocs_fixture.h"
#include "app/company.h"
#include "platform/db/connection.h"
#include "support/killed_child.h"
#include "support/scripted_messages.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <iostream>
#include <random>
#include <sqlite3.h>
#include <unistd.h>

using namespace vv;

namespace {

constexpr int kLines = 20;
constexpr int kBatchLines = kLines / 3;  // every third line takes batch B1
constexpr double kBillAmount = 500;

// The fixture's bill grown to 20 lines over its three products.
class KillBill : public test::ItemDocTest {
public:
    static itemdocs::ItemDoc bill()
    {
        itemdocs::ItemDoc d = creditBill();
        const std::vector<itemdocs::ItemLine> three = d.lines;
        d.lines.clear();
        for (int i = 0; i < kLines; ++i) {
            itemdocs::ItemLine l = three[static_cast<size_t>(i % 3)];
            l.SrNo = i + 1;
            l.Qty = 1;
            d.lines.push_back(l);
        }
        d.DocNo = 1;  // the first is 1, each after the largest stored plus one
        d.netAmount = kBillAmount;
        return d;
    }
};

// Tells the parent through the pipe of standard output, nothing buffered between.
void tell(const QByteArray& line)
{
    const QByteArray l = line + '\n';
    (void)!::write(STDOUT_FILENO, l.constData(), static_cast<size_t>(l.size()));
}

// Run by the kill test in a process of its own: starts the program on the
// folder it is handed, opens the company and saves bills until it is
// killed at the write it is told, saying "bill <SPId> <DocNo>" once each
// save has returned.
TEST(SaveKillChild, DISABLED_SavesBillsUntilKilled)
{
    const auto order = killedChildOrder();
    if (!order)
        GTEST_SKIP() << "run by the kill test only";
    std::unique_ptr<app::VUZIrudiv> main;
    ASSERT_NO_FATAL_FAILURE(startChildProgram(order->folder, main));
    itemdocs::ItemDocWriter w(*ctx().gCnYear, *ctx().gCnMst, {QDate(2024, 4, 1), QDate(2025, 3, 31)});
    const itemdocs::ItemDoc d = KillBill::bill();
    ASSERT_NO_FATAL_FAILURE(killAtWrite(std::stol(order->killAt)));
    for (int i = 0; i < 100000; ++i) {
        const itemdocs::SaveResult r = w.save(d, itemdocs::salesProfile(93));
        tell(r.ok() ? "bill " + QByteArray::number(r.SPId) + ' ' + QByteArray::number(r.DocNo) + ' '
                          + QByteArray::number(qlonglong(writesSoFar()))
                    : "failed " + r.message.simplified().toUtf8());
    }
}

struct Bills {
    QString integrity;
    int stored = 0;   // sales bills
    int partial = 0;  // bills without all their rows, and rows without their bill
    int missing = 0;  // acknowledged bills not there under their number
};

// The sales bills as any connection to the year file reads them. A bill in
// full is its header, its 20 lines, the batch rows of its batch lines, its
// stock entry (through its link) with 20 stock lines, its voucher with its
// line, and both links.
Bills readBills(sqlite3* db, const std::vector<std::pair<qint64, qint64>>& acknowledged)
{
    auto number = [&](const char* sql, std::vector<qint64> bound = {}) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK)
            return QStringLiteral("error: ") + QString::fromUtf8(sqlite3_errmsg(db));
        for (size_t i = 0; i < bound.size(); ++i)
            sqlite3_bind_int64(st, static_cast<int>(i) + 1, bound[i]);
        const bool row = sqlite3_step(st) == SQLITE_ROW;
        const QString value =
            row ? QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))) : QString("no row");
        sqlite3_finalize(st);
        return value;
    };
    Bills b;
    b.integrity = number("PRAGMA integrity_check");
    b.stored = number("SELECT count(*) FROM SP WHERE DocId = 93").toInt();
    const int incomplete = number(
        "SELECT count(*) FROM SP p "
        "LEFT JOIN MdlsDefM st ON st.MdlFrTrnId = p.SPId AND st.EngnId = 2 "
        "LEFT JOIN MdlsDefM vc ON vc.MdlFrTrnId = p.SPId AND vc.EngnId = 1 "
        "WHERE p.DocId = 93 AND (st.MdlDefMId IS NULL OR vc.MdlDefMId IS NULL OR vc.EngnFrTrnId <> p.File1Id "
        "OR (SELECT count(*) FROM SPDet WHERE SpId = p.SPId) <> ? "
        "OR (SELECT count(*) FROM PrdEntDet WHERE SpId = p.SPId AND DocId = 93) <> ? "
        "OR NOT EXISTS (SELECT 1 FROM SF1 WHERE SF1Id = st.EngnFrTrnId AND DocNo = p.DocNo) "
        "OR (SELECT count(*) FROM SF2 WHERE SF1Id = st.EngnFrTrnId) <> ? "
        "OR NOT EXISTS (SELECT 1 FROM File1 WHERE File1Id = p.File1Id AND DocNo = p.DocNo AND DocAmt = ?) "
        "OR (SELECT count(*) FROM File2 WHERE File1Id = p.File1Id) <> 1)",
        {kLines, kBatchLines, kLines, static_cast<qint64>(kBillAmount)}).toInt();
    const int orphans = number(
        "SELECT (SELECT count(*) FROM SPDet WHERE SpId NOT IN (SELECT SPId FROM SP)) "
        "+ (SELECT count(*) FROM PrdEntDet WHERE SpId NOT IN (SELECT SPId FROM SP)) "
        "+ (SELECT count(*) FROM SF1 WHERE SF1Id NOT IN (SELECT EngnFrTrnId FROM MdlsDefM WHERE EngnId = 2)) "
        "+ (SELECT count(*) FROM SF2 WHERE SF1Id NOT IN (SELECT SF1Id FROM SF1)) "
        "+ (SELECT count(*) FROM File1 WHERE File1Id NOT IN (SELECT File1Id FROM SP)) "
        "+ (SELECT count(*) FROM File2 WHERE File1Id NOT IN (SELECT File1Id FROM File1)) "
        "+ (SELECT count(*) FROM MdlsDefM WHERE MdlFrTrnId NOT IN (SELECT SPId FROM SP))").toInt();
    b.partial = incomplete + orphans;
    for (const auto& [spId, docNo] : acknowledged)
        b.missing += number("SELECT count(*) FROM SP WHERE SPId = ? AND DocNo = ? AND DocId = 93", {spId, docNo}).toInt()
                             == 1
                         ? 0
                         : 1;
    return b;
}

bool journalIsHot(const QString& file)
{
    QFile j(file + "-journal");
    const QByteArray first = j.open(QIODevice::ReadOnly) ? j.read(1) : QByteArray();
    return !first.isEmpty() && first[0] != '\0';
}

class SaveKillTest : public test::ItemDocTest {};

TEST_F(SaveKillTest, AWriterKilledAtRandomMomentsLeavesEveryAcknowledgedBillWholeAndNoneInPart)
{
    const unsigned seed = qEnvironmentVariableIsSet("VEVARE_TEST_KILL_SEED")
                              ? static_cast<unsigned>(qEnvironmentVariableIntValue("VEVARE_TEST_KILL_SEED"))
                              : 20261227u;
    const int kills = qEnvironmentVariableIsSet("VEVARE_TEST_KILLS") ? qEnvironmentVariableIntValue("VEVARE_TEST_KILLS")
                                                                      : 50;
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    const QString yearFile = year().path();
    std::vector<std::pair<qint64, qint64>> acknowledged;
    int hot = 0, refused = 0, lost = 0;
    int untold = 0;  // bills committed by a writer killed before it said so
    // A save makes some 60 writes: a kill among the first 250 lands in one
    // of the first few saves, at any of its writes.
    std::uniform_int_distribution<long> at(1, 250);
    for (int round = 0; round < kills; ++round) {
        const long killAt = at(random);
        SCOPED_TRACE("round " + std::to_string(round) + ", killed at write " + std::to_string(killAt));
        // This workstation lets the company go while the other one saves.
        ctx().closeCompanyConnections();
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("VEVARE_TEST_CHILD_FOLDER", folder->path());
        env.insert("VEVARE_TEST_CHILD_KILL_AT", QString::number(killAt));
        env.insert("QT_QPA_PLATFORM", "offscreen");
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(),
                    {"--gtest_filter=SaveKillChild.DISABLED_SavesBillsUntilKilled", "--gtest_also_run_disabled_tests"});
        ASSERT_TRUE(child.waitForFinished(60000));
        const QByteArray out = child.readAllStandardOutput();
        ASSERT_EQ(child.exitStatus(), QProcess::CrashExit) << "the writer ended before it was killed\n"
                                                           << out.toStdString();
        for (const QByteArray& line : out.split('\n')) {
            const QList<QByteArray> words = line.split(' ');
            ASSERT_FALSE(line.startsWith("failed")) << line.toStdString();
            if (words.size() == 4 && words[0] == "bill")
                acknowledged.emplace_back(words[1].toLongLong(), words[2].toLongLong());
        }
        hot += journalIsHot(yearFile) ? 1 : 0;

        // SQLite alone, on a copy of the file and its journal as the kill left them.
        QTemporaryDir copy;
        const QString copied = QDir(copy.path()).filePath("year.db");
        ASSERT_TRUE(QFile::copy(yearFile, copied));
        if (QFile::exists(yearFile + "-journal"))
            ASSERT_TRUE(QFile::copy(yearFile + "-journal", copied + "-journal"));
        sqlite3* plain = nullptr;
        ASSERT_EQ(sqlite3_open_v2(copied.toUtf8().constData(), &plain, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
        const Bills alone = readBills(plain, acknowledged);
        sqlite3_close(plain);
        // The program, opening the company as a clerk does next: no message.
        if (!app::openCompany(1, 1)) {
            ++refused;
            ADD_FAILURE() << "the company did not open";
            return;
        }
        const Bills layered = readBills(year().handle(), acknowledged);
        for (const Bills& b : {alone, layered}) {
            EXPECT_EQ(b.integrity, "ok");
            EXPECT_EQ(b.partial, 0);
            EXPECT_EQ(b.missing, 0);
        }
        lost += layered.missing;
        // A save killed after its commit but before it said so may be there, whole.
        EXPECT_EQ(alone.stored, layered.stored);
        const int told = static_cast<int>(acknowledged.size()) + untold;
        EXPECT_TRUE(layered.stored == told || layered.stored == told + 1) << layered.stored << " stored, " << told;
        untold = layered.stored - static_cast<int>(acknowledged.size());

        // The next save, by this workstation, works and numbers on: no
        // number is lost or given twice.
        const itemdocs::SaveResult next = save(KillBill::bill());
        ASSERT_TRUE(next.ok()) << next.message.toStdString();
        EXPECT_EQ(next.DocNo, static_cast<qint64>(layered.stored) + 1);
        const db::Recordset numbers =
            year().query("SELECT max(DocNo) - min(DocNo) + 1, count(DISTINCT DocNo) FROM SP WHERE DocId = 93");
        EXPECT_EQ(numbers.field(0, 0).toInt(), layered.stored + 1);
        EXPECT_EQ(numbers.field(0, 1).toInt(), layered.stored + 1);
        acknowledged.emplace_back(next.SPId, next.DocNo);
        EXPECT_EQ(readBills(year().handle(), acknowledged).partial, 0);
        if (HasFailure())
            return;
    }
    std::cout << kills << " kills: " << hot << " left a journal to play back, " << acknowledged.size()
              << " bills acknowledged, " << refused << " openings refused, " << lost << " bills lost\n";
    EXPECT_GT(hot, kills / 10);
    EXPECT_GT(acknowledged.size(), static_cast<size_t>(kills));
}

} // namespace
