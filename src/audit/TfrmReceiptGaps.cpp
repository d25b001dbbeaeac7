/*
 * Ties the receipt gap window's widgets to a ReceiptGapsModel. The constructor adds the prefix and
 * date part conditions and greys voided lines. FormShow loads the model's proposals into the
 * fields. btnQueryClick copies the fields into the model and shows its lines only when the check
 * ran.
 */
#include "audit/TfrmReceiptGaps.h"

#include "core/AppContext.h"
#include "core/Clock.h"
#include "receipts/ReceiptNOSettings.h"
#include "ui/GridPalette.h"
#include "ui/StringGrid.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLineEdit>

TfrmReceiptGaps::TfrmReceiptGaps(QWidget *parent)
    : AuditWindowBase(parent, ReceiptGapsModel::Caption(), ReceiptGapsModel::Columns(), QString())
{
    setObjectName(QStringLiteral("TfrmReceiptGaps"));
    showRows({}, m_model.resultCaption());

    edtPrefix = new QLineEdit(gbCondition);
    edtPrefix->setObjectName(QStringLiteral("edtPrefix"));
    // The prefix cannot be typed longer than the numbering settings allow.
    edtPrefix->setMaxLength(ReceiptNOSettings::MaxPreCustomLength);
    edtPrefix->setMinimumWidth(120);
    addCondition(QStringLiteral("编号前缀:"), edtPrefix);
    chkDatePart = new QCheckBox(QStringLiteral("编号含日期(yyMMdd)"), gbCondition);
    chkDatePart->setObjectName(QStringLiteral("chkDatePart"));
    // The check box carries its own text, so no label is placed before it.
    addCondition(QString(), chkDatePart);
    // Voided numbers are kept receipts: greyed, so the missing ones stand out.
    sgList->setTextColorProvider([this](int, int row) {
        // Grid row r is model entry r - 1; the caption row, rows beyond the entries and missing
        // lines get an invalid QColor.
        return row >= 1 && row <= m_model.entries().size()
                       && m_model.entries().at(row - 1).kind == ReceiptGapsModel::Entry::Kind::Voided
                   ? GridPalette::SetAside(GridPalette::Kind::List).text
                   : QColor();
    });
}

void TfrmReceiptGaps::FormShow()
{
    m_model.prepare(AppContext::instance().clock().today());
    deBegin->setDate(m_model.from);
    deEnd->setDate(m_model.to);
    edtPrefix->setText(m_model.prefix);
    chkDatePart->setChecked(m_model.datePart);
}

void TfrmReceiptGaps::btnQueryClick()
{
    m_model.from = deBegin->date();
    m_model.to = deEnd->date();
    m_model.prefix = edtPrefix->text();
    m_model.datePart = chkDatePart->isChecked();
    // A refused or cancelled check leaves the grid as it was.
    if (m_model.run())
        showRows(m_model.gridRows(), m_model.resultCaption());
}
