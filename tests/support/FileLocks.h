#pragma once

#include <QString>

namespace TestSupport {

// The locks this process holds on a file, as the kernel lists them in
// /proc/locks: what another program on the file sees of this one. SQLite's
// connections keep a lock on their database file for as long as they are
// open in WAL mode; a process that holds none while a connection is open
// has lost them, and another program will take itself for the file's last
// user. Throws std::runtime_error where the list cannot be read (it must be
// on the Linux machines the tests run on).
int LocksHeldOn(const QString &path);

} // namespace TestSupport
