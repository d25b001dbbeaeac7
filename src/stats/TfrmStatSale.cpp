#include "stats/TfrmStatSale.h"

#include "stats/StatChartView.h"
#include "stats/StatQueries.h"
#include "ui/StringGrid.h"

#include <QGroupBox>
#include <QVBoxLayout>

TfrmStatSale::TfrmStatSale(QWidget *parent) : TfrmStatBase(parent, QStringLiteral("销量统计"))
{
    setObjectName(QStringLiteral("TfrmStatSale"));
    auto *layout = new QVBoxLayout(gbResult);
    layout->setContentsMargins(4, 4, 4, 4);
    sg1 = makeGrid(gbResult, "sg1", StatColumns::SaleGrid());
    sg1->setShowGrid(true);
    layout->addWidget(sg1);
    layout->addWidget(dbcht1);
    dbcht1->hide();
}

SqlText TfrmStatSale::statement() const
{
    return StatQueries::SaleStatistics(conditions());
}

StatResult TfrmStatSale::fillResult(const DataSet &query)
{
    StatResult result = StatResults::Sales(query);
    sg1->setDataRows(result.rows);
    return result;
}

StatChartData TfrmStatSale::chartData(const DataSet &query) const
{
    return StatResults::SaleChart(query);
}

void TfrmStatSale::prepareGrids()
{
    prepareGrid(sg1, StatColumns::SaleGrid());
}

void TfrmStatSale::showChart(bool chart)
{
    sg1->setVisible(!chart);
    dbcht1->setVisible(chart);
}

const QList<StatColumn> &TfrmStatSale::exportedColumns() const
{
    return StatColumns::SaleGrid();
}
