#pragma once

#include <QString>

// Who is logged in: the account's UserName as stored and its Power. Both are
// empty while nobody is logged in, which counts as ordinary rights.
class LoginState
{
public:
    static QString AdministratorPower() { return QStringLiteral("管理员"); }
    static QString OrdinaryPower() { return QStringLiteral("普通用户"); }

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
