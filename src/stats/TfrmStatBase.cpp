/*
 * Builds the statistics window that both kinds share and ties it to its StatWindowModel. The
 * constructor lays out the condition group: boxes with their date fields, lists, typed edits, the
 * voided and trend choices, then the style list and the buttons. Each control is connected to a
 * handler through the error boundary. FormShow prepares the grids, lets the model set its dates
 * and reread the shared switches, and copies them into the fields; PageShown only rereads and
 * refills. A run reads every field into the model, checks the model's refusal, runs, and then
 * draws the chart or reloads the result grid; printing and exports take their table from the
 * model.
 */
#include "stats/TfrmStatBase.h"

#include "core/AppContext.h"
#include "core/Clock.h"
#include "masterdata/NameListBinding.h"
#include "masterdata/NameListHelper.h"
#include "report/ReportPreviewDialog.h"
#include "stats/ExportRunner.h"
#include "stats/StatChartView.h"
#include "stats/StatPeriod.h"
#include "stats/StatReport.h"
#include "stats/StatReportDocument.h"
#include "storage/ADOHelper.h"
#include "ui/DateField.h"
#include "ui/ErrorBoundary.h"
#include "ui/GridPalette.h"
#include "ui/KeyShortcuts.h"
#include "ui/StringGrid.h"
#include "ui/StringTableModel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

// The model is built from kind before the body runs, so the title, buildConditions and the result
// caption can already read it.
TfrmStatBase::TfrmStatBase(QWidget *parent, const StatKind &kind) : FormWindow(parent), m_model(kind)
{
    setWindowTitle(m_model.caption());
    // The splitter fills the window; its first pane is the condition group and its second the
    // result group, and neither can be collapsed.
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
    // buildConditions fills columns 0 to 6; the style list and the buttons take columns 8 and 9,
    // with column 7 stretching between them.
    buildConditions(grid);

    auto *styleLabel = new QLabel(QStringLiteral("显示方式:"), gbCondition);
    cbShowStyle = new QComboBox(gbCondition);
    cbShowStyle->setObjectName(QStringLiteral("cbShowStyle"));
    // Each entry carries its style, so that nothing depends on texts or positions.
    for (StatShowStyle style : AllStatShowStyles)
        cbShowStyle->addItem(StatShowStyles::Text(style), int(style));
    cbShowStyle->setMinimumWidth(110);
    // Every button gets the condition group as parent, an object name to find it by, and a minimum
    // width of 90.
    const auto button = [this](const char *name, const QString &text) {
        auto *b = new QPushButton(text, gbCondition);
        b->setObjectName(QString::fromLatin1(name));
        b->setMinimumWidth(90);
        return b;
    };
    btnExportExcel = button("btnExportExcel", QStringLiteral("导出Excel"));
    btnStat = button("btnStat", QStringLiteral("统计"));
    // Enter presses 统计 as the default button, and F5 presses it as well.
    btnStat->setDefault(true);
    setDefaultButton(btnStat);
    KeyShortcuts::PressOnKeys(this, QKeySequence(Qt::Key_F5), btnStat);
    btnExportDoc = button("btnExportDoc", QStringLiteral("导出Word"));
    btnExportHtml = button("btnExportHtml", QStringLiteral("导出Html"));
    grid->addWidget(styleLabel, 0, 8, Qt::AlignRight);
    grid->addWidget(cbShowStyle, 0, 9);
    grid->addWidget(btnExportExcel, 1, 8);
    grid->addWidget(btnStat, 1, 9);
    grid->addWidget(btnExportDoc, 2, 8);
    grid->addWidget(btnExportHtml, 2, 9);
    // The result as a document to hand in: previewed and printed, or a PDF.
    btnPrint = button("btnPrint", QStringLiteral("打印"));
    btnExportPdf = button("btnExportPdf", QStringLiteral("导出PDF"));
    grid->addWidget(btnPrint, 3, 8);
    grid->addWidget(btnExportPdf, 3, 9);
    grid->setColumnStretch(7, 1);
    // Maximum vertical policy keeps the condition group at its size hint, so extra height goes to
    // the result group.
    gbCondition->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);

    // Titled from the model before any run; btnStatClick retitles it after each grid run.
    gbResult = new QGroupBox(m_model.resultCaption(), splMain);
    gbResult->setObjectName(QStringLiteral("gbResult"));
    // Stretch 0 and 1 give the height gained on resizing to the result pane.
    splMain->setStretchFactor(0, 0);
    splMain->setStretchFactor(1, 1);

    // The chart waits hidden in the result group; showChart swaps it with the result grid a
    // subclass places there.
    dbcht1 = new StatChartView(gbResult);
    dbcht1->hide();

    using ErrorBoundary::guarded;
    // Wrapped in ErrorBoundary::guarded, like every connection here, because a run, the exports
    // and the model's sorting can throw.
    connect(btnStat, &QPushButton::clicked, this, guarded([this] { btnStatClick(); }));
    connect(btnExportExcel, &QPushButton::clicked, this, guarded([this] { btnExportExcelClick(); }));
    connect(btnExportDoc, &QPushButton::clicked, this, guarded([this] { btnExportDocClick(); }));
    connect(btnExportHtml, &QPushButton::clicked, this, guarded([this] { btnExportHtmlClick(); }));
    connect(btnPrint, &QPushButton::clicked, this, guarded([this] { btnPrintClick(); }));
    connect(btnExportPdf, &QPushButton::clicked, this, guarded([this] { btnExportPdfClick(); }));
    // activated is emitted only for a user's choice, not for setCurrentIndex, so showing the
    // remembered style never counts as choosing it.
    connect(cbShowStyle, &QComboBox::activated, this, guarded([this] { cbShowStyleChange(); }));
    // Only the kind's conditions get a click handler; m_boxes is indexed by the condition's value.
    for (StatCondition c : shownConditions()) {
        connect(m_boxes.at(std::size_t(c)), &QCheckBox::clicked, this, guarded([this, c] { conditionClick(c); }));
    }
}

