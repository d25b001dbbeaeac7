#pragma once

#include "money/KeyFilters.h"

#include <QObject>
#include <functional>

class QLineEdit;

// Attaches one of the money key filters to a line edit. A refused character
// never reaches the field: a typed one is swallowed before the field sees it
// (with the system beep where the filter asks for one), and a text that
// arrives any other way (paste by key or menu, drop, middle click) is put
// through the same filter character by character, as if typed at the place
// it lands, so only the accepted characters arrive. Keys typed with Control
// held and the editing keys (backspace, arrows ...) always pass.
//
// The filter object is a child of the line edit and lives as long as it.
class LineEditKeyFilter : public QObject
{
    Q_OBJECT
public:
    // The verdict on one character typed into the given state of the field.
    using Rule = std::function<MyHelper::KeyVerdict(const MyHelper::NumberEditorState &, QChar)>;

    static LineEditKeyFilter *attach(QLineEdit *edit, Rule rule);
    // DigitKeyFilter: the receipt-number start value.
    static LineEditKeyFilter *attachDigits(QLineEdit *edit);
    // SignedDecimalKeyFilter: the product price.
    static LineEditKeyFilter *attachSignedDecimal(QLineEdit *edit);
    // The number editor of the receipt grid's quantity and price cells.
    static LineEditKeyFilter *attachNumberEditor(QLineEdit *edit);

    // The text that arrives when inserted is put into state character by
    // character (the caret advancing, the selection replaced first).
    static QString filterInsertion(const Rule &rule, const MyHelper::NumberEditorState &state, const QString &inserted);

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    LineEditKeyFilter(QLineEdit *edit, Rule rule);
    class InsertionValidator;
    QLineEdit *m_edit;
    Rule m_rule;
};
