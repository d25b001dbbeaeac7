// The questions the designer asks, as real dialogs.
#include "report/designer/ReportDesigner.h"

#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>

// The three prompts are lambdas that take the parent widget, so each dialog opens modally over
// whichever window the caller passes.
ReportDesigner::Prompts ReportDesigner::defaultPrompts()
{
    Prompts p;
    p.askTemplateName = [](QWidget *parent, const QString &suggestion) -> std::optional<QString> {
        bool ok = false;
        const QString name = QInputDialog::getText(parent, QStringLiteral("保存模板"), QStringLiteral("模板名称:"),
                                                   QLineEdit::Normal, suggestion, &ok);
        // Cancelling gives nullopt, while OK with an empty field gives an empty name, so callers
        // can tell a cancel from a blank entry.
        if (!ok)
            return std::nullopt;
        return name;
    };
    p.askSaveChanges = [](QWidget *parent, const QString &name) {
        QMessageBox box(QMessageBox::Question, QStringLiteral("确认"),
                        QStringLiteral("模板“%1”已修改，是否保存修改？").arg(name), QMessageBox::NoButton, parent);
        QPushButton *save = box.addButton(QStringLiteral("保存"), QMessageBox::AcceptRole);
        QPushButton *discard = box.addButton(QStringLiteral("不保存"), QMessageBox::DestructiveRole);
        // No pointer is kept to the cancel button: any result that is neither the save nor the
        // discard button, such as closing the box by Escape or the title bar, falls through to
        // Cancel.
        box.addButton(QStringLiteral("取消"), QMessageBox::RejectRole);
        box.setDefaultButton(save);
        box.exec();
        if (box.clickedButton() == save)
            return CloseAnswer::Save;
        if (box.clickedButton() == discard)
            return CloseAnswer::Discard;
        return CloseAnswer::Cancel;
    };
    p.choosePicture = [](QWidget *parent) {
        // An empty string comes back when the file dialog is cancelled.
        return QFileDialog::getOpenFileName(parent, QStringLiteral("选择图片"), QString(),
                                            QStringLiteral("图片 (*.jpg *.jpeg *.png *.bmp)"));
    };
    return p;
}

ReportDesigner::Prompts &ReportDesigner::installedPrompts()
{
    // A function-local static, built from defaultPrompts() on the first call; because a reference
    // is returned, setDefaultPrompts overwrites this one instance for every later caller.
    static Prompts prompts = defaultPrompts();
    return prompts;
}

void ReportDesigner::setDefaultPrompts(Prompts prompts)
{
    installedPrompts() = std::move(prompts);
}
