#pragma once

#include <QDialog>
#include <functional>

class ClickablePicture;
class QComboBox;
class QLabel;
class QLineEdit;
class SharedWindows;

// The login window: full screen, borderless, a centred panel with the list of
// active names, the password field and two pictures to log in and to leave.
// When shown it tests the database (the interface stays responsive) and
// upgrades an older database's tables with a box that tells how far it got;
// when the database cannot be reached or the upgrade fails it says so and
// offers the connection window.
class TfrmLogin : public QDialog
{
    Q_OBJECT
public:
    static constexpr int PanelWidth = 450;
    static constexpr int PanelHeight = 330;

    // shared gives the connection window shown when the database cannot be
    // reached; it must outlive this window.
    explicit TfrmLogin(SharedWindows &shared, QWidget *parent = nullptr);

    QComboBox *userNameBox() const { return m_userName; }
    QLineEdit *passwordEdit() const { return m_password; }

    // Runs work (an upgrade of the database's tables) on a thread of its own
    // behind the upgrade's box over parent, which has no "取消"; work tells
    // its share through report. What work throws is thrown again here.
    using UpgradeReport = std::function<void(int done, int total)>;
    static void RunUpgrade(QWidget *parent, const std::function<void(const UpgradeReport &report)> &work);

Q_SIGNALS:
    // A login succeeded with the account's stored name and power; the window
    // closes right after.
    void loggedIn(const QString &userName, const QString &power);
    // The user chose to leave the program.
    void exitRequested();

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void FormShow();
    bool upgradeDatabase();
    void imgLoginClick();
    void imgExitClick();

    SharedWindows &m_shared;
    QLabel *m_background;
    QWidget *m_panel;
    QComboBox *m_userName;
    QLineEdit *m_password;
    ClickablePicture *m_login;
    ClickablePicture *m_exit;
    QLabel *m_status;
};

class QComboBox;

namespace MyHelper {

// Fills list with the active login names and selects the first; when there
// is none the list is left exactly as it was.
void LoadActiveUserNames(QComboBox *list);

} // namespace MyHelper
