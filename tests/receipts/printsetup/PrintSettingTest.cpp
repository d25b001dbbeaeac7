/*
 * Tests the print-settings store and its window on each database backend. Values are saved through
 * the helper or the window's save button, then read back with a direct query of the
 * tb_PrintSetting row, so the check does not rely on the loading code. The fixture builds a fresh
 * test database for each case and a temporary folder for generated logo pictures. The recording
 * presenter stands in for dialogs: it answers file prompts and collects messages. Window cases
 * find widgets by object name and check the hint label, the stored row and the audit log, and a
 * separate unparameterised test covers the logo preview loader.
 */
#include "RecordingPresenter.h"
#include "TestSupport.h"
#include "receipts/printsetup/PrintSettingHelper.h"
#include "receipts/printsetup/TfrmPrintSetting.h"
#include "storage/AuditLog.h"
#include "storage/Database.h"
#include "storage/Schema.h"
#include "ui/HintLabel.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>
#include <memory>

namespace {

using TestSupport::Backend;

// Parameterised by Backend, so every TEST_P below runs once for each backend instantiated at the
// end of the file.
class PrintSettingTest : public ::testing::TestWithParam<Backend>
{
protected:
    void SetUp() override
    {
        // The presenter is reached through current() and so outlives a single case; without
        // clearing it, messages or prompts left by an earlier case would break the empty-message
        // and prompt-count checks.
        RecordingPresenter::current().clear();
        // A new test database per case means each starts from the schema's default row, which the
        // amount-words case relies on for its expected "逐位".
        db = std::make_unique<TestSupport::TestDatabase>(GetParam());
        // The folder member is built before SetUp runs; asserting here stops a case before
        // picture() tries to write into an unusable folder.
        ASSERT_TRUE(pictures.isValid());
    }
    void TearDown() override { db.reset(); }

    // The stored row, read outside the code under test.
    static PrintSettingValues stored()
    {
        // The fields are read by position, so field(0) to field(4) follow the select list;
        // changing the column list means changing these indices too.
        DataSet row = Database::Query(
            SqlText()
                .line(QStringLiteral(" select Logo, ReceiptTitle, RightRemark, BottomRemark, AmountWords "))
                .line(QStringLiteral(" from tb_PrintSetting where id = 1")));
        const QString words = row.field(4).asString();
        // Only the two stored spellings are accepted, so any other text in the column is reported
        // before AmountWordsFormOf converts it.
        EXPECT_TRUE(words == QStringLiteral("逐位") || words == QStringLiteral("标准")) << words.toStdString();
        return {row.field(0).asString(), row.field(1).asString(), row.field(2).asString(), row.field(3).asString(),
                MyHelper::AmountWordsFormOf(words)};
    }
    // Counts every row, so the cases can tell that saving updated the one row instead of
    // inserting, and that a failed save inserted nothing.
    static int rows()
    {
        return int(Database::Query(SqlText().line(QStringLiteral(" select count(*) from tb_PrintSetting")))
                       .field(0)
                       .asInteger());
    }

    // Writes a solid-coloured image of the given size and format into the temporary folder and
    // returns its path; a failed save is reported, but the path is still returned.
    QString picture(const char *name, QSize size, const char *format)
    {
        QImage image(size, QImage::Format_RGB888);
        image.fill(QColor(200, 30, 30));
        const QString path = QDir(pictures.path()).filePath(QString::fromLatin1(name));
        EXPECT_TRUE(image.save(path, format));
        return path;
    }

