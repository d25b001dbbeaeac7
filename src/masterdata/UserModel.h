#pragma once

#include "masterdata/EditModel.h"
#include "masterdata/RowRights.h"
#include "masterdata/UserRow.h"

#include <QList>
#include <optional>

// The state and rules of the account window: the input fields, the account
// clicked last, a copy of the login taken at every show, the account list
// and the enabled state of add, update, delete, the user-name field and the
// permission and status lists. The actions check the same states the
// buttons show, so an account the rules protect stays protected even when
// an action is asked for while its button is disabled.
class UserModel : public EditModel
{
    Q_OBJECT
public:
    // The texts the window's fields and lists hold.
    struct Input {
        QString userName;
        QString realName;
        QString password;
        QString confirmation;
        QString power;
        QString status;
    };
    // The account clicked last, then the values of the last ReadInput.
    struct Record {
        QString id;
        QString userName;
        QString realName;
        QString pwd; // the digest computed by the last ReadInput
        QString power;
        QString status;
    };

    explicit UserModel(QObject *parent = nullptr);

    static QStringList PowerItems();  // "管理员", "普通用户"
    static QStringList StatusItems(); // "有效", "失效"

    Input &input() { return m_input; }
    const Input &input() const { return m_input; }
    const Record &record() const { return m_record; }
    const QList<UserRow> &rows() const { return m_rows; }
    const QString &currentUser() const { return m_currentUser; }
    const QString &currentPower() const { return m_currentPower; }
    RowRightsResult rights() const { return m_rights; }

    bool addEnabled() const { return m_addEnabled; }
    bool updateEnabled() const { return m_updateEnabled; }
    bool deleteEnabled() const { return m_deleteEnabled; }
    bool userNameEnabled() const { return m_userNameEnabled; }
    // The permission and the status list.
    bool listsEnabled() const { return m_listsEnabled; }

    // The window was shown: the list is read and the login copied.
    void show(const QString &currentUser, const QString &currentPower);
    // Throws ClosedDataSetError when the list cannot be read.
    void reload();

    // A click in the list; nullopt (caption row, empty list) changes nothing.
    void select(const std::optional<UserRow> &row);

    void ReadInput();
    void ResetInput();

    void add();
    void update();
    // Asks first (No preselected); deletes only on Yes.
    void remove();
    void clean() { ResetInput(); }

private:
    bool passwordsDiffer() const;
    // Adding accounts is for administrators only.
    bool isAdministrator() const;

    Input m_input;
    Record m_record;
    QList<UserRow> m_rows;
    QString m_currentUser;
    QString m_currentPower;
    RowRightsResult m_rights;
    // Closed until show() has the login's rights.
    bool m_addEnabled = false;
    bool m_updateEnabled = false;
    bool m_deleteEnabled = false;
    bool m_userNameEnabled = true;
    bool m_listsEnabled = true;
};
