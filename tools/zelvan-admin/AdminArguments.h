#pragma once

#include "storage/ConnectionSettings.h"

#include <QDate>
#include <QMap>
#include <QString>
#include <QStringList>
#include <optional>

// What a call of zelvan-admin asks for, read from its arguments (without the
// program name) and nothing else: no file, no database, no settings.
//
//   zelvan-admin --user NAME COMMAND ARGS...
//
// Options take their value as the next argument or after "=" (--from=...);
// "--" ends the options, so what follows is taken as it is (a receipt number
// that begins with "--"). The password never comes from the arguments.
struct AdminArguments {
    enum class Command {
        Help,
        Init,
        ReceiptAdd,
        ReceiptList,
        ReceiptVoid,
        AuditVerify,
        AuditList,
        Gaps,
        Backup,
        Restore,
        Verify,
        Migrate,
        StatsReceipts,
        StatsSales
    };

    Command command = Command::Help;
    QString user;   // --user, exactly as given; empty for help and init
    QString file;   // receipt add FILE; backup, restore and verify FILE; stats --export FILE
    QString number; // receipt void NUMBER
    QString reason; // receipt void --reason
    std::optional<QDate> from;
    std::optional<QDate> to;
    bool json = false;             // receipt list --json
    QString account;               // audit list --account
    QString action;                // audit list --action
    QString receiptNO;             // audit list --receipt
    std::optional<QString> prefix; // gaps --prefix; nullopt: the numbering settings' prefix
    // migrate --to, --server, --port, --database, --login, --file; the
    // password is never among the arguments: see passwordFromStdin.
    ConnectionSettings target;
    // migrate --password-stdin: the target's password is the first line of
    // standard input, else environment variable ZELVAN_TARGET_PASSWORD.
    bool passwordFromStdin = false;
    // stats: the conditions given beside the dates, by option name
    // ("receipt", "pay-unit", …) with the text as given.
    QMap<QString, QString> conditions;
    bool includeVoided = false; // stats --include-voided
    QString by;                 // stats --by: "month", "day" or empty (one row per receipt or product)

    // The options of stats that each name a condition.
    static QStringList StatConditionOptions();

    // Every command but help and init works as a logged-in account.
    bool needsLogin() const;
    // Voiding, everything that reads the operation log, the backups and
    // moving the database.
    bool needsAdministrator() const;

    struct Reading;
    static Reading Parse(const QStringList &arguments);
    // The help text, Chinese.
    static QString Usage();
};

// The arguments, or why they cannot be taken (Chinese, naming the argument)
// and nothing else.
struct AdminArguments::Reading {
    std::optional<AdminArguments> arguments;
    QString error;
};
