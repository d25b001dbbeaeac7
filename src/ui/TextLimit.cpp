/*
 * Keeps typed or pasted text within a stored width and strips control characters. Line edits use
 * their own maximum length or a validator that removes codes below 32. A plain text edit gets a
 * PlainTextLimiter, owned by the edit as its QObject parent, which checks every textChanged. It
 * compares the new text with the last accepted one to find what arrived and cuts the tail of that
 * part, counting each line break as lineBreakLength characters. A flag keeps its own edits, which
 * raise textChanged again, from being checked.
 */
#include "ui/TextLimit.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QValidator>
#include <algorithm>
#include <limits>

namespace {

class PlainTextLimiter : public QObject
{
public:
    PlainTextLimiter(QPlainTextEdit *edit, int maxLength, int lineBreakLength, bool dropControls)
        : QObject(edit), m_edit(edit), m_max(maxLength), m_lineBreak(lineBreakLength), m_dropControls(dropControls),
          m_accepted(edit->toPlainText())
    {
        connect(edit, &QPlainTextEdit::textChanged, this, &PlainTextLimiter::enforce);
    }

private:
    // "ab\ncd" with line breaks stored as 2 characters gives 5 + 1 = 6.
    qsizetype storedLength(const QString &text) const { return text.size() + (m_lineBreak - 1) * text.count(u'\n'); }

    // Tabs and line breaks are kept in a memo; every other code below 32 counts.
    static bool isControl(QChar c) { return c.unicode() < 32 && c != u'\t' && c != u'\n'; }

    void removeControls()
    {
        const QString text = m_edit->toPlainText();
        if (std::none_of(text.begin(), text.end(), isControl))
            return;
        QTextCursor cursor(m_edit->document());
        // Joined with the edit that raised textChanged, so undo takes both back in one step.
        cursor.joinPreviousEditBlock();
        // Removes from the end backwards so the positions still to visit stay valid.
        for (qsizetype i = text.size() - 1; i >= 0; --i) {
            if (!isControl(text.at(i)))
                continue;
            cursor.setPosition(int(i));
            cursor.setPosition(int(i) + 1, QTextCursor::KeepAnchor);
            cursor.removeSelectedText();
        }
        cursor.endEditBlock();
    }

    void enforce()
    {
        // Set while this object edits the document, whose textChanged would re-enter here.
        if (m_cutting)
            return;
        if (m_dropControls) {
            m_cutting = true;
            removeControls();
            m_cutting = false;
        }
        const QString text = m_edit->toPlainText();
        qsizetype excess = storedLength(text) - m_max;
        if (excess <= 0) {
            m_accepted = text;
            return;
        }
        // What arrived lies between the part both texts begin with and the
        // part both end with; its tail goes.
        qsizetype prefix = 0;
        const qsizetype common = qMin(text.size(), m_accepted.size());
        while (prefix < common && text.at(prefix) == m_accepted.at(prefix))
            ++prefix;
        qsizetype suffix = 0;
        // The bound keeps the common end from overlapping the common beginning.
        while (suffix < common - prefix
               && text.at(text.size() - 1 - suffix) == m_accepted.at(m_accepted.size() - 1 - suffix))
            ++suffix;
        const qsizetype end = text.size() - suffix;
        qsizetype begin = end;
        // Accepted "abcd", limit 5, "XYZ" pasted after "ab": text "abXYZcd", excess 2, prefix 2,
        // suffix 2, so "YZ" goes and "abXcd" stays with the caret at 3. The loop stops at the
        // prefix, so text that was there before is never cut.
        while (excess > 0 && begin > prefix) {
            --begin;
            excess -= text.at(begin) == u'\n' ? m_lineBreak : 1;
        }
        // Never half an emoji.
        if (begin > 0 && text.at(begin - 1).isHighSurrogate())
            --begin;
        m_cutting = true;
        QTextCursor cursor(m_edit->document());
        cursor.joinPreviousEditBlock();
        cursor.setPosition(int(begin));
        cursor.setPosition(int(end), QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
        cursor.endEditBlock();
        m_cutting = false;
        // The cut text becomes the basis for finding the next insertion.
        m_accepted = m_edit->toPlainText();
        QTextCursor caret = m_edit->textCursor();
        caret.setPosition(int(begin));
        m_edit->setTextCursor(caret);
    }

    QPlainTextEdit *m_edit;
    int m_max;
    int m_lineBreak;
    bool m_dropControls;
    QString m_accepted;
    bool m_cutting = false;
};

// Takes control characters out of what arrives; the text stays acceptable.
class NoControlsValidator : public QValidator
{
public:
    using QValidator::QValidator;
    State validate(QString &input, int &pos) const override
    {
        // Walks backwards so removals do not shift the positions still to check; the cursor moves
        // back for each character removed before it.
        for (qsizetype i = input.size() - 1; i >= 0; --i) {
            if (input.at(i).unicode() < 32) {
                input.remove(i, 1);
                if (pos > i)
                    --pos;
            }
        }
        return Acceptable;
    }
};

QLineEdit *lineEditOf(QWidget *field)
{
    // A combo box that is not editable has no line edit, and other widget types give null, so the
    // callers then do nothing.
    if (auto *combo = qobject_cast<QComboBox *>(field))
        return combo->lineEdit();
    return qobject_cast<QLineEdit *>(field);
}

} // namespace

namespace TextLimit {

void Apply(QWidget *field, int maxLength)
{
    if (QLineEdit *line = lineEditOf(field))
        line->setMaxLength(maxLength);
}

void Apply(QPlainTextEdit *edit, int maxLength, int lineBreakLength)
{
    // The limiter is owned by the edit and lives as long as it does.
    new PlainTextLimiter(edit, maxLength, lineBreakLength, false);
}

void SingleLine(QWidget *field)
{
    if (QLineEdit *line = lineEditOf(field))
        line->setValidator(new NoControlsValidator(line));
}

void NoControlCharacters(QPlainTextEdit *edit)
{
    // With the largest int as limit and line breaks counted as 1, the excess is never positive, so
    // only control characters are removed.
    new PlainTextLimiter(edit, std::numeric_limits<int>::max(), 1, true);
}

} // namespace TextLimit
