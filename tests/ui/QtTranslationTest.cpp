#include "ui/QtTranslation.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTranslator>
#include <gtest/gtest.h>

namespace {

// Each case installs the translation and takes it away again, so that the
// other tests of this program see Qt as it starts.
class QtTranslationTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        for (const char *name : {"qtbase_zh_CN", "zelvan_qt_zh_CN"})
            delete qApp->findChild<QTranslator *>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly);
    }
};

} // namespace

// The workstation's Qt translation must be there (install-deps.sh installs
// it): without it the file dialogs and the print dialog speak English.
TEST_F(QtTranslationTest, StandardButtonsSpeakChinese)
{
    ASSERT_TRUE(QtTranslation::Install()) << "qtbase_zh_CN not found: qt6-translations-l10n missing";
    EXPECT_TRUE(QtTranslation::Install()); // a second call is harmless

    QMessageBox box(QMessageBox::Question, QStringLiteral("确认"), QStringLiteral("是否保存？"),
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel | QMessageBox::Ok);
    const struct {
        QMessageBox::StandardButton button;
        QString word;
    } buttons[] = {
        {QMessageBox::Save, QStringLiteral("保存")},
        {QMessageBox::Cancel, QStringLiteral("取消")},
        {QMessageBox::Ok, QStringLiteral("确定")},
    };
    for (const auto &b : buttons) {
        ASSERT_NE(box.button(b.button), nullptr);
        EXPECT_TRUE(box.button(b.button)->text().contains(b.word)) << box.button(b.button)->text().toStdString();
    }
    QDialogButtonBox bar(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    EXPECT_TRUE(bar.button(QDialogButtonBox::Cancel)->text().contains(QStringLiteral("取消")));
}

TEST_F(QtTranslationTest, FileDialogSpeaksChinese)
{
    ASSERT_TRUE(QtTranslation::Install());
    QFileDialog dialog;
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    auto *lookIn = dialog.findChild<QLabel *>(QStringLiteral("lookInLabel"));
    ASSERT_NE(lookIn, nullptr);
    EXPECT_FALSE(lookIn->text().contains(QStringLiteral("Look in"))) << lookIn->text().toStdString();
    auto *box = dialog.findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"));
    ASSERT_NE(box, nullptr);
    const QList<QAbstractButton *> shown = box->buttons();
    QStringList texts;
    for (const QAbstractButton *b : shown)
        texts.append(b->text());
    EXPECT_TRUE(texts.join(u'|').contains(QStringLiteral("保存"))) << texts.join(u'|').toStdString();
    EXPECT_TRUE(texts.join(u'|').contains(QStringLiteral("取消"))) << texts.join(u'|').toStdString();
}

// Without the translation Qt speaks English again; the program's own boxes
// name their buttons themselves (MessageBoxPresenterTest).
TEST_F(QtTranslationTest, TakingItAwayGivesQtsOwnTexts)
{
    ASSERT_TRUE(QtTranslation::Install());
    delete qApp->findChild<QTranslator *>(QStringLiteral("qtbase_zh_CN"), Qt::FindDirectChildrenOnly);
    QMessageBox box(QMessageBox::Question, QString(), QString(), QMessageBox::Cancel);
    EXPECT_EQ(box.button(QMessageBox::Cancel)->text(), QStringLiteral("Cancel"));
}
