// The settings file reader and writer: any bytes, as a file made elsewhere
// could hold.
#include "FuzzSupport.h"
#include "storage/IniFile.h"

#include <QByteArray>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    InitFuzzing();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    IniFile ini(IniFile::decode(bytes));
    (void)ini.value(QStringLiteral("Main"), QStringLiteral("ReceiptNOBeginNum"));
    (void)ini.value(QStringLiteral("mssql"), QStringLiteral("Password"));
    ini.setValue(QStringLiteral("Main"), QStringLiteral("ReceiptListFilter"), QStringLiteral("3"));
    const QString text = ini.text();
    // What was written must read back.
    IniFile again(text);
    if (again.value(QStringLiteral("Main"), QStringLiteral("ReceiptListFilter")) != QStringLiteral("3"))
        __builtin_trap();
    return 0;
}
