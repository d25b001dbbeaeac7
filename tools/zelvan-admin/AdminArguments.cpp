/*
 * Turns the zelvan-admin command line into an AdminArguments value, or into a refusal that carries
 * one message. Parse first calls split to separate options from positional words, using the
 * Options table. It then matches the words against the Commands table and checks, in a fixed
 * order, the operand count, which options the command accepts, which options it requires, and the
 * dates. Only after that does it copy values into the fields. Each check returns an empty string
 * on success or its first message, and Parse stops at the first message, so at most one error is
 * ever reported. Migrate reads its database target through readTarget, where --to names a database
 * kind rather than a date.
 */
#include "AdminArguments.h"

#include "receipts/ReceiptStore.h"
#include "stats/ExportFormat.h"
#include "storage/AuditLog.h"

#include <QMap>
#include <initializer_list>

namespace {

using Command = AdminArguments::Command;

// Describes one known option: whether it takes a value, and which commands may use it.
// checkOptionsFit treats an empty command list as allowed everywhere.
struct OptionRule {
    const char *name;
    bool takesValue;
    std::initializer_list<Command> commands; // empty: every command
};

// These are all the --names the tool knows, and split refuses any other name. Only "user" and
// "help" fit every command. "to" also fits Migrate, where readTarget reads it as a database kind.
const OptionRule Options[] = {
    {"user", true, {}},
    {"help", false, {}},
    {"from",
     true,
     {Command::ReceiptList, Command::AuditList, Command::Gaps, Command::StatsReceipts, Command::StatsSales}},
    {"to",
     true,
     {Command::ReceiptList, Command::AuditList, Command::Gaps, Command::Migrate, Command::StatsReceipts,
      Command::StatsSales}},
    {"json", false, {Command::ReceiptList}},
    {"reason", true, {Command::ReceiptVoid}},
    {"account", true, {Command::AuditList}},
    {"action", true, {Command::AuditList}},
    {"receipt", true, {Command::AuditList, Command::StatsReceipts, Command::StatsSales}},
    {"pay-unit", true, {Command::StatsReceipts, Command::StatsSales}},
    {"pay-type", true, {Command::StatsReceipts, Command::StatsSales}},
    {"accountant", true, {Command::StatsReceipts, Command::StatsSales}},
    {"payee", true, {Command::StatsReceipts, Command::StatsSales}},
    {"creator", true, {Command::StatsReceipts, Command::StatsSales}},
    {"product", true, {Command::StatsSales}},
    {"by", true, {Command::StatsReceipts, Command::StatsSales}},
    {"include-voided", false, {Command::StatsReceipts, Command::StatsSales}},
    {"export", true, {Command::StatsReceipts, Command::StatsSales}},
    {"prefix", true, {Command::Gaps}},
    {"server", true, {Command::Migrate}},
    {"port", true, {Command::Migrate}},
    {"database", true, {Command::Migrate}},
    {"login", true, {Command::Migrate}},
    {"file", true, {Command::Migrate}},
    {"password-stdin", false, {Command::Migrate}},
};

// Looks up the name by exact, linear comparison and returns a pointer into the static table, or
// null when the name is unknown. checkOptionsFit dereferences the result without a check because
// split has already refused unknown names.
const OptionRule *findOption(const QString &name)
{
    for (const OptionRule &rule : Options)
        if (name == QLatin1String(rule.name))
            return &rule;
    return nullptr;
}

struct CommandRule {
    QStringList words;
    Command command;
    // Parse requires exactly this many operands, no fewer and no more.
    int operands; // positional arguments after the words
    // Appears in the "missing argument" message; it is an empty string when operands is zero.
    const char *operandName;
};

// Parse matches these rules by comparing their words with the first positional arguments, and the
// first rule that matches wins. For example, ["receipt","void","R1"] matches ReceiptVoid and
// leaves "R1" as its single operand.
const CommandRule Commands[] = {
    {{QStringLiteral("help")}, Command::Help, 0, ""},
    {{QStringLiteral("init")}, Command::Init, 0, ""},
    {{QStringLiteral("receipt"), QStringLiteral("add")}, Command::ReceiptAdd, 1, "FILE.json"},
    {{QStringLiteral("receipt"), QStringLiteral("list")}, Command::ReceiptList, 0, ""},
    {{QStringLiteral("receipt"), QStringLiteral("void")}, Command::ReceiptVoid, 1, "收据单号"},
    {{QStringLiteral("audit"), QStringLiteral("verify")}, Command::AuditVerify, 0, ""},
    {{QStringLiteral("audit"), QStringLiteral("list")}, Command::AuditList, 0, ""},
    {{QStringLiteral("gaps")}, Command::Gaps, 0, ""},
    {{QStringLiteral("backup")}, Command::Backup, 1, "备份文件"},
    {{QStringLiteral("restore")}, Command::Restore, 1, "备份文件"},
    {{QStringLiteral("verify")}, Command::Verify, 1, "备份文件"},
    {{QStringLiteral("migrate")}, Command::Migrate, 0, ""},
    {{QStringLiteral("stats"), QStringLiteral("receipts")}, Command::StatsReceipts, 0, ""},
    {{QStringLiteral("stats"), QStringLiteral("sales")}, Command::StatsSales, 0, ""},
};

QString commandName(const CommandRule &rule)
{
    // Builds the command's name for messages, for example "stats sales".
    return rule.words.join(u' ');
}

// The options and the other arguments, as they were given.
struct Split {
    // Keys are option names without the leading dashes. The value is the text after '=' or the
    // next argument.
    QMap<QString, QString> options; // name -> value ("" for a switch)
    QStringList positional;
    QString error;
};

// Reads the arguments left to right and stops at the first problem, returning the partial result
// together with error. Single-dash words other than -h are kept as positional words.
Split split(const QStringList &arguments)
{
    Split out;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &arg = arguments.at(i);
        // After a bare "--", every remaining argument is positional, even one that looks like an
        // option.
        if (arg == QLatin1String("--")) {
            out.positional += arguments.mid(i + 1);
            break;
        }
        // -h becomes help without the duplicate check, so "-h --help" is later refused as a
        // repeated option.
        if (arg == QLatin1String("-h")) {
            out.options.insert(QStringLiteral("help"), QString());
            continue;
        }
        if (!arg.startsWith(QLatin1String("--"))) {
            out.positional.append(arg);
            continue;
        }
        // For "--from=2015-04-20", eq is 6 and the name is mid(2, 4), which is "from". Without
        // '=', mid(2, -1) takes the rest of the argument.
        const qsizetype eq = arg.indexOf(u'=');
        const QString name = arg.mid(2, eq < 0 ? -1 : eq - 2);
        // This runs before the unknown-option lookup, so a password option gets its own message
        // instead of "unknown option".
        if (name == QLatin1String("password") || name == QLatin1String("pwd")) {
            out.error = QStringLiteral("密码不能写在命令行上，请通过环境变量 ZELVAN_PASSWORD 传递。");
            return out;
        }
        const OptionRule *rule = findOption(name);
        if (!rule) {
            out.error = QStringLiteral("不认识的选项：%1").arg(arg);
            return out;
        }
        // Each option may appear once. A repeat is refused rather than overwriting the earlier
        // value.
        if (out.options.contains(name)) {
            out.error = QStringLiteral("选项 --%1 只能给出一次。").arg(name);
            return out;
        }
        QString value;
        if (rule->takesValue) {
            if (eq >= 0) {
                value = arg.mid(eq + 1);
            } else if (i + 1 < arguments.size() && !arguments.at(i + 1).startsWith(QLatin1String("--"))) {
                value = arguments.at(++i);
            } else {
                out.error = QStringLiteral("选项 --%1 缺少值。").arg(name);
                return out;
            }
        } else if (eq >= 0) {
            out.error = QStringLiteral("选项 --%1 不带值。").arg(name);
            return out;
        }
        out.options.insert(name, value);
    }
    return out;
}

