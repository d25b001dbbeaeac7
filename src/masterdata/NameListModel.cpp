/*
 * Holds the state of one name-list window and carries out its actions. The window feeds a clicked
 * row to select and the typed name into m_nameText. add and update first run checkInput, while
 * remove first asks for confirmation. Each then calls the database operation and shows a hint, and
 * on success reloads the list and clears the field. afterChange also disables update and delete
 * for the kinds that ask for it. The list is read through ADOHelper::ReadLong, so a failed or
 * cancelled read keeps the rows already held.
 */
#include "masterdata/NameListModel.h"

#include "masterdata/HintTexts.h"
#include "masterdata/NameListHelper.h"
#include "storage/ADOHelper.h"
#include "storage/InputText.h"

NameListModel::NameListModel(NameListKind kind, QObject *parent) : EditModel(parent), m_kind(std::move(kind))
{
}

QString NameListModel::countCaption() const
{
    return QStringLiteral("记录总数: ") + QString::number(m_rows.size());
}

void NameListModel::show()
{
    reload();
}

void NameListModel::reload()
{
    // A list that failed or was cancelled leaves the one shown as it was.
    std::optional<QList<NameRow>> rows = ADOHelper::ReadLong(
        QStringLiteral("正在读取列表…"), [table = m_kind.table] { return MyHelper::LoadNameList(table); });
    if (!rows)
        return;
    m_rows = std::move(*rows);
    Q_EMIT listReloaded();
}

void NameListModel::select(const std::optional<NameRow> &row)
{
    // An empty selection changes nothing, and the fields keep their values.
    if (!row)
        return;
    m_id = row->id;
    m_name = row->name;
    m_nameText = row->name;
    m_updateEnabled = true;
    m_deleteEnabled = true;
    Q_EMIT changed();
}

bool NameListModel::checkInput()
{
    // The trimmed name goes to m_name for the statement, while the typed text stays as entered.
    m_name = MyHelper::TrimBlanks(m_nameText);
    if (!m_name.isEmpty())
        return true;
    showHint(HintTexts::FillInName());
    Q_EMIT focusRequested(QStringLiteral("edtName"));
    return false;
}

void NameListModel::clearInput()
{
    m_nameText.clear();
    Q_EMIT changed();
}

void NameListModel::add()
{
    if (!checkInput())
        return;
    if (MyHelper::NameExists(m_kind.table, m_name)) {
        showHint(HintTexts::NameExists(m_name));
        return;
    }
    if (!MyHelper::InsertName(m_kind.table, m_name)) {
        showHint(HintTexts::AddFailed());
        return;
    }
    showHint(HintTexts::AddSucceeded());
    reload();
    clearInput();
}

void NameListModel::update()
{
    if (!checkInput())
        return;
    if (!MyHelper::UpdateName(m_kind.table, m_id, m_name)) {
        showHint(HintTexts::UpdateFailed());
        return;
    }
    showHint(HintTexts::UpdateSucceeded());
    afterChange();
}

void NameListModel::remove()
{
    // Named as the list shows the entry of that ID: the name field may hold
    // something else by now.
    QString named = m_name;
    // If several rows match, the last one wins; if none does, the name from the last check or
    // selection is used.
    for (const NameRow &row : std::as_const(m_rows))
        if (row.id == m_id)
            named = row.name;
    if (!ADOHelper::AskDelete(QStringLiteral("“%1”").arg(named)))
        return;
    if (!MyHelper::DeleteName(m_kind.table, m_id)) {
        showHint(HintTexts::DeleteFailed());
        return;
    }
    showHint(HintTexts::DeleteSucceeded());
    afterChange();
}

void NameListModel::afterChange()
{
    reload();
    if (m_kind.disablesAfterChange) {
        m_updateEnabled = false;
        m_deleteEnabled = false;
    }
    clearInput();
}

void NameListModel::clean()
{
    clearInput();
}
