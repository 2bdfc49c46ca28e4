// The cursor, the current word, the visible window and the number lists'
// selection and marks.

#include "testutil.h"

#include <QImage>
#include <QPainter>
#include <QTest>

#include <algorithm>

using namespace testutil;

namespace {

// Key codes handed to KeyDown; arrowTurnsWordInPlace also compares a row's key with ArrowLeft to
// choose which direction the cursor starts out preferring.
constexpr quint16 ArrowLeft = 37;
constexpr quint16 ArrowDown = 40;

// Across row 1 and row 3; down column 1 and column 3. (1,1), (3,1), (1,3) and
// (3,3) are crossings; (2,1), (4,1), (2,3), (4,3) lie in an across word only;
// (1,2) and (3,2) in a down word only.
const QStringList Crossings { "....", ".#.#", "...." };

// QRect built from two corner points keeps right() and bottom() equal to the given values, so
// view(1, 1, 10, 10) stands for the inclusive ten-by-ten cell range and compares exactly with
// viewOf.
QRect view(int left, int top, int right, int bottom)
{
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

// Packing the four view bounds into a QRect lets one QCOMPARE check them all and print both
// rectangles when they differ.
QRect viewOf(const TCrossWord &crossword)
{
    return view(crossword.ViewLeft, crossword.ViewTop, crossword.ViewRight, crossword.ViewBottom);
}

// Places the cursor on a cursor-less crossword with the given preference.
void placeCursor(TCrossWord &crossword, int col, int row, int direction = 0)
{
    // Direction is set before MoveCursor because the move also picks the current word, and the
    // findWord rows show 0 as no preference, 1 as across and 2 as down. The two checks catch a
    // refused move; a failing QCOMPARE returns only from this helper, but the failure is still
    // recorded for the test.
    crossword.Direction = quint8(direction);
    crossword.MoveCursor(quint8(col), quint8(row), nullptr);
    QCOMPARE(crossword.CursorCol, quint8(col));
    QCOMPARE(crossword.CursorRow, quint8(row));
}

// A grid with 20 across entries (one per row) and 2 down entries.
void numberedColumnPair(TCrossWord &crossword, const char *kind)
{
    // Twenty rows of two open cells: each row is a two-cell across word and each of the two
    // columns a twenty-cell down word, which gives the counts checked below. Kind is set after
    // numbering; the markCycling rows show that "crw" lets a click on the selected entry cycle its
    // mark while "mcr" only selects.
    setGrid(crossword, QStringList(20, QStringLiteral("..")));
    QVERIFY(crossword.AutoNumber(nullptr));
    QCOMPARE(crossword.Nomera->AcrossCount, quint16(20));
    QCOMPARE(crossword.Nomera->DownCount, quint16(2));
    crossword.Kind = kind;
}

// The fill of the cell shown at screen column c, row r, away from its
// outline, letter and number.
QColor fillAt(const QImage &image, int c, int r)
{
    // Cells are 30 pixels apart; 4 pixels in from the left and 20 down from the top misses the
    // number, the letter and the outline, so cell (1, 1) is sampled at (4, 20).
    return image.pixelColor((c - 1) * 30 + 4, (r - 1) * 30 + 20);
}

// The colour of the cursor frame's inner and outer left edges at cell (c, r).
QColor innerFrameAt(const QImage &image, int c, int r)
{
    // The inner sample is the cell's leftmost pixel column and the outer one the column just left
    // of it, so cell (2, 1) is read at (30, 15) and (29, 15).
    return image.pixelColor((c - 1) * 30, (r - 1) * 30 + 15);
}

QColor outerFrameAt(const QImage &image, int c, int r)
{
    return image.pixelColor((c - 1) * 30 - 1, (r - 1) * 30 + 15);
}

// As the tests use them: silver shades the current word, white fills other open cells, red is the
// cursor frame and black the plain outline left once the frame moves away.
const QColor Silver(192, 192, 192);
const QColor White(255, 255, 255);
const QColor Red(255, 0, 0);
const QColor Black(0, 0, 0);

} // namespace

// Slots ending in _data supply the rows that QTest runs the slot of the same name with.
class TestCursor : public QObject
{
    Q_OBJECT

private slots:
    void findWord_data();
    void findWord();
    void findWordKeepsPreviousWord();
    void arrowTurnsWordInPlace_data();
    void arrowTurnsWordInPlace();
    void moveCursorScrolls_data();
    void moveCursorScrolls();
    void moveCursorRefuses_data();
    void moveCursorRefuses();
    void moveCursorRedraws();
    void setView();
    void lettersModeOff();
    void entryAtCursor_data();
    void entryAtCursor();
    void entryAtCursorWithoutEntry();
    void clickClueList_data();
    void clickClueList();
    void markCycling_data();
    void markCycling();
    void undoMark();
    void clickBesideListForgetsMarkStep();
};

void TestCursor::findWord_data()
{
    // The word column holds the current word as start column,row then end column,row, or "none"
    // when the cursor cell has no word.
    QTest::addColumn<QStringList>("grid");
    QTest::addColumn<QPoint>("cursor");
    QTest::addColumn<int>("direction");
    QTest::addColumn<bool>("typing");
    QTest::addColumn<bool>("typeAcross");
    QTest::addColumn<QString>("word");

    // At a crossing with no preference, the down word is chosen.
    QTest::newRow("crossing, no preference: down")
        << Crossings << QPoint(1, 1) << 0 << false << false << "1,1-1,3";
    QTest::newRow("crossing, across preferred")
        << Crossings << QPoint(1, 1) << 1 << false << false << "1,1-4,1";
    QTest::newRow("crossing, down preferred")
        << Crossings << QPoint(3, 3) << 2 << false << false << "3,1-3,3";
    QTest::newRow("crossing mid-word, across preferred")
        << Crossings << QPoint(3, 3) << 1 << false << false << "1,3-4,3";
    // While typing, TypeAcross decides the word and outweighs the opposite Direction preference.
    QTest::newRow("typing across beats down preference")
        << Crossings << QPoint(3, 1) << 2 << true << true << "1,1-4,1";
    QTest::newRow("typing down beats across preference")
        << Crossings << QPoint(3, 1) << 1 << true << false << "3,1-3,3";
    // A cell in one word only gets that word whatever the preference or the typing direction.
    QTest::newRow("across only, down preferred")
        << Crossings << QPoint(4, 1) << 2 << false << false << "1,1-4,1";
    QTest::newRow("down only, across preferred")
        << Crossings << QPoint(1, 2) << 1 << false << false << "1,1-1,3";
    QTest::newRow("across only while typing down")
        << Crossings << QPoint(2, 3) << 0 << true << false << "1,3-4,3";
    // Cell (1, 1) has a wall to its right and below it and the grid edge on its other two sides,
    // so even with across preferred it has no word.
    QTest::newRow("walls on all four sides")
        << QStringList { ".#.", "##." } << QPoint(1, 1) << 1 << false << false << "none";
    // Letters count as open cells just as dots do; the wall in column 4 starts the word at column
    // 5, and the all-wall second row leaves no down word.
    QTest::newRow("walls end the word")
        << QStringList { ".а.#бв", "######" } << QPoint(5, 1) << 0 << false << false << "5,1-6,1";
}

void TestCursor::findWord()
{
    QFETCH(QStringList, grid);
    QFETCH(QPoint, cursor);
    QFETCH(int, direction);
    QFETCH(bool, typing);
    QFETCH(bool, typeAcross);
    QFETCH(QString, word);
    TCrossWord crossword;
    setGrid(crossword, grid);
    // The cursor fields are set directly instead of through MoveCursor, so that FindWord alone is
    // what is tested, with the typing state already in place.
    crossword.CursorCol = quint8(cursor.x());
    crossword.CursorRow = quint8(cursor.y());
    crossword.Direction = quint8(direction);
    crossword.Typing = typing;
    crossword.TypeAcross = typeAcross;

    crossword.FindWord();

    QCOMPARE(wordOf(crossword), word);
}

void TestCursor::findWordKeepsPreviousWord()
{
    TCrossWord crossword;
    setGrid(crossword, Crossings);
    placeCursor(crossword, 1, 1);
    QCOMPARE(wordOf(crossword), QStringLiteral("1,1-1,3"));

    // (2, 3) lies only in the row-3 across word, so the word changes, and PrevWord must then hold
    // the down word it replaced.
    crossword.MoveCursor(2, 3, nullptr);

    QCOMPARE(wordOf(crossword), QStringLiteral("1,3-4,3"));
    // PrevWord keeps the old word as start column, start row, end column and end row.
    const quint8 previous[4] = { 1, 1, 1, 3 };
    QVERIFY(std::equal(previous, previous + 4, crossword.PrevWord));
}

void TestCursor::arrowTurnsWordInPlace_data()
{
    QTest::addColumn<QPoint>("cursor");
    QTest::addColumn<int>("key");
    QTest::addColumn<QPoint>("cursorAfter");
    QTest::addColumn<int>("direction");
    QTest::addColumn<QString>("word");

    // The cursor cannot move, yet the word turns to the arrow's direction.
    QTest::newRow("Left at the left edge")
        << QPoint(1, 1) << int(ArrowLeft) << QPoint(1, 1) << 1 << "1,1-4,1";
    // At the bottom edge the down arrow cannot move the cursor; Direction still becomes 2 and the
    // word turns to column 3.
    QTest::newRow("Down at the bottom edge")
        << QPoint(3, 3) << int(ArrowDown) << QPoint(3, 3) << 2 << "3,1-3,3";
    // A wall stops the cursor; a crossing takes the arrow's direction.
    QTest::newRow("Down into a wall")
        << QPoint(2, 1) << int(ArrowDown) << QPoint(2, 1) << 2 << "1,1-4,1";
    // From (2, 1) the left arrow reaches the crossing (1, 1), which keeps the across word because
    // the arrow points across.
    QTest::newRow("Left onto a crossing")
        << QPoint(2, 1) << int(ArrowLeft) << QPoint(1, 1) << 1 << "1,1-4,1";
}

void TestCursor::arrowTurnsWordInPlace()
{
    QFETCH(QPoint, cursor);
    QFETCH(int, key);
    QFETCH(QPoint, cursorAfter);
    QFETCH(int, direction);
    QFETCH(QString, word);
    TCrossWord crossword;
    setGrid(crossword, Crossings);
    // The start preference is the opposite of the arrow's direction (down for ArrowLeft, across
    // for ArrowDown), so each row proves that the arrow turns the word. The 122 by 92 image holds
    // four 30-pixel columns and three rows; the full draw comes first so that the redraws done by
    // KeyDown can be checked.
    placeCursor(crossword, cursor.x(), cursor.y(), key == ArrowLeft ? 2 : 1);
    QImage image(122, 92, QImage::Format_RGB32);
    QPainter painter(&image);
    crossword.DrawView(&painter);

    crossword.KeyDown(quint16(key), &painter);

    QCOMPARE(QPoint(crossword.CursorCol, crossword.CursorRow), cursorAfter);
    QCOMPARE(int(crossword.Direction), direction);
    QCOMPARE(wordOf(crossword), word);
    // The picture shows the new word.
    painter.end();
    // Every open cell must be shaded exactly when InWord says it belongs to the new word; walls
    // are skipped because they have no such fill.
    for (int col = 1; col <= 4; ++col) {
        for (int row = 1; row <= 3; ++row) {
            if (crossword.Cells[col][row] != WallCell) {
                QCOMPARE(fillAt(image, col, row),
                    crossword.InWord(quint8(col), quint8(row)) ? Silver : White);
            }
        }
    }
    QCOMPARE(innerFrameAt(image, cursorAfter.x(), cursorAfter.y()), Red);
}

void TestCursor::moveCursorScrolls_data()
{
    // A cursor reaching the view's edge row or column scrolls the view by one cell, and a far
    // target scrolls until the cursor is one cell inside the edge, but never past the grid.
    QTest::addColumn<QRect>("viewBefore");
    QTest::addColumn<QList<QPoint>>("targets");
    QTest::addColumn<QRect>("viewAfter");
    QTest::addColumn<bool>("moved");

    // A 20 x 20 grid.
    QTest::newRow("to the right edge column")
        << view(1, 1, 10, 10) << QList<QPoint> { { 10, 5 } } << view(2, 1, 11, 10) << true;
    // The second move to column 20 asks for 11..21; the grid ends at column 20, so the view stops
    // at 11..20 with the cursor on its last column.
    QTest::newRow("on to the grid's last column")
        << view(1, 1, 10, 10) << QList<QPoint> { { 10, 5 }, { 20, 5 } } << view(11, 1, 20, 10)
        << true;
    // Column 1 can have no margin to its left, so the view goes back to start at column 1.
    QTest::newRow("far left, back to column 1")
        << view(11, 1, 20, 10) << QList<QPoint> { { 1, 5 } } << view(1, 1, 10, 10) << true;
    QTest::newRow("column 1 in a view at column 1 stays")
        << view(1, 1, 10, 10) << QList<QPoint> { { 1, 5 } } << view(1, 1, 10, 10) << false;
    QTest::newRow("to the left edge column")
        << view(5, 1, 14, 10) << QList<QPoint> { { 5, 5 } } << view(4, 1, 13, 10) << true;
    QTest::newRow("inside the margin") << view(1, 1, 10, 10) << QList<QPoint> { { 2, 2 }, { 9, 9 } }
                                       << view(1, 1, 10, 10) << false;
    QTest::newRow("to the bottom edge row")
        << view(1, 1, 10, 10) << QList<QPoint> { { 5, 10 } } << view(1, 2, 10, 11) << true;
    QTest::newRow("to the top edge row")
        << view(1, 11, 10, 20) << QList<QPoint> { { 5, 11 } } << view(1, 10, 10, 19) << true;
    QTest::newRow("both ways at once")
        << view(1, 1, 10, 10) << QList<QPoint> { { 10, 10 } } << view(2, 2, 11, 11) << true;
    QTest::newRow("far into the corner")
        << view(1, 1, 10, 10) << QList<QPoint> { { 20, 20 } } << view(11, 11, 20, 20) << true;
}

void TestCursor::moveCursorScrolls()
{
    QFETCH(QRect, viewBefore);
    QFETCH(QList<QPoint>, targets);
    QFETCH(QRect, viewAfter);
    QFETCH(bool, moved);
    // SetView with true, as setView shows, sets ViewMoved even when the bounds are unchanged;
    // clearing it afterwards leaves only the scrolling done by MoveCursor to be counted.
    TCrossWord crossword(20, 20);
    crossword.SetView(quint8(viewBefore.left()), quint8(viewBefore.top()),
        quint8(viewBefore.right()), quint8(viewBefore.bottom()), true, nullptr);
    QCOMPARE(viewOf(crossword), viewBefore);
    crossword.ViewMoved = false;

    for (const QPoint &target : targets) {
        crossword.MoveCursor(quint8(target.x()), quint8(target.y()), nullptr);
    }

    QCOMPARE(viewOf(crossword), viewAfter);
    QCOMPARE(crossword.ViewMoved, moved);
    // The cursor always reaches the last target, whether or not the view scrolled.
    QCOMPARE(QPoint(crossword.CursorCol, crossword.CursorRow), targets.last());
}

void TestCursor::moveCursorRefuses_data()
{
    QTest::addColumn<QPoint>("target");

    // The 4 by 4 grid has walls at (2, 2) and (4, 4); (4, 4) also lies outside the 1..3 view and
    // would force a scroll.
    QTest::newRow("wall") << QPoint(2, 2);
    QTest::newRow("wall at the view's edge") << QPoint(4, 4);
    // Column 5 is beyond the four-column grid and column 0 is before its first column.
    QTest::newRow("border column") << QPoint(5, 1);
    QTest::newRow("column 0") << QPoint(0, 1);
    QTest::newRow("the cursor cell itself") << QPoint(3, 3);
}

void TestCursor::moveCursorRefuses()
{
    QFETCH(QPoint, target);
    TCrossWord crossword;
    setGrid(crossword, { "....", ".#..", "....", "...#" });
    crossword.SetView(1, 1, 3, 3, true, nullptr);
    placeCursor(crossword, 3, 3);
    const QString word = wordOf(crossword);
    const QRect viewBefore = viewOf(crossword);
    // ViewMoved is set beforehand because a refused move must still clear it, as the last check
    // shows.
    crossword.ViewMoved = true;

    crossword.MoveCursor(quint8(target.x()), quint8(target.y()), nullptr);

    QCOMPARE(QPoint(crossword.CursorCol, crossword.CursorRow), QPoint(3, 3));
    QCOMPARE(wordOf(crossword), word);
    QCOMPARE(viewOf(crossword), viewBefore);
    QVERIFY(!crossword.ViewMoved);
}

void TestCursor::moveCursorRedraws()
{
    TCrossWord crossword;
    setGrid(crossword, Crossings);
    QImage image(122, 92, QImage::Format_RGB32);
    QPainter painter(&image);
    // The crossword starts with no cursor; the full draw gives the partial redraws done by
    // MoveCursor a picture to update.
    crossword.DrawView(&painter);

    crossword.MoveCursor(2, 1, &painter);
    // With no preference, (1, 3) gets the column-1 down word, so (1, 1) stays shaded while the
    // rest of row 1 turns white.
    crossword.MoveCursor(1, 3, &painter);
    painter.end();

    // The old word (row 1) lost its shading except where the new word
    // (column 1) runs; the frame left (2, 1) and stands on (1, 3).
    QCOMPARE(wordOf(crossword), QStringLiteral("1,1-1,3"));
    QCOMPARE(fillAt(image, 1, 1), Silver);
    QCOMPARE(fillAt(image, 1, 2), Silver);
    QCOMPARE(fillAt(image, 1, 3), Silver);
    QCOMPARE(fillAt(image, 2, 1), White);
    QCOMPARE(fillAt(image, 4, 1), White);
    QCOMPARE(fillAt(image, 2, 3), White);
    // Both pixels of the left edge at (2, 1) must be black again, so the whole width of the red
    // frame has been redrawn.
    QCOMPARE(innerFrameAt(image, 2, 1), Black);
    QCOMPARE(outerFrameAt(image, 2, 1), Black);
    QCOMPARE(innerFrameAt(image, 1, 3), Red);
}

void TestCursor::setView()
{
    TCrossWord crossword(20, 20);
    // On a fresh crossword these bounds differ from the current view, so even without the force
    // flag ViewMoved is set.
    crossword.SetView(1, 1, 10, 10, false, nullptr);
    QVERIFY(crossword.ViewMoved);
    crossword.ViewMoved = false;

    crossword.SetView(1, 1, 10, 10, false, nullptr);
    QVERIFY(!crossword.ViewMoved);
    crossword.SetView(1, 1, 10, 10, true, nullptr);
    QVERIFY(crossword.ViewMoved);

    crossword.ViewMoved = false;
    // Each of these views reaches outside the 20 by 20 grid by one cell: column 0, column 21, row
    // 0, row 21. Each is ignored even with the force flag, so the view stays put and ViewMoved
    // stays false.
    crossword.SetView(0, 1, 9, 10, true, nullptr);
    crossword.SetView(12, 1, 21, 10, true, nullptr);
    crossword.SetView(1, 0, 10, 9, true, nullptr);
    crossword.SetView(1, 12, 10, 21, true, nullptr);
    QCOMPARE(viewOf(crossword), view(1, 1, 10, 10));
    QVERIFY(!crossword.ViewMoved);
}

void TestCursor::lettersModeOff()
{
    TCrossWord crossword;
    setGrid(crossword, Crossings);
    QImage image(122, 92, QImage::Format_RGB32);
    QPainter painter(&image);
    crossword.DrawView(&painter);
    // (2, 1) lies only in the row-1 across word, so (3, 1) is shaded before letters mode is
    // switched off.
    crossword.MoveCursor(2, 1, &painter);
    crossword.Typing = true;
    QCOMPARE(fillAt(image, 3, 1), Silver);

    // Switching letters mode off drops the cursor to (0, 0), clears the word, PrevWord and Typing,
    // and repaints through the painter.
    crossword.SetLettersMode(false, &painter);

    QVERIFY(!crossword.LettersMode);
    QCOMPARE(QPoint(crossword.CursorCol, crossword.CursorRow), QPoint(0, 0));
    QCOMPARE(wordOf(crossword), QStringLiteral("none"));
    QCOMPARE(crossword.PrevWord[0], quint8(0));
    QVERIFY(!crossword.Typing);
    // A key without a cursor does nothing.
    crossword.KeyDown(keyOf(QChar(u'а')), &painter);
    QCOMPARE(gridOf(crossword), Crossings);

    // Back to letters: still no cursor until a click places one.
    crossword.SetLettersMode(true, &painter);
    QVERIFY(crossword.LettersMode);
    QCOMPARE(QPoint(crossword.CursorCol, crossword.CursorRow), QPoint(0, 0));
    painter.end();
    for (int col = 1; col <= 4; ++col) {
        // The repaint removed both the shading of row 1 and the red frame.
        QCOMPARE(fillAt(image, col, 1), White);
    }
    QCOMPARE(innerFrameAt(image, 2, 1), Black);
    QCOMPARE(outerFrameAt(image, 2, 1), Black);
}

void TestCursor::entryAtCursor_data()
{
    QTest::addColumn<QPoint>("cursor");
    QTest::addColumn<int>("direction");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("list");

    // Across 1(1,1) 3(1,3); down 1(1,1) 2(3,1).
    QTest::newRow("last cell of an across word") << QPoint(3, 1) << 1 << 1 << 1;
    // With no preference, (3, 3) gets the down word, which starts at (3, 1) as the second down
    // entry.
    QTest::newRow("last cell of a down word") << QPoint(3, 3) << 0 << 2 << 2;
    QTest::newRow("same cell, across") << QPoint(3, 3) << 1 << 2 << 1;
    QTest::newRow("inside an across-only word") << QPoint(2, 3) << 0 << 2 << 1;
    QTest::newRow("inside a down-only word") << QPoint(1, 2) << 1 << 1 << 2;
    // With no preference, the crossing (1, 1) gets the down word, so the down list is reported.
    QTest::newRow("first cell") << QPoint(1, 1) << 0 << 1 << 2;
}

void TestCursor::entryAtCursor()
{
    QFETCH(QPoint, cursor);
    QFETCH(int, direction);
    QFETCH(int, index);
    QFETCH(int, list);
    TCrossWord crossword;
    setGrid(crossword, { "...", ".#.", "..." });
    QVERIFY(crossword.AutoNumber(nullptr));
    placeCursor(crossword, cursor.x(), cursor.y(), direction);

    // The 99 starting values show that EntryAtCursor wrote both outputs.
    quint16 foundIndex = 99;
    quint8 foundList = 99;
    QVERIFY(crossword.EntryAtCursor(foundIndex, foundList));

    QCOMPARE(int(foundIndex), index);
    QCOMPARE(int(foundList), list);
}

void TestCursor::entryAtCursorWithoutEntry()
{
    TCrossWord crossword;
    setGrid(crossword, { "...", ".#.", "..#" });
    quint16 index = 0;
    quint8 list = 0;

    placeCursor(crossword, 2, 1);
    // Until AutoNumber has run there are no lists, so there is no entry even with a cursor on a
    // word.
    QVERIFY2(!crossword.EntryAtCursor(index, list), "not numbered");

    QVERIFY(crossword.AutoNumber(nullptr));
    crossword.CursorCol = 0;
    crossword.CursorRow = 0;
    QVERIFY2(!crossword.EntryAtCursor(index, list), "no cursor");

    // A cell with walls on every side has no word.
    crossword.Cells[1][3] = WallCell;
    crossword.Cells[2][3] = WallCell;
    crossword.Cells[3][3] = codeOf(QChar(u'к'));
    crossword.Cells[3][1] = WallCell;
    placeCursor(crossword, 3, 3);
    QCOMPARE(wordOf(crossword), QStringLiteral("3,2-3,3"));
    // A wall on (3, 2) leaves (3, 3) walled or at the grid edge on every side; FindWord must run
    // again so the word is recomputed from the edited cells.
    crossword.Cells[3][2] = WallCell;
    crossword.FindWord();
    QVERIFY2(!crossword.EntryAtCursor(index, list), "no word");

    // Lists that do not know the word's start cell give index 0.
    placeCursor(crossword, 2, 1, 1);
    QCOMPARE(wordOf(crossword), QStringLiteral("1,1-2,1"));
    // The lists were numbered before these edits, so the new word starting at (2, 1) has no entry;
    // EntryAtCursor still succeeds and reports index 0 in the across list.
    crossword.Cells[1][1] = WallCell;
    crossword.Cells[3][1] = EmptyCell;
    crossword.FindWord();
    QCOMPARE(wordOf(crossword), QStringLiteral("2,1-3,1"));
    index = 99;
    QVERIFY(crossword.EntryAtCursor(index, list));
    QCOMPARE(index, quint16(0));
    QCOMPARE(list, quint8(1));
}

void TestCursor::clickClueList_data()
{
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<int>("list");
    QTest::addColumn<bool>("result");
    QTest::addColumn<int>("selAcross");
    QTest::addColumn<int>("selDown");
    QTest::addColumn<int>("selList");

    // 20 across entries, 2 down; eight entries of 30 x 20 pixels to a row.
    QTest::newRow("last column, second row") << 239 << 25 << 1 << true << 16 << 1 << 1;
    // x = 240 gives a ninth column, which a row of eight entries does not have; a failed click
    // leaves the starting selection of 1, 1 and list 1.
    QTest::newRow("right of the list") << 240 << 25 << 1 << false << 1 << 1 << 1;
    QTest::newRow("second entry's first pixel") << 30 << 0 << 1 << true << 2 << 1 << 1;
    QTest::newRow("first entry's last pixel") << 29 << 19 << 1 << true << 1 << 1 << 1;
    // (90, 40) gives 2 * 8 + 3 + 1 = 20, the last across entry, while (120, 40) gives 21, beyond
    // it.
    QTest::newRow("third row") << 90 << 40 << 1 << true << 20 << 1 << 1;
    QTest::newRow("beyond the last entry") << 120 << 40 << 1 << false << 1 << 1 << 1;
    QTest::newRow("far below") << 0 << 2000 << 1 << false << 1 << 1 << 1;
    // The down list has two entries, so (30, 10) selects entry 2 and (60, 10), which gives 3,
    // fails.
    QTest::newRow("down list") << 30 << 10 << 2 << true << 1 << 2 << 2;
    QTest::newRow("beyond the down list") << 60 << 10 << 2 << false << 1 << 1 << 1;
}

void TestCursor::clickClueList()
{
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(int, list);
    QFETCH(bool, result);
    QFETCH(int, selAcross);
    QFETCH(int, selDown);
    QFETCH(int, selList);
    TCrossWord crossword;
    numberedColumnPair(crossword, "mcr");

    QCOMPARE(crossword.ClickClueList(x, y, quint8(list), nullptr), result);

    QCOMPARE(int(crossword.SelAcross), selAcross);
    QCOMPARE(int(crossword.SelDown), selDown);
    QCOMPARE(int(crossword.SelList), selList);
    // Under the "mcr" kind a click only selects, so the crossword is never marked modified.
    QVERIFY(!crossword.Modified);
}

void TestCursor::markCycling_data()
{
    QTest::addColumn<QByteArray>("kind");
    // Each click as index * 10 + list.
    QTest::addColumn<QList<int>>("clicks");
    QTest::addColumn<QList<int>>("marks"); // across 1, across 2, down 1 after the clicks
    QTest::addColumn<bool>("cycled");
    QTest::addColumn<bool>("modified");

    // Across 1 starts out selected in the active list, so the very first click on it already
    // cycles its mark; 1 stands for +, 2 for ? and 0 for none.
    QTest::newRow("finished: +") << QByteArray("crw") << QList<int> { 11 } << QList<int> { 1, 0, 0 }
                                 << true << true;
    QTest::newRow("finished: ?") << QByteArray("crw") << QList<int> { 11, 11 }
                                 << QList<int> { 2, 0, 0 } << true << true;
    QTest::newRow("finished: none again")
        << QByteArray("crw") << QList<int> { 11, 11, 11 } << QList<int> { 0, 0, 0 } << true << true;
    QTest::newRow("finished: another entry only selects")
        << QByteArray("crw") << QList<int> { 21 } << QList<int> { 0, 0, 0 } << false << false;
    QTest::newRow("finished: then cycles it")
        << QByteArray("crw") << QList<int> { 21, 21 } << QList<int> { 0, 1, 0 } << true << true;
    // Down 1 is already the selected down entry, but list 1 is active, so the first click only
    // switches lists and the second one cycles.
    QTest::newRow("finished: selected entry of the inactive list only selects")
        << QByteArray("crw") << QList<int> { 12 } << QList<int> { 0, 0, 0 } << false << false;
    QTest::newRow("finished: then cycles it")
        << QByteArray("crw") << QList<int> { 12, 12 } << QList<int> { 0, 0, 1 } << true << true;
    // A select after a cycle clears MarkCycled, yet Modified stays set from the cycle.
    QTest::newRow("finished: a select after a cycle")
        << QByteArray("crw") << QList<int> { 11, 21 } << QList<int> { 1, 0, 0 } << false << true;
    QTest::newRow("working: only selects") << QByteArray("mcr") << QList<int> { 11, 11, 11 }
                                           << QList<int> { 0, 0, 0 } << false << false;
}

void TestCursor::markCycling()
{
    QFETCH(QByteArray, kind);
    QFETCH(QList<int>, clicks);
    QFETCH(QList<int>, marks);
    QFETCH(bool, cycled);
    QFETCH(bool, modified);
    TCrossWord crossword;
    numberedColumnPair(crossword, kind.constData());

    for (int click : clicks) {
        QVERIFY(crossword.ClickClue(quint16(click / 10), quint8(click % 10), nullptr));
    }

    const TNomera &lists = *crossword.Nomera;
    QCOMPARE(QList<int>({ lists.Across[1].Mark, lists.Across[2].Mark, lists.Down[1].Mark }), marks);
    QCOMPARE(crossword.MarkCycled, cycled);
    QCOMPARE(crossword.Modified, modified);
    // The active list always follows the list of the last click.
    QCOMPARE(int(crossword.SelList), clicks.last() % 10);
}

void TestCursor::undoMark()
{
    TCrossWord crossword;
    numberedColumnPair(crossword, "crw");
    QVERIFY(crossword.ClickClue(1, 1, nullptr));
    QVERIFY(crossword.ClickClue(1, 1, nullptr));
    QCOMPARE(crossword.Nomera->Across[1].Mark, quint8(2));

    // A double click on the selected entry: its first press cycled ? to none.
    QVERIFY(crossword.ClickClueList(10, 10, 1, nullptr));
    QCOMPARE(crossword.Nomera->Across[1].Mark, quint8(0));
    // UndoMark restores the mark from before the last cycle and leaves MarkCycled and Modified
    // set.
    crossword.UndoMark(nullptr);
    QCOMPARE(crossword.Nomera->Across[1].Mark, quint8(2));
    QVERIFY(crossword.MarkCycled);
    QVERIFY(crossword.Modified);

    // A double click on another entry: the press only selected it.
    QVERIFY(crossword.ClickClueList(10, 10, 2, nullptr));
    crossword.UndoMark(nullptr);
    QCOMPARE(crossword.Nomera->Down[1].Mark, quint8(0));
    QCOMPARE(crossword.Nomera->Across[1].Mark, quint8(2));

    // A press beyond the last entry forgets an earlier mark step.
    QVERIFY(crossword.ClickClue(1, 2, nullptr));
    QVERIFY(crossword.MarkCycled);
    // (90, 0) gives index 4, beyond the two down entries, so the press fails and the step that set
    // down 1 to + is forgotten.
    QVERIFY(!crossword.ClickClueList(90, 0, 2, nullptr));
    crossword.UndoMark(nullptr);
    QCOMPARE(crossword.Nomera->Down[1].Mark, quint8(1));
}

void TestCursor::clickBesideListForgetsMarkStep()
{
    // A double click right of the entries must not take back the mark that
    // an earlier single click set.
    TCrossWord crossword;
    numberedColumnPair(crossword, "crw");
    QVERIFY(crossword.ClickClue(1, 1, nullptr));
    QCOMPARE(crossword.Nomera->Across[1].Mark, quint8(1));

    // x = 250 gives a ninth column, so the press misses every entry, returns false and forgets the
    // step, and UndoMark leaves the + set by the earlier click.
    QVERIFY(!crossword.ClickClueList(250, 10, 1, nullptr));
    crossword.UndoMark(nullptr);

    QCOMPARE(crossword.Nomera->Across[1].Mark, quint8(1));
}

// QTEST_MAIN supplies main and runs every private slot; the moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestCursor)
#include "tst_cursor.moc"
