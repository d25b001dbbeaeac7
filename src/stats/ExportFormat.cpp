/*
 * Maps each export format to its file suffix, its save-dialog filter texts and a proposed file
 * name, recognises a format from a file name, and keeps the last export folder in the program's
 * ini file. DefaultSuffix is the one source of suffixes: the filters, FromFileName, Suffixes and
 * WithDefaultSuffix are all derived from it. A new format therefore needs a case in each switch
 * and an entry in Formats.
 */
#include "stats/ExportFormat.h"

#include "storage/IniHelper.h"

#include <QFileInfo>
#include <QStandardPaths>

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
        // Html breaks out so that the return after the switch also covers any value the switch
        // does not name.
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
    // A name that already has any suffix, even one of another format ("a.txt"), comes back
    // unchanged; "月报" becomes "月报.xlsx" for Excel.
    if (fileName.isEmpty() || !QFileInfo(fileName).suffix().isEmpty())
        return fileName;
    return fileName + u'.' + DefaultSuffix(format);
}

namespace {

const QString FolderSection = QStringLiteral("Main");
const QString FolderKey = QStringLiteral("ExportFolder");

} // namespace

QString StartFolder()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString folder = IniHelper::ReadIniString(FolderSection, FolderKey, QString());
    // The documents folder is used when nothing is stored or when the stored path is no longer an
    // existing directory.
    return !folder.isEmpty() && QFileInfo(folder).isDir() ? folder : documents;
}

void RememberFolder(const QString &filePath)
{
    const QString folder = QFileInfo(filePath).absolutePath();
    // Writes only when the folder changed, so repeated exports to the same place do not rewrite
    // the ini entry.
    if (folder != IniHelper::ReadIniString(FolderSection, FolderKey, QString()))
        IniHelper::WriteIniString(FolderSection, FolderKey, folder);
}

namespace {

// This order decides the order of Suffixes(), and FromFileName returns the first match.
constexpr ExportFormat Formats[] = {ExportFormat::Excel, ExportFormat::Word, ExportFormat::Html, ExportFormat::Pdf};

} // namespace

std::optional<ExportFormat> FromFileName(const QString &fileName)
{
    const QString suffix = QFileInfo(fileName).suffix();
    // Letter case is ignored, so "X.DOCX" gives Word; a name without a suffix gives nullopt.
    for (ExportFormat format : Formats)
        if (suffix.compare(DefaultSuffix(format), Qt::CaseInsensitive) == 0)
            return format;
    return std::nullopt;
}

QStringList Suffixes()
{
    QStringList out;
    for (ExportFormat format : Formats)
        out.append(u'.' + DefaultSuffix(format));
    return out;
}

} // namespace ExportFormats
