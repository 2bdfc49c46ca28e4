// Automatic numbering of the entries and the lookups in the entry lists.

#include "testutil.h"

#include <QImage>
#include <QPainter>
#include <QTest>

using namespace testutil;

namespace {

// A list as "number(col,row)" items separated by spaces.
QString listOf(const std::array<TNomer, TNomera::Capacity + 1> &list, quint16 count)
{
    QStringList items;
    for (quint16 i = 1; i <= count; ++i) {
        items << QStringLiteral("%1(%2,%3)").arg(list[i].Number).arg(list[i].Col).arg(list[i].Row);
    }
    return items.join(QLatin1Char(' '));
}

// A 64 x 47 grid dense with starts: rows 1..46 repeat "..#" (column 64 is a
// lone white column running down from row 1), row 47 holds Pairs of "..#"
// and walls after them. Row 1 gives 43 numbers (every white cell starts a
// down entry), rows 2..46 give 21 across numbers each, row 47 one per pair:
// 988 + Pairs numbers in all, the last at column 3 * Pairs - 2 of row 47.
QStringList denseGrid(int pairs)
{
    QString pattern;
    for (int col = 1; col <= 64; ++col) {
        pattern += col % 3 == 0 ? QLatin1Char('#') : QLatin1Char('.');
    }
    QStringList rows;
    for (int row = 1; row <= 46; ++row) {
        rows << pattern;
    }
    rows << pattern.left(3 * pairs) + QString(64 - 3 * pairs, QLatin1Char('#'));
    return rows;
}

const QColor Magenta(255, 0, 255);

} // namespace

class TestNumbering : public QObject
{
    Q_OBJECT

private slots:
    void numbersAndLists_data();
    void numbersAndLists();
    void defaultCluesAndState();
    void renumberingResetsCluesAndMarks();
    void allWallsNumbersEmpty();
    void lookups_data();
    void lookups();
    void limit999Succeeds();
    void limit1000Fails_data();
    void limit1000Fails();
};

void TestNumbering::numbersAndLists_data()
{
    QTest::addColumn<QStringList>("grid");
    QTest::addColumn<QString>("across");
    QTest::addColumn<QString>("down");

    QTest::newRow("open 3x3") << QStringList { "...", "...", "..." } << "1(1,1) 4(1,2) 5(1,3)"
                              << "1(1,1) 2(2,1) 3(3,1)";
    QTest::newRow("letters count as white") << QStringList { "аб", ".в" } << "1(1,1) 3(1,2)"
                                            << "1(1,1) 2(2,1)";
    QTest::newRow("lone cells start nothing") << QStringList { ".#..", "##.#" } << "1(3,1)"
                                              << "1(3,1)";
    QTest::newRow("across-only and down-only starts")
        << QStringList { "#..", "..#", "#.#" } << "1(2,1) 2(1,2)"
        << "1(2,1)";
}

void TestNumbering::numbersAndLists()
{
    QFETCH(QStringList, grid);
    QFETCH(QString, across);
    QFETCH(QString, down);
    TCrossWord crossword;
    setGrid(crossword, grid);

    QVERIFY(crossword.AutoNumber(nullptr));

    QCOMPARE(listOf(crossword.Nomera->Across, crossword.Nomera->AcrossCount), across);
    QCOMPARE(listOf(crossword.Nomera->Down, crossword.Nomera->DownCount), down);
    QVERIFY(crossword.Numbered);
}

