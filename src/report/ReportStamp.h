#pragma once

#include "report/ReportDocument.h"

#include <QColor>
#include <QString>

// A stamp across every page of a prepared report, such as "作废" over a
// voided receipt: large bold letters in a frame, turned up to the right and
// centred on the paper, drawn over everything else so that nothing printed
// can hide it. The receipt stays readable underneath: an opaque colour is
// laid on thinly (kOpacity); a colour with its own transparency keeps it.
namespace ReportStamp {

// The objectName of the stamp's primitives.
inline const QString kObjectName = QStringLiteral("#stamp");
constexpr double kTilt = 30;          // degrees, counter-clockwise
constexpr double kOpacity = 0.45;     // of an opaque colour
constexpr double kLetterShare = 0.28; // letter height / the paper's shorter side
constexpr double kMaxShare = 0.85;    // of the paper the turned frame may cover

// Adds the stamp as the last primitive of every page. A document without
// pages stays without; an empty text adds nothing.
void stampEveryPage(ReportDocument &document, const QString &text, const QColor &color);

} // namespace ReportStamp
