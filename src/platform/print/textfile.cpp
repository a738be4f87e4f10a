/*
 * Turns text into code page 1252 bytes and writes them to a print file as lines ended by CR LF.
 * Single lines gather in m_pending and reach the file in large pieces, while writeLines converts
 * its whole list and writes it at once. Because of the gathering, a disk error may show only at a
 * later line or in close(), so callers need close() to learn whether everything was written.
 */
#include "platform/print/textfile.h"

#include "platform/files/files.h"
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

// Bytes 0x80-0x9F are found by position in kHigh: U+2122 stands at index 25 and becomes 0x99. The
// code points U+0080 to U+009F themselves are not in the table and become '?'.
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

void appendCodePage(QByteArray& out, QStringView text)
{
    const qsizetype at = out.size();
    // One UTF-16 unit gives at most one byte, so this is room enough; the surplus is cut off at
    // the end. A letter, an emoji (two units) and a letter take four places and leave three bytes.
    out.resize(at + text.size());
    char* const first = out.data() + at;
    char* p = first;
    const char16_t* s = text.utf16();
    const char16_t* const end = s + text.size();
    for (; s < end; ++s) {
        const char16_t u = *s;
        if (u < 0x80) {
            *p++ = char(u);
            continue;
        }
        if (QChar::isHighSurrogate(u) && s + 1 < end && QChar::isLowSurrogate(s[1]))
            ++s;  // a character beyond the code page, written once
        *p++ = QChar::isSurrogate(u) ? '?' : toByte(u);
    }
    out.truncate(at + (p - first));
}

QByteArray toCodePage(const QString& text)
{
    QByteArray out;
    out.reserve(text.size());
    appendCodePage(out, text);
    return out;
}

TextFile::TextFile(const QString& path) : m_path(path), m_file(path)
{
    // Removed rather than truncated, since truncating would keep the old file's permissions.
    if (QFile::exists(path) && !QFile::remove(path))
        throw PrintError(75, QStringLiteral("Path/File access error: %1").arg(path));
    // A print file holds what the data files hold: as private as they are.
    files::createPrivate(path);
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw PrintError(75, QStringLiteral("Path/File access error: %1 (%2)").arg(path, m_file.errorString()));
}

TextFile::~TextFile()
{
    if (!m_file.isOpen())
        return;
    // A destructor must not throw, so the result of this last write is not reported.
    if (!m_pending.isEmpty())
        m_file.write(m_pending);
    m_file.close();
}

void TextFile::writeLine(const QString& line)
{
    constexpr qsizetype kGathered = 64 * 1024;
    appendCodePage(m_pending, line);
    m_pending.append("\r\n", 2);
    if (m_pending.size() >= kGathered)
        writePending();
}

void TextFile::writePending()
{
    if (m_pending.isEmpty())
        return;
    write(m_pending);
    m_pending.truncate(0);
}

void TextFile::writeLines(const QStringList& lines)
{
    // Lines gathered earlier must reach the file first, or they would land after these.
    writePending();
    qsizetype size = 0;
    for (const QString& line : lines)
        size += line.size() + 2;
    QByteArray bytes;
    bytes.reserve(size);
    for (const QString& line : lines) {
        appendCodePage(bytes, line);
        bytes.append("\r\n", 2);
    }
    write(bytes);
}

void TextFile::write(const QByteArray& bytes)
{
    if (!m_file.isOpen())
        throw PrintError(52, QStringLiteral("Bad file name or number: %1").arg(m_path));
    if (m_file.write(bytes) != bytes.size())
        throw PrintError(57, QStringLiteral("Device I/O error: %1 (%2)").arg(m_path, m_file.errorString()));
}

void TextFile::close()
{
    if (!m_file.isOpen())
        return;
    writePending();
    // Flushed separately so that its result is known. The file is closed before that result is
    // judged, so a failed flush does not leave it open.
    const bool flushed = m_file.flush();
    m_file.close();
    if (!flushed || m_file.error() != QFileDevice::NoError)
        throw PrintError(57, QStringLiteral("Device I/O error: %1 (%2)").arg(m_path, m_file.errorString()));
}

} // namespace vv::print
