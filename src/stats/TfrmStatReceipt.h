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
    void prepareGrids() override;
    // The lines shown belonged to a row of the result before.
    void resultReplaced() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QSplitter *splResult;
    QGroupBox *gbInfo;
    QGroupBox *gbDetail;
    StringGrid *sgMain;
    StringGrid *sgDetail;
};
