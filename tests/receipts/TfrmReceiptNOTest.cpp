// The numbering window: what it refuses, that it saves all three keys or
// none, and that it never sets the counter back to a value read earlier.

#include "ReceiptFixture.h"
#include "WidgetTestSupport.h"

#include "RecordingPresenter.h"
#include "core/AppContext.h"
#include "core/LoginState.h"
#include "receipts/IniReceiptNumbering.h"
#include "receipts/ReceiptNOSettings.h"
#include "receipts/ReceiptStore.h"
#include "receipts/TfrmPrint.h"
#include "receipts/TfrmReceiptNO.h"
#include "storage/AuditLog.h"
#include "storage/IniHelper.h"
#include "ui/HintLabel.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QVBoxLayout>

using namespace TestSupport;

namespace {

class TfrmReceiptNOTest : public ReceiptDatabaseTest
{
protected:
    static QString hint(QWidget *window) { return Child<HintLabel>(window, "lblMsg")->text(); }
    static void save(QWidget *window) { QTest::mouseClick(Child<QPushButton>(window, "btnSave"), Qt::LeftButton); }
    static QByteArray settingsFile()
    {
        QFile file(IniHelper::ResolveConfigFileName(IniHelper::DefaultConfigFileName));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // Stores a receipt as the receipt window does, advancing the counter.
    static void storeReceipt(const QString &number)
    {
        IniReceiptNumbering numbering;
        ReceiptStore store;
        store.saveNew(sampleReceipt(number, 1), numbering);
    }
};

// Every input is checked before anything is written: a refused one names
// its field, and all three keys stay as they were.
TEST_P(TfrmReceiptNOTest, RefusedInputNamesItsFieldAndWritesNoKey)
{
    struct Case {
        const char *name;
        bool prefixTicked;
        QString prefix;
        QString begin;
        QString hint;
    };
    const Case cases[] = {
        {"empty start value", true, QStringLiteral("B"), QString(),
         QStringLiteral("提示: 保存失败，自定义起始数不能为空！")},
        // The field's digit filter drops the full-width blank as it is typed.
        {"blanks only", false, QString(), QStringLiteral(" \u3000 "),
         QStringLiteral("提示: 保存失败，自定义起始数不能为空！")},
        // The digit filter lets none of these into the field, which stays empty.
        {"full-width digits", true, QStringLiteral("B"), QStringLiteral("０００１"),
         QStringLiteral("提示: 保存失败，自定义起始数不能为空！")},
        {"pasted line break in the prefix", true, QStringLiteral("B\r\nC"), QStringLiteral("0000009"),
         QStringLiteral("提示: 保存失败，自定义前缀不能包含换行符！")},
    };
    LinkedReceiptWindows windows;
    TfrmReceiptNO window(windows.links());
    window.show();
    QApplication::processEvents();
    TfrmPrint *print = windows.print();
    const QString numberBefore = Child<QLineEdit>(print, "edtReceiptNO")->text();
    const QByteArray before = settingsFile();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Child<QCheckBox>(&window, "chkNOPreCustom")->setChecked(c.prefixTicked);
        Child<QCheckBox>(&window, "chkNOPreDate")->setChecked(false);
        Child<QLineEdit>(&window, "edtNOPreCustom")->setText(c.prefix);
        Child<QLineEdit>(&window, "edtBeginNum")->setText(c.begin);
        save(&window);
        EXPECT_EQ(hint(&window), c.hint);
        EXPECT_EQ(settingsFile(), before) << "no key written";
        EXPECT_EQ(Child<QLineEdit>(print, "edtReceiptNO")->text(), numberBefore);
    }
    EXPECT_TRUE(presenter().messages().isEmpty());

