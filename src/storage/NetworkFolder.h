#pragma once

#include <QString>
#include <functional>
#include <optional>

// Whether a file lies in a folder another computer serves (a Windows share,
// a mapped network drive, an NFS or SMB mount). The embedded database must
// not: its write-ahead log coordinates through shared memory, which works
// between programs of one computer only, so two workstations on one shared
// file would overwrite each other's receipts unnoticed.
namespace NetworkFolder {

// What the operating system says of a place, asked through these so that
// every platform's rules can be tried on any machine.
struct Probe {
    // Paths are read as Windows reads them (drive letters, UNC names).
    bool windows = false;
    // Windows: the type GetDriveTypeW gives for a drive's root ("Z:\").
    std::function<unsigned(const QString &root)> driveType;
    // Elsewhere: the f_type statfs gives for the path (or, while the file
    // does not exist yet, for the nearest folder above it that does);
    // nullopt when it cannot be told.
    std::function<std::optional<long long>(const QString &path)> fileSystemType;
};

// This computer's answers.
Probe SystemProbe();

bool IsNetworkPath(const QString &path, const Probe &probe);
// With SystemProbe(), or the probe a test put in place.
bool IsNetworkPath(const QString &path);

// The refusal that names the file.
QString RefusalMessage(const QString &path);

// A test's probe in place of the system's while the object lives.
class ScopedProbe
{
public:
    explicit ScopedProbe(Probe probe);
    ~ScopedProbe();
    ScopedProbe(const ScopedProbe &) = delete;
    ScopedProbe &operator=(const ScopedProbe &) = delete;

private:
    std::optional<Probe> m_previous;
};

} // namespace NetworkFolder
