/*
 * Collects, in page order, pointers to the primitives made from a template object, matching names
 * with case counting; the pointers stay valid only while the page's list is unchanged.
 */
#include "report/ReportDocument.h"

QList<const ReportPrimitive *> ReportDocumentPage::byObject(const QString &objectName) const
{
    QList<const ReportPrimitive *> found;
    for (const ReportPrimitive &p : primitives) {
        if (p.objectName == objectName)
            found.append(&p);
    }
    return found;
}
