#include "ReceiptSample.h"

#include <QDateTime>

namespace ReceiptSample {

namespace {

struct Item {
    const char *product;
    const char *unit;
    const char *num;
    qint64 priceCents;
    const char *remark;
};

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

QString amountText(qint64 cents)
{
    return QStringLiteral("%1.%2").arg(cents / 100).arg(cents % 100, 2, 10, QLatin1Char('0'));
}

} // namespace

QString upperAmount(qint64 cents)
{
    static const QString digits = QStringLiteral("零壹贰叁肆伍陆柒捌玖");
    static const QStringList units = {QString(), QStringLiteral("拾"), QStringLiteral("佰"), QStringLiteral("仟")};
    static const QStringList sections = {QString(), QStringLiteral("万"), QStringLiteral("亿")};
    const QString yuan = cents >= 100 ? QString::number(cents / 100) : QString();
    QString out;
    bool zero = false;
    bool sectionHasDigit = false;
    for (qsizetype i = 0; i < yuan.size(); ++i) {
        const int d = yuan.at(i).digitValue();
        const qsizetype pos = yuan.size() - 1 - i;
        if (d == 0) {
            zero = true;
        } else {
            if (zero && !out.isEmpty())
                out += QStringLiteral("零");
            zero = false;
            sectionHasDigit = true;
            out += digits.at(d) + units.at(pos % 4);
        }
        if (pos % 4 == 0) {
            if (sectionHasDigit && pos > 0)
                out += sections.at(pos / 4);
            sectionHasDigit = false;
        }
    }
    if (!out.isEmpty())
        out += QStringLiteral("元");
    const int jiao = int(cents / 10 % 10);
    const int fen = int(cents % 10);
    if (jiao > 0)
        out += digits.at(jiao) + QStringLiteral("角");
    else if (fen > 0 && !out.isEmpty())
        out += QStringLiteral("零");
    if (fen > 0)
        out += digits.at(fen) + QStringLiteral("分");
    else
        out += QStringLiteral("整");
    if (cents == 0)
        out = QStringLiteral("零元整");
    return QStringLiteral("￥") + out;
}

QStringList placeCharacters(qint64 cents)
{
    QStringList places(9);
    const QString digits = QString::number(cents);
    for (qsizetype i = 0; i < digits.size() && i < 9; ++i)
        places[i] = digits.at(digits.size() - 1 - i);
    if (digits.size() < 3) { // 0.05 still shows 0 yuan and 0 jiao
        for (qsizetype i = digits.size(); i < 3; ++i)
            places[i] = QStringLiteral("0");
    }
    const qsizetype lead = qMax<qsizetype>(digits.size(), 3);
    if (lead < 9)
        places[lead] = QStringLiteral("￥");
    return places;
}

ReportData data(int lineCount)
{
    ReportData data;
    data.printTime = QDateTime(QDate(2015, 4, 20), QTime(10, 30));

    ReportDataSet setting(QStringLiteral("frxDsSetting"),
                          {QStringLiteral("id"), QStringLiteral("Logo"), QStringLiteral("ReceiptTitle"),
                           QStringLiteral("RightRemark"), QStringLiteral("BottomRemark")});
    setting.addRow({1, QString(), QStringLiteral("Zelvan 软 件"), QStringLiteral("①存根(白)  ②客户(红)  ③财务(黄)"),
                    QStringLiteral("Zelvan软件(www.zelvan.cn)欢迎您再次光临！ \r\n(下方备注可通过按钮[打印收据]->[打印设置]窗口进行设置)")});
    data.add(setting);

    QStringList detailFields = {QStringLiteral("ID"),      QStringLiteral("index"), QStringLiteral("ReceiptNO"),
                                QStringLiteral("Product"), QStringLiteral("ProUnit"), QStringLiteral("Price"),
                                QStringLiteral("Num"),     QStringLiteral("SubTotal"), QStringLiteral("Remark")};
    for (int i = 1; i <= 9; ++i)
        detailFields << QStringLiteral("Money%1").arg(i);
    ReportDataSet detail(QStringLiteral("frxDsDetail"), detailFields);
    const QString number = QStringLiteral("201504200001");
    qint64 total = 0;
    for (int i = 0; i < lineCount; ++i) {
        const Item &item = kItems[i % std::size(kItems)];
        const qint64 sub = item.priceCents * QString::fromLatin1(item.num).toLongLong();
        total += sub;
        QList<QVariant> row = {i + 1, i + 1, number, QString::fromUtf8(item.product), QString::fromUtf8(item.unit),
                               amountText(item.priceCents), QString::fromLatin1(item.num), amountText(sub),
                               QString::fromUtf8(item.remark)};
        for (const QString &place : placeCharacters(sub))
            row << place;
        detail.addRow(row);
    }
    data.add(detail);

    ReportDataSet main(QStringLiteral("frxDsMain"),
                       {QStringLiteral("ID"), QStringLiteral("ReceiptNO"), QStringLiteral("ReceiptDate"),
                        QStringLiteral("PayUnit"), QStringLiteral("PayType"), QStringLiteral("Accountant"),
                        QStringLiteral("Payee"), QStringLiteral("TotalMoney"), QStringLiteral("TotalMoneyBig"),
                        QStringLiteral("Remark"), QStringLiteral("CreateUser")});
    if (lineCount > 0) {
        main.addRow({1, number, QStringLiteral("2015-04-20 10:30:00"), QStringLiteral("北京市海淀区第一中学后勤处"),
                     QStringLiteral("现金"), QStringLiteral("王会计"), QStringLiteral("李收款"), amountText(total),
                     upperAmount(total), QStringLiteral("四月办公用品"), QStringLiteral("admin")});
    }
    data.add(main);
    return data;
}

} // namespace ReceiptSample
