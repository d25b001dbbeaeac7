#pragma once

#include <QString>

// Who is logged in: the account's UserName as stored and its Power. Both are
// empty while nobody is logged in, which counts as ordinary rights.
class LoginState
{
public:
    static QString AdministratorPower() { return QStringLiteral("管理员"); }
    static QString OrdinaryPower() { return QStringLiteral("普通用户"); }
    // What administrators and ordinary users may do: the start page shows it,
    // and windows repeat it when an ordinary user tries an administrator's action.
    static QString PermissionSummary()
    {
        return QStringLiteral("1、管理员用户\r\n    （1）拥有管理用户帐号的权限\r\n    （2）可以修改、删除收据记录\r\n"
                              "    （3）可以进行还原数据库操作\r\n\r\n2、普通用户和未登录状态\r\n"
                              "    （1）没有管理用户帐号的权限\r\n    （2）不能修改、删除收据记录\r\n"
                              "    （3）不能进行还原数据库操作");
    }

    const QString &userName() const { return m_userName; }
    const QString &power() const { return m_power; }
    bool isAdministrator() const { return m_power == AdministratorPower(); }
    bool isLoggedIn() const { return !m_userName.isEmpty(); }

    void logIn(const QString &userName, const QString &power)
    {
        m_userName = userName;
        m_power = power;
    }
    void clear() { logIn(QString(), QString()); }

private:
    QString m_userName;
    QString m_power;
};
