/*
 * Locates the shipped template files in the folder the build sets as ZELVAN_TEMPLATE_DIR.
 */
#include "ShippedTemplates.h"

#include <QDir>

namespace ShippedTemplates {

QString folder()
{
    return QStringLiteral(ZELVAN_TEMPLATE_DIR);
}

QStringList names()
{
    return {QStringLiteral("三等分（固定行数）"), QStringLiteral("三等分（自适应行数）"),
            QStringLiteral("二等分（固定行数）"), QStringLiteral("二等分（自适应行数）"),
            QStringLiteral("A4纸张（固定行数）"), QStringLiteral("A4纸张（自适应行数）"),
            QStringLiteral("三等分无明细")};
}

QString path(const QString &name)
{
    // A listed name with ".fr3" appended, joined to that folder.
    return QDir(folder()).filePath(name + QStringLiteral(".fr3"));
}

} // namespace ShippedTemplates
