#pragma once

#include <QString>
#include <optional>

// Cell texts as the export files need them.
namespace ExportCells {

// The text without the characters XML 1.0 cannot carry (control characters
// other than tab, line feed and carriage return; unpaired surrogates).
QString XmlSafe(const QString &text);

// A number written with digits, an optional sign and decimal point ("12",
// "-3.50"); nullopt for anything else, including the empty text.
std::optional<double> Number(const QString &text);

} // namespace ExportCells
