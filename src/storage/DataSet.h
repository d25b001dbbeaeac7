#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>

// One value of a result row, read as the program needs it.
class Field
{
public:
    explicit Field(QVariant value = QVariant()) : m_value(std::move(value)) {}
    bool isNull() const { return m_value.isNull(); }
    // Numbers without trailing zeros, date-times as "yyyy-MM-dd hh:mm:ss",
    // null as the empty text.
    QString asString() const;
    // Throw ConversionError when the value is no number.
    double asFloat() const;
    qint64 asInteger() const;
    const QVariant &value() const { return m_value; }

private:
    QVariant m_value;
};

// The rows of a query, fetched whole when it opened, with the cursor the
// windows walk: first, next, eof, and fields looked up by name without regard
// to letter case. Every read from a data set that never opened throws
// ClosedDataSetError. Copies share their rows.
class DataSet
{
public:
    DataSet() = default;
    DataSet(QStringList fieldNames, QList<QVariantList> rows);

    bool isOpen() const { return m_data != nullptr; }
    void close();

    int recordCount() const;
    void first();
    void next();
    bool eof() const;
    int recNo() const; // 0-based position of the cursor

    int fieldCount() const;
    QStringList fieldNames() const;
    // -1 when the result has no such column.
    int fieldIndex(const QString &name) const;
    // The field of the current row; throws DatabaseError when the name is unknown.
    Field fieldByName(const QString &name) const;
    Field field(int column) const;
    // Direct access for code that fills a grid: no cursor involved.
    const QVariant &value(int row, int column) const;

private:
    struct Data {
        QStringList names;
        QList<QVariantList> rows;
    };
    void requireOpen() const;
    const QVariantList &currentRow() const;
    std::shared_ptr<const Data> m_data;
    int m_cursor = 0;
};
