/*
 * Ties the operation log window's widgets to an AuditLogModel. The constructor adds the account,
 * action and receipt number conditions and the 校验日志 button to the shared layout. FormShow reloads
 * the proposed range and the account list. btnQueryClick copies every field into the model and
 * refreshes the grid only when the query succeeds. A double click shows the selected row's detail,
 * and verification runs the model's chain check on BackgroundWork with progress and cancellation.
 */
#include "audit/TfrmAuditLog.h"

#include "core/AppContext.h"
#include "core/Clock.h"
#include "ui/BackgroundWork.h"
#include "ui/ErrorBoundary.h"
#include "ui/StringGrid.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

TfrmAuditLog::TfrmAuditLog(QWidget *parent)
    : AuditWindowBase(parent, AuditLogModel::Caption(), AuditLogModel::Columns(), QString())
{
    setObjectName(QStringLiteral("TfrmAuditLog"));
    // The base got an empty result caption, so the model's initial caption is set here, over an
    // empty list.
    showRows({}, m_model.resultCaption());

    cbUser = new QComboBox(gbCondition);
    cbUser->setObjectName(QStringLiteral("cbUser"));
    cbUser->setEditable(true);
    // NoInsert keeps typed names out of the item list, so a name typed for one query does not
    // become a choice.
    cbUser->setInsertPolicy(QComboBox::NoInsert);
    cbUser->setMinimumWidth(130);
    addCondition(QStringLiteral("用户:"), cbUser);
    cbAction = new QComboBox(gbCondition);
    cbAction->setObjectName(QStringLiteral("cbAction"));
    cbAction->addItems(AuditLogModel::ActionChoices());
    cbAction->setMinimumWidth(120);
    addCondition(QStringLiteral("操作:"), cbAction);
    edtReceiptNO = new QLineEdit(gbCondition);
    edtReceiptNO->setObjectName(QStringLiteral("edtReceiptNO"));
    edtReceiptNO->setMinimumWidth(150);
    addCondition(QStringLiteral("收据编号:"), edtReceiptNO);

    btnVerify = makeButton("btnVerify", QStringLiteral("校验日志"));
    addButton(btnVerify);

    using ErrorBoundary::guarded;
    connect(btnVerify, &QPushButton::clicked, this, guarded([this] { btnVerifyClick(); }));
    connect(sgList, &StringGrid::dblClick, this, guarded([this] { sgListDblClick(); }));
}

void TfrmAuditLog::FormShow()
{
    m_model.prepare(AppContext::instance().clock().today());
    deBegin->setDate(m_model.from);
    deEnd->setDate(m_model.to);
    // The accounts of now; a name no longer in the list can still be typed.
    const QString typed = cbUser->currentText();
    cbUser->clear();
    // The empty first item is the choice that queries every account.
    cbUser->addItem(QString());
    cbUser->addItems(AuditLogModel::AccountChoices());
    // Restores the text from before clear, so a typed name survives a new showing.
    cbUser->setCurrentText(typed);
}

void TfrmAuditLog::btnQueryClick()
{
    m_model.from = deBegin->date();
    m_model.to = deEnd->date();
    m_model.account = cbUser->currentText();
    m_model.action = cbAction->currentText();
    m_model.receiptNO = edtReceiptNO->text();
    // When the query fails or is refused, the grid keeps its previous rows and caption.
    if (m_model.query())
        showRows(m_model.gridRows(), m_model.resultCaption());
}

void TfrmAuditLog::sgListDblClick()
{
    const int row = sgList->selectedRow();
    // Grid row 0 holds the captions, so grid row r is model row r - 1; a row of 0 or below is
    // ignored.
    if (row > 0)
        m_model.showDetail(row - 1);
}

void TfrmAuditLog::btnVerifyClick()
{
    if (!AuditLogModel::MayCheck())
        return;
    // Stays empty unless the work assigns it, and only a filled outcome is reported.
    std::optional<AuditLog::Verification> outcome;
    BackgroundWork::Run(
        this,
        {QStringLiteral("校验日志"), QStringLiteral("正在校验操作日志，请稍候…"), QStringLiteral("dlgVerifyProgress")},
        [&outcome](BackgroundWork::Progress &progress) {
            outcome = AuditLogModel::CheckChain([&progress](qint64 checked, qint64 total) {
                progress.report(checked, total);
                // Returning false once the user cancels lets CheckChain stop early.
                return !progress.cancelled();
            });
        });
    if (outcome)
        AuditLogModel::ReportCheck(*outcome);
}
