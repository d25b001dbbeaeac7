/*
 * A form that shows the settings of the document's current band and turns each edit into an
 * undoable band change. refresh fills the controls from the current band whenever the selection or
 * the band structure changes. It raises m_filling while doing so, so the signals that the filling
 * itself emits do not push changes back. Each control's signal goes through change, which hands a
 * small setter to DesignEdits::changeBand for the current band. refresh also hides the rows that
 * do not apply to the band's type.
 */
#include "report/designer/BandPropertyPanel.h"

#include "report/designer/DesignDocument.h"
#include "report/designer/DesignEdits.h"
#include "report/designer/DesignNames.h"
#include "report/designer/DesignerPreviewData.h"
#include "ui/ErrorBoundary.h"
#include "ui/TextLimit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QVBoxLayout>

BandPropertyPanel::BandPropertyPanel(DesignDocument *document, QWidget *parent) : QWidget(parent), m_document(document)
{
    setObjectName(QStringLiteral("bandProperties"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *group = new QGroupBox(QStringLiteral("区域"), this);
    auto *form = new QFormLayout(group);
    m_type = new QLabel(group);
    m_type->setObjectName(QStringLiteral("lblBandType"));
    form->addRow(m_type);
    m_name = new QLineEdit(group);
    m_name->setObjectName(QStringLiteral("edtBandName"));
    form->addRow(QStringLiteral("名称:"), m_name);
    m_height = new QDoubleSpinBox(group);
    m_height->setObjectName(QStringLiteral("spnBandHeight"));
    m_height->setRange(0.5, 2000);
    m_height->setDecimals(2);
    m_height->setSingleStep(0.5);
    m_height->setSuffix(QStringLiteral(" mm"));
    // Without keyboard tracking, valueChanged fires only when typing is finished, not after each
    // digit. Typing 125 then makes one change instead of three for 1, 12 and 125.
    m_height->setKeyboardTracking(false);
    form->addRow(QStringLiteral("高度:"), m_height);
    m_dataSet = new QComboBox(group);
    m_dataSet->setObjectName(QStringLiteral("cbDataSet"));
    // Editable, so a dataset name that is not in the sample list can still be typed in.
    m_dataSet->setEditable(true);
    // Held here: a range over the sets of the temporary would outlive it.
    const ReportData sample = DesignerPreviewData::Sample();
    // The list offers the names of the datasets in the designer's sample data.
    for (const ReportDataSet &set : sample.dataSets())
        m_dataSet->addItem(set.name());
    m_dataSetLabel = new QLabel(QStringLiteral("数据集:"), group);
    form->addRow(m_dataSetLabel, m_dataSet);
    m_fixedRows = new QSpinBox(group);
    m_fixedRows->setObjectName(QStringLiteral("spnFixedRows"));
    m_fixedRows->setRange(0, 500);
    // At 0 the spin box shows this text instead of a number, meaning the row count follows the
    // data.
    m_fixedRows->setSpecialValueText(QStringLiteral("不固定"));
    m_fixedRows->setKeyboardTracking(false);
    m_fixedRows->setToolTip(QStringLiteral("每页固定的表格行数；不足时用子区域的空行补足。0 表示行数随数据而定。"));
    m_fixedRowsLabel = new QLabel(QStringLiteral("每页行数:"), group);
    form->addRow(m_fixedRowsLabel, m_fixedRows);
    m_keepWithData = new QCheckBox(QStringLiteral("与最后一行数据在同一页"), group);
    m_keepWithData->setObjectName(QStringLiteral("chkKeepWithData"));
    form->addRow(m_keepWithData);
    m_everyPage = new QCheckBox(QStringLiteral("每页都打印（续页时在各页末尾）"), group);
    m_everyPage->setObjectName(QStringLiteral("chkEveryPage"));
    m_everyPage->setToolTip(
        QStringLiteral("数据跨页时，每页的表格下都打印这个区域；对象的“打印于”决定哪些内容只在末页出现"));
    form->addRow(m_everyPage);
    m_printOnFirstPage = new QCheckBox(QStringLiteral("在第一页打印"), group);
    m_printOnFirstPage->setObjectName(QStringLiteral("chkPrintOnFirstPage"));
    form->addRow(m_printOnFirstPage);
    layout->addWidget(group);

    // Kept as XML, which holds no control characters.
    TextLimit::SingleLine(m_name);
    TextLimit::SingleLine(m_dataSet);

    using ErrorBoundary::guarded;
    // editingFinished fires when editing ends, not on each keystroke. A name that is empty after
    // trimming is ignored, so no change is recorded for it.
    connect(m_name, &QLineEdit::editingFinished, this, guarded([this] {
                const QString name = m_name->text().trimmed();
                if (!name.isEmpty())
                    change(QStringLiteral("区域名称"), [name](ReportBand &b) { b.name = name; });
            }));
    connect(m_height, &QDoubleSpinBox::valueChanged, this, guarded([this](double h) {
                change(QStringLiteral("调整区域高度"), [h](ReportBand &b) { b.height = h; });
            }));
    // In an editable combo this signal also follows typed text, so each keystroke can produce a
    // change. The stored name is trimmed.
    connect(m_dataSet, &QComboBox::currentTextChanged, this, guarded([this](const QString &set) {
                change(QStringLiteral("数据集"), [set](ReportBand &b) { b.dataSet = set.trimmed(); });
            }));
    connect(m_fixedRows, &QSpinBox::valueChanged, this, guarded([this](int rows) {
                change(QStringLiteral("每页行数"), [rows](ReportBand &b) { b.fixedRows = rows; });
            }));
    connect(m_keepWithData, &QCheckBox::toggled, this, guarded([this](bool on) {
                change(QStringLiteral("与数据同页"), [on](ReportBand &b) { b.keepWithData = on; });
            }));
    connect(m_everyPage, &QCheckBox::toggled, this, guarded([this](bool on) {
                change(QStringLiteral("每页都打印"), [on](ReportBand &b) { b.everyPage = on; });
            }));
    connect(m_printOnFirstPage, &QCheckBox::toggled, this, guarded([this](bool on) {
                change(QStringLiteral("在第一页打印"), [on](ReportBand &b) { b.printOnFirstPage = on; });
            }));
    // Either document signal can change which band is current or what it holds, so both refill the
    // form.
    connect(document, &DesignDocument::selectionChanged, this, &BandPropertyPanel::refresh);
    connect(document, &DesignDocument::structureChanged, this, &BandPropertyPanel::refresh);
    // Filled once now so the form matches the document from the start.
    refresh();
}

// Every control edit funnels through here with its caption and a setter that changes one field of
// the band.
void BandPropertyPanel::change(const QString &text, const std::function<void(ReportBand &)> &fn)
{
    // While refresh writes values into the controls, their signals still fire. Dropping them here
    // keeps loading a band from recording an undo step.
    if (!m_filling)
        DesignEdits::changeBand(*m_document, m_document->currentBand(), text, fn);
}

void BandPropertyPanel::refresh()
{
    // With no band at the current index, the whole panel is disabled and only the caption changes.
    // The other controls keep whatever they showed before.
    const ReportBand *band = m_document->band(m_document->currentBand());
    setEnabled(band != nullptr);
    if (!band) {
        m_type->setText(QStringLiteral("未选中区域"));
        return;
    }
    m_filling = true;
    const bool master = band->type == ReportBandType::MasterData;
    m_type->setText(DesignNames::bandCaption(band->type));
    // Text is written only when it differs, so a field being typed in is not reset under the
    // cursor.
    if (m_name->text() != band->name)
        m_name->setText(band->name);
    m_height->setValue(band->height);
    if (m_dataSet->currentText() != band->dataSet)
        m_dataSet->setCurrentText(band->dataSet);
    m_fixedRows->setValue(band->fixedRows);
    m_keepWithData->setChecked(band->keepWithData);
    m_everyPage->setChecked(band->everyPage);
    m_printOnFirstPage->setChecked(band->printOnFirstPage);
    // Dataset and rows per page apply only to master data bands. Keep-with-data and every-page
    // apply only to data footers, and first-page printing only to page headers.
    m_dataSet->setVisible(master);
    m_dataSetLabel->setVisible(master);
    m_fixedRows->setVisible(master);
    m_fixedRowsLabel->setVisible(master);
    m_keepWithData->setVisible(band->type == ReportBandType::DataFooter);
    m_everyPage->setVisible(band->type == ReportBandType::DataFooter);
    m_printOnFirstPage->setVisible(band->type == ReportBandType::PageHeader);
    m_filling = false;
}
