/*
 * Runs the receipt PDF command line. It checks the arguments, the target path, the template file
 * and the database connection, then prepares the receipt with its template, writes the PDF and
 * records it in the operation log. Each failure writes one message to err and returns a code: 2
 * for wrong usage, 1 for a template, receipt or page that is missing or cannot be read, and 3 for
 * database, writing or log errors. On success, out gets the saved path and the page count, and 0
 * is returned.
 */
#include "ReceiptPdfCommand.h"

#include "core/AppError.h"
#include "receipts/ReceiptReport.h"
#include "report/ReportFileError.h"
#include "report/ReportOutput.h"
#include "storage/ADOHelper.h"
#include "storage/AuditLog.h"
#include "storage/Database.h"
#include "storage/EmbeddedDatabase.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

namespace ReceiptPdfCommand {

namespace {

int usage(QTextStream &err)
{
    err << QStringLiteral("用法：zelvan-receipt-pdf <收据单号> <模板名称或 .fr3 文件> <输出.pdf>\n"
                          "  模板名称指程序目录下 Data/Template 中的模板，例如 \"三等分（固定行数）\"。\n");
    err.flush();
    return 2;
}

int fail(QTextStream &err, int code, const QString &message)
{
    err << message << '\n';
    err.flush();
    return code;
}

} // namespace

int Run(const QStringList &arguments, QTextStream &out, QTextStream &err)
{
    // Any number of arguments other than three is wrong usage, and so is an argument that is blank
    // or only whitespace.
    if (arguments.size() != 3 || arguments.at(0).trimmed().isEmpty() || arguments.at(1).trimmed().isEmpty()
        || arguments.at(2).trimmed().isEmpty())
        return usage(err);
    const QString number = arguments.at(0);
    // TemplatePath turns a template name or a .fr3 file into a path, which is then checked as a
    // file below.
    const QString templatePath = ReceiptReport::TemplatePath(arguments.at(1));
    const QString target = arguments.at(2);

    // Writing the PDF over the database file is refused before anything else is checked or opened.
    if (EmbeddedDatabase::IsDatabaseFile(target, Database::CurrentSettings()))
        return fail(err, 3, EmbeddedDatabase::InUseMessage(target));
    if (!QFileInfo(templatePath).isFile())
        return fail(err, 1, QStringLiteral("找不到收据模板：%1").arg(QDir::toNativeSeparators(templatePath)));
    if (!ADOHelper::TestConnection(3))
        return fail(err, 3, QStringLiteral("无法连接数据库，请检查 Data\\Config.ini 中的连接设置。"));
    ReceiptReport::Prepared prepared;
    try {
        prepared = ReceiptReport::Prepare(templatePath, number);
    } catch (const ReportFileError &error) {
        return fail(err, 1, error.message()); // the template cannot be read
    } catch (const AppError &error) {
        return fail(err, 3, error.message());
    }
    if (!prepared.receiptFound)
        return fail(err, 1, QStringLiteral("找不到收据：%1").arg(number));
    // A receipt that exists but yields no pages is still an error, so no empty PDF is written.
    if (prepared.document.pageCount() == 0)
        return fail(err, 1,
                    QStringLiteral("收据 %1 用模板“%2”没有可输出的页面。")
                        .arg(number, QFileInfo(templatePath).completeBaseName()));
    try {
        ReportOutput::writePdfFile(prepared.document, target, QStringLiteral("收据") + number);
    } catch (const AppError &error) {
        return fail(err, 3, error.message());
    }
    // Every PDF of a receipt is in the operation log. No account logs in
    // here, so the row names this program instead; a PDF the log could not
    // record is not left behind.
    try {
        AuditLog::Record({AuditLog::Action::ReceiptPdf(), number,
                          QStringLiteral("{\"Program\":\"zelvan-receipt-pdf\"}"), QString()});
    } catch (const AppError &error) {
        QFile::remove(target);
        return fail(err, 3, QStringLiteral("无法写入操作日志，未保存 PDF：%1").arg(error.message()));
    }
    out << QStringLiteral("已保存 %1（%2 页）\n")
               .arg(QDir::toNativeSeparators(target))
               .arg(prepared.document.pageCount());
    out.flush();
    return 0;
}

} // namespace ReceiptPdfCommand
