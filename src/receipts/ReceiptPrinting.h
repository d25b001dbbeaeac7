#pragma once

#include "receipts/ReceiptReport.h"
#include "report/ReportDocument.h"

#include <QObject>
#include <QPointF>
#include <QString>
#include <functional>

class QPrinter;

class DropDownComboBox;
class QComboBox;
class QPushButton;
class QToolButton;
class TfrmPrint;

// Printing in the receipt window: the template choice "收据模板：" (cbTemplate),
// the preview picture (imgPreviewReceipt), "打印收据" (btnPrintReceipt) and
// the printer button (btnPrinterSetup: printer offset and calibration page),
// placed in the window's template bar; the list menu's print and preview
// entries; the template list refilled on every showing and drop-down.
// Owned by the window.
class ReceiptPrinting : public QObject
{
    Q_OBJECT
public:
    explicit ReceiptPrinting(TfrmPrint &window);
    ~ReceiptPrinting() override;

    // Where a prepared receipt goes: the preview window (preview) or the
    // print dialog, with the workstation's printer offset. Tests put a
    // recorder here. For a print it returns why the pages did not go out,
    // empty when they did.
    using Output = std::function<QString(const ReportDocument &document, bool preview, QPointF offsetMm)>;
    void setOutput(Output output) { m_output = std::move(output); }

    QComboBox *templateBox() const;

    // Fills the box with the templates of the template folder and selects
    // the first (nothing when there is none), without change signals.
    static void LoadTemplateList(QComboBox *combo);

public Q_SLOTS:
    // Prints (false) or previews (true) the receipt selected in the list with
    // the template named in cbTemplate. While the editor holds a receipt not
    // yet stored, the clerk is asked first whether to store and print that
    // one instead (ReceiptWindowModel::receiptToPrint).
    void PrintSelectedReceipt(bool preview);
    void FormShow();
    void cbTemplateDropDown();
    void cbTemplateChange(int position);
    void btnPrintReceiptClick();
    void imgPreviewReceiptClick();
    void mnPrinterOffsetClick();
    void mnCalibrationClick();

private:
    void printReceipt(const QString &number, bool preview);
    // Asks for the printer, counts the print and prints the receipt with
    // its reprint mark; a print that fails is reported and not counted.
    void print(const ReceiptReport::Prepared &prepared, const QString &number, QWidget *parent);
    void showPreview(const ReceiptReport::Prepared &prepared, const QString &number);
    // Logs a preview or a PDF of a stored receipt; false after a failure
    // was reported.
    bool logOutput(const ReceiptReport::Prepared &prepared, const QString &number, const QString &action);
    QSizeF chosenPaperSize() const;
    // The pages to the printer (or the test's output); the reason when they
    // did not go out, empty when they did.
    QString send(const ReportDocument &document, QPrinter *printer, QPointF offset);

    TfrmPrint &m_window;
    DropDownComboBox *m_cbTemplate;
    QToolButton *m_imgPreviewReceipt;
    QPushButton *m_btnPrintReceipt;
    QToolButton *m_btnPrinterSetup;
    Output m_output;
};
