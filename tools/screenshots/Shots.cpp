#include "Shots.h"

#include "NavigationBar.h"
#include "ScreenshotSession.h"
#include "StringGrid.h"
#include "TfrmLogin.h"
#include "TfrmMain.h"
#include "WindowCatalogue.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

namespace {

using S = ScreenshotSession;

// The shell's pictures.
QList<Shot> shellShots()
{
    return {
        {QStringLiteral("login"),
         [](S &s, const QString &name) {
             TfrmLogin login(s.mainWindow().sharedWindows());
             login.setGeometry(0, 0, S::Width, S::Height);
             login.show();
             s.save(&login, name);
         }},
        {QStringLiteral("main"), [](S &s, const QString &name) { s.save(&s.mainWindow(), name); }},
        {QStringLiteral("main-navigation"),
         [](S &s, const QString &name) {
             NavigationBar *bar = s.mainWindow().navigationBar();
             for (int i = 0; i < bar->groupCount(); ++i)
                 bar->setGroupOpen(i, true);
             s.save(&s.mainWindow(), name);
             for (int i = 0; i < bar->groupCount(); ++i)
                 bar->setGroupOpen(i, false);
         }},
        {QStringLiteral("connection"),
         [](S &s, const QString &name) {
             // As the login window shows it: a dialog of its own.
             QWidget *window = s.mainWindow().sharedWindows().instance(WindowId::DBMssql);
             window->setWindowFlags(Qt::Dialog);
             window->adjustSize();
             window->show();
             s.save(window, name);
             window->hide();
         }},
        {QStringLiteral("connection-server"),
         [](S &s, const QString &name) {
             // The fields of a server (nothing saved).
             QWidget *window = s.mainWindow().sharedWindows().instance(WindowId::DBMssql);
             window->setWindowFlags(Qt::Dialog);
             window->show();
             S::settle();
             auto *kind = window->findChild<QComboBox *>(QStringLiteral("cbKind"));
             kind->setCurrentIndex(kind->findText(QStringLiteral("PostgreSQL")));
             Q_EMIT kind->activated(kind->currentIndex());
             s.save(window, name);
             window->hide();
         }},
    };
}

// Pictures of windows in a particular state. A window adds one line here:
//   {QStringLiteral("print-filled"), [](S &s, const QString &name) { auto *w = s.open(WindowId::Print); ...; s.save(&s.mainWindow(), name); }},
QList<Shot> windowStateShots()
{
    // Picks data row `row` of a window's list as a click does.
    const auto pickRow = [](QWidget *window, int row) {
        auto *grid = window->findChild<StringGrid *>(QStringLiteral("sgList"));
        grid->setCurrentCell(2, row);
        Q_EMIT grid->click();
    };
    return {
        {QStringLiteral("product-clicked"),
         [pickRow](S &s, const QString &name) {
             pickRow(s.open(WindowId::Product), 2);
             s.save(&s.mainWindow(), name);
         }},
        {QStringLiteral("payunit-added"),
         [](S &s, const QString &name) {
             QWidget *w = s.open(WindowId::PayUnit);
             w->findChild<QLineEdit *>(QStringLiteral("edtName"))->setText(QStringLiteral("城北小学"));
             w->findChild<QPushButton *>(QStringLiteral("btnAdd"))->click();
             s.save(&s.mainWindow(), name);
         }},
        {QStringLiteral("user-clicked-admin"),
         [pickRow](S &s, const QString &name) {
             pickRow(s.open(WindowId::User), 1);
             s.save(&s.mainWindow(), name);
         }},
        {QStringLiteral("user-clicked-other"),
         [pickRow](S &s, const QString &name) {
             pickRow(s.open(WindowId::User), 2);
             s.save(&s.mainWindow(), name);
         }},
    };
}

} // namespace

QList<Shot> AllShots()
{
    QList<Shot> shots = shellShots();
    for (const WindowEntry &entry : WindowCatalogue::standard().entries()) {
        if (!entry.factory)
            continue;
        const WindowId id = entry.id;
        shots.append({QStringLiteral("window-") + entry.className, [id](S &s, const QString &name) {
                          s.open(id);
                          s.save(&s.mainWindow(), name);
                      }});
    }
    shots += windowStateShots();
    return shots;
}
