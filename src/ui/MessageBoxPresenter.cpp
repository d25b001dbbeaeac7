/*
 * Shows the program's messages and prompts as modal Qt dialogs. They are parented to the active
 * modal widget or, when there is none, to the active window. lookOf maps each message kind to a
 * caption, icon and standard buttons; createBox builds a box from that look and adds the
 * save-changes question's own buttons, and run executes the box and returns the code of the button
 * pressed. The file and text prompts are built by their create functions and run the same way,
 * returning an empty string or nullopt when cancelled. Reading work is passed on to
 * BackgroundWork.
 */
#include "ui/MessageBoxPresenter.h"

#include "ui/BackgroundWork.h"
#include "ui/DialogButtons.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QPushButton>

namespace {

// The caption, icon and standard buttons a message kind is shown with.
struct Look {
    QString caption;
    QMessageBox::Icon icon;
    QMessageBox::StandardButtons buttons;
};

Look lookOf(MessagePresenter::Kind kind)
{
    using Kind = MessagePresenter::Kind;
    switch (kind) {
    case Kind::Info:
        return {QStringLiteral("完成"), QMessageBox::Information, QMessageBox::Ok};
    case Kind::Error:
        return {QStringLiteral("错误"), QMessageBox::Critical, QMessageBox::Ok};
    case Kind::Confirm:
        return {QStringLiteral("确认"), QMessageBox::Question, QMessageBox::Yes | QMessageBox::No};
    case Kind::Hint:
        return {QStringLiteral("提示"), QMessageBox::Information, QMessageBox::Ok};
    case Kind::Warning:
        return {QStringLiteral("警告"), QMessageBox::Warning, QMessageBox::Ok};
    // Its buttons are the program's own ("保存", "不保存", "取消").
    case Kind::SaveChanges:
        // No standard buttons here; createBox adds three buttons with roles, and saveAnswerOf
        // reads the answer from those roles.
        return {QStringLiteral("确认"), QMessageBox::Question, QMessageBox::NoButton};
    case Kind::FailureReport:
        // FailureReport falls through to the plain look after the switch.
        break;
    }
    // The failure report is a plain box; it carries the program's name.
    return {QStringLiteral("Zelvan网络版"), QMessageBox::NoIcon, QMessageBox::Ok};
}

// Every box and dialog stands over the window the user is working in.
QWidget *activeParent()
{
    // A modal dialog wins, so a box raised while a dialog is open stands over that dialog and not
    // over the window beneath it; when both are null the box has no parent.
    QWidget *parent = QApplication::activeModalWidget();
    return parent ? parent : QApplication::activeWindow();
}

int run(MessagePresenter::Kind kind, const QString &text,
        MessagePresenter::Answer preselected = MessagePresenter::Answer::Yes)
{
    // The box is destroyed when run returns; only askConfirm reads the returned button code.
    const auto box = MessageBoxPresenter::createBox(kind, text, preselected, activeParent());
    return box->exec();
}

} // namespace

std::unique_ptr<QMessageBox> MessageBoxPresenter::createBox(Kind kind, const QString &text, QWidget *parent)
{
    // preselected matters only to Confirm, so the default Yes changes nothing for the other kinds.
    return createBox(kind, text, Answer::Yes, parent);
}

std::unique_ptr<QMessageBox> MessageBoxPresenter::createBox(Kind kind, const QString &text, Answer preselected,
                                                            QWidget *parent)
{
    auto box = std::make_unique<QMessageBox>(parent);
    // Messages break their lines with a bare carriage return (the failure
    // report does); a label only breaks at line feeds.
    QString shown = text;
    // Example: "a\r\nb\rc" becomes "a\nb\nc". Pairs are replaced first, or else "\r\n" would
    // become two line feeds.
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    box->setText(shown);
    // Plain text, so any markup in a message is shown as written.
    box->setTextFormat(Qt::PlainText);
    box->setWindowModality(Qt::ApplicationModal);
    const Look look = lookOf(kind);
    box->setWindowTitle(look.caption);
    box->setIcon(look.icon);
    box->setStandardButtons(look.buttons);
    // Enter picks the preselected answer; Escape counts as No, so askConfirm returns false.
    if (kind == Kind::Confirm) {
        box->setDefaultButton(preselected == Answer::No ? QMessageBox::No : QMessageBox::Yes);
        box->setEscapeButton(QMessageBox::No);
    }
    // Save is the default button for Enter and Cancel the escape button; DestructiveRole is what
    // saveAnswerOf maps to Discard.
    if (kind == Kind::SaveChanges) {
        QPushButton *save = box->addButton(DialogButtons::Text(QDialogButtonBox::Save), QMessageBox::AcceptRole);
        box->addButton(DialogButtons::Text(QDialogButtonBox::Discard), QMessageBox::DestructiveRole);
        QPushButton *cancel = box->addButton(DialogButtons::Text(QDialogButtonBox::Cancel), QMessageBox::RejectRole);
        box->setDefaultButton(save);
        box->setEscapeButton(cancel);
    }
    DialogButtons::Name(*box);
    return box;
}

