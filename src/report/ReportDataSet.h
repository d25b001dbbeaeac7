#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

// One named table of values handed to the report: the caller copies its
// query result into it; the report knows nothing of where the rows came
// from. Field names are matched without regard to case, as databases do.
class ReportDataSet
{
public:
    ReportDataSet() = default;
    ReportDataSet(QString name, QStringList fields);

    const QString &name() const { return m_name; }
    const QStringList &fields() const { return m_fields; }
    // The position of a field, or -1.
    int fieldIndex(const QString &field) const;

    // Adds a row; missing trailing values are empty, extra ones dropped.
    void addRow(QList<QVariant> values);
    // Adds a row from field/value pairs; fields not named stay empty.
    void addRecord(const QVariantMap &record);
    int rowCount() const { return int(m_rows.size()); }
    QVariant value(int row, int column) const;
    QVariant value(int row, const QString &field) const { return value(row, fieldIndex(field)); }

private:
    QString m_name;
    QStringList m_fields;
    QList<QList<QVariant>> m_rows;
};
