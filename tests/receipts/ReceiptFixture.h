#pragma once

#include "TestSupport.h"
#include "core/Clock.h"
#include "receipts/IniReceiptNumbering.h"
#include "receipts/ReceiptValues.h"
#include "receipts/ReceiptWindowLinks.h"
#include "receipts/ReceiptWindowModel.h"

#include <QDateTime>
#include <QString>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

class RecordingPresenter;
class TfrmPrint;
class TfrmReceiptNO;

// A fresh database of one kind, a fixed clock at 20 April 2015 09:30:15,
// the numbering settings prefix "A", date part on, counter 0000001, and the
// administrator logged in.
class ReceiptDatabaseTest : public ::testing::TestWithParam<TestSupport::Backend>
{
protected:
    void SetUp() override;
    void TearDown() override;

    static RecordingPresenter &presenter();
    static int count(const QString &table, const QString &where = QString(), const QVariant &value = {});
    // Runs a statement outside the program's code path (triggers and other set-up).
    void execAdmin(const QString &statement);
    // The receipts started over as in a new office: every receipt but keep
    // gone, and what the log knows of them (its guards lifted for that), so
    // that their numbers may be given again.
    void startReceiptsOver(const QString &keep = QString());
    static void setNumbering(const QString &preCustom, const QString &preDate, const QString &beginNum);
    static QString iniValue(const QString &key);

    // A receipt of n lines, the i-th with quantity i and price 2.50.
    static ReceiptValues sampleReceipt(const QString &number, int lines, const QDateTime &when = {});
    // Stores the receipt as it is given, header and lines in one transaction.
    static void storeReceipt(const ReceiptValues &values);

    std::unique_ptr<TestSupport::TestDatabase> db;
    FixedClock clock{QDateTime(QDate(2015, 4, 20), QTime(9, 30, 15))};
};

// The receipt window's model over such a database, shown, with the
// numbering of the settings file.
class ReceiptModelTest : public ReceiptDatabaseTest
{
protected:
    void SetUp() override;
    void TearDown() override;
    ReceiptEntry &entry() { return model->entry(); }
    // Types a line as the grid does: name, then quantity and price with the
    // key released after each.
    void fillLine(int row, const QString &name, const QString &quantity, const QString &price);

    IniReceiptNumbering numbering;
    std::unique_ptr<ReceiptWindowModel> model;
};

// The receipt window and the numbering window linked to each other as the
// program links them: each is created (hidden) when a link first asks for
// it, and owned here.
class LinkedReceiptWindows
{
public:
    LinkedReceiptWindows();
    ~LinkedReceiptWindows();

    const ReceiptWindowLinks &links() const { return m_links; }
    // The windows, created now when there are none yet.
    TfrmPrint *print() const { return m_links.print(); }
    TfrmReceiptNO *receiptNO() const { return m_links.receiptNO(); }
    // The receipt window if a link created it; never creates one.
    TfrmPrint *existingPrint() const { return m_print.get(); }

private:
    Q_DISABLE_COPY_MOVE(LinkedReceiptWindows)
    ReceiptWindowLinks m_links;
    std::unique_ptr<TfrmPrint> m_print;
    std::unique_ptr<TfrmReceiptNO> m_receiptNO;
};
