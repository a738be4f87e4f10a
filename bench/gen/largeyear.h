#pragma once
// Large-data generators shared by the benchmarks.
//
// BenchFolder is a fresh program folder in a temporary directory, set up as
// start-up leaves it: the shipped files, the start-up settings, the working
// files and the system connections of the working context. Messages go to
// standard error and are answered OK (an input box is cancelled); no dialog
// is ever shown. Companies are made through the program's own creation code
// (createCompany), so their files have exactly the layouts a user's have.
//
// The fill functions then write bulk SQL in the tables' layouts into a
// company's files: one prepared INSERT, one transaction, contents that depend
// only on the counts (the same call gives the same rows). Ids follow the
// largest id already there, so fills can be repeated and combined.
//
// Adding a generator (stock lines, documents…): a free function here taking
// the connection of the file it fills, the company (and year) ids and a
// count, written like addProducts; say below what it writes and which other
// fill it relies on (for example lines need products and accounts first).

#include "platform/db/connection.h"

#include <QString>
#include <QTemporaryDir>
#include <memory>
#include <optional>
#include <vector>

namespace vv::bench {

class BenchFolder {
public:
    BenchFolder();   // throws std::runtime_error when the folder cannot be made
    // A folder kept between runs, VEVARE_BENCH_YEAR/<keptName>, when
    // VEVARE_BENCH_YEAR names a folder (a temporary one otherwise). It keeps
    // what a run generated once that run called markGenerated(); a folder
    // without the mark (a run stopped part way) starts again empty.
    explicit BenchFolder(const QString& keptName);
    ~BenchFolder();  // closes the working context's connections
    BenchFolder(const BenchFolder&) = delete;
    BenchFolder& operator=(const BenchFolder&) = delete;

    const QString& path() const { return m_path; }
    QString file(const QString& name) const;

    // Whether the folder holds a generation an earlier run completed.
    bool generated() const { return m_generated; }
    // What the folder holds is complete: later runs take it as it stands.
    void markGenerated();

    struct Company {
        int companyId = 0;
        int yearId = 0;
    };
    // A company with its first year, 1 April 2024 to 31 March 2025.
    Company createCompany(const QString& name);
    // The company of that name an earlier run made, with its first year.
    std::optional<Company> company(const QString& name) const;
    // A connection of its own to the masters file of a company, or to the file of one of its years.
    std::unique_ptr<db::Connection> masters(int companyId) const;
    std::unique_ptr<db::Connection> year(const Company& company) const;

private:
    void setUp();

    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_path;
    bool m_generated = false;
};

// A folder of its own for one generator's data, kept between runs:
// VEVARE_BENCH_YEAR/<name> (made when missing), or a temporary folder that
// lives as long as the program; `name` says what and how much it holds, so
// generators of other sizes never share it. A folder whose generation did
// not finish (no keptFolderDone mark) is emptied first.
QString keptFolder(const QString& name);
bool keptFolderDone(const QString& folder);
// Holds `folder` for this program until it ends (a lock file beside it): a
// program of the same run wanting the same folder waits, so programs that
// share a kept year (bench/run.sh --jobs) use it one after another instead
// of writing its files at once. keptFolder and makeStockYear hold theirs.
void holdKeptFolder(const QString& folder);
// The same lock for as long as the object lives (nothing when this program
// holds the folder already).
class KeptFolderLock {
public:
    explicit KeptFolderLock(const QString& folder);
    ~KeptFolderLock();
    KeptFolderLock(const KeptFolderLock&) = delete;
    KeptFolderLock& operator=(const KeptFolderLock&) = delete;

private:
    int m_fd = -1;
};
void markKeptFolderDone(const QString& folder);

// Products (PrdMst): names of two to four words from a fixed vocabulary in
// mixed case ("Paracip tab 500", "CROCIN Syrup 60ML"…), so that ordering by the
// upper-cased name has real work; codes "P" + number; the first unit 1.
void addProducts(db::Connection& masters, int companyId, int count);

// Main groups (PrdGrpMn) and sub groups (PrdGrpMst) spread evenly over them,
// with the two- and four-digit codes the group dialogs give; mixed-case names.
// Returns the sub groups' ids in the order they were made.
std::vector<qint64> addProductGroups(db::Connection& masters, int companyId, int mainGroups, int subGroups);

// The catalogue shared by the product benchmarks: 50,000 products in 500 sub
// groups under 50 main groups, named from three part lists as the product
// window composes them ("PARACIP-TAB-117"): list 1 holds 5 values, each used
// by a fifth of the products, list 2 ten forms, list 3 a thousand numbers.
// The company's caption row names the three lists. Products are spread over
// the sub groups in turn, units 1, 2 and 3.
struct Catalogue {
    std::vector<qint64> subGroups;
    std::vector<qint64> part1;  // ids of list 1's values
    qint64 firstProduct = 0;    // the products' ids run on from here
    int products = 0;
};
Catalogue addCatalogue(db::Connection& masters, int companyId, int products = 50000, int subGroups = 500,
                       int mainGroups = 50);

// Party accounts (ActMst): mixed-case names, spread over the groups Sundry
// Debtors (4) and Sundry Creditors (5), which the party lists select.
void addAccounts(db::Connection& masters, int companyId, int count);

// Writes a generated or copied file, and its folder's entry for it, to the
// disk, so the timed work that follows does not pay for the generator's
// pages; throws std::runtime_error when it cannot.
void syncToDisk(const QString& path);

// Resident set size and its peak of this process, in bytes; resetPeakRss
// starts the peak afresh (false when the system does not allow it).
long long currentRss();
long long peakRss();
bool resetPeakRss();

} // namespace vv::bench
