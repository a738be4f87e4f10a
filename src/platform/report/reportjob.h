#pragma once
// A report run: which template of the program folder, the values of its
// parameters, a filter whose values are bound, the data files, and where the
// pages go (a preview window in the main window, the printer, or a file).
// The report windows fill a job and call run(); it throws ReportError.
//
//     report::ReportJob job;
//     job.setWindowState(report::WindowState::Maximised);
//     job.setTemplate(ctx().gAppPath, "RptTermMst.rpt");
//     job.setParameter("CompName", ctx().gCompName);
//     job.filter().equals("SP.SPId", spId);
//     job.setDataFile("masters", ctx().gMstDbPath);
//     job.setDestination(report::Destination::Preview);
//     job.setPreviewParent(ctx().gMdiForm);
//     job.run();

#include "platform/db/connection.h"
#include "platform/report/layout.h"
#include "platform/report/reporterror.h"

#include <QHash>
#include <QPointer>
#include <QWidget>
#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <memory>

class QPrinter;
class QWidget;

namespace vv::report {

enum class Destination { Preview = 0, Printer = 1, File = 2 };
// Auto: a name ending in ".txt" gives a text file, any other a PDF file.
enum class FileFormat { Auto, Pdf, Text };
enum class WindowState { Normal = 0, Maximised = 2 };

// Conditions on the rows, joined with AND, put in the template's {filter}.
// The condition texts are program text with ? marks; every value is bound.
class ReportFilter {
public:
    ReportFilter& where(const QString& condition, const db::Params& values = {});
    ReportFilter& equals(const QString& column, const db::Value& value);
    // Both ends included.
    ReportFilter& between(const QString& column, const db::Value& from, const db::Value& to);
    ReportFilter& in(const QString& column, const db::Params& values);

    bool empty() const { return m_conditions.isEmpty(); }
    void clear();
    QString sql() const;  // empty when there is no condition
    const db::Params& values() const { return m_values; }

private:
    QStringList m_conditions;
    db::Params m_values;
};

// What a sub-report is given apart from its link: its own filter, and data
// files in place of the main report's.
struct SubreportSettings {
    QString name;  // as the window names it
    ReportFilter filter;
    std::map<QString, QString> dataFiles;  // alias (lower case) → path
    void setDataFile(const QString& alias, const QString& path) { dataFiles[alias.toLower()] = path; }
};

class ReportJob {
public:
    ReportJob() = default;

    // Clears every setting of an earlier run.
    void reset();

    // The template file `name` of the program folder (a leading backslash,
    // as report windows write it, is dropped; letter case does not matter).
    void setTemplate(const QString& programFolder, const QString& name);
    // The template's full path as the report windows show it.
    const QString& reportFileName() const { return m_reportFileName; }

    void setParameter(const QString& name, const db::Value& value);
    ReportFilter& filter() { return m_filter; }
    void setDataFile(const QString& alias, const QString& path);
    SubreportSettings& subreport(const QString& name);

    void setDestination(Destination d) { m_destination = d; }
    void setFileName(const QString& path) { m_fileName = path; }
    void setFileFormat(FileFormat f) { m_fileFormat = f; }
    void setCopies(int copies) { m_copies = copies < 1 ? 1 : copies; }
    // The first sort field of the run, before the template's own order: a column of
    // the query, "+Name" ascending or "-Name" descending (empty: the template's order).
    void setFirstSortField(const QString& field) { m_firstSort = field; }
    // A printer run first lets the user choose the printer (cancelled: nothing is printed).
    void setChoosePrinter(bool choose) { m_choosePrinter = choose; }
    // A File output tells the clerk which file it wrote (a report window's).
    void setTellsFile(bool on) { m_tellsFile = on; }

    // The preview window: inside the MDI area of `parent` (the main window)
    // when it has one, else a window of its own.
    void setPreviewParent(QWidget* parent) { m_previewParent = parent; }
    void setWindowState(WindowState s) { m_windowState = s; }
    void setWindowTitle(const QString& title) { m_windowTitle = title; }

    // What the job was given, as the report window set it.
    const ParamValues& parameters() const { return m_params; }
    bool hasParameter(const QString& name) const { return m_params.contains(name.toLower()); }
    db::Value parameter(const QString& name) const { return m_params.value(name.toLower()); }
    const ReportFilter& filter() const { return m_filter; }
    QString dataFile(const QString& alias) const;
    const std::map<QString, SubreportSettings>& subreports() const { return m_subreports; }

    Destination destination() const { return m_destination; }
    const QString& fileName() const { return m_fileName; }
    int copies() const { return m_copies; }
    WindowState windowState() const { return m_windowState; }

    // Reads the template and its data and counts the pages; each page is laid
    // out when it is asked for.
    std::unique_ptr<PageSource> pages() const;
    // The same, every page laid out (short reports and checks).
    Document render() const;
    // Renders and sends the pages to the destination.
    void run();
    // The preview window of the last run to the screen (null once closed).
    QWidget* previewWindow() const { return m_preview; }

private:
    QString m_programFolder;
    QString m_templateName;
    QString m_reportFileName;
    ParamValues m_params;
    ReportFilter m_filter;
    std::map<QString, QString> m_dataFiles;
    std::map<QString, SubreportSettings> m_subreports;  // by name, lower case
    Destination m_destination = Destination::Preview;
    QString m_fileName;
    FileFormat m_fileFormat = FileFormat::Auto;
    int m_copies = 1;
    QString m_firstSort;
    bool m_choosePrinter = false;
    bool m_tellsFile = false;
    QPointer<QWidget> m_previewParent;
    WindowState m_windowState = WindowState::Normal;
    QString m_windowTitle;
    QPointer<QWidget> m_preview;
};

// Runs the job; a failure shows the report windows' message ("Following file
// is missing." and the template's path, or "(Printing) " with description,
// number and source, under "Information message") and gives false.
bool runReport(ReportJob& job);
// The same with the window's own message for every failure, a missing
// template's too.
bool runReport(ReportJob& job, const std::function<void(const ReportError&)>& tell);
void showReportError(const ReportError& e, const QString& reportFileName);

// Reads a template of the folder (as setTemplate names it); throws ReportError.
ReportTemplate loadTemplate(const QString& programFolder, const QString& name);

// Puts each template that ships with the program into the folder: where the
// folder has no file of that name, and in place of a copy of an earlier
// shipped template that nobody changed (the folder's "Templates.sum" records
// what was put there; the templates shipped before that record are known by
// their hashes). A copy a user changed stays. Returns the names put there.
// Throws ReportError (OutputFailed) when a copy fails; a copy is replaced
// whole or not at all.
QStringList installTemplates(const QString& folder);

// What every report session is given before its first query: the views that
// the templates read over the data files (a document line's amounts, whose
// definition belongs to the services), made in the session's scratch
// database once its files are attached, called with their aliases (lower
// case). The engine itself knows nothing of them.
using SessionPreparer = std::function<void(db::Connection& scratch, const QStringList& aliases)>;
void addSessionPreparer(SessionPreparer preparer);

// The printer a Printer run prints on: by default the system's default
// printer. Tests put one that writes a PDF file; returns the previous maker.
using PrinterFactory = std::function<std::unique_ptr<QPrinter>()>;
PrinterFactory setPrinterFactory(PrinterFactory factory);

// How many Printer runs found no printer or could not open it since the
// program started.
int printerMisses();

} // namespace vv::report
