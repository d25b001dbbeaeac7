#pragma once

#include <QList>
#include <compare>

// Where an object stands in a template: its band and its position in that
// band's object list. The designer addresses objects this way; a ref stays
// valid until objects of that band are added or removed.
struct ObjectRef {
    int band = -1;
    int index = -1;

    bool isValid() const { return band >= 0 && index >= 0; }
    auto operator<=>(const ObjectRef &) const = default;
};

using ObjectRefs = QList<ObjectRef>;
