/*
 * Fills a database with repeatable sample data. Fill writes the lookup lists, products, three
 * users and three receipts, and voids one of them. FillChecks adds four receipts on the 21st and
 * voids one, then writes an operation log covering both days. Its log entries refer to receipts
 * 1–3 that Fill writes and to a receipt 4 that is never stored. receipt() computes each total, its
 * amount in words and every line's nine digit places with MyHelper, and writes the header and its
 * lines inside one Transaction.
 */
#include "SampleData.h"

#include "money/Money.h"
#include "storage/AuditLog.h"
#include "storage/Database.h"
#include "storage/MD5Helper.h"

#include <QDateTime>

namespace SampleData {

namespace {

// The table name is inserted into the SQL text, while each value is bound as a parameter, one
// insert per value.
void names(const char *table, const QStringList &values)
{
    for (const QString &value : values)
        Database::Exec(
            SqlText().line(QStringLiteral(" insert into %1 (Name) values (?)").arg(QLatin1String(table)), {value}));
}

struct Line {
    QString product;
    QString unit;
    double price;
    double num;
};

// The total is the sum of price × quantity. The first receipt gives 680 × 1 + 235.5 × 2 = 1151,
// which is the 1151.00 that FillChecks logs for it.
void receipt(const QString &number, const QDateTime &date, const QString &payUnit, const QString &payType,
             const QList<Line> &lines, const QString &user)
{
    double total = 0;
    for (const Line &l : lines)
        total += l.price * l.num;
    // The words as the program stores them with every receipt.
    const QString upper = MyHelper::TotalInWords(MyHelper::FormatMoney(total));
    Transaction transaction;
    // Accountant 王丽, payee 李强 and remark 已付清 are the same on every sample receipt and appear in
    // Fill's lookup lists.
    Database::Exec(SqlText()
                       .line(QStringLiteral(" insert into tb_ReceiptMain (ReceiptNO, ReceiptDate, PayUnit, PayType,"))
                       .line(QStringLiteral(" Accountant, Payee, TotalMoney, TotalMoneyBig, Remark, CreateUser)"))
                       .line(QStringLiteral(" values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                             {number, date, payUnit, payType, QStringLiteral("王丽"), QStringLiteral("李强"), total,
                              upper, QStringLiteral("已付清"), user}));
    int index = 0;
    for (const Line &l : lines) {
        // m[0] goes into Money1 and so on up to m[8] into Money9, so MoneyPlaces must yield at
        // least nine entries.
        const QStringList m = MyHelper::MoneyPlaces(MyHelper::FormatMoney(l.price * l.num));
        Database::Exec(SqlText()
                           .line(QStringLiteral(" insert into tb_ReceiptDetail ([index], ReceiptNO, Product, ProUnit,"))
                           .line(QStringLiteral(" Price, Num, SubTotal, Remark, Money1, Money2, Money3, Money4,"))
                           .line(QStringLiteral(" Money5, Money6, Money7, Money8, Money9)"))
                           .line(QStringLiteral(" values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                                 {++index, number, l.product, l.unit, l.price, l.num, l.price * l.num, QString(), m[0],
                                  m[1], m[2], m[3], m[4], m[5], m[6], m[7], m[8]}));
    }
    // The commit comes only after the header and every line have been executed.
    transaction.commit();
}

// A row of the operation log written at a time of the sample days (the
// program's own rows take the database's time).
void logAt(const QString &time, const QString &user, const QString &workstation, const QString &action,
           const QString &number = QString(), const QString &detail = QString())
{
    AuditLog::Row row;
    // The time is given as text with milliseconds, fixed to the sample days instead of the current
    // time.
    row.logTime = time;
    row.userName = user;
    row.workstation = workstation;
    row.action = action;
    row.receiptNO = number;
    row.detail = detail;
    AuditLog::AppendRow(row);
}

} // namespace

void Fill()
{
    names("tb_ProductUnit", {QStringLiteral("个"), QStringLiteral("件"), QStringLiteral("套"), QStringLiteral("箱"),
                             QStringLiteral("次"), QStringLiteral("本")});
    names("tb_PayUnit", {QStringLiteral("东方贸易有限公司"), QStringLiteral("市第一中学"),
                         QStringLiteral("华信科技股份有限公司"), QStringLiteral("城南社区服务中心")});
    names("tb_PayType", {QStringLiteral("现金"), QStringLiteral("转账"), QStringLiteral("支票"), QStringLiteral("微信"),
                         QStringLiteral("支付宝")});
    names("tb_Accountant", {QStringLiteral("王丽"), QStringLiteral("陈静")});
    names("tb_Payee", {QStringLiteral("李强"), QStringLiteral("赵敏")});
    names("tb_Remark", {QStringLiteral("已付清"), QStringLiteral("预付款"), QStringLiteral("尾款")});

    struct Product {
        const char *code;
        QString name;
        QString unit;
        double price;
    };
    const QList<Product> products{
        {"A001", QStringLiteral("办公桌"), QStringLiteral("套"), 680.00},
        {"A002", QStringLiteral("办公椅"), QStringLiteral("件"), 235.50},
        {"B001", QStringLiteral("A4 复印纸"), QStringLiteral("箱"), 128.00},
        {"B002", QStringLiteral("签字笔"), QStringLiteral("个"), 2.50},
        {"B003", QStringLiteral("文件夹"), QStringLiteral("个"), 6.80},
        {"C001", QStringLiteral("打印机维修"), QStringLiteral("次"), 150.00},
        {"C002", QStringLiteral("会计账簿"), QStringLiteral("本"), 18.00},
    };
    for (const Product &p : products)
        Database::Exec(SqlText().line(QStringLiteral(" insert into tb_Product (Code, Name, Unit, Price, Remark)"
                                                     " values (?, ?, ?, ?, ?)"),
                                      {QString::fromLatin1(p.code), p.name, p.unit, p.price, QString()}));

    // Every user gets the MD5 of "123" as its password. lisi is marked 失效, and later has the
    // failed login in the log.
    const auto user = [](const char *name, const QString &realName, const QString &power, const QString &status) {
        Database::Exec(SqlText().line(
            QStringLiteral(" insert into tb_User (UserName, RealName, PWD, Power, Status)"
                           " values (?, ?, ?, ?, ?)"),
            {QString::fromLatin1(name), realName, MD5Helper::MD5String(QStringLiteral("123")), power, status}));
    };
    user("zhangsan", QStringLiteral("张三"), QStringLiteral("普通用户"), QStringLiteral("有效"));
    user("wangli", QStringLiteral("王丽"), QStringLiteral("管理员"), QStringLiteral("有效"));
    user("lisi", QStringLiteral("李四"), QStringLiteral("普通用户"), QStringLiteral("失效"));

    // Fixed dates keep the receipt numbers and the screenshots the same on every run.
    const QDate day(2015, 4, 20);
    receipt(QStringLiteral("201504200000001"), QDateTime(day, QTime(9, 12, 5)), QStringLiteral("东方贸易有限公司"),
            QStringLiteral("转账"),
            {{QStringLiteral("办公桌"), QStringLiteral("套"), 680.00, 1},
             {QStringLiteral("办公椅"), QStringLiteral("件"), 235.50, 2}},
            QStringLiteral("admin"));
    receipt(QStringLiteral("201504200000002"), QDateTime(day, QTime(10, 40, 0)), QStringLiteral("市第一中学"),
            QStringLiteral("现金"),
            {{QStringLiteral("A4 复印纸"), QStringLiteral("箱"), 128.00, 2},
             {QStringLiteral("签字笔"), QStringLiteral("个"), 2.50, 20},
             {QStringLiteral("文件夹"), QStringLiteral("个"), 6.80, 10},
             {QStringLiteral("会计账簿"), QStringLiteral("本"), 18.00, 1}},
            QStringLiteral("zhangsan"));
    // Its number carries the 21st but counter 3, continuing from the 20th.
    receipt(QStringLiteral("201504210000003"), QDateTime(day.addDays(1), QTime(14, 5, 30)),
            QStringLiteral("华信科技股份有限公司"), QStringLiteral("微信"),
            {{QStringLiteral("打印机维修"), QStringLiteral("次"), 150.00, 1}}, QStringLiteral("admin"));
    // One voided receipt, so that the list shows how it stands out.
    Database::Exec(
        SqlText().line(QStringLiteral(" update tb_ReceiptMain set Status=?, VoidReason=? where ReceiptNO=?"),
                       {QStringLiteral("作废"), QStringLiteral("单位填错"), QStringLiteral("201504200000002")}));
}

void FillChecks()
{
    // The counter runs on across days: 1 and 2 on the 20th, 3 on the 21st,
    // then these.
    const QDate day(2015, 4, 21);
    // One box at 128.00, the total that the log records for receipts 5, 6, 8 and 30.
    const QList<Line> paper{{QStringLiteral("A4 复印纸"), QStringLiteral("箱"), 128.00, 1}};
    // arg(n, 2, …) pads to two digits, giving 201504210000005, …006, …008 and …030, all 15 digits
    // like Fill's numbers. Receipts 5, 6 and 8 are dated 15:05, 15:06 and 15:08, and receipt 30 is
    // dated 16:00.
    for (int n : {5, 6, 8, 30})
        receipt(QStringLiteral("2015042100000%1").arg(n, 2, 10, QLatin1Char('0')),
                QDateTime(day, n < 30 ? QTime(15, n, 0) : QTime(16, 0, 0)), QStringLiteral("城南社区服务中心"),
                QStringLiteral("现金"), paper, QStringLiteral("wangli"));
    Database::Exec(
        SqlText().line(QStringLiteral(" update tb_ReceiptMain set Status = ?, VoidReason = ? where ReceiptNO = ?"),
                       {QStringLiteral("作废"), QStringLiteral("客户要求重开"), QStringLiteral("201504210000006")}));

    const QString front = QStringLiteral("前台-01");
    const QString finance = QStringLiteral("财务室");
    using namespace AuditLog::Action;
    // Derives the number from the time. For "2015-04-20 09:12:05.532", mid(2,2), mid(5,2) and
    // mid(8,2) give "150420", so counter 1 gives "20" + "150420" + "0000001" = 201504200000001.
    const auto created = [&](const QString &time, const QString &user, const QString &workstation, int counter,
                             const QString &payUnit, const QString &total) {
        logAt(time, user, workstation, ReceiptCreated(),
              QStringLiteral("20%1%2")
                  .arg(time.mid(2, 2) + time.mid(5, 2) + time.mid(8, 2))
                  .arg(counter, 7, 10, QLatin1Char('0')),
              QStringLiteral("{\"PayUnit\":\"%1\",\"TotalMoney\":\"%2\"}").arg(payUnit, total));
    };
    logAt(QStringLiteral("2015-04-20 08:58:12.114"), QStringLiteral("admin"), front, LoggedIn());
    created(QStringLiteral("2015-04-20 09:12:05.532"), QStringLiteral("admin"), front, 1,
            QStringLiteral("东方贸易有限公司"), QStringLiteral("1151.00"));
    logAt(QStringLiteral("2015-04-20 09:13:40.020"), QStringLiteral("admin"), front, ReceiptPrinted(),
          QStringLiteral("201504200000001"), QStringLiteral("{\"PrintCount\":1}"));
    logAt(QStringLiteral("2015-04-20 10:02:31.877"), QStringLiteral("zhangsan"), finance, LoggedIn());
    // 392.00 matches the second receipt: 256 + 50 + 68 + 18.
    created(QStringLiteral("2015-04-20 10:40:00.870"), QStringLiteral("zhangsan"), finance, 2,
            QStringLiteral("市第一中学"), QStringLiteral("392.00"));
    logAt(QStringLiteral("2015-04-20 11:47:55.219"), QStringLiteral("lisi"), finance, LoginFailed());
    logAt(QStringLiteral("2015-04-20 13:30:12.455"), QStringLiteral("admin"), front, ReceiptVoided(),
          QStringLiteral("201504200000002"), QStringLiteral("{\"VoidReason\":\"单位填错\"}"));
    logAt(QStringLiteral("2015-04-20 13:32:40.006"), QStringLiteral("admin"), front, AccountRights(), QString(),
          QStringLiteral("{\"UserName\":\"wangli\",\"Power\":[\"普通用户\",\"管理员\"]}"));
    created(QStringLiteral("2015-04-21 14:05:30.118"), QStringLiteral("admin"), front, 3,
            QStringLiteral("华信科技股份有限公司"), QStringLiteral("150.00"));
    created(QStringLiteral("2015-04-21 14:30:02.640"), QStringLiteral("zhangsan"), finance, 4,
            QStringLiteral("市第一中学"), QStringLiteral("60.00"));
    // Receipt 4 is logged as created and then deleted. No row is written for it, and its detail
    // keeps the removed values.
    logAt(QStringLiteral("2015-04-21 14:52:47.338"), QStringLiteral("admin"), front, ReceiptDeleted(),
          QStringLiteral("201504210000004"),
          QStringLiteral("{\"PayUnit\":\"市第一中学\",\"PayType\":\"现金\",\"TotalMoney\":\"60.00\"}"));
    logAt(QStringLiteral("2015-04-21 15:04:09.004"), QStringLiteral("wangli"), front, LoggedIn());
    // Times 15:05:00.105, 15:06:00.106 and 15:08:00.108 match the receipts written above.
    for (int n : {5, 6, 8})
        created(QStringLiteral("2015-04-21 15:%1:00.%2").arg(n, 2, 10, QLatin1Char('0')).arg(100 + n),
                QStringLiteral("wangli"), front, n, QStringLiteral("城南社区服务中心"), QStringLiteral("128.00"));
    logAt(QStringLiteral("2015-04-21 15:20:31.662"), QStringLiteral("wangli"), front, ReceiptVoided(),
          QStringLiteral("201504210000006"), QStringLiteral("{\"VoidReason\":\"客户要求重开\"}"));
    // Counter 30 at 16:00 matches the last receipt that FillChecks writes.
    created(QStringLiteral("2015-04-21 16:00:00.311"), QStringLiteral("wangli"), front, 30,
            QStringLiteral("城南社区服务中心"), QStringLiteral("128.00"));
}

} // namespace SampleData
