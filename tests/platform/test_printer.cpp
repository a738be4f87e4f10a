/*
 * Checks the print layer from character conversion to the delivery of raw jobs. The fixture
 * installs a printer system whose settings file maps LPT1 to a plain file in a temporary folder,
 * so what sendRaw and sendFile deliver can be read back byte for byte. That system is shared by
 * the whole process, so the one it replaced is held during the test and put back afterwards.
 */
#include "platform/print/printers.h"
#include "platform/print/textfile.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vv::print;

namespace {

QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Opening for writing creates the file, and the temporary QFile closes it at once. A port's device
// must exist before a job is sent to it.
void touch(const QString& path) { QFile(path).open(QIODevice::WriteOnly); }

// Runs the computer's printer system with a settings file of the test's own.
class PrinterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ini = dir.filePath("vevare.ini");
        device = dir.filePath("lpt1.dev");
        QSettings s(ini, QSettings::IniFormat);
        s.setValue("Ports/LPT1", device);
        // Writes the setting out now, because the printer system is built on the same file while s
        // is still open.
        s.sync();
        previous = setPrinterSystem(std::make_unique<SystemPrinters>(ini));
    }
    void TearDown() override { setPrinterSystem(std::move(previous)); }

    QTemporaryDir dir;
    QString ini, device;
    std::unique_ptr<PrinterSystem> previous;
};

TEST(CodePage, SingleBytesWithTheTypographicMarks)
{
    const QString text = QString::fromUtf8("Caf\u00e9 \u20ac5 \u20b9 \u201cq\u201d \U0001F600") + QChar(14) + QChar(18);
    // The literal is split after \x80 because the 5 would otherwise be read as part of the hex
    // escape. The emoji is two UTF-16 units yet gives one question mark.
    const QByteArray expected("Caf\xe9 \x80" "5 ? \x93q\x94 ?\x0e\x12");
    EXPECT_EQ(toCodePage(text), expected);
}

TEST(TextFileTest, LinesEndInCrLfAndAnOldFileIsReplaced)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Bill.txt");
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        // Longer than the new text, so a file that was not cut first would show leftover x bytes.
        old.write(QByteArray(500, 'x'));
    }
    TextFile file(path);
    file.writeLine(QString(QChar(18)) + QString::fromUtf8("Total \u20ac"));
    file.writeLine();
    file.close();
    EXPECT_EQ(readAll(path), QByteArray("\x12Total \x80\r\n\r\n"));

    try {
        TextFile bad(dir.filePath("missing/Bill.txt"));
        ADD_FAILURE() << "a file in a missing folder was created";
    } catch (const PrintError& e) {
        EXPECT_EQ(e.number(), 75);
        EXPECT_TRUE(e.description().contains("missing/Bill.txt"));
    }
}

TEST(Ports, NamesOfPorts)
{
    for (const char* yes : {"LPT1", " lpt3 ", "PRN", "Lpt9"})
        EXPECT_TRUE(isPortName(yes)) << yes;
    for (const char* no : {"LPT", "LPT10", "LPT0", "Epson LX-300", "", "/dev/lp0"})
        EXPECT_FALSE(isPortName(no)) << no;
}

TEST_F(PrinterTest, PortsMapToTheirDevices)
{
    SystemPrinters system(ini);
    EXPECT_EQ(system.portDevice("lpt1 "), device);
    EXPECT_EQ(system.portDevice("PRN"), device);
    // Port 2 gives lp1: the device number is one below the port's.
    EXPECT_EQ(system.portDevice("LPT2"), "/dev/lp1");  // no setting: the usual parallel port
}

TEST_F(PrinterTest, RawBytesReachThePortUnchanged)
{
    touch(device);
    const QByteArray job("\x12" "Line one\r\n\x0f\x0eHeading\r\n");
    sendRaw("lpt1", job, "LvwPrint.txt");
    EXPECT_EQ(readAll(device), job);

    const QString file = dir.filePath("LvwPrint.txt");
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("second\r\n");
    }
    sendFile(file, "LPT1");
    EXPECT_EQ(readAll(device), job + "second\r\n");  // a device takes job after job
}

TEST_F(PrinterTest, FailuresAreReportedNeverPassedOver)
{
    auto failure = [](const std::function<void()>& send) -> std::optional<PrintError> {
        try {
            send();
        } catch (const PrintError& e) {
            return e;
        }
        return std::nullopt;
    };

    // The device is missing: nothing is created in its place.
    auto e = failure([] { sendRaw("LPT1", "x", "t"); });
    ASSERT_TRUE(e);
    EXPECT_EQ(e->number(), 75);
    EXPECT_TRUE(e->description().contains(device));
    EXPECT_FALSE(QFile::exists(device));

    e = failure([] { sendRaw("  ", "x", "t"); });
    ASSERT_TRUE(e);
    EXPECT_EQ(e->number(), 482);

    // LPT1's device is missing here too, so 53 rather than 75 shows that the absent source file is
    // reported first.
    e = failure([&] { sendFile(dir.filePath("none.txt"), "LPT1"); });
    ASSERT_TRUE(e);
    EXPECT_EQ(e->number(), 53);

    // A queue the print service does not have (or no print service at all).
    e = failure([] { sendRaw("Vevare-No-Such-Queue", "x", "t"); });
    ASSERT_TRUE(e);
    EXPECT_EQ(e->number(), 482);
    EXPECT_TRUE(e->description().contains("Vevare-No-Such-Queue"));
}

} // namespace
