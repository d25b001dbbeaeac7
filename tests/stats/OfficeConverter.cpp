/*
 * Reads export files back the way an office program sees them. Convert runs LibreOffice headless
 * on a file and leaves a CSV or text file in a work folder. SheetCells and DocumentLines turn that
 * output into rows of cells or lines of text. ZipMember reads one raw member straight from the
 * package with libzip, for checks on the stored XML. Conversion problems throw std::runtime_error,
 * while ZipMember answers an empty array instead.
 */
#include "OfficeConverter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>
#include <stdexcept>
#include <zip.h>

namespace OfficeConverter {

QString Convert(const QString &file, const QString &filter, const QString &extension, const QString &workDir)
{
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (soffice.isEmpty())
        throw std::runtime_error("LibreOffice (soffice) is not installed: run scripts/install-deps.sh");
    const QString out = QDir(workDir).filePath(QStringLiteral("converted"));
    QDir().mkpath(out);
    QProcess process;
    process.setProgram(soffice);
    // The UserInstallation setting gives LibreOffice a profile of its own under workDir/lo, apart
    // from the user's.
    process.setArguments({QStringLiteral("-env:UserInstallation=")
                              + QUrl::fromLocalFile(QDir(workDir).filePath(QStringLiteral("lo"))).toString(),
                          QStringLiteral("--headless"), QStringLiteral("--norestore"), QStringLiteral("--convert-to"),
                          filter, QStringLiteral("--outdir"), out, file});
    process.start();
    // Waits at most 180000 ms, three minutes, and kills the process when that runs out.
    if (!process.waitForFinished(180000)) {
        process.kill();
        throw std::runtime_error("LibreOffice did not finish converting within three minutes");
    }
    // Success is judged by the output file's existence, not the exit code. completeBaseName keeps
    // all but the last suffix, so "a(b).xlsx" converted to csv is looked for as "a(b).csv".
    const QString result = QDir(out).filePath(QFileInfo(file).completeBaseName() + u'.' + extension);
    if (!QFileInfo::exists(result))
        throw std::runtime_error(("LibreOffice did not convert the file: " + process.readAllStandardError()
                                  + process.readAllStandardOutput())
                                     .toStdString());
    return result;
}

namespace {

QString readUtf8(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + path.toStdString());
    QString text = QString::fromUtf8(f.readAll());
    // A leading byte-order mark would otherwise stick to the first cell or line.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    return text;
}

// RFC 4180 fields: quoted fields may hold commas, quotes and line breaks.
QList<QStringList> parseCsv(const QString &text)
{
    QList<QStringList> rows;
    QStringList row;
    QString field;
    bool quoted = false;
    bool any = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        any = true;
        if (quoted) {
            if (c == u'"' && i + 1 < text.size() && text.at(i + 1) == u'"') {
                field += u'"';
                ++i;
            } else if (c == u'"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == u'"') {
            quoted = true;
        } else if (c == u',') {
            row.append(field);
            field.clear();
        } else if (c == u'\n' || c == u'\r') {
            if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n')
                ++i;
            row.append(field);
            field.clear();
            rows.append(row);
            row.clear();
            any = false;
        } else {
            field += c;
        }
    }
    if (any) {
        row.append(field);
        rows.append(row);
    }
    return rows;
}

} // namespace

QList<QStringList> SheetCells(const QString &xlsx, const QString &workDir)
{
    // 44: comma, 34: quote, 76: UTF-8, 1: from the first line; the cells as formatted.
    return parseCsv(readUtf8(
        Convert(xlsx, QStringLiteral("csv:Text - txt - csv (StarCalc):44,34,76,1"), QStringLiteral("csv"), workDir)));
}

QStringList DocumentLines(const QString &docx, const QString &workDir)
{
    QString text = readUtf8(Convert(docx, QStringLiteral("txt:Text (encoded):UTF8"), QStringLiteral("txt"), workDir));
    // Normalising CRLF first keeps split from leaving a carriage return on each line; empty
    // paragraphs and a trailing break still yield empty strings.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    return text.split(u'\n');
}

QByteArray ZipMember(const QString &zipFile, const QString &name)
{
    int error = 0;
    zip_t *archive = zip_open(QFile::encodeName(zipFile).constData(), ZIP_RDONLY, &error);
    if (!archive)
        return {};
    QByteArray data;
    zip_stat_t st;
    // The buffer is sized from zip_stat, then cut to the bytes actually read; a failed read gives
    // an empty array, as does a missing archive or member.
    if (zip_stat(archive, name.toUtf8().constData(), 0, &st) == 0) {
        if (zip_file_t *f = zip_fopen(archive, name.toUtf8().constData(), 0)) {
            data.resize(qsizetype(st.size));
            const zip_int64_t n = zip_fread(f, data.data(), st.size);
            data.resize(n < 0 ? 0 : qsizetype(n));
            zip_fclose(f);
        }
    }
    zip_close(archive);
    return data;
}

} // namespace OfficeConverter
