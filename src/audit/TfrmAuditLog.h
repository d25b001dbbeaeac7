#pragma once

#include "audit/AuditLogModel.h"
#include "audit/AuditWindowBase.h"

class QComboBox;
class QLineEdit;

// The operation log "操作日志", for administrators: the range and the
// conditions account (cbUser, editable, empty: every account), action
// (cbAction, "全部" first) and receipt number (edtReceiptNO, contained);
// "查询" lists the rows, a double click on one shows its whole detail,
// "校验日志" (btnVerify) checks the chain of the whole log off the
// interface thread with its progress shown, and the three exports write the
// list. The window is a view on an AuditLogModel.
class TfrmAuditLog : public AuditWindowBase
{
    Q_OBJECT
public:
    explicit TfrmAuditLog(QWidget *parent = nullptr);

    const AuditLogModel &model() const { return m_model; }

    void FormShow() override;
    void btnQueryClick() override;
    void btnVerifyClick();
    void sgListDblClick();

protected:
    ExportTable exportTable() const override { return m_model.exportTable(); }
    QString proposedExportName(const QDate &today) const override { return AuditLogModel::ProposedExportName(today); }
    void sortRows(int column, Qt::SortOrder order) override { m_model.sortRows(column, order); }

private:
    QComboBox *cbUser;
    QComboBox *cbAction;
    QLineEdit *edtReceiptNO;
    QPushButton *btnVerify;
    AuditLogModel m_model;
};
