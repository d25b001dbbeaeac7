/*
 * Counts the locks this process holds on a file by matching /proc/locks entries against the file's
 * device and inode, which it gets from stat.
 */
#include "FileLocks.h"

#include <QFile>
#include <QRegularExpression>
#include <stdexcept>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace TestSupport {

int LocksHeldOn(const QString &path)
{
    struct stat info {
    };
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        throw std::runtime_error("no such file: " + path.toStdString());
    QFile list(QStringLiteral("/proc/locks"));
    if (!list.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read /proc/locks");
    // "1: POSIX  ADVISORY  READ 4711 08:01:393219 1073741826 1073742335";
    // a line with "->" is a lock waited for, not held.
    static const QRegularExpression line(
        QStringLiteral(R"(^\d+:\s+(\S+)\s+\S+\s+\S+\s+(-?\d+)\s+([0-9a-f]+):([0-9a-f]+):(\d+)\s)"));
    int held = 0;
    for (const QByteArray &raw : list.readAll().split('\n')) {
        const QRegularExpressionMatch m = line.match(QString::fromLatin1(raw));
        // Only entries of this process count; a waited-for entry does not match, because its extra
        // field shifts the pid out of place.
        if (!m.hasMatch() || m.captured(2).toLongLong() != ::getpid())
            continue;
        // Major and minor device numbers are printed in hex, the inode in decimal.
        const unsigned maj = m.captured(3).toUInt(nullptr, 16);
        const unsigned min = m.captured(4).toUInt(nullptr, 16);
        if (maj == major(info.st_dev) && min == minor(info.st_dev)
            && m.captured(5).toULongLong() == static_cast<unsigned long long>(info.st_ino))
            ++held;
    }
    return held;
}

} // namespace TestSupport
