/*
 * Defines each colour as a fixed RGB value inside the function that returns it, so every grid,
 * message and style sheet reads the same numbers. Role texts for messages are built from a
 * per-kind name plus a per-purpose suffix. SetAside reuses the Cells background, so only its text
 * colour differs. StyleSheet assembles one kind's Qt style sheet from Cells, Selection, Editor,
 * Caption and GridLine.
 */
#include "ui/GridPalette.h"

namespace GridPalette {

namespace {

const QColor White(0xff, 0xff, 0xff);

QString name(const QColor &colour)
{
    // Colours appear in the style sheet as "#rrggbb".
    return colour.name(QColor::HexRgb);
}

// Gives the kind's part of a role text; a value outside the three kinds gives an empty name.
QString kindName(Kind kind)
{
    switch (kind) {
    case Kind::List:
        return QStringLiteral("列表");
    case Kind::Receipt:
        return QStringLiteral("收据");
    case Kind::Picker:
        return QStringLiteral("产品选择");
    }
    return QString();
}

} // namespace

ColourPair Caption()
{
    return {QStringLiteral("标题行与序号列"), White, QColor(0x15, 0x5e, 0x5e)};
}

ColourPair Cells(Kind kind)
{
    const QString role = kindName(kind) + QStringLiteral("单元格");
    switch (kind) {
    case Kind::List:
        return {role, QColor(0x1a, 0x1a, 0x1a), White};
    case Kind::Receipt:
        return {role, White, QColor(0x1f, 0x7a, 0x7a)};
    case Kind::Picker:
        return {role, White, QColor(0x23, 0x7a, 0x4b)};
    }
    // Any value outside the three kinds gets an empty pair with invalid colours.
    return {};
}

ColourPair Selection(Kind kind)
{
    const QString role = kindName(kind) + QStringLiteral("选中行");
    switch (kind) {
    case Kind::List:
        return {role, White, QColor(0x1f, 0x5f, 0x99)};
    case Kind::Receipt:
        return {role, White, QColor(0x2e, 0x7d, 0x32)};
    case Kind::Picker:
        return {role, QColor(0x0b, 0x3d, 0x24), QColor(0xb9, 0xf6, 0xca)};
    }
    return {};
}

ColourPair SetAside(Kind kind)
{
    const QString role = kindName(kind) + QStringLiteral("作废行");
    const QColor background = Cells(kind).background;
    switch (kind) {
    case Kind::List:
        return {role, QColor(0x66, 0x66, 0x66), background};
    case Kind::Receipt:
    case Kind::Picker:
        return {role, QColor(0xff, 0xf5, 0x9d), background};
    }
    return {};
}

ColourPair Editor()
{
    return {QStringLiteral("编辑框"), QColor(0x00, 0x00, 0x00), White};
}

QColor GridLine(Kind kind)
{
    switch (kind) {
    case Kind::List:
        return QColor(0xd0, 0xd7, 0xde);
    case Kind::Receipt:
        return QColor(0x5a, 0xa5, 0xa5);
    case Kind::Picker:
        return QColor(0x5f, 0xb8, 0x8a);
    }
    return {};
}

QList<ColourPair> AllPairs()
{
    // Eleven pairs: caption and editor, then the cells, selection and set-aside rows of each of
    // the three kinds. Grid lines are single colours and are not listed.
    QList<ColourPair> pairs{Caption(), Editor()};
    for (Kind kind : {Kind::List, Kind::Receipt, Kind::Picker})
        pairs << Cells(kind) << Selection(kind) << SetAside(kind);
    return pairs;
}

QString StyleSheet(Kind kind)
{
    const ColourPair cells = Cells(kind);
    const ColourPair selection = Selection(kind);
    const ColourPair editor = Editor();
    const ColourPair caption = Caption();
    // %3, the grid line colour, fills the table's grid lines and also the right and bottom borders
    // of the header sections.
    return QStringLiteral("QTableView { background: %1; color: %2; gridline-color: %3;"
                          " selection-background-color: %4; selection-color: %5; }"
                          "QTableView QLineEdit, QTableView QComboBox { background: %6; color: %7; }"
                          "QHeaderView::section { background: %8; color: %9; border: 0;"
                          " border-right: 1px solid %3; border-bottom: 1px solid %3; padding: 2px; }")
        .arg(name(cells.background), name(cells.text), name(GridLine(kind)), name(selection.background),
             name(selection.text), name(editor.background), name(editor.text), name(caption.background),
             name(caption.text));
}

} // namespace GridPalette
