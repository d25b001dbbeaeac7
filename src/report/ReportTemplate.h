#pragma once

#include "report/ReportBand.h"
#include "report/ReportFont.h"

#include <QList>
#include <QSizeF>
#include <QString>
#include <QStringList>

// Paper and margins in millimetres. Objects are placed from the left and top
// margins; the whole paper is printed 1:1, never scaled.
struct ReportPageSetup {
    double width = 210;
    double height = 297;
    double marginLeft = 10;
    double marginTop = 10;
    double marginRight = 10;
    double marginBottom = 10;

    QSizeF paperSize() const { return QSizeF(width, height); }
    bool operator==(const ReportPageSetup &) const = default;
};

// A report design: the page and its bands from top to bottom. Plain data,
// loaded and saved by TemplateFile, laid out by ReportLayout.
struct ReportTemplate {
    ReportPageSetup page;
    // Face and size that the designer gives new objects.
    ReportFont defaultFont;
    QList<ReportBand> bands;
    // What a template of another program held that this one cannot
    // represent (scripts, events, unknown objects): told once to the user,
    // printed as nothing. Never saved.
    QStringList importWarnings;

    bool isEmpty() const { return bands.isEmpty(); }
    bool operator==(const ReportTemplate &) const = default;

    // The object with this name in any band, or nullptr.
    const ReportObject *findObject(const QString &objectName) const;
    ReportObject *findObject(const QString &objectName);

    // Loads a picture file into the picture object of that name (PicLogo).
    // Returns false and leaves the template as it was when there is no such
    // picture object or the file is missing or not an image.
    bool loadPicture(const QString &objectName, const QString &filePath);
};
