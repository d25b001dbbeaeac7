#pragma once

#include "masterdata/TfrmNameList.h"

// "会计": the list in table tb_Accountant.
class TfrmAccountant final : public TfrmNameList
{
    Q_OBJECT
public:
    explicit TfrmAccountant(QWidget *parent = nullptr) : TfrmNameList(NameListKind::Accountant(), parent) {}
};
