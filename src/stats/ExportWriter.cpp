/*
 * Checks the target path, lets the format's writer fill a file inside a fresh temporary folder,
 * and only on success copies that file over the target through QSaveFile. A cancelled or failing
 * writer never touches the target. The temporary folder goes away when the QTemporaryDir leaves
 * scope. PDF is laid out in one call, so its progress reports only the start and the end.
 */
#include "stats/ExportWriter.h"

#include "core/AppError.h"
#include "stats/DocxExport.h"
#include "stats/ExportError.h"
#include "stats/HtmlExport.h"
#include "stats/StatReportDocument.h"
#include "stats/XlsxExport.h"
#include "storage/Database.h"
#include "storage/EmbeddedDatabase.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryDir>

namespace ExportWriter {

namespace {

QString shown(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

QString busyReason(const QString &path)
{
    return QStringLiteral("无法保存文件“%1”：文件可能正被其他程序（例如 Excel、Word）打开，"
                          "或者所在文件夹不允许写入。请关闭该文件或另选位置后重试。")
        .arg(shown(path));
}

// Replaces path with the temporary file's content.
void commit(const QString &temporary, const QString &path)
{
    QFile source(temporary);
    if (!source.open(QIODevice::ReadOnly))
        throw ExportError(QStringLiteral("无法读取临时文件“%1”。").arg(shown(temporary)));
    QSaveFile target(path);
    if (!target.open(QIODevice::WriteOnly))
        throw ExportError(busyReason(path));
    QByteArray chunk;
    // Copies in 1 MiB chunks. A short write cancels the save file, so the old target stays as it
    // was.
    while (!(chunk = source.read(1 << 20)).isEmpty()) {
        if (target.write(chunk) != chunk.size()) {
            target.cancelWriting();
            throw ExportError(QStringLiteral("无法保存文件“%1”：磁盘空间可能不足。").arg(shown(path)));
        }
    }
    // Until commit succeeds, the target keeps its old content.
    if (!target.commit())
        throw ExportError(busyReason(path));
}

} // namespace

void CheckTarget(const QString &path)
{
    const QFileInfo file(path);
    const QFileInfo folder(file.absolutePath());
    // A path that ends in a separator has no file name.
    if (file.fileName().isEmpty())
        throw ExportError(QStringLiteral("没有指定文件名。"));
    if (!folder.exists())
        throw ExportError(QStringLiteral("文件夹“%1”不存在。").arg(shown(folder.filePath())));
    if (!folder.isDir())
        throw ExportError(QStringLiteral("“%1”不是文件夹。").arg(shown(folder.filePath())));
    if (file.isDir())
        throw ExportError(QStringLiteral("“%1”是一个文件夹，不能作为导出文件。").arg(shown(path)));
    // Refuses to overwrite the program's own database file, as judged from the current database
    // settings.
    if (EmbeddedDatabase::IsDatabaseFile(path, Database::CurrentSettings()))
        throw ExportError(EmbeddedDatabase::InUseMessage(path));
    // An existing file must pass both QFileInfo's writable check and the owner-write permission
    // bit; a file that does not exist yet passes.
    if (file.exists() && (!file.isWritable() || !(file.permissions() & QFileDevice::WriteOwner)))
        throw ExportError(
            QStringLiteral("文件“%1”是只读的，无法覆盖。请另选文件名或去掉只读属性后重试。").arg(shown(path)));
}

bool Write(ExportFormat format, const ExportTable &table, const QString &path, const ExportProgress &progress)
{
    CheckTarget(path);
    QTemporaryDir work;
    if (!work.isValid())
        throw ExportError(QStringLiteral("无法创建临时文件夹，磁盘空间可能不足。"));
    const QString temporary = work.filePath(QStringLiteral("export.") + ExportFormats::DefaultSuffix(format));
    bool written = false;
    switch (format) {
    case ExportFormat::Excel:
        written = XlsxExport::Write(table, temporary, progress);
        break;
    case ExportFormat::Word:
        written = DocxExport::Write(table, temporary, progress);
        break;
    case ExportFormat::Html:
        written = HtmlExport::Write(table, temporary, progress);
        break;
    case ExportFormat::Pdf:
        // The layout is one step: progress tells only its start and end.
        if (progress && !progress(0, 1))
            return false;
        try {
            StatReportDocument::WritePdf(table, temporary);
        } catch (const AppError &error) {
            throw ExportError(error.message());
        }
        if (progress)
            progress(1, 1);
        written = true;
        break;
    }
    // A writer that returned false was cancelled, so the target is left alone.
    if (!written)
        return false;
    commit(temporary, path);
    return true;
}

} // namespace ExportWriter
