#pragma once

#include <QDate>

// The dates a receipt may carry: what the date columns of all three kinds of
// database hold (SQL Server's datetime begins in 1753), with room to spare.
// The date fields of the windows offer no other day, and what reaches the
// database by another way is held to the same range, so every database of
// the office can take every receipt.
namespace DateColumns {

inline QDate Earliest()
{
    return QDate(1900, 1, 1);
}

inline QDate Latest()
{
    return QDate(9999, 12, 31);
}

} // namespace DateColumns
