#include "PrintSettingHelper.h"

#include "ADOHelper.h"
#include "DataSet.h"
#include "Schema.h"
#include "SqlText.h"

#include <QFileInfo>
#include <QImageReader>

namespace MyHelper {

PrintSettingValues DefaultPrintSetting()
{
    return {QString(), Schema::DefaultReceiptTitle(), Schema::DefaultRightRemark(), Schema::DefaultBottomRemark()};
}

std::optional<PrintSettingValues> LoadPrintSetting()
{
    DataSet query;
    ADOHelper::GetQuery(query, SqlText()
                                   .line(QStringLiteral(" select * "))
                                   .line(QStringLiteral(" from tb_PrintSetting "))
                                   .line(QStringLiteral(" where id = 1")));
    if (query.recordCount() == 0) // throws when the query did not open
        return std::nullopt;
    query.first();
    return PrintSettingValues{query.fieldByName(QStringLiteral("Logo")).asString(),
                              query.fieldByName(QStringLiteral("ReceiptTitle")).asString(),
                              query.fieldByName(QStringLiteral("RightRemark")).asString(),
                              query.fieldByName(QStringLiteral("BottomRemark")).asString()};
}

QString TrimSetting(const QString &text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text.at(begin).unicode() <= 0x20)
        ++begin;
    while (end > begin && text.at(end - 1).unicode() <= 0x20)
        --end;
    return text.mid(begin, end - begin);
}

bool SavePrintSetting(const PrintSettingValues &values)
{
    return ADOHelper::ExecInsert(SqlText()
                                     .line(QStringLiteral(" update tb_PrintSetting set "))
                                     .line(QStringLiteral(" Logo =?"), {TrimSetting(values.logo)})
                                     .line(QStringLiteral(",ReceiptTitle =?"), {TrimSetting(values.receiptTitle)})
                                     .line(QStringLiteral(",RightRemark  =?"), {TrimSetting(values.rightRemark)})
                                     .line(QStringLiteral(",BottomRemark =?"), {TrimSetting(values.bottomRemark)})
                                     .line(QStringLiteral(" where id = 1 ")));
}

LogoPreview LoadLogoPreview(const QString &path, QSize size)
{
    LogoPreview preview;
    if (path.trimmed().isEmpty() || !QFileInfo(path).isFile())
        return preview;
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    // Decoders that can (JPEG) decode straight to the small size; a huge
    // picture then costs no more than the preview. Others stay within Qt's
    // allocation limit or fail, and the preview says it cannot show them.
    if (reader.supportsOption(QImageIOHandler::ScaledSize))
        reader.setScaledSize(size);
    QImage image = reader.read();
    if (image.isNull()) {
        preview.state = LogoPreview::State::Unreadable;
        return preview;
    }
    preview.state = LogoPreview::State::Shown;
    preview.image = image.size() == size ? image : image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return preview;
}

} // namespace MyHelper
