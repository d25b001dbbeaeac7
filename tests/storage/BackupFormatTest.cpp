/*
 * Tests the canonical text that backup hashes are built from, the row hash, and the catalogue of
 * tables and columns a backup carries. Canonical turns each driver's QVariant for a column kind
 * into one optional text, and CanonicalUtf8 is a second path over raw UTF-8 bytes that must agree
 * with it. TableHash folds rows of such values into a 64-character hex digest. The catalogue tests
 * compare BackupFormat::Tables and TablesAt against the live schema of each backend and against a
 * SQLite database built step by step for each schema version, with DerivedTables left out on both
 * sides.
 */
#include "storage/BackupFormat.h"
#include "TestSupport.h"
#include "storage/Database.h"
#include "storage/Schema.h"
#include "storage/SqlDialect.h"

#include <QDateTime>
#include <QDir>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QUuid>
#include <gtest/gtest.h>

using namespace TestSupport;
using BackupFormat::Canonical;
using BackupFormat::ColumnKind;
using BackupFormat::Value;

namespace {

// What each kind of database hands back for the same stored value must
// give the same text: the hashes of a backup compare across kinds.
TEST(BackupFormatTest, EveryDriversFormOfAValueGivesOneText)
{
    // A leap day at its last second: a conversion that lost the day or rolled over into March
    // would show in the expected text.
    const QDateTime leapSecond(QDate(2016, 2, 29), QTime(23, 59, 59));
    // Each case pairs a value as one driver returns it with the column kind it is read as and the
    // expected text; std::nullopt stands for NULL, which is distinct from an empty text.
    const struct {
        const char *what;
        QVariant value;
        ColumnKind kind;
        Value expected;
    } cases[] = {
        {"amount as double (embedded)", 12.5, ColumnKind::Decimal, QStringLiteral("12.5")},
        {"amount as exact text (server)", QStringLiteral("12.50"), ColumnKind::Decimal, QStringLiteral("12.5")},
        {"four-decimal price", QStringLiteral("3.0000"), ColumnKind::Decimal, QStringLiteral("3")},
        {"whole amount stored as integer", qlonglong(3), ColumnKind::Decimal, QStringLiteral("3")},
        {"negative zero", QStringLiteral("-0.00"), ColumnKind::Decimal, QStringLiteral("0")},
        {"one cent below zero", -0.01, ColumnKind::Decimal, QStringLiteral("-0.01")},
        {"largest amount as double", 9999999999999.99, ColumnKind::Decimal, QStringLiteral("9999999999999.99")},
        {"largest amount as text", QStringLiteral("9999999999999.99"), ColumnKind::Decimal,
         QStringLiteral("9999999999999.99")},
        {"eighteen digits as text", QStringLiteral("9999999999999999.99"), ColumnKind::Decimal,
         QStringLiteral("9999999999999999.99")},
        {"date-time value", leapSecond, ColumnKind::DateTime, QStringLiteral("2016-02-29 23:59:59")},
        {"date-time text", QStringLiteral("2016-02-29 23:59:59"), ColumnKind::DateTime,
         QStringLiteral("2016-02-29 23:59:59")},
        {"ISO date-time text", QStringLiteral("2016-02-29T23:59:59"), ColumnKind::DateTime,
         QStringLiteral("2016-02-29 23:59:59")},
        {"milliseconds kept", leapSecond.addMSecs(123), ColumnKind::DateTime,
         QStringLiteral("2016-02-29 23:59:59.123")},
        {"integer as text", QStringLiteral("2147483000"), ColumnKind::Integer, QStringLiteral("2147483000")},
        {"integer as double", 7.0, ColumnKind::Integer, QStringLiteral("7")},
        {"Chinese text with full-width blank and line break", QStringLiteral("　甲公司\r\n乙"), ColumnKind::Text,
         QStringLiteral("　甲公司\r\n乙")},
        {"empty text is no NULL", QStringLiteral(""), ColumnKind::Text, QStringLiteral("")},
        {"NULL", QVariant(), ColumnKind::Text, std::nullopt},
        {"typed NULL amount", QVariant(QMetaType::fromType<double>()), ColumnKind::Decimal, std::nullopt},
    };
    // The decimal cases show the rule by example: "12.50" and 12.5 both give "12.5", "3.0000" and
    // integer 3 both give "3", and "-0.00" gives "0". The eighteen-digit text has more significant
    // digits than a double holds exactly, so its expectation requires text to keep every digit.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Value is std::optional<QString>, so a NULL result only matches an expected nullopt and
        // never an empty text.
        EXPECT_EQ(Canonical(c.value, c.kind), c.expected);
    }
}

