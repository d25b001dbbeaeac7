#pragma once

#include "masterdata/TfrmNameList.h"

// "备注": the list in table tb_Remark.
class TfrmRemark final : public TfrmNameList
{
    Q_OBJECT
public:
    explicit TfrmRemark(QWidget *parent = nullptr) : TfrmNameList(NameListKind::Remark(), parent) {}
};
