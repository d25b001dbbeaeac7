// The stored password's cipher text comes from the settings file.
#include "FuzzSupport.h"
#include "storage/IniHelper.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    InitFuzzing();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = FuzzText(data, size);
    const QString key = IniHelper::DefaultCipherKey();
    (void)IniHelper::DecryptString(text, key);
    (void)IniHelper::DecryptString(text, text.left(13));
    // Anything encrypted decrypts to itself where the codes allow it.
    QString plain;
    for (QChar c : text)
        if (c.unicode() >= 1 && c.unicode() <= 254)
            plain += c;
    if (IniHelper::DecryptString(IniHelper::EncryptString(plain, key), key) != plain)
        __builtin_trap();
    return 0;
}
