#include "MessageBoxPresenter.h"

#include <QAbstractButton>
#include <QApplication>

namespace {

// The failure report is a plain box; it carries the program's name.
QString failureCaption()
{
    return QStringLiteral("Zelvan网络版");
}

int run(MessagePresenter::Kind kind, const QString &text)
{
    QWidget *parent = QApplication::activeModalWidget();
    if (!parent)
        parent = QApplication::activeWindow();
    const auto box = MessageBoxPresenter::createBox(kind, text, parent);
    return box->exec();
}

} // namespace

std::unique_ptr<QMessageBox> MessageBoxPresenter::createBox(Kind kind, const QString &text, QWidget *parent)
{
    auto box = std::make_unique<QMessageBox>(parent);
    // Messages break their lines with a bare carriage return (the failure
    // report does); a label only breaks at line feeds.
    QString shown = text;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    box->setText(shown);
    box->setTextFormat(Qt::PlainText);
    box->setWindowModality(Qt::ApplicationModal);
    switch (kind) {
    case Kind::Info:
        box->setWindowTitle(QStringLiteral("完成"));
        box->setIcon(QMessageBox::Information);
        box->setStandardButtons(QMessageBox::Ok);
        break;
    case Kind::Error:
        box->setWindowTitle(QStringLiteral("错误"));
        box->setIcon(QMessageBox::Critical);
        box->setStandardButtons(QMessageBox::Ok);
        break;
    case Kind::Confirm:
        box->setWindowTitle(QStringLiteral("确认"));
        box->setIcon(QMessageBox::Question);
        box->setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box->setDefaultButton(QMessageBox::Yes);
        box->setEscapeButton(QMessageBox::No);
        break;
    case Kind::Hint:
        box->setWindowTitle(QStringLiteral("提示"));
        box->setIcon(QMessageBox::Information);
        box->setStandardButtons(QMessageBox::Ok);
        break;
    case Kind::FailureReport:
        box->setWindowTitle(failureCaption());
        box->setIcon(QMessageBox::NoIcon);
        box->setStandardButtons(QMessageBox::Ok);
        break;
    }
    // The standard buttons speak the program's language whatever the
    // workstation's Qt translation.
    if (QAbstractButton *ok = box->button(QMessageBox::Ok))
        ok->setText(QStringLiteral("确定"));
    if (QAbstractButton *yes = box->button(QMessageBox::Yes))
        yes->setText(QStringLiteral("是(&Y)"));
    if (QAbstractButton *no = box->button(QMessageBox::No))
        no->setText(QStringLiteral("否(&N)"));
    return box;
}

void MessageBoxPresenter::showInfo(const QString &text) { run(Kind::Info, text); }
void MessageBoxPresenter::showError(const QString &text) { run(Kind::Error, text); }
bool MessageBoxPresenter::askConfirm(const QString &text) { return run(Kind::Confirm, text) == QMessageBox::Yes; }
void MessageBoxPresenter::showHint(const QString &text) { run(Kind::Hint, text); }
void MessageBoxPresenter::showFailureReport(const QString &text) { run(Kind::FailureReport, text); }
