#include "stats/ExportFormat.h"

#include <QFileInfo>

namespace ExportFormats {

QString DefaultSuffix(ExportFormat format)
{
    switch (format) {
    case ExportFormat::Excel:
        return QStringLiteral("xlsx");
    case ExportFormat::Word:
        return QStringLiteral("docx");
    case ExportFormat::Pdf:
        return QStringLiteral("pdf");
    case ExportFormat::Html:
        break;
    }
    return QStringLiteral("html");
}

static QString filterCaption(ExportFormat format)
{
    switch (format) {
    case ExportFormat::Excel:
        return QStringLiteral("Excel文件");
    case ExportFormat::Word:
        return QStringLiteral("Word文件");
    case ExportFormat::Pdf:
        return QStringLiteral("PDF文件");
    case ExportFormat::Html:
        break;
    }
    return QStringLiteral("Html文件");
}

QString Filter(ExportFormat format)
{
    return filterCaption(format) + QStringLiteral("|*.") + DefaultSuffix(format);
}

QString DialogFilter(ExportFormat format)
{
    return filterCaption(format) + QStringLiteral(" (*.") + DefaultSuffix(format) + u')';
}

QString ProposedName(const QString &caption, const QDate &today)
{
    return caption + QStringLiteral("(统计时间") + today.toString(QStringLiteral("yyyy年MM月dd日")) + u')';
}

QString WithDefaultSuffix(const QString &fileName, ExportFormat format)
{
    if (fileName.isEmpty() || !QFileInfo(fileName).suffix().isEmpty())
        return fileName;
    return fileName + u'.' + DefaultSuffix(format);
}

} // namespace ExportFormats
