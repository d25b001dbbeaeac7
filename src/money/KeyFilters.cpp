/*
 * Implements the three key filters declared in the header. Each checks one typed character against
 * the field's text and returns the character, nullopt or a verdict. The local helpers supply the
 * ASCII digit test and the text that stays outside a selection, which the number editor needs.
 */
#include "money/KeyFilters.h"

namespace MyHelper {

namespace {

// Only ASCII 0 to 9 count, so full-width or other Unicode digits are refused by every filter.
bool isDigit(QChar key)
{
    return key.unicode() >= u'0' && key.unicode() <= u'9';
}

// The text outside the selection that a typed key replaces.
QString textOutsideSelection(const NumberEditorState &state)
{
    // With no selection the whole text stays, so a point anywhere in it still blocks a second one.
    if (state.selectionLength <= 0)
        return state.text;
    QString rest = state.text;
    // Example: text "1.5" with the "." selected leaves "15", so typing "." replaces the old point
    // and is accepted.
    rest.remove(state.selectionStart, state.selectionLength);
    return rest;
}

} // namespace

std::optional<QChar> DigitKeyFilter(QChar key)
{
    if (key.unicode() == Backspace || isDigit(key))
        return key;
    return std::nullopt;
}

std::optional<QChar> SignedDecimalKeyFilter(const QString &text, QChar key)
{
    const char16_t c = key.unicode();
    if (!(c == Backspace || c == u'-' || c == u'.' || isDigit(key)))
        return std::nullopt;
    if (c == u'.' && text.contains(u'.'))
        return std::nullopt;
    if (c == u'-' && (!text.isEmpty() || text.contains(u'-')))
        return std::nullopt;
    return key;
}

KeyVerdict NumberEditorKeyFilter(const NumberEditorState &state, QChar key, bool control)
{
    // Control combinations pass before any character test.
    if (control)
        return KeyVerdict::Accept;
    const char16_t c = key.unicode();
    if (c == Backspace || c == u'\t' || c == u'\r' || c == u'\n' || c == 27 || isDigit(key))
        return KeyVerdict::Accept;
    if (c == u'.')
        return textOutsideSelection(state).contains(u'.') ? KeyVerdict::Drop : KeyVerdict::Accept;
    if (c == u'-') {
        const bool hasSelection = state.selectionLength > 0;
        // Typing over a selection that holds the minus replaces that sign, so the text still ends
        // with at most one.
        if (hasSelection && state.text.mid(state.selectionStart, state.selectionLength).contains(u'-'))
            return KeyVerdict::Accept;
        // The sign lands where the selection starts, or at the caret when nothing is selected:
        // "12" with the caret at 0 accepts, with the caret at 2 beeps.
        const int position = hasSelection ? state.selectionStart : state.cursor;
        if (position == 0 && !state.text.contains(u'-'))
            return KeyVerdict::Accept;
        return KeyVerdict::Beep;
    }
    return KeyVerdict::Drop;
}

} // namespace MyHelper
