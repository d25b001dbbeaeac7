/*
 * Lists the receipt templates, the ".fr3" files of the template folder, in a grid and opens the
 * report designer on the one double-clicked. The grid gets its captions and rows from FormCreate
 * during construction, and LoadTemplateGrid refills it after each designer session, keeping the
 * selected row where it still exists. The designer receives the preview data given to the
 * constructor. It also receives a callback that writes an audit log entry holding the template's
 * earlier contents and a SHA-256 hash of its new ones.
 */
#include "receipts/printsetup/TfrmTemplate.h"

#include "receipts/ReceiptReport.h"
#include "receipts/printsetup/SearchFileGrid.h"
#include "report/designer/ReportDesigner.h"
#include "storage/ADOHelper.h"
#include "storage/AuditLog.h"
#include "ui/ErrorBoundary.h"
#include "ui/StringGrid.h"

#include <QCryptographicHash>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QVBoxLayout>

// Delegates with empty preview data.
TfrmTemplate::TfrmTemplate(QWidget *parent) : TfrmTemplate(DesignerPreviewData{}, parent)
{
}

TfrmTemplate::TfrmTemplate(DesignerPreviewData previewData, QWidget *parent)
    : FormWindow(parent), m_previewData(std::move(previewData))
{
    setObjectName(QStringLiteral("TfrmTemplate"));
    setWindowTitle(QStringLiteral("修改收据模板"));
    resize(560, 420);

    m_lblTip = new QLabel(QStringLiteral("双击下面需要修改的收据模板，打开模板设计器即可开始修改"), this);
    m_lblTip->setObjectName(QStringLiteral("lblTip"));
    QFont big = m_lblTip->font();
    // The tip is set 1.4 times the label's usual size and bold.
    big.setPointSizeF(big.pointSizeF() * 1.4);
    big.setBold(true);
    m_lblTip->setFont(big);
    m_lblTip->setWordWrap(true);

    m_sg = new StringGrid(this);
    m_sg->setObjectName(QStringLiteral("sg"));
    m_sg->setColCount(2);
    m_sg->setRowSelect(true);
    m_sg->setSortOnCaptionClick(false);
    m_sg->setToolTip(QStringLiteral("双击或 Enter: 修改"));
    m_sg->setDefaultRowHeight(26);
    m_sg->setAlignmentProvider(
        [](int col, int) -> Qt::Alignment { return (col == 0 ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter; });

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->setSpacing(10);
    layout->addWidget(m_lblTip);
    layout->addWidget(m_sg, 1);

    connect(m_sg, &StringGrid::dblClick, this, ErrorBoundary::guarded([this] { sgDblClick(); }));
    // FormCreate runs under ErrorBoundary::Guard, as the event handlers do.
    ErrorBoundary::Guard([this] { FormCreate(); });
}

void TfrmTemplate::FormCreate()
{
    m_sg->setCaptions({QStringLiteral("序号"), QStringLiteral("模板名称")});
    LoadTemplateGrid(m_sg);
}

void TfrmTemplate::LoadTemplateGrid(StringGrid *grid)
{
    // Row 0 is the caption row. The old selection is clamped into the data rows after the refill,
    // so row 5 with three templates left becomes row 3.
    const int row = grid->row();
    SearchFileHelper::SearchFileToGrid(ReceiptReport::TemplateFolder(), grid, true, QStringLiteral(".fr3"));
    // With no templates only the caption row remains, and the selection is not touched.
    if (grid->rowCount() > 1)
        grid->setRow(qBound(1, row, grid->rowCount() - 1));
}

void TfrmTemplate::FormResize()
{
    m_sg->setColWidth(0, 60);
    // Column 1 gets the grid width less column 0's 60 and a further 30, but never under 40. A
    // 560-wide grid gives 470.
    m_sg->setColWidth(1, qMax(40, m_sg->width() - 60 - 30));
}

void TfrmTemplate::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    ErrorBoundary::Guard([this] { FormResize(); });
}

void TfrmTemplate::sgDblClick()
{
    const int row = m_sg->selectedRow();
    // When no data row is selected, the name is empty.
    const QString name = row > 0 ? m_sg->cells(1, row) : QString();
    ReportDesigner::edit(
        ReceiptReport::TemplatePath(name), ReceiptReport::TemplateFolder(), m_previewData, window(),
        [](const QString &path, const QByteArray &before, const QByteArray &after) {
            // The file is written already; the log says who changed it and what it held.
            QJsonObject detail;
            detail.insert(QStringLiteral("Template"), QFileInfo(path).completeBaseName());
            // The earlier contents are kept whole as text, while the new contents are kept only as
            // a hex SHA-256 hash.
            detail.insert(QStringLiteral("Before"), QString::fromUtf8(before));
            detail.insert(QStringLiteral("AfterSha256"),
                          QString::fromLatin1(QCryptographicHash::hash(after, QCryptographicHash::Sha256).toHex()));
            ADOHelper::RecordLog({AuditLog::Action::TemplateChanged(), QString(),
                                  QString::fromUtf8(QJsonDocument(detail).toJson(QJsonDocument::Compact)), QString()});
        });
    // Refilled after the modal designer returns, so a template saved under a new name is listed at
    // once.
    LoadTemplateGrid(m_sg);
}
