#pragma once

#include <QString>
#include <ostream>

// Readable texts in failure output (gtest finds this by the argument's
// namespace). Every test of a binary must see it, or the printer of the
// first that did not is used for all: TestSupport.h includes it.
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.left(120).toStdString() << (text.size() > 120 ? "...\"" : "\"") << " (" << text.size() << ")";
}
