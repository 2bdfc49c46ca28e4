// The main window: layout and scrolling, input on the grid, the editing
// tools, the number lists, the clue memo, the title and the status bar.

#include "crwprog.h"
#include "scriptedprompts.h"
#include "testutil.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QTemporaryDir>
#include <QtTest>

using namespace testutil;

namespace {

// Shorthand for QString::fromUtf8, so the Cyrillic literals of this file become the right
// characters.
QString u(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

// The memo text expected while the crossword has no numbering, or after its numbering is dropped.
const char *const NoClues = "Вопросы отсутствуют.";

// The 4 x 3 fixture. Across entries: 1 at (1,1), 3 at (3,2), 5 at (1,3);
// down entries: 1 at (1,1), 2 at (3,1), 4 at (4,2).
const QStringList Fixture = { "...#", ".#..", "...." };

// The pixel in the middle of a cell of the view (1-based screen cell).
QPoint cellPoint(int screenCol, int screenRow)
{
    // Cells are 30 pixels square with no margin, so screen cell (2,3) centres at (45,75). These
    // are cells of the view, so they differ from grid cells once the view has scrolled.
    return QPoint((screenCol - 1) * 30 + 15, (screenRow - 1) * 30 + 15);
}

// The pixel in the middle of the box of entry Index of a number list.
QPoint entryPoint(int index)
{
    // List boxes are 30 wide and 20 high, eight to a row. Entry 3 centres at (75,10), and entry
    // 14, the sixth box of the second row, centres at (165,30).
    return QPoint(((index - 1) % 8) * 30 + 15, ((index - 1) / 8) * 20 + 10);
}

// Whether the box of entry Index of a list picture wears the selection frame.
bool framed(TImage *list, int index)
{
    // Samples the box's top edge at its horizontal centre; entry 2 is read at (45,0). The frame is
    // recognised only by pure red at that pixel.
    const QPoint top(((index - 1) % 8) * 30 + 15, ((index - 1) / 8) * 20);
    return QColor(list->Picture().pixel(top)) == QColor(Qt::red);
}

// A mouse move over a control with the given buttons held.
void hover(QWidget *control, QPoint pos, Qt::MouseButtons buttons = Qt::NoButton)
{
    // Built by hand so the move can carry held buttons and any position, including points outside
    // the control, which the drag tests need.
    QMouseEvent event(
        QEvent::MouseMove, pos, control->mapToGlobal(pos), Qt::NoButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(control, &event);
}

// A double click as the platform delivers it to a control.
void doubleClick(QWidget *control, Qt::MouseButton button, QPoint pos)
{
    // The platform sends press, release, double-click, then release. The list tests rely on the
    // first press acting on its own, which is why a lone mouseDClick behaves differently further
    // down.
    QTest::mousePress(control, button, {}, pos);
    QTest::mouseRelease(control, button, {}, pos);
    QTest::mouseDClick(control, button, {}, pos);
    QTest::mouseRelease(control, button, {}, pos);
}

// Types Text into a control one character at a time, as the keyboard does:
// the key of each character carries the character as its text.
void typeText(QWidget *control, const QString &text)
{
    for (int i = 0; i < text.size(); ++i) {
        QString character = text.at(i);
        // A character outside the Basic Multilingual Plane arrives as a surrogate pair. Both
        // halves go into one event so the code point can be read whole.
        if (text.at(i).isHighSurrogate() && i + 1 < text.size()) {
            character += text.at(++i);
        }
        // toUcs4 on the one or two code units gives the code point; value(0) yields 0 for an empty
        // string.
        const uint point = character.toUcs4().value(0);
        // As Qt reports keys, a BMP character's key is its upper case, so ж is sent with the key
        // of Ж. A character beyond the BMP, such as U+1F600, keeps its code point as the key.
        const int key = point < 0x10000 ? QChar(point).toUpper().unicode() : int(point);
        QTest::sendKeyEvent(QTest::Click, control, Qt::Key(key), character, Qt::NoModifier);
    }
}

// The crossword's clue of entry Index of List (1 across, 2 down) as text.
QString clue(const TForm1 &form, int list, int index)
{
    // Lists are indexed from 1, as number() also uses them. The clue bytes are code page 1251, and
    // fromCp1251 turns them into text.
    const TNomera &nomera = *form.CrossWord->Nomera;
    return fromCp1251(list == 1 ? nomera.Across[index].Clue : nomera.Down[index].Clue);
}

} // namespace

// One main window with its scripted prompts. No dialogs are made, so its
// first activation offers no start menu.
struct Window
{
    // Records what the window asks instead of showing dialogs. Confirmations, Messages and Opened
    // collect the prompts, and ConfirmAnswers feeds answers in order. With nothing queued, a
    // question counts as declined, which modeChangeDeclinedKeepsTheNumbering relies on.
    TScriptedPrompts prompts;
    // Declared after prompts, so prompts is already built when the form receives it; members
    // initialise in declaration order.
    TForm1 form { prompts };
    TCrossWord &crossword() { return *form.CrossWord; }

    bool show()
    {
        form.show();
        // Waits until the window is active, so key presses sent to its window handle reach the
        // focused control.
        return QTest::qWaitForWindowActive(&form);
    }

    // Replaces the crossword by Rows, as opening a file refreshes the window.
    void load(const QStringList &rows)
    {
        // setGrid changes only the crossword. FormResize then lays out the picture and scroll bars
        // for the new grid, and SetImgNom brings the number lists and memo in line with it.
        setGrid(crossword(), rows);
        form.FormResize();
        form.SetImgNom();
    }

    // Numbers the crossword with the toolbar button and gives every entry a
    // clue of its own, shown as "across N" / "down N".
    void number()
    {
        // SpeedButton5 numbers the grid. Each clue is then overwritten so its text names its list
        // and index; for example, Down[3] holds "down 3".
        form.SpeedButton5->click();
        TNomera &nomera = *crossword().Nomera;
        for (int i = 1; i <= nomera.AcrossCount; ++i) {
            nomera.Across[i].Clue = cp("across ") + QByteArray::number(i);
        }
        for (int i = 1; i <= nomera.DownCount; ++i) {
            nomera.Down[i].Clue = cp("down ") + QByteArray::number(i);
        }
        // Called again so the memo shows the new clue of the selected entry, which number() leaves
        // at across 1.
        form.SetImgNom();
    }

    // The save buttons disabled, as after saving.
    void markSaved()
    {
        // changed() reads SpeedButton8. Disabling both save buttons lets a test see whether a
        // later action marks the crossword changed.
        form.SpeedButton8->setEnabled(false);
        form.SpeedButton10->setEnabled(false);
    }

    bool changed() const { return form.SpeedButton8->isEnabled(); }

    void clickCell(int screenCol, int screenRow, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mouseClick(form.Image1, button, {}, cellPoint(screenCol, screenRow));
    }

    // A key pressed while the window is active: it reaches the control that
    // holds the focus.
    void key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QString text;
        // Only printable ASCII and the Cyrillic block get text, in lower case as a key without
        // Shift produces. Arrows, F1 and the like carry no text.
        if ((key > 0x20 && key < 0x7F) || (key >= 0x400 && key < 0x500)) {
            text = QChar(key).toLower();
        }
        // Sent to the window handle rather than a widget, so the event takes the real route to
        // whichever control holds the focus.
        QTest::sendKeyEvent(QTest::Click, form.windowHandle(), Qt::Key(key), text, modifiers);
    }

    // Panels by index as the tests read them: 0 the hint, 1 the mode, 2 the brush, 3 a
    // column-and-row position.
    QString panel(int index) const { return form.StatusBar1->PanelText(index); }
};

// Each slot builds its own Window, so no state carries over from one test to the next.
class TestMainWindow : public QObject
{
    Q_OBJECT

private slots:
    // Layout and scrolling
    void layout_data();
    void layout();
    void viewSlidesBackWhenTheWindowGrows();
    void windowKeepsItsMinimumSize();
    void scrollBarMovesTheView();
    void scrollBarsFollowTheCursorWithoutRedrawing();
    void scrollBarKeysGoToTheGrid();

    // Keyboard on the grid
    void letterKeys_data();
    void letterKeys();
    void deleteKeys_data();
    void deleteKeys();
    void helpKey_data();
    void helpKey();
    void enterSelectsTheEntryUnderTheCursor_data();
    void enterSelectsTheEntryUnderTheCursor();

    // Mouse on the grid and the editing tools
    void dragPainting_data();
    void dragPainting();
    void mousePositionInTheStatusBar();
    void autoWalls();
    void modeChangeDeclinedKeepsTheNumbering();
    void modeChangeAcceptedDropsTheNumbering();
    void brushButton();
    void autoNumbering();
    void autoNumberingFailure();

    // Number lists
    void listClickSelectsAnEntry();
    void listClickCyclesMarksInAFinishedCrossword();
    void doubleClickSendsTheCursorToTheEntry();
    void doubleClickKeepsTheMarkOfAFinishedCrossword();
    void rightDoubleClickCyclesTheMark();

    // Clue memo and title
    void memoCommit_data();
    void memoCommit();
    void listClickStoresThePendingClue_data();
    void listClickStoresThePendingClue();
    void titleCommit_data();
    void titleCommit();
    void finishedCrosswordIsReadOnly();
    void memoInput_data();
    void memoInput();
    void titleInput_data();
    void titleInput();
    void pasteIntoTheMemo_data();
    void pasteIntoTheMemo();
    void memoTextSetAndGet();