// On failure, returns null and writes the message through error.
const CommandRule *findCommand(const QStringList &positional, QString *error)
{
    if (positional.isEmpty()) {
        *error = QStringLiteral("缺少命令。");
        return nullptr;
    }
    for (const CommandRule &rule : Commands)
        if (positional.mid(0, rule.words.size()) == rule.words)
            return &rule;
    // For the group words receipt, audit and stats, the message says the subcommand is missing
    // when only one word was given. Otherwise it names both words.
    if (positional.first() == QLatin1String("receipt") || positional.first() == QLatin1String("audit")
        || positional.first() == QLatin1String("stats"))
        *error = positional.size() < 2 ? QStringLiteral("命令 %1 缺少子命令。").arg(positional.first())
                                       : QStringLiteral("未知的命令：%1 %2").arg(positional.first(), positional.at(1));
    else
        *error = QStringLiteral("未知的命令：%1").arg(positional.first());
    return nullptr;
}

// A day as yyyy-MM-dd, exactly.
std::optional<QDate> readDate(const QString &text)
{
    const QString format = QStringLiteral("yyyy-MM-dd");
    const QDate date = QDate::fromString(text, format);
    // Comparing with the re-formatted date accepts only text that equals its own yyyy-MM-dd form.
    // Impossible days such as 2015-02-30 fail at isValid.
    if (!date.isValid() || date.toString(format) != text)
        return std::nullopt;
    return date;
}

