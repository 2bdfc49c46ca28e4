#include "nomclass.h"

#include "cp1251.h"

namespace {

quint16 findIn(
    const std::array<TNomer, TNomera::Capacity + 1> &List, quint16 Count, quint8 Col, quint8 Row)
{
    if (Count == 0 || Row < List[1].Row || Row > List[Count].Row) {
        return 0;
    }
    for (quint16 i = 1; i <= Count; ++i) {
        if (List[i].Row > Row) {
            return 0;
        }
        if (List[i].Row == Row && List[i].Col == Col) {
            return i;
        }
    }
    return 0;
}

} // namespace

QByteArray defaultAcrossClue(quint16 Number)
{
    static const QByteArray prefix = toCp1251(QString::fromUtf8("Гориз "));
    return prefix + QByteArray::number(Number);
}

QByteArray defaultDownClue(quint16 Number)
{
    static const QByteArray prefix = toCp1251(QString::fromUtf8("Верт "));
    return prefix + QByteArray::number(Number);
}

TNomera::TNomera() = default;

void TNomera::AddStart(quint8 Col, quint8 Row, int StartKind)
{
    ++LastNumber;
    if (StartKind == 1 || StartKind == 3) {
        TNomer &entry = Across[++AcrossCount];
        entry = TNomer { LastNumber, Col, Row, defaultAcrossClue(LastNumber), 0 };
    }
    if (StartKind == 2 || StartKind == 3) {
        TNomer &entry = Down[++DownCount];
        entry = TNomer { LastNumber, Col, Row, defaultDownClue(LastNumber), 0 };
    }
}

quint16 TNomera::FindAcross(quint8 Col, quint8 Row) const
{
    return findIn(Across, AcrossCount, Col, Row);
}

quint16 TNomera::FindDown(quint8 Col, quint8 Row) const
{
    return findIn(Down, DownCount, Col, Row);
}

quint16 TNomera::NumberAt(quint8 Col, quint8 Row) const
{
    if (const quint16 i = FindAcross(Col, Row)) {
        return Across[i].Number;
    }
    if (const quint16 i = FindDown(Col, Row)) {
        return Down[i].Number;
    }
    return 0;
}
