#pragma once

#include "report/ReportDocument.h"

#include <QWidget>

// Shows one page of a prepared report at a zoom factor (1 = real size on
// the screen), on a grey desk with a shadow. Sized to the page; put it in a
// scroll area.
class ReportPageView : public QWidget
{
    Q_OBJECT

public:
    explicit ReportPageView(QWidget *parent = nullptr);

    // The document must outlive the view or be replaced first.
    void setDocument(const ReportDocument *document);
    void setPage(int index);
    int page() const { return m_page; }
    void setZoom(double zoom);
    double zoom() const { return m_zoom; }
    // Screen dots per millimetre at zoom 1.
    double dotsPerMm() const;

    QSize sizeHint() const override;

    static constexpr int kDeskMargin = 16;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    const ReportDocument *m_document = nullptr;
    int m_page = 0;
    double m_zoom = 1.0;
};
