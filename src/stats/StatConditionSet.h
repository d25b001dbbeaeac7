#pragma once

#include "stats/StatCondition.h"

#include <QDate>
#include <QString>
#include <array>

class SqlText;

// The conditions of a statistics run: which of the six are switched on and
// what their fields hold. The switches are remembered in the settings file,
// shared by both statistics windows; the values live only here.
class StatConditionSet
{
public:
    StatConditionSet();

    bool isChecked(StatCondition condition) const;
    // Changes the switch only; the window stores it when the user clicked.
    void setChecked(StatCondition condition, bool checked);

    // Reads every switch from its key (default: on).
    void loadSwitches();
    // Writes one switch to its key; false when the file could not be written.
    bool storeSwitch(StatCondition condition) const;

    QDate from() const { return m_from; }
    QDate to() const { return m_to; }
    void setDates(const QDate &from, const QDate &to);
    // From a month before today (the month's last day when it lacks today's
    // day) to today: the range a window shows when it opens.
    void resetDates(const QDate &today);

    // The text of the receipt number or of a list as the field shows it.
    QString text(StatCondition condition) const;
    void setText(StatCondition condition, const QString &text);

    // The value a condition compares with: the text without leading and
    // trailing blanks and control characters.
    static QString TrimmedValue(const QString &text);

    // Appends the condition line: the fragments of the switched-on conditions
    // in their fixed order, each value bound. The date condition covers whole
    // days, from 00:00:00 of the first to 23:59:59 of the last. receiptColumn
    // names the receipt number's column ("ReceiptNO" or "m.ReceiptNO").
    // Voided receipts are left out unless includeVoided() ("包含作废收据");
    // statusColumn names the receipt status ("a.Status" or "m.Status").
    void appendConditionLine(SqlText &sql, const QString &receiptColumn, const QString &statusColumn) const;

    bool includeVoided() const { return m_includeVoided; }
    void setIncludeVoided(bool on) { m_includeVoided = on; }

private:
    static std::size_t index(StatCondition condition) { return static_cast<std::size_t>(condition); }
    std::array<bool, 6> m_checked;
    std::array<QString, 6> m_texts;
    bool m_includeVoided = false;
    QDate m_from;
    QDate m_to;
};
