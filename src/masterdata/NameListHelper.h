#pragma once

#include "masterdata/NameRow.h"
#include "storage/SqlText.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// The operations on the six name lists (tb_ProductUnit, tb_PayUnit,
// tb_PayType, tb_Accountant, tb_Payee, tb_Remark; see MasterTables). The
// table argument must be one of those constants: any other table is
// refused with the failure report and the neutral result, before any
// statement is built. Names travel as bound values; IDs as integers.
namespace MyHelper {

// True when the table holds a row whose Name equals name without regard to
// the case of A to Z. Also takes tb_Product. False when the database cannot
// be reached.
bool NameExists(const QString &table, const QString &name);

// The rows of the list, newest first (descending ID). Throws
// ClosedDataSetError when the list could not be read (the server is
// unreachable, or the statement failed after its failure report), so the
// action that asked for it ends there.
QList<NameRow> LoadNameList(const QString &table);

// True when a row was inserted / changed / deleted. An ID that is not an
// integer matches no row: false, and no statement is sent.
bool InsertName(const QString &table, const QString &name);
bool UpdateName(const QString &table, const QString &id, const QString &name);
bool DeleteName(const QString &table, const QString &id);

// The statement that reads the list's rows in the order they were entered,
// so that the lists keep their order on every server; nullopt, after the
// failure report, for a table that is no name list.
std::optional<SqlText> NameListInEntryOrder(const QString &table);

// The unit names / remark names in the order they were entered; nullopt when
// the database cannot be reached. A statement that fails is reported and
// throws ClosedDataSetError.
std::optional<QStringList> GetUnitNames();
std::optional<QStringList> GetRemarkNames();

// The row ID as the statements bind it; nullopt for a text that is no
// integer (the caption cell "ID", an empty text).
std::optional<qint64> RowId(const QString &id);

} // namespace MyHelper
