/*
 * Holds a query's fetched rows in a shared, read-only block and walks them with an integer cursor,
 * while Field wraps one value and converts it to text or numbers. Every DataSet accessor first
 * calls requireOpen, so a default-constructed or closed set throws ClosedDataSetError. The cursor
 * runs from 0 up to the row count, where eof is true and currentRow throws DatabaseError, and
 * fieldByName and field throw with it. Copies share the rows but each keeps its own cursor.
 */
#include "storage/DataSet.h"

#include "core/AppError.h"

#include <QDateTime>
#include <cmath>

namespace {

QString numberText(double value)
{
    // Whole values below 1e15 print with no decimal point, so 3.0 gives "3"; others use 15
    // significant digits, so 2.5 gives "2.5".
    if (std::isfinite(value) && std::fabs(value) < 1e15 && value == std::trunc(value))
        return QString::number(static_cast<qint64>(value));
    return QString::number(value, 'g', 15);
}

} // namespace

QString Field::asString() const
{
    switch (m_value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return numberText(m_value.toDouble());
    case QMetaType::QDateTime:
        return m_value.toDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    case QMetaType::QDate:
        return m_value.toDate().toString(QStringLiteral("yyyy-MM-dd"));
    case QMetaType::QTime:
        return m_value.toTime().toString(QStringLiteral("hh:mm:ss"));
    default:
        return m_value.isNull() ? QString() : m_value.toString();
    }
}

double Field::asFloat() const
{
    // A null value reads as zero rather than as a conversion failure.
    if (m_value.isNull())
        return 0.0;
    bool ok = false;
    // Text is trimmed first, so " 12.5 " parses as 12.5.
    const double value =
        m_value.typeId() == QMetaType::QString ? m_value.toString().trimmed().toDouble(&ok) : m_value.toDouble(&ok);
    // NaN and infinity are rejected like unparsable text.
    if (!ok || !std::isfinite(value))
        throw ConversionError(QStringLiteral("“%1”不是有效的数值。").arg(m_value.toString()));
    return value;
}

qint64 Field::asInteger() const
{
    if (m_value.isNull())
        return 0;
    bool ok = false;
    const qint64 value =
        m_value.typeId() == QMetaType::QString ? m_value.toString().trimmed().toLongLong(&ok) : m_value.toLongLong(&ok);
    if (!ok)
        throw ConversionError(QStringLiteral("“%1”不是有效的整数。").arg(m_value.toString()));
    return value;
}

DataSet::DataSet(QStringList fieldNames, QList<QVariantList> rows)
    : m_data(std::make_shared<const Data>(Data{std::move(fieldNames), std::move(rows)}))
{
}

void DataSet::close()
{
    // Dropping the pointer makes this copy closed, while other copies keep the rows.
    m_data.reset();
    m_cursor = 0;
}

void DataSet::requireOpen() const
{
    if (!m_data)
        throw ClosedDataSetError();
}

int DataSet::recordCount() const
{
    requireOpen();
    return static_cast<int>(m_data->rows.size());
}

void DataSet::first()
{
    requireOpen();
    m_cursor = 0;
}

void DataSet::next()
{
    requireOpen();
    // The cursor stops at the row count, so calling next at the end leaves eof true.
    if (m_cursor < m_data->rows.size())
        ++m_cursor;
}

bool DataSet::eof() const
{
    requireOpen();
    return m_cursor >= m_data->rows.size();
}

int DataSet::recNo() const
{
    requireOpen();
    return m_cursor;
}

int DataSet::fieldCount() const
{
    requireOpen();
    return static_cast<int>(m_data->names.size());
}

QStringList DataSet::fieldNames() const
{
    requireOpen();
    return m_data->names;
}

int DataSet::fieldIndex(const QString &name) const
{
    requireOpen();
    // The first case-insensitive match wins when names repeat.
    for (int i = 0; i < m_data->names.size(); ++i)
        if (m_data->names.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

const QVariantList &DataSet::currentRow() const
{
    requireOpen();
    if (m_cursor >= m_data->rows.size())
        throw DatabaseError(QStringLiteral("数据集已到末尾，没有当前记录。"));
    return m_data->rows.at(m_cursor);
}

Field DataSet::fieldByName(const QString &name) const
{
    const int index = fieldIndex(name);
    if (index < 0)
        throw DatabaseError(QStringLiteral("字段“%1”不存在。").arg(name));
    return Field(currentRow().at(index));
}

Field DataSet::field(int column) const
{
    const QVariantList &row = currentRow();
    if (column < 0 || column >= row.size())
        throw DatabaseError(QStringLiteral("字段序号 %1 超出范围。").arg(column));
    return Field(row.at(column));
}

const QVariant &DataSet::value(int row, int column) const
{
    requireOpen();
    return m_data->rows.at(row).at(column);
}
