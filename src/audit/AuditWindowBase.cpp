/*
 * Builds the layout both audit windows share: a condition group with a date range row and a button
 * row, and a result group holding a read-only grid that selects whole rows and whose columns come
 * from the given StatColumn list. Subclasses extend the two rows through addCondition and
 * addButton, and each call rebuilds the Tab chain with orderTabs. Subclasses also supply the
 * query, the export table, the proposed file name and the row sorting. The grid's sorted signal is
 * forwarded to sortRows, and each export button goes through exportRows to ExportRunner together
 * with the chooser held in m_chooseFile.
 */
#include "audit/AuditWindowBase.h"

#include "core/AppContext.h"
#include "core/Clock.h"
#include "ui/DateField.h"
#include "ui/ErrorBoundary.h"
#include "ui/KeyShortcuts.h"
#include "ui/StringGrid.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

AuditWindowBase::AuditWindowBase(QWidget *parent, const QString &caption, const QList<StatColumn> &columns,
                                 const QString &resultCaption)
    : FormWindow(parent)
{
    setWindowTitle(caption);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(4, 4, 4, 4);

    gbCondition = new QGroupBox(QStringLiteral("查询条件"), this);
    gbCondition->setObjectName(QStringLiteral("gbCondition"));
    auto *rows = new QVBoxLayout(gbCondition);
    rows->setSpacing(8);
    m_conditions = new QHBoxLayout;
    m_conditions->setSpacing(6);
    m_buttons = new QHBoxLayout;
    m_buttons->setSpacing(6);
    // The stretch comes first so the buttons sit at the right end of the row; addButton places its
    // buttons relative to btnQuery, not to this stretch.
    m_buttons->addStretch(1);
    rows->addLayout(m_conditions);
    rows->addLayout(m_buttons);

    deBegin = new DateField(gbCondition);
    deBegin->setObjectName(QStringLiteral("deBegin"));
    deEnd = new DateField(gbCondition);
    deEnd->setObjectName(QStringLiteral("deEnd"));
    m_conditions->addWidget(new QLabel(QStringLiteral("日期:"), gbCondition));
    m_conditions->addWidget(deBegin);
    m_conditions->addWidget(new QLabel(QStringLiteral("至"), gbCondition));
    m_conditions->addWidget(deEnd);
    // This trailing stretch must stay the last item of the row, because addCondition inserts just
    // before it.
    m_conditions->addStretch(1);

    btnQuery = makeButton("btnQuery", QStringLiteral("查询"));
    btnQuery->setDefault(true);
    setDefaultButton(btnQuery);
    KeyShortcuts::PressOnKeys(this, QKeySequence(Qt::Key_F5), btnQuery);
    btnExportExcel = makeButton("btnExportExcel", QStringLiteral("导出Excel"));
    btnExportDoc = makeButton("btnExportDoc", QStringLiteral("导出Word"));
    btnExportHtml = makeButton("btnExportHtml", QStringLiteral("导出Html"));
    for (QPushButton *b : {btnQuery, btnExportExcel, btnExportDoc, btnExportHtml})
        m_buttons->addWidget(b);
    outer->addWidget(gbCondition);

    gbResult = new QGroupBox(resultCaption, this);
    gbResult->setObjectName(QStringLiteral("gbResult"));
    auto *result = new QVBoxLayout(gbResult);
    result->setContentsMargins(2, 2, 2, 2);
    sgList = new StringGrid(gbResult);
    sgList->setObjectName(QStringLiteral("sgList"));
    sgList->setRowSelect(true);
    sgList->setEditable(false);
    // Count, captions and widths all come from the same columns list, so grid column c is always
    // columns.at(c).
    sgList->setColCount(int(columns.size()));
    sgList->setCaptions(StatColumns::Headers(columns));
    for (int c = 0; c < columns.size(); ++c)
        sgList->setColWidth(c, columns.at(c).width);
    result->addWidget(sgList);
    outer->addWidget(gbResult, 1);

    using ErrorBoundary::guarded;
    // guarded wraps each handler, so an AppError thrown by a click is caught by the boundary and
    // its message shown, and only that action ends.
    connect(btnQuery, &QPushButton::clicked, this, guarded([this] { btnQueryClick(); }));
    connect(btnExportExcel, &QPushButton::clicked, this, guarded([this] { btnExportExcelClick(); }));
    connect(btnExportDoc, &QPushButton::clicked, this, guarded([this] { btnExportDocClick(); }));
    connect(btnExportHtml, &QPushButton::clicked, this, guarded([this] { btnExportHtmlClick(); }));
    // The grid sorts only what it shows; forwarding column and order keeps the subclass's rows in
    // the same order, which the exports and the grid row to row index lookups rely on.
    connect(sgList, &StringGrid::sorted, this, [this](int column, Qt::SortOrder order) { sortRows(column, order); });
    // Runs once on the base layout; addCondition and addButton call it again as the subclass adds
    // widgets.
    orderTabs();
}

QPushButton *AuditWindowBase::makeButton(const char *objectName, const QString &text)
{
    auto *button = new QPushButton(text, gbCondition);
    button->setObjectName(QString::fromLatin1(objectName));
    button->setMinimumWidth(90);
    return button;
}

void AuditWindowBase::addCondition(const QString &label, QWidget *field)
{
    // Worked example: a fresh row holds the 日期 label, deBegin, the 至 label, deEnd and the stretch,
    // 5 items, so at = 4; the spacing goes to 4, the label to 5, the field to 6, and the stretch
    // moves to 7.
    int at = m_conditions->count() - 1; // before the stretch
    m_conditions->insertSpacing(at++, 14);
    if (!label.isEmpty()) {
        auto *caption = new QLabel(label, gbCondition);
        // Its mnemonic, if the label text has one, moves focus to the field.
        caption->setBuddy(field);
        m_conditions->insertWidget(at++, caption);
    }
    m_conditions->insertWidget(at, field);
    orderTabs();
}

void AuditWindowBase::addButton(QPushButton *button)
{
    // btnQuery's index is looked up on each call, so every added button lands just before 查询 and
    // the buttons keep the order they were added in.
    m_buttons->insertWidget(m_buttons->indexOf(btnQuery), button);
    orderTabs();
}

void AuditWindowBase::orderTabs()
{
    QList<QWidget *> chain;
    for (const QHBoxLayout *row : {m_conditions, m_buttons})
        for (int i = 0; i < row->count(); ++i)
            if (QWidget *w = row->itemAt(i)->widget(); w && (w->focusPolicy() & Qt::TabFocus))
                chain.append(w);
    chain.append(sgList);
    // Linking each neighbour pair in turn sets the whole chain from the first field through the
    // buttons into sgList.
    for (qsizetype i = 1; i < chain.size(); ++i)
        setTabOrder(chain.at(i - 1), chain.at(i));
}

void AuditWindowBase::showRows(const QList<QStringList> &rows, const QString &resultCaption)
{
    // The rows are shown in the order given; the caption replaces the group title set in the
    // constructor.
    sgList->setDataRows(rows);
    gbResult->setTitle(resultCaption);
}

void AuditWindowBase::exportRows(ExportFormat format)
{
    // The proposed name uses the context clock's today, so a clock installed into AppContext
    // changes it; the chooser is passed as setSaveFileChooser last set it.
    ExportRunner::ExportAs(this, format, exportTable(), proposedExportName(AppContext::instance().clock().today()),
                           m_chooseFile);
}
