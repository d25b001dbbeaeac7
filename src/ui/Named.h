#pragma once

#include <QString>

// A new control with its objectName, made where the control is made: the
// name is how tests and the screenshot tool find it.
template <typename W>
W *named(W *widget, const char *name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}
