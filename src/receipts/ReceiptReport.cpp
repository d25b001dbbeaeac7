#include "receipts/ReceiptReport.h"

#include "core/AppContext.h"
#include "core/AppError.h"
#include "core/Clock.h"
#include "report/ReportLayout.h"
#include "report/ReportStamp.h"
#include "report/TemplateFile.h"
#include "storage/ADOHelper.h"
#include "storage/Database.h"
#include "storage/IniHelper.h"
#include "storage/ReceiptSql.h"
#include "storage/TextMatch.h"

#include <QDir>
#include <QFileInfo>

namespace ReceiptReport {

namespace {

// Every column under its own name, every row in the order of the result.
ReportDataSet toReportDataSet(const QString &name, const DataSet &query)
{
    if (!query.isOpen())
        throw ClosedDataSetError();
    ReportDataSet out(name, query.fieldNames());
    const int columns = query.fieldCount();
    for (int r = 0; r < query.recordCount(); ++r) {
        QList<QVariant> row;
        row.reserve(columns);
        for (int c = 0; c < columns; ++c)
            row.append(query.value(r, c));
        out.addRow(std::move(row));
    }
    return out;
}

ReportDataSet open(const QString &name, const SqlText &sql)
{
    DataSet query;
    ADOHelper::GetQuery(query, sql);
    return toReportDataSet(name, query);
}

// The header with the fields PrintMark (from its PrintCount) and
// TotalMoneyWords added, and TotalMoneyBig in the form the settings choose.
// The stored TotalMoneyBig stays what statistics and older prints read; the
// words of another form are made from TotalMoney, the amount itself.
ReportDataSet withPrintFields(const ReportDataSet &header, MyHelper::AmountWordsForm form)
{
    QStringList fields = header.fields();
    fields.append(QStringLiteral("PrintMark"));
    fields.append(QStringLiteral("TotalMoneyWords"));
    ReportDataSet out(header.name(), fields);
    const int count = header.fieldIndex(QStringLiteral("PrintCount"));
    const int total = header.fieldIndex(QStringLiteral("TotalMoney"));
    const int big = header.fieldIndex(QStringLiteral("TotalMoneyBig"));
    for (int r = 0; r < header.rowCount(); ++r) {
        QList<QVariant> row;
        row.reserve(fields.size());
        for (int c = 0; c < header.fields().size(); ++c)
            row.append(header.value(r, c));
        row.append(PrintMark(count < 0 ? 0 : header.value(r, count).toInt()));
        const QString amount = MyHelper::FormatMoney(total < 0 ? 0.0 : header.value(r, total).toDouble());
        row.append(MyHelper::AmountTextToWords(amount));
        if (big >= 0 && form != MyHelper::AmountWordsForm::EveryPlace)
            row[big] = MyHelper::TotalInWords(amount, form);
        out.addRow(std::move(row));
    }
    return out;
}

MyHelper::AmountWordsForm formOf(const ReportDataSet &setting)
{
    return MyHelper::AmountWordsFormOf(
        setting.rowCount() > 0 ? setting.value(0, QStringLiteral("AmountWords")).toString() : QString());
}

} // namespace

QString PrintMark(int printCount)
{
    return printCount >= 2 ? QStringLiteral("补打（第 %1 次）").arg(printCount) : QString();
}

QString TemplateFolder()
{
    return QDir(IniHelper::ProgramFolder()).filePath(QStringLiteral("Data/Template"));
}

QString TemplatePath(const QString &nameOrPath)
{
    if (nameOrPath.endsWith(QStringLiteral(".fr3"), Qt::CaseInsensitive))
        return nameOrPath;
    return QDir(TemplateFolder()).filePath(nameOrPath + QStringLiteral(".fr3"));
}

ReportData LoadData(const QString &receiptNO, QString *logoPath)
{
    ReportData data;
    data.printTime = AppContext::instance().clock().now();

    ReportDataSet setting = open(QStringLiteral("frxDsSetting"), SqlText()
                                                                     .line(QStringLiteral(" select * "))
                                                                     .line(QStringLiteral(" from tb_PrintSetting "))
                                                                     .line(QStringLiteral(" where id = ? "), {1}));
    if (logoPath)
        *logoPath = setting.rowCount() > 0 ? setting.value(0, QStringLiteral("Logo")).toString() : QString();
    const MyHelper::AmountWordsForm form = formOf(setting);
    data.add(std::move(setting));

    // A number typed in another letter case finds the receipt, as
    // everywhere else; its lines are those of the number as stored.
    ReportDataSet header =
        open(QStringLiteral("frxDsMain"),
             SqlText()
                 .line(QStringLiteral(" select * "))
                 .line(QStringLiteral(" from tb_ReceiptMain "))
                 .line(QStringLiteral(" where ") + TextMatch::SameText(QStringLiteral("ReceiptNO")), {receiptNO}));
    const QString storedNO =
        header.rowCount() > 0 ? header.value(0, QStringLiteral("ReceiptNO")).toString() : receiptNO;
    data.add(withPrintFields(header, form));
    // The lines as they stand on the receipt: by their position, and lines
    // stored without one (older data) in the order they were stored.
    data.add(open(QStringLiteral("frxDsDetail"), SqlText()
                                                     .line(QStringLiteral(" select * "))
                                                     .line(QStringLiteral(" from tb_ReceiptDetail "))
                                                     .line(QStringLiteral(" where ReceiptNO = ? "), {storedNO})
                                                     .line(QStringLiteral(" order by [index] asc, ID asc "))));
    return data;
}

bool ApplyLogo(ReportTemplate &design, const QString &logoPath)
{
    return !logoPath.trimmed().isEmpty() && QFileInfo(logoPath).isFile() && design.loadPicture(LogoObject, logoPath);
}

QString StoredLogoPath()
{
    try {
        DataSet row =
            Database::Query(SqlText().line(QStringLiteral(" select Logo from tb_PrintSetting where id = ?"), {1}));
        return row.recordCount() > 0 ? row.field(0).asString() : QString();
    } catch (const AppError &) {
        return QString();
    }
}

MyHelper::AmountWordsForm StoredWordsForm()
{
    try {
        DataSet row = Database::Query(
            SqlText().line(QStringLiteral(" select AmountWords from tb_PrintSetting where id = ?"), {1}));
        return MyHelper::AmountWordsFormOf(row.recordCount() > 0 ? row.field(0).asString() : QString());
    } catch (const AppError &) {
        return MyHelper::AmountWordsForm::EveryPlace;
    }
}

Prepared Prepare(const QString &templateNameOrPath, const QString &receiptNO)
{
    Prepared out;
    // The template first: a file that cannot be read ends the print before
    // the database is asked anything.
    std::optional<ReportTemplate> design;
    if (!templateNameOrPath.trimmed().isEmpty())
        design = TemplateFile::loadIfExists(TemplatePath(templateNameOrPath));
    out.templateFound = design.has_value();

    QString logo;
    const ReportData data = LoadData(receiptNO, &logo);
    const ReportDataSet *header = data.find(QStringLiteral("frxDsMain"));
    out.receiptFound = header && header->rowCount() > 0;
    if (!design)
        return out;
    ApplyLogo(*design, logo);
    out.document = ReportLayout::run(*design, data);
    // A voided receipt never leaves the program looking valid, whatever the
    // template shows.
    if (out.receiptFound && header->value(0, QStringLiteral("Status")).toString() == ReceiptSql::VoidStatus())
        ReportStamp::stampEveryPage(out.document, ReceiptSql::VoidStatus(), QColor(0xd3, 0x2f, 0x2f));
    return out;
}

} // namespace ReceiptReport
