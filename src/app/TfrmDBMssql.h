#pragma once

#include "storage/ConnectionSettings.h"
#include "ui/FormWindow.h"
#include "ui/WriteGuard.h"

class ConnectionFields;
class HintLabel;
class QHBoxLayout;
class QLabel;
class QPushButton;

// The database connection window: the kind of database, the fields that kind
// needs, save (password enciphered), a test of the stored settings and the
// initialisation of a new database. Shown as a dialog by the login window
// and embedded in a tab by the navigation; one shared instance. Every new
// showing reloads the stored settings; Enter saves unless a button has the
// focus, which then runs itself (FormWindow).
class TfrmDBMssql : public FormWindow
{
    Q_OBJECT
public:
    explicit TfrmDBMssql(QWidget *parent = nullptr);

    // What the fields hold, as the settings of the chosen kind.
    ConnectionSettings fieldSettings() const;
    HintLabel *hintLabel() const { return m_hint; }

    void btnSaveClick();
    void btnTestClick();
    void btnInitDatabaseClick();

    void FormShow() override;

private:
    // The fields, the read-only warning, the buttons and the hint, top to bottom.
    QWidget *buildConnectionBox();
    QHBoxLayout *buildButtons(QWidget *box);
    void orderTabs();
    void connectEvents();

    ConnectionFields *m_fields;
    QLabel *m_readOnly;
    QPushButton *m_save;
    QPushButton *m_cancel;
    QPushButton *m_test;
    QPushButton *m_init;
    HintLabel *m_hint;
    // "保存", "测试连接" and "初始化数据库" wait for the server with events
    // processed: one at a time.
    WriteGuard m_writes;
};
