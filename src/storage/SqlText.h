#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <initializer_list>

// A statement as the program's own line fragments plus the values it carries.
// Values never become part of the text: each '?' in a fragment is a
// placeholder bound to the next value. Identifiers that are reserved words are
// written in brackets ([index]); the dialect of the database quotes them.
// Dates are passed as QDateTime and numbers as double or qint64.
class SqlText
{
public:
    SqlText() = default;

    // Appends one line; the fragment's placeholders take the given values.
    SqlText &line(const QString &fragment, std::initializer_list<QVariant> values = {});
    // The same for a line whose values are known only at run time (a line
    // made of optional conditions).
    SqlText &lineWithValues(const QString &fragment, const QList<QVariant> &values);
    SqlText &operator<<(const QString &fragment) { return line(fragment); }
    // Appends the lines of another statement with their values.
    SqlText &append(const SqlText &other);

    // The lines joined with a line break after every line, the last included.
    QString text() const;
    const QStringList &lines() const { return m_lines; }
    const QList<QVariant> &values() const { return m_values; }
    bool isEmpty() const { return m_lines.isEmpty(); }
    // True for a statement that only reads (a select), which may be retried
    // once on a fresh connection when the old one turned out to be dead.
    bool isRead() const;

private:
    QStringList m_lines;
    QList<QVariant> m_values;
};
