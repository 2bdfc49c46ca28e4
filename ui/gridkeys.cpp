#include "gridkeys.h"

#include "crwprog.h"
#include "uitext.h"
#include "undo.h"

namespace {

// Virtual-key codes (keymap.h).
constexpr quint16 SpaceKey = 32;
constexpr quint16 LeftKey = 37;
constexpr quint16 UpKey = 38;
constexpr quint16 RightKey = 39;
constexpr quint16 DownKey = 40;

const char *const FrameName = "wallsFrame";

// Space in the solver: the selected entry's mark goes round as a click on
// the selected number does.
bool cycleSelectedMark(TForm1 &Window)
{
    TCrossWord &c = *Window.CrossWord;
    if (c.Kind != "crw" || !c.Numbered) {
        return false;
    }
    const quint8 list = c.SelList;
    const quint16 index = list == 1 ? c.SelAcross : c.SelDown;
    bool cycled = false;
    {
        UndoStep step(*Window.Undo, text("Отметка"));
        TCanvas canvas(list == 1 ? Window.Image2 : Window.Image3);
        cycled = c.ClickClue(index, list, canvas);
    }
    // No double click follows a key: nothing may take this step back.
    c.MarkCycled = false;
    if (cycled) {
        Window.MarkChanged();
    }
    return true;
}

} // namespace

WallsFrame::WallsFrame(TForm1 &Window)
    : QObject(&Window)
    , window(Window)
{
    setObjectName(QLatin1String(FrameName));
    connect(Window.Image1, &TImage::Drawn, this, &WallsFrame::follow);
    // The mouse paints: the keyboard's frame steps aside.
    connect(Window.Image1, &TImage::MouseDown, this, [this] {
        if (!window.CrossWord->LettersMode) {
            setShown(false);
        }
    });
}

void WallsFrame::step(int DCol, int DRow)
{
    const TCrossWord &c = *window.CrossWord;
    if (c.LettersMode) {
        return;
    }
    const bool inView = frameCol >= c.ViewLeft && frameCol <= c.ViewRight && frameRow >= c.ViewTop
        && frameRow <= c.ViewBottom;
    if (!shown) {
        // It comes back where it was while that is in view, else at the
        // first visible cell.
        if (!inView) {
            frameCol = c.ViewLeft;
            frameRow = c.ViewTop;
        }
        setShown(true);
        return;
    }
    const int col = qBound(1, frameCol + DCol, int(c.Width));
    const int row = qBound(1, frameRow + DRow, int(c.Height));
    if (col == frameCol && row == frameRow && inView) {
        return;
    }
    draw(false);
    frameCol = col;
    frameRow = row;
    bringIntoView();
    draw(true);
    notify();
}

void WallsFrame::paintCell()
{
    const TCrossWord &c = *window.CrossWord;
    if (c.LettersMode || !shown) {
        return;
    }
    bringIntoView();
    const int w = c.ScaleX * 10;
    const int h = c.ScaleY * 10;
    // The left button's press on the cell's middle: brush, symmetry, undo
    // and the save buttons as for the mouse.
    window.Image1MouseDown(Qt::LeftButton, Qt::NoModifier, (frameCol - c.ViewLeft) * w + w / 2,
        (frameRow - c.ViewTop) * h + h / 2);
}

void WallsFrame::follow()
{
    if (notifying) {
        return;
    }
    const TCrossWord &c = *window.CrossWord;
    if (c.LettersMode) {
        setShown(false);
        return;
    }
    if (shown) {
        // A smaller grid keeps the frame on its last cell.
        frameCol = qMin(frameCol, int(c.Width));
        frameRow = qMin(frameRow, int(c.Height));
        draw(true);
    }
}

void WallsFrame::setShown(bool Shown)
{
    if (Shown == shown) {
        return;
    }
    if (!Shown) {
        draw(false);
    }
    shown = Shown;
    if (Shown) {
        bringIntoView();
        draw(true);
    }
    notify();
}

void WallsFrame::draw(bool On)
{
    const TCrossWord &c = *window.CrossWord;
    if (frameCol < c.ViewLeft || frameCol > c.ViewRight || frameRow < c.ViewTop
        || frameRow > c.ViewBottom || c.ScaleX == 0 || c.ScaleY == 0) {
        return;
    }
    QPainter painter(&window.Image1->Picture());
    c.drawCellFrame(&painter, frameCol, frameRow, On);
    painter.end();
    window.Image1->update();
}

void WallsFrame::bringIntoView()
{
    TCrossWord &c = *window.CrossWord;
    const int span = c.ViewRight - c.ViewLeft;
    const int rows = c.ViewBottom - c.ViewTop;
    int left = c.ViewLeft;
    int top = c.ViewTop;
    // One cell of room beyond the frame where the grid has it, as the
    // cursor keeps.
    if (frameCol <= left) {
        left = qMax(frameCol - 1, 1);
    } else if (frameCol >= left + span) {
        left = qMin(frameCol + 1, int(c.Width)) - span;
    }
    if (frameRow <= top) {
        top = qMax(frameRow - 1, 1);
    } else if (frameRow >= top + rows) {
        top = qMin(frameRow + 1, int(c.Height)) - rows;
    }
    if (left == c.ViewLeft && top == c.ViewTop) {
        return;
    }
    {
        // The grid drawn anew wipes the frame; it is drawn again after.
        TCanvas canvas(window.Image1);
        c.SetView(
            quint8(left), quint8(top), quint8(left + span), quint8(top + rows), false, canvas);
    }
    window.FollowView();
}

void WallsFrame::notify()
{
    notifying = true;
    emit window.Image1->Drawn();
    notifying = false;
}

void installGridKeys(TForm1 &Window)
{
    if (!wallsFrameOf(Window)) {
        new WallsFrame(Window);
    }
}

WallsFrame *wallsFrameOf(const TForm1 &Window)
{
    return Window.findChild<WallsFrame *>(QLatin1String(FrameName), Qt::FindDirectChildrenOnly);
}

bool gridKeyDown(TForm1 &Window, quint16 VirtualKey, Qt::KeyboardModifiers Shift)
{
    if (Shift & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) {
        return false;
    }
    WallsFrame *frame = wallsFrameOf(Window);
    if (!frame) {
        return false;
    }
    if (!Window.CrossWord->LettersMode) {
        switch (VirtualKey) {
        case LeftKey:
            frame->step(-1, 0);
            return true;
        case RightKey:
            frame->step(1, 0);
            return true;
        case UpKey:
            frame->step(0, -1);
            return true;
        case DownKey:
            frame->step(0, 1);
            return true;
        case SpaceKey:
            frame->paintCell();
            return true;
        default:
            return false;
        }
    }
    return VirtualKey == SpaceKey && cycleSelectedMark(Window);
}
