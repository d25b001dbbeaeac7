#include "receipts/ReceiptPrintChoices.h"

#include "storage/IniHelper.h"

#include <QtGlobal>
#include <cmath>

namespace ReceiptPrintChoices {

namespace {

const QString Section = QStringLiteral("Main");
const QString IndexKey = QStringLiteral("ReceiptTemplateIndex");
const QString OffsetXKey = QStringLiteral("PrintOffsetX");
const QString OffsetYKey = QStringLiteral("PrintOffsetY");

double readMm(const QString &key)
{
    bool ok = false;
    // The point is the decimal separator on every workstation; a comma typed
    // by hand is read as one too.
    const QString text = IniHelper::ReadIniString(Section, key, QString()).trimmed().replace(u',', u'.');
    const double value = text.toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return 0;
    return qBound(-MaxOffsetMm, value, MaxOffsetMm);
}

QString mmText(double value)
{
    // Tenths of a millimetre are as fine as a ruler reads.
    const double rounded = std::round(qBound(-MaxOffsetMm, value, MaxOffsetMm) * 10.0) / 10.0;
    return QString::number(rounded == 0 ? 0.0 : rounded, 'f', 1);
}

} // namespace

int ReadTemplateIndex()
{
    return IniHelper::ReadIniInteger(Section, IndexKey, 0);
}

bool WriteTemplateIndex(int position)
{
    return IniHelper::WriteIniInteger(Section, IndexKey, position);
}

QPointF ReadPrinterOffset()
{
    return QPointF(readMm(OffsetXKey), readMm(OffsetYKey));
}

bool WritePrinterOffset(QPointF offsetMm)
{
    const bool x = IniHelper::WriteIniString(Section, OffsetXKey, mmText(offsetMm.x()));
    const bool y = IniHelper::WriteIniString(Section, OffsetYKey, mmText(offsetMm.y()));
    return x && y;
}

} // namespace ReceiptPrintChoices
