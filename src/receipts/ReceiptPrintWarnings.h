#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// What the clerk is told when paper will not show a receipt as the program
// holds it: a line amount too large for the nine digit boxes of the form
// (百 十 万 千 百 十 元 角 分, Money9 to Money1), and a receipt longer than one
// sheet of a fixed-row template. The editor warns with the first when a
// line is entered; printing asks with both. One rule for both places.
namespace ReceiptPrintWarnings {

// Whether the digits of an amount text, rounded to the cent, fit the nine
// boxes: at most 9999999.99. A negative amount's minus takes a box of its
// own, so down to -999999.99. An empty text (a line
// without amount) fits, and so does a text that is no number, which has no
// digits to lose (storing refuses it).
bool FitsAmountBoxes(const QString &amountText);

// "第 n 行金额超过九位金额格，打印时高位将丢失", every line named, several as
// "第 3、5 行". Lines are numbered as the clerk sees them, from 1.
QString OversizedLines(const QList<int> &lineNumbers);

// "本收据共 12 行，所选模板每页 8 行，将打印 2 页" when the lines need more
// than one sheet; empty when they fit one, or when the template's rows
// follow the lines (rowsPerSheet 0).
QString Sheets(int lineCount, int rowsPerSheet);

// What to say before a receipt goes to paper; an empty text says nothing.
struct Warnings {
    QString oversizedLines; // OversizedLines of the lines the boxes cannot hold
    QString sheets;         // Sheets
    // The texts to say, the lines first.
    QStringList texts() const;
    bool isEmpty() const { return oversizedLines.isEmpty() && sheets.isEmpty(); }
    // A print would put wrong digits on paper: the question offers No first.
    bool losesDigits() const { return !oversizedLines.isEmpty(); }
};

// The warnings for a receipt with these line amounts (in the order printed)
// going to a template with that many rows per sheet.
Warnings BeforePrinting(const QStringList &lineAmounts, int rowsPerSheet);

// The question asked before printing: each warning a sentence of its own,
// then "仍要打印吗？".
QString PrintQuestion(const Warnings &warnings);

} // namespace ReceiptPrintWarnings
