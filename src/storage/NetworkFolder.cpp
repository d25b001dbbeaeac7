#include "storage/NetworkFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QRegularExpression>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <sys/vfs.h>
#endif

namespace NetworkFolder {

namespace {

// GetDriveTypeW's answer for a drive on another computer.
constexpr unsigned DriveRemote = 4;

// statfs f_type of the file systems that reach another computer.
constexpr long long NetworkFileSystems[] = {
    0x6969,     // NFS
    0x517B,     // SMB (smbfs)
    0xFF534D42, // CIFS
    0xFE534D42, // SMB2/3
    0x564C,     // NCP (NetWare)
    0x73757245, // Coda
    0x5346414F, // AFS
    0x6B414653, // kAFS
    0x01021997, // 9P
    0x00C36400, // Ceph
    0x0BD00BD0, // Lustre
    0x01161970, // GFS2
    0x7461636F, // OCFS2
};

QMutex &probeLock()
{
    static QMutex lock;
    return lock;
}

std::optional<Probe> &testProbe()
{
    static std::optional<Probe> probe;
    return probe;
}

bool isWindowsNetworkPath(const QString &path, const Probe &probe)
{
    QString p = path;
    p.replace(u'\\', u'/');
    // The long-path forms: "//?/UNC/server/share/..." and "//?/C:/...".
    if (p.startsWith(QLatin1String("//?/")) || p.startsWith(QLatin1String("//./"))) {
        p = p.mid(4);
        if (p.startsWith(QLatin1String("UNC/"), Qt::CaseInsensitive))
            return true;
    } else if (p.startsWith(QLatin1String("//"))) {
        return true; // \\server\share
    }
    static const QRegularExpression drive(QStringLiteral("^([A-Za-z]):"));
    const QRegularExpressionMatch m = drive.match(p);
    if (!m.hasMatch() || !probe.driveType)
        return false;
    return probe.driveType(m.captured(1).toUpper() + QStringLiteral(":\\")) == DriveRemote;
}

bool isNetworkFileSystem(const QString &path, const Probe &probe)
{
    if (!probe.fileSystemType)
        return false;
    const std::optional<long long> type = probe.fileSystemType(path);
    if (!type)
        return false;
    // f_type is a signed long on some systems: compare its low 32 bits.
    const long long low = *type & 0xFFFFFFFFLL;
    for (const long long known : NetworkFileSystems)
        if (low == known)
            return true;
    return false;
}

} // namespace

Probe SystemProbe()
{
    Probe probe;
#ifdef Q_OS_WIN
    probe.windows = true;
    probe.driveType = [](const QString &root) {
        return static_cast<unsigned>(GetDriveTypeW(reinterpret_cast<const wchar_t *>(root.utf16())));
    };
#else
    probe.fileSystemType = [](const QString &path) -> std::optional<long long> {
        // The nearest place that exists: a file still to be made lies
        // where its folder lies.
        QFileInfo place(QFileInfo(path).absoluteFilePath());
        while (!place.exists()) {
            const QString up = place.absolutePath();
            if (up == place.absoluteFilePath())
                return std::nullopt;
            place = QFileInfo(up);
        }
        struct statfs info {
        };
        if (statfs(QFile::encodeName(place.absoluteFilePath()).constData(), &info) != 0)
            return std::nullopt;
        return static_cast<long long>(info.f_type);
    };
#endif
    return probe;
}

bool IsNetworkPath(const QString &path, const Probe &probe)
{
    return probe.windows ? isWindowsNetworkPath(path, probe) : isNetworkFileSystem(path, probe);
}

bool IsNetworkPath(const QString &path)
{
    std::optional<Probe> probe;
    {
        QMutexLocker lock(&probeLock());
        probe = testProbe();
    }
    return IsNetworkPath(path, probe ? *probe : SystemProbe());
}

QString RefusalMessage(const QString &path)
{
    return QStringLiteral("数据库文件位于网络共享文件夹，多台电脑共用请改用数据库服务器（%1）")
        .arg(QDir::toNativeSeparators(path));
}

ScopedProbe::ScopedProbe(Probe probe)
{
    QMutexLocker lock(&probeLock());
    m_previous = testProbe();
    testProbe() = std::move(probe);
}

ScopedProbe::~ScopedProbe()
{
    QMutexLocker lock(&probeLock());
    testProbe() = m_previous;
}

} // namespace NetworkFolder
