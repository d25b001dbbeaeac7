#pragma once

#include <QChar>
#include <QString>
#include <optional>

// The filters of the numeric input fields. A filter sees one typed character
// at a time and says whether it may reach the field; they hold no widget, the
// interface layer attaches them to its fields and editors.
namespace MyHelper {

inline constexpr char16_t Backspace = 8;

// Backspace and the digits "0" to "9" pass; every other character is refused
// (nullopt). The receipt-number start value.
std::optional<QChar> DigitKeyFilter(QChar key);

// Backspace, "-", "." and the digits pass, except a "." when text already
// holds one and a "-" when text is not empty. Only the whole current text is
// looked at, never the caret or a selection: a minus sign can only be typed
// into an empty field. The product price.
std::optional<QChar> SignedDecimalKeyFilter(const QString &text, QChar key);

// What the number editor of the receipt grid's quantity and price cells does
// with a typed character.
enum class KeyVerdict {
    Accept, // the character reaches the field
    Drop,   // silently dropped
    Beep,   // dropped with the system beep
};

// The number editor's text and where the typed character goes: the caret,
// and the selection the character would replace (length 0: none).
struct NumberEditorState {
    QString text;
    int cursor = 0;
    int selectionStart = 0;
    int selectionLength = 0;
};

// Backspace, tab, enter, escape and the digits pass; "." passes unless the
// text holds one outside the selection the key replaces; "-" passes at the
// first position when the text holds none yet, or when the replaced
// selection holds it, and is refused with a beep anywhere else; "," and every
// other character are dropped silently. With Control held everything passes.
KeyVerdict NumberEditorKeyFilter(const NumberEditorState &state, QChar key, bool control = false);

} // namespace MyHelper