    // Hints
    void statusHint_data();
    void statusHint();
    void loadedTitleKeptWhole();
    void memoGivesBackWhatItWasGiven();
    void emptyListIgnoresDoubleClicks();
    void smallestWindowShowsEveryControl_data();
    void smallestWindowShowsEveryControl();
};

// ---------------------------------------------------------------------------
// Layout and scrolling

void TestMainWindow::layout_data()
{
    // Each row loads an empty grid of the given size into a window of the given size. It then
    // lists the picture size, the shown cells, each scroll bar's visibility, maximum and length,
    // and the width of the hint panel.
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QSize>("client");
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QRect>("view"); // left, top, right, bottom as x1, y1, x2, y2
    QTest::addColumn<bool>("bar1Shown");
    QTest::addColumn<bool>("bar2Shown");
    QTest::addColumn<int>("bar1Max");
    QTest::addColumn<int>("bar2Max");
    QTest::addColumn<int>("bar1Width");
    QTest::addColumn<int>("bar2Height");
    QTest::addColumn<int>("hintWidth");

    // The QRect is built from corner points, so right and bottom are the last shown column and
    // row, inclusive.
    const auto view = [](int left, int top, int right, int bottom) {
        return QRect(QPoint(left, top), QPoint(right, bottom));
    };
    // Neither 390 nor 420 fits 240 x 300 of scroll bars.
    QTest::newRow("D: the start-up grid")
        << 13 << 14 << QSize(592, 399) << QSize(240, 300) << view(1, 1, 8, 10) << true << true << 6
        << 5 << 240 << 300 << 361;
    // The picture holds whole cells: 9 by 10 cells make 270 by 300. A 5 by 5 grid fits, both bars
    // hide, and their maxima drop to 1.
    QTest::newRow("A: fits both ways")
        << 5 << 5 << QSize(592, 399) << QSize(270, 300) << view(1, 1, 5, 5) << false << false << 1
        << 1 << 240 << 300 << 361;
    QTest::newRow("B: fits the horizontal bar")
        << 7 << 20 << QSize(592, 399) << QSize(240, 300) << view(1, 1, 7, 10) << false << true << 1
        << 11 << 240 << 300 << 361;
    // A shown bar's maximum is the first column or row that still fills the view. With 20 columns
    // and 9 shown it is 20 - 9 + 1 = 12; with 20 rows and 10 shown it is 11; the start-up grid
    // gives 13 - 8 + 1 = 6 and 14 - 10 + 1 = 5.
    QTest::newRow("C: fits the vertical bar")
        << 20 << 10 << QSize(592, 399) << QSize(270, 300) << view(1, 1, 9, 10) << true << false
        << 12 << 1 << 270 << 300 << 361;
    // gw = aw = 300 is no fit: the horizontal bar shows with nothing to scroll.
    QTest::newRow("C: as wide as the room")
        << 10 << 5 << QSize(610, 399) << QSize(300, 300) << view(1, 1, 10, 5) << true << false << 1
        << 1 << 300 << 300 << 375;
    // At 611 pixels wide, the room is wider than the 300-pixel grid and no bar shows. At 610 (the
    // row above) the bar shows although nothing can scroll.
    QTest::newRow("A: one pixel narrower than the room")
        << 10 << 5 << QSize(611, 399) << QSize(300, 300) << view(1, 1, 10, 5) << false << false << 1
        << 1 << 270 << 300 << 375;
    // gh = ah = 300 is no fit either; the vertical bar takes the picture's height.
    QTest::newRow("B: as high as the room")
        << 5 << 10 << QSize(592, 379) << QSize(240, 300) << view(1, 1, 5, 10) << false << true << 1
        << 1 << 240 << 300 << 361;
}

void TestMainWindow::layout()
{
    QFETCH(int, columns);
    QFETCH(int, rows);
    QFETCH(QSize, client);
    QFETCH(QSize, picture);
    QFETCH(QRect, view);
    QFETCH(bool, bar1Shown);
    QFETCH(bool, bar2Shown);
    QFETCH(int, bar1Max);
    QFETCH(int, bar2Max);
    QFETCH(int, bar1Width);
    QFETCH(int, bar2Height);
    QFETCH(int, hintWidth);

    // The grid is loaded before the resize, so FormResize lays out the new grid.
    Window w;
    TForm1 &form = w.form;
    w.load(QStringList(rows, QString(columns, QLatin1Char('.'))));
    form.resize(client);
    // FormResize is called directly, so the layout is in place for the checks without showing the
    // window or waiting for a resize event.
    form.FormResize();
    QCOMPARE(form.size(), client);

    const TCrossWord &c = w.crossword();
    QCOMPARE(form.Image1->Picture().size(), picture);
    QCOMPARE(form.Image1->size(), picture);
    // The picture's top left corner does not move with the window size.
    QCOMPARE(form.Image1->pos(), QPoint(307, 54));
    QCOMPARE(QRect(QPoint(c.ViewLeft, c.ViewTop), QPoint(c.ViewRight, c.ViewBottom)), view);
    QCOMPARE(!form.ScrollBar1->isHidden(), bar1Shown);
    QCOMPARE(!form.ScrollBar2->isHidden(), bar2Shown);
    QCOMPARE(form.ScrollBar1->maximum(), bar1Max);
    QCOMPARE(form.ScrollBar2->maximum(), bar2Max);
    // Each bar's value is the first shown column or row.
    QCOMPARE(form.ScrollBar1->value(), view.left());
    QCOMPARE(form.ScrollBar2->value(), view.top());
    // The bars hang off the window's edges: the horizontal one 38 pixels above the bottom, the
    // vertical one 18 from the right, each 17 pixels thick.
    QCOMPARE(form.ScrollBar1->geometry(), QRect(307, client.height() - 38, bar1Width, 17));
    QCOMPARE(form.ScrollBar2->geometry(), QRect(client.width() - 18, 54, 17, bar2Height));
    QCOMPARE(form.StatusBar1->PanelWidth(0), hintWidth);

    // The grid is drawn; where the picture is larger than the grid, the
    // button face shows beyond the grid's closing line.
    const QImage &image = form.Image1->Picture();
    const QColor face = form.palette().button().color();
    // The first cell's centre is white, so the grid is really drawn, not just sized.
    QCOMPARE(QColor(image.pixel(15, 15)), QColor(Qt::white));
    const int gridWidth = columns * 30;
    const int gridHeight = rows * 30;
    // The closing line lies at x = columns * 30. In the 5 by 5 row, the picture is 270 wide and
    // the grid 150, so (150,5) is black while (151,5) and (269,5) show the button face.
    if (picture.width() > gridWidth) {
        QCOMPARE(QColor(image.pixel(gridWidth, 5)), QColor(Qt::black));
        QCOMPARE(QColor(image.pixel(gridWidth + 1, 5)), face);
        QCOMPARE(QColor(image.pixel(picture.width() - 1, 5)), face);
    }
    if (picture.height() > gridHeight) {
        QCOMPARE(QColor(image.pixel(5, gridHeight)), QColor(Qt::black));
        QCOMPARE(QColor(image.pixel(5, gridHeight + 1)), face);
        QCOMPARE(QColor(image.pixel(5, picture.height() - 1)), face);
    }
}

void TestMainWindow::viewSlidesBackWhenTheWindowGrows()
{
    Window w;
    TForm1 &form = w.form;
    form.resize(592, 399);
    form.FormResize();
    form.ScrollBar1->setValue(6);
    QCOMPARE(w.crossword().ViewLeft, 6);
    // The start-up grid has 13 columns and 8 show at 592 pixels, so a bar value of 6 shows columns
    // 6 to 13.
    QCOMPARE(w.crossword().ViewRight, 13);

    // Eleven columns now: the view keeps ending at the last column.
    form.resize(682, 399);
    form.FormResize();
    // Eleven columns from 6 would pass column 13, so the view slides back to start at 13 - 11 + 1
    // = 3. The bar's maximum and value follow.
    QCOMPARE(w.crossword().ViewLeft, 3);
    QCOMPARE(w.crossword().ViewRight, 13);
    QCOMPARE(form.ScrollBar1->maximum(), 3);
    QCOMPARE(form.ScrollBar1->value(), 3);

    // Narrower again: the first column stays, the far edge moves.
    form.resize(592, 399);
    // Shrinking keeps ViewLeft and cuts from the right: 8 columns from 3 end at 10, and the
    // maximum returns to 13 - 8 + 1 = 6.
    form.FormResize();
    QCOMPARE(w.crossword().ViewLeft, 3);
    QCOMPARE(w.crossword().ViewRight, 10);
    QCOMPARE(form.ScrollBar1->maximum(), 6);
}

void TestMainWindow::windowKeepsItsMinimumSize()
{
    Window w;
    QVERIFY(w.show());
    w.form.resize(300, 200);
    // QTRY_VERIFY polls because the window system may apply the minimum size after the request. A
    // request for 300 by 200 must end at least 450 by 250.
    QTRY_VERIFY(w.form.width() >= 450 && w.form.height() >= 250);
}

void TestMainWindow::scrollBarMovesTheView()
{
    Window w;
    TForm1 &form = w.form;
    form.resize(592, 399);
    form.FormResize();
    // A reference to the live picture, so later reads see every redraw.
    QImage &picture = form.Image1->Picture();

    // Muted: nothing moves and nothing is drawn.
    picture.setPixel(15, 15, qRgb(1, 2, 3));
    // A nonzero Tag mutes the bar's handler. The bar's value becomes 4, yet ViewLeft stays 1 and
    // the marker pixel survives.
    form.ScrollBar1->Tag = 1;
    form.ScrollBar1->setValue(4);
    form.ScrollBar1->Tag = 0;
    QCOMPARE(w.crossword().ViewLeft, 1);
    QCOMPARE(picture.pixel(15, 15), qRgb(1, 2, 3));

    // The user's move: the view starts at the bar's position and keeps its size.
    form.ScrollBar1->setValue(5);
    // Eight columns from 5 end at 12, and the redraw paints the first cell white over the marker.
    QCOMPARE(w.crossword().ViewLeft, 5);
    QCOMPARE(w.crossword().ViewRight, 12);
    QCOMPARE(QColor(picture.pixel(15, 15)), QColor(Qt::white));
    form.ScrollBar2->setValue(5);
    // Vertically the view keeps its 10 rows, 5 to 14.
    QCOMPARE(w.crossword().ViewTop, 5);
    QCOMPARE(w.crossword().ViewBottom, 14);
}

void TestMainWindow::scrollBarsFollowTheCursorWithoutRedrawing()
{
    Window w;
    TForm1 &form = w.form;
    QVERIFY(w.show());
    form.resize(592, 399);
    form.FormResize();

    // A change of a bar's position that reaches its handler unmuted would
    // draw the view a second time; record the tag every change met.
    QList<int> tags;
    // Records the Tag at each change of value. A 0 would mean the form moved a bar without muting
    // it, so the view would be drawn twice.
    connect(
        form.ScrollBar1, &QScrollBar::valueChanged, &form, [&] { tags << form.ScrollBar1->Tag; });
    connect(
        form.ScrollBar2, &QScrollBar::valueChanged, &form, [&] { tags << form.ScrollBar2->Tag; });

    // A click on the last shown column scrolls the view by one.
    w.clickCell(8, 1);
    // Screen column 8 is the last shown one, so the click scrolls the view by one column, with a
    // single muted change of the bar. ViewMoved is clear afterwards.
    QCOMPARE(w.crossword().ViewLeft, 2);
    QCOMPARE(form.ScrollBar1->value(), 2);
    QCOMPARE(tags, QList<int>({ 1 }));
    QVERIFY(!w.crossword().ViewMoved);

    // Keys: to the last column and down past the last shown row.
    for (int i = 0; i < 6; ++i) {
        // Six Right presses are enough to reach column 13, the last. The cursor stops there, and
        // the view ends at it, starting at 13 - 8 + 1 = 6.
        w.key(Qt::Key_Right);
    }
    QCOMPARE(w.crossword().CursorCol, 13);
    QCOMPARE(w.crossword().ViewLeft, 6);
    QCOMPARE(form.ScrollBar1->value(), 6);
    for (int i = 0; i < 10; ++i) {
        // Ten Down presses take the cursor from row 1 to row 11. ViewTop ends at 3, so rows 3 to
        // 12 show and a row stays visible below the cursor, as with the click on column 8.
        w.key(Qt::Key_Down);
    }
    QCOMPARE(w.crossword().CursorRow, 11);
    QCOMPARE(w.crossword().ViewTop, 3);
    QCOMPARE(form.ScrollBar2->value(), 3);
    QCOMPARE(form.ScrollBar1->maximum(), 6);
    QCOMPARE(form.ScrollBar2->maximum(), 5);
    // Every change of the bars must have been muted, and both Tags must be back to 0 so that later
    // moves by the user act.
    QVERIFY(!tags.isEmpty());
    QVERIFY(!tags.contains(0));
    QCOMPARE(form.ScrollBar1->Tag, 0);
    QCOMPARE(form.ScrollBar2->Tag, 0);
}

void TestMainWindow::scrollBarKeysGoToTheGrid()
{
    Window w;
    TForm1 &form = w.form;
    QVERIFY(w.show());
    // The click puts the cursor on (1,1). The keys below, sent to the bars, must act on the grid
    // as if the grid held the focus.
    w.clickCell(1, 1);
    form.ScrollBar1->setFocus();
    // Right puts the cursor on (2,1) and turns its word across. F then types а there and advances
    // to (3,1), and Down gives (3,2).
    QTest::keyClick(form.ScrollBar1, Qt::Key_Right);
    QTest::keyClick(form.ScrollBar1, Qt::Key_F);
    QTest::keyClick(form.ScrollBar2, Qt::Key_Down);
    // The bars did not act on the keys themselves.
    QCOMPARE(form.ScrollBar1->value(), 1);
    QCOMPARE(form.ScrollBar2->value(), 1);
    QCOMPARE(gridOf(w.crossword()).at(0).left(3), u(".а."));
    QCOMPARE(w.crossword().CursorCol, 3);
    QCOMPARE(w.crossword().CursorRow, 2);
    // Panel 3 reads column, then row.
    QCOMPARE(w.panel(3), u("3, 2"));
}

// ---------------------------------------------------------------------------
// Keyboard on the grid

void TestMainWindow::letterKeys_data()
{
    // An empty expected string means the key must leave the cell empty and the crossword
    // unchanged.
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<QString>("typed"); // empty: nothing

    const Qt::KeyboardModifiers none = Qt::NoModifier;
    const Qt::KeyboardModifiers shift = Qt::ShiftModifier;
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
    // Latin F and Cyrillic А share a key, so both type а; the grid shows letters in lower case.
    QTest::newRow("Latin F") << int(Qt::Key_F) << none << u("а");
    QTest::newRow("Cyrillic А") << 0x410 << none << u("а");
    QTest::newRow("Cyrillic Я") << 0x42F << none << u("я");
    QTest::newRow("Cyrillic Ж") << 0x416 << none << u("ж");
    // Semicolon types ж because it is the key of Ж.
    QTest::newRow("semicolon, the key of Ж") << int(Qt::Key_Semicolon) << none << u("ж");
    // Alt is not looked at, so Alt+F types like F.
    QTest::newRow("Alt+F") << int(Qt::Key_F) << Qt::KeyboardModifiers(Qt::AltModifier) << u("а");
    // ё has no virtual-key code, so it types nothing.
    QTest::newRow("ё") << 0x401 << none << QString();
    QTest::newRow("Shift+F") << int(Qt::Key_F) << shift << QString();
    QTest::newRow("Ctrl+F") << int(Qt::Key_F) << ctrl << QString();
    QTest::newRow("Shift+Cyrillic А") << 0x410 << shift << QString();
    QTest::newRow("Ctrl+Cyrillic А") << 0x410 << ctrl << QString();
    // Digits, Space, Backspace and Escape have codes but type no letter.
    QTest::newRow("digit") << int(Qt::Key_1) << none << QString();
    QTest::newRow("Space") << int(Qt::Key_Space) << none << QString();
    QTest::newRow("Backspace") << int(Qt::Key_Backspace) << none << QString();
    QTest::newRow("Escape") << int(Qt::Key_Escape) << none << QString();
}

void TestMainWindow::letterKeys()
{
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(QString, typed);

    Window w;
    QVERIFY(w.show());
    // Marked saved so that changed() tells whether this key alone changed anything.
    w.markSaved();

    // No cursor yet: nothing is typed.
    w.key(key, modifiers);
    // With no cursor, nothing is typed and the position panel reads 0, 0.
    QCOMPARE(gridOf(w.crossword()).at(0).at(0), QLatin1Char('.'));
    QCOMPARE(w.panel(3), u("0, 0"));

    // The click puts the cursor on (1,1) with the down word, so a typed letter moves the cursor to
    // (1,2).
    w.clickCell(1, 1);
    w.key(key, modifiers);
    const TCrossWord &c = w.crossword();
    if (typed.isEmpty()) {
        QCOMPARE(c.Cells[1][1], EmptyCell);
        QCOMPARE(c.CursorRow, 1);
        QCOMPARE(w.panel(3), u("1, 1"));
        QVERIFY(!w.changed());
    } else {
        QCOMPARE(c.Cells[1][1], codeOf(typed.at(0)));
        // The cursor advanced down the word it stood in.
        QCOMPARE(c.CursorCol, 1);
        QCOMPARE(c.CursorRow, 2);
        QCOMPARE(w.panel(3), u("1, 2"));
        QVERIFY(w.changed());
        // The second save button is enabled along with the first.
        QVERIFY(w.form.SpeedButton10->isEnabled());
    }
}

void TestMainWindow::deleteKeys_data()
{
    // In the 3 by 3 grid, row 1 is the across word абв. Each key acts with the cursor on (1,1) and
    // that word selected.
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<QStringList>("grid");

    // Plain Delete clears only the cursor's cell.
    QTest::newRow("Delete") << int(Qt::Key_Delete) << Qt::KeyboardModifiers()
                            << QStringList { ".бв", "г#д", "ежз" };
    // Shift+Delete clears only the letters that no down word shares. а and в start three-letter
    // down words, but column 2 is cut by the wall at (2,2), so only б goes.
    QTest::newRow("Shift+Delete: crossing letters stay")
        << int(Qt::Key_Delete) << Qt::KeyboardModifiers(Qt::ShiftModifier)
        << QStringList { "а.в", "г#д", "ежз" };
    // Ctrl+Delete clears every cell of the word, crossings included.
    QTest::newRow("Ctrl+Delete: the whole word")
        << int(Qt::Key_Delete) << Qt::KeyboardModifiers(Qt::ControlModifier)
        << QStringList { "...", "г#д", "ежз" };
    // With both held, Shift decides, matching the 1000 that keyNumberOf gives to Ctrl+Shift.
    QTest::newRow("Ctrl+Shift+Delete: Shift counts")
        << int(Qt::Key_Delete) << (Qt::ShiftModifier | Qt::ControlModifier)
        << QStringList { "а.в", "г#д", "ежз" };
}

void TestMainWindow::deleteKeys()
{
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(QStringList, grid);

    Window w;
    QVERIFY(w.show());
    w.load({ "абв", "г#д", "ежз" });
    w.markSaved();
    // The cursor on the first cell of the across word of row 1.
    w.clickCell(1, 1);
    // Right then Left brings the cursor back to (1,1) with the across word, as WordRight = 3
    // confirms; the click alone chose the down word.
    w.key(Qt::Key_Right);
    w.key(Qt::Key_Left);
    QCOMPARE(w.crossword().CursorCol, 1);
    QCOMPARE(w.crossword().WordRight, 3);

    w.key(key, modifiers);
    QCOMPARE(gridOf(w.crossword()), grid);
    QVERIFY(w.changed());
}

void TestMainWindow::helpKey_data()
{
    // F1 must open help with any of these modifiers.
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::newRow("F1") << Qt::KeyboardModifiers();
    QTest::newRow("Shift+F1") << Qt::KeyboardModifiers(Qt::ShiftModifier);
    QTest::newRow("Ctrl+F1") << Qt::KeyboardModifiers(Qt::ControlModifier);
    QTest::newRow("Alt+F1") << Qt::KeyboardModifiers(Qt::AltModifier);
}

void TestMainWindow::helpKey()
{
    QFETCH(Qt::KeyboardModifiers, modifiers);

    Window w;
    QVERIFY(w.show());
    w.markSaved();
    w.clickCell(1, 1);
    w.key(Qt::Key_F1, modifiers);
    // Help opens once, and F1 neither types a letter nor marks the crossword changed.
    QCOMPARE(w.prompts.Opened.size(), 1);
    QCOMPARE(w.crossword().Cells[1][1], EmptyCell);
    QVERIFY(!w.changed());
    QCOMPARE(w.panel(3), u("1, 1"));

    // The same key in the memo and in the title edit.
    w.number();
    // The memo holds across 1 after number(). F1 there and in the title field must open help each
    // time and leave the memo's text as it was.
    w.form.Memo1->setFocus();
    QTest::keyClick(w.form.Memo1, Qt::Key_F1, modifiers);
    // keyClick delivers straight to Edit1, even though the memo holds the focus.
    QTest::keyClick(w.form.Edit1, Qt::Key_F1, modifiers);
    QCOMPARE(w.prompts.Opened.size(), 3);
    QCOMPARE(w.form.GetMemoText(), u("across 1"));
}

void TestMainWindow::enterSelectsTheEntryUnderTheCursor_data()
{
    // A list of 0 means nothing new is selected, so the selection stays on across entry 1, where
    // number() leaves it.
    QTest::addColumn<bool>("numbered");
    QTest::addColumn<QPoint>("cell");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<int>("list"); // 0: nothing selected
    QTest::addColumn<int>("index");

    const Qt::KeyboardModifiers none = Qt::NoModifier;
    // (3,2) lies in the across word 3 and the down word 2; a click picks down.
    QTest::newRow("down entry") << true << QPoint(3, 2) << none << 2 << 2;
    // (2,3) lies only in across number 5, the third across entry, hence index 3. Selection goes by
    // list position, not by printed number.
    QTest::newRow("across entry") << true << QPoint(2, 3) << none << 1 << 3;
    // (2,1) lies only in across 1, which is already selected; Enter must still select it and show
    // its clue.
    QTest::newRow("the entry already selected") << true << QPoint(2, 1) << none << 1 << 1;
    // Enter with Shift or Ctrl selects nothing.
    QTest::newRow("Shift+Enter") << true << QPoint(3, 2) << Qt::KeyboardModifiers(Qt::ShiftModifier)
                                 << 0 << 0;
    QTest::newRow("Ctrl+Enter") << true << QPoint(3, 2)
                                << Qt::KeyboardModifiers(Qt::ControlModifier) << 0 << 0;
    // Without numbering there is nothing to select.
    QTest::newRow("unnumbered") << false << QPoint(3, 2) << none << 0 << 0;
}

void TestMainWindow::enterSelectsTheEntryUnderTheCursor()
{
    QFETCH(bool, numbered);
    QFETCH(QPoint, cell);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(int, list);
    QFETCH(int, index);

    Window w;
    TForm1 &form = w.form;
    QVERIFY(w.show());
    w.load(Fixture);
    if (numbered) {
        w.number();
    }
    w.markSaved();
    // The memo text before the key, to show it stays put when nothing is selected.
    const QString memo = form.GetMemoText();
    w.clickCell(cell.x(), cell.y());
    w.key(Qt::Key_Return, modifiers);

    const TCrossWord &c = w.crossword();
    if (list == 0) {
        QCOMPARE(c.SelList, 1);
        QCOMPARE(c.SelAcross, 1);
        QCOMPARE(form.GetMemoText(), memo);
    } else {
        QCOMPARE(int(c.SelList), list);
        QCOMPARE(int(list == 1 ? c.SelAcross : c.SelDown), index);
        QCOMPARE(form.GetMemoText(), clue(form, list, index));
        // The frame appears on the chosen list's box, and the other list shows none on its first
        // box.
        QCOMPARE(framed(form.Image2, list == 1 ? index : 1), list == 1);
        QCOMPARE(framed(form.Image3, list == 2 ? index : 1), list == 2);
    }
    // The frame that number() put on across 1 must be erased when another across entry takes it.
    if (list == 1 && index != 1) {
        QVERIFY(!framed(form.Image2, 1));
    }
    // Selecting an entry is not a change to the crossword.
    QVERIFY(!w.changed());
}

// ---------------------------------------------------------------------------
// Mouse on the grid and the editing tools

void TestMainWindow::dragPainting_data()
{
    QTest::addColumn<bool>("whiteBrush");
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("startWithWalls");
    QTest::addColumn<QStringList>("grid");

    // Pressed at (1,1), dragged over (2,1) to (3,2).
    const QStringList painted = { "##..", "..#.", "...." };
    // Cells (1,1), (2,1) and (3,2) are the ones painted. emptied is painted's exact opposite,
    // because those cases start from an all-wall grid.
    const QStringList emptied = { "..##", "##.#", "####" };
    // The black brush makes walls with the left button and empties cells with the right; the white
    // brush swaps the two.
    QTest::newRow("black brush, left: walls") << false << int(Qt::LeftButton) << false << painted;
    QTest::newRow("black brush, right: empty cells")
        << false << int(Qt::RightButton) << true << emptied;
    QTest::newRow("white brush, left: empty cells")
        << true << int(Qt::LeftButton) << true << emptied;
    QTest::newRow("white brush, right: walls") << true << int(Qt::RightButton) << false << painted;
    // The press counts as a second button; the drag paints nothing.
    QTest::newRow("black brush, middle")
        << false << int(Qt::MiddleButton) << true << QStringList { ".###", "####", "####" };
    // Only the pressed cell flips, as with the right button: the black brush empties (1,1) of an
    // all-wall grid, and the white brush walls it in an empty grid.
    QTest::newRow("white brush, middle")
        << true << int(Qt::MiddleButton) << false << QStringList { "#...", "....", "...." };
}

void TestMainWindow::dragPainting()
{
    QFETCH(bool, whiteBrush);
    QFETCH(int, button);
    QFETCH(bool, startWithWalls);
    QFETCH(QStringList, grid);

    Window w;
    TForm1 &form = w.form;
    QVERIFY(w.show());
    w.load(startWithWalls ? QStringList { "####", "####", "####" }
                          : QStringList { "....", "....", "...." });
    // SpeedButton2 switches from letters to walls, and panel 1 names the mode.
    form.SpeedButton2->click();
    QCOMPARE(w.panel(1), u("Стенки"));
    if (whiteBrush) {
        // SpeedButton3 toggles the brush, and panel 2 names it.
        form.SpeedButton3->click();
        QCOMPARE(w.panel(2), u("Белый"));
    }
    w.markSaved();

    const auto mouseButton = Qt::MouseButton(button);
    QTest::mousePress(form.Image1, mouseButton, {}, cellPoint(1, 1));
    QTest::mouseMove(form.Image1, cellPoint(2, 1));
    QTest::mouseMove(form.Image1, cellPoint(3, 2));
    QTest::mouseRelease(form.Image1, mouseButton, {}, cellPoint(3, 2));

    // Panel 3 keeps the last mouse position, and painting leaves no cursor (column 0).
    QCOMPARE(gridOf(w.crossword()), grid);
    QCOMPARE(w.panel(3), u("3, 2"));
    QCOMPARE(w.crossword().CursorCol, 0);
    QVERIFY(w.changed());
}

void TestMainWindow::mousePositionInTheStatusBar()
{
    Window w;
    TForm1 &form = w.form;
    QVERIFY(w.show());
    form.resize(592, 399);
    form.FormResize();
    // The view starts at column 3, row 2, so the picture's origin is grid cell (3,2).
    form.ScrollBar1->setValue(3);
    form.ScrollBar2->setValue(2);

    hover(form.Image1, QPoint(0, 0));
    QCOMPARE(w.panel(3), u("3, 2"));
    // Screen cell (8,10) is grid cell (3 + 8 - 1, 2 + 10 - 1) = (10,11).
    hover(form.Image1, cellPoint(8, 10));
    QCOMPARE(w.panel(3), u("10, 11"));
    // Beyond the grid, as a drag that left the picture reports it.
    hover(form.Image1, QPoint(600, 700), Qt::LeftButton);
    // 600 / 30 = 20 columns past column 3 gives 23, and 700 / 30 = 23 rows past row 2 gives 25;
    // the position is not clamped to the grid.
    QCOMPARE(w.panel(3), u("23, 25"));
    hover(form.Image1, QPoint(-45, -1), Qt::LeftButton);
    // -45 / 30 truncates to -1, giving column 2, and -1 / 30 truncates to 0, leaving row 2; a
    // floored division would give column 1.
    QCOMPARE(w.panel(3), u("2, 2"));
    // A key press writes the cursor position instead.
    w.key(Qt::Key_Left);
    // The key writes the cursor's position, and with no cursor that is 0, 0.
    QCOMPARE(w.panel(3), u("0, 0"));
}

void TestMainWindow::autoWalls()
{
    Window w;
    TForm1 &form = w.form;
    w.load({ "а..", "...", "..б" });
    w.markSaved();

    // In letters mode, the default, SpeedButton1 does nothing. In walls mode it turns every empty
    // cell into a wall and keeps the letters.
    form.SpeedButton1->click();
    QCOMPARE(gridOf(w.crossword()), QStringList({ "а..", "...", "..б" }));
    QVERIFY(!w.changed());

    form.SpeedButton2->click();
    w.markSaved();
    form.SpeedButton1->click();
    QCOMPARE(gridOf(w.crossword()), QStringList({ "а##", "###", "##б" }));
    QVERIFY(w.changed());
}

void TestMainWindow::modeChangeDeclinedKeepsTheNumbering()
{
    Window w;
    TForm1 &form = w.form;
    w.load(Fixture);
    w.number();
    w.markSaved();

    // Leaving letters mode while numbered asks first. No answer is queued, so the question is
    // declined, and the numbering, clues, mode and save state all stay.
    form.SpeedButton2->click();
    QCOMPARE(w.prompts.Confirmations,
        QStringList(
            u("Смена режима ввода приведет к уничтожению номеров и вопросов. Менять режим?")));
    const TCrossWord &c = w.crossword();
    QVERIFY(c.Numbered);
    QVERIFY(c.LettersMode);
    QCOMPARE(c.Nomera->AcrossCount, 3);
    QCOMPARE(clue(form, 1, 1), u("across 1"));
    QCOMPARE(form.GetMemoText(), u("across 1"));
    QCOMPARE(w.panel(1), u("Буквы"));
    QVERIFY(!w.changed());
    // The numbering button stays disabled while the grid is numbered.
    QVERIFY(!form.SpeedButton5->isEnabled());
}

void TestMainWindow::modeChangeAcceptedDropsTheNumbering()
{
    Window w;
    TForm1 &form = w.form;
    w.load(Fixture);
    w.number();
    // The memo is editable while numbered and turns read-only once the numbering goes.
    QVERIFY(!form.Memo1->isReadOnly());
    // A copy of the numbered picture, to show that the redraw really differs from it.
    const QImage numberedGrid = form.Image1->Picture();
    w.markSaved();

    w.prompts.ConfirmAnswers.enqueue(TAnswer::Yes);
    form.SpeedButton2->click();
    const TCrossWord &c = w.crossword();
    QVERIFY(!c.Numbered);
    QVERIFY(!c.LettersMode);
    QCOMPARE(form.GetMemoText(), u(NoClues));
    QVERIFY(form.Memo1->isReadOnly());
    // Both lists go back to 240 by 50, their size without numbering.
    QCOMPARE(form.Image2->Picture().size(), QSize(240, 50));
    QCOMPARE(form.Image3->Picture().size(), QSize(240, 50));
    // The wall tools (buttons 1 and 5) come back, and buttons 6 and 25 go.
    QVERIFY(form.SpeedButton1->isEnabled());
    QVERIFY(form.SpeedButton5->isEnabled());
    QVERIFY(!form.SpeedButton6->isEnabled());
    QVERIFY(!form.SpeedButton25->isEnabled());
    QCOMPARE(w.panel(1), u("Стенки"));
    QVERIFY(w.changed());
    // The grid is redrawn without its numbers.
    QImage clean(form.Image1->Picture().size(), QImage::Format_RGB32);
    clean.fill(form.palette().button().color());
    {
        QPainter painter(&clean);
        w.crossword().DrawView(&painter);
    }
    QCOMPARE(form.Image1->Picture(), clean);
    QVERIFY(numberedGrid != clean);

    // Back to letters: no question without numbering.
    form.SpeedButton2->click();
    // Only the first click asked; leaving walls mode without numbering asks nothing.
    QCOMPARE(w.prompts.Confirmations.size(), 1);
    QVERIFY(c.LettersMode);
    QCOMPARE(w.panel(1), u("Буквы"));
}

void TestMainWindow::brushButton()
{
    Window w;
    TForm1 &form = w.form;
    w.markSaved();
    QCOMPARE(w.panel(2), u("Черный"));
    // Changing the brush marks the crossword changed.
    form.SpeedButton3->click();
    QVERIFY(!w.crossword().WallBrush);
    QCOMPARE(w.panel(2), u("Белый"));
    QVERIFY(w.changed());
    form.SpeedButton3->click();
    QVERIFY(w.crossword().WallBrush);
    QCOMPARE(w.panel(2), u("Черный"));
}

void TestMainWindow::autoNumbering()
{
    Window w;
    TForm1 &form = w.form;
    w.load(Fixture);
    // Switched to walls mode first, where the numbering button is enabled.
    form.SpeedButton2->click();
    w.markSaved();

    form.SpeedButton5->click();
    const TCrossWord &c = w.crossword();
    QVERIFY(c.Numbered);
    QVERIFY(c.LettersMode);
    QCOMPARE(w.panel(1), u("Буквы"));
    QVERIFY(w.changed());
    QVERIFY(w.prompts.Messages.isEmpty());
    // The three entries of each list fit one row of boxes, 20 pixels high.
    QCOMPARE(form.Image2->Picture().size(), QSize(240, 20));
    QCOMPARE(form.Image3->Picture().size(), QSize(240, 20));
    // Across 1 is framed and its clue shown in an editable memo.
    QVERIFY(framed(form.Image2, 1));
    QCOMPARE(form.GetMemoText(), clue(form, 1, 1));
    QVERIFY(!form.Memo1->isReadOnly());
    // The wall tools and numbering are disabled, and buttons 6 and 25 are enabled.
    QVERIFY(!form.SpeedButton1->isEnabled());
    QVERIFY(!form.SpeedButton5->isEnabled());
    QVERIFY(form.SpeedButton6->isEnabled());
    QVERIFY(form.SpeedButton25->isEnabled());
}

void TestMainWindow::autoNumberingFailure()
{
    Window w;
    TForm1 &form = w.form;
    // Two-letter words across, 21 to a row: more than 999 numbers.
    QString row;
    // The row grows by "..#" until it is 63 characters long, 21 two-letter words, and the closing
    // '#' makes it 64 wide.
    while (row.size() < 63) {
        row += u("..#");
    }
    row += QLatin1Char('#');
    // 64 rows of 21 words give 1344 across entries, more than the 999 the comment names.
    w.load(QStringList(64, row));
    form.SpeedButton2->click();
    w.markSaved();

    form.SpeedButton5->click();
    // The failure is reported once through the prompts.
    QCOMPARE(w.prompts.Messages,
        QStringList(u("Номерация не удалась, так как слишком много или слишком мало слов.")));
    QVERIFY(!w.crossword().Numbered);
    QVERIFY(!w.crossword().LettersMode);
    QCOMPARE(w.panel(1), u("Стенки"));
    // A failed numbering changes nothing and leaves the numbering button enabled.
    QVERIFY(!w.changed());
    QVERIFY(form.SpeedButton5->isEnabled());
    QCOMPARE(form.GetMemoText(), u(NoClues));
}

// ---------------------------------------------------------------------------
// Number lists

void TestMainWindow::listClickSelectsAnEntry()
{
    Window w;
    TForm1 &form = w.form;
    QVERIFY(w.show());
    w.load(Fixture);

    // Unnumbered: nothing happens.
    QTest::mouseClick(form.Image3, Qt::LeftButton, {}, entryPoint(1));
    QCOMPARE(w.crossword().SelList, 1);
    QCOMPARE(form.GetMemoText(), u(NoClues));

    w.number();
    w.markSaved();
    // Down entry 3 of the fixture is number 4 at (4,2). The memo shows "down 3" because clues go
    // by list position.
    QTest::mouseClick(form.Image3, Qt::LeftButton, {}, entryPoint(3));
    const TCrossWord &c = w.crossword();
    QCOMPARE(c.SelList, 2);
    QCOMPARE(c.SelDown, 3);
    QCOMPARE(form.GetMemoText(), u("down 3"));
    QVERIFY(framed(form.Image3, 3));
    QVERIFY(!framed(form.Image2, 1));

    // A right-button press selects as well.
    QTest::mouseClick(form.Image2, Qt::RightButton, {}, entryPoint(2));
    // The right button selects across entry 2 and moves the frame off the down list.
    QCOMPARE(c.SelList, 1);
    QCOMPARE(c.SelAcross, 2);
    QCOMPARE(form.GetMemoText(), u("across 2"));
    QVERIFY(framed(form.Image2, 2));
    QVERIFY(!framed(form.Image3, 3));

    // Beyond the last entry, and right of the boxes: nothing.
    QTest::mouseClick(form.Image2, Qt::LeftButton, {}, entryPoint(4));
    // x = 245 lies right of eight 30-pixel boxes, which end at 240.
    QTest::mouseClick(form.Image3, Qt::LeftButton, {}, QPoint(245, 5));
    QCOMPARE(c.SelList, 1);
    QCOMPARE(c.SelAcross, 2);
    QCOMPARE(form.GetMemoText(), u("across 2"));
    QVERIFY(!w.changed());
    // A single click on a list never places the cursor.
    QCOMPARE(w.crossword().CursorCol, 0);
}

void TestMainWindow::listClickCyclesMarksInAFinishedCrossword()
{
    Window w;
    TForm1 &form = w.form;
    QVERIFY(w.show());
    w.load(Fixture);
    w.number();
    // Kind "crw" makes the crossword a finished one, and SetImgNom applies that to the window.
    w.crossword().Kind = "crw";
    form.SetImgNom();
    w.markSaved();

    const TNomer &entry = w.crossword().Nomera->Across[2];
    // The first click only selects entry 2 and leaves its mark at 0.
    QTest::mouseClick(form.Image2, Qt::LeftButton, {}, entryPoint(2));
    QCOMPARE(entry.Mark, 0);
    QVERIFY(!w.changed());
    // Each further click on the selected entry steps the mark 1, 2, 0 and counts as a change.
    for (int mark : { 1, 2, 0 }) {
        QTest::mouseClick(form.Image2, Qt::LeftButton, {}, entryPoint(2));
        QCOMPARE(int(entry.Mark), mark);
        QVERIFY(w.changed());
        w.markSaved();
    }
}

void TestMainWindow::doubleClickSendsTheCursorToTheEntry()
{
    Window w;
    TForm1 &form = w.form;
    QVERIFY(w.show());
    form.resize(592, 399);
    form.FormResize();
    // The start-up grid: across entry k starts at (1, k), down entry k at (k, 1).
    w.number();
    // The start-up grid has 14 rows and no walls, so there are 14 across entries.
    QCOMPARE(w.crossword().Nomera->AcrossCount, 14);

    // Entry 14 is the sixth box of the second row of boxes.
    doubleClick(form.Image2, Qt::LeftButton, entryPoint(14));
    const TCrossWord &c = w.crossword();
    QCOMPARE(c.SelAcross, 14);
    QCOMPARE(c.CursorCol, 1);
    QCOMPARE(c.CursorRow, 14);
    // Direction 1 is across: the word runs along row 14 from column 1 to 13.
    QCOMPARE(c.Direction, 1);
    QCOMPARE(c.WordTop, 14);
    QCOMPARE(c.WordBottom, 14);
    QCOMPARE(c.WordRight, 13);
    // Scrolled just far enough to show the entry's row (how many rows show
    // depends on the room the editor's clue panel leaves).
    QCOMPARE(c.ViewBottom, 14);
    QVERIFY(c.ViewTop > 1);
    QCOMPARE(form.ScrollBar2->value(), int(c.ViewTop));
    // The counter is back at 0 after the closing release. The window, not the list, holds the
    // focus, so keys go to the grid.
    QCOMPARE(form.SkipListClicks, 0);
    QCOMPARE(QApplication::focusWidget(), &form);

    // The answer goes in along the entry.
    w.key(Qt::Key_F);
    w.key(Qt::Key_F);
    // Row 14 is index 13; the two letters go in across from (1,14).
    QCOMPARE(gridOf(c).at(13).left(3), u("аа."));

    // The press that follows a double-click event is swallowed: the
    // selection stays where it was.
    QTest::mouseDClick(form.Image3, Qt::LeftButton, {}, entryPoint(5));
    QCOMPARE(c.SelList, 1);
    QCOMPARE(c.SelDown, 1);
    QCOMPARE(c.CursorCol, 1);
    QCOMPARE(c.CursorRow, 1);
    QCOMPARE(form.SkipListClicks, 0);
    // The next press acts again.
    QTest::mouseClick(form.Image3, Qt::LeftButton, {}, entryPoint(5));
    // This press selects down entry 5.
    QCOMPARE(c.SelDown, 5);

    // On the empty part of a list: the cursor goes to the selected entry.
    doubleClick(form.Image3, Qt::LeftButton, QPoint(245, 5));
    // Down 5 starts at (5,1), and direction 2 is down.
    QCOMPARE(c.CursorCol, 5);
    QCOMPARE(c.CursorRow, 1);
    QCOMPARE(c.Direction, 2);

    // Across and down entry 1 share their first cell: the cursor stays and
    // its word turns to the entry's direction.
    doubleClick(form.Image2, Qt::LeftButton, entryPoint(1));
    // Across 1 first, so the cursor's word runs to column 13.
    QCOMPARE(c.WordRight, 13);
    doubleClick(form.Image3, Qt::LeftButton, entryPoint(1));
    QCOMPARE(c.CursorCol, 1);
    QCOMPARE(c.CursorRow, 1);
    // Then down 1, at the same cell: the word turns down to row 14, and a typed letter moves the
    // cursor to (1,2).
    QCOMPARE(c.WordRight, 1);
    QCOMPARE(c.WordBottom, 14);
    w.key(Qt::Key_F);
    QCOMPARE(c.CursorCol, 1);
    QCOMPARE(c.CursorRow, 2);
}

void TestMainWindow::doubleClickKeepsTheMarkOfAFinishedCrossword()
{
    Window w;
    TForm1 &form = w.form;
    QVERIFY(w.show());
    w.load(Fixture);
    w.number();
    w.crossword().Kind = "crw";
    form.SetImgNom();
    w.markSaved();

    // Entry 1 is selected: the first press cycles its mark, the double
    // click takes the change back, the last press is swallowed.
    doubleClick(form.Image2, Qt::LeftButton, entryPoint(1));
    const TCrossWord &c = w.crossword();
    QCOMPARE(c.Nomera->Across[1].Mark, 0);
    QCOMPARE(c.CursorCol, 1);
    QCOMPARE(c.CursorRow, 1);
    // The cursor still goes to across 1, whose word in the fixture ends at column 3.
    QCOMPARE(c.WordRight, 3);
    // The mark ends where it was, but the crossword still counts as changed.
    QVERIFY(w.changed());
}

void TestMainWindow::rightDoubleClickCyclesTheMark()
{
    Window w;
    TForm1 &form = w.form;
    QVERIFY(w.show());
    w.load(Fixture);
    w.number();
    w.crossword().Kind = "crw";
    form.SetImgNom();

    // A right double click steps the mark once, to 1, selects the entry and never places the
    // cursor.
    doubleClick(form.Image3, Qt::RightButton, entryPoint(2));
    const TCrossWord &c = w.crossword();
    QCOMPARE(c.SelList, 2);
    QCOMPARE(c.SelDown, 2);
    QCOMPARE(c.Nomera->Down[2].Mark, 1);
    QCOMPARE(c.CursorCol, 0);
    QCOMPARE(form.SkipListClicks, 0);
}

// ---------------------------------------------------------------------------
// Clue memo and title

void TestMainWindow::memoCommit_data()
{
    // Each row names a way to leave the memo, and every one must store its text as the clue.
    QTest::addColumn<QString>("leave");
    QTest::newRow("Enter") << u("Return");
    QTest::newRow("keypad Enter") << u("Enter");
    QTest::newRow("Shift+Enter") << u("Shift+Return");
    QTest::newRow("Escape") << u("Escape");
    QTest::newRow("click on the grid") << u("grid");
    QTest::newRow("double click on the selected number") << u("double click");
}

void TestMainWindow::memoCommit()
{
    QFETCH(QString, leave);

    Window w;
    TForm1 &form = w.form;
    QVERIFY(w.show());
    w.load(Fixture);
    w.number();
    w.markSaved();

    form.Memo1->setFocus();
    QVERIFY(form.Memo1->hasFocus());
    form.Memo1->selectAll();
    // Typing alone stores nothing; the clue stays across 1 until the memo is left.
    typeText(form.Memo1, u("Река в Сибири"));
    QCOMPARE(clue(form, 1, 1), u("across 1"));

    if (leave == u("Return")) {
        QTest::keyClick(form.Memo1, Qt::Key_Return);
    } else if (leave == u("Enter")) {
        QTest::keyClick(form.Memo1, Qt::Key_Enter, Qt::KeypadModifier);
    } else if (leave == u("Shift+Return")) {
        QTest::keyClick(form.Memo1, Qt::Key_Return, Qt::ShiftModifier);
    } else if (leave == u("Escape")) {
        QTest::keyClick(form.Memo1, Qt::Key_Escape);
    } else if (leave == u("grid")) {
        // The grid click also places the cursor, on row 3.
        w.clickCell(2, 3);
        QCOMPARE(w.crossword().CursorRow, 3);
    } else {
        // A double click on across 1, the selected entry, puts the cursor on its row.
        doubleClick(form.Image2, Qt::LeftButton, entryPoint(1));
        QCOMPARE(w.crossword().CursorRow, 1);
    }
    QCOMPARE(clue(form, 1, 1), u("Река в Сибири"));
    // Return and Shift+Return leave no line break in the memo.
    QVERIFY(!form.Memo1->toPlainText().contains(QLatin1Char('\n')));
    QVERIFY(w.changed());
    // The window takes the focus back from the memo.
    QCOMPARE(QApplication::focusWidget(), &form);

    // The keyboard is the grid's again.
    w.clickCell(2, 3);
    w.key(Qt::Key_F);
    // Cells is indexed column first, matching clickCell(2, 3), and Latin F types а.
    QCOMPARE(w.crossword().Cells[2][3], codeOf(QChar(0x430)));
    QCOMPARE(clue(form, 1, 1), u("Река в Сибири"));
}

void TestMainWindow::listClickStoresThePendingClue_data()
{
    QTest::addColumn<bool>("throughTheMouse");
    // A real press moves the focus to the window first; the handler must
    // store the memo's text even where the memo keeps the focus.
    QTest::newRow("mouse press") << true;
    // Calls the handler directly, so the memo keeps the focus.
    QTest::newRow("press with the memo keeping the focus") << false;
}

void TestMainWindow::listClickStoresThePendingClue()
{
    QFETCH(bool, throughTheMouse);

    Window w;
    TForm1 &form = w.form;
    QVERIFY(w.show());
    w.load(Fixture);
    w.number();
    // Down entry 1 is selected first, so the text typed next belongs to it.
    QTest::mouseClick(form.Image3, Qt::LeftButton, {}, entryPoint(1));
    w.markSaved();

    form.Memo1->setFocus();
    form.Memo1->selectAll();
    typeText(form.Memo1, u("Кошка"));
    if (throughTheMouse) {
        QTest::mouseClick(form.Image2, Qt::LeftButton, {}, entryPoint(3));
    } else {
        const QPoint p = entryPoint(3);
        form.Image2MouseDown(p.x(), p.y());
        QVERIFY(form.Memo1->hasFocus());
    }
    // The typed text went to down 1, the entry selected while it was typed, not to across 3, which
    // is selected now.
    QCOMPARE(clue(form, 2, 1), u("Кошка"));
    QCOMPARE(clue(form, 1, 3), u("across 3"));
    QCOMPARE(form.GetMemoText(), u("across 3"));
    QVERIFY(w.changed());

    // Leaving the memo now stores its text where it belongs, unchanged.
    w.markSaved();
    // TakeFocus leaves the memo. Its text is across 3's own and unmodified, so nothing is stored
    // and nothing is marked.
    form.TakeFocus();
    QCOMPARE(clue(form, 1, 3), u("across 3"));
    QCOMPARE(clue(form, 2, 1), u("Кошка"));
    QVERIFY(!w.changed());
}

void TestMainWindow::titleCommit_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("Enter") << int(Qt::Key_Return);
    QTest::newRow("Escape") << int(Qt::Key_Escape);
}