TfrmStatBase::~TfrmStatBase() = default;

void TfrmStatBase::buildConditions(QGridLayout *grid)
{
    // Records each box in m_boxes under its condition, so later code finds it by condition rather
    // than by name.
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
        // Fixed width = indicator width + label spacing + the advance of "开单日期:" + 4 pixels; the
        // rest of the caption is cut off instead of widening column 0.
        const QFontMetrics fm(date->font());
        QStyleOptionButton option;
        option.initFrom(date);
        const int indicator = date->style()->pixelMetric(QStyle::PM_IndicatorWidth, &option, date)
                              + date->style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, &option, date);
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
    // One click sets both dates to a period an office reports on.
    for (StatQuickPeriod period : AllStatQuickPeriods) {
        auto *quick = new QToolButton(gbCondition);
        quick->setObjectName(StatPeriods::ButtonName(period));
        quick->setText(StatPeriods::Text(period));
        quick->setAutoRaise(true);
        // Without focus, Tab passes over these buttons, and clicking one leaves the focus in the
        // field being edited.
        quick->setFocusPolicy(Qt::NoFocus);
        dates->addWidget(quick);
        m_quickPeriods.append(quick);
        connect(quick, &QToolButton::clicked, this,
                ErrorBoundary::guarded([this, period] { quickPeriodClick(period); }));
    }
    grid->addWidget(date, 0, 0);
    grid->addLayout(dates, 0, 1, 1, 2);
    // The date condition has no single input; enableInputs gives it a branch of its own, so this
    // slot stays null.
    m_lists.at(std::size_t(StatCondition::ReceiptDate)) = nullptr;

    grid->addWidget(box(StatCondition::ReceiptNO), 0, 4);
    edtReceiptNO = new QLineEdit(gbCondition);
    edtReceiptNO->setObjectName(QStringLiteral("edtReceiptNO"));
    grid->addWidget(edtReceiptNO, 0, 5, 1, 2);
    // The edit sits in m_lists only so that enableInputs can switch it; list() returns null for it
    // because it is no combo box.
    m_lists.at(std::size_t(StatCondition::ReceiptNO)) = edtReceiptNO;

    // Each list condition takes three adjacent columns from the one given: its box, its combo, and
    // its refresh button.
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
        // This policy keeps the combo from growing to its longest name, so the 180 minimum width
        // rules its size.
        combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        grid->addWidget(combo, l.row, l.column + 1);
        m_lists.at(std::size_t(l.condition)) = combo;
        // Refills only this list from its table, without the attempt fillLists makes to keep the
        // chosen entry.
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
    // At least 16 pixels in column 3 separate the left conditions from the right ones.
    grid->setColumnMinimumWidth(3, 16);

    // Typed conditions: the clerk writes the account or a part of the
    // product's name as it comes to mind.
    const auto typed = [this, grid, &box](StatCondition c, int row, int column) {
        grid->addWidget(box(c), row, column);
        auto *edit = new QLineEdit(gbCondition);
        edit->setObjectName(StatConditions::EditName(c));
        grid->addWidget(edit, row, column + 1);
        m_lists.at(std::size_t(c)) = edit;
        return edit;
    };
    edtCreateUser = typed(StatCondition::CreateUser, 3, 0);
    // Only a kind with the product condition gets this field; otherwise edtProduct stays null,
    // which readConditionFields checks.
    if (m_model.kind().hasCondition(StatCondition::Product))
        edtProduct = typed(StatCondition::Product, 3, 4);

    // Voided receipts count nowhere unless asked for, and then are marked.
    chkIncludeVoided = new QCheckBox(QStringLiteral("包含作废收据"), gbCondition);
    chkIncludeVoided->setObjectName(QStringLiteral("chkIncludeVoided"));
    chkIncludeVoided->setChecked(false);
    grid->addWidget(chkIncludeVoided, 4, 0, 1, 2);

    // A month-end question: how do the months (or the days of a short
    // period) compare. Grid and charts show one row or point per period.
    auto *trendLabel = new QLabel(QStringLiteral("汇总方式:"), gbCondition);
    cbTrend = new QComboBox(gbCondition);
    cbTrend->setObjectName(QStringLiteral("cbTrend"));
    // Each entry carries its trend as data, read back by readConditionFields.
    for (StatTrend trend : AllStatTrends)
        cbTrend->addItem(StatTrends::Text(trend), int(trend));
    trendLabel->setBuddy(cbTrend);
    grid->addWidget(trendLabel, 4, 4);
    grid->addWidget(cbTrend, 4, 5);
}

