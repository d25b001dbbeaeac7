#pragma once

#include <QString>

// A font as a template names it. The face is the template's own name (for
// example "宋体"); FontResolver maps it to an installed face when drawing.
// Sizes are points and may be fractional (10.5).
struct ReportFont {
    QString family = QStringLiteral("宋体");
    double size = 10.0;
    bool bold = false;
    bool italic = false;
    bool underline = false;

    bool operator==(const ReportFont &) const = default;
};
