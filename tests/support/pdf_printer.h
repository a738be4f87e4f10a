#pragma once
// While it lives, a template run to the printer prints into a PDF file
// instead, so a test can tell whether anything was printed.

#include "platform/report/reportjob.h"

#include <QPrinter>
#include <QString>
#include <memory>

namespace vv::test {

class PdfPrinter {
public:
    explicit PdfPrinter(const QString& path)
        : m_previous(report::setPrinterFactory([path] {
              auto p = std::make_unique<QPrinter>();
              p->setOutputFormat(QPrinter::PdfFormat);
              p->setOutputFileName(path);
              return p;
          }))
    {
    }
    ~PdfPrinter() { report::setPrinterFactory(m_previous); }
    PdfPrinter(const PdfPrinter&) = delete;
    PdfPrinter& operator=(const PdfPrinter&) = delete;

private:
    report::PrinterFactory m_previous;
};

} // namespace vv::test
