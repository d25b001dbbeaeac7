/*
 * Fills and selects the items of a combo box for the database helper. BindComboBox1 runs the
 * statement through GetQuery into a DataSet, copies one column of every row into the box and
 * returns the row count. Each function hands an AppError to ReportFailure instead of throwing it,
 * and BindComboBox1 does the same with any std::exception; it then returns 0. Both block the box's
 * signals while they change it.
 */
#include "ui/ComboBoxHelper.h"

#include "core/AppError.h"
#include "storage/ADOHelper.h"
#include "storage/DataSet.h"

#include <QComboBox>
#include <QSignalBlocker>

namespace ADOHelper {

namespace {

// A null box becomes an AppError, so it is reported the same way as a failing query.
void requireCombo(const QComboBox *combo)
{
    if (!combo)
        throw AppError(QStringLiteral("EAccessViolation"), QStringLiteral("下拉列表不存在。"));
}

} // namespace

int BindComboBox1(QComboBox *combo, const SqlText &sql, const QString &column)
{
    try {
        requireCombo(combo);
        DataSet query;
        GetQuery(query, sql);
        const QSignalBlocker blocker(combo);
        // The box is cleared before the count is read, so a query that fails below leaves it empty
        // rather than holding the old items.
        combo->clear();
        // A query that did not open throws here, as any read from it does.
        const int count = query.recordCount();
        const int field = query.fieldIndex(column);
        // fieldIndex only gives -1, so fieldByName is called to raise the unknown-field error into
        // the catch below.
        if (field < 0)
            query.fieldByName(column); // throws the unknown-field error
        QStringList items;
        items.reserve(count);
        for (int row = 0; row < count; ++row)
            items.append(Field(query.value(row, field)).asString());
        combo->addItems(items);
        // With no rows the index is -1, so nothing is selected.
        combo->setCurrentIndex(combo->count() > 0 ? 0 : -1);
        return count;
    } catch (const AppError &error) {
        ReportFailure(QStringLiteral("BindComboBox1"), error);
    } catch (const std::exception &error) {
        ReportFailure(QStringLiteral("BindComboBox1"),
                      AppError(QStringLiteral("Exception"), QString::fromUtf8(error.what())));
    }
    return 0;
}

void SetComboBoxItemIndex(QComboBox *combo, const QString &text)
{
    try {
        requireCombo(combo);
        const QSignalBlocker blocker(combo);
        // The selection is cleared first, so with items ["支票"] the text "现金" leaves index -1 and,
        // in an editable box, shows "现金" in its field.
        combo->setCurrentIndex(-1);
        const int index = combo->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (index >= 0)
            combo->setCurrentIndex(index);
        else if (combo->isEditable())
            combo->setEditText(text);
    } catch (const AppError &error) {
        ReportFailure(QStringLiteral("SetComboBoxItemIndex"), error);
    }
}

} // namespace ADOHelper
