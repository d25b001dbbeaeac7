/*
 * Shows a prepared ReportDocument page by page, with navigation, zoom, printing and PDF export.
 * The dialog owns its copy of the document and shows it in a ReportPageView inside a scroll area.
 * The current page and zoom live in the view; the dialog keeps only the zoom mode, a fixed factor
 * or a fit mode that is recomputed on resize. Every change of page, zoom or print state ends in
 * updateControls, which labels the page and enables the buttons, and keys and Ctrl+wheel call the
 * same methods as the toolbar.
 */
#include "report/ReportPreviewDialog.h"

#include "core/AppContext.h"
#include "core/MessagePresenter.h"
#include "report/ReportFileError.h"
#include "report/ReportOutput.h"
#include "report/ReportPageView.h"
#include "report/ReportPrinting.h"

#include <QComboBox>
#include <QDir>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include <QStandardPaths>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace {

// One entry of the zoom combo box: its label and the zoom stored as item data; the fit entries
// carry the dialog's fit constants instead of a factor.
struct ZoomChoice {
    const char *text;
    double zoom;
};

const ZoomChoice kZoomChoices[] = {
    {"页宽", ReportPreviewDialog::kFitWidth},
    {"整页", ReportPreviewDialog::kFitPage},
    {"50%", 0.5},
    {"75%", 0.75},
    {"100%", 1.0},
    {"125%", 1.25},
    {"150%", 1.5},
    {"200%", 2.0},
    {"300%", 3.0},
    {"400%", 4.0},
};

QToolButton *toolButton(QWidget *parent, const char *name, const QString &text, const QString &tip)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setText(text);
    b->setToolTip(tip);
    b->setAutoRaise(true);
    // A click on the button leaves keyboard focus where it was.
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

} // namespace

ReportPreviewDialog::ReportPreviewDialog(ReportDocument document, QWidget *parent)
    : QDialog(parent), m_document(std::move(document))
{
    setWindowTitle(QStringLiteral("打印预览"));
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    auto *bar = new QHBoxLayout;
    m_first = toolButton(this, "btnFirst", QStringLiteral("|◀"), QStringLiteral("第一页 (Home)"));
    m_prior = toolButton(this, "btnPrior", QStringLiteral("◀"), QStringLiteral("上一页 (PgUp)"));
    m_pageLabel = new QLabel(this);
    m_pageLabel->setObjectName(QStringLiteral("lblPage"));
    m_pageLabel->setMinimumWidth(90);
    m_pageLabel->setAlignment(Qt::AlignCenter);
    m_next = toolButton(this, "btnNext", QStringLiteral("▶"), QStringLiteral("下一页 (PgDn)"));
    m_last = toolButton(this, "btnLast", QStringLiteral("▶|"), QStringLiteral("最后一页 (End)"));
    m_zoom = new QComboBox(this);
    m_zoom->setObjectName(QStringLiteral("cbZoom"));
    m_zoom->setToolTip(QStringLiteral("缩放 (Ctrl+滚轮)"));
    for (const ZoomChoice &z : kZoomChoices)
        m_zoom->addItem(QString::fromUtf8(z.text), z.zoom);
    auto *print = new QPushButton(QStringLiteral("打印(&P)"), this);
    print->setObjectName(QStringLiteral("btnPrint"));
    print->setToolTip(QStringLiteral("打印 (Ctrl+P)"));
    auto *pdf = new QPushButton(QStringLiteral("导出PDF(&E)"), this);
    pdf->setObjectName(QStringLiteral("btnPdf"));
    auto *close = new QPushButton(QStringLiteral("关闭(&C)"), this);
    close->setObjectName(QStringLiteral("btnClose"));
    for (QPushButton *b : {print, pdf, close})
        b->setAutoDefault(false);

    bar->addWidget(print);
    bar->addWidget(pdf);
    bar->addSpacing(12);
    bar->addWidget(m_first);
    bar->addWidget(m_prior);
    bar->addWidget(m_pageLabel);
    bar->addWidget(m_next);
    bar->addWidget(m_last);
    bar->addSpacing(12);
    bar->addWidget(new QLabel(QStringLiteral("缩放:"), this));
    bar->addWidget(m_zoom);
    bar->addStretch();
    bar->addWidget(close);

    // Created without a parent; setWidget hands it to the scroll area. It points at the dialog's
    // own copy of the document.
    m_view = new ReportPageView;
    m_view->setDocument(&m_document);
    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("scrollPreview"));
    m_scroll->setAlignment(Qt::AlignCenter);
    m_scroll->setBackgroundRole(QPalette::Dark);
    m_scroll->setWidget(m_view);
    // The filter on the viewport catches Ctrl+wheel before the scroll area scrolls with it.
    m_scroll->viewport()->installEventFilter(this);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    // What the template holds that cannot be printed is said here, once, so
    // a missing field on paper is no surprise.
    if (!m_document.warnings.isEmpty()) {
        auto *warnings = new QLabel(this);
        warnings->setObjectName(QStringLiteral("lblWarnings"));
        warnings->setWordWrap(true);
        warnings->setTextFormat(Qt::PlainText);
        warnings->setStyleSheet(QStringLiteral("QLabel { color: #8a4b00; }"));
        const QStringList &all = m_document.warnings;
        // At most three warnings are shown inline: with five, three are listed and the other two
        // are counted, and the tooltip lists all five.
        QString text = QStringLiteral("以下内容不会打印：") + all.mid(0, 3).join(QStringLiteral("；"));
        if (all.size() > 3)
            text += QStringLiteral("；另有 %1 处（见提示）").arg(all.size() - 3);
        warnings->setText(text);
        warnings->setToolTip(all.join(u'\n'));
        layout->addWidget(warnings);
    }
    layout->addWidget(m_scroll, 1);

    connect(m_first, &QToolButton::clicked, this, [this] { goToPage(0); });
    connect(m_prior, &QToolButton::clicked, this, [this] { goToPage(currentPage() - 1); });
    connect(m_next, &QToolButton::clicked, this, [this] { goToPage(currentPage() + 1); });
    connect(m_last, &QToolButton::clicked, this, [this] { goToPage(m_document.pageCount() - 1); });
    connect(m_zoom, &QComboBox::activated, this, &ReportPreviewDialog::cbZoomActivated);
    connect(print, &QPushButton::clicked, this, &ReportPreviewDialog::btnPrintClick);
    connect(pdf, &QPushButton::clicked, this, &ReportPreviewDialog::btnPdfClick);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);

    resize(1000, 720);
    // setZoom below selects the same entry again and also scales the view.
    m_zoom->setCurrentIndex(m_zoom->findData(1.0));
    setZoom(1.0);
    updateControls();
}

