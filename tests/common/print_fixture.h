#pragma once
// A printer system for tests: ports and queues write into files or lists, the
// installed printers are what the test says, and graphic documents go to a
// canvas with fixed measures (or to a PDF file) whose drawing is kept.

#include "platform/print/pagecanvas.h"
#include "platform/print/printers.h"

#include <QFile>
#include <QHash>
#include <QPdfWriter>
#include <QSettings>
#include <QTemporaryDir>
#include <map>
#include <memory>
#include <vector>

namespace vv::test {

// Characters are fontSize x 10 twips wide, lines fontSize x 20 high; the
// page is an A4 sheet's width unless the test gives another.
class FakeCanvas : public print::PageCanvas {
public:
    FakeCanvas(double height, std::vector<Drawn>* keep, double width = 11906)
        : m_height(height), m_width(width), m_keep(keep) {}
    ~FakeCanvas() override
    {
        if (m_keep)
            *m_keep = drawn();
    }
    double textWidth(const QString& text) const override { return text.size() * fontSize() * 10; }
    double textHeight(const QString&) const override { return fontSize() * 20; }
    double scaleHeight() const override { return m_height; }
    double scaleWidth() const override { return m_width; }
    int pagesStarted = 1;
    bool ended = false;

protected:
    void drawText(double, double, const QString&) override {}
    void drawLine(double, double, double, double) override {}
    void startPage() override { ++pagesStarted; }
    void finish() override { ended = true; }

private:
    double m_height;
    double m_width;
    std::vector<Drawn>* m_keep;
};

class FakePrinters : public print::PrinterSystem {
public:
    QStringList installed;
    QHash<QString, QString> ports;            // port → device path, as a program setting names it
    QString defaultQueue;                     // the system's default print queue
    std::map<QString, QByteArray> jobs;       // queue → bytes received
    double pageHeight = 66 / 6.0 * 1440;      // 66 lines of text
    double canvasHeight = 15840;
    double canvasWidth = 11906;               // a landscape page swaps the two
    QString pdfFile;                          // set: graphic documents become this PDF
    bool noPrinter = false;
    bool serviceDown = false;  // the print service does not answer
    std::vector<print::PageCanvas::Drawn> drawn;  // what the last graphic document drew
    int documents = 0;

    QStringList installedPrinters() override { return serviceDown ? QStringList() : installed; }
    bool serviceAnswers() override { return !serviceDown; }
    QString portDevice(const QString& port) override { return ports.value(port.trimmed().toUpper()); }
    bool portIsSet(const QString& port) override { return ports.contains(port.trimmed().toUpper()); }
    QString defaultPrinter() override { return defaultQueue; }
    void sendToQueue(const QString& queue, const QByteArray& data, const QString&) override
    {
        if (!installed.contains(queue))
            throw print::PrintError(482, QStringLiteral("Printer error: no queue ") + queue);
        jobs[queue] += data;
    }
    double printableHeight() override { return pageHeight; }
    std::unique_ptr<print::PageCanvas> beginDocument(const QString&) override
    {
        if (noPrinter)
            throw print::PrintError(482, QStringLiteral("Printer error: no printer is installed."));
        ++documents;
        if (!pdfFile.isEmpty())
            return std::make_unique<Recording>(std::make_unique<QPdfWriter>(pdfFile), &drawn);
        return landscape() ? std::make_unique<FakeCanvas>(canvasWidth, &drawn, canvasHeight)
                           : std::make_unique<FakeCanvas>(canvasHeight, &drawn, canvasWidth);
    }

private:
    struct Recording : print::PainterCanvas {
        Recording(std::unique_ptr<QPdfWriter> w, std::vector<Drawn>* keep)
            : print::PainterCanvas(std::move(w)), keep(keep) {}
        ~Recording() override { *keep = drawn(); }
        std::vector<Drawn>* keep;
    };
};

// Installs fake printers for the life of the object.
class ScopedPrinters {
public:
    ScopedPrinters()
    {
        auto fake = std::make_unique<FakePrinters>();
        m_fake = fake.get();
        m_previous = print::setPrinterSystem(std::move(fake));
    }
    ~ScopedPrinters() { print::setPrinterSystem(std::move(m_previous)); }
    FakePrinters* operator->() { return m_fake; }
    FakePrinters& get() { return *m_fake; }

private:
    FakePrinters* m_fake;
    std::unique_ptr<print::PrinterSystem> m_previous;
};

inline QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The computer's own printer system for the life of the object, with the
// port LPT1 set in its program settings file to `device`, a file that exists.
class SettingsPort {
public:
    SettingsPort() : m_settings(m_dir.filePath("vevare.ini")), device(m_dir.filePath("lpt1.dev"))
    {
        QFile(device).open(QIODevice::WriteOnly);
        QSettings s(m_settings, QSettings::IniFormat);
        s.setValue("Ports/LPT1", device);
        s.sync();
        m_previous = print::setPrinterSystem(std::make_unique<print::SystemPrinters>(m_settings));
    }
    ~SettingsPort() { print::setPrinterSystem(std::move(m_previous)); }
    QByteArray sent() const { return readAll(device); }

private:
    QTemporaryDir m_dir;
    QString m_settings;
    std::unique_ptr<print::PrinterSystem> m_previous;

public:
    const QString device;
};

} // namespace vv::test
