#pragma once

#include <QString>
#include <QStringList>

// How the program compares texts in statements: without regard to letter
// case, the way the database itself folds case, on both sides. Binding a
// value that the program lowered itself would fold less than the server
// does (full-width, Greek or Cyrillic letters), so a number or name stored
// in capitals would not be found and its unique index would then refuse
// every further save. Every statement that compares or groups texts uses
// these fragments, so that the receipt store, the lists, the picker and the
// statistics all agree on which texts are the same.
namespace TextMatch {

// "Lower(column) = Lower(?)": column holds the bound value, case aside.
QString SameText(const QString &column);
// "Lower(left) = Lower(right)": two columns hold the same text, case aside.
QString SameColumns(const QString &left, const QString &right);
// "Lower(column) like Lower(?)": column matches the bound LIKE pattern, case aside.
QString MatchesPattern(const QString &column);
// "Lower(column)": the key that groups texts that differ only in case.
QString GroupKey(const QString &column);

// "Lower(column) like Lower(?) escape '!'": column contains the text that
// ContainsPattern made the bound value of, case aside. What the clerk typed
// is looked for as typed: "50%" finds "50%", not "500".
QString ContainsText(const QString &column);
// The bound value of ContainsText: text anywhere, with the characters LIKE
// would read as wildcards (% and _, and [ on SQL Server) and the escape
// character itself escaped, so every one of them stands for itself on
// every database.
QString ContainsPattern(const QString &text);

// The grams that every text matching a LIKE pattern (without an escape
// clause) contains: the pattern is cut at its wildcards "%" and "_" into
// literal pieces; a piece of two or more characters gives its pairs of
// adjacent characters, a piece of one character that character. Each gram
// is listed once. A backslash cuts as well, since PostgreSQL reads it as the
// escape of the character after it: the grams then ask for less, never for
// more, than the pattern. Characters are code points, as the databases'
// substr counts them. Lower the pattern the way the database does before
// cutting it, so its grams are those of the database's Lower(column).
// Empty for a pattern without literal characters ("%", "_%").
QStringList PatternGrams(const QString &pattern);

} // namespace TextMatch
