#include "stats/TfrmStatReceipt.h"

#include "storage/ADOHelper.h"
#include "storage/DataSet.h"
#include "ui/ErrorBoundary.h"
#include "stats/StatChartView.h"
#include "stats/StatQueries.h"
#include "ui/StringGrid.h"

#include <QGroupBox>
#include <QSplitter>
#include <QVBoxLayout>

TfrmStatReceipt::TfrmStatReceipt(QWidget *parent) : TfrmStatBase(parent, QStringLiteral("收据统计"))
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
    sgMain = makeGrid(gbInfo, "sgMain", StatColumns::ReceiptGrid());
    info->addWidget(sgMain);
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

    connect(sgMain, &StringGrid::click, this, ErrorBoundary::guarded([this] { sgMainClick(); }));
    // A move of the current row with the keyboard counts as a click.
    connect(sgMain, &StringGrid::keyUp, this, ErrorBoundary::guarded([this](int key) {
                switch (key) {
                case Qt::Key_Up:
                case Qt::Key_Down:
                case Qt::Key_PageUp:
                case Qt::Key_PageDown:
                case Qt::Key_Home:
                case Qt::Key_End:
                    sgMainClick();
                    break;
                default:
                    break;
                }
            }));
}

SqlText TfrmStatReceipt::statement() const
{
    return StatQueries::ReceiptStatistics(conditions());
}

StatResult TfrmStatReceipt::fillResult(const DataSet &query)
{
    StatResult result = StatResults::Receipts(query);
    sgMain->setDataRows(result.rows);
    return result;
}

StatChartData TfrmStatReceipt::chartData(const DataSet &query) const
{
    return StatResults::ReceiptChart(query);
}

void TfrmStatReceipt::prepareGrids()
{
    prepareGrid(sgMain, StatColumns::ReceiptGrid());
    prepareGrid(sgDetail, StatColumns::DetailGrid());
}

void TfrmStatReceipt::showChart(bool chart)
{
    sgMain->setVisible(!chart);
    dbcht1->setVisible(chart);
}

const QList<StatColumn> &TfrmStatReceipt::exportedColumns() const
{
    return StatColumns::ReceiptGrid();
}

void TfrmStatReceipt::sgMainClick()
{
    const int row = sgMain->row();
    const QString receiptNO = row >= 1 ? sgMain->cells(1, row) : QString();
    DataSet query;
    ADOHelper::GetQuery(query, StatQueries::ReceiptLines(receiptNO));
    const StatResult lines = StatResults::ReceiptLines(query);
    sgDetail->setDataRows(lines.rows);
}
