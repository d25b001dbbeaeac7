#include "storage/TextColumns.h"
#include "storage/SqlDialect.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// The declared width of table.column in the server script's CREATE TABLE, or
// -1 when the script does not declare it as a sized text.
int declaredWidth(DatabaseKind kind, const QString &table, const QString &column)
{
    for (const QString &statement : SqlDialect::forKind(kind).schemaStatements()) {
        static const QRegularExpression head(QStringLiteral("^CREATE TABLE (\\w+) \\("));
        const QRegularExpressionMatch m = head.match(statement);
        if (!m.hasMatch() || m.captured(1).compare(table, Qt::CaseInsensitive) != 0)
            continue;
        const QRegularExpression declared(QStringLiteral("[\\s(,]%1 n?varchar\\((\\d+)\\)").arg(column),
                                          QRegularExpression::CaseInsensitiveOption);
        const QRegularExpressionMatch c = declared.match(statement);
        return c.hasMatch() ? c.captured(1).toInt() : -1;
    }
    return -1;
}

} // namespace

// The windows limit their fields to these widths; a server column narrower
// than its field would refuse what SQLite keeps.
TEST(TextColumns, WidthsAreThoseTheServerScriptsDeclare)
{
    for (DatabaseKind kind : {DatabaseKind::Pgsql, DatabaseKind::Mssql}) {
        for (const TextColumn &c : TextColumns::All)
            EXPECT_EQ(declaredWidth(kind, QLatin1String(c.table), QLatin1String(c.column)), c.width)
                << c.table << "." << c.column << " in script " << int(kind);
        // One width serves every name list.
        for (const char *list :
             {"tb_ProductUnit", "tb_PayUnit", "tb_PayType", "tb_Accountant", "tb_Payee", "tb_Remark"})
            EXPECT_EQ(declaredWidth(kind, QLatin1String(list), QStringLiteral("Name")), TextColumns::ListName.width)
                << list;
        // What a list or the product table hands to a receipt fits there.
        for (const char *header : {"PayUnit", "PayType", "Accountant", "Payee"})
            EXPECT_GE(declaredWidth(kind, QStringLiteral("tb_ReceiptMain"), QLatin1String(header)),
                      TextColumns::ListName.width);
        EXPECT_GE(TextColumns::LineProduct.width, TextColumns::ProductName.width);
        EXPECT_GE(TextColumns::LineUnit.width, TextColumns::ProductUnit.width);
        EXPECT_GE(TextColumns::LineRemark.width, TextColumns::ProductRemark.width);
    }
}
