#pragma once

#include "report/ReportFont.h"

#include <QFont>
#include <QString>
#include <QStringList>

// Maps the faces that templates name (宋体, 新宋体, 黑体, 楷体, 仿宋, Tahoma,
// Arial ...) to installed faces that have the glyphs, so that no text ever
// prints as empty boxes: a face that is installed and covers Chinese is used
// as it is; the Song, Fang Song and Kai faces fall back to Noto Serif CJK,
// the sans faces (黑体, 微软雅黑, Tahoma, Arial ...) to Noto Sans CJK. A
// leading "@" (the vertical-writing form of a face) is ignored. Thread-safe.
namespace FontResolver {

// The installed faces to draw a template face with, best first, ending with
// a face that covers Chinese.
QStringList families(const QString &templateFace);

// A font for shaping at the reference resolution (ReportUnits): no hinting,
// so that every device measures the same widths. Cached.
QFont referenceFont(const ReportFont &font, double pointSize);
inline QFont referenceFont(const ReportFont &font)
{
    return referenceFont(font, font.size);
}

} // namespace FontResolver
