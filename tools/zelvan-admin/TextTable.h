#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// Rows of texts laid out in columns for a terminal: each column as wide as
// its widest cell, Chinese characters counted two columns wide as a
// terminal shows them, two blanks between columns. A line break or tab
// inside a cell is shown as a blank, so every row stays on one line.
class TextTable
{
public:
    explicit TextTable(QStringList captions);
    void addRow(const QStringList &cells);
    // The caption line, a rule and the rows, each ending in a line break.
    QString text() const;

    // The columns a terminal gives the text.
    static int DisplayWidth(const QString &text);

private:
    QList<QStringList> m_rows; // the captions first
};
