// Makes the kept large data sets of ScaleData.h ahead of a benchmark run (a
// set that is there and current is left as it is) and says where they are.
//
//   build/bin/scale_data            every set on SQLite, and on PostgreSQL
//                                   when the ZELVAN_TEST_PG_* variables are set
//   build/bin/scale_data products   only the products

#include "ScaleData.h"
#include "storage/DataSet.h"
#include "storage/Database.h"

#include <QCoreApplication>
#include <cstdio>
#include <exception>

using namespace TestSupport;

namespace {

void report(const ScaleData::Set &set, const char *table)
{
    const qint64 rows =
        Database::Query(SqlText().line(QStringLiteral(" select count(*) from ") + QString::fromLatin1(table)))
            .value(0, 0)
            .toLongLong();
    std::printf("%-10s %-16s %10lld rows  %s\n", BackendName(set.backend()).c_str(), table, rows,
                qPrintable(set.settings().description()));
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    const bool receipts = args.isEmpty() || args.contains(QStringLiteral("receipts"));
    const bool products = args.isEmpty() || args.contains(QStringLiteral("products"));
    std::vector<Backend> backends{Backend::Sqlite};
    if (HasPostgres())
        backends.push_back(Backend::Pgsql);
    try {
        for (Backend b : backends) {
            if (receipts) {
                for (const ScaleData::ReceiptSize size : {ScaleData::StatReceipts(), ScaleData::FullReceipts()}) {
                    const ScaleData::Set set = ScaleData::ReceiptsDatabase(b, size);
                    report(set, "tb_ReceiptDetail");
                }
                const ScaleData::Set earlier =
                    ScaleData::ReceiptsDatabase(b, ScaleData::StatReceipts(), ScaleData::Indexes::Version3);
                report(earlier, "tb_ReceiptDetail");
            }
            if (products) {
                {
                    const ScaleData::Set set = ScaleData::ProductsDatabase(b);
                    report(set, "tb_Product");
                }
                // A copy takes writes; the kept set does not see them.
                {
                    const ScaleData::Set copy = ScaleData::ProductsDatabase(b, 0, ScaleData::Access::Copy);
                    Database::Exec(SqlText().line(QStringLiteral(" delete from tb_Product where ID <= 10")));
                    report(copy, "tb_Product");
                }
                const ScaleData::Set again = ScaleData::ProductsDatabase(b);
                report(again, "tb_Product");
            }
        }
    } catch (const std::exception &error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}
