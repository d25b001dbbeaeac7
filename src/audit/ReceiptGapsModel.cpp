#include "audit/ReceiptGapsModel.h"

#include "core/AdministratorRights.h"
#include "stats/ExportFormat.h"
#include "storage/InputText.h"

QStringList ReceiptGapsModel::CellsOf(const ReceiptGaps::Entry &entry)
{
    return {entry.number, ReceiptGaps::KindText(entry.kind), entry.note};
}

const QList<StatColumn> &ReceiptGapsModel::Columns()
{
    static const QList<StatColumn> columns{
        {QStringLiteral("收据编号"), 260, StatColumnKind::Text},
        {QStringLiteral("类别"), 80, StatColumnKind::Text},
        {QStringLiteral("说明"), 420, StatColumnKind::Text},
    };
    return columns;
}

void ReceiptGapsModel::prepare(const QDate &today)
{
    from = today.addMonths(-1);
    to = today;
    const ReceiptGaps::NumberShape shape = ReceiptGaps::SettingsShape();
    prefix = shape.prefix;
    datePart = shape.datePart;
}

bool ReceiptGapsModel::run()
{
    if (!RequireAdministrator())
        return false;
    m_entries.set(ReceiptGaps::Find(from, to, {MyHelper::TrimBlanks(prefix), datePart}));
    m_checked = true;
    return true;
}

QString ReceiptGapsModel::resultCaption() const
{
    if (!m_checked)
        return QStringLiteral("检查结果");
    qint64 missing = 0;
    qint64 voided = 0;
    for (const ReceiptGaps::Entry &entry : entries())
        (entry.kind == ReceiptGaps::Kind::Voided ? voided : missing) += entry.count;
    return QStringLiteral("检查结果（缺号 %1 个，作废 %2 个）").arg(missing).arg(voided);
}

QString ReceiptGapsModel::ProposedExportName(const QDate &today)
{
    return ExportFormats::ProposedName(Caption(), today);
}
