#pragma once

#include "masterdata/TfrmNameList.h"

// "交款单位": the list in table tb_PayUnit.
class TfrmPayUnit final : public TfrmNameList
{
    Q_OBJECT
public:
    explicit TfrmPayUnit(QWidget *parent = nullptr) : TfrmNameList(NameListKind::PayUnit(), parent) {}
};
