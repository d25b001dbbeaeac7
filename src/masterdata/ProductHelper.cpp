/*
 * Builds the tb_Product statements with bound values through SqlText and hands them to ADOHelper.
 * Each write first passes its price through DecimalPrice, and for update and delete its ID through
 * RowId, returning false without touching the database when either is refused.
 */
#include "masterdata/ProductHelper.h"

#include "masterdata/NameListHelper.h"
#include "storage/ADOHelper.h"
#include "storage/SqlText.h"

namespace MyHelper {

std::optional<QString> DecimalPrice(const QString &price)
{
    // The minus sign is split off first so the loop sees only digits and points; a sign anywhere
    // else is an ordinary refused character.
    QString sign;
    QStringView rest(price);
    if (rest.startsWith(u'-')) {
        sign = QStringLiteral("-");
        rest = rest.mid(1);
    }
    QString whole;
    QString fraction;
    bool point = false;
    for (const QChar c : rest) {
        if (c == u'.') {
            // A second point refuses the text: "1.2.3" gives nullopt.
            if (point)
                return std::nullopt;
            point = true;
        } else if (c >= u'0' && c <= u'9') {
            (point ? fraction : whole).append(c);
        } else {
            return std::nullopt;
        }
    }
    // At least one digit is needed: "-" and "." both end here with both parts empty.
    if (whole.isEmpty() && fraction.isEmpty())
        return std::nullopt;
    // A missing whole part gets a zero: "-.5" has sign "-", whole empty and fraction "5", and
    // comes out "-0.5".
    if (whole.isEmpty())
        whole = QStringLiteral("0");
    // A trailing point is dropped ("7." gives "7"); leading zeros are kept as typed.
    return fraction.isEmpty() ? sign + whole : sign + whole + u'.' + fraction;
}

ProductList LoadProductList()
{
    DataSet query;
    ADOHelper::GetQuery(query, SqlText()
                                   .line(QStringLiteral(" select * "))
                                   .line(QStringLiteral(" from tb_Product "))
                                   .line(QStringLiteral(" order by ID desc ")));
    // Newest first by ID; the ProductList constructor throws when the query did not open.
    return ProductList(std::move(query));
}

bool InsertProduct(const QString &code, const QString &name, const QString &unit, const QString &price,
                   const QString &remark)
{
    const std::optional<QString> value = DecimalPrice(price);
    if (!value)
        return false;
    return ADOHelper::ExecInsert(SqlText()
                                     .line(QStringLiteral(" insert into tb_Product(Code, Name, Unit, Price, Remark) "))
                                     .line(QStringLiteral(" values(?,?,?,?,?)"), {code, name, unit, *value, remark}));
}

bool UpdateProduct(const QString &id, const QString &code, const QString &name, const QString &unit,
                   const QString &price, const QString &remark)
{
    const std::optional<QString> value = DecimalPrice(price);
    // Both are checked before any statement is built, so a bad ID or a bad price gives false
    // either way.
    const std::optional<qint64> key = RowId(id);
    if (!value || !key)
        return false;
    return ADOHelper::ExecUpdate(SqlText()
                                     .line(QStringLiteral(" update tb_Product "))
                                     .line(QStringLiteral(" set Code=?"), {code})
                                     .line(QStringLiteral("    ,Name=?"), {name})
                                     .line(QStringLiteral("    ,Unit=?"), {unit})
                                     .line(QStringLiteral("    ,Price=?"), {*value})
                                     .line(QStringLiteral("    ,Remark=?"), {remark})
                                     .line(QStringLiteral(" where ID=?"), {*key}));
}

bool DeleteProduct(const QString &id)
{
    const std::optional<qint64> key = RowId(id);
    if (!key)
        return false;
    return ADOHelper::ExecDelete(
        SqlText().line(QStringLiteral(" delete from tb_Product ")).line(QStringLiteral(" where ID=?"), {*key}));
}

} // namespace MyHelper
