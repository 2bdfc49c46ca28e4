#include "cp1251.h"

#include <QStringDecoder>
#include <QStringEncoder>

QString fromCp1251(const QByteArray &Bytes)
{
    QStringDecoder decoder("windows-1251");
    return decoder.decode(Bytes);
}

QByteArray toCp1251(const QString &Text, bool *Ok)
{
    QStringEncoder encoder("windows-1251");
    QByteArray bytes = encoder.encode(Text);
    if (Ok) {
        *Ok = !encoder.hasError();
    }
    return bytes;
}

bool isCp1251(QChar Character)
{
    if (Character.isSurrogate()) {
        return false;
    }
    bool ok = false;
    const QByteArray bytes = toCp1251(QString(Character), &ok);
    // 0x98 is the one unassigned byte; the decoder maps it to U+0098, which a
    // round trip would accept, so refuse C1 controls explicitly.
    return ok && bytes.size() == 1 && !(Character.unicode() >= 0x80 && Character.unicode() < 0xA0);
}