// Fills a.from and a.to only for the options that were given, and returns the first message. Equal
// dates pass because both ends are included; --from 2015-04-21 --to 2015-04-20 is refused.
QString readDates(const QMap<QString, QString> &options, AdminArguments &a)
{
    if (a.command == Command::Migrate)
        return QString(); // --to names the target there
    for (const auto &[name, target] :
         {std::pair{QStringLiteral("from"), &a.from}, std::pair{QStringLiteral("to"), &a.to}}) {
        if (!options.contains(name))
            continue;
        *target = readDate(options.value(name));
        if (!*target)
            return QStringLiteral("--%1 的日期“%2”无效，格式为 yyyy-MM-dd（例如 2015-04-20）。")
                .arg(name, options.value(name));
    }
    if (a.from && a.to && *a.from > *a.to)
        return QStringLiteral("起始日期 %1 晚于结束日期 %2。")
            .arg(a.from->toString(Qt::ISODate), a.to->toString(Qt::ISODate));
    return QString();
}

// Checks only that each option is present, in the listed order, and reports the first one missing.
QString required(const QMap<QString, QString> &options, std::initializer_list<const char *> names,
                 const CommandRule &command)
{
    for (const char *name : names)
        if (!options.contains(QLatin1String(name)))
            return QStringLiteral("命令 %1 需要选项 --%2。").arg(commandName(command), QLatin1String(name));
    return QString();
}

// Values are not checked here: readDates checks the dates, and Parse checks --export and --reason.
QString requiredOptions(const QMap<QString, QString> &options, const CommandRule &command)
{
    switch (command.command) {
    case Command::ReceiptList:
    case Command::Gaps:
        return required(options, {"from", "to"}, command);
    case Command::StatsReceipts:
    case Command::StatsSales:
        return required(options, {"from", "to", "export"}, command);
    case Command::ReceiptVoid:
        return required(options, {"reason"}, command);
    case Command::Migrate:
        return required(options, {"to"}, command);
    default:
        return QString();
    }
}

// QMap iterates in key order, so when several options do not fit, the alphabetically first one is
// reported.
QString checkOptionsFit(const QMap<QString, QString> &options, const CommandRule &command)
{
    for (auto it = options.cbegin(); it != options.cend(); ++it) {
        const OptionRule *rule = findOption(it.key());
        if (rule->commands.size() == 0)
            continue;
        bool fits = false;
        for (Command c : rule->commands)
            fits = fits || c == command.command;
        if (!fits)
            return QStringLiteral("选项 --%1 不能用于命令 %2。").arg(it.key(), commandName(command));
    }
    return QString();
}

