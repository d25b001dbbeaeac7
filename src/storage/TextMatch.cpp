#include "storage/TextMatch.h"

namespace TextMatch {

namespace {

// Not a backslash: PostgreSQL reads one in a string literal differently
// depending on a server setting, and no database gives "!" a meaning of
// its own inside a pattern.
constexpr char16_t EscapeChar = u'!';

} // namespace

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

QString ContainsText(const QString &column)
{
    return MatchesPattern(column) + QStringLiteral(" escape '") + QChar(EscapeChar) + u'\'';
}

QString ContainsPattern(const QString &text)
{
    QString pattern;
    pattern.reserve(text.size() * 2 + 2);
    pattern += u'%';
    for (const QChar c : text) {
        if (c == u'%' || c == u'_' || c == u'[' || c == EscapeChar)
            pattern += EscapeChar;
        pattern += c;
    }
    pattern += u'%';
    return pattern;
}

QStringList PatternGrams(const QString &pattern)
{
    QStringList grams;
    const auto add = [&grams](const QString &gram) {
        if (!grams.contains(gram))
            grams.append(gram);
    };
    QList<QString> piece; // the characters of the current literal piece
    const auto endPiece = [&] {
        if (piece.size() == 1)
            add(piece.first());
        for (qsizetype i = 0; i + 1 < piece.size(); ++i)
            add(piece.at(i) + piece.at(i + 1));
        piece.clear();
    };
    for (const char32_t c : pattern.toUcs4()) {
        if (c == U'%' || c == U'_' || c == U'\\')
            endPiece();
        else
            piece.append(QString::fromUcs4(&c, 1));
    }
    endPiece();
    return grams;
}

} // namespace TextMatch
