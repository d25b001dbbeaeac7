#include "app/TfrmDBMssql.h"

#include "app/ConnectionModel.h"
#include "core/AppContext.h"
#include "core/MessagePresenter.h"
#include "ui/ErrorBoundary.h"
#include "ui/HintLabel.h"

#include <QComboBox>
#include <QDir>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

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

QPushButton *button(QWidget *parent, const char *name, const QString &caption)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

} // namespace

TfrmDBMssql::TfrmDBMssql(QWidget *parent) : FormWindow(parent)
{
    setObjectName(QStringLiteral("TfrmDBMssql"));
    setWindowTitle(QStringLiteral("设置 SQL Server 数据库连接"));

    QWidget *box = buildConnectionBox();
    // Embedded in a page the fields keep their dialog size, top left.
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(box, 0, Qt::AlignLeft | Qt::AlignTop);
    outer->addStretch(1);

    orderTabs();
    connectEvents();
    updateRows();
    // As tall as the server fields need (with room for the warning), so the
    // window keeps its size whichever kind is chosen.
    box->setFixedHeight(box->sizeHint().height() + 2 * m_form->verticalSpacing() + fontMetrics().height() * 2);
}

QWidget *TfrmDBMssql::buildConnectionBox()
{
    auto *box = new QWidget(this);
    box->setObjectName(QStringLiteral("pnlConnection"));
    box->setFixedWidth(479);
    buildFields(box);

    m_readOnly = new QLabel(box);
    m_readOnly->setObjectName(QStringLiteral("lblReadOnly"));
    m_readOnly->setWordWrap(true);
    m_readOnly->setStyleSheet(QStringLiteral("color: #b3261e;"));
    m_readOnly->hide();

    QHBoxLayout *buttons = buildButtons(box);

    m_hint = new HintLabel(box, QStringLiteral("提示: "), QStringLiteral("tmrAutoClearMsg"));
    m_hint->setText(QStringLiteral("提示:"));
    // A failed test may name a file by its whole path.
    m_hint->setWordWrap(true);

    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(24, 20, 24, 16);
    column->setSpacing(12);
    column->addLayout(m_form);
    column->addWidget(m_readOnly);
    column->addStretch(1);
    column->addLayout(buttons);
    column->addWidget(m_hint);
    return box;
}

void TfrmDBMssql::buildFields(QWidget *box)
{
    m_form = new QFormLayout;
    m_form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_form->setHorizontalSpacing(10);
    m_form->setVerticalSpacing(10);

    m_kind = new QComboBox(box);
    m_kind->setObjectName(QStringLiteral("cbKind"));
    for (DatabaseKind kind : ConnectionModel::Kinds())
        m_kind->addItem(ConnectionModel::KindCaption(kind), static_cast<int>(kind));
    m_dataSource = edit(box, "edDataSource");
    m_port = edit(box, "edPort");
    m_port->setValidator(new QIntValidator(0, 65535, m_port));
    m_database = edit(box, "edDatabase");
    m_userId = edit(box, "edUserID");
    m_password = edit(box, "edPassword");
    m_password->setEchoMode(QLineEdit::Password);
    m_password->setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: 42; }"));
    buildFileRow(box);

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
    m_form->addRow(caption(ConnectionField::Database, "(&File):", DatabaseKind::Sqlite), m_fileRow);
}

void TfrmDBMssql::buildFileRow(QWidget *box)
{
    m_fileRow = new QWidget(box);
    auto *fileLayout = new QHBoxLayout(m_fileRow);
    fileLayout->setContentsMargins(0, 0, 0, 0);
    m_file = edit(m_fileRow, "edDatabaseFile");
    m_file->setPlaceholderText(QStringLiteral("Zelvan.db（在程序的 Data 文件夹中）"));
    m_browse = button(m_fileRow, "btnBrowse", QStringLiteral("浏览..."));
    fileLayout->addWidget(m_file, 1);
    fileLayout->addWidget(m_browse);
}

QHBoxLayout *TfrmDBMssql::buildButtons(QWidget *box)
{
    m_save = button(box, "btnSave", QStringLiteral("保存"));
    m_save->setDefault(true);
    setDefaultButton(m_save);
    m_cancel = button(box, "btnCencel", QStringLiteral("取消"));
    m_cancel->hide();
    m_test = button(box, "btnTest", QStringLiteral("测试是否连接成功"));
    m_init = button(box, "btnInitDatabase", QStringLiteral("初始化数据库"));
    m_init->setToolTip(
        QStringLiteral("在已保存设置所指的空数据库中（或新的数据库文件中）建立数据表、打印设置和管理员帐号 admin"));
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_save);
    buttons->addWidget(m_cancel);
    buttons->addWidget(m_test);
    buttons->addStretch(1);
    buttons->addWidget(m_init);
    return buttons;
}

