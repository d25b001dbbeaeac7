#pragma once

#include "report/ReportTemplate.h"

#include <QList>
#include <QPair>
#include <QString>

// The receipt templates shipped in Data/Template, built from one table
// geometry: "三等分（固定行数）" is the standard fixed-row receipt to the
// millimetre; the others share its columns on their own paper.
namespace ReceiptTemplates {

// Name (without ".fr3") and design, in the order of the template list.
QList<QPair<QString, ReportTemplate>> all();

} // namespace ReceiptTemplates
