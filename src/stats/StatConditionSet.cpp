/*
 * Holds the switches, texts, date range and voided flag of one statistics run and turns them into
 * one bound SQL condition line. Switches start all on until loadSwitches() reads them from section
 * Main; storeSwitch() writes one back. appendConditionLine() walks AllStatConditions in order,
 * adding each placeholder fragment together with its value, so fragments and bound values always
 * stay paired.
 */
#include "stats/StatConditionSet.h"

#include "storage/IniHelper.h"
#include "storage/InputText.h"
#include "storage/ReceiptSql.h"
#include "storage/SqlText.h"
#include "storage/TextMatch.h"

#include <QDateTime>

namespace {
const QString MainSection = QStringLiteral("Main");
}

StatConditionSet::StatConditionSet()
{
    // All switches start on until loadSwitches(); the texts start empty and the dates invalid.
    m_checked.fill(true);
}

bool StatConditionSet::isChecked(StatCondition condition) const
{
    return m_checked.at(index(condition));
}

void StatConditionSet::setChecked(StatCondition condition, bool checked)
{
    m_checked.at(index(condition)) = checked;
}

void StatConditionSet::loadSwitches()
{
    // An absent key falls back to DefaultSwitch.
    for (StatCondition condition : AllStatConditions)
        setChecked(condition, IniHelper::ReadIniBool(MainSection, StatConditions::Key(condition),
                                                     StatConditions::DefaultSwitch(condition)));
}

bool StatConditionSet::storeSwitch(StatCondition condition) const
{
    return IniHelper::WriteIniBool(MainSection, StatConditions::Key(condition), isChecked(condition));
}

void StatConditionSet::setDates(const QDate &from, const QDate &to)
{
    m_from = from;
    m_to = to;
}

void StatConditionSet::resetDates(const QDate &today)
{
    // addMonths clamps the day: 31 March gives the last day of February.
    setDates(today.addMonths(-1), today);
}

QString StatConditionSet::text(StatCondition condition) const
{
    return m_texts.at(index(condition));
}

void StatConditionSet::setText(StatCondition condition, const QString &text)
{
    m_texts.at(index(condition)) = text;
}

QString StatConditionSet::value(StatCondition condition) const
{
    // The product is trimmed as a search text; every other condition gets TrimmedValue.
    return condition == StatCondition::Product ? MyHelper::TrimSearchText(text(condition))
                                               : TrimmedValue(text(condition));
}

QString StatConditionSet::TrimmedValue(const QString &text)
{
    return MyHelper::TrimBlanks(text);
}

void StatConditionSet::appendConditionLine(SqlText &sql, const StatConditionColumns &columns) const
{
    QString line;
    QList<QVariant> values;
    // Each fragment adds its '?' placeholders and exactly as many values, so the order of this
    // loop is the binding order.
    for (StatCondition condition : AllStatConditions) {
        if (!isChecked(condition))
            continue;
        switch (condition) {
        case StatCondition::ReceiptDate:
            line += QStringLiteral(" and (ReceiptDate between ? and ?)");
            // Binds the first day at 00:00:00 and the last at 23:59:59, so a single-day range
            // still covers that whole day.
            values << QDateTime(m_from, QTime(0, 0, 0)) << QDateTime(m_to, QTime(23, 59, 59));
            break;
        case StatCondition::ReceiptNO:
            line += QStringLiteral(" and ") + TextMatch::SameText(columns.receiptNO);
            values << value(condition);
            break;
        case StatCondition::PayUnit:
            line += QStringLiteral(" and ") + TextMatch::SameText(QStringLiteral("PayUnit"));
            values << value(condition);
            break;
        case StatCondition::PayType:
            line += QStringLiteral(" and ") + TextMatch::SameText(QStringLiteral("PayType"));
            values << value(condition);
            break;
        case StatCondition::Accountant:
            line += QStringLiteral(" and ") + TextMatch::SameText(QStringLiteral("Accountant"));
            values << value(condition);
            break;
        case StatCondition::Payee:
            line += QStringLiteral(" and ") + TextMatch::SameText(QStringLiteral("Payee"));
            values << value(condition);
            break;
        case StatCondition::CreateUser:
            line += QStringLiteral(" and ") + TextMatch::SameText(columns.createUser);
            values << value(condition);
            break;
        case StatCondition::Product:
            // A switched-on product adds nothing, not even a value, when the statement has no
            // product column.
            if (columns.product.isEmpty())
                break;
            line += QStringLiteral(" and ") + TextMatch::ContainsText(columns.product);
            // The bound value is the search pattern built from the trimmed product text, not the
            // text itself.
            values << TextMatch::ContainsPattern(value(condition));
            break;
        }
    }
    // Unless voided receipts are included, receipts whose status equals ReceiptSql::VoidStatus()
    // are excluded.
    if (!m_includeVoided) {
        line += QStringLiteral(" and ") + columns.status + QStringLiteral(" <> ?");
        values << ReceiptSql::VoidStatus();
    }
    // With every switch off and voided receipts included, an empty line with no values is passed
    // on.
    sql.lineWithValues(line, values);
}
