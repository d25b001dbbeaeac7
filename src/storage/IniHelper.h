#pragma once

#include <QList>
#include <QString>

// The workstation's settings file. Every operation opens the file, does one
// read or write and closes it again; none of them ever throws or shows a
// message: failures turn into the neutral results documented below.
namespace IniHelper {

inline const QString DefaultConfigFileName = QStringLiteral("Data\\Config.ini");

// The folder the default file name is resolved against: the folder of the
// running program unless SetProgramFolder() chose another (tests and tools
// run the program's code on a throwaway folder).
QString ProgramFolder();
void SetProgramFolder(const QString &folder);

// A path the settings file gives, written by hand on any system: either
// slash separates, blanks and line breaks around it are not part
// of it, and a relative path is taken from the program folder. The empty
// text stays empty.
QString PathSetting(const QString &text);

// "Data\Config.ini" (either slash) names the file in the program folder; any
// other name is used unchanged.
QString ResolveConfigFileName(const QString &configFileName);

// The stored text (at most 2047 characters), or the default when the key is
// absent; the empty text when the file cannot be read.
QString ReadIniString(const QString &section, const QString &key, const QString &defaultValue,
                      const QString &configFileName = DefaultConfigFileName);
// "0x"/"0X" followed by digits is hexadecimal, anything else decimal; a text
// that is no number gives the default; -1 when the file cannot be read.
int ReadIniInteger(const QString &section, const QString &key, int defaultValue,
                   const QString &configFileName = DefaultConfigFileName);
// Read as an integer, any non-zero number meaning yes; no when the file
// cannot be read.
bool ReadIniBool(const QString &section, const QString &key, bool defaultValue,
                 const QString &configFileName = DefaultConfigFileName);

// Why the settings file cannot keep a value as it is: a line break (or a NUL
// character) would split it over two lines, and a read gives back at most
// 2047 characters.
enum class ValueFault { None, LineBreak, TooLong };
inline constexpr int MaxValueLength = 2047;
ValueFault CheckValue(const QString &value);

// One value to write: section, key and the text.
struct IniValue {
    QString section;
    QString key;
    QString value;
};

// Writes all the values in one replacement of the file, or none of them: a
// value the file cannot keep (see CheckValue), a section or key name that is
// no single word of the file, or a file that cannot be written leaves the
// file exactly as it was. Every other line is kept. Windows that save several
// settings at once go through here, so a refused value never leaves some keys
// new and some old.
bool WriteIniValues(const QList<IniValue> &values, const QString &configFileName = DefaultConfigFileName);

// Writes replace the whole file atomically, keeping every other line, so a
// crash or a full disk never leaves a truncated file. The result says whether
// the value was written.
bool WriteIniString(const QString &section, const QString &key, const QString &value,
                    const QString &configFileName = DefaultConfigFileName);
bool WriteIniInteger(const QString &section, const QString &key, int value,
                     const QString &configFileName = DefaultConfigFileName);
bool WriteIniBool(const QString &section, const QString &key, bool value,
                  const QString &configFileName = DefaultConfigFileName);

// Whether the file could be written now (the connection window warns when it
// cannot); creates nothing.
bool IsConfigWritable(const QString &configFileName = DefaultConfigFileName);

// Counts the successful writes of this process, so that holders of values
// derived from the file know when to read it again.
quint64 WriteGeneration();

// The string cipher of the stored database password. Cipher text is two
// upper-case hexadecimal digits of a random start offset followed by two per
// UTF-16 code unit. Decrypting a text that is not hexadecimal, or using an
// empty key, shows the failure report and gives the empty text.
QString EncryptString(const QString &plain, const QString &key);
QString DecryptString(const QString &cipher, const QString &key);
// Whether DecryptString gives the text back: the stored format works on
// character codes 1 to 254 only (Western letters, digits and signs).
bool CanEncipher(const QString &plain);

// The key every caller passes: setting CipherKey of section Security, with the
// program's fixed key as its default, so existing files keep decrypting.
QString CipherKey(const QString &configFileName = DefaultConfigFileName);
QString DefaultCipherKey();

} // namespace IniHelper
