/*
 * Stores a named table as rows of QVariant that always have exactly one value per field. Rows
 * arrive positionally or by field name, and are read back by position or by name, ignoring case.
 */
#include "report/ReportDataSet.h"

ReportDataSet::ReportDataSet(QString name, QStringList fields) : m_name(std::move(name)), m_fields(std::move(fields))
{
}

int ReportDataSet::fieldIndex(const QString &field) const
{
    for (qsizetype i = 0; i < m_fields.size(); ++i) {
        if (m_fields.at(i).compare(field, Qt::CaseInsensitive) == 0)
            return int(i);
    }
    return -1;
}

void ReportDataSet::addRow(QList<QVariant> values)
{
    // Pads with null values or cuts extra ones, so every row matches the field count and value()
    // can index it directly.
    values.resize(m_fields.size());
    m_rows.append(std::move(values));
}

void ReportDataSet::addRecord(const QVariantMap &record)
{
    // Keys naming no field are ignored. When two keys differ only in case, both map to one column
    // and the one later in the map's key order wins.
    QList<QVariant> values(m_fields.size());
    for (auto it = record.cbegin(); it != record.cend(); ++it) {
        const int column = fieldIndex(it.key());
        if (column >= 0)
            values[column] = it.value();
    }
    m_rows.append(std::move(values));
}

QVariant ReportDataSet::value(int row, int column) const
{
    // Out-of-range rows or columns give a null QVariant; the by-name overload relies on this when
    // fieldIndex returns -1.
    if (row < 0 || row >= m_rows.size() || column < 0 || column >= m_fields.size())
        return {};
    return m_rows.at(row).at(column);
}
