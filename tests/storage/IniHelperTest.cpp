/*
 * Tests the INI reading and writing functions against real files in temporary folders: typed
 * readers with defaults, writes that keep every other line, encodings, size limits, results on
 * failure and all-or-nothing writes of several values. Two raw-byte helpers let each test set up
 * exact content and compare the file byte for byte afterwards. The scoped ReadOnly guard makes a
 * file or folder unwritable and restores it when its block ends, so tests that need a refused
 * write wrap those calls in a block. Each test works in its own QTemporaryDir; the write
 * generation counter is only compared before and after a call.
 */
#include "storage/IniHelper.h"
#include "TestSupport.h"
#include "storage/IniFile.h"

#include <QDir>
#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

using namespace IniHelper;

namespace {

// Writes the bytes unchanged, so line endings and encodings reach the file exactly; WriteOnly
// truncates an existing file, which the loops that reuse c.ini rely on.
QString writeFile(const QTemporaryDir &dir, const QByteArray &bytes, const QString &name = QStringLiteral("c.ini"))
{
    const QString path = QDir(dir.path()).filePath(name);
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
    return path;
}

// Makes a file or folder unwritable for the length of a scope. Permission
// bits mean nothing to root, and CI runs as root, so there the immutable
// attribute does the job.
class ReadOnly
{
public:
    explicit ReadOnly(const QString &path) : m_path(path)
    {
        // Keeps the original permissions so the destructor puts back exactly what was there,
        // including the write bits cleared below.
        m_perms = QFile::permissions(path);
        QFile::setPermissions(path, m_perms
                                        & ~(QFileDevice::WriteOwner | QFileDevice::WriteUser | QFileDevice::WriteGroup
                                            | QFileDevice::WriteOther));
        // Permissions are cleared before the immutable flag is set, because Linux refuses
        // permission changes on an immutable file.
        if (geteuid() == 0)
            m_immutable = setImmutable(true);
    }
    ~ReadOnly()
    {
        // The immutable flag has to go before the permissions are restored, since while it is set
        // the restore would be refused.
        if (m_immutable)
            setImmutable(false);
        QFile::setPermissions(m_path, m_perms);
    }
    // True when not root, where the cleared write bits are taken to block writing, or when the
    // immutable flag was actually set; tests assert on it so they stop instead of passing while
    // the path is still writable.
    bool active() const { return geteuid() != 0 || m_immutable; }

private:
    bool setImmutable(bool on)
    {
        // A read-only open works on folders as well as files, so the one helper serves both uses
        // of the guard; O_NONBLOCK keeps the open from waiting on special files.
        const int fd = ::open(QFile::encodeName(m_path).constData(), O_RDONLY | O_NONBLOCK);
        if (fd < 0)
            return false;
        int flags = 0;
        // Reads the current flags first so only the immutable bit changes and every other
        // attribute is written back as it was; a failed read skips the write.
        bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        ok = ok && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        ::close(fd);
        return ok;
    }
    QString m_path;
    QFileDevice::Permissions m_perms;
    bool m_immutable = false;
};

QByteArray readFile(const QString &path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

} // namespace

// A missing file makes every reader return the caller's default, and reading must not create the
// file.
TEST(IniHelper, MissingFileGivesEveryReaderItsDefault)
{
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath("none.ini");
    EXPECT_EQ(ReadIniString("Main", "ReceiptNOPreCustom", "", path), "");
    EXPECT_EQ(ReadIniString("Main", "X", "dflt", path), "dflt");
    EXPECT_EQ(ReadIniInteger("Main", "ReceiptListFilter", 0, path), 0);
    EXPECT_TRUE(ReadIniBool("Main", "StatPayee", true, path));
    EXPECT_FALSE(QFile::exists(path));
}

TEST(IniHelper, IntegerForms)
{
    struct Case {
        const char *stored;
        int expected;
    };
    // With default 7: "0x10" gives 16 and "0X1f" gives 31, so hexadecimal is taken with either
    // case of x; "0x", "", "abc" and "0xZZ" fall back to 7; " 5 " gives 5, so blanks around the
    // number are ignored.
    const Case cases[] = {{"abc", 7}, {"0x10", 16}, {"0X1f", 31}, {"0x", 7}, {"-3", -3},
                          {"12", 12}, {"", 7},      {"0xZZ", 7},  {" 5 ", 5}};
    QTemporaryDir dir;
    for (const Case &c : cases) {
        const QString path = writeFile(dir, QByteArray("[Main]\r\nReceiptListFilter=") + c.stored + "\r\n");
        EXPECT_EQ(ReadIniInteger("Main", "ReceiptListFilter", 7, path), c.expected) << c.stored;
    }
}

TEST(IniHelper, BoolIsAnyNonZeroInteger)
{
    struct Case {
        const char *stored;
        bool dflt;
        bool expected;
    };
    // Any integer other than zero is true, including -1 and 2; text that is no integer gives the
    // default, shown by "x" with both defaults.
    const Case cases[] = {{"1", false, true}, {"0", true, false}, {"-1", false, true},
                          {"2", false, true}, {"x", true, true},  {"x", false, false}};
    QTemporaryDir dir;
    for (const Case &c : cases) {
        const QString path = writeFile(dir, QByteArray("[Main]\nStatPayee=") + c.stored + "\n");
        EXPECT_EQ(ReadIniBool("Main", "StatPayee", c.dflt, path), c.expected) << c.stored;
    }
}

TEST(IniHelper, WriteKeepsOtherSectionsKeysAndComments)
{
    QTemporaryDir dir;
    const QString path = writeFile(dir, "; settings of this workstation\r\n[Main]\r\nA=1\r\n; note\r\nB=2\r\n\r\n"
                                        "[mssql]\r\nDataSource=srv\r\n");
    // Section and key match regardless of letter case: "main"/"b" replaces B=2 in [Main] and keeps
    // the stored spelling B. A new key goes after the last key of its section, before the blank
    // line, and a new section is added at the end after a blank line, all with the file's CRLF
    // endings, while both comment lines stay.
    ASSERT_TRUE(WriteIniString("main", "b", "20", path));
    ASSERT_TRUE(WriteIniString("Main", "C", "3", path));
    ASSERT_TRUE(WriteIniString("pgsql", "Port", "5432", path));
    EXPECT_EQ(readFile(path),
              QByteArray("; settings of this workstation\r\n[Main]\r\nA=1\r\n; note\r\nB=20\r\nC=3\r\n\r\n"
                         "[mssql]\r\nDataSource=srv\r\n\r\n[pgsql]\r\nPort=5432\r\n"));
    EXPECT_EQ(ReadIniString("MSSQL", "datasource", "", path), "srv");
}

TEST(IniHelper, ValuesRoundTripIncludingChinese)
{
    QTemporaryDir dir;
    // The file does not exist yet; the first write creates it.
    const QString path = QDir(dir.path()).filePath("new.ini");
    // A full-width blank from a Chinese input method is part of the value,
    // as in every trimmed field of the program.
    const QString values[] = {QStringLiteral("\u3000ＳＫ\u3000"), QStringLiteral("收据-"), QStringLiteral("a=b;c"),
                              QStringLiteral("'%_--")};
    for (const QString &v : values) {
        ASSERT_TRUE(WriteIniString("Main", "K", v, path));
        EXPECT_EQ(ReadIniString("Main", "K", "", path), v);
    }
    ASSERT_TRUE(WriteIniInteger("Main", "N", -42, path));
    EXPECT_EQ(ReadIniInteger("Main", "N", 0, path), -42);
    ASSERT_TRUE(WriteIniBool("Main", "B", false, path));
    EXPECT_FALSE(ReadIniBool("Main", "B", true, path));
    // The value is stored as typed, with no quoting or escaping of its quote, percent, underscore
    // or dashes.
    EXPECT_TRUE(readFile(path).contains(QStringLiteral("K='%_--").toUtf8()));
}

TEST(IniHelper, ValueWithLineBreakIsRefusedAndFileUnchanged)
{
    QTemporaryDir dir;
    const QString path = writeFile(dir, "[Main]\nK=old\n");
    // A line break in the value or an equals sign in the key could not be read back as the same
    // key and value, so both writes are refused and the file stays byte for byte.
    EXPECT_FALSE(WriteIniString("Main", "K", "a\nb", path));
    EXPECT_FALSE(WriteIniString("Main", "K=", "x", path));
    EXPECT_EQ(readFile(path), QByteArray("[Main]\nK=old\n"));
}

TEST(IniHelper, LongTextIsReadUpTo2047Characters)
{
    QTemporaryDir dir;
    // A 10 MiB value is read back cut to 2047 characters, yet the key after it is still found, and
    // rewriting that key copies the long line whole.
    const QString path = writeFile(dir, "[Main]\nK=" + QByteArray(10 * 1024 * 1024, 'x') + "\nL=1\n");
    EXPECT_EQ(ReadIniString("Main", "K", "", path).size(), 2047);
    EXPECT_EQ(ReadIniInteger("Main", "L", 0, path), 1);
    ASSERT_TRUE(WriteIniString("Main", "L", "2", path));
    EXPECT_EQ(readFile(path), "[Main]\nK=" + QByteArray(10 * 1024 * 1024, 'x') + "\nL=2\n");
}

TEST(IniHelper, Gb18030FileFromChineseWindowsIsRead)
{
    QTemporaryDir dir;
    QStringEncoder gb("GB18030");
    ASSERT_TRUE(gb.isValid());
    // The bytes are GB18030, not UTF-8, so the reader has to decode them in that encoding to give
    // back the same characters.
    const QByteArray bytes = gb.encode(QStringLiteral("[Main]\r\nReceiptNOPreCustom=收据\r\n"));
    const QString path = writeFile(dir, bytes);
    EXPECT_EQ(ReadIniString("Main", "ReceiptNOPreCustom", "", path), QStringLiteral("收据"));
    // Written back as UTF-8, keeping the value.
    ASSERT_TRUE(WriteIniString("Main", "Other", "1", path));
    EXPECT_EQ(ReadIniString("Main", "ReceiptNOPreCustom", "", path), QStringLiteral("收据"));
    // The rewritten file holds the kept value as UTF-8 bytes.
    EXPECT_TRUE(readFile(path).contains(QStringLiteral("收据").toUtf8()));
}

TEST(IniHelper, FailuresGiveNeutralResults)
{
    QTemporaryDir dir;
    // A folder where the file should be.
    const QString folderPath = QDir(dir.path()).filePath("isdir.ini");
    QDir().mkpath(folderPath);
    // A folder in place of the file is a failure, not a missing file: the readers ignore their
    // defaults and give empty text, -1 and false, and the write is refused.
    EXPECT_EQ(ReadIniString("Main", "K", "dflt", folderPath), "");
    EXPECT_EQ(ReadIniInteger("Main", "K", 5, folderPath), -1);
    EXPECT_FALSE(ReadIniBool("Main", "K", true, folderPath));
    EXPECT_FALSE(WriteIniString("Main", "K", "v", folderPath));
    // A missing folder.
    const QString missing = QDir(dir.path()).filePath("no/such/folder/c.ini");
    // Writing does not create missing parent folders.
    EXPECT_FALSE(WriteIniInteger("Main", "K", 1, missing));
    EXPECT_FALSE(IsConfigWritable(missing));
}

TEST(IniHelper, ReadOnlyFileIsNotWrittenAndKeepsItsContent)
{
    QTemporaryDir dir;
    const QString path = writeFile(dir, "[Main]\nK=1\n");
    {
        ReadOnly readOnly(path);
        // Asserted so the test stops rather than passes when neither permissions nor the immutable
        // flag could block writing.
        ASSERT_TRUE(readOnly.active()) << "cannot make a file read-only here";
        EXPECT_FALSE(WriteIniString("Main", "K", "2", path));
        // Reading still works while the file is read-only.
        EXPECT_EQ(ReadIniString("Main", "K", "", path), "1");
    }
    // Checked after the guard's block, on the file with its permissions restored.
    EXPECT_EQ(readFile(path), QByteArray("[Main]\nK=1\n"));
}

TEST(IniHelper, BinaryGarbageNeitherCrashesNorLosesTheRest)
{
    QTemporaryDir dir;
    QByteArray garbage;
    // 7919 is odd, so i*7919 mod 256 runs through all 256 byte values in each block of 256; the
    // 4096 bytes hold each value 16 times, zero and newline among them.
    for (int i = 0; i < 4096; ++i)
        garbage.append(static_cast<char>((i * 7919) % 256));
    const QString path = writeFile(dir, garbage + "\n[Main]\nK=1\n");
    EXPECT_EQ(ReadIniInteger("Main", "K", 0, path), 1);
    // The write must change the K that the reader then finds, despite the garbage before the
    // section.
    ASSERT_TRUE(WriteIniInteger("Main", "K", 2, path));
    EXPECT_EQ(ReadIniInteger("Main", "K", 0, path), 2);
}

TEST(IniHelper, DefaultNameResolvesInsideTheProgramFolder)
{
    TestSupport::ProgramFolder folder;
    // Without a file name the write goes to the program folder's configuration file, which the
    // relative name "Data/Config.ini" also reaches.
    ASSERT_TRUE(WriteIniString("Main", "K", "v"));
    EXPECT_TRUE(QFile::exists(folder.configFile()));
    EXPECT_EQ(ReadIniString("Main", "K", "", "Data/Config.ini"), "v");
    // ResolveConfigFileName leaves a name with backslashes and an absolute path unchanged.
    EXPECT_EQ(ResolveConfigFileName("data\\Config.ini"), "data\\Config.ini");
    EXPECT_EQ(ResolveConfigFileName("/tmp/x.ini"), "/tmp/x.ini");
}

TEST(IniHelper, WriteThatCannotCompleteLeavesTheOldFile)
{
    // The file is replaced by rename, so a write into a folder that refuses
    // new files fails without touching the existing content.
    QTemporaryDir dir;
    const QString sub = QDir(dir.path()).filePath("ro");
    QDir().mkpath(sub);
    const QString path = writeFile(dir, "[Main]\nK=1\n", "ro/c.ini");
    {
        // The folder, not the file, is made read-only: the file itself stays writable, yet
        // replacing it by rename needs a new entry in the folder.
        ReadOnly readOnly(sub);
        ASSERT_TRUE(readOnly.active()) << "cannot make a folder read-only here";
        // Short-circuit: this holds if IsConfigWritable already reports the folder as refusing, or
        // else if the write itself fails.
        EXPECT_FALSE(IsConfigWritable(path) && WriteIniString("Main", "K", "2", path));
        EXPECT_FALSE(WriteIniString("Main", "K", "2", path));
    }
    EXPECT_EQ(readFile(path), QByteArray("[Main]\nK=1\n"));
}

// Several settings saved together land all or not at all: one refused value
// anywhere in the list, or a file that cannot be written, leaves every key
// as it was.
TEST(IniHelper, SeveralValuesAreWrittenAllOrNone)
{
    struct Case {
        const char *name;
        QList<IniValue> values;
        bool written;
    };
    const QByteArray before("[mssql]\r\nDataSource=old-srv\r\nDatabase=old-db\r\n[Main]\r\nDatabaseKind=mssql\r\n");
    // 2048 is one more than the 2047 characters a read gives back.
    const QString longText(2048, u'x');
    const Case cases[] = {
        {"all good",
         {{"mssql", "DataSource", "srv"},
          {"mssql", "Database", QStringLiteral("收据")},
          {"Main", "DatabaseKind", "mssql"}},
         true},
        {"pasted line break in the last value",
         {{"mssql", "DataSource", "srv"}, {"mssql", "Database", "db"}, {"Main", "DatabaseKind", "mssql\r\n"}},
         false},
        {"line break in the first value", {{"mssql", "DataSource", "srv\nx"}, {"mssql", "Database", "db"}}, false},
        {"lone carriage return", {{"mssql", "Database", "db"}, {"mssql", "DataSource", "a\rb"}}, false},
        {"NUL character", {{"mssql", "Database", "db"}, {"mssql", "DataSource", QString(QChar(0))}}, false},
        {"value longer than a read gives back",
         {{"mssql", "Database", "db"}, {"mssql", "DataSource", longText}},
         false},
        {"key that is no key", {{"mssql", "Database", "db"}, {"mssql", "Data=Source", "x"}}, false},
        {"section that is no section", {{"mssql", "Database", "db"}, {"a]b", "K", "x"}}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString path = writeFile(dir, before);
        // A refused batch must leave the write generation unchanged as well as the bytes.
        const quint64 generation = WriteGeneration();
        EXPECT_EQ(WriteIniValues(c.values, path), c.written);
        if (!c.written) {
            EXPECT_EQ(readFile(path), before);
            EXPECT_EQ(WriteGeneration(), generation) << "nobody rereads an unchanged file";
            continue;
        }
        // Each value of a written batch, the Chinese one included, reads back; the default "?"
        // would show a key that was not found.
        for (const IniValue &v : c.values)
            EXPECT_EQ(ReadIniString(v.section, v.key, "?", path), v.value) << v.key.toStdString();
    }
}

TEST(IniHelper, SeveralValuesIntoAnUnwritableFileChangeNothing)
{
    QTemporaryDir dir;
    const QString path = writeFile(dir, "[Main]\nA=1\nB=1\n");
    {
        ReadOnly readOnly(path);
        ASSERT_TRUE(readOnly.active()) << "cannot make a file read-only here";
        EXPECT_FALSE(WriteIniValues({{"Main", "A", "2"}, {"Main", "B", "2"}}, path));
    }
    EXPECT_EQ(readFile(path), QByteArray("[Main]\nA=1\nB=1\n"));
}

TEST(IniHelper, CheckValueNamesWhatTheFileCannotKeep)
{
    // Tab and the characters ;=[] are allowed; CR, LF or NUL anywhere give LineBreak; a value of
    // exactly MaxValueLength characters passes and one more gives TooLong.
    const std::pair<QString, ValueFault> cases[] = {
        {QStringLiteral("plain 收据 ;=[]"), ValueFault::None},
        {QString(), ValueFault::None},
        {QStringLiteral("a\tb"), ValueFault::None},
        {QStringLiteral("line1\nline2"), ValueFault::LineBreak},
        {QStringLiteral("pasted\r\n"), ValueFault::LineBreak},
        {QStringLiteral("a\rb"), ValueFault::LineBreak},
        {QString(QChar(0)), ValueFault::LineBreak},
        {QString(MaxValueLength, u'x'), ValueFault::None},
        {QString(MaxValueLength + 1, u'x'), ValueFault::TooLong},
    };
    for (const auto &[value, fault] : cases)
        EXPECT_EQ(CheckValue(value), fault) << value.left(20).toStdString();
}
