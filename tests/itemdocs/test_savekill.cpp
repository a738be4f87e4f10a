// A workstation killed while it saves bills through the item-document
// writer, at moments drawn at random (from a fixed seed, so a failing round
// comes back on the next run; VEVARE_TEST_KILL_SEED draws others): what it
// acknowledged is there whole, no bill is there in part, the company opens
// sound through our layer and through SQLite alone, and the next save works.

#include "itemdocs_fixture.h"
#include "platform/db/connection.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <chrono>
#include <random>
#include <sqlite3.h>
#include <thread>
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

// Run by the kill test in a process of its own: opens the company's year and
// masters files as the program does and saves bills until it is killed,
// saying "bill <SPId> <DocNo>" once each save has returned.
TEST(SaveKillChild, DISABLED_SavesBillsUntilKilled)
{
    const QString yearFile = qEnvironmentVariable("VEVARE_TEST_YEAR_FILE");
    if (yearFile.isEmpty())
        GTEST_SKIP() << "run by the kill test only";
    db::Connection mst(qEnvironmentVariable("VEVARE_TEST_MASTERS_FILE"));
    db::Connection year(yearFile);
    mst.useAsWorkingFile();
    year.useAsWorkingFile();
    itemdocs::ItemDocWriter w(year, mst, {QDate(2024, 4, 1), QDate(2025, 3, 31)});
    const itemdocs::ItemDoc d = KillBill::bill();
    tell("ready");
    for (int i = 0; i < 100000; ++i) {
        const itemdocs::SaveResult r = w.save(d, itemdocs::salesProfile(93));
        tell(r.ok() ? "bill " + QByteArray::number(r.SPId) + ' ' + QByteArray::number(r.DocNo)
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
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    const QString yearFile = year().path();
    std::vector<std::pair<qint64, qint64>> acknowledged;
    int hot = 0;
    int untold = 0;  // bills committed by a writer killed before it said so
    // Twelve rounds, and more (a few at most) until one kill has come inside
    // a transaction, with the journal to play back.
    for (int round = 0; round < 12 || (hot == 0 && round < 40); ++round) {
        const int delayMs = std::uniform_int_distribution<int>(5, 200)(random);
        SCOPED_TRACE("round " + std::to_string(round) + ", killed " + std::to_string(delayMs) + " ms in");
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("VEVARE_TEST_YEAR_FILE", yearFile);
        env.insert("VEVARE_TEST_MASTERS_FILE", mst().path());
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(),
                    {"--gtest_filter=SaveKillChild.DISABLED_SavesBillsUntilKilled", "--gtest_also_run_disabled_tests"});
        QByteArray out;
        while (!out.contains("ready\n") && child.waitForReadyRead(30000))
            out += child.readAllStandardOutput();
        ASSERT_TRUE(out.contains("ready\n")) << out.toStdString();
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
        child.kill();
        ASSERT_TRUE(child.waitForFinished(30000));
        ASSERT_EQ(child.exitStatus(), QProcess::CrashExit) << "the writer ended before it was killed";
        out += child.readAllStandardOutput();
        for (const QByteArray& line : out.split('\n')) {
            const QList<QByteArray> words = line.split(' ');
            ASSERT_FALSE(line.startsWith("failed")) << line.toStdString();
            if (words.size() == 3 && words[0] == "bill")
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
        // Our layer, on the file itself, as the program opens it.
        db::Connection ours(yearFile);
        ours.useAsWorkingFile();
        const Bills layered = readBills(ours.handle(), acknowledged);
        for (const Bills& b : {alone, layered}) {
            EXPECT_EQ(b.integrity, "ok");
            EXPECT_EQ(b.partial, 0);
            EXPECT_EQ(b.missing, 0);
        }
        // A save killed after its commit but before it said so may be there, whole.
        EXPECT_EQ(alone.stored, layered.stored);
        const int told = static_cast<int>(acknowledged.size()) + untold;
        EXPECT_TRUE(layered.stored == told || layered.stored == told + 1) << layered.stored << " stored, " << told;
        untold = layered.stored - static_cast<int>(acknowledged.size());

        // The next save, by another workstation, works and numbers on: no
        // number is lost or given twice.
        const itemdocs::SaveResult next = save(KillBill::bill());
        ASSERT_TRUE(next.ok()) << next.message.toStdString();
        EXPECT_EQ(next.DocNo, static_cast<qint64>(layered.stored) + 1);
        const db::Recordset numbers =
            ours.query("SELECT max(DocNo) - min(DocNo) + 1, count(DISTINCT DocNo) FROM SP WHERE DocId = 93");
        EXPECT_EQ(numbers.field(0, 0).toInt(), layered.stored + 1);
        EXPECT_EQ(numbers.field(0, 1).toInt(), layered.stored + 1);
        acknowledged.emplace_back(next.SPId, next.DocNo);
        EXPECT_EQ(readBills(ours.handle(), acknowledged).partial, 0);
        if (HasFailure())
            return;
    }
    EXPECT_GT(hot, 0);
    EXPECT_GT(acknowledged.size(), 24u);
}

} // namespace
