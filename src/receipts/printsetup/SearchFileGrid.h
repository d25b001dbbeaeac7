#pragma once

#include <QString>

class StringGrid;

// The grid twin of SearchFileHelper::SearchFileToComboBox, for the template
// window.
namespace SearchFileHelper {

// Cuts the grid back to its caption row, then appends one row per file that
// SearchFiles lists: its number (1, 2, ...) in column 0, its name in column 1.
void SearchFileToGrid(const QString &folder, StringGrid *grid, bool strip, const QString &ext);

} // namespace SearchFileHelper
