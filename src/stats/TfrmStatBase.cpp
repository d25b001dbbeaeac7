#include "stats/TfrmStatBase.h"

#include "storage/ADOHelper.h"
#include "core/AppContext.h"
#include "core/Clock.h"
#include "storage/DataSet.h"
#include "ui/DateField.h"
#include "ui/ErrorBoundary.h"
#include "stats/ExportRunner.h"
#include "masterdata/NameListBinding.h"
#include "masterdata/NameListHelper.h"
#include "stats/StatChartView.h"
#include "stats/StatShowStyle.h"
#include "ui/StringGrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QStandardPaths>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
const QString NumericStyle = QStringLiteral("数值显示");
}

TfrmStatBase::TfrmStatBase(QWidget *parent, const QString &caption) : FormWindow(parent), m_caption(caption)
{
    setWindowTitle(caption);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(4, 4, 4, 4);
    splMain = new QSplitter(Qt::Vertical, this);
    splMain->setObjectName(QStringLiteral("splMain"));
    splMain->setChildrenCollapsible(false);
    outer->addWidget(splMain);

    gbCondition = new QGroupBox(QStringLiteral("统计条件"), splMain);
    gbCondition->setObjectName(QStringLiteral("gbCondition"));
    auto *grid = new QGridLayout(gbCondition);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(8);
    buildConditions(grid);

    auto *styleLabel = new QLabel(QStringLiteral("显示方式:"), gbCondition);
    cbShowStyle = new QComboBox(gbCondition);
    cbShowStyle->setObjectName(QStringLiteral("cbShowStyle"));
    cbShowStyle->addItems(StatShowStyles::Texts());
    cbShowStyle->setMinimumWidth(110);
    const auto button = [this](const char *name, const QString &text) {
        auto *b = new QPushButton(text, gbCondition);
        b->setObjectName(QString::fromLatin1(name));
        b->setMinimumWidth(90);
        return b;
    };
    btnExportExcel = button("btnExportExcel", QStringLiteral("导出Excel"));
    btnStat = button("btnStat", QStringLiteral("统计"));
    btnStat->setDefault(true);
    setDefaultButton(btnStat);
    btnExportDoc = button("btnExportDoc", QStringLiteral("导出Word"));
    btnExportHtml = button("btnExportHtml", QStringLiteral("导出Html"));
    grid->addWidget(styleLabel, 0, 8, Qt::AlignRight);
    grid->addWidget(cbShowStyle, 0, 9);
    grid->addWidget(btnExportExcel, 1, 8);
    grid->addWidget(btnStat, 1, 9);
    grid->addWidget(btnExportDoc, 2, 8);
    grid->addWidget(btnExportHtml, 2, 9);
    grid->setColumnStretch(7, 1);
    gbCondition->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);

    gbResult = new QGroupBox(QStringLiteral("统计结果"), splMain);
    gbResult->setObjectName(QStringLiteral("gbResult"));
    splMain->setStretchFactor(0, 0);
    splMain->setStretchFactor(1, 1);

    dbcht1 = new StatChartView(gbResult);
    dbcht1->hide();

    using ErrorBoundary::guarded;
    connect(btnStat, &QPushButton::clicked, this, guarded([this] { btnStatClick(); }));
    connect(btnExportExcel, &QPushButton::clicked, this, guarded([this] { btnExportExcelClick(); }));
    connect(btnExportDoc, &QPushButton::clicked, this, guarded([this] { btnExportDocClick(); }));
    connect(btnExportHtml, &QPushButton::clicked, this, guarded([this] { btnExportHtmlClick(); }));
    connect(cbShowStyle, &QComboBox::activated, this, guarded([this] { cbShowStyleChange(); }));
    for (StatCondition c : AllStatConditions) {
        connect(m_boxes.at(std::size_t(c)), &QCheckBox::clicked, this, guarded([this, c] { conditionClick(c); }));
    }
}

TfrmStatBase::~TfrmStatBase() = default;

