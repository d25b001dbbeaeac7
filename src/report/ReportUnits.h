#pragma once

#include <QPaintDevice>

// Text is shaped and measured at one reference resolution, 2540 dots per
// inch (a hundredth of a millimetre per unit), whatever the device: the painter
// scales from it, so preview, PDF and paper break lines at the same places.
// Fonts keep their fractional point sizes (10.5 stays 10.5).
namespace ReportUnits {

constexpr double kUnitsPerMm = 100.0;
constexpr double kMmPerPoint = 25.4 / 72.0;

// A paint device of the reference resolution, for measuring only.
const QPaintDevice *referenceDevice();

} // namespace ReportUnits