QList<StatCondition> TfrmStatBase::shownConditions() const
{
    QList<StatCondition> shown;
    // Keeps the order of AllStatConditions and drops the conditions the kind lacks.
    for (StatCondition c : AllStatConditions) {
        if (m_model.kind().hasCondition(c))
            shown.append(c);
    }
    return shown;
}

QComboBox *TfrmStatBase::list(StatCondition condition) const
{
    // Null for a condition whose input is not a combo box, such as the date, the receipt number or
    // a typed condition.
    return qobject_cast<QComboBox *>(m_lists.at(std::size_t(condition)));
}

StringGrid *TfrmStatBase::makeGrid(QWidget *parent, const char *objectName, const QList<StatColumn> &columns)
{
    auto *grid = new StringGrid(parent);
    grid->setObjectName(QString::fromLatin1(objectName));
    grid->setRowSelect(true);
    grid->setEditable(false);
    grid->setAlignmentProvider(
        [](int col, int) { return (col == 0 ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter; });
    prepareGrid(grid, columns);
    return grid;
}

void TfrmStatBase::setResultGrid(StringGrid *grid)
{
    m_resultGrid = grid;
    // A row of voided receipts stands out, as in the receipt list; a
    // trend's rows are periods.
    grid->setTextColorProvider([this, grid](int, int row) {
        const auto voided = m_model.kind().voided;
        if (!voided || m_model.resultTrend() != StatTrend::None)
            return QColor();
        QStringList cells;
        for (int c = 0; c < grid->colCount(); ++c)
            cells.append(grid->cells(c, row));
        return voided(cells) ? GridPalette::SetAside(GridPalette::Kind::List).text : QColor();
    });
    // The model reorders its own rows like the grid, so resultRows and the exports read the rows
    // in the order shown.
    connect(grid, &StringGrid::sorted, this, [this](int col, Qt::SortOrder order) { m_model.sortRows(col, order); });
}

void TfrmStatBase::prepareGrids()
{
    prepareGrid(m_resultGrid, m_model.columns());
}

void TfrmStatBase::prepareGrid(StringGrid *grid, const QList<StatColumn> &columns)
{
    // The column count is set first so that every index the captions and widths use exists.
    grid->setColCount(int(columns.size()));
    grid->setCaptions(StatColumns::Headers(columns));
    for (int c = 0; c < columns.size(); ++c)
        grid->setColWidth(c, columns.at(c).width);
}

void TfrmStatBase::FormShow()
{
    // The grids get the columns of the kind or of the last trend before the model resets; the
    // fields then take the dates prepare derived from today, and the lists are filled without
    // keeping any choice.
    prepareGrids();
    m_model.prepare(AppContext::instance().clock().today());
    const StatConditionSet &conditions = m_model.conditions();
    deBegein->setDate(conditions.from());
    deEnd->setDate(conditions.to());
    showSharedSettings();
    fillLists(false);
}

void TfrmStatBase::PageShown()
{
    m_model.rereadShared();
    showSharedSettings();
    fillLists(true);
}

void TfrmStatBase::showSharedSettings()
{
    {
        // No signal of the list fires while the remembered style is selected.
        const QSignalBlocker block(cbShowStyle);
        cbShowStyle->setCurrentIndex(cbShowStyle->findData(int(m_model.style())));
    }
    const StatConditionSet &conditions = m_model.conditions();
    for (StatCondition c : shownConditions()) {
        // Each shown box mirrors the model's switch, and its inputs are enabled to match.
        m_boxes.at(std::size_t(c))->setChecked(conditions.isChecked(c));
        enableInputs(c);
    }
}

void TfrmStatBase::fillLists(bool keepChoice)
{
    for (StatCondition c : shownConditions()) {
        // A condition with an empty table name has no list to fill and is skipped.
        if (StatConditions::ListTable(c).isEmpty())
            continue;
        QComboBox *combo = list(c);
        // Read before binding, because binding replaces the entries; findText gives -1 when the
        // text is gone, and then the binding's own selection stays.
        const QString chosen = combo->currentText();
        MyHelper::BindNameList(StatConditions::ListTable(c), combo);
        const int again = keepChoice ? combo->findText(chosen) : -1;
        if (again >= 0)
            combo->setCurrentIndex(again);
    }
}

void TfrmStatBase::enableInputs(StatCondition condition)
{
    const bool on = m_boxes.at(std::size_t(condition))->isChecked();
    if (condition == StatCondition::ReceiptDate) {
        deBegein->setEnabled(on);
        deEnd->setEnabled(on);
        for (QToolButton *quick : m_quickPeriods)
            quick->setEnabled(on);
    } else {
        m_lists.at(std::size_t(condition))->setEnabled(on);
    }
}

void TfrmStatBase::conditionClick(StatCondition condition)
{
    // The inputs follow the box at once; then the switch is stored for both windows.
    enableInputs(condition);
    m_model.switchCondition(condition, m_boxes.at(std::size_t(condition))->isChecked());
}

void TfrmStatBase::refreshListClick(StatCondition condition)
{
    MyHelper::BindNameList(StatConditions::ListTable(condition), list(condition));
}

void TfrmStatBase::readConditionFields()
{
    StatConditionSet &conditions = m_model.conditions();
    // Texts and dates are stored whether or not their box is on; the checked flags alone say which
    // conditions apply.
    for (StatCondition c : shownConditions())
        conditions.setChecked(c, m_boxes.at(std::size_t(c))->isChecked());
    conditions.setDates(deBegein->date(), deEnd->date());
    conditions.setIncludeVoided(chkIncludeVoided->isChecked());
    conditions.setText(StatCondition::ReceiptNO, edtReceiptNO->text());
    conditions.setText(StatCondition::CreateUser, edtCreateUser->text());
    if (edtProduct)
        conditions.setText(StatCondition::Product, edtProduct->text());
    // The four lists pass the text shown, not an index.
    for (StatCondition c :
         {StatCondition::PayUnit, StatCondition::PayType, StatCondition::Accountant, StatCondition::Payee})
        conditions.setText(c, list(c)->currentText());
    // Style and trend are taken from the lists here, so the run uses what is shown even when the
    // user never chose a style.
    m_model.setStyle(shownStyle());
    m_model.setTrend(static_cast<StatTrend>(cbTrend->currentData().toInt()));
}

StatShowStyle TfrmStatBase::shownStyle() const
{
    return static_cast<StatShowStyle>(cbShowStyle->currentData().toInt());
}

void TfrmStatBase::showChart(bool chart)
{
    m_resultGrid->setVisible(!chart);
    dbcht1->setVisible(chart);
}

void TfrmStatBase::quickPeriodClick(StatQuickPeriod period)
{
    // Both dates come from the clock's today; the date box is not switched on and nothing runs.
    const StatDateRange range = StatPeriods::Range(period, AppContext::instance().clock().today());
    deBegein->setDate(range.from);
    deEnd->setDate(range.to);
}

void TfrmStatBase::btnStatClick()
{
    // Must come first: runRefusal and run read the conditions, the style and the trend from the
    // model.
    readConditionFields();
    if (const auto refusal = m_model.runRefusal()) {
        ADOHelper::ShowHint(*refusal);
        // Focus moves to the start date only while it is enabled, that is, when the date condition
        // is on.
        if (deBegein->isEnabled())
            deBegein->setFocus();
        return;
    }
    // A cancelled run returns false and leaves the result and the chart as shown; a failed one
    // throws to the error boundary.
    if (!m_model.run())
        return;
    // Called after chart runs too, so the subclass clears what belonged to the previous rows
    // either way.
    resultReplaced();
    if (m_model.showsChart()) {
        dbcht1->draw(m_model.style(), m_model.caption(), m_model.chartData());
        showChart(true);
    } else {
        // A trend and the kind's own rows have different columns.
        prepareGrid(m_resultGrid, m_model.columns());
        // Paged rows go to the grid's table model as a shared source; otherwise the result's rows
        // are handed over whole.
        if (const std::shared_ptr<PagedRows> pages = m_model.pages())
            m_resultGrid->tableModel()->setRowSource(pages);
        else
            m_resultGrid->setDataRows(m_model.result().rows);
        // Retitled only after a grid run; a chart run keeps the caption of the last grid result.
        gbResult->setTitle(m_model.resultCaption());
        showChart(false);
    }
}

void TfrmStatBase::cbShowStyleChange()
{
    // The choice is remembered, but nothing shown is redrawn until 统计 runs again.
    m_model.chooseStyle(shownStyle());
    const bool allowed = m_model.exportsAllowed();
    // With a chart style, Excel, Word, Html and PDF are disabled until the grid style is chosen
    // again.
    btnExportExcel->setEnabled(allowed);
    btnExportDoc->setEnabled(allowed);
    btnExportHtml->setEnabled(allowed);
    // A chart prints too: its points and its picture.
    btnPrint->setEnabled(true);
    btnExportPdf->setEnabled(allowed);
}

QImage TfrmStatBase::chartPicture() const
{
    // Grabs the chart widget as rendered now, at its current size.
    return dbcht1->grab().toImage();
}

void TfrmStatBase::btnPrintClick()
{
    // With a chart shown, the table comes from the chart's own run and cannot be cancelled;
    // otherwise it is the last grid run's table, whose row reading can be.
    const std::optional<ExportTable> table = m_model.showsChart()
                                                 ? m_model.chartTable(StatReport::Current(), chartPicture())
                                                 : m_model.exportTable(StatReport::Current());
    if (!table)
        return; // the user cancelled reading the rows
    const ReportDocument document = StatReportDocument::Document(*table);
    // A preview shower set by tests or tools replaces the dialog entirely.
    if (m_showPreview) {
        m_showPreview(document);
        return;
    }
    // The receipt's preview: zoom, pages, print through the print dialog, PDF.
    ReportPreviewDialog dialog(document, this);
    // The document is named with the proposed export name for today.
    dialog.setDocumentName(m_model.proposedExportName(AppContext::instance().clock().today()));
    dialog.setWindowTitle(m_model.caption() + QStringLiteral(" - 打印预览"));
    dialog.exec();
}

void TfrmStatBase::exportGrid(ExportFormat format)
{
    // Excel, Word, Html and PDF all pass here with the same table as the print, built from the
    // last grid run and its conditions.
    const std::optional<ExportTable> table = m_model.exportTable(StatReport::Current());
    if (!table)
        return; // the user cancelled reading the rows
    // The chooser is empty unless setSaveFileChooser set it; it goes to ExportAs with the table
    // and the name.
    ExportRunner::ExportAs(this, format, *table, m_model.proposedExportName(AppContext::instance().clock().today()),
                           m_chooseFile);
}
