#pragma once
// A long template report through its window's output beside its floors, in
// one run (PairedTimes, the sides alternating), for the page benchmarks.
//
// The program's sides, as the register window hands its run to the job:
//   First  the preview opened and its first page painted;
//   Last   the same preview taken to its last page (its Ctrl+End) and painted;
//   Text   the run written to a text file.
// Their floors, over the same template query with the job's own filter,
// values and data files, in the same order:
//   First  the query written raw into a table of a scratch file (the work
//          table), one page's rows read back and the table read through once
//          (the counting pass);
//   Last   as First, and the last page's rows read too;
//   Text   the query read raw and each row's detail fields written as a
//          line of their widths into a synced file.
// Counters: those of PairedTimes, "rows", "pages", and for Last the
// process's growth ("peak_growth_MB") over the preview to its last page and
// then the text file.

#include "gen/largeyear.h"
#include "reports/common/templaterun.h"

#include <benchmark/benchmark.h>
#include <functional>

namespace vv::bench::pages {

enum class Figure { First, Last, Text };

// A company of a kept folder of its own, opened through the program, the
// shipped templates in its program folder; `fill` writes its data into the
// new company the first time (the folder keeps it for later runs).
struct PageCompany {
    PageCompany(const QString& folderName, const QString& name,
                const std::function<void(BenchFolder&, const BenchFolder::Company&)>& fill = {});
    BenchFolder folder;
    BenchFolder::Company company;
    bool opened = false;
};

// The preview of the run as its window opens it, its first page painted (and
// then its last, when asked); the pages it counted (0 when it failed).
int preview(const reports::TemplateRun& run, bool toLast);
// The run written to the text file `path`; the file's size.
qint64 toText(const reports::TemplateRun& run, const QString& path);

// One figure of `run`, whose query gives `rows` rows.
void measure(benchmark::State& state, Figure figure, const reports::TemplateRun& run, qint64 rows);

} // namespace vv::bench::pages
