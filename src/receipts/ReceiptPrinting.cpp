#include "receipts/ReceiptPrinting.h"

#include "core/AppError.h"
#include "receipts/DropDownComboBox.h"
#include "receipts/PrinterOffsetDialog.h"
#include "receipts/ReceiptPrintChoices.h"
#include "receipts/ReceiptReport.h"
#include "receipts/ReceiptStore.h"
#include "receipts/ReceiptWindowModel.h"
#include "receipts/SearchFileHelper.h"
#include "receipts/TfrmPrint.h"
#include "report/ReportPreviewDialog.h"
#include "report/ReportPrinting.h"
#include "report/TemplateFile.h"
#include "storage/ADOHelper.h"
#include "storage/AuditLog.h"
#include "ui/ErrorBoundary.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QToolButton>

namespace {

// Paper of a template that cannot tell its own (missing file).
const QSizeF A4(210, 297);

} // namespace

ReceiptPrinting::ReceiptPrinting(TfrmPrint &window) : QObject(&window), m_window(window)
{
    setObjectName(QStringLiteral("receiptPrinting"));
    QHBoxLayout *bar = window.templateBar();

    auto *caption = new QLabel(QStringLiteral("收据模板："), &window);
    m_cbTemplate = new DropDownComboBox(&window);
    m_cbTemplate->setObjectName(QStringLiteral("cbTemplate"));
    m_cbTemplate->setEditable(false);
    m_cbTemplate->setMinimumWidth(190);
    m_cbTemplate->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    caption->setBuddy(m_cbTemplate);

    m_imgPreviewReceipt = new QToolButton(&window);
    m_imgPreviewReceipt->setObjectName(QStringLiteral("imgPreviewReceipt"));
    m_imgPreviewReceipt->setIcon(window.style()->standardIcon(QStyle::SP_FileDialogContentsView));
    m_imgPreviewReceipt->setToolTip(QStringLiteral("预览收据"));
    m_imgPreviewReceipt->setAutoRaise(true);

    m_btnPrintReceipt = new QPushButton(QStringLiteral("打印收据"), &window);
    m_btnPrintReceipt->setObjectName(QStringLiteral("btnPrintReceipt"));
    m_btnPrintReceipt->setAutoDefault(false);
    m_btnPrintReceipt->setMinimumSize(92, 28);

    // The workstation's printer: offset and the page that measures it.
    m_btnPrinterSetup = new QToolButton(&window);
    m_btnPrinterSetup->setObjectName(QStringLiteral("btnPrinterSetup"));
    m_btnPrinterSetup->setText(QStringLiteral("打印偏移"));
    m_btnPrinterSetup->setToolTip(QStringLiteral("本机打印机的偏移与校准页"));
    m_btnPrinterSetup->setPopupMode(QToolButton::InstantPopup);
    m_btnPrinterSetup->setAutoRaise(true);
    auto *printerMenu = new QMenu(m_btnPrinterSetup);
    printerMenu->setObjectName(QStringLiteral("pmPrinter"));
    QAction *offset = printerMenu->addAction(QStringLiteral("设置打印偏移(&O)…"));
    offset->setObjectName(QStringLiteral("mnPrinterOffset"));
    QAction *calibration = printerMenu->addAction(QStringLiteral("打印校准页(&C)…"));
    calibration->setObjectName(QStringLiteral("mnCalibration"));
    m_btnPrinterSetup->setMenu(printerMenu);

    bar->addWidget(caption);
    bar->addWidget(m_cbTemplate);
    bar->addWidget(m_imgPreviewReceipt);
    bar->addWidget(m_btnPrintReceipt);
    bar->addWidget(m_btnPrinterSetup);

    connect(m_cbTemplate, &DropDownComboBox::dropDown, this, ErrorBoundary::guarded([this] { cbTemplateDropDown(); }));
    // Only the clerk's own pick is remembered; the program fills and
    // selects with the box's signals blocked, and activated is the user's.
    connect(m_cbTemplate, &QComboBox::activated, this,
            ErrorBoundary::guarded([this](int position) { cbTemplateChange(position); }));
    // Printing may store the editor's receipt first: one of the window's writes.
    connect(m_btnPrintReceipt, &QPushButton::clicked, this,
            window.writes().guarded([this] { btnPrintReceiptClick(); }));
    connect(m_imgPreviewReceipt, &QToolButton::clicked, this,
            window.writes().guarded([this] { imgPreviewReceiptClick(); }));
    connect(offset, &QAction::triggered, this, ErrorBoundary::guarded([this] { mnPrinterOffsetClick(); }));
    connect(calibration, &QAction::triggered, this, ErrorBoundary::guarded([this] { mnCalibrationClick(); }));
    connect(&window, &TfrmPrint::shown, this, ErrorBoundary::guarded([this] { FormShow(); }));
    // The list menu's entries call the same operation (inside the window's own guards).
    window.setPrintHandler([this](bool preview) { PrintSelectedReceipt(preview); });
}

