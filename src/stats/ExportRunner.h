#pragma once

#include "stats/ExportFormat.h"
#include "stats/ExportTable.h"

#include <QString>
#include <functional>

class QWidget;

// Writes an export off the interface thread. While it runs, a progress box
// over parent (shown once the export takes longer than a moment) tells how
// far it got and offers "取消"; the interface keeps responding.
namespace ExportRunner {

// True when the file was written, false when the user cancelled (the file
// that was there stays as it was). Throws ExportError when it could not be
// written.
bool Run(QWidget *parent, ExportFormat format, const ExportTable &table, const QString &path);

// The file the save dialog would return for a proposed name; tests and tools
// replace the dialog with this. Empty: the user cancelled.
using SaveFileChooser = std::function<QString(ExportFormat format, const QString &proposedName)>;

// What an export button does: asks for the file with the proposed name (the
// save dialog over parent with the format's filter and extension, or chooser
// when one is given), writes the table there as Run does and tells the user
// "导出成功！". Nothing happens when the user cancels.
void ExportAs(QWidget *parent, ExportFormat format, const ExportTable &table, const QString &proposedName,
              const SaveFileChooser &chooser = {});

} // namespace ExportRunner
