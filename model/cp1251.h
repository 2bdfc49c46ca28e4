#pragma once

#include <QByteArray>
#include <QString>

// Conversions between the program's texts (code page 1251 bytes) and QString.
// Only widgets and file names see QString; the model keeps bytes.
QString fromCp1251(const QByteArray &Bytes);

// Encodes Text; a character that code page 1251 cannot hold makes *Ok false
// (the result then holds a substitute byte for it).
QByteArray toCp1251(const QString &Text, bool *Ok = nullptr);

// Whether the character has a place in code page 1251.
bool isCp1251(QChar Character);

// The form of a Russian noun that agrees with Count, given as UTF-8: One for
// 1, 21, 31, ...; Few for 2..4, 22..24, ...; Many for the rest (0, 5..20,
// 25..30, ...).
inline QString pluralForm(int Count, const char *One, const char *Few, const char *Many)
{
    const int tens = Count % 100;
    const int units = Count % 10;
    if (tens >= 11 && tens <= 14) {
        return QString::fromUtf8(Many);
    }
    if (units == 1) {
        return QString::fromUtf8(One);
    }
    return QString::fromUtf8(units >= 2 && units <= 4 ? Few : Many);
}
