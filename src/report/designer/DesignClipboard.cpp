/*
 * Copies report objects to and from clipboard data by wrapping them in a template of one band and
 * serialising it with TemplateFile. Pasting reads that template back and collects the objects from
 * every band in it.
 */
#include "report/designer/DesignClipboard.h"

#include "report/ReportFileError.h"
#include "report/TemplateFile.h"

#include <QMimeData>

namespace DesignClipboard {

QMimeData *toMimeData(const QList<ReportObject> &objects)
{
    // A throwaway template of one MasterData band carries the objects, so the normal template
    // writer can store them.
    ReportTemplate holder;
    ReportBand band;
    band.type = ReportBandType::MasterData;
    band.objects = objects;
    holder.bands.append(band);
    // The caller owns the returned data.
    auto *data = new QMimeData;
    data->setData(QString::fromLatin1(kMimeType), TemplateFile::toXml(holder));
    return data;
}

QList<ReportObject> fromMimeData(const QMimeData *data)
{
    const QString type = QString::fromLatin1(kMimeType);
    // Null data, or data without this program's format, gives an empty list.
    if (!data || !data->hasFormat(type))
        return {};
    try {
        const ReportTemplate holder = TemplateFile::fromXml(data->data(type), QStringLiteral("剪贴板"));
        QList<ReportObject> objects;
        // Objects from all bands are joined, so data holding more than one band still pastes in
        // full.
        for (const ReportBand &band : holder.bands)
            objects += band.objects;
        return objects;
    } catch (const ReportFileError &) {
        // Written by another version of the program or damaged: nothing to paste.
        return {};
    }
}

} // namespace DesignClipboard
