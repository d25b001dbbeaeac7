/*
 * Holds the state behind the account window: the Input shown in the fields, the Record last
 * selected or read, the login, the rights for the selected row, and the enabled flags. show must
 * run first, because add checks the stored power and select computes rights from the stored user.
 * Each action reads Input into Record, trimmed and with the password hashed, checks it, calls
 * MyHelper, and shows a hint. On success it reloads the list and resets the input. Every change to
 * state that the window must show ends in changed.
 */
#include "masterdata/UserModel.h"

#include "core/LoginState.h"
#include "masterdata/HintTexts.h"
#include "masterdata/UserHelper.h"
#include "storage/ADOHelper.h"
#include "storage/InputText.h"
#include "storage/MD5Helper.h"

using MyHelper::TrimBlanks;

UserModel::UserModel(QObject *parent) : EditModel(parent)
{
    // The starting choices are the first items: administrator power and active status.
    m_input.power = PowerItems().first();
    m_input.status = StatusItems().first();
}

QStringList UserModel::PowerItems()
{
    return {LoginState::AdministratorPower(), LoginState::OrdinaryPower()};
}

QStringList UserModel::StatusItems()
{
    return {MyHelper::ActiveStatus(), MyHelper::InactiveStatus()};
}

void UserModel::show(const QString &currentUser, const QString &currentPower)
{
    // The login first, every right closed until the list has been read: a
    // list that cannot be read leaves nothing open, whatever an earlier
    // showing allowed.
    m_currentUser = currentUser;
    m_currentPower = currentPower;
    m_rights = {};
    m_addEnabled = m_updateEnabled = m_deleteEnabled = false;
    Q_EMIT changed();
    reload();
    // After the list is read, only an administrator may add.
    m_addEnabled = isAdministrator();
    Q_EMIT changed();
}

bool UserModel::isAdministrator() const
{
    return m_currentPower == LoginState::AdministratorPower();
}

void UserModel::reload()
{
    // A list that failed or was cancelled leaves the one shown as it was.
    std::optional<QList<UserRow>> rows =
        ADOHelper::ReadLong(QStringLiteral("正在读取用户列表…"), [] { return MyHelper::LoadUserList(); });
    if (!rows)
        return;
    m_rows = std::move(*rows);
    Q_EMIT listReloaded();
}

void UserModel::select(const std::optional<UserRow> &row)
{
    // With no row, nothing changes. Otherwise every flag closes first and reopens from RowRights
    // for this login and the clicked user name; add stays closed while a row is selected.
    if (!row)
        return;
    m_listsEnabled = false;
    m_userNameEnabled = false;
    m_record.userName = row->userName;
    m_record.id = row->id;
    m_record.realName = row->realName;
    m_record.power = row->power;
    m_record.status = row->status;
    m_input.userName = row->userName;
    m_input.realName = row->realName;
    m_input.power = row->power;
    m_input.status = row->status;
    m_addEnabled = false;
    m_rights = RowRights(m_currentUser, m_currentPower, row->userName);
    m_listsEnabled = m_rights.manage;
    m_deleteEnabled = m_rights.manage;
    m_updateEnabled = m_rights.change;
    Q_EMIT changed();
}

void UserModel::ReadInput()
{
    m_record.userName = TrimBlanks(m_input.userName);
    m_record.realName = TrimBlanks(m_input.realName);
    // An empty password is hashed too; update ignores that hash when the password field is blank.
    m_record.pwd = MD5Helper::MD5String(TrimBlanks(m_input.password));
    m_record.power = TrimBlanks(m_input.power);
    m_record.status = TrimBlanks(m_input.status);
}

void UserModel::ResetInput()
{
    m_addEnabled = isAdministrator();
    m_updateEnabled = false;
    m_deleteEnabled = false;
    m_userNameEnabled = true;
    m_listsEnabled = true;
    m_rights = {};
    m_input = Input{};
    m_input.power = PowerItems().first();
    m_input.status = StatusItems().first();
    Q_EMIT changed();
}

bool UserModel::passwordsDiffer() const
{
    return TrimBlanks(m_input.password) != TrimBlanks(m_input.confirmation);
}

void UserModel::add()
{
    // Both the flag and the stored power are checked, so a flag left open cannot let a
    // non-administrator add.
    if (!m_addEnabled || !isAdministrator())
        return;
    ReadInput();
    if (m_record.userName.isEmpty()) {
        showHint(HintTexts::UserNameEmpty());
        return;
    }
    if (passwordsDiffer()) {
        showHint(HintTexts::PasswordsDiffer());
        return;
    }
    if (MyHelper::UserNameExists(m_record.userName)) {
        showHint(HintTexts::UserNameExists());
        return;
    }
    if (MyHelper::RealNameExists(m_record.realName)) {
        showHint(HintTexts::RealNameExists());
        return;
    }
    const Record &r = m_record;
    if (!MyHelper::InsertUser(r.userName, r.realName, r.pwd, r.power, r.status)) {
        showHint(HintTexts::AddFailed());
        return;
    }
    showHint(HintTexts::AddSucceeded());
    reload();
    ResetInput();
}

void UserModel::update()
{
    if (!m_updateEnabled)
        return;
    // The account clicked last keeps its login name, and its permission and
    // status unless the rules let this user manage it.
    const QString userName = m_record.userName;
    const QString power = m_record.power;
    const QString status = m_record.status;
    ReadInput();
    m_record.userName = userName;
    // For example, a user who may change but not manage their own account who picks another power
    // gets the stored power back.
    if (!m_rights.manage || m_record.power.isEmpty())
        m_record.power = power;
    if (!m_rights.manage || m_record.status.isEmpty())
        m_record.status = status;
    if (passwordsDiffer()) {
        showHint(HintTexts::PasswordsDiffer());
        return;
    }
    // Both password fields left empty keep the password the account has.
    const bool keepPassword = TrimBlanks(m_input.password).isEmpty();
    const Record &r = m_record;
    if (!MyHelper::UpdateUser(r.id, r.userName, r.realName, keepPassword ? std::nullopt : std::optional(r.pwd), r.power,
                              r.status)) {
        showHint(HintTexts::UpdateFailed());
        return;
    }
    showHint(HintTexts::UpdateSucceeded());
    reload();
    ResetInput();
}

void UserModel::remove()
{
    if (!m_deleteEnabled || !m_rights.manage)
        return;
    // The confirmation names the account, and declining leaves everything unchanged.
    if (!ADOHelper::AskDelete(QStringLiteral("用户“%1”").arg(m_record.userName)))
        return;
    if (!MyHelper::DeleteUser(m_record.id)) {
        showHint(HintTexts::DeleteFailed());
        return;
    }
    showHint(HintTexts::DeleteSucceeded());
    reload();
    m_updateEnabled = false;
    m_deleteEnabled = false;
    ResetInput();
}