void TfrmStatBase::buildConditions(QGridLayout *grid)
{
    const auto box = [this](StatCondition c) {
        auto *b = new QCheckBox(StatConditions::BoxCaption(c), gbCondition);
        b->setObjectName(StatConditions::BoxName(c));
        m_boxes.at(std::size_t(c)) = b;
        return b;
    };
    // The date caption keeps blanks where the program it follows put the date
    // fields; here the fields stand in a row of their own, so the box shows
    // its text up to the colon only.
    QCheckBox *date = box(StatCondition::ReceiptDate);
    {
        const QFontMetrics fm(date->font());
        QStyleOptionButton option;
        option.initFrom(date);
        const int indicator = date->style()->pixelMetric(QStyle::PM_IndicatorWidth, &option, date) +
                              date->style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, &option, date);
        date->setFixedWidth(indicator + fm.horizontalAdvance(QStringLiteral("开单日期:")) + 4);
    }
    deBegein = new DateField(gbCondition);
    deBegein->setObjectName(QStringLiteral("deBegein"));
    deEnd = new DateField(gbCondition);
    deEnd->setObjectName(QStringLiteral("deEnd"));
    auto *dates = new QHBoxLayout;
    dates->setSpacing(4);
    dates->addWidget(deBegein);
    dates->addWidget(new QLabel(QStringLiteral("至"), gbCondition));
    dates->addWidget(deEnd);
    grid->addWidget(date, 0, 0);
    grid->addLayout(dates, 0, 1, 1, 2);
    m_lists.at(std::size_t(StatCondition::ReceiptDate)) = nullptr;

    grid->addWidget(box(StatCondition::ReceiptNO), 0, 4);
    edtReceiptNO = new QLineEdit(gbCondition);
    edtReceiptNO->setObjectName(QStringLiteral("edtReceiptNO"));
    grid->addWidget(edtReceiptNO, 0, 5, 1, 2);
    m_lists.at(std::size_t(StatCondition::ReceiptNO)) = edtReceiptNO;

    const struct {
        StatCondition condition;
        int row, column;
    } lists[] = {{StatCondition::PayUnit, 1, 0},
                 {StatCondition::PayType, 1, 4},
                 {StatCondition::Accountant, 2, 0},
                 {StatCondition::Payee, 2, 4}};
    for (const auto &l : lists) {
        grid->addWidget(box(l.condition), l.row, l.column);
        auto *combo = new QComboBox(gbCondition);
        combo->setObjectName(StatConditions::ListName(l.condition));
        combo->setMinimumWidth(180);
        combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        grid->addWidget(combo, l.row, l.column + 1);
        m_lists.at(std::size_t(l.condition)) = combo;
        auto *refresh = new QToolButton(gbCondition);
        refresh->setObjectName(StatConditions::RefreshName(l.condition));
        refresh->setToolTip(StatConditions::RefreshHint(l.condition));
        refresh->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));
        refresh->setAutoRaise(true);
        refresh->setFocusPolicy(Qt::NoFocus);
        grid->addWidget(refresh, l.row, l.column + 2);
        const StatCondition c = l.condition;
        connect(refresh, &QToolButton::clicked, this, ErrorBoundary::guarded([this, c] { refreshListClick(c); }));
    }
    grid->setColumnMinimumWidth(3, 16);
}

QComboBox *TfrmStatBase::list(StatCondition condition) const
{
    return qobject_cast<QComboBox *>(m_lists.at(std::size_t(condition)));
}

StringGrid *TfrmStatBase::makeGrid(QWidget *parent, const char *objectName, const QList<StatColumn> &columns)
{
    auto *grid = new StringGrid(parent);
    grid->setObjectName(QString::fromLatin1(objectName));
    grid->setRowSelect(true);
    grid->setEditable(false);
    grid->setAlignmentProvider([](int col, int) {
        return (col == 0 ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter;
    });
    prepareGrid(grid, columns);
    return grid;
}

void TfrmStatBase::prepareGrid(StringGrid *grid, const QList<StatColumn> &columns)
{
    grid->setColCount(int(columns.size()));
    grid->setCaptions(StatColumns::Headers(columns));
    for (int c = 0; c < columns.size(); ++c)
        grid->setColWidth(c, columns.at(c).width);
}

void TfrmStatBase::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A page that merely comes back into view is no new showing.
    if (m_showPending && !event->spontaneous()) {
        m_showPending = false;
        ErrorBoundary::Guard([this] { FormShow(); });
    }
}

void TfrmStatBase::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    if (isHidden())
        m_showPending = true;
}

