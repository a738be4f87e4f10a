// The check bench/run.sh makes of its programs' results: a figure that ended
// in an error, or a listed benchmark without a result, fails the run and is
// named; a complete run without errors passes.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// One run of check.py: the contents of its two input files, the exit code it must end with and the
// texts its error output must contain.
struct Case {
    const char* what;
    const char* list;  // --benchmark_list_tests output
    const char* json;  // "" for no result file at all
    int exitCode;
    std::vector<const char*> named;  // on standard error
};

// A run of two figures, the second with repetitions, as Google Benchmark writes them.
const char* const kComplete = R"({"context": {}, "benchmarks": [
  {"name": "Reports/Ledger/100000/real_time", "run_name": "Reports/Ledger/100000/real_time",
   "run_type": "iteration", "iterations": 1, "real_time": 10.0},
  {"name": "Register/General/month/repeats:2", "run_name": "Register/General/month/repeats:2",
   "run_type": "iteration", "repetitions": 2, "repetition_index": 0, "real_time": 5.0},
  {"name": "Register/General/month/repeats:2", "run_name": "Register/General/month/repeats:2",
   "run_type": "iteration", "repetitions": 2, "repetition_index": 1, "real_time": 6.0},
  {"name": "Register/General/month/repeats:2_median", "run_name": "Register/General/month/repeats:2",
   "run_type": "aggregate", "aggregate_name": "median", "real_time": 5.5}]})";

// These lines match the run_name values in kComplete. The repeated figure has three entries there,
// two iterations and a median whose name ends in _median, yet it is listed once.
const char* const kTwo = "Reports/Ledger/100000/real_time\nRegister/General/month/repeats:2\n";

// Two cases pass: the complete run, and the empty list with a blank result file. The others each
// fail in a different way, and named holds what the error output must say about it.
const Case kCases[] = {
    {"complete", kTwo, kComplete, 0, {}},
    {"a figure skipped with an error", "RegisterFloor/General/month/repeats:5\n",
     R"({"benchmarks": [{"name": "RegisterFloor/General/month/repeats:5",
         "run_name": "RegisterFloor/General/month/repeats:5", "run_type": "iteration",
         "error_occurred": true, "error_message": "no such table: LineAmt"}]})",
     1, {"RegisterFloor/General/month/repeats:5", "no such table: LineAmt"}},
    {"a listed figure without result", "Reports/Ledger/100000/real_time\nVatScreen/100000/manual_time\n",
     R"({"benchmarks": [{"name": "Reports/Ledger/100000/real_time", "run_name": "Reports/Ledger/100000/real_time",
         "run_type": "iteration"}]})",
     1, {"VatScreen/100000/manual_time: no result"}},
    {"a program that wrote no result", kTwo, "", 1,
     {"Reports/Ledger/100000/real_time: no result", "Register/General/month/repeats:2: no result"}},
    {"a result file cut short", kTwo, R"({"benchmarks": [{"name": )", 1, {"not a result file"}},
    {"a program whose benchmarks the filter left out", "", " ", 0, {}},
};

// GoogleTest finds this by argument lookup and prints the case's description in its messages
// instead of the raw bytes of the struct.
void PrintTo(const Case& c, std::ostream* os) { *os << c.what; }

class BenchCheck : public ::testing::TestWithParam<Case> {};

TEST_P(BenchCheck, FailsOnAnyLostOrFailedFigure)
{
    const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
    if (python.isEmpty())
        GTEST_SKIP() << "no python3";
    const Case& c = GetParam();
    // A fresh folder for each case, so a result file of an earlier case can't turn up in the one
    // that must have none.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString list = dir.filePath(QStringLiteral("bench_x.list"));
    const QString json = dir.filePath(QStringLiteral("bench_x.json"));
    // The file is closed when f leaves scope, so the text is on disk before python starts.
    const auto write = [](const QString& path, const char* text) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    };
    write(list, c.list);
    // An empty string leaves the file out altogether, while the single space of the last case
    // creates a blank one.
    if (*c.json)
        write(json, c.json);
    QProcess p;
    p.start(python, {QStringLiteral(VEVARE_BENCH_DIR "/check.py"), list, json});
    // Stops here if the script has not ended within a minute, since the exit code means nothing
    // before that.
    ASSERT_TRUE(p.waitForFinished(60000));
    const QString err = QString::fromUtf8(p.readAllStandardError());
    EXPECT_EQ(p.exitCode(), c.exitCode) << err.toStdString();
    for (const char* n : c.named)
        EXPECT_TRUE(err.contains(QString::fromUtf8(n))) << n << " not named in: " << err.toStdString();
    // A passing run must also be silent: exit code 0 with a warning on standard error fails.
    if (c.exitCode == 0) {
        EXPECT_EQ(err, QString());
    }
}

// Test names may hold only letters, digits and underscores and must differ, so "a result file cut
// short" becomes a_result_file_cut_short. Two cases with the same description would clash.
INSTANTIATE_TEST_SUITE_P(Results, BenchCheck, ::testing::ValuesIn(kCases), [](const auto& info) {
    std::string name;
    // The cast is needed because std::isalnum is undefined for negative char values.
    for (const char* p = info.param.what; *p; ++p)
        name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
    return name;
});

} // namespace