    std::unique_ptr<TestSupport::TestDatabase> db;
    QTemporaryDir pictures;
};

// Saving binds every value: quotes stay as typed, the ends are trimmed of
// blanks and line breaks, empty lines inside the remark stay, and a reload
// gives what was stored.
TEST_P(PrintSettingTest, SavesTrimmedValuesAndReadsThemBack)
{
    // The quotes in the logo path and title check that values are bound rather than spliced into
    // the SQL, and the leading tab and trailing blanks check trimming at the ends.
    const PrintSettingValues typed{QStringLiteral("  C:\\Logo\\o'neil.png "), QStringLiteral("O'Brien \"收款\" 公司' "),
                                   QStringLiteral("\t①存根  ②客户"),
                                   QStringLiteral("第一行\r\n\r\n第三行 \r\n\r\n\r\n"),
                                   MyHelper::AmountWordsForm::Standard};
    ASSERT_TRUE(MyHelper::SavePrintSetting(typed));
    // Worked example: the remark "第一行\r\n\r\n第三行 \r\n\r\n\r\n" loses its trailing blank and three
    // line breaks but keeps the empty line inside, and the double blank inside "①存根  ②客户" stays.
    const PrintSettingValues expected{QStringLiteral("C:\\Logo\\o'neil.png"), QStringLiteral("O'Brien \"收款\" 公司'"),
                                      QStringLiteral("①存根  ②客户"), QStringLiteral("第一行\r\n\r\n第三行"),
                                      MyHelper::AmountWordsForm::Standard};
    EXPECT_EQ(stored(), expected);
    EXPECT_EQ(MyHelper::LoadPrintSetting(), expected);
    EXPECT_EQ(rows(), 1);
    EXPECT_TRUE(RecordingPresenter::current().messages().isEmpty());
}

// Without the row the window keeps the default texts, and saving fails
// without inserting one.
TEST_P(PrintSettingTest, MissingRowShowsDefaultsAndSavingFails)
{
    // With the row deleted, loading yields no value, and the window must fall back to the Schema
    // defaults.
    Database::Exec(SqlText().line(QStringLiteral(" delete from tb_PrintSetting ")));
    EXPECT_EQ(MyHelper::LoadPrintSetting(), std::nullopt);

    TfrmPrintSetting window;
    window.show();
    EXPECT_EQ(window.findChild<QLineEdit *>(QStringLiteral("edtRecepitTitle"))->text(), Schema::DefaultReceiptTitle());
    EXPECT_EQ(window.findChild<QLineEdit *>(QStringLiteral("edtRightRemark"))->text(), Schema::DefaultRightRemark());
    // The plain text edit shows line breaks as \n, so the CR LF in the default bottom remark is
    // replaced before comparing.
    EXPECT_EQ(window.findChild<QPlainTextEdit *>(QStringLiteral("mmBottomRemark"))->toPlainText(),
              QString(Schema::DefaultBottomRemark()).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    QTest::mouseClick(window.findChild<QPushButton *>(QStringLiteral("btnSave")), Qt::LeftButton);
    EXPECT_EQ(window.findChild<HintLabel *>(QStringLiteral("lblMsg"))->text(), QStringLiteral("提示: 保存失败！"));
    // A row count of zero proves the failed save did not insert a replacement row.
    EXPECT_EQ(rows(), 0);
}

// Through the window: the row shows on every showing, the logo file prompt
// gives its path (a cancelled prompt shows it again over what was typed),
// the memo's lines are stored joined by CR LF, and the hint says it worked.
TEST_P(PrintSettingTest, WindowLoadsChoosesTheLogoAndSaves)
{
    const QString logo = picture("logo.png", QSize(300, 80), "PNG");
    // The row is changed before the window exists, so the texts checked below come from the load
    // on showing.
    Database::Exec(
        SqlText().line(QStringLiteral(" update tb_PrintSetting set ReceiptTitle = ?, BottomRemark = ? where id = 1"),
                       {QStringLiteral("城北文具店"), QStringLiteral("地址：北京\r\n电话：123")}));
    RecordingPresenter &presenter = RecordingPresenter::current();
    // The recorded answer is what the next open-file prompt returns.
    presenter.answerFile(logo);
    TfrmPrintSetting window;
    window.show();
    auto *edtLogo = window.findChild<QLineEdit *>(QStringLiteral("edtLogo"));
    auto *title = window.findChild<QLineEdit *>(QStringLiteral("edtRecepitTitle"));
    auto *memo = window.findChild<QPlainTextEdit *>(QStringLiteral("mmBottomRemark"));
    auto *preview = window.findChild<QLabel *>(QStringLiteral("imgLogo"));
    EXPECT_EQ(title->text(), QStringLiteral("城北文具店"));
    // The CR LF stored in the remark shows as a single \n in the memo.
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("地址：北京\n电话：123"));

    QTest::mouseClick(window.findChild<QToolButton *>(QStringLiteral("imgSelectLogo")), Qt::LeftButton);
    ASSERT_EQ(presenter.prompts().size(), 1);
    const RecordingPresenter::Prompt asked = presenter.prompts().first();
    EXPECT_EQ(asked.kind, RecordingPresenter::PromptKind::OpenFile);
    EXPECT_EQ(asked.caption, QStringLiteral("选择 Logo 图片"));
    EXPECT_EQ(asked.filter, QStringLiteral("jpg (*.jpg);;png (*.png);;bmp (*.bmp)"));
    EXPECT_EQ(asked.start, QString()) << "the dialog's own start folder";
    EXPECT_EQ(edtLogo->text(), logo);
    ASSERT_FALSE(preview->pixmap().isNull());
    // The 300 by 80 picture is shown at 190 by 50, so its aspect ratio is not kept.
    EXPECT_EQ(preview->pixmap().size(), QSize(190, 50)) << "stretched to the preview";

    // Example: an empty line inside and two trailing breaks; the lines are joined by CR LF and the
    // trailing breaks go, giving "地址：北京\r\n\r\n电话：123".
    memo->setPlainText(QStringLiteral("地址：北京\n\n电话：123\n\n"));
    QTest::mouseClick(window.findChild<QPushButton *>(QStringLiteral("btnSave")), Qt::LeftButton);
    EXPECT_EQ(window.findChild<HintLabel *>(QStringLiteral("lblMsg"))->text(), QStringLiteral("提示: 保存成功！"));
    EXPECT_EQ(stored().logo, logo);
    EXPECT_EQ(stored().bottomRemark, QStringLiteral("地址：北京\r\n\r\n电话：123"));

    // Typed over, then the prompt cancelled: the kept path comes back.
    edtLogo->setText(QStringLiteral("D:\\别的.png"));
    QTest::mouseClick(preview, Qt::LeftButton);
    EXPECT_EQ(presenter.prompts().size(), 2) << "a click on the preview asks too";
    // The edit shows the path from the last choice, not the text typed over it.
    EXPECT_EQ(edtLogo->text(), logo);

    // Another workstation changes the row; the next showing reads it.
    Database::Exec(SqlText().line(QStringLiteral(" update tb_PrintSetting set ReceiptTitle = ? where id = 1"),
                                  {QStringLiteral("新标题")}));
    // Hiding and showing again triggers a fresh read of the row, which is how a change from
    // elsewhere reaches an open window.
    window.hide();
    window.show();
    EXPECT_EQ(title->text(), QStringLiteral("新标题"));
}

// "大写金额格式" shows the stored form, offers the two forms (every place
// by default), and its change is saved with the others and logged as a
// print-settings change with the form before and after.
TEST_P(PrintSettingTest, WindowChoosesTheAmountWordsFormAndLogsTheChange)
{
    TfrmPrintSetting window;
    window.show();
    auto *words = window.findChild<QComboBox *>(QStringLiteral("cbAmountWords"));
    // The assertion stops the case before the loops below dereference a missing combo box.
    ASSERT_NE(words, nullptr);
    QStringList offered;
    for (int i = 0; i < words->count(); ++i)
        offered.append(words->itemText(i));
    EXPECT_EQ(offered, (QStringList{QStringLiteral("逐位"), QStringLiteral("标准")}));
    EXPECT_EQ(words->currentText(), QStringLiteral("逐位")) << "a new database keeps the form receipts always had";

    words->setFocus();
    // Down moves from the first item to the second, changing the form as a user would instead of
    // through setCurrentIndex.
    QTest::keyClick(words, Qt::Key_Down);
    ASSERT_EQ(words->currentText(), QStringLiteral("标准"));
    QTest::mouseClick(window.findChild<QPushButton *>(QStringLiteral("btnSave")), Qt::LeftButton);
    EXPECT_EQ(window.findChild<HintLabel *>(QStringLiteral("lblMsg"))->text(), QStringLiteral("提示: 保存成功！"));
    EXPECT_EQ(stored().amountWords, MyHelper::AmountWordsForm::Standard);
    QList<AuditLog::Row> logged;
    // An empty filter lists every entry, and this loop keeps only the print-settings changes.
    for (const AuditLog::Row &row : AuditLog::List({}))
        if (row.action == AuditLog::Action::PrintSettingsChanged())
            logged.append(row);
    ASSERT_EQ(logged.size(), 1);
    const QJsonObject detail = QJsonDocument::fromJson(logged.at(0).detail.toUtf8()).object();
    // The detail holds Before and After objects keyed by column name, each with the amount-words
    // spelling as stored.
    EXPECT_EQ(detail.value("Before").toObject().value("AmountWords").toString(), QStringLiteral("逐位"));
    EXPECT_EQ(detail.value("After").toObject().value("AmountWords").toString(), QStringLiteral("标准"));

    // Another workstation sets it back; the next showing reads it.
    Database::Exec(SqlText().line(QStringLiteral(" update tb_PrintSetting set AmountWords = ? where id = 1"),
                                  {QStringLiteral("逐位")}));
    window.hide();
    window.show();
    EXPECT_EQ(words->currentText(), QStringLiteral("逐位"));
}

INSTANTIATE_ON_BACKENDS(PrintSettingTest);

// The preview of a path: nothing there, something that is no picture, and a
// picture of about 50 MB, which still shows at the preview's size.
TEST(LogoPreview, MissingUnreadableAndHugeFiles)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QSize size(190, 50);
    EXPECT_EQ(MyHelper::LoadLogoPreview(dir.filePath(QStringLiteral("none.png")), size).state,
              MyHelper::LogoPreview::State::Missing);
    // An empty path counts as Missing, the same as a file that does not exist.
    EXPECT_EQ(MyHelper::LoadLogoPreview(QString(), size).state, MyHelper::LogoPreview::State::Missing);

    const QString text = dir.filePath(QStringLiteral("notes.png"));
    {
        QFile f(text);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Text bytes under a .png name are Unreadable, so the state depends on the content, not
        // the extension.
        f.write("这不是图片");
    }
    EXPECT_EQ(MyHelper::LoadLogoPreview(text, size).state, MyHelper::LogoPreview::State::Unreadable);

    const QString huge = dir.filePath(QStringLiteral("huge.bmp"));
    {
        // At 3 bytes per pixel this is 4096 × 4096 × 3 = 50,331,648 bytes of pixel data, with no
        // row padding because 12288 is a multiple of 4; the size check below confirms the file
        // really is over 48 MiB.
        QImage image(4096, 4096, QImage::Format_RGB888);
        image.fill(QColor(10, 120, 200));
        ASSERT_TRUE(image.save(huge, "BMP"));
    }
    ASSERT_GT(QFileInfo(huge).size(), 48 * 1024 * 1024);
    const MyHelper::LogoPreview big = MyHelper::LoadLogoPreview(huge, size);
    ASSERT_EQ(big.state, MyHelper::LogoPreview::State::Shown);
    // Even the huge picture comes back scaled to the requested preview size.
    EXPECT_EQ(big.image.size(), size);
}

} // namespace