// A Reading with no value means the arguments were refused, and error explains why.
AdminArguments::Reading refuse(const QString &error)
{
    return {std::nullopt, error};
}

// The target of migrate: the kind --to names and the options that kind
// takes, each of them required or refused by the kind.
QString readTarget(const QMap<QString, QString> &options, AdminArguments &a)
{
    const QString to = options.value(QStringLiteral("to"));
    // Only these three names are accepted before kindFromName is called.
    if (to != QLatin1String("pgsql") && to != QLatin1String("mssql") && to != QLatin1String("sqlite"))
        return QStringLiteral("--to 的数据库类型“%1”无效，可用：pgsql、mssql、sqlite。").arg(to);
    a.target.kind = ConnectionSettings::kindFromName(to);
    const QStringList serverOptions{QStringLiteral("server"), QStringLiteral("port"), QStringLiteral("database"),
                                    QStringLiteral("login"), QStringLiteral("password-stdin")};
    // mine lists the options this kind may use, and needed lists the ones it must have. --login
    // and --port stay optional for server kinds.
    const QStringList mine = a.target.isServer() ? serverOptions : QStringList{QStringLiteral("file")};
    const QStringList needed = a.target.isServer() ? QStringList{QStringLiteral("server"), QStringLiteral("database")}
                                                   : QStringList{QStringLiteral("file")};
    // Checks every kind-specific option, so "--to sqlite --server x" is refused, and so is --file
    // with a server kind.
    for (const QString &name : serverOptions + QStringList{QStringLiteral("file")})
        if (options.contains(name) && !mine.contains(name))
            return QStringLiteral("选项 --%1 不能用于 --to %2。").arg(name, to);
    // Trimming makes a value that is only blanks, such as --server " ", count as missing.
    for (const QString &name : needed)
        if (options.value(name).trimmed().isEmpty())
            return QStringLiteral("migrate --to %1 需要选项 --%2。").arg(to, name);
    if (!a.target.isServer()) {
        // For sqlite, the file path goes into the database field.
        a.target.database = options.value(QStringLiteral("file"));
        return QString();
    }
    a.target.dataSource = options.value(QStringLiteral("server"));
    a.target.database = options.value(QStringLiteral("database"));
    a.target.userId = options.value(QStringLiteral("login"));
    if (options.contains(QStringLiteral("port"))) {
        const QString text = options.value(QStringLiteral("port"));
        bool ok = false;
        const int port = text.toInt(&ok);
        // The round trip against QString::number refuses forms that toInt accepts, such as "080"
        // or "+80". The range check then keeps the port between 1 and 65535.
        if (!ok || port < 1 || port > 65535 || text != QString::number(port))
            return QStringLiteral("--port 的端口“%1”无效，应为 1 至 65535 的整数。").arg(text);
        a.target.port = port;
    }
    // Only server kinds reach this line; --password-stdin is refused earlier for sqlite.
    a.passwordFromStdin = options.contains(QStringLiteral("password-stdin"));
    return QString();
}

} // namespace

// Parse copies each of these options that was given into conditions. "product" can only reach
// stats sales, because the Options table gives --product to no other command.
QStringList AdminArguments::StatConditionOptions()
{
    return {QStringLiteral("receipt"),    QStringLiteral("pay-unit"), QStringLiteral("pay-type"),
            QStringLiteral("accountant"), QStringLiteral("payee"),    QStringLiteral("creator"),
            QStringLiteral("product")};
}

bool AdminArguments::needsLogin() const
{
    // For every command except help and init, Parse requires a non-empty --user.
    return command != Command::Help && command != Command::Init;
}

bool AdminArguments::needsAdministrator() const
{
    switch (command) {
    case Command::ReceiptVoid:
    case Command::AuditVerify:
    case Command::AuditList:
    case Command::Gaps:
    case Command::Backup:
    case Command::Restore:
    case Command::Verify:
    case Command::Migrate:
        return true;
    default:
        return false;
    }
}

