/*
 * Builds the fixed table catalogue of the schema once, and turns values read from any database
 * into the canonical texts a backup stores. Bulk readers get a fast path over raw UTF-8, and
 * everything else takes a slow path through QVariant. Canonical() and CanonicalUtf8() must agree
 * byte for byte, since both feed TableHash, whose digest a backup keeps per table. Bindable() goes
 * the other way, from canonical text to a value a driver can bind. readDateTime() parses by fixed
 * character positions, and normalDecimal() and plainDecimal() shorten amounts by the same rule.
 */
#include "storage/BackupFormat.h"

#include <QDateTime>
#include <QLocale>

namespace BackupFormat {

namespace {

using K = ColumnKind;

// A text column present since schema version `since`, 1 unless given; Status and VoidReason pass 2
// and AmountWords passes 3.
Column text(const char *name, int since = 1)
{
    return {QString::fromLatin1(name), K::Text, since};
}

Table nameList(const char *name, const QString &caption)
{
    // Two columns: an identity ID and a Name, so hasId and identity are both true.
    return {QString::fromLatin1(name), {{QStringLiteral("ID"), K::Integer}, text("Name")}, true, true, caption};
}

// The list's order is the order Tables() reports and a restore writes. The detail table gets nine
// base columns plus Money1 to Money9 as texts, 18 in all. tb_SchemaVersion has no ID, and
// tb_PrintSetting has an ID the database does not assign.
QList<Table> makeTables()
{
    const Column id{QStringLiteral("ID"), K::Integer};
    QList<Column> detail{id,
                         {QStringLiteral("[index]"), K::Integer},
                         text("ReceiptNO"),
                         text("Product"),
                         text("ProUnit"),
                         {QStringLiteral("Price"), K::Decimal},
                         {QStringLiteral("Num"), K::Decimal},
                         {QStringLiteral("SubTotal"), K::Decimal},
                         text("Remark")};
    for (int i = 1; i <= 9; ++i)
        detail.append({QStringLiteral("Money%1").arg(i), K::Text});
    return {
        {QStringLiteral("tb_SchemaVersion"),
         {{QStringLiteral("Version"), K::Integer}},
         false,
         false,
         QStringLiteral("数据库版本")},
        {QStringLiteral("tb_ReceiptMain"),
         {id,
          text("ReceiptNO"),
          {QStringLiteral("ReceiptDate"), K::DateTime},
          text("PayUnit"),
          text("PayType"),
          text("Accountant"),
          text("Payee"),
          {QStringLiteral("TotalMoney"), K::Decimal},
          text("TotalMoneyBig"),
          text("Remark"),
          text("CreateUser"),
          text("Status", 2),
          text("VoidReason", 2),
          {QStringLiteral("PrintCount"), K::Integer, 2}},
         true,
         true,
         QStringLiteral("收据")},
        {QStringLiteral("tb_ReceiptDetail"), detail, true, true, QStringLiteral("收据明细")},
        {QStringLiteral("tb_PrintSetting"),
         {{QStringLiteral("id"), K::Integer},
          text("Logo"),
          text("ReceiptTitle"),
          text("RightRemark"),
          text("BottomRemark"),
          text("AmountWords", 3)},
         true,
         false,
         QStringLiteral("打印设置")},
        {QStringLiteral("tb_Product"),
         {id, text("Code"), text("Name"), text("Unit"), {QStringLiteral("Price"), K::Decimal}, text("Remark")},
         true,
         true,
         QStringLiteral("产品")},
        nameList("tb_ProductUnit", QStringLiteral("产品单位")),
        nameList("tb_PayUnit", QStringLiteral("交款单位")),
        nameList("tb_PayType", QStringLiteral("收款方式")),
        nameList("tb_Accountant", QStringLiteral("会计")),
        nameList("tb_Payee", QStringLiteral("收款人")),
        nameList("tb_Remark", QStringLiteral("备注")),
        {QStringLiteral("tb_User"),
         {id, text("UserName"), text("RealName"), text("PWD"), text("Power"), text("Status")},
         true,
         true,
         QStringLiteral("登录用户")},
        {QStringLiteral("tb_AuditLog"),
         {id, text("LogTime"), text("UserName"), text("Workstation"), text("Action"), text("ReceiptNO"), text("Detail"),
          text("PrevHash"), text("Hash")},
         true,
         true,
         QStringLiteral("操作日志"),
         2},
    };
}

// "12.50" -> "12.5", "3.000" -> "3", "-0.00" -> "0", "+7" -> "7".
QString normalDecimal(QString t)
{
    t = t.trimmed();
    if (t.startsWith(u'+'))
        t.remove(0, 1);
    // Trailing zeros are dropped only after a decimal point, so "100" keeps its zeros.
    if (t.contains(u'.')) {
        while (t.endsWith(u'0'))
            t.chop(1);
        if (t.endsWith(u'.'))
            t.chop(1);
    }
    // A bare sign counts as zero, as does "-.000", which is chopped to "-." and then to "-".
    if (t.isEmpty() || t == QLatin1String("-"))
        t = QStringLiteral("0");
    if (t == QLatin1String("-0"))
        t = QStringLiteral("0");
    return t;
}

QString dateTimeText(const QDate &date, const QTime &time)
{
    // Milliseconds are written only when non-zero: 14:30:05.250 gives "14:30:05.250" and
    // 14:30:05.000 gives "14:30:05".
    return date.toString(QStringLiteral("yyyy-MM-dd")) + u' '
           + time.toString(time.msec() == 0 ? QStringLiteral("hh:mm:ss") : QStringLiteral("hh:mm:ss.zzz"));
}

QString dateTimeText(const QDateTime &moment)
{
    return dateTimeText(moment.date(), moment.time());
}

// A date-time stored as text (the embedded database) or given by a driver
// as text, in the forms the program and the servers write:
// "yyyy-MM-dd", then optionally " hh:mm", ":ss" and ".zzz" ('T' may stand
// for the blank). Read by hand: a QDateTime in local time would look the
// time zone up for every value, which costs more than the rest of a
// backup's work on the row.
std::optional<std::pair<QDate, QTime>> readDateTime(const QString &text)
{
    const QString t = text.trimmed();
    // Reads exactly `digits` decimal digits starting at `at`; a text too short or any non-digit, a
    // sign included, fails.
    const auto number = [&t](qsizetype at, int digits, int *out) {
        if (at + digits > t.size())
            return false;
        int n = 0;
        for (int i = 0; i < digits; ++i) {
            const char16_t c = t.at(at + i).unicode();
            if (c < u'0' || c > u'9')
                return false;
            n = n * 10 + (c - u'0');
        }
        *out = n;
        return true;
    };
    const auto isAt = [&t](qsizetype at, char16_t c) { return at < t.size() && t.at(at).unicode() == c; };
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, msec = 0;
    if (!(number(0, 4, &year) && isAt(4, u'-') && number(5, 2, &month) && isAt(7, u'-') && number(8, 2, &day)))
        return std::nullopt;
    // Each stage reads at fixed positions and moves `end` on: 10 characters are a date alone at
    // midnight, 16 add hours and minutes, 19 add seconds and 23 add milliseconds.
    qsizetype end = 10;
    if (t.size() > end) {
        if (!((isAt(10, u' ') || isAt(10, u'T')) && number(11, 2, &hour) && isAt(13, u':') && number(14, 2, &minute)))
            return std::nullopt;
        end = 16;
    }
    if (t.size() > end) {
        if (!(isAt(16, u':') && number(17, 2, &second)))
            return std::nullopt;
        end = 19;
    }
    if (t.size() > end) {
        if (!(isAt(19, u'.') && number(20, 3, &msec)))
            return std::nullopt;
        end = 23;
    }
    const QDate date(year, month, day);
    const QTime time(hour, minute, second, msec);
    // A trailing extra, such as a 24th character, leaves end at 23 and fails here, as does a month
    // 13 or an hour 24 that QDate or QTime rejects.
    if (end != t.size() || !date.isValid() || !time.isValid())
        return std::nullopt;
    return std::pair{date, time};
}

QString integerText(const QVariant &value)
{
    bool ok = false;
    const qlonglong n = value.toLongLong(&ok);
    // A double is taken only when whole: 3.0 gives "3", while 2.5 converts to a whole number that
    // differs from it, so "2.5" is kept as text.
    if (ok && (value.typeId() != QMetaType::Double || double(n) == value.toDouble()))
        return QString::number(n);
    return value.toString(); // not a whole number: kept as it is
}

QString decimalText(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        // Gives the shortest fixed-notation text that reads back to the same double, so 0.1 gives
        // "0.1" with no exponent or long binary expansion.
        return normalDecimal(QString::number(value.toDouble(), 'f', QLocale::FloatingPointShortest));
    default:
        return normalDecimal(value.toString());
    }
}

QString dateText(const QVariant &value)
{
    switch (value.typeId()) {
    // A QDateTime is written from its own date and time with no zone conversion; a bare QDate
    // becomes midnight, "… 00:00:00".
    case QMetaType::QDateTime:
        return dateTimeText(value.toDateTime());
    case QMetaType::QDate:
        return dateTimeText(value.toDate(), QTime(0, 0));
    default:
        break;
    }
    const auto moment = readDateTime(value.toString());
    // Text in no known form is kept unchanged rather than lost.
    return moment ? dateTimeText(moment->first, moment->second) : value.toString();
}

} // namespace

