#pragma once

#include "receipts/ReceiptNumbering.h"
#include "receipts/ReceiptNumbers.h"

// Numbering settings held in memory and dated with the application clock:
// one object plays one workstation. Not shared between threads.
class MemoryReceiptNumbering final : public ReceiptNumbering
{
public:
    explicit MemoryReceiptNumbering(MyHelper::ReceiptNumberSettings settings) : m_settings(std::move(settings)) {}
    QString compose() override;
    void advance() override;
    const MyHelper::ReceiptNumberSettings &settings() const { return m_settings; }

private:
    MyHelper::ReceiptNumberSettings m_settings;
};
