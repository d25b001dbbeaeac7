#pragma once

#include <QStringList>

class QTextStream;

// The work of zelvan-receipt-pdf, apart from main so the tests run it:
// arguments without the program name; messages (Chinese) to err, the
// outcome to out. Exit codes: 0 written; 1 unknown receipt or template, or
// nothing to print; 2 wrong arguments; 3 the database or the output file
// failed.
namespace ReceiptPdfCommand {

int Run(const QStringList &arguments, QTextStream &out, QTextStream &err);

} // namespace ReceiptPdfCommand
