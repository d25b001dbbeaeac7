/*
 * Wraps the data set of a tb_Product query and resolves each column of the Column enum to its
 * field index once. Every cell read then goes by that index rather than by the order "select *"
 * returns.
 */
#include "masterdata/ProductList.h"

#include "core/AppError.h"
#include "money/Money.h"

ProductList::ProductList(DataSet rows) : m_rows(std::move(rows))
{
    static const char *const names[ColumnCount] = {"ID", "Code", "Name", "Unit", "Price", "Remark"};
    m_size = m_rows.recordCount(); // throws when the query did not open
    for (int c = 0; c < ColumnCount; ++c) {
        const QString name = QString::fromLatin1(names[c]);
        // m_fields[c] holds the data set index of column c; a negative index means the field is
        // absent.
        m_fields[c] = m_rows.fieldIndex(name);
        if (m_fields[c] < 0)
            m_rows.fieldByName(name); // throws the unknown-field error
    }
}

QString ProductList::text(int row, Column column) const
{
    return Field(m_rows.value(row, m_fields[column])).asString();
}

ProductRecord ProductList::record(int row) const
{
    return {text(row, Id), text(row, Code), text(row, Name), text(row, Unit), text(row, Price), text(row, Remark)};
}

QString ProductList::shown(int row, Column column) const
{
    return ShownText(column, m_rows.value(row, m_fields[column]));
}

QString ProductList::ShownText(Column column, const QVariant &stored)
{
    const QString value = Field(stored).asString();
    // Only the price goes through ParseMoney and FormatMoney; every other column is shown exactly
    // as text() gives it.
    if (column != Price)
        return value;
    try {
        return MyHelper::FormatMoney(MyHelper::ParseMoney(value));
    } catch (const ConversionError &) {
        // Nothing the program wrote; shown as it is rather than hidden.
        return value;
    }
}