void TestMainWindow::titleCommit()
{
    QFETCH(int, key);

    Window w;
    TForm1 &form = w.form;
    QVERIFY(w.show());
    w.markSaved();
    form.Edit1->setFocus();
    QVERIFY(form.Edit1->hasFocus());
    // The title is stored in code page 1251; Enter and Escape both commit it.
    typeText(form.Edit1, u("Зимний кроссворд"));
    QTest::keyClick(form.Edit1, Qt::Key(key));
    QCOMPARE(fromCp1251(w.crossword().Title), u("Зимний кроссворд"));
    QCOMPARE(QApplication::focusWidget(), &form);
    QVERIFY(w.changed());

    // Entered and left without a change: stored, not marked changed.
    w.markSaved();
    form.Edit1->setFocus();
    // Entered and left without typing: the title is stored but the crossword is not marked.
    QTest::keyClick(form.Edit1, Qt::Key(key));
    QVERIFY(!w.changed());
}

void TestMainWindow::finishedCrosswordIsReadOnly()
{
    Window w;
    TForm1 &form = w.form;
    QVERIFY(w.show());
    w.load(Fixture);
    w.number();
    TCrossWord &c = w.crossword();
    c.Kind = "crw";
    c.Title = cp("Старое название");
    form.Edit1->setText(u("Старое название"));
    form.SetImgNom();
    // ChangeTool(true) switches to the solver's toolbar, Panel3.
    form.ChangeTool(true);
    w.markSaved();

    QVERIFY(form.Memo1->isReadOnly());
    QVERIFY(form.Edit1->isReadOnly());
    form.Memo1->setFocus();
    // Typing is refused by both read-only fields.
    typeText(form.Memo1, u("ж"));
    QTest::keyClick(form.Memo1, Qt::Key_Return);
    form.Edit1->setFocus();
    typeText(form.Edit1, u("ж"));
    QTest::keyClick(form.Edit1, Qt::Key_Return);
    QCOMPARE(form.GetMemoText(), u("across 1"));
    QCOMPARE(clue(form, 1, 1), u("across 1"));
    QCOMPARE(fromCp1251(c.Title), u("Старое название"));

    // Even a text put there by other means is not stored.
    form.Memo1->setPlainText(u("другое"));
    // Setting the modified flags makes the exit handlers see an edit, and they still store
    // nothing.
    form.Memo1->document()->setModified(true);
    form.Memo1Exit();
    form.Edit1->setText(u("другое"));
    form.Edit1->setModified(true);
    form.Edit1Exit();
    QCOMPARE(clue(form, 1, 1), u("across 1"));
    QCOMPARE(fromCp1251(c.Title), u("Старое название"));
    QVERIFY(!w.changed());
}

