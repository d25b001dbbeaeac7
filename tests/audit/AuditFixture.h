#pragma once

#include "TestSupport.h"
#include "core/Clock.h"
#include "storage/AuditLog.h"

#include <QDateTime>
#include <QString>
#include <gtest/gtest.h>
#include <memory>

class RecordingPresenter;

// A fresh database of one kind, the clock at 20 April 2015 10:30, the
// administrator logged in, the accounts admin, wangli and zhangsan, and a
// log of six rows written at chosen times around the month before that day
// (the log's own rows take the database's time, so these are written here
// with their chain as the program writes it):
//
//   0  2015-03-19 23:59:59.999  admin     登录
//   1  2015-03-20 00:00:00.000  admin     新增收据  A0001  {"TotalMoney":"12.50"}
//   2  2015-04-01 08:00:00.000  wangli    打印收据  A0001
//   3  2015-04-10 09:00:00.000  Wangli    删除收据  a0002  {"ReceiptNO":"a0002","PayUnit":"城南小学",...}
//   4  2015-04-20 23:59:59.999  zhangsan  登录失败          密码错误 CR LF 已锁定
//   5  2015-04-21 00:00:00.000  admin     新增收据  A0003
class AuditDatabaseTest : public ::testing::TestWithParam<TestSupport::Backend>
{
protected:
    void SetUp() override;
    void TearDown() override;

    static RecordingPresenter &presenter();
    // Appends one row to the chain with the given time.
    static void appendAt(const QString &logTime, const QString &user, const QString &action,
                         const QString &receiptNO = QString(), const QString &detail = QString());
    // Runs a statement outside the program's code path, the log's guards
    // lifted as an insider with the database's own rights would.
    void tamperWithLog(const QString &statement);
    static void logInAs(const QString &user, const QString &power);

    std::unique_ptr<TestSupport::TestDatabase> db;
    FixedClock clock{QDateTime(QDate(2015, 4, 20), QTime(10, 30, 0))};
    QList<AuditLog::Row> written; // the six rows, oldest first
};
