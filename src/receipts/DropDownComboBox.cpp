/*
 * Emits dropDown synchronously before the list opens, so direct receivers refill the items first.
 */
#include "receipts/DropDownComboBox.h"

void DropDownComboBox::showPopup()
{
    Q_EMIT dropDown();
    QComboBox::showPopup();
}
