/*
 * Reads and writes the single print-settings row (id 1) and loads the logo preview picture.
 * LoadPrintSetting maps the row's columns into PrintSettingValues and returns nothing when the row
 * is missing. SavePrintSetting trims the texts and updates the row. It hands ExecLogged a callback
 * that builds an audit entry in compact JSON, holding the stored values as Before (when readable)
 * and the new ones as After.
 */
#include "receipts/printsetup/PrintSettingHelper.h"

#include "storage/ADOHelper.h"
#include "storage/DataSet.h"
#include "storage/InputText.h"
#include "storage/Schema.h"
#include "storage/SqlText.h"

#include <QFileInfo>
#include <QImageReader>
#include <QJsonDocument>
#include <QJsonObject>

namespace MyHelper {

PrintSettingValues DefaultPrintSetting()
{
    // The logo is left empty and the texts come from the schema defaults; amountWords keeps
    // whatever default PrintSettingValues gives it.
    return {QString(), Schema::DefaultReceiptTitle(), Schema::DefaultRightRemark(), Schema::DefaultBottomRemark()};
}

std::optional<PrintSettingValues> LoadPrintSetting()
{
    DataSet query;
    ADOHelper::GetQuery(query, SqlText()
                                   .line(QStringLiteral(" select * "))
                                   .line(QStringLiteral(" from tb_PrintSetting "))
                                   .line(QStringLiteral(" where id = 1")));
    // A missing row yields nullopt rather than an error, leaving the choice of a fallback such as
    // DefaultPrintSetting to the caller.
    if (query.recordCount() == 0) // throws when the query did not open
        return std::nullopt;
    query.first();
    return PrintSettingValues{query.fieldByName(QStringLiteral("Logo")).asString(),
                              query.fieldByName(QStringLiteral("ReceiptTitle")).asString(),
                              query.fieldByName(QStringLiteral("RightRemark")).asString(),
                              query.fieldByName(QStringLiteral("BottomRemark")).asString(),
                              AmountWordsFormOf(query.fieldByName(QStringLiteral("AmountWords")).asString())};
}

bool SavePrintSetting(const PrintSettingValues &values)
{
    const auto json = [](const PrintSettingValues &v) {
        QJsonObject o;
        o.insert(QStringLiteral("Logo"), v.logo);
        o.insert(QStringLiteral("ReceiptTitle"), v.receiptTitle);
        o.insert(QStringLiteral("RightRemark"), v.rightRemark);
        o.insert(QStringLiteral("BottomRemark"), v.bottomRemark);
        o.insert(QStringLiteral("AmountWords"), AmountWordsFormName(v.amountWords));
        return o;
    };
    // Trimming happens once here, so the stored row and the audit's After record hold the same
    // text.
    const PrintSettingValues after{MyHelper::TrimBlanks(values.logo), MyHelper::TrimBlanks(values.receiptTitle),
                                   MyHelper::TrimBlanks(values.rightRemark), MyHelper::TrimBlanks(values.bottomRemark),
                                   values.amountWords};
    // Only row id 1 is updated. amountWords is stored by name, the text AmountWordsFormOf reads
    // back in LoadPrintSetting, and the callback supplies the audit entry.
    return ADOHelper::ExecLogged(
        SqlText()
            .line(QStringLiteral(" update tb_PrintSetting set "))
            .line(QStringLiteral(" Logo =?"), {after.logo})
            .line(QStringLiteral(",ReceiptTitle =?"), {after.receiptTitle})
            .line(QStringLiteral(",RightRemark  =?"), {after.rightRemark})
            .line(QStringLiteral(",BottomRemark =?"), {after.bottomRemark})
            .line(QStringLiteral(",AmountWords =?"), {AmountWordsFormName(after.amountWords)})
            .line(QStringLiteral(" where id = 1 ")),
        [&] {
            QJsonObject detail;
            // Before is omitted when the row cannot be read, so the entry still records After.
            if (const std::optional<PrintSettingValues> before = LoadPrintSetting())
                detail.insert(QStringLiteral("Before"), json(*before));
            detail.insert(QStringLiteral("After"), json(after));
            return AuditLog::Entry{AuditLog::Action::PrintSettingsChanged(), QString(),
                                   QString::fromUtf8(QJsonDocument(detail).toJson(QJsonDocument::Compact)), QString()};
        });
}

LogoPreview LoadLogoPreview(const QString &path, QSize size)
{
    LogoPreview preview;
    // A blank path, or one that is not a regular file, returns the default-constructed preview
    // untouched.
    if (path.trimmed().isEmpty() || !QFileInfo(path).isFile())
        return preview;
    QImageReader reader(path);
    // The format is chosen from the file's bytes, so a misleading extension does not block
    // reading.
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
    // The result always has exactly the given size, stretched without keeping the aspect ratio; an
    // image that already fits is taken as is.
    preview.image = image.size() == size ? image : image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return preview;
}

} // namespace MyHelper
