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

private:
    StringGrid *sg1;
};
