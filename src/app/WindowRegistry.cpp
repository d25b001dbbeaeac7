/*
 * Attaches a factory to each window that exists. Links go only to the windows that take them: the
 * print and numbering windows get the receipt links, and the template window gets the designer
 * preview data. The other windows get only their parent. add copies its arguments into the
 * factory's capture, so every later creation of a window receives the links exactly as passed
 * here.
 */
#include "app/WindowCatalogue.h"

#include "app/TfrmBackup.h"
#include "app/TfrmDBMssql.h"
#include "app/TfrmMigrate.h"
#include "app/WindowLinks.h"
#include "audit/TfrmAuditLog.h"
#include "audit/TfrmReceiptGaps.h"
#include "masterdata/TfrmAccountant.h"
#include "masterdata/TfrmPayType.h"
#include "masterdata/TfrmPayUnit.h"
#include "masterdata/TfrmPayee.h"
#include "masterdata/TfrmProduct.h"
#include "masterdata/TfrmProductUnit.h"
#include "masterdata/TfrmRemark.h"
#include "masterdata/TfrmUser.h"
#include "receipts/TfrmPrint.h"
#include "receipts/TfrmReceiptNO.h"
#include "receipts/printsetup/TfrmPrintSetting.h"
#include "receipts/printsetup/TfrmTemplate.h"
#include "stats/TfrmStatReceipt.h"
#include "stats/TfrmStatSale.h"

// One line per working window; a window not listed here shows disabled in the
// navigation until its line is added (with its header above).
void RegisterWindows(WindowCatalogue &catalogue, const WindowLinks &links)
{
    // The order of these calls does not matter: setFactory finds the entry by id, and the
    // navigation order comes from the catalogue's constructor.
    catalogue.add<TfrmDBMssql>(WindowId::DBMssql);
    catalogue.add<TfrmBackup>(WindowId::Backup);
    catalogue.add<TfrmMigrate>(WindowId::Migrate);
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
    catalogue.add<TfrmAuditLog>(WindowId::AuditLog);
    catalogue.add<TfrmReceiptGaps>(WindowId::ReceiptGaps);
    catalogue.add<TfrmPrintSetting>(WindowId::PrintSetting);
    catalogue.add<TfrmTemplate>(WindowId::Template, links.designerPreview);
}