QStringList Table::statementNames() const
{
    QStringList names;
    for (const Column &column : columns)
        names.append(column.name);
    return names;
}

// Brackets are dropped, so "[index]" is kept in the file as "index", while statementNames() keeps
// them for SQL.
QStringList Table::columnNames() const
{
    QStringList names;
    for (const Column &column : columns) {
        QString name = column.name;
        names.append(name.remove(u'[').remove(u']'));
    }
    return names;
}

const QList<Table> &Tables()
{
    // Built once on first use; Find() hands out pointers into this list, which stay valid for the
    // program's life.
    static const QList<Table> tables = makeTables();
    return tables;
}

// Version 1 leaves out tb_AuditLog, the Status, VoidReason and PrintCount of tb_ReceiptMain, and
// the AmountWords of tb_PrintSetting. Version 2 leaves out only AmountWords. Each table is a copy.
QList<Table> TablesAt(int version)
{
    QList<Table> tables;
    for (const Table &table : Tables()) {
        if (table.since > version)
            continue;
        Table then = table;
        then.columns.removeIf([version](const Column &column) { return column.since > version; });
        tables.append(then);
    }
    return tables;
}

const QStringList &DerivedTables()
{
    static const QStringList tables{QStringLiteral("tb_ProductGram"), QStringLiteral("tb_GramPosition")};
    return tables;
}

