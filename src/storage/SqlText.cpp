/*
 * Collects a statement's fragments and bound values in two lists kept in step, so the values, in
 * order, fill the '?' marks of text() from first to last.
 */
#include "storage/SqlText.h"

SqlText &SqlText::line(const QString &fragment, std::initializer_list<QVariant> values)
{
    // Checked in debug builds only; one '?' too few would shift every later value onto the wrong
    // mark.
    Q_ASSERT(fragment.count(u'?') == static_cast<qsizetype>(values.size()));
    m_lines.append(fragment);
    for (const QVariant &value : values)
        m_values.append(value);
    return *this;
}

SqlText &SqlText::lineWithValues(const QString &fragment, const QList<QVariant> &values)
{
    Q_ASSERT(fragment.count(u'?') == values.size());
    m_lines.append(fragment);
    m_values.append(values);
    return *this;
}

SqlText &SqlText::append(const SqlText &other)
{
    m_lines.append(other.m_lines);
    m_values.append(other.m_values);
    return *this;
}

QString SqlText::text() const
{
    QString out;
    for (const QString &l : m_lines) {
        out += l;
        out += QLatin1String("\r\n");
    }
    return out;
}

bool SqlText::isRead() const
{
    for (const QString &l : m_lines) {
        const QString trimmed = l.trimmed();
        if (trimmed.isEmpty())
            continue;
        // Only the first non-blank line decides; an empty statement is not a read.
        return trimmed.startsWith(QLatin1String("select"), Qt::CaseInsensitive);
    }
    return false;
}
