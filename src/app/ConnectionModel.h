#pragma once

#include "storage/ConnectionSettings.h"
#include "storage/Schema.h"

#include <QList>
#include <QString>

// The rules of the connection window, apart from its widgets. Test and
// initialisation works on the settings stored in the settings file, not on
// what the fields show; the connection test tries what the fields show.
namespace ConnectionModel {

// The kinds in the order the window offers them, and their captions.
QList<DatabaseKind> Kinds();
QString KindCaption(DatabaseKind kind);
// The port a server of the kind listens on when Port is 0.
int StandardPort(DatabaseKind kind);

// The kind the settings file chooses and the settings it keeps for a kind.
DatabaseKind StoredKind();
ConnectionSettings Stored(DatabaseKind kind);

// Whether the settings file can be written; the window warns when not.
bool SettingsWritable();
QString ReadOnlyWarning();

// The Chinese name of a field as the window labels it; the database field
// of the embedded kind is its file.
QString FieldLabel(ConnectionField field, DatabaseKind kind);

// What makes the settings unusable, naming the field as the window labels
// it ("数据库不能包含换行符"); empty when every value can be kept.
QString Refusal(const ConnectionSettings &settings);

// Stores the settings (password enciphered) and makes their kind the current
// one; the next database access uses them. Blanks around the server name,
// database and login are dropped, as the settings file would. Every value is
// checked first and then all are written at once, or none: a value that
// cannot be kept or could never connect is refused with a hint that names
// its field ("提示: 保存失败，数据库不能包含换行符！"). The hint to show.
QString Save(const ConnectionSettings &settings);
// The hint when the password holds characters the settings file cannot keep
// enciphered (Chinese and other non-Western characters); nothing is saved.
QString PasswordRefused();

// Tries the settings as the window shows them, saved or not, within 3
// seconds; the hint to show, naming the fault when there is more to say than
// "连接失败" (a missing embedded file, a field a server cannot do without, a
// value the driver cannot be given). Nothing is saved.
QString Test(const ConnectionSettings &shown);

// Creates the tables, the print settings and "admin" in the empty server
// database of the stored settings, or the embedded file they name when there
// is none, after asking; a database that already holds the tables, and any
// existing file, is left alone. Reports the outcome in a message box; true
// when the database was created.
bool InitializeDatabase();
// The same without asking (the command line has no one to ask), on the
// given settings; the outcome is reported through the presenter and
// returned.
Schema::InitResult InitializeAndReport(const ConnectionSettings &settings);

} // namespace ConnectionModel
