#include "receipts/ReceiptPrintChoices.h"

#include "storage/IniHelper.h"

#include <QtGlobal>
#include <cmath>

namespace ReceiptPrintChoices {

namespace {

const QString Section = QStringLiteral("Main");
const QString IndexKey = QStringLiteral("ReceiptTemplateIndex");
const QString NameKey = QStringLiteral("ReceiptTemplateName");
// No stored text can hold it: the key is absent.
const QString Absent = QString(QChar(0));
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

int TemplatePosition(const QStringList &names)
{
    const QString name = IniHelper::ReadIniString(Section, NameKey, Absent);
    if (name != Absent)
        return int(names.indexOf(name));
    if (IniHelper::ReadIniString(Section, IndexKey, Absent) != Absent) {
        const int position = IniHelper::ReadIniInteger(Section, IndexKey, 0);
        return position >= 0 && position < names.size() ? position : -1;
    }
    const int standard = int(names.indexOf(StandardTemplate));
    return standard >= 0 || names.isEmpty() ? standard : 0;
}

bool WriteTemplateChoice(int position, const QString &name)
{
    return IniHelper::WriteIniValues({{Section, IndexKey, QString::number(position)}, {Section, NameKey, name}});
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
