#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

// The decisions that keep a chart legible, made without widgets: which
// category labels to write and at what angle, and which pie slices to show.
namespace StatChartLayout {

// Category labels for a category axis, which needs them unique: repeated
// labels get an invisible suffix, and only every step-th label is written
// (the others become invisible), so that labels never overlap.
QStringList Categories(const QStringList &labels, int step = 1);

// The angle (0, -45 or -90 degrees) and the step for count labels of the
// given widest width and line height on an axis of the given length.
struct AxisLabels {
    int angle = 0;
    int step = 1;
};
AxisLabels FitLabels(int count, int widestLabel, int lineHeight, int axisLength);

// Labels broken into lines that fit their slots side by side (count slots
// along an axis of that length), at a blank near a line's end or else
// between any two characters, centred, as rich text for the axis (lines
// joined by "<br>", the rest escaped). Empty when a label would need
// more than maxLines lines or a slot is narrower than three lines are
// high: then the labels are turned (FitLabels). width measures a text as
// the axis draws it.
QStringList WrappedLabels(const QStringList &labels, const std::function<int(const QString &)> &width, int lineHeight,
                          int axisLength, int maxLines = 3);

struct PieSlice {
    QString label;
    double value = 0;
    double share = 0; // of the positive total
    int merged = 1;   // how many records the slice stands for
};

// One slice per positive value, in the order given. When there are more than
// maxSlices, only the largest maxSlices - 1 that reach minShare of the total
// keep a slice of their own; the others are gathered at the end into one
// "其他（n项）" slice. Zero and negative values have no place in a
// pie and are left out (skipped counts them).
QList<PieSlice> PieSlices(const QStringList &labels, const QList<double> &values, int *skipped = nullptr,
                          int maxSlices = 12, double minShare = 0.02);

// The length of each slice's label arm, as a share of the pie's radius.
// Near the top and bottom of the pie the labels of two neighbouring narrow
// slices would lie on each other: the one nearer the top or bottom reaches
// further out. Beside the pie labels stack and keep the short arm.
QList<double> PieLabelArms(const QList<PieSlice> &slices);
inline constexpr double ShortArm = 0.12;
inline constexpr double LongArm = 0.4;

} // namespace StatChartLayout
