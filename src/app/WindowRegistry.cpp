#include "WindowCatalogue.h"

#include "TfrmAccountant.h"
#include "TfrmDBMssql.h"
#include "TfrmPayType.h"
#include "TfrmPayUnit.h"
#include "TfrmPayee.h"
#include "TfrmPrint.h"
#include "TfrmPrintSetting.h"
#include "TfrmProduct.h"
#include "TfrmProductUnit.h"
#include "TfrmReceiptNO.h"
#include "TfrmRemark.h"
#include "TfrmStatReceipt.h"
#include "TfrmStatSale.h"
#include "TfrmTemplate.h"
#include "TfrmUser.h"
#include "WindowLinks.h"

// One line per working window; a window not listed here shows disabled in the
// navigation until its line is added (with its header above).
void RegisterWindows(WindowCatalogue &catalogue, const WindowLinks &links)
{
    catalogue.add<TfrmDBMssql>(WindowId::DBMssql);
    catalogue.add<TfrmPrint>(WindowId::Print, links.receipts);
    catalogue.add<TfrmReceiptNO>(WindowId::ReceiptNO, links.receipts);
    catalogue.add<TfrmProduct>(WindowId::Product);
    catalogue.add<TfrmProductUnit>(WindowId::ProductUnit);
    catalogue.add<TfrmPayUnit>(WindowId::PayUnit);
    catalogue.add<TfrmPayType>(WindowId::PayType);
    catalogue.add<TfrmAccountant>(WindowId::Accountant);
    catalogue.add<TfrmPayee>(WindowId::Payee);
    catalogue.add<TfrmRemark>(WindowId::Remark);
    catalogue.add<TfrmUser>(WindowId::User);
    catalogue.add<TfrmStatReceipt>(WindowId::StatReceipt);
    catalogue.add<TfrmStatSale>(WindowId::StatSale);
    catalogue.add<TfrmPrintSetting>(WindowId::PrintSetting);
    catalogue.add<TfrmTemplate>(WindowId::Template, links.designerPreview);
}
