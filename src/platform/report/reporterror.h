#pragma once
// Errors of the report engine. The windows tell a missing template apart by
// its number and report every other failure with number, description and
// source.

#include <QString>
#include <stdexcept>

namespace vv::report {

class ReportError : public std::runtime_error {
public:
    enum Number : int {
        MissingTemplate = 20507,  // the template file is not in the program folder
        BadTemplate = 20510,      // the template cannot be read or is not well formed
        BadSettings = 20515,      // a parameter, filter or sub-report setting does not fit
        MissingDataFile = 20520,  // a data file of the template was not given or is not there
        OutputFailed = 20530,     // no printer, or the output file cannot be written
    };

    ReportError(int number, const QString& description, const QString& source = defaultSource())
        : std::runtime_error(description.toStdString()), m_number(number), m_description(description),
          m_source(source)
    {
    }

    // The missing file, for a missing template.
    static ReportError missingFile(const QString& path)
    {
        ReportError e(MissingTemplate, QStringLiteral("File not found: %1").arg(path));
        e.m_file = path;
        return e;
    }

    int number() const { return m_number; }
    const QString& description() const { return m_description; }
    const QString& source() const { return m_source; }
    bool isMissingTemplate() const { return m_number == MissingTemplate; }
    const QString& file() const { return m_file; }

    static QString defaultSource() { return QStringLiteral("Report engine"); }

private:
    int m_number;
    QString m_description;
    QString m_source;
    QString m_file;
};

} // namespace vv::report
