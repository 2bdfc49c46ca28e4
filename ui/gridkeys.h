#pragma once

// Keys of the main window's grid beyond letters and the cursor: walls by
// keyboard and the solver's marks by keyboard. Keys the grid already gives a
// meaning keep it; these use the arrows only where there is no cursor (walls
// mode) and Space, which types nothing.

#include <QObject>

class TForm1;

// The keyboard frame of walls mode: a cell drawn like the cursor frame, kept
// by the window (the crossword keeps no cursor in walls mode). An arrow shows
// it (at the cell it last stood on, or at the first visible cell) and then
// moves it one cell, walls or not, scrolling the grid to keep it in view;
// Space paints the cell under it as a left click would (the brush decides,
// the symmetry applies, one undo step). It goes when the mouse paints and
// when the mode changes to letters.
//
// The frame is drawn into the grid's picture, as the crossword draws its
// cursor, and drawn again after every drawing of the grid while it is shown.
class WallsFrame : public QObject
{
    Q_OBJECT
public:
    explicit WallsFrame(TForm1 &Window);

    bool isShown() const { return shown; }
    // The frame's cell; meaningful while isShown().
    int col() const { return frameCol; }
    int row() const { return frameRow; }

    // Walls mode only: shows the frame or moves it by (DCol, DRow).
    void step(int DCol, int DRow);
    // Walls mode only, with the frame shown: paints the cell under it.
    void paintCell();

private:
    // Follows the grid after it was drawn: gone in letters mode, kept inside
    // the grid after a resize.
    void follow();
    void setShown(bool Shown);
    // Draws the frame on (red) or off (the black lines under it) at its cell.
    void draw(bool On);
    // Scrolls the grid so that the frame's cell is in view.
    void bringIntoView();
    // Tells the grid's readers that what it shows changed.
    void notify();

    TForm1 &window;
    bool shown = false;
    bool notifying = false;
    int frameCol = 0;
    int frameRow = 0;
};

// Makes the walls frame of Window (once, after its controls exist).
void installGridKeys(TForm1 &Window);
// The walls frame of Window; null before installGridKeys.
WallsFrame *wallsFrameOf(const TForm1 &Window);

// The grid keys of this unit, handed the virtual-key code and the modifiers
// of a key pressed on the grid: in walls mode the arrows and Space work the
// frame; in the solver Space cycles the mark of the selected entry of a
// number list as a click on it does (one undo step, the document changed).
// True when the key was used.
bool gridKeyDown(TForm1 &Window, quint16 VirtualKey, Qt::KeyboardModifiers Shift);