void TestMainWindow::memoInput_data()
{
    QTest::addColumn<int>("before"); // characters already in the memo
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("added");

    QTest::newRow("Cyrillic and Latin") << 0 << u("Дом и house") << u("Дом и house");
    QTest::newRow("code page 1251 signs") << 0 << u("№ «»—") << u("№ «»—");
    // Characters outside code page 1251 are dropped, even when they come one key at a time.
    QTest::newRow("Chinese character") << 0 << u("ж中ж") << u("жж");
    QTest::newRow("emoji") << 0 << u("ж\U0001F600ж") << u("жж");
    QTest::newRow("ё is a character") << 0 << u("ёЁ") << u("ёЁ");
    // The limit is 255 characters: 254 plus one fits, 255 plus one is refused.
    QTest::newRow("the 255th character fits") << 254 << u("я") << u("я");
    QTest::newRow("the 256th is refused") << 255 << u("я") << QString();
    QTest::newRow("a tab at the limit is refused too") << 255 << u("\t") << QString();
}

void TestMainWindow::memoInput()
{
    QFETCH(int, before);
    QFETCH(QString, typed);
    QFETCH(QString, added);

    Window w;
    TForm1 &form = w.form;
    QVERIFY(w.show());
    w.load(Fixture);
    w.number();
    // before characters of padding.
    const QString start(before, QLatin1Char('x'));
    form.SetMemoText(start);
    form.Memo1->setFocus();
    form.Memo1->moveCursor(QTextCursor::End);
    if (typed == u("\t")) {
        QTest::keyClick(form.Memo1, Qt::Key_Tab);
    } else {
        typeText(form.Memo1, typed);
    }
    QCOMPARE(form.GetMemoText(), start + added);
    // The memo counts as modified only when something was added.
    QCOMPARE(form.Memo1->Modified(), !added.isEmpty());

    // The same through an input method.
    form.SetMemoText(start);
    form.Memo1->moveCursor(QTextCursor::End);
    // An input method commits its text in one event, and the same filter and limit must apply.
    QInputMethodEvent event;
    event.setCommitString(typed);
    QApplication::sendEvent(form.Memo1, &event);
    QCOMPARE(form.GetMemoText(), start + added);

    // Backspace still works at the limit.
    QTest::keyClick(form.Memo1, Qt::Key_Backspace);
    // Backspace removes one character: 255 + 0 - 1 = 254 at the limit. With nothing added and no
    // padding, qMax keeps the expected size at 0.
    QCOMPARE(form.GetMemoText().size(), qMax(0, before + int(added.size()) - 1));
}

