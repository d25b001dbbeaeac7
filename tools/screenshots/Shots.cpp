#include "Shots.h"

#include "ScreenshotSession.h"
#include "app/ConnectionModel.h"
#include "app/MigrationModel.h"
#include "app/NavigationBar.h"
#include "app/TfrmBackup.h"
#include "app/TfrmLogin.h"
#include "app/TfrmMain.h"
#include "app/WindowCatalogue.h"
#include "app/WindowLinks.h"
#include "receipts/PrinterOffsetDialog.h"
#include "receipts/ReceiptEntry.h"
#include "receipts/ReceiptNumbers.h"
#include "receipts/ReceiptPrintWarnings.h"
#include "receipts/ReceiptReport.h"
#include "receipts/TfrmPrint.h"
#include "receipts/printsetup/TfrmPrintSetting.h"
#include "report/ReportPreviewDialog.h"
#include "report/ReportPrinting.h"
#include "report/ReportStamp.h"
#include "report/designer/DesignDocument.h"
#include "report/designer/DesignEdits.h"
#include "report/designer/ReportDesigner.h"
#include "stats/StatChartView.h"
#include "storage/BackupFile.h"
#include "storage/ConnectionSettings.h"
#include "storage/Database.h"
#include "storage/IniHelper.h"
#include "ui/BackgroundWork.h"
#include "ui/MessageBoxPresenter.h"
#include "ui/StringGrid.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QPixmap>
#include <QProgressDialog>
#include <QPushButton>
#include <QTabBar>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QToolButton>
#include <QWidget>
#include <functional>
#include <memory>

namespace {

using S = ScreenshotSession;

// The connection window as the login window shows it, a dialog of its own,
// with the fields of the kind of the given caption (nothing saved).
QWidget *connectionWindow(S &s, const QString &kindCaption)
{
    QWidget *window = s.mainWindow().sharedWindows().instance(WindowId::DBMssql);
    window->setWindowFlags(Qt::Dialog);
    window->show();
    S::settle();
    auto *kind = window->findChild<QComboBox *>(QStringLiteral("cbKind"));
    kind->setCurrentIndex(kind->findText(kindCaption));
    Q_EMIT kind->activated(kind->currentIndex());
    return window;
}

// The receipt selected in the receipt window, through the template chosen there.
ReportDocument selectedReceipt(TfrmPrint *w)
{
    return ReceiptReport::Prepare(w->findChild<QComboBox *>(QStringLiteral("cbTemplate"))->currentText(),
                                  w->selectedReceiptNO())
        .document;
}

// Runs action, which opens a modal dialog the way the program does; the
// first dialog of the class to show is saved (after prepare, when given),
// then cancelled as the clerk would cancel it, so that action returns.
void shootModal(S &s, const QString &name, const std::function<void()> &action,
                const std::function<void(QWidget *)> &prepare = {}, const char *className = "QDialog")
{
    bool taken = false;
    QTimer poll;
    poll.setInterval(50);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (taken || !dialog || !dialog->isVisible() || !dialog->inherits(className))
            return;
        taken = true;
        poll.stop();
        if (prepare)
            prepare(dialog);
        s.save(dialog, name);
        if (auto *progress = qobject_cast<QProgressDialog *>(dialog))
            Q_EMIT progress->canceled();
        else
            dialog->reject();
    });
    poll.start();
    action();
    poll.stop();
    if (!taken)
        s.save(nullptr, name);
}

// A file dialog in a folder of sample files, so that the picture shows
// neither the build's nor the user's files, at the size a clerk would give it.
std::function<void(QWidget *)> inSampleFolder(const QString &folder)
{
    return [folder](QWidget *dialog) {
        if (auto *files = qobject_cast<QFileDialog *>(dialog))
            files->setDirectory(folder);
        dialog->resize(900, 560);
    };
}

// The files a clerk keeps beside the program's: backups, logos, documents.
void fillSampleFolder(const QString &path)
{
    QDir folder(path);
    folder.mkdir(QStringLiteral("2015年收据"));
    for (const char *name : {"收据备份_20150401.zbak", "收据备份_20150419.zbak", "收据.db", "分店.db",
                             "收据2015042000002.pdf", "单位标志.png", "单位标志.jpg"}) {
        QFile file(folder.filePath(QString::fromUtf8(name)));
        file.open(QIODevice::WriteOnly);
    }
}

