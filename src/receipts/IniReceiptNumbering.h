#pragma once

#include "receipts/ReceiptNumbering.h"

// The numbering of this workstation: ComposeReceiptNO and AdvanceReceiptNO on
// the settings file.
class IniReceiptNumbering final : public ReceiptNumbering
{
public:
    QString compose() override;
    void advance() override;
};