const Table *Find(const QString &name)
{
    for (const Table &table : Tables())
        if (table.name == name)
            return &table;
    return nullptr;
}

Value Canonical(const QVariant &value, ColumnKind kind)
{
    // An absent or NULL value stays NULL; an empty text is not NULL and stays the empty text.
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    switch (kind) {
    case K::Integer:
        return integerText(value);
    case K::Decimal:
        return decimalText(value);
    case K::DateTime:
        return dateText(value);
    case K::Text:
        break;
    }
    return value.toString();
}

namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Digits with an optional minus and no leading zero: already canonical.
bool isCanonicalInteger(QByteArrayView t)
{
    // Up to 18 digits always fit a qlonglong, so longer texts take the full path. "", "-", "007",
    // "-0" and "-05" are refused here and canonicalised by Canonical().
    const qsizetype start = t.startsWith('-') ? 1 : 0;
    if (t.size() == start || t.size() - start > 18 || (t.at(start) == '0' && t.size() - start > 1)
        || (start == 1 && t.at(1) == '0'))
        return false;
    for (qsizetype i = start; i < t.size(); ++i)
        if (!isDigit(t.at(i)))
            return false;
    return true;
}

// normalDecimal() for the plain forms the servers write ("-12.50"), without
// going through a QString: the same text, shortened in place; nullopt for
// any other form.
std::optional<QByteArrayView> plainDecimal(QByteArrayView t)
{
    // At least one digit must come before any point, so ".5", "+7" and " 1" give nullopt and take
    // the full path.
    const qsizetype start = t.startsWith('-') ? 1 : 0;
    qsizetype i = start;
    while (i < t.size() && isDigit(t.at(i)))
        ++i;
    if (i == start)
        return std::nullopt;
    if (i < t.size()) {
        if (t.at(i) != '.')
            return std::nullopt;
        for (qsizetype j = i + 1; j < t.size(); ++j)
            if (!isDigit(t.at(j)))
                return std::nullopt;
        // Only the view shrinks, still pointing into the caller's text: "-12.50" ends as "-12.5"
        // and "12." as "12".
        while (t.endsWith('0'))
            t.chop(1);
        if (t.endsWith('.'))
            t.chop(1);
    }
    // "-0.00" shrinks to "-0", which is replaced by a literal, as normalDecimal() does.
    if (t == "-0")
        return QByteArrayView("0");
    return t;
}

} // namespace

