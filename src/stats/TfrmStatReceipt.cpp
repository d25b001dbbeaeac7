#include "stats/TfrmStatReceipt.h"

#include "stats/StatChartView.h"
#include "ui/ErrorBoundary.h"
#include "ui/StringGrid.h"

#include <QEvent>
#include <QGroupBox>
#include <QSplitter>
#include <QVBoxLayout>

TfrmStatReceipt::TfrmStatReceipt(QWidget *parent) : TfrmStatBase(parent, StatKinds::Receipts())
{
    setObjectName(QStringLiteral("TfrmStatReceipt"));
    auto *layout = new QVBoxLayout(gbResult);
    layout->setContentsMargins(4, 4, 4, 4);
    splResult = new QSplitter(Qt::Vertical, gbResult);
    splResult->setObjectName(QStringLiteral("splResult"));
    splResult->setChildrenCollapsible(false);
    layout->addWidget(splResult);

    gbInfo = new QGroupBox(QStringLiteral("收据信息"), splResult);
    gbInfo->setObjectName(QStringLiteral("gbInfo"));
    auto *info = new QVBoxLayout(gbInfo);
    info->setContentsMargins(2, 2, 2, 2);
    sgMain = makeGrid(gbInfo, "sgMain", model().columns());
    info->addWidget(sgMain);
    setResultGrid(sgMain);
    dbcht1->setParent(gbInfo);
    info->addWidget(dbcht1);
    dbcht1->hide();

    gbDetail = new QGroupBox(QStringLiteral("收据明细"), splResult);
    gbDetail->setObjectName(QStringLiteral("gbDetail"));
    auto *detail = new QVBoxLayout(gbDetail);
    detail->setContentsMargins(2, 2, 2, 2);
    sgDetail = makeGrid(gbDetail, "sgDetail", StatColumns::DetailGrid());
    detail->addWidget(sgDetail);
    splResult->setStretchFactor(0, 3);
    splResult->setStretchFactor(1, 2);

    sgMain->viewport()->installEventFilter(this);
    connect(sgMain, &StringGrid::click, this, ErrorBoundary::guarded([this] { sgMainClick(); }));
    // A move of the current row with the keyboard counts as a click.
    connect(sgMain, &StringGrid::keyUp, this, ErrorBoundary::guarded([this](int key) {
                if (StringGrid::IsListMoveKey(key))
                    sgMainClick();
            }));
}

void TfrmStatReceipt::prepareGrids()
{
    TfrmStatBase::prepareGrids();
    prepareGrid(sgDetail, StatColumns::DetailGrid());
}

void TfrmStatReceipt::resultReplaced()
{
    sgDetail->setDataRows({});
}

bool TfrmStatReceipt::eventFilter(QObject *watched, QEvent *event)
{
    // A click in a result without rows hits no cell, so the grid reports no
    // click: it still asks for the lines of no receipt, which clears them.
    if (watched == sgMain->viewport() && event->type() == QEvent::MouseButtonRelease && sgMain->rowCount() <= 1)
        ErrorBoundary::guarded([this] { sgMainClick(); })();
    return TfrmStatBase::eventFilter(watched, event);
}

void TfrmStatReceipt::sgMainClick()
{
    // The number as the clicked row shows it; no row: the empty number.
    const int row = sgMain->row();
    const StatResult lines =
        model().receiptLines(row >= 1 ? sgMain->cells(model().kind().receiptNOColumn, row) : QString());
    sgDetail->setDataRows(lines.rows);
}
