/*
 * Connects the save dialog to the export writer. ExportAs asks for a file, appends the default
 * suffix, remembers its folder and calls Run. Run hands ExportWriter::Write to BackgroundWork with
 * a progress callback that also carries the user's cancel. Failures leave Run as ExportError, and
 * a cancel makes it return false.
 */
#include "stats/ExportRunner.h"

#include "stats/ExportError.h"
#include "stats/ExportWriter.h"
#include "storage/ADOHelper.h"
#include "ui/BackgroundWork.h"

#include <QFileDialog>
#include <exception>

namespace ExportRunner {

namespace {

QString ChooseFile(QWidget *parent, ExportFormat format, const QString &proposedName)
{
    QFileDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("sSaveDialog1"));
    // Without a caption Qt's own dialog would carry the program file's name.
    dialog.setWindowTitle(QStringLiteral("另存为"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(ExportFormats::DialogFilter(format));
    dialog.setDefaultSuffix(ExportFormats::DefaultSuffix(format));
    dialog.setDirectory(ExportFormats::StartFolder());
    dialog.selectFile(proposedName);
    // A rejected dialog, or one that returns no file, gives an empty path, which ExportAs treats
    // as a cancel.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

} // namespace

bool Run(QWidget *parent, ExportFormat format, const ExportTable &table, const QString &path)
{
    // Set inside the background lambda through the reference capture, and read once
    // BackgroundWork::Run has returned.
    bool written = false;
    const BackgroundWork::Texts texts{
        QStringLiteral("导出"),
        QStringLiteral("正在导出 %1 行，请稍候…").arg(std::max<qsizetype>(0, table.rows.size() - 1)),
        QStringLiteral("dlgExportProgress")};
    BackgroundWork::Run(parent, texts, [&](BackgroundWork::Progress &progress) {
        progress.report(0, table.rows.size());
        try {
            // Forwards the writer's progress and turns the user's cancel into false, which tells
            // the writer to stop.
            written = ExportWriter::Write(format, table, path, [&](qint64 done, qint64 total) {
                progress.report(done, total);
                return !progress.cancelled();
            });
        } catch (const ExportError &) {
            throw;
        } catch (const std::exception &error) {
            throw ExportError(QStringLiteral("导出失败：%1").arg(QString::fromUtf8(error.what())));
        }
    });
    return written;
}

void ExportAs(QWidget *parent, ExportFormat format, const ExportTable &table, const QString &proposedName,
              const SaveFileChooser &chooser)
{
    const QString chosen = ExportFormats::WithDefaultSuffix(
        chooser ? chooser(format, proposedName) : ChooseFile(parent, format, proposedName), format);
    if (chosen.isEmpty())
        return;
    ExportFormats::RememberFolder(chosen);
    // No message appears after a cancelled export, because Run returns false then.
    if (Run(parent, format, table, chosen))
        ADOHelper::ShowInfo(QStringLiteral("导出成功！"));
}

} // namespace ExportRunner
