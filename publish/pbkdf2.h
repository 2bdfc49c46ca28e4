#pragma once

#include <QByteArray>

// PBKDF2 with HMAC-SHA-256 (RFC 8018): KeyLength bytes derived from Password
// and Salt in Iterations rounds (Iterations >= 1, KeyLength >= 1).
//
// The inner and outer HMAC states are computed once per call, so each round
// costs two compressions of SHA-256 and no allocation: the web page's writer
// stretches every entry's answer thousands of times.
QByteArray pbkdf2Sha256(
    const QByteArray &Password, const QByteArray &Salt, int Iterations, int KeyLength);
