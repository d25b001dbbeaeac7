#pragma once

#include "stats/StatCondition.h"

#include <QDate>
#include <QString>
#include <array>

class SqlText;

// The columns a statement's conditions compare, as that statement names
// them. An empty product column: the statement has no product condition.
struct StatConditionColumns {
    QString receiptNO;  // "ReceiptNO" or "m.ReceiptNO"
    QString status;     // "a.Status" or "m.Status"
    QString createUser; // "a.CreateUser" or "m.CreateUser"
    QString product;    // "d.Product" or empty
};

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

    // Reads every switch from its key (default: StatConditions::DefaultSwitch).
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
    // The value a switched-on condition compares with: TrimmedValue of its
    // text, and for the product, looked for inside names, without the
    // full-width blanks around it too (as every search text).
    QString value(StatCondition condition) const;

    // Appends the condition line: the fragments of the switched-on conditions
    // in their fixed order, each value bound. The date condition covers whole
    // days, from 00:00:00 of the first to 23:59:59 of the last. receiptColumn
    // The names (receipt number, creating account) compare as the program
    // compares names, case aside; the product is contained, case aside.
    // Voided receipts are left out unless includeVoided() ("包含作废收据").
    void appendConditionLine(SqlText &sql, const StatConditionColumns &columns) const;

    bool includeVoided() const { return m_includeVoided; }
    void setIncludeVoided(bool on) { m_includeVoided = on; }

private:
    static std::size_t index(StatCondition condition) { return static_cast<std::size_t>(condition); }
    std::array<bool, StatConditionCount> m_checked;
    std::array<QString, StatConditionCount> m_texts;
    bool m_includeVoided = false;
    QDate m_from;
    QDate m_to;
};
