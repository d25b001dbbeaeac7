// One workstation of the soak test: stores receipts of random lines through
// the program's own receipt store and numbering, for a given time, and writes
// one line per receipt it was told is stored: number, line count, total.
//
//   soak_worker <program folder> <seconds> <seed> <report file>

#include "core/AppError.h"
#include "money/Money.h"
#include "receipts/IniReceiptNumbering.h"
#include "receipts/ReceiptStore.h"
#include "receipts/ReceiptValues.h"
#include "storage/Database.h"
#include "storage/IniHelper.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QTextStream>
#include <cstdio>

namespace {

// The product names include an apostrophe and a percent sign, so stored text carries quoting
// characters.
const QStringList Products = {QStringLiteral("A4复印纸"),     QStringLiteral("黑色中性笔"),
                              QStringLiteral("订书机"),       QStringLiteral("O'Brien 文件夹"),
                              QStringLiteral("100% 棉 抹布"), QStringLiteral("打印机硒鼓")};

// Builds a receipt of 1 to 40 lines with quantity 1..20 and price 1..100000 cents; amounts add up
// in integer cents, so *totalCents is exact: 3 × 1250 cents gives a 3750-cent line shown as 37.50.
ReceiptValues randomReceipt(QRandomGenerator &random, qint64 *totalCents)
{
    ReceiptValues v;
    v.receiptDate = QDateTime::currentDateTime();
    v.payUnit = QStringLiteral("交款单位%1").arg(random.bounded(20));
    v.payType = QStringLiteral("现金");
    v.accountant = QStringLiteral("王会计");
    v.payee = QStringLiteral("李收款");
    v.createUser = QStringLiteral("admin");
    const int lines = 1 + random.bounded(40);
    qint64 total = 0;
    for (int i = 1; i <= lines; ++i) {
        const qint64 quantity = 1 + random.bounded(20);
        const qint64 priceCents = 1 + random.bounded(100000);
        const qint64 amount = quantity * priceCents;
        total += amount;
        v.lines.append(ReceiptLineValues::fromTexts(
            i, Products.at(random.bounded(Products.size())), QStringLiteral("个"), QString::number(quantity),
            MyHelper::FormatMoney(priceCents / 100.0), MyHelper::FormatMoney(amount / 100.0), QString()));
    }
    // totalMoney is the cent total divided by 100, while the report writes the integer cents.
    v.totalMoney = total / 100.0;
    v.totalMoneyBig = QStringLiteral("￥") + MyHelper::MoneyToUpper(v.totalMoney);
    *totalCents = total;
    return v;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // A wrong argument count exits with 2, as does a report file that cannot be opened.
    if (argc != 5) {
        std::fprintf(stderr, "usage: soak_worker <program folder> <seconds> <seed> <report file>\n");
        return 2;
    }
    IniHelper::SetProgramFolder(QString::fromLocal8Bit(argv[1]));
    const int seconds = QByteArray(argv[2]).toInt();
    QRandomGenerator random(QByteArray(argv[3]).toUInt());
    QFile report(QString::fromLocal8Bit(argv[4]));
    if (!report.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 2;
    QTextStream out(&report);

    // Up to 60 attempts 250 ms apart, also when the server cannot be reached at all.
    ReceiptStore::RetryPolicy policy;
    policy.attempts = 60;
    policy.delay = std::chrono::milliseconds(250);
    policy.retryUnreachable = true;
    ReceiptStore store(policy);
    IniReceiptNumbering numbering;

    int stored = 0;
    int failed = 0;
    int renumbered = 0;
    const QDeadlineTimer deadline(std::chrono::seconds{seconds});
    while (!deadline.hasExpired()) {
        qint64 totalCents = 0;
        ReceiptValues values = randomReceipt(random, &totalCents);
        // A number is composed before the save; saveNew may return a different one, so the report
        // writes result.number.
        values.receiptNO = numbering.compose();
        try {
            const ReceiptStore::SaveResult result = store.saveNew(values, numbering);
            // Flushing after each receipt keeps every save already reported in the file.
            out << result.number << '\t' << values.lines.size() << '\t' << totalCents << '\n';
            out.flush();
            ++stored;
            renumbered += result.renumbered ? 1 : 0;
        } catch (const AppError &error) {
            ++failed;
            std::fprintf(stderr, "save failed: %s\n", qUtf8Printable(error.message()));
        }
    }
    // The soak test parses this single line for the retries and failed= counts.
    std::printf("stored=%d failed=%d retries=%d renumbered=%d\n", stored, failed, store.retries(), renumbered);
    return 0;
}