    // A prefix left in its field while its box is off is not saved, and so
    // not refused either.
    Child<QCheckBox>(&window, "chkNOPreCustom")->setChecked(false);
    Child<QLineEdit>(&window, "edtNOPreCustom")->setText(QStringLiteral("B\nC"));
    Child<QLineEdit>(&window, "edtBeginNum")->setText(QStringLiteral(" 0000009 "));
    save(&window);
    EXPECT_EQ(hint(&window), QStringLiteral("提示: 保存成功！"));
    EXPECT_EQ(iniValue("ReceiptNOPreCustom"), QString());
    EXPECT_EQ(iniValue("ReceiptNOPreDate"), QStringLiteral("0"));
    EXPECT_EQ(iniValue("ReceiptNOBeginNum"), QStringLiteral("0000009"));
    EXPECT_EQ(Child<QLineEdit>(print, "edtReceiptNO")->text(), QStringLiteral("0000009"));
}

// The rules behind the window's refusals, for texts the digit filter of the
// start value field would not let through.
TEST(ReceiptNOSettingsRules, RefusalNamesTheField)
{
    struct Case {
        bool prefixTicked;
        QString prefix;
        QString begin;
        QString refusal;
    };
    const Case cases[] = {
        {true, QStringLiteral("A"), QStringLiteral("0000001"), QString()},
        {true, QStringLiteral(" A "), QStringLiteral(" 0000001\r\n"), QString()},
        {false, QStringLiteral("A\nB"), QStringLiteral("1"), QString()},
        {true, QString(), QString(), QStringLiteral("自定义起始数不能为空")},
        {true, QStringLiteral("A"), QStringLiteral("\u3000"), QStringLiteral("自定义起始数只能是数字")},
        {true, QStringLiteral("A"), QStringLiteral("12a"), QStringLiteral("自定义起始数只能是数字")},
        {true, QStringLiteral("A"), QStringLiteral("０００１"), QStringLiteral("自定义起始数只能是数字")},
        {true, QStringLiteral("A"), QStringLiteral("-5"), QStringLiteral("自定义起始数只能是数字")},
        {true, QStringLiteral("A"), QStringLiteral("1 2"), QStringLiteral("自定义起始数只能是数字")},
        {true, QStringLiteral("A"), QString(ReceiptNOSettings::MaxBeginNumLength, u'9'), QString()},
        {true, QStringLiteral("A"), QString(ReceiptNOSettings::MaxBeginNumLength + 1, u'9'),
         QStringLiteral("自定义起始数不能超过18位")},
        {true, QStringLiteral("A\r\nB"), QStringLiteral("1"), QStringLiteral("自定义前缀不能包含换行符")},
        {true, QString(ReceiptNOSettings::MaxPreCustomLength + 1, u'A'), QStringLiteral("1"),
         QStringLiteral("自定义前缀不能超过40个字符")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.prefix.left(20).toStdString() + " / " + c.begin.left(20).toStdString());
        ReceiptNOSettings s;
        s.preCustomChecked = c.prefixTicked;
        s.preCustom = c.prefix;
        s.beginNum = c.begin;
        EXPECT_EQ(s.refusal(), c.refusal);
    }
}

// Receipts stored while the window stays open advance the counter; saving
// the value the window read before would set it back and number the next
// receipt like one already stored. The save is refused, the window reads
// the keys again, and the next save keeps the advanced counter.
TEST_P(TfrmReceiptNOTest, SaveNeverSetsTheCounterBackToAnOldValue)
{
    TfrmReceiptNO window;
    window.show();
    QApplication::processEvents();
    auto *begin = Child<QLineEdit>(&window, "edtBeginNum");
    ASSERT_EQ(begin->text(), QStringLiteral("0000001"));

    storeReceipt(QStringLiteral("A1504200000001"));
    storeReceipt(QStringLiteral("A1504200000002"));
    ASSERT_EQ(iniValue("ReceiptNOBeginNum"), QStringLiteral("0000003"));

    // The clerk changes only the prefix in the window left open.
    Child<QLineEdit>(&window, "edtNOPreCustom")->setText(QStringLiteral("B"));
    save(&window);
    EXPECT_EQ(hint(&window), QStringLiteral("提示: 保存失败，自定义起始数已在别处更改，已重新读取！"));
    EXPECT_EQ(iniValue("ReceiptNOBeginNum"), QStringLiteral("0000003"));
    EXPECT_EQ(iniValue("ReceiptNOPreCustom"), QStringLiteral("A"));
    EXPECT_EQ(begin->text(), QStringLiteral("0000003"));
    EXPECT_EQ(Child<QLabel>(&window, "lblPreview")->text(), QStringLiteral("A1504200000003"));

    Child<QLineEdit>(&window, "edtNOPreCustom")->setText(QStringLiteral("B"));
    save(&window);
    EXPECT_EQ(hint(&window), QStringLiteral("提示: 保存成功！"));
    EXPECT_EQ(iniValue("ReceiptNOPreCustom"), QStringLiteral("B"));
    EXPECT_EQ(iniValue("ReceiptNOBeginNum"), QStringLiteral("0000003"));
    // Its own save is no change made elsewhere.
    save(&window);
    EXPECT_EQ(hint(&window), QStringLiteral("提示: 保存成功！"));
}

// Setting the counter back hands numbers out again: only an administrator
// may, and the log keeps the settings before and after.
TEST_P(TfrmReceiptNOTest, OnlyAnAdministratorSavesAndTheLogKeepsBeforeAndAfter)
{
    TfrmReceiptNO window;
    window.show();
    QApplication::processEvents();
    auto *begin = Child<QLineEdit>(&window, "edtBeginNum");
    const QByteArray before = settingsFile();

    AppContext::instance().login().logIn(QStringLiteral("clerk"), QStringLiteral("普通用户"));
    begin->setText(QStringLiteral("0000001"));
    Child<QLineEdit>(&window, "edtNOPreCustom")->setText(QStringLiteral("B"));
    save(&window);
    EXPECT_EQ(hint(&window), QStringLiteral("提示: 保存失败，只有管理员可以修改收据编号设置！"));
    EXPECT_EQ(settingsFile(), before);
    EXPECT_TRUE(AuditLog::List({{}, {}, {}, AuditLog::Action::NumberingChanged(), {}}).isEmpty());

    AppContext::instance().login().logIn(QStringLiteral("admin"), QStringLiteral("管理员"));
    begin->setText(QStringLiteral("0000050"));
    save(&window);
    EXPECT_EQ(hint(&window), QStringLiteral("提示: 保存成功！"));
    EXPECT_EQ(iniValue("ReceiptNOBeginNum"), QStringLiteral("0000050"));
    const QList<AuditLog::Row> rows = AuditLog::List({{}, {}, {}, AuditLog::Action::NumberingChanged(), {}});
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows.first().userName, QStringLiteral("admin"));
    const QJsonObject detail = QJsonDocument::fromJson(rows.first().detail.toUtf8()).object();
    EXPECT_EQ(detail["Before"].toObject()["ReceiptNOBeginNum"].toString(), QStringLiteral("0000001"));
    EXPECT_EQ(detail["Before"].toObject()["ReceiptNOPreCustom"].toString(), QStringLiteral("A"));
    EXPECT_EQ(detail["After"].toObject()["ReceiptNOBeginNum"].toString(), QStringLiteral("0000050"));
    EXPECT_EQ(detail["After"].toObject()["ReceiptNOPreCustom"].toString(), QStringLiteral("B"));
    EXPECT_TRUE(AuditLog::Verify().whole);
}

