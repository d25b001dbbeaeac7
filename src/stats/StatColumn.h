#pragma once

#include <QList>
#include <QString>

// What a result column holds, which decides its alignment on screen and how
// an export writes it (a workbook keeps numbers as numbers).
enum class StatColumnKind {
    Text,
    RunningNumber, // 1, 2, 3 …: centred, an integer
    Quantity,      // a number as the database gives it
    Money,         // a two-decimal amount text
};

struct StatColumn {
    QString header;
    int width = 100; // pixels
    StatColumnKind kind = StatColumnKind::Text;
    // Added up in the total row of a printed or exported result; a price is
    // a number but no sum.
    bool summed = false;
};

// The columns of the three statistics grids.
namespace StatColumns {
const QList<StatColumn> &ReceiptGrid(); // sgMain
const QList<StatColumn> &DetailGrid();  // sgDetail
const QList<StatColumn> &SaleGrid();    // sg1
QStringList Headers(const QList<StatColumn> &columns);
} // namespace StatColumns
