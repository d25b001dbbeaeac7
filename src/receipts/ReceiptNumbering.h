#pragma once

#include <QString>

// Where the receipt store takes numbers from: the workstation's settings
// (IniReceiptNumbering), or settings held in memory (tests, tools that play
// several workstations in one process).
class ReceiptNumbering
{
public:
    virtual ~ReceiptNumbering() = default;
    // The number the settings give now (may throw ConversionError).
    virtual QString compose() = 0;
    // Raises the counter by one (may throw ConversionError or AppError).
    virtual void advance() = 0;
};
