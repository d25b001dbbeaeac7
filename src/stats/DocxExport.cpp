/*
 * Writes an ExportTable as a .docx file: DocxDocument builds every part in memory, libzip adds
 * each part as a deflated entry, and the archive is written on zip_close. Progress runs on one
 * scale: the row count for building, plus a quarter of the rows plus one for packing. Write
 * returns false when progress asks to stop. It throws ExportError when the file cannot be created,
 * an entry cannot be added or the archive cannot be written.
 */
#include "stats/DocxExport.h"

#include "stats/DocxDocument.h"
#include "stats/ExportError.h"

#include <QDir>
#include <QFile>
#include <zip.h>

namespace DocxExport {

namespace {

// Reached by the libzip callbacks through their user-data pointer; it lives on Write's stack, so
// it outlasts zip_close.
struct ZipState {
    const ExportProgress *progress;
    qint64 rows;
    bool cancelled = false;
};

QString zipError(zip_t *archive)
{
    return QString::fromLocal8Bit(zip_error_strerror(zip_get_error(archive)));
}

} // namespace

bool Write(const ExportTable &table, const QString &path, const ExportProgress &progress)
{
    const qint64 rows = table.rows.size();
    // Building the XML is most of the work; packing takes the last part.
    const qint64 packShare = rows / 4 + 1;
    const qint64 total = rows + packShare;
    // Rescales DocxDocument's counts to the overall total; with no progress given, building always
    // continues.
    const ExportProgress building = [&](qint64 done, qint64) { return !progress || progress(done, total); };

    DocxDocument document(table);
    if (!document.build(building))
        return false;

    int error = 0;
    zip_t *archive =
        zip_open(QFile::encodeName(QDir::toNativeSeparators(path)).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive) {
        zip_error_t ze;
        zip_error_init_with_code(&ze, error);
        const QString text = QString::fromLocal8Bit(zip_error_strerror(&ze));
        zip_error_fini(&ze);
        throw ExportError(QStringLiteral("无法创建Word文件：%1").arg(text));
    }
    for (const DocxDocument::Part &part : document.parts()) {
        // With 0 as the last argument the buffer is used without copying, so part.data must stay
        // valid until zip_close; document lives until Write returns.
        zip_source_t *source = zip_source_buffer(archive, part.data.constData(), zip_uint64_t(part.data.size()), 0);
        const zip_int64_t index =
            source ? zip_file_add(archive, part.name.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8) : -1;
        if (index < 0) {
            // A source that zip_file_add did not take is still owned here and must be freed.
            if (source)
                zip_source_free(source);
            const QString text = zipError(archive);
            zip_discard(archive);
            throw ExportError(QStringLiteral("无法写入Word文件：%1").arg(text));
        }
        // The XML is very repetitive: the fastest level packs it almost as
        // well as the best.
        zip_set_file_compression(archive, zip_uint64_t(index), ZIP_CM_DEFLATE, 1);
    }

    ZipState state{&progress, rows};
    if (progress) {
        // Called every 2% of packing: the fraction is mapped onto the packing share. A false
        // return only sets cancelled, and the cancel callback below then makes libzip stop.
        zip_register_progress_callback_with_state(
            archive, 0.02,
            [](zip_t *, double fraction, void *ud) {
                auto *s = static_cast<ZipState *>(ud);
                const qint64 share = s->rows / 4 + 1;
                if (!(*s->progress)(s->rows + qint64(fraction * double(share)), s->rows + share))
                    s->cancelled = true;
            },
            nullptr, &state);
        zip_register_cancel_callback_with_state(
            archive, [](zip_t *, void *ud) { return static_cast<ZipState *>(ud)->cancelled ? 1 : 0; }, nullptr, &state);
    }
    // A close that fails after a cancel gives false rather than an error, and the archive is
    // discarded either way.
    if (zip_close(archive) != 0) {
        const bool cancelled = state.cancelled;
        const QString text = zipError(archive);
        zip_discard(archive);
        if (cancelled)
            return false;
        throw ExportError(QStringLiteral("保存Word文件失败：%1").arg(text));
    }
    if (progress)
        progress(total, total);
    // Still false if progress asked to stop during packing even though the close itself succeeded.
    return !state.cancelled;
}

} // namespace DocxExport
