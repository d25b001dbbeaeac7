#pragma once

#include <QString>

// One entry of a name list as the list window shows it.
struct NameRow {
    QString id;
    QString name;
    bool operator==(const NameRow &) const = default;
};
