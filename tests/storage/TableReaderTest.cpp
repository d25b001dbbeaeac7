/*
 * Checks TableReader::Read against the Qt driver on each backend. Every backup table, read past
 * the driver, must give the same rows and values as the driver's own query, and the connection
 * must stay usable when the row callback throws partway. The fixture logs in before making a fresh
 * TestDatabase and drops the database before logging out. The read helper turns each UTF-8 row
 * into Values and keeps null as nullopt.
 */
#include "storage/TableReader.h"
#include "OfficeData.h"
#include "TestSupport.h"
#include "core/AppContext.h"
#include "storage/Database.h"

#include <gtest/gtest.h>
#include <stdexcept>

using namespace TestSupport;
using namespace OfficeData;
using BackupFormat::Value;

namespace {

class TableReaderTest : public ::testing::TestWithParam<Backend>
{
protected:
    void SetUp() override
    {
        // Logged in before the database exists; TearDown undoes the two steps in reverse order.
        AppContext::instance().login().logIn(QStringLiteral("admin"), QStringLiteral("管理员"));
        db = std::make_unique<TestDatabase>(GetParam());
    }
    void TearDown() override
    {
        db.reset();
        AppContext::instance().login().clear();
    }

    static QList<QList<Value>> read(const BackupFormat::Table &table)
    {
        QList<QList<Value>> rows;
        QSqlDatabase connection = Database::ThreadConnection();
        // Read returns false when it has no reader for the connection's kind of database.
        const bool read = TableReader::Read(connection, table, [&](const BackupFormat::Utf8Row &row) {
            QList<Value> values;
            for (const BackupFormat::Utf8Value &value : row)
                values.append(value ? Value(QString::fromUtf8(*value)) : std::nullopt);
            rows.append(values);
        });
        EXPECT_TRUE(read) << "no reader for this kind of database";
        return rows;
    }

    std::unique_ptr<TestDatabase> db;
};

// Read past the driver, every table gives what the driver gives, value for
// value, for what clerks store and for the characters the server's copy
// stream escapes.
TEST_P(TableReaderTest, GivesWhatTheDriverGivesForEveryValue)
{
    fillOffice();
    // Tab, backslash-N, backslash-t, CR LF, backspace and form feed, all in one value.
    exec(QStringLiteral(" insert into tb_Remark (Name) values (?)"),
         {QStringLiteral("制表\t反斜杠\\N\\t\r\n退格\b换页\f")});
    // The two characters backslash and N on their own, which must come back as text, not as null.
    exec(QStringLiteral(" insert into tb_Remark (Name) values (?)"), {QStringLiteral("\\N")});
    exec(QStringLiteral(" insert into tb_Remark (Name) values (?)"), {QStringLiteral("")});
    // Negative zero and a tiny negative price as text, a null name, and a tab as the unit.
    exec(QStringLiteral(" insert into tb_Product (Code, Name, Unit, Price) values (?, ?, ?, ?)"),
         {QStringLiteral("-0"), QString(), QStringLiteral("\t"), QStringLiteral("-0.0001")});
    // What the driver gives for each table name is the expected result for every table.
    const Contents expected = contents();
    for (const BackupFormat::Table &table : BackupFormat::Tables())
        EXPECT_EQ(read(table), expected.value(table.name)) << qPrintable(table.name);

    const QList<QList<Value>> remarks = read(*BackupFormat::Find(QStringLiteral("tb_Remark")));
    ASSERT_GE(remarks.size(), 3);
    // Name is column 1; the three remarks just inserted are the last three rows read.
    EXPECT_EQ(remarks.at(remarks.size() - 3).at(1), QStringLiteral("制表\t反斜杠\\N\\t\r\n退格\b换页\f"));
    EXPECT_EQ(remarks.at(remarks.size() - 2).at(1), QStringLiteral("\\N"));
    EXPECT_EQ(remarks.at(remarks.size() - 1).at(1), QStringLiteral(""));
}

// Whoever takes the rows may stop at any row (a cancel, a full disk): the
// connection goes on taking statements, in and out of a transaction.
TEST_P(TableReaderTest, ConnectionGoesOnAfterTheReaderIsStopped)
{
    // Enough rows that a stop at row 2 or row 1500 leaves the reader partway through.
    for (int i = 0; i < 3000; ++i)
        exec(QStringLiteral(" insert into tb_PayUnit (Name) values (?)"), {QStringLiteral("单位%1").arg(i)});
    const BackupFormat::Table &table = *BackupFormat::Find(QStringLiteral("tb_PayUnit"));
    QSqlDatabase connection = Database::ThreadConnection();
    const auto stopAtRow = [&](int stop) {
        int seen = 0;
        // The callback's exception comes out of Read unchanged.
        EXPECT_THROW(TableReader::Read(connection, table,
                                       [&](const BackupFormat::Utf8Row &) {
                                           if (++seen == stop)
                                               throw std::runtime_error("stopped");
                                       }),
                     std::runtime_error);
    };
    stopAtRow(2);
    // Right after the stop, outside a transaction, a plain query runs on the same thread's
    // connection.
    EXPECT_EQ(Database::Query(SqlText().line(QStringLiteral(" select count(*) from tb_PayUnit"))).value(0, 0).toInt(),
              3000);
    {
        // After a stop inside a transaction, an insert still runs and the commit keeps it: 3000 +
        // 1 rows.
        Transaction tx;
        stopAtRow(1500);
        exec(QStringLiteral(" insert into tb_PayUnit (Name) values (?)"), {QStringLiteral("之后")});
        tx.commit();
    }
    EXPECT_EQ(read(table).size(), 3001);
}

INSTANTIATE_ON_BACKENDS(TableReaderTest);

} // namespace
