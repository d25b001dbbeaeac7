#pragma once

#include "masterdata/TfrmNameList.h"

// "收款方式": the list in table tb_PayType.
class TfrmPayType final : public TfrmNameList
{
    Q_OBJECT
public:
    explicit TfrmPayType(QWidget *parent = nullptr) : TfrmNameList(NameListKind::PayType(), parent) {}
};