void TestMainWindow::titleInput_data()
{
    QTest::addColumn<int>("before");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("added");

    QTest::newRow("Cyrillic") << 0 << u("Зима") << u("Зима");
    QTest::newRow("Chinese character") << 0 << u("ж中ж") << u("жж");
    QTest::newRow("emoji") << 0 << u("ж\U0001F600ж") << u("жж");
    // The title's typing limit is 100 characters.
    QTest::newRow("the 100th character fits") << 99 << u("я") << u("я");
    QTest::newRow("the 101st is refused") << 100 << u("я") << QString();
}

void TestMainWindow::titleInput()
{
    QFETCH(int, before);
    QFETCH(QString, typed);
    QFETCH(QString, added);

    Window w;
    TForm1 &form = w.form;
    QVERIFY(w.show());
    const QString start(before, QLatin1Char('x'));
    form.Edit1->setText(start);
    form.Edit1->setFocus();
    form.Edit1->end(false);
    typeText(form.Edit1, typed);
    QCOMPARE(form.Edit1->text(), start + added);

    // Return stores the field's text, padding included, as the title.
    QTest::keyClick(form.Edit1, Qt::Key_Return);
    QCOMPARE(fromCp1251(w.crossword().Title), start + added);

    // The same through an input method.
    form.Edit1->setFocus();
    form.Edit1->setText(start);
    form.Edit1->end(false);
    QInputMethodEvent event;
    event.setCommitString(typed);
    QApplication::sendEvent(form.Edit1, &event);
    QCOMPARE(form.Edit1->text(), start + added);
}

