#pragma once

#include "masterdata/TfrmNameList.h"

// "产品单位": the list in table tb_ProductUnit.
class TfrmProductUnit final : public TfrmNameList
{
    Q_OBJECT
public:
    explicit TfrmProductUnit(QWidget *parent = nullptr) : TfrmNameList(NameListKind::ProductUnit(), parent) {}
};
