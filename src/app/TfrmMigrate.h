#pragma once

#include "ui/FormWindow.h"
#include "ui/WriteGuard.h"

class ConnectionFields;
class QPlainTextEdit;
class QPushButton;

// "迁移到数据库服务器", for administrators: the target is named with the
// connection window's fields; "开始迁移" (btnMigrate) asks first, then
// copies the database there with its progress shown and cancellable, and
// memInfo tells what was done and what the other workstations must do.
// The rules are MigrationModel's.
class TfrmMigrate : public FormWindow
{
    Q_OBJECT
public:
    explicit TfrmMigrate(QWidget *parent = nullptr);

    void btnMigrateClick();
    void FormShow() override;

    QString shownText() const;

private:
    ConnectionFields *m_fields;
    QPushButton *btnMigrate;
    QPlainTextEdit *memInfo;
    WriteGuard m_writes;
};
