#pragma once

#include "stats/ExportFormat.h"
#include "stats/ExportTable.h"

// Writes an export file safely: into a temporary file first, then in place
// of the chosen file in one step, so that a failed or cancelled export never
// leaves a damaged file behind nor destroys the one that was there. Runs on
// any thread (progress is called on the writing thread).
namespace ExportWriter {

// Throws ExportError with a Chinese reason when path can certainly not be
// written: its folder is missing or is no folder, the file is read-only or
// is a folder.
void CheckTarget(const QString &path);

// False when progress asked to stop; throws ExportError when the file could
// not be written (the reason names the file and what the user can do).
bool Write(ExportFormat format, const ExportTable &table, const QString &path, const ExportProgress &progress = {});

} // namespace ExportWriter
