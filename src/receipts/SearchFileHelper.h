#pragma once

#include <QString>
#include <QStringList>

class QComboBox;

// Listing the files of one folder, for the template choice.
namespace SearchFileHelper {

// The names of the files directly in folder (sub-folders are neither
// listed nor entered) whose names end in extension exactly, letter case
// included ("a.FR3" is not a ".fr3" file); every file when extension is
// empty. With stripExtension the extension is cut off the names. A missing
// or unreadable folder gives no names.
//
// The names come sorted as a Windows folder lists them (by code unit,
// without regard to letter case), so that a list position means the same
// file on every workstation and file system.
QStringList SearchFiles(const QString &folder, bool stripExtension, const QString &extension);

// Replaces the box's items by SearchFiles(...) without emitting its change
// signals; the box is emptied first, so a missing folder leaves it empty.
// Selects nothing (the caller decides).
void SearchFileToComboBox(const QString &folder, QComboBox *combo, bool stripExtension, const QString &extension);

} // namespace SearchFileHelper