void TfrmStatBase::FormShow()
{
    prepareGrids();
    const int position = StatShowStyles::ReadPosition();
    {
        const QSignalBlocker block(cbShowStyle);
        cbShowStyle->setCurrentIndex(position >= 0 && position < cbShowStyle->count() ? position : 0);
    }
    m_conditions.resetDates(AppContext::instance().clock().today());
    deBegein->setDate(m_conditions.from());
    deEnd->setDate(m_conditions.to());
    m_conditions.loadSwitches();
    for (StatCondition c : AllStatConditions) {
        m_boxes.at(std::size_t(c))->setChecked(m_conditions.isChecked(c));
        enableInputs(c);
        if (!StatConditions::ListTable(c).isEmpty())
            MyHelper::BindNameList(StatConditions::ListTable(c), list(c));
    }
}

void TfrmStatBase::enableInputs(StatCondition condition)
{
    const bool on = m_boxes.at(std::size_t(condition))->isChecked();
    if (condition == StatCondition::ReceiptDate) {
        deBegein->setEnabled(on);
        deEnd->setEnabled(on);
    } else {
        m_lists.at(std::size_t(condition))->setEnabled(on);
    }
}

void TfrmStatBase::conditionClick(StatCondition condition)
{
    enableInputs(condition);
    m_conditions.setChecked(condition, m_boxes.at(std::size_t(condition))->isChecked());
    m_conditions.storeSwitch(condition);
}

void TfrmStatBase::refreshListClick(StatCondition condition)
{
    MyHelper::BindNameList(StatConditions::ListTable(condition), list(condition));
}

void TfrmStatBase::readConditionFields()
{
    for (StatCondition c : AllStatConditions)
        m_conditions.setChecked(c, m_boxes.at(std::size_t(c))->isChecked());
    m_conditions.setDates(deBegein->date(), deEnd->date());
    m_conditions.setText(StatCondition::ReceiptNO, edtReceiptNO->text());
    for (StatCondition c : {StatCondition::PayUnit, StatCondition::PayType, StatCondition::Accountant,
                            StatCondition::Payee})
        m_conditions.setText(c, list(c)->currentText());
}

void TfrmStatBase::btnStatClick()
{
    readConditionFields();
    DataSet query;
    ADOHelper::GetQuery(query, statement());
    const QString style = cbShowStyle->currentText();
    if (style == NumericStyle) {
        const StatResult result = fillResult(query);
        gbResult->setTitle(result.caption());
        showChart(false);
    } else {
        // Read everything first: a query that did not open leaves the chart
        // as it was.
        const StatChartData data = chartData(query);
        dbcht1->draw(StatShowStyles::FromText(style), m_caption, data);
        showChart(true);
    }
}

void TfrmStatBase::cbShowStyleChange()
{
    const int position = cbShowStyle->currentIndex();
    StatShowStyles::WritePosition(position);
    const bool numeric = position == 0;
    btnExportExcel->setEnabled(numeric);
    btnExportDoc->setEnabled(numeric);
    btnExportHtml->setEnabled(numeric);
}

QString TfrmStatBase::chooseFile(ExportFormat format, const QString &proposedName)
{
    if (m_chooseFile)
        return m_chooseFile(format, proposedName);
    QFileDialog dialog(this);
    dialog.setObjectName(QStringLiteral("sSaveDialog1"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(ExportFormats::DialogFilter(format));
    dialog.setDefaultSuffix(ExportFormats::DefaultSuffix(format));
    dialog.setDirectory(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    dialog.selectFile(proposedName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

ExportTable TfrmStatBase::gridTable() const
{
    const StringGrid *grid = exportedGrid();
    ExportTable table;
    table.title = m_caption;
    table.columns = exportedColumns();
    table.rows.reserve(grid->rowCount());
    for (int r = 0; r < grid->rowCount(); ++r) {
        QStringList row;
        row.reserve(grid->colCount());
        for (int c = 0; c < grid->colCount(); ++c)
            row.append(grid->cells(c, r));
        table.rows.append(row);
    }
    return table;
}

void TfrmStatBase::exportGrid(ExportFormat format)
{
    const QString proposed = ExportFormats::ProposedName(m_caption, AppContext::instance().clock().today());
    const QString chosen = ExportFormats::WithDefaultSuffix(chooseFile(format, proposed), format);
    if (chosen.isEmpty())
        return;
    if (ExportRunner::Run(this, format, gridTable(), chosen))
        ADOHelper::ShowInfo(QStringLiteral("导出成功！"));
}