// The designer on the standard receipt, over the main window.
std::unique_ptr<ReportDesigner> standardDesigner(S &s)
{
    auto designer =
        std::make_unique<ReportDesigner>(ReceiptReport::TemplatePath(QStringLiteral("三等分（固定行数）")),
                                         ReceiptReport::TemplateFolder(), DesignerPreviewData{}, &s.mainWindow());
    designer->setGeometry(0, 0, S::Width, S::Height);
    designer->show();
    S::settle();
    return designer;
}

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
        {QStringLiteral("login-upgrade"),
         [](S &s, const QString &name) {
             // The box over the login window while an older database's
             // tables are upgraded, about two thirds done.
             TfrmLogin login(s.mainWindow().sharedWindows());
             login.setGeometry(0, 0, S::Width, S::Height);
             login.show();
             S::settle();
             shootModal(
                 s, name,
                 [&login] {
                     TfrmLogin::RunUpgrade(&login, [](const TfrmLogin::UpgradeReport &report) {
                         for (int done = 0; done <= 30; ++done) {
                             report(qMin(done, 13), 20);
                             QThread::msleep(50);
                         }
                     });
                 },
                 {}, "QProgressDialog");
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
        {QStringLiteral("main-tab-list"),
         [](S &s, const QString &name) {
             // Every window open, more tabs than the strip shows, and the list
             // of open tabs dropped down from the end of the strip.
             TfrmMain &main = s.mainWindow();
             for (const WindowEntry &entry : main.sharedWindows().catalogue().entries())
                 if (main.sharedWindows().catalogue().isAvailable(entry.id))
                     s.open(entry.id);
             main.tabStrip()->setCurrentIndex(3);
             main.tabListButton()->click();
             S::settle();
             QPixmap shot = main.grab();
             for (QMenu *menu : main.findChildren<QMenu *>(QStringLiteral("mnuTabList")))
                 if (menu->isVisible()) {
                     // The menu is a window of its own, kept on the small offscreen
                     // screen: drawn where the program puts it, under the button.
                     QToolButton *button = main.tabListButton();
                     QPainter painter(&shot);
                     painter.drawPixmap(button->mapTo(&main, QPoint(button->width() - menu->width(), button->height())),
                                        menu->grab());
                     menu->close();
                 }
             QLabel picture;
             picture.setPixmap(shot);
             picture.resize(shot.size());
             s.save(&picture, name);
             main.closeTabsExcept(-1);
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
             QWidget *window = connectionWindow(s, QStringLiteral("PostgreSQL"));
             s.save(window, name);
             window->hide();
         }},
        {QStringLiteral("connection-refused"),
         [](S &s, const QString &name) {
             // A password the SQL Server driver cannot be given: refused by name.
             QWidget *window = connectionWindow(s, QStringLiteral("SQL Server"));
             window->findChild<QLineEdit *>(QStringLiteral("edDataSource"))->setText(QStringLiteral("192.168.1.20"));
             window->findChild<QLineEdit *>(QStringLiteral("edPassword"))->setText(QStringLiteral("pw};x"));
             window->findChild<QPushButton *>(QStringLiteral("btnSave"))->click();
             window->adjustSize();
             S::settle();
             s.save(window, name);
             window->hide();
         }},
        {QStringLiteral("connection-missing-file"),
         [](S &s, const QString &name) {
             // The test of a saved file name that names no file.
             const ConnectionSettings before = ConnectionSettings::load();
             QWidget *window = connectionWindow(s, QStringLiteral("本机数据库文件 (SQLite)"));
             window->findChild<QLineEdit *>(QStringLiteral("edDatabaseFile"))
                 ->setText(QDir(IniHelper::ProgramFolder()).filePath(QStringLiteral("Data/分店/2015年收据备份.db")));
             window->findChild<QPushButton *>(QStringLiteral("btnSave"))->click();
             window->findChild<QPushButton *>(QStringLiteral("btnTest"))->click();
             window->adjustSize();
             S::settle();
             s.save(window, name);
             window->hide();
             before.save();
         }},
        {QStringLiteral("qt-file-dialog"),
         [](S &s, const QString &name) {
             // Qt's own save dialog, whose texts come from Qt's translation.
             // In a folder of its own, so the picture shows no other files.
             QTemporaryDir folder;
             QDir(folder.path()).mkdir(QStringLiteral("2015年收据"));
             QFileDialog dialog(nullptr, QStringLiteral("另存为"), folder.path(),
                                QStringLiteral("Excel 文件 (*.xlsx)"));
             dialog.setOption(QFileDialog::DontUseNativeDialog);
             dialog.setAcceptMode(QFileDialog::AcceptSave);
             dialog.resize(S::Width, S::Height);
             dialog.show();
             s.save(&dialog, name);
         }},
        {QStringLiteral("qt-message-box"),
         [](S &s, const QString &name) {
             // A box with Qt's standard buttons and nothing of the program's own.
             QMessageBox box(QMessageBox::Question, QStringLiteral("确认"), QStringLiteral("是否保存修改？"),
                             QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
             box.show();
             s.save(&box, name);
         }},
    };
}

// Pictures of windows in a particular state. A window adds one line here:
//   {QStringLiteral("print-filled"), [](S &s, const QString &name) { auto *w = s.open(WindowId::Print); ...;
//   s.save(&s.mainWindow(), name); }},
QList<Shot> windowStateShots()
{
    // Picks data row `row` of a window's list as a click does.
    const auto pickRow = [](QWidget *window, int row) {
        auto *grid = window->findChild<StringGrid *>(QStringLiteral("sgList"));
        grid->setCurrentCell(2, row);
        Q_EMIT grid->click();
    };
    // Chooses a display style in a statistics window as the user does.
    const auto chooseStyle = [](QWidget *w, StatShowStyle style) {
        auto *styles = w->findChild<QComboBox *>(QStringLiteral("cbShowStyle"));
        const int index = styles->findData(int(style));
        styles->setCurrentIndex(index);
        Q_EMIT styles->activated(index);
    };
    // A statistics window with only the date condition on, run in the given
    // display style.
    const auto runStat = [chooseStyle](S &s, WindowId id, StatShowStyle style) {
        QWidget *w = s.open(id);
        for (const char *box : {"chkReceiptNO", "chkPayUnit", "chkPayType", "chkAccountant", "chkPayee"}) {
            auto *b = w->findChild<QCheckBox *>(QString::fromLatin1(box));
            if (b->isChecked())
                b->click();
        }
        chooseStyle(w, style);
        w->findChild<QPushButton *>(QStringLiteral("btnStat"))->click();
        S::settle();
        return w;
    };
    // A trend over a quick period, then back to the rows and the grid.
    const auto runTrend = [chooseStyle](S &s, const QString &name, const char *period, const QString &trend,
                                        StatShowStyle style) {
        QWidget *w = s.open(WindowId::StatReceipt);
        for (const char *box : {"chkReceiptNO", "chkPayUnit", "chkPayType", "chkAccountant", "chkPayee"}) {
            auto *b = w->findChild<QCheckBox *>(QString::fromLatin1(box));
            if (b->isChecked())
                b->click();
        }
        w->findChild<QToolButton *>(QString::fromLatin1(period))->click();
        auto *trends = w->findChild<QComboBox *>(QStringLiteral("cbTrend"));
        trends->setCurrentIndex(trends->findText(trend));
        chooseStyle(w, style);
        w->findChild<QPushButton *>(QStringLiteral("btnStat"))->click();
        S::settle();
        s.save(&s.mainWindow(), name);
        trends->setCurrentIndex(0);
        chooseStyle(w, StatShowStyle::Numeric);
    };
    // Fifty points with long labels, as a busy month gives them.
    const auto busyChart = [](S &s, const QString &name, StatShowStyle style) {
        StatChartView view;
        view.resize(S::Width - 260, 560);
        StatChartData data;
        for (int i = 0; i < 50; ++i) {
            data.labels << QStringLiteral("2015/4/%1 %2:15:00").arg(1 + i * 19 / 50).arg(8 + i % 10);
            data.values << (i % 7 == 0 ? 12.5 : 180.0 + (i * 7919 % 2600));
        }
        view.draw(style, QStringLiteral("收据统计"), data);
        view.show();
        S::settle();
        s.save(&view, name);
    };
    return {
        {QStringLiteral("statreceipt-result"),
         [runStat](S &s, const QString &name) {
             QWidget *w = runStat(s, WindowId::StatReceipt, StatShowStyle::Numeric);
             auto *grid = w->findChild<StringGrid *>(QStringLiteral("sgMain"));
             grid->setCurrentCell(1, 1);
             Q_EMIT grid->click();
             s.save(&s.mainWindow(), name);
         }},
        {QStringLiteral("statreceipt-chart-bar"),
         [runStat](S &s, const QString &name) {
             runStat(s, WindowId::StatReceipt, StatShowStyle::Bar);
             s.save(&s.mainWindow(), name);
         }},
        {QStringLiteral("statreceipt-trend-monthly"),
         [runTrend](S &s, const QString &name) {
             runTrend(s, name, "btnPeriodThisYear", QStringLiteral("按月汇总"), StatShowStyle::Numeric);
         }},
        {QStringLiteral("statreceipt-trend-daily-bar"),
         [runTrend](S &s, const QString &name) {
             runTrend(s, name, "btnPeriodThisMonth", QStringLiteral("按日汇总"), StatShowStyle::Bar);
         }},
        {QStringLiteral("statsale-result"),
         [runStat](S &s, const QString &name) {
             runStat(s, WindowId::StatSale, StatShowStyle::Numeric);
             s.save(&s.mainWindow(), name);
         }},
        {QStringLiteral("statsale-chart-pie"),
         [runStat](S &s, const QString &name) {
             runStat(s, WindowId::StatSale, StatShowStyle::Pie);
             s.save(&s.mainWindow(), name);
         }},
        {QStringLiteral("statsale-chart-print"),
         [runStat, chooseStyle](S &s, const QString &name) {
             // A chart printed: its points, their total and its picture.
             QWidget *w = runStat(s, WindowId::StatSale, StatShowStyle::Bar);
             auto *print = w->findChild<QPushButton *>(QStringLiteral("btnPrint"));
             shootModal(
                 s, name, [print] { print->click(); },
                 [](QWidget *dialog) {
                     dialog->resize(900, 760);
                     QCoreApplication::processEvents();
                 });
             chooseStyle(w, StatShowStyle::Numeric);
         }},
        {QStringLiteral("statsale-chart-line"),
         [runStat](S &s, const QString &name) {
             runStat(s, WindowId::StatSale, StatShowStyle::Line);
             s.save(&s.mainWindow(), name);
         }},
        {QStringLiteral("statsale-chart-area"),
         [runStat](S &s, const QString &name) {
             runStat(s, WindowId::StatSale, StatShowStyle::Area);
             s.save(&s.mainWindow(), name);
         }},
        {QStringLiteral("statsale-chart-point"),
         [runStat, chooseStyle](S &s, const QString &name) {
             QWidget *w = runStat(s, WindowId::StatSale, StatShowStyle::Point);
             s.save(&s.mainWindow(), name);
             // Back to the grid, so that the remembered style is the default again.
             chooseStyle(w, StatShowStyle::Numeric);
         }},
        {QStringLiteral("stat-chart-50-bar"),
         [busyChart](S &s, const QString &name) { busyChart(s, name, StatShowStyle::Bar); }},
        {QStringLiteral("stat-chart-50-line"),
         [busyChart](S &s, const QString &name) { busyChart(s, name, StatShowStyle::Line); }},
        {QStringLiteral("stat-chart-50-pie"),
         [busyChart](S &s, const QString &name) { busyChart(s, name, StatShowStyle::Pie); }},
        {QStringLiteral("stat-chart-long-names-bar"),
         [](S &s, const QString &name) {
             // Products as offices name them: long, with sizes and packing.
             StatChartView view;
             view.resize(S::Width - 260, 560);
             StatChartData data;
             const QStringList names{
                 QStringLiteral("得力 A4 复印纸 70g 500张/包 5包/箱"), QStringLiteral("晨光 中性笔 0.5mm 黑色 12支/盒"),
                 QStringLiteral("惠普 LaserJet 原装硒鼓 CF230A"),      QStringLiteral("订书机"),
                 QStringLiteral("办公桌椅套装（含转椅、文件柜）"),     QStringLiteral("文件夹"),
                 QStringLiteral("A3 彩色激光打印机 双面网络"),         QStringLiteral("胶水 <强力> &快干")};
             for (int i = 0; i < names.size(); ++i) {
                 data.labels << names.at(i);
                 data.values << 120.0 + i * 310;
             }
             view.draw(StatShowStyle::Bar, QStringLiteral("销售统计"), data);
             view.show();
             S::settle();
             s.save(&view, name);
         }},
        {QStringLiteral("designer-standard"),
         [](S &s, const QString &name) {
             // The designer on the standard receipt, two objects of the title selected.
             ReportDesigner designer(ReceiptReport::TemplatePath(QStringLiteral("三等分（固定行数）")),
                                     ReceiptReport::TemplateFolder(), DesignerPreviewData{}, &s.mainWindow());
             designer.setGeometry(0, 0, S::Width, S::Height);
             designer.show();
             designer.document()->setSelection({{0, 4}, {0, 5}});
             S::settle();
             s.save(&designer, name);
         }},
        {QStringLiteral("designer-printmark"),
         [](S &s, const QString &name) {
             // The reprint mark's box selected: its properties show that it
             // hides when empty.
             ReportDesigner designer(ReceiptReport::TemplatePath(QStringLiteral("三等分（固定行数）")),
                                     ReceiptReport::TemplateFolder(), DesignerPreviewData{}, &s.mainWindow());
             designer.setGeometry(0, 0, S::Width, S::Height);
             designer.show();
             for (const ObjectRef &ref : designer.document()->allObjects()) {
                 if (designer.document()->object(ref)->name == QLatin1String("memPrintMark"))
                     designer.document()->setSelection({ref});
             }
             S::settle();
             s.save(&designer, name);
         }},
        {QStringLiteral("designer-object-tree"),
         [](S &s, const QString &name) {
             // The object list beside the page: the title and the logo
             // brought to the front, the payer field locked, it and the date
             // selected in the list and on the page alike.
             const auto designer = standardDesigner(s);
             DesignDocument *doc = designer->document();
             const auto named = [doc](QLatin1String objectName) {
                 for (const ObjectRef &ref : doc->allObjects()) {
                     if (doc->object(ref)->name == objectName)
                         return ref;
                 }
                 return ObjectRef{};
             };
             doc->setSelection({named(QLatin1String("memTitle")), named(QLatin1String("PicLogo"))});
             DesignEdits::bringToFront(*doc);
             doc->setSelection({named(QLatin1String("memPayUnit"))});
             DesignEdits::toggleLock(*doc);
             doc->setSelection({named(QLatin1String("memPayUnit")), named(QLatin1String("memReceiptDate"))});
             S::settle();
             s.save(designer.get(), name);
         }},
        {QStringLiteral("printsetting-logo"),
         [](S &s, const QString &name) {
             // A logo chosen in the dialog: the preview stretches it to 190 x 50.
             QWidget *w = s.open(WindowId::PrintSetting);
             QImage logo(300, 80, QImage::Format_RGB32);
             logo.fill(QColor(0x1e, 0x6f, 0xd9));
             const QString path = QDir(IniHelper::ProgramFolder()).filePath(QStringLiteral("Data/logo.png"));
             logo.save(path);
             s.presenter().answerFile(path);
             w->findChild<QToolButton *>(QStringLiteral("imgSelectLogo"))->click();
             w->findChild<QPushButton *>(QStringLiteral("btnSave"))->click();
             s.save(&s.mainWindow(), name);
         }},
        {QStringLiteral("printsetting-words"),
         [](S &s, const QString &name) {
             // The standard form of the amount in words chosen and saved; a
             // preview prints it, then the settings go back to every place.
             QWidget *w = s.open(WindowId::PrintSetting);
             auto *words = w->findChild<QComboBox *>(QStringLiteral("cbAmountWords"));
             const auto choose = [w, words](const QString &form) {
                 words->setCurrentIndex(words->findText(form));
                 w->findChild<QPushButton *>(QStringLiteral("btnSave"))->click();
             };
             choose(QStringLiteral("标准"));
             s.save(&s.mainWindow(), name);
             auto *print = qobject_cast<TfrmPrint *>(s.open(WindowId::Print));
             const QString chosen = print->findChild<QComboBox *>(QStringLiteral("cbTemplate"))->currentText();
             ReportPreviewDialog preview(ReceiptReport::Prepare(chosen, print->selectedReceiptNO()).document,
                                         &s.mainWindow());
             preview.resize(1100, 720);
             preview.show();
             preview.setZoom(ReportPreviewDialog::kFitWidth);
             S::settle();
             s.save(&preview, name + QStringLiteral("-preview"));
             preview.close();
             s.open(WindowId::PrintSetting);
             choose(QStringLiteral("逐位"));
         }},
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
        {QStringLiteral("print-filled"),
         [](S &s, const QString &name) {
             // A receipt being written: three lines with their amounts and the total.
             auto *w = qobject_cast<TfrmPrint *>(s.open(WindowId::Print));
             ReceiptEntry &entry = w->entry();
             const struct {
                 const char *product, *unit, *quantity, *price, *remark;
             } lines[] = {
                 {"A4复印纸（70克）", "箱", "8", "135.00", "急用"},
                 {"黑色中性笔 0.5mm", "盒", "12", "18.50", ""},
                 {"订书机", "个", "2", "26.00", ""},
             };
             for (int i = 0; i < 3; ++i) {
                 const int row = i + 1;
                 entry.setCell(row, ReceiptEntry::ColName, QString::fromUtf8(lines[i].product));
                 entry.setCell(row, ReceiptEntry::ColUnit, QString::fromUtf8(lines[i].unit));
                 entry.setCell(row, ReceiptEntry::ColPrice, QString::fromUtf8(lines[i].price));
                 entry.setCell(row, ReceiptEntry::ColRemark, QString::fromUtf8(lines[i].remark));
                 entry.setCurrentCell(row, ReceiptEntry::ColQuantity);
                 entry.setCell(row, ReceiptEntry::ColQuantity, QString::fromUtf8(lines[i].quantity));
                 entry.recalcAmounts();
             }
             S::settle();
             s.save(&s.mainWindow(), name);
             entry.clearAllRows();
         }},
        {QStringLiteral("print-list"),
         [](S &s, const QString &name) {
             // The stored receipts with the template choice, the second one selected.
             auto *w = qobject_cast<TfrmPrint *>(s.open(WindowId::Print));
             w->receiptList()->setCurrentCell(1, 2);
             S::settle();
             s.save(&s.mainWindow(), name);
         }},
        {QStringLiteral("print-list-search"),
         [](S &s, const QString &name) {
             // The list searched for a paying unit within a range of totals.
             auto *w = qobject_cast<TfrmPrint *>(s.open(WindowId::Print));
             auto *text = w->findChild<QLineEdit *>(QStringLiteral("edtListSearch"));
             auto *min = w->findChild<QLineEdit *>(QStringLiteral("edtListMinMoney"));
             auto *max = w->findChild<QLineEdit *>(QStringLiteral("edtListMaxMoney"));
             text->setText(QStringLiteral("有限公司"));
             min->setText(QStringLiteral("100"));
             max->setText(QStringLiteral("1000"));
             w->findChild<QPushButton *>(QStringLiteral("btnListSearch"))->click();
             S::settle();
             s.save(&s.mainWindow(), name);
             for (QLineEdit *field : {text, min, max})
                 field->clear();
             w->findChild<QPushButton *>(QStringLiteral("btnListSearch"))->click();
         }},
        {QStringLiteral("print-preview"),
         [](S &s, const QString &name) {
             // What "预览收据" opens for the selected receipt with the chosen template.
             auto *w = qobject_cast<TfrmPrint *>(s.open(WindowId::Print));
             const QString number = w->selectedReceiptNO();
             const QString chosen = w->findChild<QComboBox *>(QStringLiteral("cbTemplate"))->currentText();
             ReportPreviewDialog preview(ReceiptReport::Prepare(chosen, number).document, &s.mainWindow());
             preview.setDocumentName(QStringLiteral("收据") + number);
             preview.resize(1100, 720);
             preview.show();
             preview.setZoom(ReportPreviewDialog::kFitWidth);
             S::settle();
             s.save(&preview, name);
         }},
        {QStringLiteral("print-preview-void"),
         [](S &s, const QString &name) {
             // A voided receipt in the preview: the stamp across the page.
             auto *w = qobject_cast<TfrmPrint *>(s.open(WindowId::Print));
             ReportDocument document = selectedReceipt(w);
             ReportStamp::stampEveryPage(document, QStringLiteral("作废"), QColor(Qt::red));
             ReportPreviewDialog preview(document, &s.mainWindow());
             preview.resize(1100, 720);
             preview.show();
             preview.setZoom(ReportPreviewDialog::kFitPage);
             S::settle();
             s.save(&preview, name);
         }},
        {QStringLiteral("receiptno-refused"),
         [](S &s, const QString &name) {
             // A receipt stored while the window was open advanced the
             // counter: the save is refused and the window reads it again.
             QWidget *w = s.open(WindowId::ReceiptNO);
             const QString counter =
                 IniHelper::ReadIniString(QStringLiteral("Main"), QStringLiteral("ReceiptNOBeginNum"), QString());
             MyHelper::AdvanceReceiptNO();
             w->findChild<QPushButton *>(QStringLiteral("btnSave"))->click();
             S::settle();
             s.save(w, name);
             IniHelper::WriteIniString(QStringLiteral("Main"), QStringLiteral("ReceiptNOBeginNum"), counter);
         }},
        {QStringLiteral("auditlog-result"),
         [](S &s, const QString &name) {
             // The log up to the day after today (the sample receipts run on), the deletion selected.
             QWidget *w = s.open(WindowId::AuditLog);
             w->findChild<QDateEdit *>(QStringLiteral("deEnd"))->setDate(QDate(2015, 4, 21));
             w->findChild<QPushButton *>(QStringLiteral("btnQuery"))->click();
             S::settle();
             w->findChild<StringGrid *>(QStringLiteral("sgList"))->setCurrentCell(1, 11);
             s.save(&s.mainWindow(), name);
         }},
        {QStringLiteral("auditlog-receipt"),
         [](S &s, const QString &name) {
             // What the log knows of one receipt number, typed as part of it.
             QWidget *w = s.open(WindowId::AuditLog);
             auto *number = w->findChild<QLineEdit *>(QStringLiteral("edtReceiptNO"));
             number->setText(QStringLiteral("0000002"));
             w->findChild<QPushButton *>(QStringLiteral("btnQuery"))->click();
             S::settle();
             s.save(&s.mainWindow(), name);
             number->clear();
         }},
        {QStringLiteral("receiptgaps-result"),
         [](S &s, const QString &name) {
             // The sample numbers: prefix "20", the date part, a counter of 7 digits.
             QWidget *w = s.open(WindowId::ReceiptGaps);
             w->findChild<QLineEdit *>(QStringLiteral("edtPrefix"))->setText(QStringLiteral("20"));
             w->findChild<QCheckBox *>(QStringLiteral("chkDatePart"))->setChecked(true);
             w->findChild<QDateEdit *>(QStringLiteral("deEnd"))->setDate(QDate(2015, 4, 21));
             w->findChild<QPushButton *>(QStringLiteral("btnQuery"))->click();
             S::settle();
             s.save(&s.mainWindow(), name);
         }},
        {QStringLiteral("backup-done"),
         [](S &s, const QString &name) {
             // A backup of the sample office just written, and what it holds.
             QWidget *w = s.open(WindowId::Backup);
             s.presenter().answerFile(QDir(IniHelper::ProgramFolder()).filePath(QStringLiteral("收据备份.zbak")));
             w->findChild<QPushButton *>(QStringLiteral("btnBackup"))->click();
             S::settle();
             s.save(&s.mainWindow(), name);
         }},
        {QStringLiteral("migrate-question"),
         [](S &s, const QString &name) {
             ConnectionSettings target = ConnectionModel::Stored(DatabaseKind::Pgsql);
             target.dataSource = QStringLiteral("192.168.1.20");
             target.database = QStringLiteral("zelvan");
             const auto box = MessageBoxPresenter::createBox(
                 MessagePresenter::Kind::Confirm, MigrationModel::Question(Database::CurrentSettings(), target),
                 MessagePresenter::Answer::No, &s.mainWindow());
             box->show();
             S::settle();
             s.save(box.get(), name);
         }},
        {QStringLiteral("migrate-done"),
         [](S &s, const QString &name) {
             // The sample office moved to a new embedded file (no server here).
             QWidget *w = s.open(WindowId::Migrate);
             auto *kind = w->findChild<QComboBox *>(QStringLiteral("cbKind"));
             kind->setCurrentIndex(kind->findData(static_cast<int>(DatabaseKind::Sqlite)));
             Q_EMIT kind->activated(kind->currentIndex());
             w->findChild<QLineEdit *>(QStringLiteral("edDatabaseFile"))->setText(QStringLiteral("迁移后.db"));
             s.presenter().answerYes();
             w->findChild<QPushButton *>(QStringLiteral("btnMigrate"))->click();
             S::settle();
             s.save(&s.mainWindow(), name);
         }},
        {QStringLiteral("print-offset"),
         [](S &s, const QString &name) {
             PrinterOffsetDialog dialog(QPointF(1.5, -2), &s.mainWindow());
             dialog.adjustSize();
             dialog.show();
             S::settle();
             s.save(&dialog, name);
         }},
        // The warning of a line entered beyond the amount boxes, and the
        // question before printing with both reasons.
        {QStringLiteral("print-amount-warning"),
         [](S &s, const QString &name) {
             const auto box = MessageBoxPresenter::createBox(MessagePresenter::Kind::Warning,
                                                             ReceiptPrintWarnings::OversizedLines({3}));
             box->show();
             S::settle();
             s.save(box.get(), name);
         }},
        {QStringLiteral("print-question-warnings"),
         [](S &s, const QString &name) {
             QStringList amounts(12, QStringLiteral("2.50"));
             amounts[2] = QStringLiteral("12345678.00");
             const auto box = MessageBoxPresenter::createBox(
                 MessagePresenter::Kind::Confirm,
                 ReceiptPrintWarnings::PrintQuestion(ReceiptPrintWarnings::BeforePrinting(amounts, 8)),
                 MessagePresenter::Answer::No);
             box->show();
             S::settle();
             s.save(box.get(), name);
         }},
    };
}

// Every kind of dialog the program opens, each as the program opens it:
// its own boxes and prompts, Qt's file, print, colour, input and progress
// dialogs, and the designer's dialogs. A clerk must meet no English in any.
QList<Shot> dialogShots()
{
    // A message box as the presenter builds it.
    const auto box = [](MessagePresenter::Kind kind, const QString &text) {
        return [kind, text](S &s, const QString &name) {
            const auto shown = MessageBoxPresenter::createBox(kind, text, &s.mainWindow());
            shown->show();
            S::settle();
            s.save(shown.get(), name);
        };
    };
    // Clicks a button of a window with the next prompt shown as the program
    // shows it, in a folder of sample files.
    const auto clickToFileDialog = [](S &s, const QString &name, QWidget *window, const char *button) {
        QTemporaryDir folder;
        fillSampleFolder(folder.path());
        s.presenter().showNextAsProgram();
        shootModal(
            s, name, [&] { window->findChild<QAbstractButton *>(QString::fromLatin1(button))->click(); },
            inSampleFolder(folder.path()));
    };
    using Kind = MessagePresenter::Kind;
    return {
        {QStringLiteral("message-info"), box(Kind::Info, QStringLiteral("导出成功！"))},
        {QStringLiteral("message-error"),
         box(Kind::Error, QStringLiteral("无法保存打印偏移：配置文件 Data\\Config.ini 不能写入。"))},
        {QStringLiteral("message-question"),
         box(Kind::Confirm, QStringLiteral("当前收据尚未保存，是否先保存再打印？"))},
        {QStringLiteral("message-hint"),
         box(Kind::Hint, QStringLiteral("模板没有可以预览的页面：请确认模板中有区域，并且主数据区域使用的数据集（如 "
                                        "frxDsDetail）有数据。"))},
        {QStringLiteral("message-save-changes"),
         box(Kind::SaveChanges, QStringLiteral("模板“三等分（固定行数）”已修改，是否保存修改？"))},
        {QStringLiteral("message-failure-report"),
         box(Kind::FailureReport, FailureReportText(QStringLiteral("GetQuery"), QStringLiteral("EDatabaseError"),
                                                    QStringLiteral("表不存在")))},
        {QStringLiteral("message-delete"),
         [](S &s, const QString &name) {
             // What "删除" asks of a paying unit: No is the default.
             QWidget *w = s.open(WindowId::PayUnit);
             auto *grid = w->findChild<StringGrid *>(QStringLiteral("sgList"));
             grid->setCurrentCell(2, 1);
             Q_EMIT grid->click();
             s.presenter().showNextAsProgram();
             shootModal(s, name, [w] { w->findChild<QPushButton *>(QStringLiteral("btnDelete"))->click(); });
         }},
        {QStringLiteral("message-restore-question"),
         [](S &s, const QString &name) {
             // The question before a checked backup replaces the data, on
             // the backup the "backup-done" picture wrote.
             QWidget *w = s.open(WindowId::Backup);
             const QString file = QDir(IniHelper::ProgramFolder()).filePath(QStringLiteral("收据备份.zbak"));
             if (!QFileInfo::exists(file)) {
                 s.presenter().answerFile(file);
                 w->findChild<QPushButton *>(QStringLiteral("btnBackup"))->click();
                 S::settle();
             }
             s.presenter().answerFile(file);
             s.presenter().showNextAsProgram();
             shootModal(
                 s, name, [w] { w->findChild<QPushButton *>(QStringLiteral("btnRestore"))->click(); }, {},
                 "QMessageBox");
         }},
        {QStringLiteral("prompt-void-reason"),
         [](S &s, const QString &name) {
             // The reason asked before a receipt is voided.
             auto *w = qobject_cast<TfrmPrint *>(s.open(WindowId::Print));
             w->receiptList()->setCurrentCell(1, 2);
             S::settle();
             s.presenter().showNextAsProgram();
             shootModal(s, name, [w] { w->findChild<QAction *>(QStringLiteral("mnVoidReceipt"))->trigger(); });
         }},
        {QStringLiteral("prompt-template-name"),
         [](S &s, const QString &name) {
             // "另存为" in the designer asks the template's new name.
             const auto designer = standardDesigner(s);
             s.presenter().showNextAsProgram();
             shootModal(s, name, [&] { designer->saveAs(); });
         }},
        {QStringLiteral("file-open-logo"),
         [clickToFileDialog](S &s, const QString &name) {
             clickToFileDialog(s, name, s.open(WindowId::PrintSetting), "imgSelectLogo");
         }},
        {QStringLiteral("file-open-picture"),
         [clickToFileDialog](S &s, const QString &name) {
             // "载入图片..." of the designer, the logo's picture object selected.
             const auto designer = standardDesigner(s);
             for (const ObjectRef &ref : designer->document()->allObjects()) {
                 if (designer->document()->object(ref)->kind == ReportObjectKind::Picture)
                     designer->document()->setSelection({ref});
             }
             S::settle();
             clickToFileDialog(s, name, designer.get(), "btnLoadPicture");
         }},
        {QStringLiteral("file-open-restore"),
         [clickToFileDialog](S &s, const QString &name) {
             clickToFileDialog(s, name, s.open(WindowId::Backup), "btnRestore");
         }},
        {QStringLiteral("file-save-backup"),
         [clickToFileDialog](S &s, const QString &name) {
             clickToFileDialog(s, name, s.open(WindowId::Backup), "btnBackup");
         }},
        {QStringLiteral("file-save-database"),
         [clickToFileDialog](S &s, const QString &name) {
             QWidget *window = connectionWindow(s, QStringLiteral("本机数据库文件 (SQLite)"));
             clickToFileDialog(s, name, window, "btnBrowse");
             window->hide();
         }},
        {QStringLiteral("file-save-pdf"),
         [clickToFileDialog](S &s, const QString &name) {
             auto *w = qobject_cast<TfrmPrint *>(s.open(WindowId::Print));
             ReportPreviewDialog preview(selectedReceipt(w), &s.mainWindow());
             preview.setDocumentName(QStringLiteral("收据") + w->selectedReceiptNO());
             preview.show();
             clickToFileDialog(s, name, &preview, "btnPdf");
         }},
        {QStringLiteral("file-save-export"),
         [](S &s, const QString &name) {
             // The statistics' own save dialog, after a count.
             QWidget *w = s.open(WindowId::StatReceipt);
             auto *styles = w->findChild<QComboBox *>(QStringLiteral("cbShowStyle"));
             styles->setCurrentIndex(styles->findData(int(StatShowStyle::Numeric)));
             Q_EMIT styles->activated(styles->currentIndex());
             w->findChild<QPushButton *>(QStringLiteral("btnStat"))->click();
             S::settle();
             QTemporaryDir folder;
             fillSampleFolder(folder.path());
             shootModal(
                 s, name, [w] { w->findChild<QPushButton *>(QStringLiteral("btnExportExcel"))->click(); },
                 inSampleFolder(folder.path()));
         }},
        {QStringLiteral("print-dialog"),
         [](S &s, const QString &name) {
             // What "打印收据" asks before the receipt goes to the printer.
             auto *w = qobject_cast<TfrmPrint *>(s.open(WindowId::Print));
             const ReportDocument document = selectedReceipt(w);
             shootModal(s, name, [&] { ReportPrinting::choosePrinter(document, &s.mainWindow()); });
         }},
        {QStringLiteral("print-dialog-options"),
         [](S &s, const QString &name) {
             // The same dialog with its options open ("选项 >>"): range,
             // copies, sides; and the printer's properties over it.
             auto *w = qobject_cast<TfrmPrint *>(s.open(WindowId::Print));
             const ReportDocument document = selectedReceipt(w);
             const auto button = [](QWidget *dialog, const QString &part) -> QPushButton * {
                 for (QPushButton *b : dialog->findChildren<QPushButton *>())
                     if (b->text().contains(part) && b->isVisible())
                         return b;
                 return nullptr;
             };
             shootModal(
                 s, name, [&] { ReportPrinting::choosePrinter(document, &s.mainWindow()); },
                 [&](QWidget *dialog) {
                     if (QPushButton *options = button(dialog, QStringLiteral(">>")))
                         options->click();
                     dialog->adjustSize();
                     S::settle();
                     QPushButton *properties = button(dialog, QStringLiteral("属性"));
                     shootModal(s, QStringLiteral("print-dialog-properties"), [properties] {
                         if (properties)
                             properties->click();
                     });
                 });
         }},
        {QStringLiteral("designer-color"),
         [](S &s, const QString &name) {
             // The colour of a text object's characters.
             const auto designer = standardDesigner(s);
             designer->document()->setSelection({{0, 4}});
             S::settle();
             shootModal(s, name, [&] { designer->findChild<QToolButton *>(QStringLiteral("btnColor"))->click(); });
         }},
        {QStringLiteral("designer-page-setup"),
         [](S &s, const QString &name) {
             const auto designer = standardDesigner(s);
             shootModal(s, name, [&] { designer->pageSetup(); });
         }},
        {QStringLiteral("progress-backup"),
         [](S &s, const QString &name) {
             // The box over a backup under way, as its window runs it.
             QWidget *w = s.open(WindowId::Backup);
             shootModal(s, name, [w] {
                 TfrmBackup::RunLong(w, QStringLiteral("备份数据库"), QStringLiteral("正在备份数据库，请稍候…"),
                                     [](const BackupFile::Progress &progress) {
                                         while (progress(420, 1000))
                                             QThread::msleep(20);
                                     });
             });
         }},
        {QStringLiteral("progress-statistics"),
         [](S &s, const QString &name) {
             // A statistic that takes long: the busy box over its window,
             // without a share, since a query tells nothing of its progress.
             QWidget *w = s.open(WindowId::StatSale);
             shootModal(s, name, [w] {
                 BackgroundWork::Read(
                     w,
                     {QStringLiteral("请稍候"), QStringLiteral("正在统计，请稍候…"), QStringLiteral("dlgReadProgress")},
                     [] { QThread::msleep(1500); });
             });
         }},
    };
}

} // namespace

QList<Shot> AllShots()
{
    QList<Shot> shots = shellShots();
    const WindowCatalogue catalogue = WindowCatalogue::standard(WindowLinks{});
    for (const WindowEntry &entry : catalogue.entries()) {
        if (!entry.factory)
            continue;
        const WindowId id = entry.id;
        shots.append({QStringLiteral("window-") + entry.className, [id](S &s, const QString &name) {
                          s.open(id);
                          s.save(&s.mainWindow(), name);
                      }});
    }
    shots += windowStateShots();
    shots += dialogShots();
    return shots;
}
