/*
 * Splits a text object's content into literal runs and bracket expressions. parse scans for each
 * "[" and the first "]" after it, and hands the inside to parseBracket. parseBracket tries a field
 * reference, then a SUM, then the named variables, and falls back to Unknown. Adjacent literal
 * pieces are merged, so literals and expressions alternate.
 */
#include "report/ReportExpression.h"

#include <QRegularExpression>

namespace {

// Surrounding "<" and ">" are stripped first, so [<ds."f">] reads like [ds."f"]; an unrecognised
// bracket keeps its untrimmed content for the warning.
ReportExpressionPart parseBracket(const QString &content)
{
    using Kind = ReportExpressionPart::Kind;
    ReportExpressionPart part;
    QString body = content.trimmed();
    if (body.startsWith(QLatin1Char('<')) && body.endsWith(QLatin1Char('>')))
        body = body.mid(1, body.size() - 2).trimmed();
    // A dataset name of letters, digits or underscores, a dot, then either a quoted field (any
    // characters but quotes) or a bare name: frxDsMain."PayUnit" gives dataset frxDsMain and field
    // PayUnit.
    static const QRegularExpression fieldRe(
        QStringLiteral(R"re(^([\p{L}\p{N}_]+)\s*\.\s*(?:"([^"]*)"|([\p{L}\p{N}_]+))$)re"));
    const QRegularExpressionMatch m = fieldRe.match(body);
    if (m.hasMatch()) {
        part.kind = Kind::Field;
        part.dataSet = m.captured(1);
        // isNull tells an unmatched group from a matched empty one, so ds."" yields an empty field
        // name instead of falling to the bare-name group.
        part.field = m.captured(2).isNull() ? m.captured(3) : m.captured(2);
        return part;
    }
    // SUM(<ds."f">) or SUM(<ds."f">, MasterData1[, flags]): the band and
    // the flags change nothing here, the rows printed are added up.
    static const QRegularExpression sumRe(
        QStringLiteral(
            R"re(^SUM\s*\(\s*<?\s*([\p{L}\p{N}_]+)\s*\.\s*(?:"([^"]*)"|([\p{L}\p{N}_]+))\s*>?\s*(?:,[^()]*)?\)$)re"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch sum = sumRe.match(body);
    if (sum.hasMatch()) {
        part.kind = Kind::Sum;
        part.dataSet = sum.captured(1);
        part.field = sum.captured(2).isNull() ? sum.captured(3) : sum.captured(2);
        return part;
    }
    // The trailing "#" is dropped before the name lookup, so [Page#] and [Page] both become Page.
    QString word = body;
    if (word.endsWith(QLatin1Char('#')))
        word.chop(1);
    static const struct {
        const char *name;
        Kind kind;
    } names[] = {{"Line", Kind::Line},
                 {"Page", Kind::Page},
                 {"TotalPages", Kind::TotalPages},
                 {"Date", Kind::Date},
                 {"Time", Kind::Time}};
    for (const auto &n : names) {
        if (word.compare(QLatin1String(n.name), Qt::CaseInsensitive) == 0) {
            part.kind = n.kind;
            return part;
        }
    }
    part.kind = Kind::Unknown;
    part.text = content;
    return part;
}

// Skips empty text and joins onto a preceding literal, so no two Literal parts ever stand side by
// side.
void appendLiteral(QList<ReportExpressionPart> &parts, const QString &text)
{
    if (text.isEmpty())
        return;
    if (!parts.isEmpty() && parts.last().kind == ReportExpressionPart::Kind::Literal) {
        parts.last().text += text;
        return;
    }
    ReportExpressionPart part;
    part.text = text;
    parts.append(part);
}

} // namespace

namespace ReportExpression {

// Example: "第[Page]页/共[TotalPages]页" gives Literal "第", Page, Literal "页/共", TotalPages, Literal
// "页".
QList<ReportExpressionPart> parse(const QString &text)
{
    QList<ReportExpressionPart> parts;
    qsizetype pos = 0;
    while (pos < text.size()) {
        const qsizetype open = text.indexOf(QLatin1Char('['), pos);
        if (open < 0)
            break;
        // Without a closing bracket the loop stops, and everything from pos on becomes literal:
        // "a[b" stays the single literal "a[b".
        const qsizetype close = text.indexOf(QLatin1Char(']'), open + 1);
        if (close < 0)
            break;
        appendLiteral(parts, text.mid(pos, open - pos));
        // A "[" inside the brackets does not nest: "[a[b]" yields the bracket content "a[b".
        parts.append(parseBracket(text.mid(open + 1, close - open - 1)));
        pos = close + 1;
    }
    appendLiteral(parts, text.mid(pos));
    return parts;
}

} // namespace ReportExpression
