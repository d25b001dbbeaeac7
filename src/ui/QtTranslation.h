#pragma once

// Qt's own dialogs (file dialogs, the print dialog, the standard buttons of
// message boxes and button boxes) speak the language of Qt's translation
// file. The clerk reads Chinese, so the program loads Qt's simplified Chinese
// translation at start, and supplies the few words of those dialogs that
// the translation lacks. Where the workstation has no such file the program
// still runs: its own boxes set their button texts themselves, and only the
// dialogs that Qt builds alone stay in English.
namespace QtTranslation {

// Loads qtbase_zh_CN from Qt's translations folder and installs it in the
// application, with the program's own words for its gaps. Returns whether
// the catalogue was found and installed. Needs a
// QCoreApplication; calling it again installs nothing twice.
bool Install();

} // namespace QtTranslation
