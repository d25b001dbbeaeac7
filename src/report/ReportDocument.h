#pragma once

#include "report/ReportPrimitive.h"

#include <QList>
#include <QSizeF>
#include <QStringList>

// One laid-out page.
struct ReportDocumentPage {
    QList<ReportPrimitive> primitives;

    // The primitives made from the template object of that name, in order.
    QList<const ReportPrimitive *> byObject(const QString &objectName) const;
};

// A prepared report: pages of the template's paper size, ready for the
// painter (preview, printer, PDF, image). No pages means nothing to print.
struct ReportDocument {
    QSizeF paperSize; // millimetres
    QList<ReportDocumentPage> pages;
    // What an imported template could not bring along, then expressions
    // that named no known dataset, field or variable.
    QStringList warnings;

    int pageCount() const { return int(pages.size()); }
};
