/*
 * Builds the migration window and runs one migration per click. The constructor lays out the
 * explanation, the target's connection fields, the start button and the read-only report. FormShow
 * fills the fields with the proposed target. btnMigrateClick confirms the target, runs the copy as
 * a long cancellable task and writes the outcome to the report. MigrationModel decides everything;
 * this class only gathers the fields and shows the result.
 */
#include "app/TfrmMigrate.h"

#include "app/ConnectionFields.h"
#include "app/MigrationModel.h"
#include "app/TfrmBackup.h"
#include "core/AppContext.h"
#include "core/MessagePresenter.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfrmMigrate::TfrmMigrate(QWidget *parent) : FormWindow(parent)
{
    setObjectName(QStringLiteral("TfrmMigrate"));
    setWindowTitle(MigrationModel::Caption());
    auto *layout = new QVBoxLayout(this);
    auto *lblExplanation = new QLabel(MigrationModel::Explanation(), this);
    lblExplanation->setObjectName(QStringLiteral("lblExplanation"));
    lblExplanation->setWordWrap(true);
    layout->addWidget(lblExplanation);

    auto *lblTarget = new QLabel(QStringLiteral("目标数据库："), this);
    lblTarget->setObjectName(QStringLiteral("lblTarget"));
    layout->addWidget(lblTarget);
    m_fields = new ConnectionFields(this);
    m_fields->setFixedWidth(431);
    layout->addWidget(m_fields, 0, Qt::AlignLeft);

    auto *buttons = new QHBoxLayout;
    btnMigrate = new QPushButton(QStringLiteral("开始迁移"), this);
    btnMigrate->setObjectName(QStringLiteral("btnMigrate"));
    btnMigrate->setMinimumWidth(120);
    buttons->addWidget(btnMigrate);
    buttons->addStretch();
    layout->addLayout(buttons);

    memInfo = new QPlainTextEdit(this);
    memInfo->setObjectName(QStringLiteral("memInfo"));
    memInfo->setReadOnly(true);
    layout->addWidget(memInfo, 1);
    setDefaultButton(btnMigrate);

    // The fields keep their own tab order and the button is chained after their last widget. Each
    // setTabOrder links one pair, so the loop starts at index 1.
    QList<QWidget *> chain = m_fields->tabChain();
    chain.append(btnMigrate);
    for (qsizetype i = 1; i < chain.size(); ++i)
        setTabOrder(chain.at(i - 1), chain.at(i));
    // The click reaches btnMigrateClick only through the wrapper that m_writes.guarded returns.
    connect(btnMigrate, &QPushButton::clicked, this, m_writes.guarded([this] { btnMigrateClick(); }));
}

QString TfrmMigrate::shownText() const
{
    return memInfo->toPlainText();
}

void TfrmMigrate::FormShow()
{
    m_fields->showSettings(MigrationModel::ProposedTarget());
}

void TfrmMigrate::btnMigrateClick()
{
    // An empty optional ends the click with the report left as it was.
    const std::optional<ConnectionSettings> target = MigrationModel::ConfirmTarget(m_fields->settings());
    if (!target)
        return;
    DatabaseMigration::Result result;
    // result is captured by reference and filled while RunLong runs. A false return is reported as
    // cancelled, and result is not read then.
    if (!TfrmBackup::RunLong(
            this, MigrationModel::Caption(), QStringLiteral("正在迁移数据库，请稍候…"),
            [&](const BackupFile::Progress &progress) { result = MigrationModel::Migrate(*target, progress); })) {
        memInfo->setPlainText(MigrationModel::Cancelled());
        return;
    }
    // The same text stays in the report and is also shown in an information box.
    memInfo->setPlainText(MigrationModel::Done(result));
    AppContext::instance().presenter().showInfo(MigrationModel::Done(result));
}
