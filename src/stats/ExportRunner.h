#pragma once

#include "stats/ExportFormat.h"
#include "stats/ExportTable.h"

class QWidget;

// Writes an export off the interface thread. While it runs, a progress box
// over parent (shown once the export takes longer than a moment) tells how
// far it got and offers "取消"; the interface keeps responding.
namespace ExportRunner {

// True when the file was written, false when the user cancelled (the file
// that was there stays as it was). Throws ExportError when it could not be
// written.
bool Run(QWidget *parent, ExportFormat format, const ExportTable &table, const QString &path);

} // namespace ExportRunner
