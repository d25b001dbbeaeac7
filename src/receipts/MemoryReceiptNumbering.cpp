/*
 * Composes numbers from the held settings and the clock's date; advance only steps the in-memory
 * counter text.
 */
#include "receipts/MemoryReceiptNumbering.h"

#include "core/AppContext.h"
#include "core/Clock.h"

QString MemoryReceiptNumbering::compose()
{
    return MyHelper::ComposeReceiptNumber(m_settings, AppContext::instance().clock().today());
}

void MemoryReceiptNumbering::advance()
{
    m_settings.beginNum = MyHelper::NextCounterText(m_settings.beginNum);
}
