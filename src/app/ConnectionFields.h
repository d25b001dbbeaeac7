#pragma once

#include "storage/ConnectionSettings.h"

#include <QList>
#include <QWidget>

class QComboBox;
class QFormLayout;
class QLineEdit;
class QPushButton;

// The fields that name a database: its kind (cbKind), and for a server
// edDataSource, edPort, edDatabase, edUserID and edPassword, for the
// embedded kind the file (edDatabaseFile, with btnBrowse). Choosing a kind
// shows the settings stored for it. The connection window edits the stored
// settings with them; moving the database names its target with them.
class ConnectionFields : public QWidget
{
    Q_OBJECT
public:
    explicit ConnectionFields(QWidget *parent = nullptr);

    // What the fields hold, as the settings of the chosen kind.
    ConnectionSettings settings() const;
    void showSettings(const ConnectionSettings &settings);
    DatabaseKind chosenKind() const;

    // The fields in the order the Tab key visits them.
    QList<QWidget *> tabChain() const;
    QFormLayout *form() const { return m_form; }

private:
    void cbKindChange();
    void btnBrowseClick();
    void updateRows();

    QFormLayout *m_form;
    QComboBox *m_kind;
    QLineEdit *m_dataSource;
    QLineEdit *m_port;
    QLineEdit *m_database;
    QLineEdit *m_userId;
    QLineEdit *m_password;
    QWidget *m_fileRow;
    QLineEdit *m_file;
    QPushButton *m_browse;
};
