#pragma once

#include "masterdata/NameListModel.h"
#include "masterdata/TfrmBaseForm.h"

// The maintenance window of one name list: the base window bound to the
// list's table, caption and column caption through its NameListModel. The
// six windows (TfrmProductUnit ...) are this window with their own kind.
class TfrmNameList : public TfrmBaseForm
{
    Q_OBJECT
public:
    NameListModel &model() { return m_model; }

protected:
    TfrmNameList(const NameListKind &kind, QWidget *parent);

    void FormShow() override;
    void sgListClick() override;
    void btnAddClick() override;
    void btnUpdateClick() override;
    void btnDeleteClick() override;
    void btnCleanClick() override;

private:
    void InitGrid();
    void showList();
    void showState();
    void readFields();

    NameListModel m_model;
};
