#include "stats/StatChartLayout.h"

#include <QHash>
#include <algorithm>
#include <cmath>
#include <numeric>

namespace StatChartLayout {

namespace {

// The index written in two invisible characters (zero-width space and
// zero-width non-joiner), so that any number of labels stay distinct.
QString invisible(int index)
{
    QString out(QChar(0x2060)); // word joiner: marks the suffix even for index 0
    do {
        out += (index & 1) ? QChar(0x200C) : QChar(0x200B);
        index >>= 1;
    } while (index > 0);
    return out;
}

} // namespace

QStringList Categories(const QStringList &labels, int step)
{
    step = std::max(1, step);
    QStringList out;
    out.reserve(labels.size());
    QHash<QString, int> seen;
    for (int i = 0; i < labels.size(); ++i) {
        if (i % step != 0) {
            out.append(invisible(i));
            continue;
        }
        const QString &label = labels.at(i);
        if (seen.contains(label))
            out.append(label + invisible(i));
        else
            out.append(label);
        seen.insert(label, i);
    }
    return out;
}

AxisLabels FitLabels(int count, int widestLabel, int lineHeight, int axisLength)
{
    AxisLabels result;
    if (count <= 0 || axisLength <= 0)
        return result;
    const double slot = double(axisLength) / count;
    const double gap = lineHeight * 0.5;
    if (widestLabel + gap <= slot)
        return result;
    // Slanted labels need about their line height times √2 along the axis.
    if (lineHeight * 1.5 <= slot && widestLabel <= lineHeight * 12) {
        result.angle = -45;
        return result;
    }
    result.angle = -90;
    result.step = std::max(1, int(std::ceil((lineHeight * 1.15) / slot)));
    return result;
}

QStringList WrappedLabels(const QStringList &labels, const std::function<int(const QString &)> &width, int lineHeight,
                          int axisLength, int maxLines)
{
    if (labels.isEmpty() || axisLength <= 0)
        return {};
    const int lineWidth = int(double(axisLength) / labels.size() - lineHeight * 0.5);
    if (lineWidth < lineHeight * 3)
        return {};
    QStringList out;
    out.reserve(labels.size());
    for (const QString &label : labels) {
        QStringList lines;
        QString line;
        for (const QChar c : label) {
            if (line.isEmpty() || c.isLowSurrogate() || width(line + c) <= lineWidth) {
                line += c;
                continue;
            }
            // A word of Latin letters or digits stays whole where a blank
            // before it allows; Chinese breaks between any two characters.
            const qsizetype blank = line.lastIndexOf(u' ');
            QString rest;
            if (blank > 0 && c.unicode() < 0x2E80 && c.isLetterOrNumber()) {
                rest = line.mid(blank + 1);
                line.truncate(blank);
            }
            lines.append(line.trimmed());
            line = rest + c;
            if (lines.size() >= maxLines)
                return {};
        }
        lines.append(line.trimmed());
        for (QString &l : lines)
            l = l.toHtmlEscaped();
        // Marked as rich text even in one line, so that its escapes are read.
        out.append(QStringLiteral("<div align=\"center\">%1</div>").arg(lines.join(QStringLiteral("<br>"))));
    }
    return out;
}

QList<PieSlice> PieSlices(const QStringList &labels, const QList<double> &values, int *skipped, int maxSlices,
                          double minShare)
{
    double total = 0;
    int nonPositive = 0;
    for (double v : values) {
        if (v > 0)
            total += v;
        else
            ++nonPositive;
    }
    if (skipped)
        *skipped = nonPositive;
    QList<PieSlice> slices;
    for (int i = 0; i < values.size(); ++i)
        if (values.at(i) > 0)
            slices.append({labels.value(i), values.at(i), values.at(i) / total, 1});
    if (slices.size() <= maxSlices)
        return slices;

    // Room for maxSlices labels around the circle: the largest slices keep
    // their own (as long as they are not tiny), the rest share one.
    QList<int> order(slices.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return slices.at(a).value > slices.at(b).value; });
    QList<bool> own(slices.size(), false);
    for (int k = 0; k < order.size() && k < maxSlices - 1; ++k)
        own[order.at(k)] = slices.at(order.at(k)).share >= minShare;
    QList<PieSlice> kept;
    PieSlice other;
    other.merged = 0;
    for (int i = 0; i < slices.size(); ++i) {
        const PieSlice &s = slices.at(i);
        if (own.at(i)) {
            kept.append(s);
        } else {
            other.value += s.value;
            other.share += s.share;
            ++other.merged;
        }
    }
    if (other.merged == 1)
        return slices; // one small slice stands better under its own name
    if (other.merged > 1) {
        other.label = QStringLiteral("其他（%1项）").arg(other.merged);
        kept.append(other);
    }
    return kept;
}

QList<double> PieLabelArms(const QList<PieSlice> &slices)
{
    // Narrower than this, a slice leaves its neighbour's label too little room.
    constexpr double Narrow = 0.08;
    // Labels are wide and low: beside the pie they stack one above the other,
    // but near its top and bottom neighbours lie side by side on one line.
    constexpr double NearPole = 30;
    // Degrees from the nearer of top and bottom; the pie starts at the top
    // and runs clockwise.
    QList<double> poleDistance;
    double start = 0;
    for (const PieSlice &slice : slices) {
        const double middle = std::fmod(start + slice.share * 180.0, 360.0);
        poleDistance.append(std::min({middle, std::abs(180.0 - middle), 360.0 - middle}));
        start += slice.share * 360.0;
    }
    QList<double> arms(slices.size(), ShortArm);
    for (qsizetype i = 1; i < slices.size(); ++i) {
        if (slices.at(i).share >= Narrow || slices.at(i - 1).share >= Narrow || arms.at(i - 1) == LongArm
            || poleDistance.at(i) > NearPole || poleDistance.at(i - 1) > NearPole)
            continue;
        // The label nearer the pole already stands further out: moving it
        // further still parts the two.
        arms[poleDistance.at(i) <= poleDistance.at(i - 1) ? i : i - 1] = LongArm;
    }
    return arms;
}

} // namespace StatChartLayout