// The short way for texts read past the drivers gives exactly what the
// rule for the drivers' values gives, for every kind of column.
TEST(BackupFormatTest, TextFormGivesTheSameTextAsTheDriversValue)
{
    // The texts cover signs, leading zeros, a leading blank, an exponent, a bare point, integers
    // beyond the 64-bit range, a lone minus, an impossible date (30 February), the ISO "T" form,
    // full-width signs, an empty text and a tab.
    const char *const texts[] = {"12.50",
                                 "-0.00",
                                 "-0",
                                 "0",
                                 "0.0",
                                 "5.",
                                 "-00.0",
                                 "0012.5",
                                 "+7",
                                 " 12.5",
                                 "1e5",
                                 "-.5",
                                 ".5",
                                 "9999999999999999.99",
                                 "-9999999999999999.99",
                                 "2147483000",
                                 "007",
                                 "-9223372036854775808",
                                 "9223372036854775808",
                                 "12345678901234567890",
                                 "-",
                                 "2016-02-29 23:59:59.000",
                                 "2016-02-29 23:59:59.120",
                                 "2016-02-30 00:00:00.000",
                                 "2016-02-29T23:59:59",
                                 "中文　Ａ\t",
                                 "",
                                 "\t"};
    // Every text is tried as every kind, even where it does not fit the kind; the test only
    // requires both paths to agree, whatever each makes of a malformed text.
    for (const ColumnKind kind : {ColumnKind::Integer, ColumnKind::Decimal, ColumnKind::DateTime, ColumnKind::Text})
        for (const char *text : texts) {
            // A fresh scratch buffer for each call, so nothing left by one text can reach the
            // result for the next.
            QByteArray scratch;
            const QByteArray utf8 = QByteArray(text);
            // The left side is always a QString, and a QString never equals an empty optional, so
            // Canonical must give a text rather than NULL for each of these inputs, the empty text
            // included.
            EXPECT_EQ(QString::fromUtf8(BackupFormat::CanonicalUtf8(QByteArrayView(utf8), kind, scratch)),
                      Canonical(QString::fromUtf8(utf8), kind))
                << text << " as kind " << int(kind);
        }
}

// The hash must depend on where each value ends and on whether a value is NULL, not only on the
// characters of the row.
TEST(BackupFormatTest, HashTellsNullFromEmptyAndKeepsValuesApart)
{
    // A new TableHash over the same two columns for each call, so each digest depends on that
    // single row alone.
    const auto hashOf = [](const QList<Value> &row) {
        BackupFormat::TableHash hash({QStringLiteral("A"), QStringLiteral("B")});
        hash.addRow(row);
        return hash.hex();
    };
    const QString plain = hashOf({QStringLiteral("ab"), QStringLiteral("c")});
    // Both rows join to "abc"; different digests show that each value's boundary enters the hash.
    EXPECT_NE(plain, hashOf({QStringLiteral("a"), QStringLiteral("bc")}));
    // An empty text and a NULL in the same column hash apart, as Canonical keeps them apart.
    EXPECT_NE(hashOf({QStringLiteral(""), QStringLiteral("c")}), hashOf({std::nullopt, QStringLiteral("c")}));
    // The same row hashed again gives the same digest, so two separate TableHash objects agree.
    EXPECT_EQ(plain, hashOf({QStringLiteral("ab"), QStringLiteral("c")}));
    // 64 hex characters, the length of a 256-bit digest.
    EXPECT_EQ(plain.size(), 64);
}

// An empty fixture whose only use is to run the catalogue test once per Backend.
class BackupCatalogueTest : public ::testing::TestWithParam<Backend>
{
};

