#pragma once

#include "stats/TfrmStatBase.h"

class QGroupBox;
class QSplitter;
class StringGrid;

// "收据统计": the receipts that satisfy the conditions with count and total,
// and the lines of the receipt clicked in the result.
class TfrmStatReceipt : public TfrmStatBase
{
    Q_OBJECT
public:
    explicit TfrmStatReceipt(QWidget *parent = nullptr);

    // Fills the detail grid with the lines of the current receipt.
    void sgMainClick();

protected:
    SqlText statement() const override;
    StatResult fillResult(const DataSet &query) override;
    StatChartData chartData(const DataSet &query) const override;
    void prepareGrids() override;
    void showChart(bool chart) override;
    StringGrid *exportedGrid() const override { return sgMain; }
    const QList<StatColumn> &exportedColumns() const override;

private:
    QSplitter *splResult;
    QGroupBox *gbInfo;
    QGroupBox *gbDetail;
    StringGrid *sgMain;
    StringGrid *sgDetail;
};
