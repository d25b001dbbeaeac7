#pragma once

#include "stats/TfrmStatBase.h"

class StringGrid;

// "销量统计": quantity and amount summed per product, unit and price over the
// receipts that satisfy the conditions, with the number of groups and the
// grand total.
class TfrmStatSale : public TfrmStatBase
{
    Q_OBJECT
public:
    explicit TfrmStatSale(QWidget *parent = nullptr);

protected:
    SqlText statement() const override;
    StatResult fillResult(const DataSet &query) override;
    StatChartData chartData(const DataSet &query) const override;
    void prepareGrids() override;
    void showChart(bool chart) override;
    StringGrid *exportedGrid() const override { return sg1; }
    const QList<StatColumn> &exportedColumns() const override;

private:
    StringGrid *sg1;
};
