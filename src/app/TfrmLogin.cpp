#include "app/TfrmLogin.h"

#include "app/Artwork.h"
#include "app/ClickablePicture.h"
#include "app/LoginModel.h"
#include "app/ModalWindow.h"
#include "app/SharedWindows.h"
#include "core/AppContext.h"
#include "core/AppError.h"
#include "storage/ADOHelper.h"
#include "storage/Database.h"
#include "ui/BackgroundWork.h"
#include "ui/BusyCursor.h"
#include "ui/ErrorBoundary.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QScopeGuard>
#include <QScreen>
#include <QTimer>

namespace {

QFont fieldFont()
{
    QFont font;
    font.setPixelSize(16);
    font.setBold(true);
    return font;
}

} // namespace

TfrmLogin::TfrmLogin(SharedWindows &shared, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), m_shared(shared)
{
    setObjectName(QStringLiteral("TfrmLogin"));
    setWindowTitle(QStringLiteral("登录"));
    setModal(true);

    m_background = new QLabel(this);
    m_background->setObjectName(QStringLiteral("imgBackground"));
    m_background->setScaledContents(true);
    m_background->setPixmap(Artwork::LoginBackground(QSize(960, 540)));

    m_panel = new QWidget(this);
    m_panel->setObjectName(QStringLiteral("spnlLoginUI"));
    m_panel->setFixedSize(PanelWidth, PanelHeight);
    auto *picture = new QLabel(m_panel);
    picture->setObjectName(QStringLiteral("imgLoginUI"));
    picture->setPixmap(Artwork::LoginPanel(m_panel->size()));
    picture->setGeometry(m_panel->rect());

    m_userName = new QComboBox(m_panel);
    m_userName->setObjectName(QStringLiteral("cbUserName"));
    m_userName->setEditable(true);
    m_userName->setInsertPolicy(QComboBox::NoInsert);
    m_userName->setFont(fieldFont());
    m_userName->setGeometry(Artwork::LoginFieldLeft, Artwork::LoginUserRowTop, 200, 27);

    m_password = new QLineEdit(m_panel);
    m_password->setObjectName(QStringLiteral("edtPWD"));
    m_password->setEchoMode(QLineEdit::Password);
    m_password->setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: 42; }"));
    m_password->setToolTip(QStringLiteral("初始密码为空"));
    m_password->setFont(fieldFont());
    m_password->setGeometry(Artwork::LoginFieldLeft, Artwork::LoginPasswordRowTop, 200, 27);
    m_password->installEventFilter(this);

    m_login = new ClickablePicture(m_panel);
    m_login->setObjectName(QStringLiteral("imgLogin"));
    m_login->setToolTip(QStringLiteral("登录"));
    m_login->setGeometry(Artwork::LoginFieldLeft, Artwork::LoginButtonTop, 200, 36);
    m_login->setPixmap(Artwork::LoginButton(m_login->size()));

    m_exit = new ClickablePicture(m_panel);
    m_exit->setObjectName(QStringLiteral("imgExit"));
    m_exit->setToolTip(QStringLiteral("关闭"));
    m_exit->setGeometry(PanelWidth - 44, 16, 26, 26);
    m_exit->setPixmap(Artwork::CloseButton(m_exit->size()));

    m_status = new QLabel(m_panel);
    m_status->setObjectName(QStringLiteral("lblConnecting"));
    m_status->setAlignment(Qt::AlignCenter);
    m_status->setStyleSheet(QStringLiteral("color: #5a6b7d;"));
    m_status->setGeometry(0, Artwork::LoginButtonTop + 40, PanelWidth, 20);
    m_status->hide();

    connect(m_login, &ClickablePicture::clicked, this, ErrorBoundary::guarded([this] { imgLoginClick(); }));
    connect(m_exit, &ClickablePicture::clicked, this, ErrorBoundary::guarded([this] { imgExitClick(); }));

    // The whole primary screen, from its top-left corner.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        setGeometry(QRect(QPoint(0, 0), screen->geometry().size()));
}

