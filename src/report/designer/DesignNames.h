#pragma once

#include "report/ReportTemplate.h"

#include <QString>

// Names and captions the designer gives bands and objects.
namespace DesignNames {

// "报表标题", "页眉", "主数据", ...
QString bandCaption(ReportBandType type);
// "ReportTitle", "PageHeader", "MasterData", ... (band names are these plus a number)
QString bandBaseName(ReportBandType type);
// "文本", "线条", "矩形", "图片"
QString objectCaption(ReportObjectKind kind);
// "Text", "Line", "Rect", "Picture"
QString objectBaseName(ReportObjectKind kind);

// The first of base1, base2, ... that no band (or no object) of the report
// has yet, compared without regard to case as the report finds objects.
QString uniqueBandName(const ReportTemplate &report, ReportBandType type);
QString uniqueObjectName(const ReportTemplate &report, ReportObjectKind kind);

// Where a new band of this type goes: title and page header at the top, the
// page footer at the bottom, the summary above it, data bands (master,
// child, footer) after the current band when that is a data band, else
// after the last data band.
int bandInsertPosition(const ReportTemplate &report, ReportBandType type, int currentBand);

} // namespace DesignNames
