#pragma once

#include "report/ReportObject.h"

#include <QList>
#include <QString>

// Kinds of band, in the order in which the designer shows them.
enum class ReportBandType {
    ReportTitle, // once, at the top of the first page
    PageHeader,  // at the top of every page
    MasterData,  // once per row of its dataset
    Child,       // belongs to the nearest master data band above it
    DataFooter,  // belongs to the nearest master data band above it; after its last row
    Summary,     // once, after all data
    PageFooter,  // at the bottom of every page
};

// A horizontal strip of the page holding objects. Plain data; the designer
// shows views onto it. Heights are millimetres.
struct ReportBand {
    ReportBandType type = ReportBandType::MasterData;
    QString name;
    double height = 10;

    // MasterData: the dataset whose rows it prints.
    QString dataSet;
    // MasterData: rows per page; when set (> 0) every page holds exactly this
    // many table rows: after that many rows a new page starts, and the last
    // page is filled up with the child band (an empty ruled row) before the
    // footer. 0 lets the rows follow the data.
    int fixedRows = 0;
    // DataFooter: never stands alone at the top of a page; the last data row
    // moves to the new page with it.
    bool keepWithData = true;
    // DataFooter: also closes every page the rows run over (a continuation
    // sheet's total row), not only the last one.
    bool everyPage = false;
    // PageHeader: also on the first page.
    bool printOnFirstPage = true;

    QList<ReportObject> objects;

    bool operator==(const ReportBand &) const = default;

    // The object with this name, or nullptr.
    const ReportObject *findObject(const QString &objectName) const;
    ReportObject *findObject(const QString &objectName);
};
