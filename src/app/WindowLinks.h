#pragma once

#include "receipts/ReceiptWindowLinks.h"
#include "report/designer/DesignerPreviewData.h"

// What the working windows need from the program beyond their own layer:
// the receipt and numbering windows reach each other's shared instance, the
// template designer previews the receipt selected in the receipt window.
// Program builds them once (Program::Links) and the main window hands them
// to the windows it creates through its catalogue.
struct WindowLinks {
    ReceiptWindowLinks receipts;
    DesignerPreviewData designerPreview;
};
