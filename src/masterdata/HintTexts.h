/*
 * Returns the fixed texts the master-data windows show in their hint label: a missing name or
 * price, duplicate names, the success or failure of each add, update and delete, and the checks of
 * the user-account form. Every text starts with the same "提示: " prefix, and only NameExists
 * appends the name it is given.
 */
#pragma once

#include <QString>

// The outcomes the master-data windows write into their hint label.
namespace HintTexts {

inline QString FillInName()
{
    return QStringLiteral("提示: 请填写名称！");
}
inline QString FillInPrice()
{
    return QStringLiteral("提示: 请填写单价！");
}
inline QString NameExists(const QString &name)
{
    return QStringLiteral("提示: 名称已存在: ") + name;
}
inline QString AddSucceeded()
{
    return QStringLiteral("提示: 增加成功！");
}
inline QString AddFailed()
{
    return QStringLiteral("提示: 增加失败！");
}
inline QString UpdateSucceeded()
{
    return QStringLiteral("提示: 修改成功！");
}
inline QString UpdateFailed()
{
    return QStringLiteral("提示: 修改失败！");
}
inline QString DeleteSucceeded()
{
    return QStringLiteral("提示: 删除成功！");
}
inline QString DeleteFailed()
{
    return QStringLiteral("提示: 删除失败！");
}

inline QString UserNameEmpty()
{
    return QStringLiteral("提示: 用户名不能为空！");
}
inline QString PasswordsDiffer()
{
    return QStringLiteral("提示: 两次输入的密码不相同！");
}
inline QString UserNameExists()
{
    return QStringLiteral("提示: 用户名已存在！");
}
inline QString RealNameExists()
{
    return QStringLiteral("提示: 真实姓名已存在！");
}

} // namespace HintTexts
