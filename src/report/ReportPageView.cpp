/*
 * Paints one page of a ReportDocument on a grey desk, sizing itself from the paper size, screen
 * DPI and zoom. setDocument and setZoom resize the widget so an enclosing scroll area follows, and
 * paintEvent centres the sheet and hands the drawing to ReportPainter.
 */
#include "report/ReportPageView.h"

#include "report/ReportPainter.h"

#include <QPaintEvent>
#include <QPainter>

ReportPageView::ReportPageView(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("pageView"));
    // paintEvent fills its whole exposed area itself, so Qt need not clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void ReportPageView::setDocument(const ReportDocument *document)
{
    m_document = document;
    m_page = 0;
    updateGeometry();
    // Resized explicitly because a widget inside a scroll area is sized by hand, not by a layout
    // reading the hint.
    resize(sizeHint());
    update();
}

void ReportPageView::setPage(int index)
{
    // Not clamped; paintEvent shows a blank sheet for an index outside the document.
    m_page = index;
    update();
}

void ReportPageView::setZoom(double zoom)
{
    m_zoom = qBound(0.1, zoom, 8.0);
    updateGeometry();
    resize(sizeHint());
    update();
}

double ReportPageView::dotsPerMm() const
{
    return logicalDpiX() / 25.4;
}

QSize ReportPageView::sizeHint() const
{
    const QSizeF paper = m_document ? m_document->paperSize : QSizeF(210, 297);
    const double dpm = dotsPerMm() * m_zoom;
    // Without a document an A4 sheet is assumed: at 96 dpi and zoom 1, 794 + 32 by 1123 + 32
    // pixels.
    return QSize(qRound(paper.width() * dpm) + 2 * kDeskMargin, qRound(paper.height() * dpm) + 2 * kDeskMargin);
}

void ReportPageView::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.fillRect(event->rect(), QColor(0x80, 0x80, 0x80));
    if (!m_document)
        return;
    const double dpm = dotsPerMm() * m_zoom;
    const QSizeF paper = m_document->paperSize * dpm;
    const QRectF sheet(QPointF((width() - paper.width()) / 2, (height() - paper.height()) / 2), paper);
    painter.fillRect(sheet.translated(4, 4), QColor(0x50, 0x50, 0x50));
    painter.fillRect(sheet, Qt::white);
    if (m_page < 0 || m_page >= m_document->pageCount())
        return;
    // The clip keeps primitives from spilling onto the desk.
    painter.setClipRect(sheet);
    painter.translate(sheet.topLeft());
    ReportPainter::paintPage(painter, m_document->pages.at(m_page), dpm);
}
