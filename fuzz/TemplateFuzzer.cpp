// Template files are chosen by the user and may come from anywhere.
#include "FuzzSupport.h"
#include "core/AppError.h"
#include "report/TemplateFile.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    InitFuzzing();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray xml(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    try {
        const ReportTemplate report = TemplateFile::fromXml(xml, QStringLiteral("fuzz.fr3"));
        // What loads must save and load again.
        (void)TemplateFile::fromXml(TemplateFile::toXml(report), QStringLiteral("again.fr3"));
    } catch (const std::exception &) {
    }
    return 0;
}