void TestMainWindow::pasteIntoTheMemo_data()
{
    QTest::addColumn<int>("before");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("added");

    // Line feed, CR LF and the paragraph separator all vanish.
    QTest::newRow("line breaks dropped")
        << 0 << u("Первая\nвторая\r\nтретья\u2029четвёртая") << u("Перваявтораятретьячетвёртая");
    QTest::newRow("characters outside code page 1251 dropped")
        << 0 << u("а中б\U0001F600в") << u("абв");
    // 250 characters leave room for 5 of the 10 pasted.
    QTest::newRow("cut at the limit") << 250 << u("1234567890") << u("12345");
}

void TestMainWindow::pasteIntoTheMemo()
{
    QFETCH(int, before);
    QFETCH(QString, pasted);
    QFETCH(QString, added);

    Window w;
    TForm1 &form = w.form;
    QVERIFY(w.show());
    w.load(Fixture);
    w.number();
    const QString start(before, QLatin1Char('x'));
    form.SetMemoText(start);
    form.Memo1->setFocus();
    form.Memo1->moveCursor(QTextCursor::End);
    QGuiApplication::clipboard()->setText(pasted);
    form.Memo1->paste();
    QCOMPARE(form.GetMemoText(), start + added);
    // The pasted text stays in one paragraph.
    QCOMPARE(form.Memo1->document()->blockCount(), 1);

    QTest::keyClick(form.Memo1, Qt::Key_Return);
    QCOMPARE(clue(form, 1, 1), start + added);

    // The title keeps a pasted text on one line the same way.
    if (before == 0) {
        // Only without padding, since the title field has its own limit.
        form.Edit1->setFocus();
        form.Edit1->paste();
        QCOMPARE(form.Edit1->text(), added);
        QTest::keyClick(form.Edit1, Qt::Key_Return);
        QCOMPARE(fromCp1251(w.crossword().Title), added);
    }
}

