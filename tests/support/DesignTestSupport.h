#pragma once

#include "report/designer/DesignDocument.h"

#include <QString>

// For the tests of the template designer (header only: the support library
// itself links no designer).

// The object of that name; an invalid ref when the template has none.
inline ObjectRef FindObject(const DesignDocument &document, const QString &name)
{
    for (const ObjectRef &ref : document.allObjects()) {
        if (document.object(ref)->name == name)
            return ref;
    }
    return {};
}
