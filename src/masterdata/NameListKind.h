#pragma once

#include <QList>
#include <QString>

// What sets one name-list window apart from the other five.
struct NameListKind {
    QString className;     // "TfrmPayType"
    QString caption;       // window caption and navigation item
    QString table;         // one of MasterTables::NameLists()
    QString columnCaption; // caption of the name column
    // Whether update and delete are disabled again after a successful
    // update or delete; the pay-type and accountant windows leave them
    // enabled on the row clicked last.
    bool disablesAfterChange;

    static NameListKind ProductUnit();
    static NameListKind PayUnit();
    static NameListKind PayType();
    static NameListKind Accountant();
    static NameListKind Payee();
    static NameListKind Remark();
    // The six, in navigation order.
    static QList<NameListKind> All();
};
