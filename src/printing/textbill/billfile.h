#pragma once
// The bill file of a layout: the print folder and the layout's file name,
// made anew at every print through print::TextFile (code page 1252, CR LF),
// closed, and then sent byte for byte to the company's text printer: a port
// name to its device, any other name to that print queue as one raw job.

#include "common/liberrors.h"

#include <QString>
#include <QStringList>

namespace vv::printing::textbill {

QString billPath(const QString& folder, const QString& file);

// Writes every line and closes the file; throws print::PrintError. The file
// is closed also when a write fails, so the next print replaces it.
void writeBill(const QString& path, const QStringList& lines);

struct SendResult {
    enum class Status {
        Sent,
        NoPrinter,  // the name leads to no device and no queue
        Failed,     // the device or queue failed while taking the bytes
        Other,      // anything else (the file could not be read back)
    };
    Status status = Status::Sent;
    ErrInfo error;
    // For NoPrinter: the device or queue that was tried and the setting that
    // chooses it, in the clerk's words.
    QString tried;
};

// A port whose device does not exist and that no program setting names sends
// the bill to the system's default print queue instead.
SendResult sendBill(const QString& path, const QString& printerName);

// What a print says when its file could not be written or sent: the number
// and description under "Error"; a send that found no printer "Invalid
// Printer Name." with what was tried, one that failed midway "Network Error."
// (under "Message").
void showPrintFailure(const ErrInfo& error);
// True when the bytes were sent; otherwise shows why.
bool showSendResult(const SendResult& sent);

// How many bills could not reach their printer (no device or queue, or one
// that failed midway) since the program started: a print command that did
// not show its dialog offers it after such a send.
int printerMisses();

} // namespace vv::printing::textbill
