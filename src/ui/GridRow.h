#pragma once

#include <QString>
#include <QStringView>
#include <vector>

// The texts of one grid row packed into one string, cell after cell, with
// the end of every cell kept beside it. A list of a hundred thousand rows of
// ten short texts then costs two allocations per row instead of ten strings.
// A row that was never written holds nothing at all.
class GridRow
{
public:
    QStringView cellView(int col) const;
    QString cell(int col) const { return cellView(col).toString(); }
    bool isEmpty() const { return m_chars.isEmpty(); }

    // colCount is the grid's column count; col lies below it. Writing the
    // cells of a row from left to right appends and costs no copying.
    void setCell(int col, QStringView text, int colCount);
    // Keeps the first colCount cells (adding empty ones).
    void setColCount(int colCount);
    void clear();
    // Gives back spare capacity left by filling.
    void squeeze();

private:
    QString m_chars;
    std::vector<quint32> m_ends; // the end of each cell in m_chars; empty while the row is
};