// The checks run in a fixed order, and the first failure is returned. For example, an option that
// does not fit the command is reported before a required option that is missing.
AdminArguments::Reading AdminArguments::Parse(const QStringList &arguments)
{
    const Split given = split(arguments);
    if (!given.error.isEmpty())
        return refuse(given.error);
    AdminArguments a;
    // --help returns a default value before any command lookup, so any other positional words are
    // ignored. Only split's checks still apply.
    if (given.options.contains(QStringLiteral("help")))
        return {a, QString()};
    QString error;
    const CommandRule *command = findCommand(given.positional, &error);
    if (!command)
        return refuse(error);
    a.command = command->command;
    // The operands are the positional words that follow the command's own words.
    const QStringList operands = given.positional.mid(command->words.size());
    if (operands.size() < command->operands)
        return refuse(QStringLiteral("命令 %1 缺少参数 %2。")
                          .arg(commandName(*command), QString::fromUtf8(command->operandName)));
    // Reports the first surplus operand, for example "extra" in "backup a.zbak extra".
    if (operands.size() > command->operands)
        return refuse(
            QStringLiteral("命令 %1 多余的参数：%2").arg(commandName(*command), operands.at(command->operands)));
    if (error = checkOptionsFit(given.options, *command); !error.isEmpty())
        return refuse(error);
    if (error = requiredOptions(given.options, *command); !error.isEmpty())
        return refuse(error);
    if (error = readDates(given.options, a); !error.isEmpty())
        return refuse(error);

    if (a.needsLogin()) {
        if (!given.options.contains(QStringLiteral("user")))
            return refuse(QStringLiteral("命令 %1 需要用 --user 给出登录用户名。").arg(commandName(*command)));
        a.user = given.options.value(QStringLiteral("user"));
        // "--user=" passes split with an empty value, so the name is checked here.
        if (a.user.isEmpty())
            return refuse(QStringLiteral("--user 的用户名不能为空。"));
    }
    if (a.command == Command::ReceiptAdd || a.command == Command::Backup || a.command == Command::Restore
        || a.command == Command::Verify)
        a.file = operands.at(0);
    if (a.command == Command::ReceiptVoid) {
        a.number = operands.at(0);
        // A receipt number made only of blanks is refused.
        if (a.number.trimmed().isEmpty())
            return refuse(QStringLiteral("收据单号不能为空。"));
        a.reason = given.options.value(QStringLiteral("reason"));
        // ReceiptStore decides whether the reason is acceptable. It returns a message when it
        // refuses, and that message becomes the refusal.
        if (const std::optional<QString> refusal = ReceiptStore::VoidReasonRefusal(a.reason))
            return refuse(*refusal);
    }
    // These fields are filled whatever the command is. checkOptionsFit has already refused options
    // the command does not accept, so for other commands they stay empty or false.
    a.json = given.options.contains(QStringLiteral("json"));
    a.account = given.options.value(QStringLiteral("account"));
    a.action = given.options.value(QStringLiteral("action"));
    // An action filter must be one of the actions the audit log records. The message lists them
    // all.
    if (!a.action.isEmpty() && !AuditLog::Action::All().contains(a.action))
        return refuse(QStringLiteral("--action 的操作“%1”不是日志中的操作，可用：%2")
                          .arg(a.action, AuditLog::Action::All().join(QStringLiteral("、"))));
    a.receiptNO = given.options.value(QStringLiteral("receipt"));
    // Unlike the fields above, prefix is assigned only when --prefix was given, so its default
    // value is otherwise left untouched.
    if (given.options.contains(QStringLiteral("prefix")))
        a.prefix = given.options.value(QStringLiteral("prefix"));
    if (a.command == Command::Migrate)
        if (error = readTarget(given.options, a); !error.isEmpty())
            return refuse(error);
    if (a.command == Command::StatsReceipts || a.command == Command::StatsSales) {
        // For the stats commands, file holds the export path. Its suffix must be one that
        // ExportFormats recognises.
        a.file = given.options.value(QStringLiteral("export"));
        if (!ExportFormats::FromFileName(a.file))
            return refuse(QStringLiteral("--export 的文件“%1”应以 %2 结尾。")
                              .arg(a.file, ExportFormats::Suffixes().join(QStringLiteral("、"))));
        for (const QString &name : StatConditionOptions())
            if (given.options.contains(name))
                a.conditions.insert(name, given.options.value(name));
        a.includeVoided = given.options.contains(QStringLiteral("include-voided"));
        a.by = given.options.value(QStringLiteral("by"));
        // When --by is given, it must be month or day. When it is absent, by stays empty.
        if (given.options.contains(QStringLiteral("by")) && a.by != QLatin1String("month")
            && a.by != QLatin1String("day"))
            return refuse(QStringLiteral("--by 的值“%1”无效，可用：month（按月汇总）、day（按日汇总）。").arg(a.by));
    }
    return {a, QString()};
}