void MessageBoxPresenter::showInfo(const QString &text)
{
    run(Kind::Info, text);
}
void MessageBoxPresenter::showError(const QString &text)
{
    run(Kind::Error, text);
}
bool MessageBoxPresenter::askConfirm(const QString &text, Answer preselected)
{
    // Only Yes counts as confirmed; No and Escape both give false.
    return run(Kind::Confirm, text, preselected) == QMessageBox::Yes;
}
void MessageBoxPresenter::showHint(const QString &text)
{
    run(Kind::Hint, text);
}
void MessageBoxPresenter::showWarning(const QString &text)
{
    run(Kind::Warning, text);
}
void MessageBoxPresenter::showFailureReport(const QString &text)
{
    run(Kind::FailureReport, text);
}

MessagePresenter::SaveAnswer MessageBoxPresenter::saveAnswerOf(const QMessageBox &box)
{
    QAbstractButton *clicked = box.clickedButton();
    // With no clicked button (for example a box that never ran), the answer is Cancel, as it is
    // for any role other than the two mapped below.
    if (!clicked)
        return SaveAnswer::Cancel;
    switch (box.buttonRole(clicked)) {
    case QMessageBox::AcceptRole:
        return SaveAnswer::Save;
    case QMessageBox::DestructiveRole:
        return SaveAnswer::Discard;
    default:
        return SaveAnswer::Cancel;
    }
}

MessagePresenter::SaveAnswer MessageBoxPresenter::askSaveChanges(const QString &text)
{
    const auto box = createBox(Kind::SaveChanges, text, activeParent());
    // The result of exec is ignored: the added buttons carry no standard code, so the answer comes
    // from the clicked button's role.
    box->exec();
    return saveAnswerOf(*box);
}

std::unique_ptr<QFileDialog> MessageBoxPresenter::createOpenFileDialog(const QString &caption, const QString &folder,
                                                                       const QString &filter, QWidget *parent)
{
    auto dialog = std::make_unique<QFileDialog>(parent, caption, folder, filter);
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    return dialog;
}

std::unique_ptr<QFileDialog> MessageBoxPresenter::createSaveFileDialog(const QString &caption, const QString &start,
                                                                       const QString &filter, ExistingFile existing,
                                                                       QWidget *parent)
{
    auto dialog = std::make_unique<QFileDialog>(parent, caption, start, filter);
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    // The overwrite question is switched off only for ExistingFile::Accept.
    dialog->setOption(QFileDialog::DontConfirmOverwrite, existing == ExistingFile::Accept);
    return dialog;
}

std::unique_ptr<QInputDialog> MessageBoxPresenter::createTextPrompt(const QString &caption, const QString &label,
                                                                    const QString &text, QWidget *parent)
{
    auto dialog = std::make_unique<QInputDialog>(parent);
    dialog->setWindowTitle(caption);
    dialog->setInputMode(QInputDialog::TextInput);
    dialog->setLabelText(label);
    dialog->setTextValue(text);
    // The button texts come from DialogButtons, the same source the message boxes use, so they do
    // not depend on Qt's translation.
    dialog->setOkButtonText(DialogButtons::Text(QDialogButtonBox::Ok));
    dialog->setCancelButtonText(DialogButtons::Text(QDialogButtonBox::Cancel));
    return dialog;
}

namespace {

QString chosenFile(QFileDialog &dialog)
{
    if (dialog.exec() != QDialog::Accepted)
        return QString();
    // value(0) gives an empty string when the accepted dialog has no selected file, the same as a
    // cancel.
    return dialog.selectedFiles().value(0);
}

} // namespace

QString MessageBoxPresenter::chooseOpenFile(const QString &caption, const QString &folder, const QString &filter)
{
    return chosenFile(*createOpenFileDialog(caption, folder, filter, activeParent()));
}

QString MessageBoxPresenter::chooseSaveFile(const QString &caption, const QString &start, const QString &filter,
                                            ExistingFile existing)
{
    return chosenFile(*createSaveFileDialog(caption, start, filter, existing, activeParent()));
}

std::optional<QString> MessageBoxPresenter::askText(const QString &caption, const QString &label, const QString &text)
{
    const auto dialog = createTextPrompt(caption, label, text, activeParent());
    // nullopt tells a cancel apart from an accepted empty text.
    if (dialog->exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog->textValue();
}

bool MessageBoxPresenter::runRead(const QString &label, const std::function<void()> &read)
{
    // The result is BackgroundWork::Read's, passed back unchanged; the progress box is placed over
    // the active window.
    return BackgroundWork::Read(activeParent(), {QStringLiteral("请稍候"), label, QStringLiteral("dlgReadProgress")},
                                read);
}

void MessageBoxPresenter::readLater(const std::function<void()> &read,
                                    const std::function<void(std::exception_ptr)> &done)
{
    BackgroundWork::ReadLater(read, done);
}
