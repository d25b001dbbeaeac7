/*
 * Builds one 1×1 image, once, at 100000 dots per metre (100 per millimetre), so layouts on it
 * measure text in reference units.
 */
#include "report/ReportUnits.h"

#include <QImage>

namespace ReportUnits {

const QPaintDevice *referenceDevice()
{
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_ARGB32_Premultiplied);
        const int dotsPerMeter = qRound(kUnitsPerMm * 1000);
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
        return image;
    }();
    return &device;
}

} // namespace ReportUnits
