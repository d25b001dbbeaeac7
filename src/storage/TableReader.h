#pragma once

#include "storage/BackupFormat.h"

#include <QSqlDatabase>
#include <functional>

// Reading a whole table as canonical texts (BackupFormat) past the Qt
// driver, straight from the embedded database's library or from a
// PostgreSQL server's COPY stream: a backup, and the check after a
// restore, read every row there is, and the driver's values per row cost
// several times what the database itself costs. Inside whatever
// transaction is open on the connection; memory stays flat whatever the
// table's size.
namespace TableReader {

// Hands every row of the table, in ID order, to row. False, having read
// nothing, when the connection's driver has no such path (SQL Server): the
// caller reads through the driver. Throws DatabaseError.
bool Read(QSqlDatabase &db, const BackupFormat::Table &table,
          const std::function<void(const BackupFormat::Utf8Row &)> &row);

} // namespace TableReader