void TfrmLogin::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    m_background->setGeometry(rect());
    m_panel->move((width() - m_panel->width()) / 2, (height() - m_panel->height()) / 2);
}

void TfrmLogin::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Paint first, then test: the window shows while the test waits.
    QTimer::singleShot(0, this, ErrorBoundary::guarded([this] { FormShow(); }));
}

void TfrmLogin::FormShow()
{
    if (!isVisible())
        return;
    m_status->setText(QStringLiteral("正在连接数据库……"));
    m_status->show();
    QPointer<TfrmLogin> self(this);
    QString problem;
    bool upgradePending = false;
    const bool connected = Database::TestConnection(3, Database::CurrentSettings(), &problem, &upgradePending);
    if (!self)
        return;
    m_status->hide();
    // A login made while the test was waiting has already closed the window.
    if (!isVisible())
        return;
    if (!connected) {
        ADOHelper::ShowError(LoginModel::UnreachableMessage(problem));
    } else {
        const bool ready = !upgradePending || upgradeDatabase();
        if (!self)
            return;
        if (ready) {
            MyHelper::LoadActiveUserNames(m_userName);
            m_password->setFocus();
            return;
        }
    }
    if (QWidget *connection = m_shared.instance(WindowId::DBMssql))
        ModalWindow::Exec(connection);
}

// The first connection to a database of an older version upgrades its
// tables, which takes minutes on a big one: done here, before anything reads
// the database, on a thread of its own with a box that says so and how far
// it got, so that nobody takes the program for hung. The box has no "取消":
// a step is one transaction, but leaving between steps would leave a
// database this program cannot work on. False when the upgrade failed,
// after saying why.
bool TfrmLogin::upgradeDatabase()
{
    try {
        RunUpgrade(this, [](const UpgradeReport &report) {
            // The work's thread ends with the work: its connection goes too.
            const auto close = qScopeGuard([] { Database::CloseThreadConnection(); });
            Database::OpenUpgrading(report);
        });
    } catch (const AppError &error) {
        ADOHelper::ShowError(LoginModel::UpgradeFailureMessage(error.message()));
        return false;
    }
    // The box had the keys; the password field is to have them next.
    activateWindow();
    return true;
}

void TfrmLogin::RunUpgrade(QWidget *parent, const std::function<void(const UpgradeReport &report)> &work)
{
    const BackgroundWork::Texts texts{QStringLiteral("升级数据库"),
                                      QStringLiteral("正在升级数据库，数据多时需要几分钟，请勿关闭程序……"),
                                      QStringLiteral("dlgUpgradeProgress"), false};
    BackgroundWork::Run(parent, texts, [&work](BackgroundWork::Progress &progress) {
        work([&progress](int done, int total) { progress.report(done, total); });
    });
}

void TfrmLogin::imgLoginClick()
{
    const bool accepted = [this] {
        const BusyCursor busy;
        return LoginModel::LogIn(m_userName->currentText(), m_password->text());
    }();
    if (accepted) {
        const LoginState &login = AppContext::instance().login();
        Q_EMIT loggedIn(login.userName(), login.power());
        accept();
        return;
    }
    ADOHelper::ShowError(LoginModel::FailureMessage());
    m_password->setFocus();
}

void TfrmLogin::imgExitClick()
{
    Q_EMIT exitRequested();
    reject();
}

bool TfrmLogin::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_password && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            ErrorBoundary::Guard([this] { imgLoginClick(); });
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TfrmLogin::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // On the window itself only while no control has the focus; Enter in
        // the name list does nothing.
        if (!focusWidget())
            ErrorBoundary::Guard([this] { imgLoginClick(); });
        event->accept();
        return;
    case Qt::Key_Escape:
        // Leaving is the close picture's job; Escape must not skip the login.
        event->accept();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

namespace MyHelper {

void LoadActiveUserNames(QComboBox *list)
{
    const std::optional<QStringList> names = LoginModel::ActiveUserNames();
    if (!names)
        return;
    list->clear();
    list->addItems(*names);
    list->setCurrentIndex(0);
}

} // namespace MyHelper
