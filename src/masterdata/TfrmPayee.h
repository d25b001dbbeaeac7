#pragma once

#include "masterdata/TfrmNameList.h"

// "收款人": the list in table tb_Payee.
class TfrmPayee final : public TfrmNameList
{
    Q_OBJECT
public:
    explicit TfrmPayee(QWidget *parent = nullptr) : TfrmNameList(NameListKind::Payee(), parent) {}
};