void TestNumbering::defaultCluesAndState()
{
    TCrossWord crossword;
    setGrid(crossword, { "...", "...", "..." });
    crossword.SelAcross = 3;
    crossword.SelDown = 2;
    crossword.SelList = 2;

    QVERIFY(crossword.AutoNumber(nullptr));

    const TNomera &lists = *crossword.Nomera;
    QCOMPARE(lists.LastNumber, quint16(5));
    // "Гориз N" and "Верт N" in code page 1251.
    QCOMPARE(lists.Across[1].Clue, QByteArray("\xC3\xEE\xF0\xE8\xE7 1"));
    QCOMPARE(lists.Across[2].Clue, QByteArray("\xC3\xEE\xF0\xE8\xE7 4"));
    QCOMPARE(lists.Across[3].Clue, QByteArray("\xC3\xEE\xF0\xE8\xE7 5"));
    QCOMPARE(lists.Down[1].Clue, QByteArray("\xC2\xE5\xF0\xF2 1"));
    QCOMPARE(lists.Down[2].Clue, QByteArray("\xC2\xE5\xF0\xF2 2"));
    QCOMPARE(lists.Down[3].Clue, QByteArray("\xC2\xE5\xF0\xF2 3"));
    for (int i = 1; i <= 3; ++i) {
        QCOMPARE(lists.Across[i].Mark, quint8(0));
        QCOMPARE(lists.Down[i].Mark, quint8(0));
    }
    QCOMPARE(crossword.SelAcross, quint16(1));
    QCOMPARE(crossword.SelDown, quint16(1));
    QCOMPARE(crossword.SelList, quint8(1));
}

void TestNumbering::renumberingResetsCluesAndMarks()
{
    TCrossWord crossword;
    setGrid(crossword, { "#..", "..#", "#.#" });
    QVERIFY(crossword.AutoNumber(nullptr));
    crossword.Nomera->Across[1].Clue = cp("Столица");
    crossword.Nomera->Across[2].Mark = 1;
    crossword.Nomera->Down[1].Clue = cp("Река");
    crossword.Nomera->Down[1].Mark = 2;
    // Letters do not change the layout.
    crossword.Cells[2][1] = codeOf(QChar(u'я'));

    QVERIFY(crossword.AutoNumber(nullptr));

    const TNomera &lists = *crossword.Nomera;
    QCOMPARE(listOf(lists.Across, lists.AcrossCount), QStringLiteral("1(2,1) 2(1,2)"));
    QCOMPARE(listOf(lists.Down, lists.DownCount), QStringLiteral("1(2,1)"));
    QCOMPARE(lists.Across[1].Clue, defaultAcrossClue(1));
    QCOMPARE(lists.Across[2].Mark, quint8(0));
    QCOMPARE(lists.Down[1].Clue, defaultDownClue(1));
    QCOMPARE(lists.Down[1].Mark, quint8(0));
}

void TestNumbering::allWallsNumbersEmpty()
{
    TCrossWord crossword;
    setGrid(crossword, { "###", "###" });

    QVERIFY(crossword.AutoNumber(nullptr));

    QCOMPARE(crossword.Nomera->AcrossCount, quint16(0));
    QCOMPARE(crossword.Nomera->DownCount, quint16(0));
    QCOMPARE(crossword.Nomera->LastNumber, quint16(0));
    QVERIFY(crossword.Numbered);
    QCOMPARE(crossword.Nomera->FindAcross(1, 1), quint16(0));
    QCOMPARE(crossword.Nomera->FindDown(1, 1), quint16(0));
    QCOMPARE(crossword.Nomera->NumberAt(1, 1), quint16(0));
}

void TestNumbering::lookups_data()
{
    QTest::addColumn<int>("col");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("acrossIndex");
    QTest::addColumn<int>("downIndex");
    QTest::addColumn<int>("number");

    // On the grid of lookups(): across 1(2,2) 5(3,3) 6(3,4), down 2(3,2) 3(4,2) 4(1,3).
    QTest::newRow("across start") << 2 << 2 << 1 << 0 << 1;
    QTest::newRow("down-only start") << 3 << 2 << 0 << 1 << 2;
    QTest::newRow("last down start") << 4 << 2 << 0 << 2 << 3;
    QTest::newRow("down start in a later row") << 1 << 3 << 0 << 3 << 4;
    QTest::newRow("across start in row 3") << 3 << 3 << 2 << 0 << 5;
    QTest::newRow("last across start") << 3 << 4 << 3 << 0 << 6;
    QTest::newRow("row above both lists") << 3 << 1 << 0 << 0 << 0;
    QTest::newRow("row 0") << 2 << 0 << 0 << 0 << 0;
    QTest::newRow("row below the down list") << 1 << 4 << 0 << 0 << 0;
    QTest::newRow("row below both lists") << 3 << 5 << 0 << 0 << 0;
    QTest::newRow("white cell inside an entry") << 4 << 3 << 0 << 0 << 0;
    QTest::newRow("wall") << 2 << 3 << 0 << 0 << 0;
}