void TestMainWindow::memoTextSetAndGet()
{
    Window w;
    TForm1 &form = w.form;
    QVERIFY(w.show());
    form.Memo1->setReadOnly(false);
    // 101 characters, long enough to wrap in the memo.
    const QString longText = QString(40, QChar(0x436)) + u(" ") + QString(60, QChar(0x434));
    form.SetMemoText(longText);
    // Wrapping adds no line break; the caret stands at the end of the first line.
    QCOMPARE(form.GetMemoText(), longText);
    // The caret stands at the end of the text, and setting it does not mark the memo modified.
    QCOMPARE(form.Memo1->textCursor().position(), longText.size());
    QVERIFY(!form.Memo1->Modified());

    // A real newline is dropped when the text is read back.
    form.Memo1->setPlainText(u("раз\nдва"));
    QCOMPARE(form.GetMemoText(), u("раздва"));
}

// ---------------------------------------------------------------------------
// Hints

void TestMainWindow::statusHint_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("hint");

    // Controls without a hint of their own (Label1, Memo1, ScrollBar1, Panel1) show the window's.
    QTest::newRow("button with two parts") << u("SpeedButton9") << u("Создать новый кроссворд");
    QTest::newRow("button with one text") << u("SpeedButton15") << u("Сохранить как");
    QTest::newRow("solver button")
        << u("SpeedButton14") << u("Проверить правильно ли вы угадали кроссворд");
    QTest::newRow("grid") << u("Image1") << u("Для просмотра вопроса нажмите Enter");
    QTest::newRow("number list") << u(
        "Image3") << u("Для ввода ответа сделайте двойной щелчок мышью по номеру вопроса");
    QTest::newRow("title") << u("Edit1") << u("Название кроссворда");
    QTest::newRow("label: the window's") << u("Label1") << u("Нужна помощь - нажмите F1");
    QTest::newRow("memo: the window's") << u("Memo1") << u("Нужна помощь - нажмите F1");
    QTest::newRow("scroll bar: the window's") << u("ScrollBar1") << u("Нужна помощь - нажмите F1");
    QTest::newRow("toolbar: the window's") << u("Panel1") << u("Нужна помощь - нажмите F1");
    QTest::newRow("window") << u("form") << u("Нужна помощь - нажмите F1");
}

