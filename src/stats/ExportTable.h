#pragma once

#include "stats/StatColumn.h"

#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

// What an export writes: the cells of a grid in grid order, its caption row
// first, with the kind and screen width of every column, and for a
// statistic its title block and total row (StatReport). Plain data, so that
// a file can be written off the interface thread.
struct ExportTable {
    QString title;             // the window's caption: sheet name, document and page title
    QList<StatColumn> columns; // kind and width per column; may be shorter than a row
    QList<QStringList> rows;   // rows.at(0) is the caption row
    // The lines of the title block written under the title and above the
    // table (period, conditions, made when and by whom); may be empty.
    QStringList heading;
    // The total row written under the table; empty: none.
    QStringList totals;
    // A printed chart's picture, under the table; null: none.
    QImage chart;

    // The caption row made of the columns' headers, then the rows.
    static ExportTable Of(const QString &title, const QList<StatColumn> &columns, const QList<QStringList> &rows);

    int columnCount() const;
    StatColumnKind kind(int column) const;
    int width(int column) const; // pixels; 100 when unknown
};

// Told how many of the rows have been written; false asks the writer to stop.
using ExportProgress = std::function<bool(qint64 done, qint64 total)>;
