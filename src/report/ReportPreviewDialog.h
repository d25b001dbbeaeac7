#pragma once

#include "report/ReportDocument.h"

#include <QDialog>
#include <QPointF>

#include <functional>

class QComboBox;
class QLabel;
class QScrollArea;
class QToolButton;
class ReportPageView;

// The preview window of a prepared report: zoom, page navigation, print
// (through the print dialog, with the workstation's printer offset, or
// through the caller's print handler) and export to PDF. Keys: PgUp/PgDn and Home/End turn pages, Ctrl+wheel and
// Ctrl +/- zoom, Ctrl+P prints.
//
// Controls (objectName): btnFirst, btnPrior, btnNext, btnLast, lblPage,
// cbZoom, btnPrint, btnPdf, btnClose; the page view is "pageView".
class ReportPreviewDialog : public QDialog
{
    Q_OBJECT

public:
    explicit ReportPreviewDialog(ReportDocument document, QWidget *parent = nullptr);
    ~ReportPreviewDialog() override;

    void setPrinterOffset(QPointF offsetMm) { m_offset = offsetMm; }
    // Replaces what the print button and Ctrl+P do: instead of printing the
    // document shown, they call handler (which may count the print, prepare
    // the document again and print that). While it runs, a second click or
    // Ctrl+P does nothing. An empty handler brings back the own printing.
    void setPrintHandler(std::function<void()> handler) { m_printHandler = std::move(handler); }
    // Proposed file name (without extension) for PDF export.
    void setDocumentName(const QString &name) { m_documentName = name; }

    const ReportDocument &document() const { return m_document; }
    int currentPage() const;
    double zoom() const;

    void goToPage(int index);
    // Zoom factor, 1 = real size; kFitWidth and kFitPage follow the window.
    void setZoom(double zoom);
    static constexpr double kFitWidth = -1;
    static constexpr double kFitPage = -2;

    // Writes the PDF without asking, then emits pdfExported; throws
    // ReportFileError (and emits nothing) when the file cannot be written.
    void exportPdf(const QString &path);

Q_SIGNALS:
    // The dialog's own printing sent the document to the printer (not
    // emitted when a print handler is set: the handler prints).
    void printed();
    // A PDF of the document was written to path (not when the export was
    // cancelled or failed).
    void pdfExported(const QString &path);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void btnPrintClick();
    void btnPdfClick();
    void cbZoomActivated(int index);
    void applyFitZoom();
    void updateControls();

    ReportDocument m_document;
    QPointF m_offset;
    std::function<void()> m_printHandler;
    bool m_printing = false;
    QString m_documentName;
    double m_zoomMode = 1.0;

    ReportPageView *m_view = nullptr;
    QScrollArea *m_scroll = nullptr;
    QToolButton *m_first = nullptr;
    QToolButton *m_prior = nullptr;
    QToolButton *m_next = nullptr;
    QToolButton *m_last = nullptr;
    QLabel *m_pageLabel = nullptr;
    QComboBox *m_zoom = nullptr;
};
