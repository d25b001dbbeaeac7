#pragma once

#include <QStringList>

class QFont;

// The windows are laid out for "Tahoma" 9 pt, which has no Chinese glyphs.
// The set-up gives the application font a list of families so that every
// character Tahoma lacks comes from a face that has it (Noto Sans CJK where
// installed, the system's Chinese faces on Windows), and maps the Chinese
// face names that forms and templates ask for (宋体, 黑体 ...) to faces that
// exist on the workstation.
namespace FontSetup {

// The families tried after the first one for Chinese text, best first, as far
// as they are installed.
QStringList ChineseFallbackFamilies();

// Tahoma 9 pt followed by the Chinese fallback families.
QFont BaseFont();

// Installs the substitutions and makes BaseFont() the application font.
// Needs a QGuiApplication.
void Install();

} // namespace FontSetup
