/*
 * Builds the hostile sample texts and drives them into Qt text fields, either key by key or
 * through the clipboard, then reads fields and database rows back as plain strings to compare.
 * EntriesFor decides which ways a text may arrive. Enter focuses and clears a field, then hands
 * the text to Type or Paste, both of which send keys to the widget keyTarget picks. EnterAll
 * applies Enter to each field TextFields finds, in the order TextFields returns them. Rows runs a
 * statement on the database without any window code, and Recorded flattens the presenter's
 * messages and prompts for failure output. Paste overwrites the shared clipboard on every call.
 */
#include "HostileInput.h"

#include "RecordingPresenter.h"
#include "storage/Database.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

namespace HostileInput {

namespace {

QString longText()
{
    // Digits, quotes, wildcards and Chinese all through, so that every key
    // filter keeps some of it.
    const QString piece = QStringLiteral("O'Brien 100%_off 收款；");
    QString text;
    while (text.size() < 5000)
        text += piece;
    // The piece is 20 characters long, so 250 copies make exactly 5000. Truncating keeps the
    // length fixed even if the piece changes.
    text.truncate(5000);
    return text;
}

bool hasControl(const QString &text)
{
    // Code points below 32, and 127, count as control, so "a\tb" and "line1\nline2" are only ever
    // pasted.
    for (const QChar c : text)
        if (c.unicode() < 32 || c.unicode() == 127)
            return true;
    return false;
}

// The widget that takes the keys of a field.
QWidget *keyTarget(QWidget *field)
{
    // An editable combo box takes keys in its line edit. A combo without one, and any other
    // widget, takes them itself.
    if (auto *combo = qobject_cast<QComboBox *>(field); combo && combo->lineEdit())
        return combo->lineEdit();
    return field;
}

} // namespace

const QList<Sample> &Samples()
{
    static const QList<Sample> samples = {
        {"apostrophe", QStringLiteral("O'Brien")},
        {"wildcards", QStringLiteral("100%_off")},
        {"statement", QStringLiteral("a -- b; drop table tb_User")},
        {"quote comment", QStringLiteral("';--")},
        {"double quotes", QStringLiteral("\"quoted\"")},
        {"backslash", QStringLiteral("\\")},
        {"chinese", QStringLiteral("收款单位（北京）")},
        {"emoji", QStringLiteral("emoji 🧾")},
        {"5000 characters", longText()},
        {"tab", QStringLiteral("a\tb")},
        {"control only", QStringLiteral("\x01\x02")},
        {"line break", QStringLiteral("line1\nline2")},
        {"surrounding blanks", QStringLiteral("  padded 名称  ")},
    };
    return samples;
}

const char *EntryName(Entry entry)
{
    return entry == Entry::Typed ? "typed" : "pasted";
}

QList<Entry> EntriesFor(const QString &text)
{
    if (hasControl(text))
        return {Entry::Pasted};
    return {Entry::Typed, Entry::Pasted};
}

void Type(QWidget *field, const QString &text)
{
    QWidget *target = keyTarget(field);
    // i advances by the width of each code point rather than one QChar, so the emoji's surrogate
    // pair is sent as one event.
    for (qsizetype i = 0; i < text.size();) {
        // A high surrogate at the very end has no partner and is sent alone as its own code unit.
        const char32_t code = text.at(i).isHighSurrogate() && i + 1 < text.size()
                                  ? QChar::surrogateToUcs4(text.at(i), text.at(i + 1))
                                  : text.at(i).unicode();
        const qsizetype width = code > 0xFFFF ? 2 : 1;
        // ASCII goes through QTest::keyClick as a real key. Anything above 127 is a key press with
        // key code 0 whose text carries the character.
        if (code < 128) {
            QTest::keyClick(target, char(code));
        } else {
            // An input method hands over the composed character as the text
            // of a key event.
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, text.mid(i, width));
            QApplication::sendEvent(target, &press);
        }
        i += width;
    }
}

void Paste(QWidget *field, const QString &text)
{
    // The widget's own paste then applies, with whatever length limit or validator it has.
    QApplication::clipboard()->setText(text);
    QTest::keyClick(keyTarget(field), Qt::Key_V, Qt::ControlModifier);
}

void Enter(QWidget *field, const QString &text, Entry entry)
{
    QWidget *target = keyTarget(field);
    // Focus comes first so the keys and the paste land here. Only line edits and plain text edits
    // are cleared, which reaches a combo box through its line edit.
    target->setFocus();
    if (auto *line = qobject_cast<QLineEdit *>(target))
        line->clear();
    else if (auto *plain = qobject_cast<QPlainTextEdit *>(target))
        plain->clear();
    if (entry == Entry::Typed)
        Type(field, text);
    else
        Paste(field, text);
}

void EnterAll(QWidget *window, const QString &text, Entry entry)
{
    for (QWidget *field : TextFields(window))
        Enter(field, text, entry);
}

QString FieldText(QWidget *field)
{
    if (auto *combo = qobject_cast<QComboBox *>(field))
        return combo->currentText();
    if (auto *line = qobject_cast<QLineEdit *>(field))
        return line->text();
    if (auto *plain = qobject_cast<QPlainTextEdit *>(field))
        return plain->toPlainText();
    return QString();
}

QList<QWidget *> TextFields(QWidget *window)
{
    QList<QWidget *> fields;
    const auto reachable = [](QWidget *w) { return w->isVisible() && w->isEnabled(); };
    // Combo boxes are collected first, then line edits, then plain text edits, so the result is
    // ordered by kind, not by position on screen.
    for (QComboBox *combo : window->findChildren<QComboBox *>())
        if (combo->isEditable() && reachable(combo))
            fields.append(combo);
    for (QLineEdit *line : window->findChildren<QLineEdit *>()) {
        // A combo box's own line edit is skipped because the combo is already listed.
        if (qobject_cast<QComboBox *>(line->parentWidget()) || line->isReadOnly() || !reachable(line))
            continue;
        // The editors of date, time and spin fields are not free text.
        if (line->parentWidget() && line->parentWidget()->inherits("QAbstractSpinBox"))
            continue;
        fields.append(line);
    }
    for (QPlainTextEdit *plain : window->findChildren<QPlainTextEdit *>())
        if (!plain->isReadOnly() && reachable(plain))
            fields.append(plain);
    return fields;
}

QList<QStringList> Rows(const QString &statement, const QList<QVariant> &values)
{
    SqlText sql;
    sql.lineWithValues(statement, values);
    DataSet rows = Database::Query(sql);
    QList<QStringList> out;
    // Every field is read as a string, so callers compare numbers in their text form.
    for (rows.first(); !rows.eof(); rows.next()) {
        QStringList row;
        for (int c = 0; c < rows.fieldCount(); ++c)
            row.append(rows.field(c).asString());
        out.append(row);
    }
    return out;
}

std::string Recorded(const RecordingPresenter &presenter)
{
    QStringList texts;
    for (const auto &m : presenter.messages())
        texts.append(QString::number(int(m.kind)) + QStringLiteral(": ") + m.text.left(300));
    for (const auto &p : presenter.prompts())
        texts.append(QStringLiteral("prompt ") + QString::number(int(p.kind)) + QStringLiteral(": ") + p.caption);
    return texts.join(u'\n').toStdString();
}

} // namespace HostileInput