void TestNumbering::lookups()
{
    QFETCH(int, col);
    QFETCH(int, row);
    QFETCH(int, acrossIndex);
    QFETCH(int, downIndex);
    QFETCH(int, number);
    TCrossWord crossword;
    setGrid(crossword, { "####", "#...", ".#..", ".#.." });
    QVERIFY(crossword.AutoNumber(nullptr));
    const TNomera &lists = *crossword.Nomera;
    QCOMPARE(listOf(lists.Across, lists.AcrossCount), QStringLiteral("1(2,2) 5(3,3) 6(3,4)"));
    QCOMPARE(listOf(lists.Down, lists.DownCount), QStringLiteral("2(3,2) 3(4,2) 4(1,3)"));

    QCOMPARE(int(lists.FindAcross(quint8(col), quint8(row))), acrossIndex);
    QCOMPARE(int(lists.FindDown(quint8(col), quint8(row))), downIndex);
    QCOMPARE(int(lists.NumberAt(quint8(col), quint8(row))), number);
}

void TestNumbering::limit999Succeeds()
{
    TCrossWord crossword;
    setGrid(crossword, denseGrid(11));
    QImage image(300, 300, QImage::Format_RGB32);
    image.fill(Magenta);
    QPainter painter(&image);

    QVERIFY(crossword.AutoNumber(&painter));

    const TNomera &lists = *crossword.Nomera;
    QCOMPARE(lists.LastNumber, quint16(999));
    QCOMPARE(lists.DownCount, quint16(43));
    QCOMPARE(lists.AcrossCount, quint16(21 * 46 + 11));
    const TNomer &last = lists.Across[lists.AcrossCount];
    QCOMPARE(last.Number, quint16(999));
    QCOMPARE(last.Col, quint8(31));
    QCOMPARE(last.Row, quint8(47));
    QVERIFY(crossword.Numbered);
    // A successful numbering redraws the view.
    painter.end();
    QCOMPARE(image.pixelColor(4, 20), QColor(Qt::white));
}

void TestNumbering::limit1000Fails_data()
{
    QTest::addColumn<bool>("numberedBefore");
    QTest::newRow("never numbered") << false;
    QTest::newRow("numbered before") << true;
}

void TestNumbering::limit1000Fails()
{
    QFETCH(bool, numberedBefore);
    TCrossWord crossword;
    // One start more than the 1000th, which the scan must not reach.
    setGrid(crossword, denseGrid(13));
    crossword.Numbered = numberedBefore;
    crossword.Nomera->AddStart(1, 1, 3);
    crossword.Nomera->Across[1].Clue = cp("Старый вопрос");
    crossword.SelAcross = 7;
    crossword.SelDown = 3;
    crossword.SelList = 2;
    QImage image(300, 300, QImage::Format_RGB32);
    image.fill(Magenta);
    QPainter painter(&image);

    QVERIFY(!crossword.AutoNumber(&painter));

    const TNomera &lists = *crossword.Nomera;
    QCOMPARE(lists.LastNumber, quint16(1000));
    QCOMPARE(lists.DownCount, quint16(43));
    QCOMPARE(lists.AcrossCount, quint16(21 * 46 + 12));
    const TNomer &last = lists.Across[lists.AcrossCount];
    QCOMPARE(last.Number, quint16(1000));
    QCOMPARE(last.Col, quint8(34));
    QCOMPARE(last.Row, quint8(47));
    QCOMPARE(last.Clue, defaultAcrossClue(1000));
    QCOMPARE(lists.FindAcross(37, 47), quint16(0));
    // The old lists are gone even though numbering failed.
    QCOMPARE(lists.Across[1].Clue, defaultAcrossClue(1));
    QCOMPARE(crossword.Numbered, numberedBefore);
    QCOMPARE(crossword.SelAcross, quint16(7));
    QCOMPARE(crossword.SelDown, quint16(3));
    QCOMPARE(crossword.SelList, quint8(2));
    painter.end();
    QCOMPARE(image.pixelColor(4, 20), Magenta);
}

QTEST_MAIN(TestNumbering)
#include "tst_numbering.moc"
