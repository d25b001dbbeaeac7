/*
 * Forwards both numbering calls to the settings-file helpers in ReceiptNumbers and keeps no state
 * of its own.
 */
#include "receipts/IniReceiptNumbering.h"

#include "receipts/ReceiptNumbers.h"

QString IniReceiptNumbering::compose()
{
    return MyHelper::ComposeReceiptNO();
}

void IniReceiptNumbering::advance()
{
    MyHelper::AdvanceReceiptNO();
}