QByteArrayView CanonicalUtf8(QByteArrayView text, ColumnKind kind, QByteArray &scratch)
{
    switch (kind) {
    // Texts are stored as given, and plain integers and decimals are returned without copying.
    // Everything else, every date-time included, is rebuilt through Canonical() into scratch.
    case K::Text:
        return text;
    case K::Integer:
        if (isCanonicalInteger(text))
            return text;
        break;
    case K::Decimal:
        if (const auto plain = plainDecimal(text))
            return *plain;
        break;
    case K::DateTime:
        break;
    }
    return CanonicalUtf8(QVariant(QString::fromUtf8(text)), kind, scratch);
}

QByteArrayView CanonicalUtf8(const QVariant &value, ColumnKind kind, QByteArray &scratch)
{
    // scratch is overwritten, so a view taken earlier from the same scratch no longer holds; a
    // NULL comes out as empty bytes.
    scratch = Canonical(value, kind).value_or(QString()).toUtf8();
    return scratch;
}

QVariant Bindable(const Value &value, ColumnKind kind)
{
    switch (kind) {
    case K::Integer: {
        // A NULL is bound as a null of type qlonglong, not an untyped QVariant; text that is not a
        // whole number is bound as that text.
        if (!value)
            return QVariant(QMetaType::fromType<qlonglong>());
        bool ok = false;
        const qlonglong n = value->toLongLong(&ok);
        return ok ? QVariant(n) : QVariant(*value);
    }
    case K::DateTime:
        if (!value)
            return QVariant(QMetaType::fromType<QDateTime>());
        // Held in UTC only so that no time zone is looked up or applied: the
        // drivers write the date and time as they are.
        if (const auto moment = readDateTime(*value))
            return QDateTime(moment->first, moment->second, Qt::UTC);
        // A text readDateTime() cannot parse is bound unchanged.
        return *value;
    case K::Decimal:
    case K::Text:
        break;
    }
    // Amounts travel as their exact decimal text; every kind takes it.
    return value ? QVariant(*value) : QVariant(QMetaType::fromType<QString>());
}

TableHash::TableHash(const QStringList &columnNames)
{
    // Column names are hashed as values first, without endRow(), so rows() starts at 0 and tables
    // with different columns differ in input.
    for (const QString &name : columnNames)
        addField(name);
}

void TableHash::addNull()
{
    // A NULL is the single byte "N", which no value can produce, since every value starts with
    // "V".
    m_hash.addData(QByteArrayView("N"));
}

void TableHash::addUtf8(QByteArrayView bytes)
{
    // "V", the length in decimal digits, ":"
    char mark[24];
    // The digits are written backwards from the end; 24 bytes hold "V", the up to 19 digits of a
    // qint64, and ":".
    char *end = mark + sizeof mark;
    char *at = end;
    *--at = ':';
    qint64 n = bytes.size();
    do {
        *--at = char('0' + n % 10);
        n /= 10;
    } while (n > 0);
    *--at = 'V';
    // A 5-byte value "hello" adds "V5:hello". The length prefix keeps "ab","c" ("V2:abV1:c") apart
    // from "a","bc" ("V1:aV2:bc").
    m_hash.addData(QByteArrayView(at, end - at));
    m_hash.addData(bytes);
}

void TableHash::addField(const Value &value)
{
    // A QString value goes through the same addUtf8() as a Utf8Row value, so both addRow()
    // overloads give the same digest for the same row.
    if (value)
        addUtf8(value->toUtf8());
    else
        addNull();
}

void TableHash::addRow(const QList<Value> &row)
{
    for (const Value &value : row)
        addField(value);
    // endRow() only counts; no bytes mark the end of a row in the hash.
    endRow();
}

void TableHash::addRow(const Utf8Row &row)
{
    for (const Utf8Value &value : row) {
        if (value)
            addUtf8(*value);
        else
            addNull();
    }
    endRow();
}

QString TableHash::hex() const
{
    // Lower-case hex of the 32-byte SHA-256, 64 characters.
    return QString::fromLatin1(m_hash.result().toHex());
}

} // namespace BackupFormat
