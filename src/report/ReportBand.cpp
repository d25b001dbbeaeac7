/*
 * Looks up an object in a band by name, ignoring case, and returns the first match; the non-const
 * overload reuses the const search.
 */
#include "report/ReportBand.h"

const ReportObject *ReportBand::findObject(const QString &objectName) const
{
    for (const ReportObject &o : objects) {
        if (o.name.compare(objectName, Qt::CaseInsensitive) == 0)
            return &o;
    }
    return nullptr;
}

ReportObject *ReportBand::findObject(const QString &objectName)
{
    return const_cast<ReportObject *>(std::as_const(*this).findObject(objectName));
}