ReportPreviewDialog::~ReportPreviewDialog() = default;

int ReportPreviewDialog::currentPage() const
{
    return m_view->page();
}

double ReportPreviewDialog::zoom() const
{
    return m_view->zoom();
}

void ReportPreviewDialog::goToPage(int index)
{
    // An empty document has no page to go to; without this check qBound would get an upper bound
    // of -1.
    if (m_document.pageCount() == 0)
        return;
    m_view->setPage(qBound(0, index, m_document.pageCount() - 1));
    // Each page change starts at the top of the page.
    m_scroll->verticalScrollBar()->setValue(0);
    updateControls();
}

void ReportPreviewDialog::setZoom(double zoom)
{
    // The mode is stored before fitting, since applyFitZoom reads it to choose between page width
    // and whole page; a non-positive value selects fitting.
    m_zoomMode = zoom;
    if (zoom > 0)
        m_view->setZoom(zoom);
    else
        applyFitZoom();
    // Exact double match: 1.0 × 1.25 finds the 125% entry, while a zoom with no entry only sets
    // the edit text.
    const int index = m_zoom->findData(zoom);
    if (index >= 0)
        m_zoom->setCurrentIndex(index);
    else
        m_zoom->setEditText(QStringLiteral("%1%").arg(qRound(zoom * 100)));
}

void ReportPreviewDialog::applyFitZoom()
{
    // Room left in the viewport once the desk margins on both sides are taken off.
    const QSize area =
        m_scroll->viewport()->size() - QSize(2 * ReportPageView::kDeskMargin, 2 * ReportPageView::kDeskMargin);
    const double dpm = m_view->dotsPerMm();
    const QSizeF paper = m_document.paperSize * dpm;
    if (paper.isEmpty())
        return;
    // At 96 dpi on A4, an 800 × 600 viewport leaves 768 × 568; the width fit gives 748 / 793.7 ≈
    // 0.94 and the whole-page fit the smaller 568 / 1122.5 ≈ 0.51. The view then clamps the result
    // to 0.1–8.
    double zoom = (area.width() - 20) / paper.width();
    if (m_zoomMode == kFitPage)
        zoom = qMin(zoom, area.height() / paper.height());
    m_view->setZoom(zoom);
}

void ReportPreviewDialog::cbZoomActivated(int index)
{
    setZoom(m_zoom->itemData(index).toDouble());
}