// A table or column added to the schema without the backup knowing it would
// be lost by every restore, unless the database derives it from the others.
TEST_P(BackupCatalogueTest, NamesEveryTableAndColumnOfTheSchema)
{
    // The database of the parameter's kind, whose live tables and columns are read through the
    // thread's connection below.
    TestDatabase db(GetParam());
    QSqlDatabase connection = Database::ThreadConnection();
    QStringList known;
    for (const BackupFormat::Table &table : BackupFormat::Tables()) {
        known.append(table.name.toLower());
        EXPECT_FALSE(table.caption.isEmpty()) << "a backup names each table for people: " << qPrintable(table.name);
        // PostgreSQL folds unquoted names to lower case, so the table is looked up by its lowered
        // name there and by its catalogue name on SQLite.
        const QSqlRecord record = connection.record(GetParam() == Backend::Pgsql ? table.name.toLower() : table.name);
        // Column names are compared lowered and sorted, since case and order differ between
        // backends; only membership is checked here.
        QStringList columns;
        for (int i = 0; i < record.count(); ++i)
            columns.append(record.fieldName(i).toLower());
        QStringList expected;
        for (const QString &name : table.columnNames())
            expected.append(name.toLower());
        std::sort(columns.begin(), columns.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(columns, expected) << qPrintable(table.name);
    }
    // A derived table must be absent from the catalogue, not merely tolerated.
    for (const QString &derived : BackupFormat::DerivedTables())
        EXPECT_FALSE(BackupFormat::Find(derived)) << "derived and backed up: " << qPrintable(derived);
    // The other direction: every real table of the database must be in the catalogue or be
    // derived; SQLite's own sqlite_ tables are skipped.
    for (const QString &table : connection.tables(QSql::Tables)) {
        if (table.startsWith(QLatin1String("sqlite_")))
            continue;
        // Compared without case because PostgreSQL reports the lowered names.
        const bool derived = BackupFormat::DerivedTables().contains(table, Qt::CaseInsensitive);
        EXPECT_TRUE(known.contains(table.toLower()) || derived) << "not in the backup: " << qPrintable(table);
    }
}

INSTANTIATE_ON_BACKENDS(BackupCatalogueTest);

// A backup of an older version holds what that version's steps made; a
// column marked with the wrong version would make its backups unreadable
// or lose the column.
TEST(BackupCatalogueTest, EachVersionHasTheTablesAndColumnsItsStepsMade)
{
    // Only the SQLite dialect is used: each step's statements are translated for it and run on a
    // fresh file per version.
    const SqlDialect &dialect = SqlDialect::forKind(DatabaseKind::Sqlite);
    QTemporaryDir folder;
    // For each version, steps 1 up to that version run in order, as an upgrade would run them,
    // giving the schema that version had.
    for (int version = 1; version <= Schema::CurrentVersion; ++version) {
        SCOPED_TRACE(testing::Message() << "version " << version);
        // A unique connection name per version, so no earlier version's connection is reused.
        const QString name = QUuid::createUuid().toString(QUuid::Id128);
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            // A separate file per version, so tables from one version's run cannot carry over into
            // the next.
            db.setDatabaseName(QDir(folder.path()).filePath(QStringLiteral("v%1.db").arg(version)));
            ASSERT_TRUE(db.open());
            for (int step = 1; step <= version; ++step)
                for (const QString &statement : dialect.schemaStatements(step))
                    ASSERT_TRUE(QSqlQuery(db).exec(dialect.translate(statement))) << qPrintable(statement);
            // The tables the steps made, without SQLite's own and the derived ones; names are
            // compared with case here because SQLite reports them as created.
            QStringList made;
            for (const QString &table : db.tables(QSql::Tables))
                if (!table.startsWith(QLatin1String("sqlite_")) && !BackupFormat::DerivedTables().contains(table))
                    made.append(table);
            QStringList named;
            // Unlike the per-backend test, columns are compared in order and in case against
            // TablesAt, the catalogue as that version had it.
            for (const BackupFormat::Table &table : BackupFormat::TablesAt(version)) {
                named.append(table.name);
                const QSqlRecord record = db.record(table.name);
                QStringList columns;
                for (int i = 0; i < record.count(); ++i)
                    columns.append(record.fieldName(i));
                EXPECT_EQ(columns, table.columnNames()) << qPrintable(table.name);
            }
            made.sort();
            named.sort();
            // Each version's made tables and the catalogue's tables for it must be the same set.
            EXPECT_EQ(made, named);
        }
        // Removed after the block has closed, once the QSqlDatabase handle is destroyed; Qt warns
        // when a connection is removed while a handle to it is still alive.
        QSqlDatabase::removeDatabase(name);
    }
}

} // namespace
