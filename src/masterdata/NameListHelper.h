#pragma once

#include "NameRow.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class QComboBox;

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

// Refills the drop-down with the list's names in the order they were
// entered and selects the first; an empty list leaves it empty with nothing
// selected. A failure leaves it empty after the failure report
// ("函数名：BindComboBox1…"). The box's change signals are not emitted.
void BindNameList(const QString &table, QComboBox *combo);

// The unit names / remark names in the order they were entered; nullopt when
// the database cannot be reached. A statement that fails is reported and
// throws ClosedDataSetError.
std::optional<QStringList> GetUnitNames();
std::optional<QStringList> GetRemarkNames();

// The row ID as the statements bind it; nullopt for a text that is no
// integer (the caption cell "ID", an empty text).
std::optional<qint64> RowId(const QString &id);

} // namespace MyHelper