void ReportPreviewDialog::updateControls()
{
    const int count = m_document.pageCount();
    const int page = currentPage();
    m_pageLabel->setText(count == 0 ? QStringLiteral("无页面")
                                    : QStringLiteral("第 %1 / %2 页").arg(page + 1).arg(count));
    m_first->setEnabled(page > 0);
    m_prior->setEnabled(page > 0);
    m_next->setEnabled(page + 1 < count);
    m_last->setEnabled(page + 1 < count);
    // The buttons are found by the object names given in the constructor; both need pages, and
    // printing is also off while a print is running.
    findChild<QPushButton *>(QStringLiteral("btnPrint"))->setEnabled(count > 0 && !m_printing);
    findChild<QPushButton *>(QStringLiteral("btnPdf"))->setEnabled(count > 0);
}

void ReportPreviewDialog::btnPrintClick()
{
    // A print handler may wait for a server while events are processed; a
    // second click meanwhile would count and print the receipt twice.
    if (m_printing || m_document.pageCount() == 0)
        return;
    // The flag is set and the button disabled before the handler runs; the scope guard clears both
    // when the function leaves, by return or by exception.
    m_printing = true;
    updateControls();
    const auto done = qScopeGuard([this] {
        m_printing = false;
        updateControls();
    });
    // A print handler set on the dialog replaces the built-in printing, and printed() is then not
    // emitted here; otherwise it is emitted only when printWithDialog returns true.
    if (m_printHandler)
        m_printHandler();
    else if (ReportPrinting::printWithDialog(m_document, m_offset, this))
        Q_EMIT printed();
}

void ReportPreviewDialog::exportPdf(const QString &path)
{
    // A failure throws ReportFileError before pdfExported, so the signal is only emitted after the
    // file is written.
    ReportOutput::writePdfFile(m_document, path, m_documentName);
    Q_EMIT pdfExported(path);
}

void ReportPreviewDialog::btnPdfClick()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // The suggested file is the document name, or a default name, in the user's documents folder;
    // an empty path returned means the choice was cancelled.
    const QString name = m_documentName.isEmpty() ? QStringLiteral("收据") : m_documentName;
    const QString path = AppContext::instance().presenter().chooseSaveFile(
        QStringLiteral("导出 PDF"), QDir(folder).filePath(name + QStringLiteral(".pdf")),
        QStringLiteral("PDF 文件 (*.pdf)"), MessagePresenter::ExistingFile::AskFirst);
    if (path.isEmpty())
        return;
    try {
        exportPdf(path);
    } catch (const ReportFileError &e) {
        // A failed export is reported to the user and the dialog stays open.
        AppContext::instance().presenter().showError(e.message());
    }
}

void ReportPreviewDialog::keyPressEvent(QKeyEvent *event)
{
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    switch (event->key()) {
    case Qt::Key_PageDown:
        goToPage(currentPage() + 1);
        return;
    case Qt::Key_PageUp:
        goToPage(currentPage() - 1);
        return;
    case Qt::Key_Home:
        goToPage(0);
        return;
    case Qt::Key_End:
        goToPage(m_document.pageCount() - 1);
        return;
    case Qt::Key_Plus:
    // Ctrl with either the plus or the equals key zooms in by a factor of 1.25; Ctrl+minus divides
    // by it.
    case Qt::Key_Equal:
        if (ctrl) {
            setZoom(zoom() * 1.25);
            return;
        }
        break;
    case Qt::Key_Minus:
        if (ctrl) {
            setZoom(zoom() / 1.25);
            return;
        }
        break;
    case Qt::Key_P:
        if (ctrl) {
            btnPrintClick();
            return;
        }
        break;
    default:
        break;
    }
    // Keys not handled above go to QDialog, so Escape still closes the dialog.
    QDialog::keyPressEvent(event);
}

void ReportPreviewDialog::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    // Only a negative zoom mode, a fit mode, follows the window size; a fixed factor leaves the
    // view as it is.
    if (m_zoomMode < 0)
        applyFitZoom();
}

bool ReportPreviewDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_scroll->viewport() && event->type() == QEvent::Wheel) {
        auto *wheel = static_cast<QWheelEvent *>(event);
        if (wheel->modifiers() & Qt::ControlModifier) {
            // One wheel notch is 120 eighths of a degree, so two notches zoom by 1.25² ≈ 1.56.
            // Smaller deltas round to zero steps but are still consumed, so Ctrl+wheel never
            // scrolls.
            const int steps = wheel->angleDelta().y() / 120;
            if (steps != 0)
                setZoom(zoom() * std::pow(1.25, steps));
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
