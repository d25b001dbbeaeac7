/*
 * Builds a fixed sample receipt as three datasets: one settings row, `lineCount` detail lines and
 * one header row. Detail lines cycle through a table of ten office items. Each subtotal is
 * computed in cents and added into the header's total, so the header always agrees with its lines.
 * Amounts become two-decimal text through amountText before the MyHelper money rules turn them
 * into words and per-place characters.
 */
#include "report/ReceiptSample.h"

#include "money/Money.h"

#include <QDateTime>

namespace ReceiptSample {

namespace {

// One sample line. num is text, because it goes into the Num field as is and is parsed only to
// compute the subtotal.
struct Item {
    const char *product;
    const char *unit;
    const char *num;
    qint64 priceCents;
    const char *remark;
};

// Indexed modulo its length, so any lineCount works: 12 lines print items 0–9 and then items 0 and
// 1 again.
const Item kItems[] = {
    {"A4复印纸（70克）", "箱", "3", 13500, ""},
    {"黑色中性笔 0.5mm", "盒", "12", 1850, "急用"},
    {"订书机", "个", "2", 2600, ""},
    {"文件夹（蓝色）", "个", "20", 450, ""},
    {"激光打印机硒鼓 CF226A 原装正品高容量", "只", "1", 68800, "含安装"},
    {"计算器", "台", "1", 8900, ""},
    {"便利贴", "本", "30", 320, ""},
    {"档案盒", "个", "50", 650, "财务室"},
    {"白板笔（红）", "支", "10", 300, ""},
    {"胶水", "瓶", "6", 250, ""},
};

// Turns non-negative cents into yuan text with exactly two decimals: 1850 gives "18.50" and 450
// gives "4.50" because of the zero padding.
QString amountText(qint64 cents)
{
    return QStringLiteral("%1.%2").arg(cents / 100).arg(cents % 100, 2, 10, QLatin1Char('0'));
}

} // namespace

ReportData data(int lineCount, const QString &printMark)
{
    ReportData data;
    // A fixed moment, so [Date] and [Time] print the same on every run and agree with the header's
    // ReceiptDate text.
    data.printTime = QDateTime(QDate(2015, 4, 20), QTime(10, 30));

    ReportDataSet setting(QStringLiteral("frxDsSetting"),
                          {QStringLiteral("id"), QStringLiteral("Logo"), QStringLiteral("ReceiptTitle"),
                           QStringLiteral("RightRemark"), QStringLiteral("BottomRemark"),
                           QStringLiteral("AmountWords")});
    // The only settings row; Logo is left empty, so a picture bound to it has no bytes.
    setting.addRow(
        {1, QString(), QStringLiteral("Zelvan 软 件"), QStringLiteral("①存根(白)  ②客户(红)  ③财务(黄)"),
         QStringLiteral(
             "Zelvan软件(www.zelvan.cn)欢迎您再次光临！ \r\n(下方备注可通过按钮[打印收据]->[打印设置]窗口进行设置)"),
         MyHelper::AmountWordsFormName(MyHelper::AmountWordsForm::EveryPlace)});
    data.add(setting);

    QStringList detailFields = {QStringLiteral("ID"),      QStringLiteral("index"),    QStringLiteral("ReceiptNO"),
                                QStringLiteral("Product"), QStringLiteral("ProUnit"),  QStringLiteral("Price"),
                                QStringLiteral("Num"),     QStringLiteral("SubTotal"), QStringLiteral("Remark")};
    // Money1…Money9 follow the nine fixed fields. addRow pads or cuts each row to the field count,
    // so a MoneyPlaces result of any length still fits.
    for (int i = 1; i <= 9; ++i)
        detailFields << QStringLiteral("Money%1").arg(i);
    ReportDataSet detail(QStringLiteral("frxDsDetail"), detailFields);
    const QString number = QStringLiteral("201504200001");
    qint64 total = 0;
    // Example: item "黑色中性笔" has price 1850 and num "12", so sub = 22200, shown as "222.00".
    for (int i = 0; i < lineCount; ++i) {
        const Item &item = kItems[i % std::size(kItems)];
        const qint64 sub = item.priceCents * QString::fromLatin1(item.num).toLongLong();
        total += sub;
        QList<QVariant> row = {i + 1,
                               i + 1,
                               number,
                               QString::fromUtf8(item.product),
                               QString::fromUtf8(item.unit),
                               amountText(item.priceCents),
                               QString::fromLatin1(item.num),
                               amountText(sub),
                               QString::fromUtf8(item.remark)};
        for (const QString &place : MyHelper::MoneyPlaces(amountText(sub)))
            row << place;
        detail.addRow(row);
    }
    data.add(detail);

    ReportDataSet main(QStringLiteral("frxDsMain"),
                       {QStringLiteral("ID"), QStringLiteral("ReceiptNO"), QStringLiteral("ReceiptDate"),
                        QStringLiteral("PayUnit"), QStringLiteral("PayType"), QStringLiteral("Accountant"),
                        QStringLiteral("Payee"), QStringLiteral("TotalMoney"), QStringLiteral("TotalMoneyBig"),
                        QStringLiteral("Remark"), QStringLiteral("CreateUser"), QStringLiteral("PrintMark"),
                        QStringLiteral("TotalMoneyWords")});
    // With no lines the header dataset is still added, but it holds no row; field lookups still
    // resolve and just yield empty values.
    if (lineCount > 0) {
        main.addRow({1, number, QStringLiteral("2015-04-20 10:30:00"), QStringLiteral("北京市海淀区第一中学后勤处"),
                     QStringLiteral("现金"), QStringLiteral("王会计"), QStringLiteral("李收款"), amountText(total),
                     MyHelper::TotalInWords(amountText(total)), QStringLiteral("四月办公用品"), QStringLiteral("admin"),
                     printMark, MyHelper::AmountTextToWords(amountText(total))});
    }
    data.add(main);
    return data;
}

} // namespace ReceiptSample
