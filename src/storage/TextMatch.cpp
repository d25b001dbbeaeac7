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

} // namespace TextMatch
