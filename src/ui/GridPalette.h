#pragma once

#include <QColor>
#include <QList>
#include <QString>

// The colours of every string grid, kept in one place so that each text
// stands out from what it is drawn on (the row numbers of the receipt's item
// table once vanished, light on a light button colour). Every grid shares
// the caption colours (caption row and fixed column); the cells, the
// selection and the grid lines follow the grid's kind.
namespace GridPalette {

// A text colour and the background it is drawn on.
struct ColourPair {
    QString role; // what is drawn in these colours, for messages
    QColor text;
    QColor background;
};

enum class Kind {
    List,    // the lists of the working windows: dark text on white
    Receipt, // the receipt window's item table and receipt list
    Picker,  // the product picker over the item table
};

// Caption row and fixed column (the row numbers) of every grid.
ColourPair Caption();
ColourPair Cells(Kind kind);
ColourPair Selection(Kind kind);
// The rows a list sets aside (voided receipts and numbers): told apart
// from the others by their text colour on the grid's cell background.
ColourPair SetAside(Kind kind);
// An open cell editor.
ColourPair Editor();
QColor GridLine(Kind kind);

// Every text and background pair the grids draw.
QList<ColourPair> AllPairs();

// The style sheet a grid of this kind carries (cells, selection, editors,
// captions).
QString StyleSheet(Kind kind);

} // namespace GridPalette
