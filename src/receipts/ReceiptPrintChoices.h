#pragma once

#include <QPointF>

// What a workstation remembers about printing, in section Main of its
// settings file: the chosen template's list position (ReceiptTemplateIndex)
// and the printer offset in millimetres (PrintOffsetX to the right,
// PrintOffsetY down; decimal text with a point, e.g. "-1.5").
namespace ReceiptPrintChoices {

// Default 0.
int ReadTemplateIndex();
bool WriteTemplateIndex(int position);

// A missing key or a text that is no number counts as 0; values beyond
// MaxOffsetMm either way are clamped (a slip of the keyboard must not push
// the print off the paper).
QPointF ReadPrinterOffset();
bool WritePrinterOffset(QPointF offsetMm);

constexpr double MaxOffsetMm = 50.0;

} // namespace ReceiptPrintChoices