void TfrmDBMssql::orderTabs()
{
    const QList<QWidget *> chain{m_kind, m_dataSource, m_port, m_database, m_userId, m_password,
                                 m_file, m_browse,     m_save, m_cancel,   m_test,   m_init};
    for (qsizetype i = 1; i < chain.size(); ++i)
        setTabOrder(chain.at(i - 1), chain.at(i));
}

void TfrmDBMssql::connectEvents()
{
    connect(m_kind, &QComboBox::activated, this, ErrorBoundary::guarded([this] { cbKindChange(); }));
    connect(m_browse, &QPushButton::clicked, this, ErrorBoundary::guarded([this] { btnBrowseClick(); }));
    connect(m_save, &QPushButton::clicked, this, m_writes.guarded([this] { btnSaveClick(); }));
    connect(m_cancel, &QPushButton::clicked, this, &QWidget::close);
    connect(m_test, &QPushButton::clicked, this, m_writes.guarded([this] { btnTestClick(); }));
    connect(m_init, &QPushButton::clicked, this, m_writes.guarded([this] { btnInitDatabaseClick(); }));
}

DatabaseKind TfrmDBMssql::chosenKind() const
{
    return static_cast<DatabaseKind>(m_kind->currentData().toInt());
}

void TfrmDBMssql::updateRows()
{
    const bool server = chosenKind() != DatabaseKind::Sqlite;
    for (QWidget *field :
         {static_cast<QWidget *>(m_dataSource), static_cast<QWidget *>(m_port), static_cast<QWidget *>(m_database),
          static_cast<QWidget *>(m_userId), static_cast<QWidget *>(m_password)})
        m_form->setRowVisible(field, server);
    m_form->setRowVisible(m_fileRow, !server);
    m_port->setPlaceholderText(server ? QStringLiteral("默认 %1").arg(ConnectionModel::StandardPort(chosenKind()))
                                      : QString());
}

void TfrmDBMssql::showSettings(const ConnectionSettings &settings)
{
    m_kind->setCurrentIndex(m_kind->findData(static_cast<int>(settings.kind)));
    const bool server = settings.isServer();
    m_dataSource->setText(server ? settings.dataSource : QString());
    m_port->setText(server && settings.port > 0 ? QString::number(settings.port) : QString());
    m_database->setText(server ? settings.database : QString());
    m_userId->setText(server ? settings.userId : QString());
    m_password->setText(server ? settings.password : QString());
    m_file->setText(server ? QString() : settings.database);
    updateRows();
}

ConnectionSettings TfrmDBMssql::fieldSettings() const
{
    ConnectionSettings s;
    s.kind = chosenKind();
    if (s.kind == DatabaseKind::Sqlite) {
        s.database = m_file->text();
        return s;
    }
    s.dataSource = m_dataSource->text();
    s.port = m_port->text().toInt();
    s.database = m_database->text();
    s.userId = m_userId->text();
    s.password = m_password->text();
    return s;
}

void TfrmDBMssql::FormShow()
{
    const bool writable = ConnectionModel::SettingsWritable();
    m_readOnly->setText(writable ? QString() : ConnectionModel::ReadOnlyWarning());
    m_readOnly->setVisible(!writable);
    const DatabaseKind kind = ConnectionModel::StoredKind();
    showSettings(ConnectionModel::Stored(kind));
}

void TfrmDBMssql::cbKindChange()
{
    // Each kind keeps its own settings; choosing a kind shows what is stored for it.
    showSettings(ConnectionModel::Stored(chosenKind()));
}

void TfrmDBMssql::btnBrowseClick()
{
    // An existing file is the usual choice (the database in use elsewhere):
    // it is taken without the question whether to replace it.
    const QString file = AppContext::instance().presenter().chooseSaveFile(
        QStringLiteral("选择数据库文件"), m_file->text(), QStringLiteral("数据库文件 (*.db);;所有文件 (*)"),
        MessagePresenter::ExistingFile::Accept);
    if (!file.isEmpty())
        m_file->setText(QDir::toNativeSeparators(file));
}

void TfrmDBMssql::btnSaveClick()
{
    m_hint->showMessage(ConnectionModel::Save(fieldSettings()));
}

void TfrmDBMssql::btnTestClick()
{
    QPointer<TfrmDBMssql> self(this);
    m_test->setEnabled(false);
    const QString result = ConnectionModel::Test();
    if (!self)
        return;
    m_hint->showMessage(result);
    m_test->setEnabled(true);
}

void TfrmDBMssql::btnInitDatabaseClick()
{
    m_init->setEnabled(false);
    QPointer<TfrmDBMssql> self(this);
    ConnectionModel::InitializeDatabase();
    if (self)
        m_init->setEnabled(true);
}
