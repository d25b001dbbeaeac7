#pragma once

#include "storage/ConnectionSettings.h"

#include <QString>
#include <functional>

class QSqlDatabase;
class SqlDialect;

// The tables of the program, a schema-version row and the rows a new
// database starts with: the print settings (id 1) and the administrator
// account "admin".
namespace Schema {

// 1: the first tables; 2: receipt status, void reason and print count, and
// the chained log; 3: the form of the amount in words in the print settings;
// 4: the indexes the statistics read instead of the tables; 5: the index of
// the products' characters that the picker searches (tb_ProductGram, kept by
// triggers on tb_Product; none on SQL Server).
// A restore of an older backup writes its rows into today's tables and lets
// the added columns take their defaults, so a step that must change rows,
// not only add tables and columns with defaults, has to be repeated there
// (DatabaseBackup); the backup catalogue names the version of each column.
// Tables derived from others by triggers (tb_ProductGram) are not backed up:
// writing the rows they are derived from fills them again.
constexpr int CurrentVersion = 6;

// Texts a new database's print settings start with; the print-settings
// window shows them too when the row is missing.
QString DefaultReceiptTitle();
QString DefaultRightRemark();
QString DefaultBottomRemark();

// Whether the program's tables are there.
bool HasTables(const QSqlDatabase &db);
// The version recorded in the database; 0 when there is none.
int Version(const QSqlDatabase &db);

// Creates tables and starting rows in one transaction; does nothing when
// the tables turn out to exist once the transaction holds the write lock.
// Throws DatabaseError.
void Create(QSqlDatabase &db, const SqlDialect &dialect);
// Brings an older database up to CurrentVersion, one numbered step at a
// time, each in a transaction that holds other workstations off, so two
// that start at once do not both run a step. A database without the tables
// is left alone. Throws DatabaseError, also for a database newer than
// this program. progress, when given, is told after each statement how many
// of all the statements of all the steps still to take are done (a step that
// another workstation took meanwhile counts as done at once), so a window can
// show how far an upgrade of a big database got; called on db's thread.
using UpgradeProgress = std::function<void(int done, int total)>;
void Upgrade(QSqlDatabase &db, const SqlDialect &dialect, const UpgradeProgress &progress = {});
// Whether db's tables are of an older version than this program's; false
// for a database without the tables and for a newer one.
bool UpgradePending(const QSqlDatabase &db);
enum class InitResult { Created, AlreadyInitialized, Unreachable, Failed };
// Initialises an empty server database named by the settings, or creates
// the embedded file they name when there is none; refuses a database that
// already holds the tables, and never writes to an existing embedded file.
// *message receives the error text on failure.
InitResult InitializeDatabase(const ConnectionSettings &settings, QString *message = nullptr);

// The initial administrator password: setting InitialAdminPassword of section
// Security, empty by default.
QString InitialAdminPassword();

} // namespace Schema
