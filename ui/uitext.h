#pragma once

#include <QString>

// The window's texts are written in the sources as UTF-8 literals.
inline QString text(const char *Utf8)
{
    return QString::fromUtf8(Utf8);
}

// The form of a Russian noun that agrees with Count: One for 1, 21, 31, ...;
// Few for 2..4, 22..24, ...; Many for the rest (0, 5..20, 25..30, ...).
inline QString pluralForm(int Count, const char *One, const char *Few, const char *Many)
{
    const int tens = Count % 100;
    const int units = Count % 10;
    if (tens >= 11 && tens <= 14) {
        return text(Many);
    }
    if (units == 1) {
        return text(One);
    }
    return text(units >= 2 && units <= 4 ? Few : Many);
}