ReceiptPrinting::~ReceiptPrinting() = default;

QComboBox *ReceiptPrinting::templateBox() const
{
    return m_cbTemplate;
}

void ReceiptPrinting::LoadTemplateList(QComboBox *combo)
{
    SearchFileHelper::SearchFileToComboBox(ReceiptReport::TemplateFolder(), combo, true, QStringLiteral(".fr3"));
    if (combo->count() > 0) {
        const QSignalBlocker blocker(combo);
        combo->setCurrentIndex(0);
    }
}

namespace {

QStringList itemTexts(const QComboBox *combo)
{
    QStringList names;
    for (int i = 0; i < combo->count(); ++i)
        names.append(combo->itemText(i));
    return names;
}

} // namespace

void ReceiptPrinting::FormShow()
{
    LoadTemplateList(m_cbTemplate);
    const QSignalBlocker blocker(m_cbTemplate);
    m_cbTemplate->setCurrentIndex(ReceiptPrintChoices::TemplatePosition(itemTexts(m_cbTemplate)));
}

void ReceiptPrinting::cbTemplateDropDown()
{
    // The list follows the folder, and the choice stays where it is: a
    // list closed with Esc prints with the template chosen before. A
    // template removed meanwhile leaves nothing selected.
    const QString chosen = m_cbTemplate->currentText();
    LoadTemplateList(m_cbTemplate);
    const QSignalBlocker blocker(m_cbTemplate);
    m_cbTemplate->setCurrentIndex(chosen.isEmpty() ? 0 : m_cbTemplate->findText(chosen, Qt::MatchExactly));
}

void ReceiptPrinting::cbTemplateChange(int position)
{
    ReceiptPrintChoices::WriteTemplateChoice(position, m_cbTemplate->itemText(position));
}

void ReceiptPrinting::btnPrintReceiptClick()
{
    PrintSelectedReceipt(false);
}

void ReceiptPrinting::imgPreviewReceiptClick()
{
    PrintSelectedReceipt(true);
}

void ReceiptPrinting::PrintSelectedReceipt(bool preview)
{
    if (const std::optional<QString> number = m_window.model().receiptToPrint(m_window.selectedReceiptNO()))
        printReceipt(*number, preview);
}

void ReceiptPrinting::printReceipt(const QString &number, bool preview)
{
    // Everything is read afresh for every print: nothing of an earlier
    // print (template, receipt, pages) carries over.
    const ReceiptReport::Prepared prepared = ReceiptReport::Prepare(m_cbTemplate->currentText(), number);
    if (preview)
        showPreview(prepared, number);
    else
        print(prepared, number, &m_window);
}

bool ReceiptPrinting::logOutput(const ReceiptReport::Prepared &prepared, const QString &number, const QString &action)
{
    if (!prepared.receiptFound)
        return true;
    try {
        m_window.model().store().recordOutput(number, action);
    } catch (const DatabaseError &error) {
        ADOHelper::ReportFailure(QStringLiteral("ExecSql"), error);
        return false;
    }
    return true;
}

