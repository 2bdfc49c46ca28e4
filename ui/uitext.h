#pragma once

#include "cp1251.h"

#include <QString>

// The window's texts are written in the sources as UTF-8 literals.
inline QString text(const char *Utf8)
{
    return QString::fromUtf8(Utf8);
}
