#pragma once

// Lets GoogleTest show Qt texts in failure messages instead of their bytes. QString lives in
// the global namespace, so the printer must too for GoogleTest to find it.

#include <QString>

#include <ostream>

inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}
