#include "report/ReportStamp.h"

#include "report/FontResolver.h"
#include "report/ReportTextLayout.h"
#include "report/ReportUnits.h"
#include "report/TextShaper.h"

#include <QtMath>

namespace ReportStamp {

namespace {

using ReportUnits::kMmPerPoint;
using ReportUnits::kUnitsPerMm;

// Frame and inner space in letter heights.
constexpr double kFrameWidth = 0.06;
constexpr double kSideSpace = 0.25;
constexpr double kBoxHeight = 1.4;

// Width and height of a w x h box turned by the stamp's angle.
QSizeF turnedSize(double w, double h)
{
    const double c = std::cos(qDegreesToRadians(kTilt));
    const double s = std::sin(qDegreesToRadians(kTilt));
    return QSizeF(w * c + h * s, w * s + h * c);
}

} // namespace

void stampEveryPage(ReportDocument &document, const QString &text, const QColor &color)
{
    if (text.trimmed().isEmpty() || document.pages.isEmpty())
        return;
    const QSizeF paper = document.paperSize;
    ReportFont font{QStringLiteral("黑体"), 10, true};
    // The framed box around the text at a letter size (points).
    const auto boxAt = [&](double points) {
        double width = 0;
        for (const TextShaper::Line &line : TextShaper::shape(text, FontResolver::referenceFont(font, points)))
            width += line.width;
        const double em = points * kMmPerPoint;
        return QSizeF(width / kUnitsPerMm + 2 * (kSideSpace * em + ReportTextLayout::kPaddingX), kBoxHeight * em);
    };

    // The letters take a share of the paper's shorter side; a long text
    // on a narrow receipt shrinks until the turned frame fits the paper
    // (the fixed padding leaves it a hair over the share, still well inside).
    double points = qMin(paper.width(), paper.height()) * kLetterShare / kMmPerPoint;
    QSizeF box = boxAt(points);
    const QSizeF turned = turnedSize(box.width(), box.height());
    const double fit = qMin(kMaxShare * paper.width() / turned.width(), kMaxShare * paper.height() / turned.height());
    if (fit < 1) {
        points *= fit;
        box = boxAt(points);
    }
    font.size = points;

    QColor ink = color;
    if (ink.alpha() == 255)
        ink.setAlphaF(float(kOpacity));

    ReportPrimitive stamp;
    stamp.kind = ReportPrimitive::Kind::Text;
    stamp.objectName = kObjectName;
    stamp.rect = QRectF(QPointF(paper.width() - box.width(), paper.height() - box.height()) / 2, box);
    stamp.text = text;
    stamp.textStyle.font = font;
    stamp.textStyle.color = ink;
    stamp.textStyle.hAlign = ReportHAlign::Center;
    stamp.textStyle.vAlign = ReportVAlign::Center;
    stamp.textStyle.tilt = kTilt;
    stamp.frameSides = FrameAll;
    stamp.lineWidth = kFrameWidth * points * kMmPerPoint;
    stamp.lineColor = ink;
    for (ReportDocumentPage &page : document.pages)
        page.primitives.append(stamp);
}

} // namespace ReportStamp
