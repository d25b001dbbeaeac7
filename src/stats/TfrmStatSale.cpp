/*
 * Sets up the sales statistic on the shared base: one result grid built from the model's columns
 * and registered as the result, with the chart beneath it hidden.
 */
#include "stats/TfrmStatSale.h"

#include "stats/StatChartView.h"
#include "ui/StringGrid.h"

#include <QGroupBox>
#include <QVBoxLayout>

TfrmStatSale::TfrmStatSale(QWidget *parent) : TfrmStatBase(parent, StatKinds::Sales())
{
    setObjectName(QStringLiteral("TfrmStatSale"));
    auto *layout = new QVBoxLayout(gbResult);
    layout->setContentsMargins(4, 4, 4, 4);
    sg1 = makeGrid(gbResult, "sg1", model().columns());
    sg1->setShowGrid(true);
    layout->addWidget(sg1);
    setResultGrid(sg1);
    layout->addWidget(dbcht1);
    dbcht1->hide();
}
