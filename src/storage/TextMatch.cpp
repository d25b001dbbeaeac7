#include "storage/TextMatch.h"

namespace TextMatch {

QString GroupKey(const QString &column)
{
    return QStringLiteral("Lower(") + column + u')';
}

QString SameText(const QString &column)
{
    return GroupKey(column) + QStringLiteral(" = Lower(?)");
}

QString SameColumns(const QString &left, const QString &right)
{
    return GroupKey(left) + QStringLiteral(" = ") + GroupKey(right);
}

QString MatchesPattern(const QString &column)
{
    return GroupKey(column) + QStringLiteral(" like Lower(?)");
}

QString Contains(const QString &column)
{
    return GroupKey(column) + QStringLiteral(" like Lower(?) escape '\\'");
}

QString ContainsPattern(const QString &text)
{
    QString pattern;
    pattern.reserve(text.size() + 8);
    pattern += u'%';
    for (const QChar c : text) {
        // [ opens a character class on SQL Server.
        if (c == u'%' || c == u'_' || c == u'\\' || c == u'[')
            pattern += u'\\';
        pattern += c;
    }
    pattern += u'%';
    return pattern;
}

} // namespace TextMatch
