/*
 * Builds the connection form: a kind box, the server fields and a file row. It shows either the
 * server rows or the file row, according to the chosen kind. showSettings fills the widgets from
 * stored settings and settings() reads them back, keeping only the file for SQLite. Choosing
 * another kind in the box reloads what ConnectionModel stores for that kind, and errors from both
 * handlers pass through ErrorBoundary::guarded.
 */
#include "app/ConnectionFields.h"

#include "app/ConnectionModel.h"
#include "core/AppContext.h"
#include "core/MessagePresenter.h"
#include "ui/ErrorBoundary.h"

#include <QComboBox>
#include <QDir>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLineEdit>
#include <QPushButton>

namespace {

QLineEdit *edit(QWidget *parent, const char *name)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    // The settings file keeps values of up to 2047 characters and the
    // password is stored enciphered at more than twice its length: a longer
    // text would come back cut off after "保存成功".
    e->setMaxLength(255);
    return e;
}

} // namespace

ConnectionFields::ConnectionFields(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("pnlConnectionFields"));
    m_form = new QFormLayout(this);
    m_form->setContentsMargins(0, 0, 0, 0);
    m_form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_form->setHorizontalSpacing(10);
    m_form->setVerticalSpacing(10);

    m_kind = new QComboBox(this);
    m_kind->setObjectName(QStringLiteral("cbKind"));
    // Each item carries its DatabaseKind as an int, which chosenKind() converts back and
    // showSettings() looks up.
    for (DatabaseKind kind : ConnectionModel::Kinds())
        m_kind->addItem(ConnectionModel::KindCaption(kind), static_cast<int>(kind));
    m_dataSource = edit(this, "edDataSource");
    m_port = edit(this, "edPort");
    // Only 0 to 65535 can be typed. The field may still be left empty, and empty text reads back
    // as port 0.
    m_port->setValidator(new QIntValidator(0, 65535, m_port));
    m_database = edit(this, "edDatabase");
    m_userId = edit(this, "edUserID");
    m_password = edit(this, "edPassword");
    m_password->setEchoMode(QLineEdit::Password);
    // The stylesheet makes the hidden characters show as asterisks (character code 42).
    m_password->setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: 42; }"));

    m_fileRow = new QWidget(this);
    auto *fileLayout = new QHBoxLayout(m_fileRow);
    fileLayout->setContentsMargins(0, 0, 0, 0);
    m_file = edit(m_fileRow, "edDatabaseFile");
    m_file->setPlaceholderText(QStringLiteral("Zelvan.db（在程序的 Data 文件夹中）"));
    m_browse = new QPushButton(QStringLiteral("浏览..."), m_fileRow);
    m_browse->setObjectName(QStringLiteral("btnBrowse"));
    fileLayout->addWidget(m_file, 1);
    fileLayout->addWidget(m_browse);

    // The hints of a refused value name its field with these same labels.
    const auto caption = [](ConnectionField field, const char *accelerator, DatabaseKind kind = DatabaseKind::Mssql) {
        return ConnectionModel::FieldLabel(field, kind) + QLatin1String(accelerator);
    };
    m_form->addRow(QStringLiteral("数据库类型(&Kind):"), m_kind);
    m_form->addRow(caption(ConnectionField::DataSource, "(&Server IP):"), m_dataSource);
    m_form->addRow(caption(ConnectionField::Port, "(P&ort):"), m_port);
    m_form->addRow(caption(ConnectionField::Database, " (&Database):"), m_database);
    m_form->addRow(caption(ConnectionField::UserId, "(&User ID):"), m_userId);
    m_form->addRow(caption(ConnectionField::Password, "(&Password):"), m_password);
    // The file row reuses the Database field's label, in the wording ConnectionModel gives it for
    // SQLite.
    m_form->addRow(caption(ConnectionField::Database, "(&File):", DatabaseKind::Sqlite), m_fileRow);

    // activated fires only on the user's choice, not on setCurrentIndex. So when cbKindChange
    // calls showSettings and it sets the box, the handler is not triggered again.
    connect(m_kind, &QComboBox::activated, this, ErrorBoundary::guarded([this] { cbKindChange(); }));
    connect(m_browse, &QPushButton::clicked, this, ErrorBoundary::guarded([this] { btnBrowseClick(); }));
    updateRows();
}

QList<QWidget *> ConnectionFields::tabChain() const
{
    // The list includes widgets in hidden rows; a hidden widget takes no focus, so Tab skips them.
    return {m_kind, m_dataSource, m_port, m_database, m_userId, m_password, m_file, m_browse};
}

DatabaseKind ConnectionFields::chosenKind() const
{
    return static_cast<DatabaseKind>(m_kind->currentData().toInt());
}

void ConnectionFields::updateRows()
{
    // Any kind other than SQLite counts as a server.
    const bool server = chosenKind() != DatabaseKind::Sqlite;
    for (QWidget *field :
         {static_cast<QWidget *>(m_dataSource), static_cast<QWidget *>(m_port), static_cast<QWidget *>(m_database),
          static_cast<QWidget *>(m_userId), static_cast<QWidget *>(m_password)})
        m_form->setRowVisible(field, server);
    m_form->setRowVisible(m_fileRow, !server);
    // For a server kind, an empty port field shows 默认 followed by the kind's standard port.
    m_port->setPlaceholderText(server ? QStringLiteral("默认 %1").arg(ConnectionModel::StandardPort(chosenKind()))
                                      : QString());
}

void ConnectionFields::showSettings(const ConnectionSettings &settings)
{
    // findData returns -1 for a kind that is not in the box, and that index clears the selection.
    m_kind->setCurrentIndex(m_kind->findData(static_cast<int>(settings.kind)));
    const bool server = settings.isServer();
    m_dataSource->setText(server ? settings.dataSource : QString());
    // A port of 0 or below is shown as empty, so the placeholder with the standard port appears
    // instead.
    m_port->setText(server && settings.port > 0 ? QString::number(settings.port) : QString());
    m_database->setText(server ? settings.database : QString());
    m_userId->setText(server ? settings.userId : QString());
    m_password->setText(server ? settings.password : QString());
    // For SQLite the database field holds the file path, which is shown in the file row.
    m_file->setText(server ? QString() : settings.database);
    updateRows();
}

ConnectionSettings ConnectionFields::settings() const
{
    ConnectionSettings s;
    s.kind = chosenKind();
    // SQLite settings carry only the kind and the file; the server fields keep their defaults.
    if (s.kind == DatabaseKind::Sqlite) {
        s.database = m_file->text();
        return s;
    }
    s.dataSource = m_dataSource->text();
    // Empty or non-numeric text converts to 0.
    s.port = m_port->text().toInt();
    s.database = m_database->text();
    s.userId = m_userId->text();
    s.password = m_password->text();
    return s;
}

void ConnectionFields::cbKindChange()
{
    // Each kind keeps its own settings; choosing a kind shows what is stored for it.
    showSettings(ConnectionModel::Stored(chosenKind()));
}

void ConnectionFields::btnBrowseClick()
{
    // An existing file is the usual choice (the database in use elsewhere):
    // it is taken without the question whether to replace it.
    const QString file = AppContext::instance().presenter().chooseSaveFile(
        QStringLiteral("选择数据库文件"), m_file->text(), QStringLiteral("数据库文件 (*.db);;所有文件 (*)"),
        MessagePresenter::ExistingFile::Accept);
    // An empty result means the dialog was cancelled, and the current file is kept.
    if (!file.isEmpty())
        m_file->setText(QDir::toNativeSeparators(file));
}
