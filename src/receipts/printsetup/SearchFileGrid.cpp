/*
 * Fills a two-column grid with the files that SearchFiles finds in folder, numbering them from 1,
 * and hands the grid every row in one setDataRows call.
 */
#include "receipts/printsetup/SearchFileGrid.h"

#include "receipts/SearchFileHelper.h"
#include "ui/StringGrid.h"

namespace SearchFileHelper {

void SearchFileToGrid(const QString &folder, StringGrid *grid, bool strip, const QString &ext)
{
    const QStringList names = SearchFiles(folder, strip, ext);
    QList<QStringList> rows;
    rows.reserve(names.size());
    for (qsizetype i = 0; i < names.size(); ++i)
        rows.append({QString::number(i + 1), names.at(i)});
    grid->setDataRows(rows);
}

} // namespace SearchFileHelper
