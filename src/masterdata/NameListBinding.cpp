/*
 * Fills a drop-down from a name list through the ordered statement; for a table that is no name
 * list, it only empties the box, if there is one.
 */
#include "masterdata/NameListBinding.h"

#include "masterdata/NameListHelper.h"
#include "ui/ComboBoxHelper.h"

#include <QComboBox>

namespace MyHelper {

void BindNameList(const QString &table, QComboBox *combo)
{
    const std::optional<SqlText> statement = NameListInEntryOrder(table);
    if (!statement) {
        if (combo)
            combo->clear();
        return;
    }
    ADOHelper::BindComboBox1(combo, *statement, QStringLiteral("Name"));
}

} // namespace MyHelper
