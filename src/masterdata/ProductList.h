#pragma once

#include "masterdata/ProductRecord.h"
#include "storage/DataSet.h"

#include <QString>
#include <array>

// The product list as read, newest first, kept as the rows the database
// returned so a list of a hundred thousand products is not copied again
// before it reaches the grid.
class ProductList
{
public:
    // The columns in the order the grid shows them after its running number.
    enum Column { Id, Code, Name, Unit, Price, Remark, ColumnCount };

    ProductList() = default;
    // Takes an open data set of tb_Product; throws when a column is missing.
    explicit ProductList(DataSet rows);

    int size() const { return m_size; }
    bool isEmpty() const { return m_size == 0; }
    // The column's value in row as text (the price as the database gives it).
    QString text(int row, Column column) const;
    // The value as the list shows it: the price as a money amount ("125.00"),
    // as a receipt line takes it; the other columns as text().
    QString shown(int row, Column column) const;
    ProductRecord record(int row) const;
    // A stored value of the column as the list shows it.
    static QString ShownText(Column column, const QVariant &value);

private:
    DataSet m_rows;
    std::array<int, ColumnCount> m_fields{};
    int m_size = 0;
};
