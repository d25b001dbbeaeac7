/*
 * Builds the connection page as a fixed-width box holding ConnectionFields, a hidden read-only
 * warning, a button row and a hint line, and wires the buttons to ConnectionModel. The constructor
 * builds the box first, because tab order and signal connections need every control to exist.
 * FormShow refills the fields from the stored settings on each showing and shows the warning when
 * those settings cannot be written. Save and test report their outcome through the hint label, not
 * a message box.
 */
#include "app/TfrmDBMssql.h"

#include "app/ConnectionFields.h"
#include "app/ConnectionModel.h"
#include "core/AppContext.h"
#include "core/MessagePresenter.h"
#include "ui/BusyCursor.h"
#include "ui/DialogButtons.h"
#include "ui/ErrorBoundary.h"
#include "ui/HintLabel.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Creates a push button on the given parent, with an object name so it can be found by name.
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

    // Both steps refer to the buttons, so they must follow buildConnectionBox.
    orderTabs();
    connectEvents();
    // As tall as the server fields need (with room for the warning), so the
    // window keeps its size whichever kind is chosen.
    box->setFixedHeight(box->sizeHint().height() + 2 * m_fields->form()->verticalSpacing()
                        + fontMetrics().height() * 2);
}

QWidget *TfrmDBMssql::buildConnectionBox()
{
    auto *box = new QWidget(this);
    box->setObjectName(QStringLiteral("pnlConnection"));
    // The width stays 479 pixels however wide the page is.
    box->setFixedWidth(479);
    m_fields = new ConnectionFields(box);

    m_readOnly = new QLabel(box);
    m_readOnly->setObjectName(QStringLiteral("lblReadOnly"));
    m_readOnly->setWordWrap(true);
    m_readOnly->setStyleSheet(QStringLiteral("color: #b3261e;"));
    // Stays hidden until FormShow finds the settings unwritable.
    m_readOnly->hide();

    QHBoxLayout *buttons = buildButtons(box);

    m_hint = new HintLabel(box, QStringLiteral("提示: "), QStringLiteral("tmrAutoClearMsg"));
    m_hint->setText(QStringLiteral("提示:"));
    // A failed test may name a file by its whole path.
    m_hint->setWordWrap(true);

    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(24, 20, 24, 16);
    column->setSpacing(12);
    column->addWidget(m_fields);
    column->addWidget(m_readOnly);
    column->addStretch(1);
    column->addLayout(buttons);
    column->addWidget(m_hint);
    return box;
}

QHBoxLayout *TfrmDBMssql::buildButtons(QWidget *box)
{
    m_save = button(box, "btnSave", QStringLiteral("保存"));
    m_save->setDefault(true);
    setDefaultButton(m_save);
    m_cancel = button(box, "btnCencel", DialogButtons::Text(QDialogButtonBox::Cancel));
    // Cancel is laid out in the row but hidden; its only connection closes the window.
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
    // The fields' own tab chain is followed by the four buttons, and each adjacent pair is linked.
    // For example, a chain of six widgets makes five setTabOrder calls, so focus runs through the
    // fields, then save, cancel, test and initialise.
    const QList<QWidget *> chain = m_fields->tabChain() + QList<QWidget *>{m_save, m_cancel, m_test, m_init};
    for (qsizetype i = 1; i < chain.size(); ++i)
        setTabOrder(chain.at(i - 1), chain.at(i));
}

void TfrmDBMssql::connectEvents()
{
    connect(m_save, &QPushButton::clicked, this, m_writes.guarded([this] { btnSaveClick(); }));
    // Cancel is the one button not routed through m_writes.
    connect(m_cancel, &QPushButton::clicked, this, &QWidget::close);
    connect(m_test, &QPushButton::clicked, this, m_writes.guarded([this] { btnTestClick(); }));
    connect(m_init, &QPushButton::clicked, this, m_writes.guarded([this] { btnInitDatabaseClick(); }));
}

ConnectionSettings TfrmDBMssql::fieldSettings() const
{
    return m_fields->settings();
}

void TfrmDBMssql::FormShow()
{
    // Checked on every showing. The text is cleared when the settings are writable, so an earlier
    // warning cannot stay visible.
    const bool writable = ConnectionModel::SettingsWritable();
    m_readOnly->setText(writable ? QString() : ConnectionModel::ReadOnlyWarning());
    m_readOnly->setVisible(!writable);
    // The stored kind selects which stored settings fill the fields, replacing anything left
    // unsaved from an earlier showing.
    const DatabaseKind kind = ConnectionModel::StoredKind();
    m_fields->showSettings(ConnectionModel::Stored(kind));
}

void TfrmDBMssql::btnSaveClick()
{
    m_hint->showMessage(ConnectionModel::Save(fieldSettings()));
}

void TfrmDBMssql::btnTestClick()
{
    // The window can be destroyed while the test waits. self then becomes null and the method
    // returns without touching any member.
    QPointer<TfrmDBMssql> self(this);
    m_test->setEnabled(false);
    // The busy cursor lives only inside the lambda, so it is restored before the result appears in
    // the hint.
    const QString result = [this] {
        const BusyCursor busy;
        return ConnectionModel::Test(fieldSettings());
    }();
    if (!self)
        return;
    m_hint->showMessage(result);
    m_test->setEnabled(true);
}

void TfrmDBMssql::btnInitDatabaseClick()
{
    // Disabled for the duration of the call and re-enabled only if the window still exists
    // afterwards. Nothing about the result is shown here.
    m_init->setEnabled(false);
    QPointer<TfrmDBMssql> self(this);
    ConnectionModel::InitializeDatabase();
    if (self)
        m_init->setEnabled(true);
}
