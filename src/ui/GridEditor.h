#pragma once

#include <QStringList>

// What a string grid opens to edit a cell, asked at the moment the editor
// opens.
struct GridEditor {
    enum class Kind {
        Text,     // a plain line edit
        DropDown, // an editable drop-down with the given entries
        Number,   // the number editor: digits, one ".", a leading "-"
    };
    Kind kind = Kind::Text;
    QStringList items; // the drop-down's entries
    int maxLength = 0; // characters the editor takes; 0 for no limit of its own

    static GridEditor text(int maxLength = 0) { return {Kind::Text, {}, maxLength}; }
    static GridEditor number() { return {Kind::Number, {}}; }
    static GridEditor dropDown(QStringList items, int maxLength = 0)
    {
        return {Kind::DropDown, std::move(items), maxLength};
    }
};
