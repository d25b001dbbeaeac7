#pragma once

#include <QList>
#include <QString>

// A text object's content split into literal text and bracketed
// expressions: [frxDsMain."PayUnit"] (also [ds.Field]), [Line] (the running
// number of the current data row, from 1), [Page], [TotalPages], [Date],
// [Time]; the "#" forms ([Page#]) mean the same; [SUM(<ds."f">, Band)]
// adds up a field over the rows printed (on the page, in a page footer). A
// "[" without a closing "]" is literal text.
struct ReportExpressionPart {
    enum class Kind { Literal, Field, Line, Page, TotalPages, Date, Time, Sum, Unknown };

    Kind kind = Kind::Literal;
    QString text;    // literal text, or the whole bracket content of an unknown expression
    QString dataSet; // Field, Sum
    QString field;   // Field, Sum

    bool operator==(const ReportExpressionPart &) const = default;
};

namespace ReportExpression {

QList<ReportExpressionPart> parse(const QString &text);

} // namespace ReportExpression
