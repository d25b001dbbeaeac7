#include "receipts/ReceiptListView.h"

#include "storage/ReceiptSql.h"

#include "receipts/ReceiptRange.h"
#include "receipts/ReceiptWindowModel.h"
#include "storage/TextColumns.h"
#include "ui/ErrorBoundary.h"
#include "ui/GridPalette.h"
#include "ui/LineEditKeyFilter.h"
#include "ui/StringGrid.h"
#include "ui/StringTableModel.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

ReceiptListView::ReceiptListView(ReceiptWindowModel &model, QWidget *parent)
    : QGroupBox(model.listCaption(), parent), m_model(model)
{
    setObjectName(QStringLiteral("gbList"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 6, 8, 8);
    layout->setSpacing(6);

    auto *bar = new QHBoxLayout;
    bar->setSpacing(6);
    bar->addWidget(new QLabel(QStringLiteral("显示范围："), this));
    m_cbListFilter = new QComboBox(this);
    m_cbListFilter->setObjectName(QStringLiteral("cbListFilter"));
    // Each entry carries its filter, so that nothing counts on the order.
    for (ReceiptRange::Filter filter : ReceiptRange::AllFilters)
        m_cbListFilter->addItem(ReceiptRange::FilterName(filter), int(filter));
    m_cbListFilter->setMinimumWidth(130);
    bar->addWidget(m_cbListFilter);
    bar->addSpacing(12);
    bar->addLayout(buildSearchBar());
    bar->addStretch(1);
    layout->addLayout(bar);
    // The template choice and printing on a row of their own: beside the
    // range and the search they would make the window wider than a
    // 1280-pixel screen.
    m_templateBar = new QHBoxLayout;
    m_templateBar->setSpacing(6);
    auto *printBar = new QHBoxLayout;
    printBar->addLayout(m_templateBar);
    printBar->addStretch(1);
    layout->addLayout(printBar);

    m_sgList = new StringGrid(this);
    m_sgList->setObjectName(QStringLiteral("sgList"));
    m_sgList->setRowSelect(true);
    m_sgList->setToolTip(QStringLiteral("双击或 Enter: 修改收据"));
    const QStringList captions = ReceiptWindowModel::ListCaptions();
    m_sgList->setColCount(int(captions.size()));
    m_sgList->setRowCount(2);
    m_sgList->setCaptions(captions);
    const QList<int> widths = ReceiptWindowModel::ListWidths();
    for (int c = 0; c < widths.size(); ++c)
        m_sgList->setColWidth(c, widths[c]);
    // The paying unit takes what a wide window has to spare.
    m_sgList->horizontalHeader()->setSectionResizeMode(4, QHeaderView::Stretch);
    m_sgList->setAlignmentProvider([](int, int) { return Qt::AlignCenter; });
    // A voided receipt stands out from the other rows in every column.
    m_sgList->setTextColorProvider([this](int, int row) {
        return m_sgList->cells(ReceiptWindowModel::StatusColumn, row) == ReceiptSql::VoidStatus()
                   ? GridPalette::SetAside(GridPalette::Kind::Receipt).text
                   : QColor();
    });
    m_sgList->setStyleSheet(GridPalette::StyleSheet(GridPalette::Kind::Receipt));
    layout->addWidget(m_sgList, 1);

    connect(&model, &ReceiptWindowModel::listChanged, this, &ReceiptListView::showList);
    connect(&model, &ReceiptWindowModel::listCounted, this, [this] { setTitle(m_model.listCaption()); });
    connect(&model, &ReceiptWindowModel::filterChanged, this, &ReceiptListView::showFilter);
    // Only the clerk's own choice reaches the handler; the program's own
    // selections are made with the box's signals blocked.
    connect(m_cbListFilter, &QComboBox::currentIndexChanged, this,
            ErrorBoundary::guarded([this] { cbListFilterChange(); }));
    for (QLineEdit *field : {m_edtListSearch, m_edtListMinMoney, m_edtListMaxMoney})
        connect(field, &QLineEdit::returnPressed, this, ErrorBoundary::guarded([this] { btnListSearchClick(); }));
    connect(m_btnListSearch, &QPushButton::clicked, this, ErrorBoundary::guarded([this] { btnListSearchClick(); }));
    showList();
}

QHBoxLayout *ReceiptListView::buildSearchBar()
{
    auto *bar = new QHBoxLayout;
    bar->setSpacing(6);
    m_edtListSearch = new QLineEdit(this);
    m_edtListSearch->setObjectName(QStringLiteral("edtListSearch"));
    m_edtListSearch->setPlaceholderText(QStringLiteral("收据编号/交款单位/备注"));
    m_edtListSearch->setClearButtonEnabled(true);
    // No longer than the widest column searched: a longer text is in none.
    m_edtListSearch->setMaxLength(TextColumns::ReceiptRemark.width);
    m_edtListSearch->setMinimumWidth(200);
    m_edtListSearch->setMaximumWidth(360);
    bar->addWidget(m_edtListSearch, 1);
    bar->addWidget(new QLabel(QStringLiteral("金额："), this));
    const auto moneyField = [this](const char *name) {
        auto *field = new QLineEdit(this);
        field->setObjectName(QString::fromLatin1(name));
        field->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        field->setFixedWidth(90);
        // Typed as the editor's amounts are: digits, one point, a leading minus.
        LineEditKeyFilter::attachNumberEditor(field);
        return field;
    };
    m_edtListMinMoney = moneyField("edtListMinMoney");
    bar->addWidget(m_edtListMinMoney);
    bar->addWidget(new QLabel(QStringLiteral("至"), this));
    m_edtListMaxMoney = moneyField("edtListMaxMoney");
    bar->addWidget(m_edtListMaxMoney);
    m_btnListSearch = new QPushButton(QStringLiteral("查询"), this);
    m_btnListSearch->setObjectName(QStringLiteral("btnListSearch"));
    bar->addWidget(m_btnListSearch);
    return bar;
}

void ReceiptListView::btnListSearchClick()
{
    m_model.applySearch(m_edtListSearch->text(), m_edtListMinMoney->text(), m_edtListMaxMoney->text());
}

void ReceiptListView::cbListFilterChange()
{
    m_model.changeFilter(ReceiptRange::ValidFilter(m_cbListFilter->currentData().toInt()));
}

void ReceiptListView::showFilter(ReceiptRange::Filter filter)
{
    const QSignalBlocker blocker(m_cbListFilter);
    m_cbListFilter->setCurrentIndex(m_cbListFilter->findData(int(filter)));
}

void ReceiptListView::showList()
{
    if (const std::shared_ptr<PagedRows> pages = m_model.listPages())
        m_sgList->tableModel()->setRowSource(pages);
    else
        m_sgList->setRowCount(1);
    // As after any refill, the first (newest) receipt is the selected one.
    if (m_model.listCount() > 0)
        m_sgList->setCurrentCell(1, 1);
    setTitle(m_model.listCaption());
}

QString ReceiptListView::selectedReceiptNO() const
{
    const int row = m_sgList->row();
    return row >= 1 ? m_sgList->cells(1, row) : QString();
}
