/*
 * Finds objects by name across the template's bands and loads picture files into picture objects.
 */
#include "report/ReportTemplate.h"

#include <QFile>
#include <QImage>

const ReportObject *ReportTemplate::findObject(const QString &objectName) const
{
    for (const ReportBand &band : bands) {
        if (const ReportObject *o = band.findObject(objectName))
            return o;
    }
    return nullptr;
}

ReportObject *ReportTemplate::findObject(const QString &objectName)
{
    // Both overloads share one search, so each returns the first match in band order.
    return const_cast<ReportObject *>(std::as_const(*this).findObject(objectName));
}

bool ReportTemplate::loadPicture(const QString &objectName, const QString &filePath)
{
    ReportObject *picture = findObject(objectName);
    if (!picture || picture->kind != ReportObjectKind::Picture || filePath.isEmpty())
        return false;
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    // The bytes are stored only when QImage can decode them. On every failure the template stays
    // unchanged.
    if (QImage::fromData(bytes).isNull())
        return false;
    picture->imageData = bytes;
    picture->fileName = filePath;
    return true;
}
