#include "pbkdf2.h"

#include <QCryptographicHash>

#include <array>
#include <cstring>

namespace {

// SHA-256 as FIPS 180-4 gives it, reduced to what HMAC needs here: a state
// that can be copied and fed whole 64-byte blocks, and a final block built
// by the caller.
using State = std::array<quint32, 8>;

constexpr quint32 RoundConstants[64] = { 0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b,
    0x59f111f1, 0x923f82a4, 0xab1c5ed5, 0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74,
    0x80deb1fe, 0x9bdc06a7, 0xc19bf174, 0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f,
    0x4a7484aa, 0x5cb0a9dc, 0x76f988da, 0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3,
    0xd5a79147, 0x06ca6351, 0x14292967, 0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354,
    0x766a0abb, 0x81c2c92e, 0x92722c85, 0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819,
    0xd6990624, 0xf40e3585, 0x106aa070, 0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3,
    0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3, 0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa,
    0xa4506ceb, 0xbef9a3f7, 0xc67178f2 };

constexpr State InitialState = { 0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a, 0x510e527f,
    0x9b05688c, 0x1f83d9ab, 0x5be0cd19 };

inline quint32 rotateRight(quint32 x, int n)
{
    return (x >> n) | (x << (32 - n));
}

// One compression of the 16 big-endian words of a block into State.
void compress(State &state, const quint32 *block)
{
    quint32 w[64];
    std::memcpy(w, block, 16 * sizeof(quint32));
    for (int t = 16; t < 64; ++t) {
        const quint32 s0
            = rotateRight(w[t - 15], 7) ^ rotateRight(w[t - 15], 18) ^ (w[t - 15] >> 3);
        const quint32 s1 = rotateRight(w[t - 2], 17) ^ rotateRight(w[t - 2], 19) ^ (w[t - 2] >> 10);
        w[t] = w[t - 16] + s0 + w[t - 7] + s1;
    }
    quint32 a = state[0], b = state[1], c = state[2], d = state[3];
    quint32 e = state[4], f = state[5], g = state[6], h = state[7];
    for (int t = 0; t < 64; ++t) {
        const quint32 s1 = rotateRight(e, 6) ^ rotateRight(e, 11) ^ rotateRight(e, 25);
        const quint32 choose = (e & f) ^ (~e & g);
        const quint32 t1 = h + s1 + choose + RoundConstants[t] + w[t];
        const quint32 s0 = rotateRight(a, 2) ^ rotateRight(a, 13) ^ rotateRight(a, 22);
        const quint32 majority = (a & b) ^ (a & c) ^ (b & c);
        const quint32 t2 = s0 + majority;
        h = g;
        g = f;
        f = e;
        e = d + t1;
        d = c;
        c = b;
        b = a;
        a = t1 + t2;
    }
    state[0] += a;
    state[1] += b;
    state[2] += c;
    state[3] += d;
    state[4] += e;
    state[5] += f;
    state[6] += g;
    state[7] += h;
}

// The state after one 64-byte block of the key XORed with Pad.
State padState(const QByteArray &key, quint8 pad)
{
    quint32 block[16];
    for (int i = 0; i < 16; ++i) {
        quint32 word = 0;
        for (int k = 0; k < 4; ++k) {
            const int at = i * 4 + k;
            const quint8 byte = at < key.size() ? quint8(key[at]) : 0;
            word = (word << 8) | quint8(byte ^ pad);
        }
        block[i] = word;
    }
    State state = InitialState;
    compress(state, block);
    return state;
}

// The hash of a 32-byte message (a digest) that follows one 64-byte block
// already in State: one more block, holding the message and the padding of
// a 96-byte total.
void finishDigest(State &state, const State &digest)
{
    quint32 block[16];
    for (int i = 0; i < 8; ++i) {
        block[i] = digest[i];
    }
    block[8] = 0x80000000;
    for (int i = 9; i < 15; ++i) {
        block[i] = 0;
    }
    block[15] = (64 + 32) * 8;
    compress(state, block);
}

} // namespace

QByteArray pbkdf2Sha256(
    const QByteArray &Password, const QByteArray &Salt, int Iterations, int KeyLength)
{
    // A key longer than a block is hashed first (RFC 2104).
    const QByteArray key = Password.size() > 64
        ? QCryptographicHash::hash(Password, QCryptographicHash::Sha256)
        : Password;
    const State inner = padState(key, 0x36);
    const State outer = padState(key, 0x5c);
    QByteArray ipadKey(64, 0);
    QByteArray opadKey(64, 0);
    for (int i = 0; i < 64; ++i) {
        const quint8 byte = i < key.size() ? quint8(key[i]) : 0;
        ipadKey[i] = char(byte ^ 0x36);
        opadKey[i] = char(byte ^ 0x5c);
    }

    QByteArray result;
    for (quint32 blockIndex = 1; result.size() < KeyLength; ++blockIndex) {
        // The first round: HMAC over the salt and the block's index, of any
        // length, through the library's hash.
        const char index[4] = { char(blockIndex >> 24), char(blockIndex >> 16),
            char(blockIndex >> 8), char(blockIndex) };
        QCryptographicHash innerHash(QCryptographicHash::Sha256);
        innerHash.addData(ipadKey);
        innerHash.addData(Salt);
        innerHash.addData(QByteArrayView(index, 4));
        QCryptographicHash outerHash(QCryptographicHash::Sha256);
        outerHash.addData(opadKey);
        outerHash.addData(innerHash.result());
        const QByteArray first = outerHash.result();

        State u;
        for (int i = 0; i < 8; ++i) {
            u[i] = quint32(quint8(first[i * 4])) << 24 | quint32(quint8(first[i * 4 + 1])) << 16
                | quint32(quint8(first[i * 4 + 2])) << 8 | quint32(quint8(first[i * 4 + 3]));
        }
        State t = u;
        // Every further round hashes a 32-byte digest: two compressions
        // from the saved pad states.
        for (int round = 1; round < Iterations; ++round) {
            State innerState = inner;
            finishDigest(innerState, u);
            State outerState = outer;
            finishDigest(outerState, innerState);
            u = outerState;
            for (int i = 0; i < 8; ++i) {
                t[i] ^= u[i];
            }
        }
        for (int i = 0; i < 8; ++i) {
            result.append(char(t[i] >> 24));
            result.append(char(t[i] >> 16));
            result.append(char(t[i] >> 8));
            result.append(char(t[i]));
        }
    }
    result.truncate(KeyLength);
    return result;
}