void ReceiptPrinting::print(const ReceiptReport::Prepared &prepared, const QString &number, QWidget *parent)
{
    const QPointF offset = ReceiptPrintChoices::ReadPrinterOffset();
    // The printer first: a print cancelled in the dialog is no print.
    std::unique_ptr<QPrinter> printer;
    if (!m_output) {
        printer = ReportPrinting::choosePrinter(prepared.document, parent);
        if (!printer)
            return;
    }
    QString problem;
    if (!prepared.receiptFound) {
        problem = send(prepared.document, printer.get(), offset);
    } else {
        // Counted in the transaction the pages go out in: what is printed
        // is read after the count, so the copy printed from the second on
        // carries its reprint mark; a count that cannot be written prints
        // nothing, as a print that went unrecorded would let a second
        // original go out; and a print the printer refuses rolls the count
        // and its log row back, so no reprint is claimed for paper that
        // never came out.
        try {
            m_window.model().store().recordPrint(number, [&] {
                problem =
                    send(ReceiptReport::Prepare(m_cbTemplate->currentText(), number).document, printer.get(), offset);
                return problem.isEmpty();
            });
        } catch (const AppError &error) {
            ADOHelper::ShowError(QStringLiteral("收据没有打印：\r") + error.message());
            return;
        }
    }
    if (!problem.isEmpty())
        ADOHelper::ShowError(
            QStringLiteral("收据没有打印：%1\r本次打印没有计入打印次数，请检查打印机后再打印。").arg(problem));
}

QString ReceiptPrinting::send(const ReportDocument &document, QPrinter *printer, QPointF offset)
{
    if (m_output)
        return m_output(document, false, offset);
    QString problem;
    ReportPrinting::print(document, *printer, offset, &problem);
    return problem;
}

void ReceiptPrinting::showPreview(const ReceiptReport::Prepared &prepared, const QString &number)
{
    if (!logOutput(prepared, number, AuditLog::Action::ReceiptPreviewed()))
        return;
    const QPointF offset = ReceiptPrintChoices::ReadPrinterOffset();
    if (m_output) {
        m_output(prepared.document, true, offset);
        return;
    }
    ReportPreviewDialog dialog(prepared.document, &m_window);
    dialog.setPrinterOffset(offset);
    dialog.setDocumentName(number.isEmpty() ? QStringLiteral("收据") : QStringLiteral("收据") + number);
    // Printing from the preview is a print like any other: counted, and
    // prepared again with its mark.
    dialog.setPrintHandler([this, number, &dialog] {
        print(ReceiptReport::Prepare(m_cbTemplate->currentText(), number), number, &dialog);
    });
    connect(&dialog, &ReportPreviewDialog::pdfExported, this,
            [this, prepared, number] { logOutput(prepared, number, AuditLog::Action::ReceiptPdf()); });
    dialog.exec();
}

QSizeF ReceiptPrinting::chosenPaperSize() const
{
    const QString name = m_cbTemplate->currentText();
    if (name.isEmpty())
        return A4;
    const std::optional<ReportTemplate> design = TemplateFile::loadIfExists(ReceiptReport::TemplatePath(name));
    return design ? design->page.paperSize() : A4;
}

void ReceiptPrinting::mnPrinterOffsetClick()
{
    PrinterOffsetDialog dialog(ReceiptPrintChoices::ReadPrinterOffset(), &m_window);
    connect(&dialog, &PrinterOffsetDialog::calibrationRequested, &dialog, ErrorBoundary::guarded([this, &dialog] {
        ReportPrinting::printCalibrationPage(chosenPaperSize(), &dialog);
    }));
    if (dialog.exec() == QDialog::Accepted && !ReceiptPrintChoices::WritePrinterOffset(dialog.offset()))
        ADOHelper::ShowError(QStringLiteral("无法保存打印偏移：配置文件 Data\\Config.ini 不能写入。"));
}

void ReceiptPrinting::mnCalibrationClick()
{
    ReportPrinting::printCalibrationPage(chosenPaperSize(), &m_window);
}
