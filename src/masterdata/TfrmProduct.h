#pragma once

#include "masterdata/ProductModel.h"
#include "masterdata/TfrmBaseForm.h"

class QComboBox;
class QToolButton;

// "产品管理": the products with code, unit, price and remark. The base
// window with a price field (signed decimals only), a code field and the
// unit and remark drop-downs, each with a refresh picture that refills it
// from its list.
class TfrmProduct final : public TfrmBaseForm
{
    Q_OBJECT
public:
    explicit TfrmProduct(QWidget *parent = nullptr);

    ProductModel &model() { return m_model; }

protected:
    void FormShow() override;
    void sgListClick() override;
    void btnAddClick() override;
    void btnUpdateClick() override;
    void btnDeleteClick() override;
    void btnCleanClick() override;
    void imgRefreshProUnitClick();
    void imgRefreshRemarkClick();

private:
    void InitGrid();
    void showList();
    void showState();
    void readFields();

    QLineEdit *edtPrice;
    QLineEdit *edtCode;
    QComboBox *cbUnit;
    QComboBox *cbRemark;
    QToolButton *imgRefreshProUnit;
    QToolButton *imgRefreshRemark;
    ProductModel m_model;
};
