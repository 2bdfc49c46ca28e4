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
