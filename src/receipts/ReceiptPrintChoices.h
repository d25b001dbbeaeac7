#pragma once

#include <QPointF>
#include <QString>
#include <QStringList>

// What a workstation remembers about printing, in section Main of its
// settings file: the chosen template by its name (ReceiptTemplateName) and
// its list position (ReceiptTemplateIndex, which older program versions
// read and write), and the printer offset in millimetres (PrintOffsetX to the right,
// PrintOffsetY down; decimal text with a point, e.g. "-1.5").
namespace ReceiptPrintChoices {

// The template a fresh installation prints with: the standard receipt.
inline const QString StandardTemplate = QStringLiteral("三等分（固定行数）");

// The position in the list names to select when the receipt window shows:
// the remembered name where it stands now (a template added since does not
// move the choice to another one); without that key, the remembered
// position of an older settings file; with neither, StandardTemplate, or
// the first entry when it is not there. -1 (nothing selected) when the
// remembered template is no longer in the list, rather than one the clerk
// never chose.
int TemplatePosition(const QStringList &names);
// The clerk's pick: its name and position, both or neither.
bool WriteTemplateChoice(int position, const QString &name);

// A missing key or a text that is no number counts as 0; values beyond
// MaxOffsetMm either way are clamped (a slip of the keyboard must not push
// the print off the paper).
QPointF ReadPrinterOffset();
bool WritePrinterOffset(QPointF offsetMm);

constexpr double MaxOffsetMm = 50.0;

} // namespace ReceiptPrintChoices