// Embedded in a page, the window reads the keys again whenever its page is
// chosen: a counter advanced meanwhile is shown; with nothing changed, the
// inputs typed before the visit to another page stay.
TEST_P(TfrmReceiptNOTest, PageChosenAgainShowsTheCounterStoredNow)
{
    QTabWidget tabs;
    auto *page = new QWidget;
    auto *window = new TfrmReceiptNO;
    (new QVBoxLayout(page))->addWidget(window);
    tabs.addTab(page, QStringLiteral("设置单号"));
    tabs.addTab(new QWidget, QStringLiteral("打印收据"));
    tabs.show();
    QApplication::processEvents();
    auto *begin = Child<QLineEdit>(window, "edtBeginNum");
    auto *prefix = Child<QLineEdit>(window, "edtNOPreCustom");
    ASSERT_EQ(begin->text(), QStringLiteral("0000001"));

    prefix->setText(QStringLiteral("AB"));
    tabs.setCurrentIndex(1);
    tabs.setCurrentIndex(0);
    EXPECT_EQ(prefix->text(), QStringLiteral("AB")) << "nothing changed: the typing stays";

    tabs.setCurrentIndex(1);
    storeReceipt(QStringLiteral("A1504200000001"));
    tabs.setCurrentIndex(0);
    EXPECT_EQ(begin->text(), QStringLiteral("0000002"));
    EXPECT_EQ(prefix->text(), QStringLiteral("A"));
    save(window);
    EXPECT_EQ(hint(window), QStringLiteral("提示: 保存成功！"));
    EXPECT_EQ(iniValue("ReceiptNOBeginNum"), QStringLiteral("0000002"));
}

INSTANTIATE_ON_BACKENDS(TfrmReceiptNOTest);

} // namespace
