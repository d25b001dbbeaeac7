/*
 * Reads and writes the workstation's settings file through IniFile: every call resolves the file
 * name, loads the whole file, and either reads one key or edits it in memory. A write checks every
 * value first, then replaces the whole file through QSaveFile. The program-folder override and a
 * write counter are the only shared state. The folder is guarded by a mutex, and the counter is
 * atomic so WriteGeneration can read it from any thread.
 */
#include "storage/IniHelper.h"

#include "storage/IniFile.h"
#include "storage/InputText.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QSaveFile>
#include <atomic>
#include <optional>

namespace IniHelper {

namespace {

// Guards g_programFolder; an empty folder means the running program's folder.
QMutex g_folderMutex;
QString g_programFolder;
// Raised after each committed write and each folder change, since either can change what the
// default file holds.
std::atomic<quint64> g_writeGeneration{0};

// Reads the file; nullopt when it exists but cannot be read (a folder in its
// place, no permission), an empty file when it does not exist.
std::optional<IniFile> load(const QString &path)
{
    QFileInfo info(path);
    // An absent file reads as empty: readers give their defaults, and a write creates the file.
    if (!info.exists())
        return IniFile();
    if (!info.isFile())
        return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return IniFile(IniFile::decode(file.readAll()));
}

bool isSingleLine(const QString &text)
{
    return !text.contains(u'\n') && !text.contains(u'\r') && !text.contains(QChar(0));
}

// failed tells an unreadable file apart from an absent key; both give nullopt.
std::optional<QString> readRaw(const QString &section, const QString &key, const QString &configFileName, bool *failed)
{
    *failed = false;
    const std::optional<IniFile> ini = load(ResolveConfigFileName(configFileName));
    if (!ini) {
        *failed = true;
        return std::nullopt;
    }
    return ini->value(section, key);
}

} // namespace

QString ProgramFolder()
{
    QMutexLocker lock(&g_folderMutex);
    if (!g_programFolder.isEmpty())
        return g_programFolder;
    return QCoreApplication::applicationDirPath();
}

void SetProgramFolder(const QString &folder)
{
    QMutexLocker lock(&g_folderMutex);
    g_programFolder = folder;
    // Changing the folder changes which file the default name resolves to, so it counts as a
    // change of the settings.
    ++g_writeGeneration;
}

QString PathSetting(const QString &text)
{
    // Example: " Data\Zelvan.db " becomes "Data/Zelvan.db", then an absolute path inside the
    // program folder.
    QString path = MyHelper::TrimBlanks(text);
    if (path.isEmpty())
        return path;
    path.replace(u'\\', u'/');
    return QDir::cleanPath(QDir(ProgramFolder()).absoluteFilePath(path));
}

QString ResolveConfigFileName(const QString &configFileName)
{
    // An exact comparison: a name written in any other way is returned as it is.
    if (configFileName == QLatin1String("Data\\Config.ini") || configFileName == QLatin1String("Data/Config.ini"))
        return QDir(ProgramFolder()).filePath(QStringLiteral("Data/Config.ini"));
    return configFileName;
}

QString ReadIniString(const QString &section, const QString &key, const QString &defaultValue,
                      const QString &configFileName)
{
    bool failed = false;
    const std::optional<QString> value = readRaw(section, key, configFileName, &failed);
    if (failed)
        return QString();
    // On an unreadable file this gives the empty text, not the default; a stored value is cut to
    // MaxValueLength.
    return value ? value->left(MaxValueLength) : defaultValue;
}

namespace {
// The integer rule shared by the integer and yes/no readers.
int toIniInteger(const std::optional<QString> &value, int defaultValue)
{
    if (!value)
        return defaultValue;
    const QString text = value->left(MaxValueLength);
    bool ok = false;
    int number = 0;
    // The size test sends "0x" alone to the decimal branch, where it fails and gives the default;
    // "0x1F" gives 31.
    if (text.size() > 2 && (text.startsWith(QLatin1String("0x")) || text.startsWith(QLatin1String("0X"))))
        number = text.mid(2).toInt(&ok, 16);
    else
        number = text.toInt(&ok, 10);
    return ok ? number : defaultValue;
}
} // namespace

int ReadIniInteger(const QString &section, const QString &key, int defaultValue, const QString &configFileName)
{
    bool failed = false;
    const std::optional<QString> value = readRaw(section, key, configFileName, &failed);
    // Only an unreadable file gives -1; an absent key or a text that is no number gives the
    // default.
    return failed ? -1 : toIniInteger(value, defaultValue);
}

bool ReadIniBool(const QString &section, const QString &key, bool defaultValue, const QString &configFileName)
{
    bool failed = false;
    const std::optional<QString> value = readRaw(section, key, configFileName, &failed);
    // An unreadable file gives false whatever the default; a stored "yes" is no number, so it
    // gives the default.
    return !failed && toIniInteger(value, defaultValue ? 1 : 0) != 0;
}

ValueFault CheckValue(const QString &value)
{
    if (!isSingleLine(value))
        return ValueFault::LineBreak;
    if (value.size() > MaxValueLength)
        return ValueFault::TooLong;
    return ValueFault::None;
}

bool WriteIniValues(const QList<IniValue> &values, const QString &configFileName)
{
    for (const IniValue &v : values) {
        // Every value is checked before the file is loaded, so one bad value refuses the whole
        // write. A ']' in a section name would end its header early, and an '=' in a key would
        // move the split.
        if (CheckValue(v.value) != ValueFault::None || !isSingleLine(v.section) || !isSingleLine(v.key)
            || v.section.contains(u']') || v.key.contains(u'=') || v.key.trimmed().isEmpty())
            return false;
    }
    const QString path = ResolveConfigFileName(configFileName);
    std::optional<IniFile> ini = load(path);
    // An unreadable file is never replaced by one that holds only the new values.
    if (!ini)
        return false;
    for (const IniValue &v : values)
        ini->setValue(v.section, v.key, v.value);
    // Written beside the file and renamed over it: the file holds either
    // all the new values or all the old ones, whatever happens meanwhile.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // Always written as UTF-8 without a byte-order mark, even when the file was read as GB18030.
    const QByteArray bytes = ini->text().toUtf8();
    if (file.write(bytes) != bytes.size()) {
        // Discards the temporary file, so the old file stays as it was.
        file.cancelWriting();
        return false;
    }
    if (!file.commit())
        return false;
    ++g_writeGeneration;
    return true;
}

bool WriteIniString(const QString &section, const QString &key, const QString &value, const QString &configFileName)
{
    return WriteIniValues({{section, key, value}}, configFileName);
}

bool WriteIniInteger(const QString &section, const QString &key, int value, const QString &configFileName)
{
    return WriteIniString(section, key, QString::number(value), configFileName);
}

bool WriteIniBool(const QString &section, const QString &key, bool value, const QString &configFileName)
{
    return WriteIniString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"), configFileName);
}

bool IsConfigWritable(const QString &configFileName)
{
    const QFileInfo info(ResolveConfigFileName(configFileName));
    // An existing file also needs a writable folder, because QSaveFile writes a temporary file
    // beside it and renames it over the file.
    if (info.exists())
        return info.isFile() && info.isWritable() && QFileInfo(info.absolutePath()).isWritable();
    const QFileInfo dir(info.absolutePath());
    return dir.isDir() && dir.isWritable();
}

quint64 WriteGeneration()
{
    return g_writeGeneration.load();
}

} // namespace IniHelper
