#pragma once

#include <QString>

// One product as the product window edits it; every value as text.
struct ProductRecord {
    QString id;
    QString code;
    QString name;
    QString unit;
    QString price;
    QString remark;
    bool operator==(const ProductRecord &) const = default;
};