QString AdminArguments::Usage()
{
    // This fixed help text repeats the option and command lists of the Options and Commands
    // tables. It has to be edited along with those tables to stay accurate.
    return QStringLiteral(
        "用法：zelvan-admin --user 用户名 命令 [参数…]\n"
        "密码取自环境变量 ZELVAN_PASSWORD（未设置或为空表示空密码），不能写在命令行上。\n"
        "使用程序目录下 Data/Config.ini 中的数据库连接和收据编号设置。\n"
        "\n"
        "命令：\n"
        "  receipt add 文件.json                         按文件保存一张收据，输出保存时使用的收据单号\n"
        "  receipt list --from 日期 --to 日期 [--json]   列出收据日期在这几天内的收据\n"
        "  receipt void 收据单号 --reason 原因           作废收据（管理员）\n"
        "  audit verify                                  检查操作日志是否完整（管理员）\n"
        "  audit list [--from 日期] [--to 日期] [--account 用户名] [--action 操作] [--receipt 单号]\n"
        "                                                列出操作日志（管理员）\n"
        "  gaps --from 日期 --to 日期 [--prefix 前缀]    检查收据编号的缺号和作废号（管理员）\n"
        "  backup 备份文件.zbak                          把整个数据库备份到一个新文件（管理员）\n"
        "  verify 备份文件.zbak                          检查备份文件是否完整，显示其中的内容（管理员）\n"
        "  restore 备份文件.zbak                         先自动备份当前数据库到 Data/Backup，再用备份文件\n"
        "                                                替换数据库中的全部数据（管理员）\n"
        "  migrate --to pgsql|mssql --server 服务器 [--port 端口] --database 数据库 [--login 登录名]\n"
        "          [--password-stdin]\n"
        "  migrate --to sqlite --file 数据库文件\n"
        "                                                把整个数据库复制到空的服务器数据库（没有数据表时\n"
        "                                                先初始化）或新的数据库文件，逐表核对后让本工作站\n"
        "                                                改用它（管理员）；目标中已有收据时拒绝。目标的密码\n"
        "                                                取自环境变量 ZELVAN_TARGET_PASSWORD，给出\n"
        "                                                --password-stdin 时取自标准输入的第一行\n"
        "  stats receipts|sales --from 日期 --to 日期 --export 文件 [--by month|day] [--receipt 单号]\n"
        "          [--pay-unit 交款单位] [--pay-type 付款方式] [--accountant 会计] [--payee 收款人]\n"
        "          [--creator 开单人] [--product 产品（仅 sales）] [--include-voided]\n"
        "                                                收据统计或销量统计，按文件后缀导出为 Excel（.xlsx）、\n"
        "                                                Word（.docx）、网页（.html）或 PDF（.pdf）\n"
        "  init                                          初始化设置中指定的空数据库（不需要 --user）\n"
        "\n"
        "日期格式为 yyyy-MM-dd，包含起止两天。\n"
        "退出码：0 成功；1 被拒绝或找不到（密码错误、没有权限、收据不存在、不能作废、日志不完整、\n"
        "        备份文件已存在、损坏或不是本程序的备份、迁移目标中已有收据、导出文件无法写入）；\n"
        "        2 参数错误（命令、选项、日期、JSON 文件）；3 数据库故障。\n");
}
