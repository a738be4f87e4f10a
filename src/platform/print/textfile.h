#pragma once
// Text files for dot-matrix printers: one byte per character in the Windows
// code page 1252 (Latin-1 with the typographic marks in 0x80-0x9F), lines ended
// by CR LF, printer control characters passed through as they are.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>

namespace vv::print {

// The text in code page 1252; a character the code page lacks becomes '?'.
QByteArray toCodePage(const QString& text);
// The same, appended to `out`.
void appendCodePage(QByteArray& out, QStringView text);

class TextFile {
public:
    // Creates the file anew; an existing file of that name is replaced. Throws PrintError.
    explicit TextFile(const QString& path);
    ~TextFile();
    TextFile(const TextFile&) = delete;
    TextFile& operator=(const TextFile&) = delete;

    // Writes the text and CR LF. Throws PrintError.
    void writeLine(const QString& line = QString());
    // Writes every line with its CR LF, in one piece. Throws PrintError.
    void writeLines(const QStringList& lines);
    // Flushes and closes; throws PrintError when the data did not reach the disk.
    void close();

    const QString& path() const { return m_path; }

private:
    void write(const QByteArray& bytes);
    void writePending();

    QString m_path;
    QFile m_file;
    // Lines written one at a time, gathered until there are some thousands
    // of bytes of them: a long report makes no call per line.
    QByteArray m_pending;
};

} // namespace vv::print
