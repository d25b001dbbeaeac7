#include "IniReceiptNumbering.h"

#include "ReceiptNumbers.h"

QString IniReceiptNumbering::compose()
{
    return MyHelper::ComposeReceiptNO();
}

void IniReceiptNumbering::advance()
{
    MyHelper::AdvanceReceiptNO();
}
