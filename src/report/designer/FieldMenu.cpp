/*
 * Fills the expression picker. There is one submenu per dataset, with one action per field that
 * inserts a bracketed reference, then a separator and the report's built-in variables. Every
 * action hands its expression to the caller's insert callback rather than editing anything itself.
 */
#include "report/designer/FieldMenu.h"

#include <QMenu>

namespace FieldMenu {

QString fieldExpression(const QString &dataSet, const QString &field)
{
    return QStringLiteral("[%1.\"%2\"]").arg(dataSet, field);
}

void fill(QMenu *menu, const ReportData &data, const std::function<void(const QString &)> &insert)
{
    menu->clear();
    for (const ReportDataSet &set : data.dataSets()) {
        QMenu *sub = menu->addMenu(set.name());
        for (const QString &field : set.fields()) {
            const QString expression = fieldExpression(set.name(), field);
            // The callback and the expression are captured by value, so each action keeps its own
            // expression after fill returns.
            sub->addAction(field, menu, [insert, expression] { insert(expression); });
        }
    }
    menu->addSeparator();
    const struct {
        const char *caption;
        const char *expression;
    } variables[] = {
        {"行号 [Line]", "[Line]"},     {"页码 [Page]", "[Page]"},     {"总页数 [TotalPages]", "[TotalPages]"},
        {"打印日期 [Date]", "[Date]"}, {"打印时间 [Time]", "[Time]"},
    };
    for (const auto &v : variables) {
        const QString expression = QString::fromLatin1(v.expression);
        menu->addAction(QString::fromUtf8(v.caption), menu, [insert, expression] { insert(expression); });
    }
}

} // namespace FieldMenu
