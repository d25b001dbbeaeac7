#pragma once

#include "storage/InputText.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <string>

class QWidget;
class RecordingPresenter;

// Texts a clerk may type or paste that have broken programs before, and the
// ways to put them into a window's fields as the keyboard and the clipboard do.
namespace HostileInput {

struct Sample {
    const char *label;
    QString text;
};

// Quotes, wildcards, comment and statement separators, a backslash, Chinese,
// an emoji, a text of 5000 characters, control characters and surrounding blanks.
const QList<Sample> &Samples();

enum class Entry { Typed, Pasted };
const char *EntryName(Entry entry);

// The ways a sample can arrive: typed only when a keyboard can type it (a
// control character typed would be a key such as Tab or Enter, not text).
QList<Entry> EntriesFor(const QString &text);

// Empties the field (a line edit, a plain text edit or an editable combo box)
// and puts the text into it with the keyboard or the clipboard; characters
// beyond ASCII are typed as an input method delivers them.
void Enter(QWidget *field, const QString &text, Entry entry);
// Enter() into every field TextFields() finds in the window.
void EnterAll(QWidget *window, const QString &text, Entry entry);
void Type(QWidget *field, const QString &text);
void Paste(QWidget *field, const QString &text);

// What the field holds now.
QString FieldText(QWidget *field);

// The writable text fields of a window that the user can reach: visible,
// enabled, not read-only line edits, plain text edits and editable combo boxes.
QList<QWidget *> TextFields(QWidget *window);

// Blanks and control characters (code 32 or lower) cut from both ends, the
// program's one rule for names and other typed texts it stores.
using MyHelper::TrimBlanks;

// Every row of a statement run outside the window, as texts.
QList<QStringList> Rows(const QString &statement, const QList<QVariant> &values = {});

// Processes events until done() holds or the time is up; done()'s value.
bool WaitFor(const std::function<bool()> &done, int timeoutMs = 10000);

// The texts of every message the presenter recorded, for failure output.
std::string Recorded(const RecordingPresenter &presenter);

} // namespace HostileInput

#include "QStringPrinter.h"
