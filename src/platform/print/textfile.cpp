#include "platform/print/textfile.h"

#include "platform/print/printers.h"

#include <array>

namespace vv::print {

namespace {
// Code points of the bytes 0x80-0x9F in code page 1252; 0 where the byte is unassigned.
constexpr std::array<char32_t, 32> kHigh = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

char toByte(char32_t cp)
{
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF))
        return static_cast<char>(cp);
    for (size_t i = 0; i < kHigh.size(); ++i)
        if (kHigh[i] != 0 && kHigh[i] == cp)
            return static_cast<char>(0x80 + i);
    return '?';
}
} // namespace

QByteArray toCodePage(const QString& text)
{
    QByteArray out(text.size(), Qt::Uninitialized);
    qsizetype n = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t u = text[i].unicode();
        if (QChar::isHighSurrogate(u) && i + 1 < text.size() && QChar::isLowSurrogate(text[i + 1].unicode()))
            ++i;  // a character beyond the code page, written once
        out[n++] = QChar::isSurrogate(u) ? '?' : toByte(u);
    }
    out.truncate(n);
    return out;
}

TextFile::TextFile(const QString& path) : m_path(path), m_file(path)
{
    if (QFile::exists(path) && !QFile::remove(path))
        throw PrintError(75, QStringLiteral("Path/File access error: %1").arg(path));
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw PrintError(75, QStringLiteral("Path/File access error: %1 (%2)").arg(path, m_file.errorString()));
}

TextFile::~TextFile()
{
    if (m_file.isOpen())
        m_file.close();
}

void TextFile::writeLine(const QString& line)
{
    if (!m_file.isOpen())
        throw PrintError(52, QStringLiteral("Bad file name or number: %1").arg(m_path));
    const QByteArray bytes = toCodePage(line) + QByteArrayLiteral("\r\n");
    if (m_file.write(bytes) != bytes.size())
        throw PrintError(57, QStringLiteral("Device I/O error: %1 (%2)").arg(m_path, m_file.errorString()));
}

void TextFile::close()
{
    if (!m_file.isOpen())
        return;
    const bool flushed = m_file.flush();
    m_file.close();
    if (!flushed || m_file.error() != QFileDevice::NoError)
        throw PrintError(57, QStringLiteral("Device I/O error: %1 (%2)").arg(m_path, m_file.errorString()));
}

} // namespace vv::print
