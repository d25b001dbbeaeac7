#include "stats/ExportTable.h"

ExportTable ExportTable::Of(const QString &title, const QList<StatColumn> &columns, const QList<QStringList> &rows)
{
    ExportTable table;
    table.title = title;
    table.columns = columns;
    // The caption row built from the columns' headers goes first, so rows.size() is the number of
    // data rows plus one.
    table.rows.reserve(rows.size() + 1);
    table.rows.append(StatColumns::Headers(columns));
    table.rows += rows;
    return table;
}

int ExportTable::columnCount() const
{
    // The count is the longest of the column list and every row, so a row longer than columns
    // still gets all its cells written.
    qsizetype count = columns.size();
    for (const QStringList &row : rows)
        count = std::max(count, row.size());
    return static_cast<int>(count);
}

StatColumnKind ExportTable::kind(int column) const
{
    // Columns beyond the described ones count as text; width below gives them 100 pixels, and does
    // the same for a width of 0 or less.
    return column < columns.size() ? columns.at(column).kind : StatColumnKind::Text;
}

int ExportTable::width(int column) const
{
    return column < columns.size() && columns.at(column).width > 0 ? columns.at(column).width : 100;
}
