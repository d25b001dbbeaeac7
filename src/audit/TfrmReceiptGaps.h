#pragma once

#include "audit/AuditWindowBase.h"
#include "audit/ReceiptGapsModel.h"

class QCheckBox;
class QLineEdit;

// The receipt number check "断号检查", for administrators: the range, the
// prefix (edtPrefix) and whether the numbers carry the date part
// (chkDatePart), both proposed from the numbering settings; "查询" lists
// every missing number with what the log knows of it and every voided one
// with its reason, and the three exports write the list. The window is a
// view on a ReceiptGapsModel.
class TfrmReceiptGaps : public AuditWindowBase
{
    Q_OBJECT
public:
    explicit TfrmReceiptGaps(QWidget *parent = nullptr);

    const ReceiptGapsModel &model() const { return m_model; }

    void FormShow() override;
    void btnQueryClick() override;

protected:
    ExportTable exportTable() const override { return m_model.exportTable(); }
    QString proposedExportName(const QDate &today) const override
    {
        return ReceiptGapsModel::ProposedExportName(today);
    }
    void sortRows(int column, Qt::SortOrder order) override { m_model.sortRows(column, order); }

private:
    QLineEdit *edtPrefix;
    QCheckBox *chkDatePart;
    ReceiptGapsModel m_model;
};
