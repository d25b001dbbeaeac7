#pragma once

#include "storage/DatabaseMigration.h"

#include <QString>
#include <optional>

// The rules of the window "迁移到数据库服务器": administrators only, the
// target named with the connection window's fields, the question before
// the move (No preselected), and what the window says when it is done. The
// move itself (Migrate()) runs on any thread, on that thread's own
// connection, which it closes again; the questions and messages go through
// the presenter on the interface thread.
class MigrationModel
{
public:
    static QString Caption(); // "迁移到数据库服务器"
    static QString Explanation();

    // What the fields show first: a server when the workstation works on
    // the embedded file, else the embedded file, as stored for that kind.
    static ConnectionSettings ProposedTarget();

    // Administrators only (the permission notice otherwise), settings the
    // settings file can keep (the refusal names the field), then the
    // question naming where from and where to; the target as it will be
    // stored, or nullopt when refused or not confirmed.
    static std::optional<ConnectionSettings> ConfirmTarget(const ConnectionSettings &typed);
    static QString Question(const ConnectionSettings &source, const ConnectionSettings &target);

    static DatabaseMigration::Result Migrate(const ConnectionSettings &target, const BackupFile::Progress &progress);

    static QString Done(const DatabaseMigration::Result &result);
    static QString Cancelled();
};
