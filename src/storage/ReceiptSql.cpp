/*
 * Builds the shared receipt fragments: receipts left-joined to creators via TextMatch, the
 * creator's name falling back to the login, and the not-voided filter.
 */
#include "storage/ReceiptSql.h"

#include "storage/TextMatch.h"

namespace ReceiptSql {

QString ReceiptsWithCreators()
{
    return QStringLiteral("tb_ReceiptMain a left join tb_User b on ")
           + TextMatch::SameColumns(QStringLiteral("a.CreateUser"), QStringLiteral("b.UserName"));
}

QString CreatorName()
{
    return QStringLiteral("coalesce(b.RealName, a.CreateUser) as RealName");
}

QString NotVoided(const QString &alias)
{
    return alias + QStringLiteral(".Status <> ?");
}

} // namespace ReceiptSql
