/*
 * Keeps the characters a Rule refuses out of a QLineEdit, by two routes. The event filter judges
 * each typed key against the field's text, caret and selection, and swallows a refused key,
 * beeping when the verdict is Beep. The validator catches every other change of text. It finds the
 * inserted stretch by comparing the new text with the last one, runs that stretch through
 * filterInsertion, and rewrites the input so that only the accepted characters remain. Both routes
 * use a copy of the same Rule, taken when the filter is attached.
 */
#include "ui/LineEditKeyFilter.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QValidator>

using MyHelper::KeyVerdict;
using MyHelper::NumberEditorState;

namespace {

// Maps a filter that returns the character it passed, or nothing, onto a verdict; a refusal from
// such a filter is a silent Drop, never a Beep.
KeyVerdict fromOptional(const std::optional<QChar> &passed)
{
    return passed ? KeyVerdict::Accept : KeyVerdict::Drop;
}

// Without a selection, selectionStart equals the caret and the length is 0, so a rule can treat a
// bare caret as an empty selection.
NumberEditorState stateOf(const QLineEdit *edit)
{
    NumberEditorState state{edit->text(), edit->cursorPosition(), edit->cursorPosition(), 0};
    if (edit->hasSelectedText()) {
        state.selectionStart = edit->selectionStart();
        state.selectionLength = edit->selectionLength();
    }
    return state;
}

} // namespace

// The net under the key filter: whatever changes the text by another way
// than a typed key reaches the field only with the characters the filter
// accepts. It compares the new text with the last one the field held.
class LineEditKeyFilter::InsertionValidator final : public QValidator
{
public:
    InsertionValidator(QLineEdit *edit, Rule rule) : QValidator(edit), m_rule(std::move(rule)), m_last(edit->text())
    {
        // m_last follows every change of text, including the ones validate rewrote, so the next
        // comparison starts from what the field actually shows.
        connect(edit, &QLineEdit::textChanged, this, [this](const QString &text) { m_last = text; });
    }

    State validate(QString &input, int &pos) const override
    {
        if (input == m_last)
            return Acceptable;
        // The changed stretch: what lies between the common start and end.
        qsizetype prefix = 0;
        const qsizetype shorter = std::min(input.size(), m_last.size());
        while (prefix < shorter && input.at(prefix) == m_last.at(prefix))
            ++prefix;
        qsizetype suffix = 0;
        while (suffix < shorter - prefix
               && input.at(input.size() - 1 - suffix) == m_last.at(m_last.size() - 1 - suffix))
            ++suffix;
        // Example: m_last "12.5", input "12a3.5": prefix 2 ("12"), suffix 2 (".5", capped at
        // shorter - prefix = 2), inserted "a3", removed 0. The cap keeps the two ends from
        // overlapping: "11" to "111" gives prefix 2, suffix 0, inserted "1".
        const QString inserted = input.mid(prefix, input.size() - prefix - suffix);
        if (inserted.isEmpty())
            return Acceptable; // only removed characters
        const int removed = int(m_last.size() - prefix - suffix);
        // The removed stretch is passed as a selection at the prefix, so filterInsertion deletes
        // it first, as typing over a selection would.
        const NumberEditorState state{m_last, int(prefix), int(prefix), removed};
        const QString accepted = filterInsertion(m_rule, state, inserted);
        if (accepted == inserted)
            return Acceptable;
        // The input is rebuilt from the old text, and the caret is placed just after the accepted
        // characters; the result stays Acceptable because the input is corrected, never refused.
        input = m_last.left(prefix) + accepted + m_last.right(suffix);
        pos = int(prefix + accepted.size());
        return Acceptable;
    }

private:
    Rule m_rule;
    QString m_last;
};

LineEditKeyFilter::LineEditKeyFilter(QLineEdit *edit, Rule rule) : QObject(edit), m_edit(edit), m_rule(std::move(rule))
{
    edit->installEventFilter(this);
    edit->setValidator(new InsertionValidator(edit, m_rule));
}

LineEditKeyFilter *LineEditKeyFilter::attach(QLineEdit *edit, Rule rule)
{
    return new LineEditKeyFilter(edit, std::move(rule));
}

LineEditKeyFilter *LineEditKeyFilter::attachDigits(QLineEdit *edit)
{
    return attach(edit,
                  [](const NumberEditorState &, QChar key) { return fromOptional(MyHelper::DigitKeyFilter(key)); });
}

LineEditKeyFilter *LineEditKeyFilter::attachSignedDecimal(QLineEdit *edit)
{
    return attach(edit, [](const NumberEditorState &state, QChar key) {
        return fromOptional(MyHelper::SignedDecimalKeyFilter(state.text, key));
    });
}

// This rule's verdict is passed through as it comes, unlike the two above, which know only Accept
// or Drop.
LineEditKeyFilter *LineEditKeyFilter::attachNumberEditor(QLineEdit *edit)
{
    return attach(edit, [](const NumberEditorState &state, QChar key) {
        return MyHelper::NumberEditorKeyFilter(state, key, false);
    });
}

QString LineEditKeyFilter::filterInsertion(const Rule &rule, const NumberEditorState &state, const QString &inserted)
{
    NumberEditorState now = state;
    // A selection is replaced first. Example: text "1.5" with "1" selected and "2" inserted gives
    // ".5", caret 0, then "2.5" with the caret at 1.
    if (now.selectionLength > 0) {
        now.text.remove(now.selectionStart, now.selectionLength);
        now.cursor = now.selectionStart;
        now.selectionLength = 0;
    }
    now.selectionStart = now.cursor;
    QString accepted;
    for (const QChar c : inserted) {
        // Characters below 0x20 (for example the line feeds of a pasted text) are dropped without
        // asking the rule. A refused character is skipped, and the later ones are judged against
        // the text without it.
        if (c.unicode() < 0x20 || rule(now, c) != KeyVerdict::Accept)
            continue;
        accepted.append(c);
        now.text.insert(now.cursor, c);
        // Each accepted character is inserted and the caret moves one place, so the rule judges
        // every character after the ones accepted before it.
        now.selectionStart = ++now.cursor;
    }
    return accepted;
}

bool LineEditKeyFilter::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_edit || event->type() != QEvent::KeyPress)
        return false;
    const auto *key = static_cast<QKeyEvent *>(event);
    // Control and Meta shortcuts pass unjudged; text they paste reaches the validator instead.
    if (key->modifiers() & (Qt::ControlModifier | Qt::MetaModifier))
        return false;
    const QString text = key->text();
    // Keys with no text, control characters and 0x7f (delete) are left to the field.
    if (text.isEmpty() || text.at(0).unicode() < 0x20 || text.at(0).unicode() == 0x7f)
        return false; // editing keys
    NumberEditorState state = stateOf(m_edit);
    // Every character of a multi-character key text is judged against the same unchanged state;
    // the first verdict that is not Accept decides the whole key.
    for (const QChar c : text) {
        switch (m_rule(state, c)) {
        case KeyVerdict::Accept:
            break;
        case KeyVerdict::Beep:
            QApplication::beep();
            return true;
        case KeyVerdict::Drop:
            return true;
        }
    }
    // The field inserts the text; the validator then finds nothing refused in it.
    return false;
}
