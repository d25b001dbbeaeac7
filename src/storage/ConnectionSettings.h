#pragma once

#include "storage/IniHelper.h"

#include <QString>
#include <optional>

enum class DatabaseKind { Mssql, Pgsql, Sqlite };

// The values of the connection settings, so that a refusal can name one.
enum class ConnectionField { DataSource, Port, Database, UserId, Password };

// A value that cannot be saved or cannot reach the database as it is: which
// one, and why in words that follow the field's name ("不能包含换行符").
struct SettingsRefusal {
    ConnectionField field;
    QString reason;
    bool operator==(const SettingsRefusal &other) const = default;
};

// Where the database is: section Main key DatabaseKind chooses the kind
// ("mssql" when absent), and the section named after the kind holds
// DataSource, Port, Database, UserID and the encrypted Password.
struct ConnectionSettings {
    DatabaseKind kind = DatabaseKind::Mssql;
    QString dataSource; // server name or address (SQL Server: also "host\instance")
    int port = 0;       // 0: the kind's standard port
    QString database;   // database name; for SQLite the file, relative to the Data folder
    QString userId;
    QString password; // in the clear while in memory; encrypted in the file

    static QString kindName(DatabaseKind kind);
    // "mssql", "pgsql" or "sqlite" (any case); anything else is SQL Server.
    static DatabaseKind kindFromName(const QString &name);
    QString kindName() const { return kindName(kind); }
    // "SQL Server", "PostgreSQL" or "本机数据库文件 (SQLite)", as the
    // connection window offers them.
    static QString kindCaption(DatabaseKind kind);
    // The port a server of the kind listens on when Port is 0; 0 for SQLite.
    static int standardPort(DatabaseKind kind);
    bool isServer() const { return kind != DatabaseKind::Sqlite; }

    static ConnectionSettings load(const QString &configFileName = IniHelper::DefaultConfigFileName);
    // The settings kept for one kind, whichever kind is current.
    static ConnectionSettings loadKind(DatabaseKind kind,
                                       const QString &configFileName = IniHelper::DefaultConfigFileName);
    // The values as the settings file gives them back: the file drops blanks
    // around a value, and a server name, database or login never has them.
    // The password is kept as it is (the file holds it enciphered).
    ConnectionSettings trimmed() const;
    // The first value that the settings file cannot keep as it is or that the
    // kind's driver cannot be given; nullopt when every value can.
    std::optional<SettingsRefusal> refusal() const;
    // Writes every field of the chosen kind (the password through the cipher)
    // and makes the kind the current one, all in one write of the file or
    // nothing at all; false when a value is refused or the file cannot be
    // written.
    bool save(const QString &configFileName = IniHelper::DefaultConfigFileName) const;

    // The SQLite file: an absolute Database as it is, a relative one inside the
    // program's Data folder; "Zelvan.db" there when empty.
    QString sqliteFilePath() const;

    // Where the database is, without the password: "server/database", or the
    // embedded file's path; as backups and the operation log record it.
    QString placeName() const;
    // The same for people: "PostgreSQL 服务器 db1:5432 上的数据库 zelvan",
    // "数据库文件 D:\\Zelvan\\Data\\x.db".
    QString description() const;

    // Identifies the target so a changed setting opens a new connection.
    QString fingerprint() const;
    bool operator==(const ConnectionSettings &other) const = default;
};
