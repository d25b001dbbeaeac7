#pragma once

class QWidget;
class QPlainTextEdit;

// Keeps what a clerk types or pastes within the width of the column it is
// stored in: the part of an insertion beyond the limit is left out, as a line
// edit does with its maximum length; nothing already in the field is cut.
namespace TextLimit {

// A line edit, or the line edit of an editable combo box.
void Apply(QWidget *field, int maxLength);

// A memo whose text is stored with every line break taking lineBreakLength
// characters (2 when stored as "\r\n").
void Apply(QPlainTextEdit *edit, int maxLength, int lineBreakLength);

// Keeps control characters (codes below 32) out of a line edit or editable
// combo box, for texts stored where they cannot be kept (XML files); pasted
// text arrives without them.
void SingleLine(QWidget *field);
// The same for a memo, which keeps its tabs and line breaks.
void NoControlCharacters(QPlainTextEdit *edit);

} // namespace TextLimit