void TestMainWindow::statusHint()
{
    QFETCH(QString, control);
    QFETCH(QString, hint);

    Window w;
    TForm1 &form = w.form;
    QVERIFY(w.show());
    const QHash<QString, QWidget *> controls = { { u("SpeedButton9"), form.SpeedButton9 },
        { u("SpeedButton15"), form.SpeedButton15 }, { u("SpeedButton14"), form.SpeedButton14 },
        { u("Image1"), form.Image1 }, { u("Image3"), form.Image3 }, { u("Edit1"), form.Edit1 },
        { u("Label1"), form.Label1 }, { u("Memo1"), form.Memo1 },
        { u("ScrollBar1"), form.ScrollBar1 }, { u("Panel1"), form.Panel1 }, { u("form"), &form } };
    QWidget *target = controls.value(control);
    QVERIFY(target);

    // Cleared, so the hint read afterwards can only come from this enter event.
    form.StatusBar1->SetPanelText(0, QString());
    // The enter event is what sets the hint; its position is a point inside the control.
    QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), target->mapToGlobal(QPointF(1, 1)));
    QApplication::sendEvent(target, &enter);
    QCOMPARE(w.panel(0), hint);
}

// A title longer than the field's typing limit, as a file may hold, used to
// lose its tail as soon as the field was entered and left.
void TestMainWindow::loadedTitleKeptWhole()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("long.mcr"));
    // 17 characters of prefix, one byte each in code page 1251, plus 238 make 255 bytes, which the
    // next line checks.
    const QByteArray title = cp("Длинное название ") + QByteArray(238, 'x');
    QCOMPARE(title.size(), 255);
    {
        TCrossWord c;
        setGrid(c, Fixture);
        c.Title = title;
        // Saved and then loaded through a real file, so the field gets the title the way a loaded
        // file gives it.
        QVERIFY(c.SaveToFile(file, 0));
    }
    Window w;
    TForm1 &form = w.form;
    QVERIFY(w.show());
    form.LoadParamFile(file);
    QCOMPARE(toCp1251(form.Edit1->text()), title);

    // In and out again: nothing stored, nothing changed.
    form.Edit1->setFocus();
    QTest::keyClick(form.Edit1, Qt::Key_Return);
    // The title keeps all 255 bytes even though that is beyond the typing limit.
    QCOMPARE(w.crossword().Title, title);
    QVERIFY(!form.SpeedButton8->isEnabled());

    // Typing cannot make it longer; shortening it is an edit like any other.
    form.Edit1->setFocus();
    form.Edit1->end(false);
    // A typed letter is refused at this length.
    typeText(form.Edit1, u("я"));
    QCOMPARE(toCp1251(form.Edit1->text()), title);
    QTest::keyClick(form.Edit1, Qt::Key_Backspace);
    QTest::keyClick(form.Edit1, Qt::Key_Return);
    // Backspace drops the last x, so the stored title is the first 254 bytes.
    QCOMPARE(w.crossword().Title, title.left(254));
    QVERIFY(form.SpeedButton8->isEnabled());
}

// The memo used to turn a non-breaking space into a plain one and store that
// on leaving, without anyone editing the clue.
void TestMainWindow::memoGivesBackWhatItWasGiven()
{
    Window w;
    TForm1 &form = w.form;
    QVERIFY(w.show());
    w.load(Fixture);
    w.number();
    const QByteArray clue = cp("Река\xC2\xA0\xE2\x80\x94 приток Волги \xC2\xAB\xD0\x91\xC2\xBB");
    QCOMPARE(clue.count('\xA0'), 1);
    w.crossword().Nomera->Across[1].Clue = clue;
    form.SetImgNom();
    form.SpeedButton8->setEnabled(false); // as after a save
    // Converting the memo's text back gives the very bytes of the clue.
    QCOMPARE(toCp1251(form.GetMemoText()), clue);

    form.Memo1->setFocus();
    // Escape leaves the memo without an edit, so the clue and the save state stay.
    QTest::keyClick(form.Memo1, Qt::Key_Escape);
    QCOMPARE(w.crossword().Nomera->Across[1].Clue, clue);
    QVERIFY(!form.SpeedButton8->isEnabled());

    // An edit stores the text with its non-breaking space.
    form.Memo1->setFocus();
    form.Memo1->moveCursor(QTextCursor::End);
    typeText(form.Memo1, u("!"));
    QTest::keyClick(form.Memo1, Qt::Key_Return);
    // The stored clue is the old bytes plus the typed '!'.
    QCOMPARE(w.crossword().Nomera->Across[1].Clue, clue + '!');
    QVERIFY(form.SpeedButton8->isEnabled());
}

// A double click on a list with no entries used to send the cursor-less
// crossword looking for a word, reading outside the lists.
void TestMainWindow::emptyListIgnoresDoubleClicks()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("columns.crw"));
    {
        TCrossWord c;
        // Two columns split by walls give down words only, so AutoNumber leaves the across list
        // empty.
        setGrid(c, { ".#.", ".#." });
        QVERIFY(c.AutoNumber(nullptr));
        QCOMPARE(int(c.Nomera->AcrossCount), 0);
        // Saved with 1, which loads back as Kind "crw", as checked below.
        QVERIFY(c.SaveToFile(file, 1));
    }
    Window w;
    TForm1 &form = w.form;
    QVERIFY(w.show());
    form.LoadParamFile(file);
    QCOMPARE(w.crossword().Kind, QByteArray("crw"));
    // A double click on the empty across list places no cursor and selects no word.
    doubleClick(form.Image2, Qt::LeftButton, entryPoint(1));
    QCOMPARE(int(w.crossword().CursorCol), 0);
    QCOMPARE(wordOf(w.crossword()), QStringLiteral("none"));

    // The other list still works.
    doubleClick(form.Image3, Qt::LeftButton, entryPoint(2));
    // Down entry 2 is the column at x = 3, rows 1 to 2.
    QCOMPARE(QPoint(w.crossword().CursorCol, w.crossword().CursorRow), QPoint(3, 1));
    QCOMPARE(wordOf(w.crossword()), QStringLiteral("3,1-3,2"));
}

void TestMainWindow::smallestWindowShowsEveryControl_data()
{
    QTest::addColumn<bool>("solver");
    QTest::newRow("editor toolbar") << false;
    QTest::newRow("solver toolbar") << true;
}

// At the smallest size the toolbar's buttons used to overlap and the down
// list hid behind the memo.
void TestMainWindow::smallestWindowShowsEveryControl()
{
    QFETCH(bool, solver);
    Window w;
    TForm1 &form = w.form;
    QVERIFY(w.show());
    form.ChangeTool(solver);
    // At its minimum size, every toolbar button must lie inside the window, and no two may
    // overlap.
    form.resize(form.minimumSize());
    form.FormResize();
    QCOMPARE(form.size(), form.minimumSize());

    const QRect window = form.rect();
    auto rectOf = [&form](QWidget *control) {
        return QRect(control->mapTo(&form, QPoint(0, 0)), control->size());
    };
    QList<QRect> buttons;
    // Panel3 holds the solver's buttons and Panel1 the editor's.
    for (QToolButton *button :
        (solver ? form.Panel3 : form.Panel1)->findChildren<QToolButton *>()) {
        const QRect r = rectOf(button);
        QVERIFY2(window.contains(r), qPrintable(button->objectName()));
        for (const QRect &other : buttons) {
            QVERIFY2(!other.intersects(r), qPrintable(button->objectName()));
        }
        buttons << r;
    }
    QCOMPARE(buttons.size(), solver ? 12 : 17); // the editor's with the aids button

    // Each left-hand control must have height, lie inside the window, keep clear of the status bar
    // and overlap none of the others.
    const QList<QWidget *> left { form.Edit1, form.Label1, form.ScrollBox1, form.Label2,
        form.ScrollBox2, form.Memo1 };
    for (int i = 0; i < left.size(); ++i) {
        const QRect r = rectOf(left.at(i));
        QVERIFY(r.height() > 0);
        QVERIFY(window.contains(r));
        QVERIFY(!r.intersects(rectOf(form.StatusBar1)));
        for (int j = i + 1; j < left.size(); ++j) {
            QVERIFY2(!r.intersects(rectOf(left.at(j))), qPrintable(QString::number(j)));
        }
    }
    // The start size is as it always was.
    form.resize(592, 399);
    QCOMPARE(form.size(), QSize(592, 399));
}

// Creates the application object and runs each private slot of TestMainWindow in turn.
QTEST_MAIN(TestMainWindow)
#include "tst_ui_mainwindow.moc"
