/*
 * Builds and runs the main window of a crossword editor and solver: two alternative toolbars, a
 * left panel with the title edit, two clue-number lists and a clue memo, the grid picture with its
 * scroll bars, and a status bar. User events reach handlers here, which call into the TCrossWord
 * object and draw through short-lived TCanvas objects; each canvas finishes painting and refreshes
 * its picture when it goes out of scope. Changes are wrapped in UndoStep scopes, and MarkChanged
 * enables the save buttons. Construction order matters: controls, then toolbars, then FormCreate,
 * because FormCreate and SetImgNom use the buttons and lists. FormResize sizes the grid picture in
 * whole 30-pixel cells and keeps the scroll bars in step with the crossword's view.
 */
#include "crwprog.h"
#include "authoringaids.h"
#include "cluepanel.h"
#include "symmetry.h"
#include "uitext.h"

#include "accessibility.h"
#include "cp1251.h"
#include "gridkeys.h"
#include "keymap.h"
#include "pagewriter.h"
#include "pictures.h"
#include "shortcuts.h"
#include "undo.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QPrinter>
#include <QScreen>

namespace {

// Fixed layout sizes in pixels; FormResize and layoutPanel2 place every control from these.
constexpr int ToolbarHeight = 50;
constexpr int Panel2Width = 302;
constexpr int StatusBarHeight = 20;
// The left panel's least height: the memo with its margin (108) below the
// title, the two list labels and two lists of one row (116).
constexpr int Panel2MinHeight = 108 + 116;
// The grid picture sits 5 pixels right of the 302-pixel left panel and 4 pixels below the 50-pixel
// toolbar.
constexpr int GridLeft = 307;
constexpr int GridTop = 54;

} // namespace

// Toolbar buttons never take keyboard focus, so a click leaves the focus where it was and grid
// keys keep reaching the form.
TSpeedButton::TSpeedButton(QWidget *Parent)
    : QToolButton(Parent)
{
    setAutoRaise(true);
    setFixedSize(28, 28);
    setIconSize(QSize(22, 22));
    setFocusPolicy(Qt::NoFocus);
}

// Scroll values are 1-based cell indices, matching the view coordinates the crossword uses;
// FormResize sets the real maximum, and a range of 1 to 1 holds until then.
TScrollBar::TScrollBar(Qt::Orientation Orientation, QWidget *Parent)
    : QScrollBar(Orientation, Parent)
{
    setMinimum(1);
    setMaximum(1);
    setValue(1);
    setSingleStep(1);
    setPageStep(1);
}

// The painter is open on the image's picture for the canvas's whole life, so every draw through
// one canvas lands on the same picture.
TCanvas::TCanvas(TImage *Image)
    : image(Image)
    , painter(&Image->Picture())
{ }

// Ending the painter before update() makes the repaint show the finished drawing; the scoped
// blocks around canvases in this file rely on this to finish drawing before later steps run.
TCanvas::~TCanvas()
{
    painter.end();
    image->update();
    emit image->Drawn();
}

// Controls must exist before the toolbars, and both before FormCreate, which draws the grid and
// enables or disables buttons through SetImgNom.
TForm1::TForm1(TPrompts &Prompts, const QString &ParamFile, QWidget *Parent)
    : QWidget(Parent)
    , Prompts(Prompts)
{
    setWindowTitle(applicationTitle());
    setFocusPolicy(Qt::StrongFocus);
    buildControls();
    buildToolbars();
    installAccessibility(*this);
    installGridKeys(*this);
    Keys = new Shortcuts(*this);
    Undo = newUndoStack(*this);
    // Starts at a client area of 592 x 399, a 600 x 426 window with its frame.
    resize(592, 399);
    // Centres the window on the primary screen's available area; with no screen it stays where it
    // is.
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        move(screen->availableGeometry().center() - rect().center());
    }
    FormCreate(ParamFile);
    // The smallest size still shows every control whole: the wider toolbar's
    // buttons side by side, and on the left the title, both number lists
    // with one row each and the clue memo below them.
    const int toolbarWidth
        = qMax(Panel1->minimumSizeHint().width(), Panel3->minimumSizeHint().width());
    // Worked example: 50 + 20 + 224 gives 294, so the height limit is 294, not 250; the width is
    // the wider toolbar's hint or 450, whichever is larger.
    setMinimumSize(
        qMax(450, toolbarWidth), qMax(250, ToolbarHeight + StatusBarHeight + Panel2MinHeight));
}

TForm1::~TForm1()
{
    // FormCreate installed this form as a filter on the whole application; removing it keeps the
    // application from calling a destroyed filter.
    qApp->removeEventFilter(this);
    // A window destroyed while shown hides itself afterwards, which takes the
    // focus from the memo or the title edit when the crossword is gone.
    disconnect(Memo1, nullptr, this, nullptr);
    disconnect(Edit1, nullptr, this, nullptr);
}

// The printer is made on first use, at high resolution, and the same object is returned
// afterwards, so its settings last between print jobs.
QPrinter &TForm1::Printer()
{
    if (!printer) {
        printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    }
    return *printer;
}

// The dialogs are handed in after construction; the handlers use these pointers later.
void TForm1::SetDialogs(TForm2 *Size, TForm3 *Finish, TForm4 *AddDelete, TForm5 *Export,
    TAboutBox *About, TForm8 *Start)
{
    Form2 = Size;
    Form3 = Finish;
    Form4 = AddDelete;
    Form5 = Export;
    AboutBox = About;
    Form8 = Start;
}

void TForm1::buildControls()
{
    SetHint(this, text("Нужна помощь - нажмите F1"));

    // Panel1 is the editor toolbar and Panel3 the solver toolbar; both take the same place, and
    // Panel3 starts hidden so the editor toolbar shows first.
    Panel1 = new QFrame(this);
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Plain);
    Panel1->setLineWidth(1);
    Panel3 = new QFrame(this);
    Panel3->setFrameStyle(QFrame::NoFrame);
    Panel3->resize(467, ToolbarHeight);
    Panel3->hide();

    Panel2 = new QFrame(this);
    Edit1 = new TTitleEdit(Panel2);
    Edit1->setGeometry(10, 10, 271, 24);
    Edit1->MaxLength = 100;
    Edit1->setFocusPolicy(Qt::ClickFocus);
    QPalette titleColours = Edit1->palette();
    titleColours.setColor(QPalette::Base, QColor(0, 0, 128));
    titleColours.setColor(QPalette::Text, Qt::white);
    Edit1->setPalette(titleColours);
    QFont editFont = Edit1->font();
    editFont.setPixelSize(11);
    Edit1->setFont(editFont);
    SetHint(Edit1, text("Название кроссворда"));
    // Key presses in the title edit go to textKeyDown, and leaving the edit stores the title
    // through Edit1Exit.
    Edit1->KeyDown = [this](QKeyEvent *e) { return Edit1KeyDown(e); };
    connect(Edit1, &TTitleEdit::Exit, this, &TForm1::Edit1Exit);

    QFont bold = font();
    bold.setBold(true);
    bold.setPixelSize(11);
    Label1 = new QLabel(text("По горизонтали:"), Panel2);
    Label1->setFont(bold);
    Label2 = new QLabel(text("По вертикали:"), Panel2);
    Label2->setFont(bold);

    // Each list is a fixed-size holder widget inside a scroll area; SetImgNom resizes the holder
    // to the list picture, because the area does not resize its widget.
    auto makeList = [&](QScrollArea *&box, TImage *&image) {
        box = new QScrollArea(Panel2);
        box->setFocusPolicy(Qt::NoFocus);
        box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        box->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        box->verticalScrollBar()->setSingleStep(20);
        box->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        auto *holder = new QWidget;
        image = new TImage(holder);
        // The 6-pixel offset plus the 12 pixels SetImgNom adds to the holder leave a 6-pixel
        // margin on each side of the list picture.
        image->move(6, 6);
        SetHint(image, text("Для ввода ответа сделайте двойной щелчок мышью по номеру вопроса"));
        box->setWidget(holder);
        box->setWidgetResizable(false);
    };
    makeList(ScrollBox1, Image2);
    makeList(ScrollBox2, Image3);
    // Only the position of a click matters to the lists; the button and modifier arguments are
    // dropped.
    connect(Image2, &TImage::MouseDown, this,
        [this](Qt::MouseButton, Qt::MouseButtons, Qt::KeyboardModifiers, int x, int y) {
            Image2MouseDown(x, y);
        });
    connect(Image3, &TImage::MouseDown, this,
        [this](Qt::MouseButton, Qt::MouseButtons, Qt::KeyboardModifiers, int x, int y) {
            Image3MouseDown(x, y);
        });
    connect(Image2, &TImage::DblClick, this, &TForm1::Image2DblClick);
    connect(Image3, &TImage::DblClick, this, &TForm1::Image3DblClick);

    Memo1 = new TMemo(Panel2);
    Memo1->MaxLength = 255;
    // The memo starts read-only; SetImgNom makes it editable only when numbers exist and the kind
    // is not "crw".
    Memo1->setReadOnly(true);
    Memo1->setFocusPolicy(Qt::ClickFocus);
    Memo1->setTabChangesFocus(false);
    QFont memoFont = Memo1->font();
    memoFont.setPixelSize(11);
    Memo1->setFont(memoFont);
    Memo1->KeyDown = [this](QKeyEvent *e) { return Memo1KeyDown(e); };
    connect(Memo1, &TMemo::Exit, this, &TForm1::Memo1Exit);

    Image1 = new TImage(this);
    Image1->move(GridLeft, GridTop);
    // Mouse tracking delivers moves with no button pressed, so the coordinate panel follows the
    // pointer even when nothing is drawn.
    Image1->setMouseTracking(true);
    SetHint(Image1, text("Для просмотра вопроса нажмите Enter"));
    connect(Image1, &TImage::MouseDown, this,
        [this](Qt::MouseButton, Qt::MouseButtons buttons, Qt::KeyboardModifiers shift, int x,
            int y) { Image1MouseDown(buttons, shift, x, y); });
    connect(Image1, &TImage::MouseMove, this, &TForm1::Image1MouseMove);

    ScrollBar1 = new TScrollBar(Qt::Horizontal, this);
    ScrollBar1->setFixedHeight(17);
    ScrollBar2 = new TScrollBar(Qt::Vertical, this);
    ScrollBar2->setFixedWidth(17);
    connect(ScrollBar1, &QScrollBar::valueChanged, this, &TForm1::ScrollBar1Change);
    connect(ScrollBar2, &QScrollBar::valueChanged, this, &TForm1::ScrollBar2Change);
    // The filter diverts key presses on the scroll bars to the grid, see eventFilter.
    ScrollBar1->installEventFilter(this);
    ScrollBar2->installEventFilter(this);

    StatusBar1 = new TStatusBar(5, this); // the fifth panel: wall symmetry
    QFont statusFont = StatusBar1->font();
    statusFont.setPixelSize(10);
    StatusBar1->setFont(statusFont);
    // Panel 0 shows hints, panel 1 the input mode, panel 2 the brush colour and panel 3 the cell
    // coordinates.
    StatusBar1->SetPanelWidth(0, 200);
    StatusBar1->SetPanelWidth(1, 50);
    StatusBar1->SetPanelWidth(2, 50);
    StatusBar1->SetPanelWidth(3, 50);
    StatusBar1->SetPanelWidth(4, 130);
    StatusBar1->SetPanelText(1, text("Буквы"));
    StatusBar1->SetPanelText(2, text("Черный"));
}

void TForm1::buildToolbars()
{
    // One table row per toolbar button; buttons with the same group number that follow each other
    // share one raised frame.
    struct Button
    {
        TSpeedButton **button;
        int group;
        const char *name; // picture
        // A text with a bar gives the tooltip before the bar and the status-bar text after it.
        const char *hint; // "tooltip|status text" or one text for both
        bool enabled;
        int tag;
        bool greyed; // carries a second, greyed picture
        // Exactly one of the two handlers is set: handler takes no argument, while senderHandler
        // receives the clicked button, so save and save as share one handler and differ only by
        // Tag, 1 on save and 0 on save as.
        void (TForm1::*handler)();
        void (TForm1::*senderHandler)(TSpeedButton *);
    };
    const Button editor[] = {
        { &SpeedButton9, 1, "new", "Новый|Создать новый кроссворд", true, 0, false,
            &TForm1::SpeedButton9Click, nullptr },
        { &SpeedButton7, 1, "open",
            "Открыть файл|Открывает файл с готовым или недоделанным кроссвордом", true, 0, false,
            &TForm1::SpeedButton7Click, nullptr },
        { &SpeedButton8, 1, "save", "Сохранить кроссворд", false, 1, true, nullptr,
            &TForm1::SpeedButton8Click },
        { &SpeedButton15, 1, "saveas", "Сохранить как", true, 0, false, nullptr,
            &TForm1::SpeedButton8Click },
        { &SpeedButton27, 1, "print", "Печать кроссворда", true, 0, false,
            &TForm1::SpeedButton27Click, nullptr },
        { &SpeedButton6, 2, "makecrw",
            "Сделать CRW|Преобразовать ваш кроссворд в CRW(готовый кроссворд)", false, 0, true,
            &TForm1::SpeedButton6Click, nullptr },
        { &SpeedButton13, 2, "bmp", "Экспорт в файл BMP", true, 0, false,
            &TForm1::SpeedButton13Click, nullptr },
        { &SpeedButton25, 2, "txt", "Экспорт в файл TXT", false, 0, true,
            &TForm1::SpeedButton25Click, nullptr },
        { &SpeedButton1, 3, "autowalls", "Авто-стенки|Замена всех пустых клеток стенками", true, 0,
            true, &TForm1::SpeedButton1Click, nullptr },
        { &SpeedButton2, 3, "mode", "Режим ввода|Изменить режим ввода (буквы или стенки)", true, 0,
            false, &TForm1::SpeedButton2Click, nullptr },
        { &SpeedButton3, 3, "brush",
            "Кисть|Изменить цвет кисти (белый-пустые клетки  черный-стенки)", true, 0, false,
            &TForm1::SpeedButton3Click, nullptr },
        { &SpeedButton5, 3, "autonumber", "Авто-номерация|Расстановка номеров в вашем кроссворде",
            true, 0, true, &TForm1::SpeedButton5Click, nullptr },
        { &SpeedButton12, 3, "resize",
            "Добавить/удалить столбцы или строки|Изменение размеров кроссворда без потери данных",
            true, 0, false, &TForm1::SpeedButton12Click, nullptr },
        { &SpeedButton19, 4, "help", "Помощь", true, 0, false, &TForm1::SpeedButton19Click,
            nullptr },
        { &SpeedButton20, 4, "about", "О программе", true, 0, false, &TForm1::SpeedButton20Click,
            nullptr },
        { &SpeedButton21, 4, "exit", "Выход из программы", true, 0, false,
            &TForm1::SpeedButton21Click, nullptr },
    };
    // The solver toolbar reuses most editor handlers; only its save pair and the give-up and check
    // buttons have their own.
    const Button solver[] = {
        { &SpeedButton17, 1, "new", "Новый|Создать новый кроссворд", true, 0, false,
            &TForm1::SpeedButton9Click, nullptr },
        { &SpeedButton4, 1, "open",
            "Открыть файл|Открывает файл с готовым или недоделанным кроссвордом", true, 0, false,
            &TForm1::SpeedButton7Click, nullptr },
        { &SpeedButton10, 1, "save", "Сохранить кроссворд", false, 1, true, nullptr,
            &TForm1::SpeedButton10Click },
        { &SpeedButton16, 1, "saveas", "Сохранить как", true, 0, false, nullptr,
            &TForm1::SpeedButton10Click },
        { &SpeedButton28, 1, "print", "Печать кроссворда", true, 0, false,
            &TForm1::SpeedButton27Click, nullptr },
        { &SpeedButton11, 2, "giveup", "Сдаться|Показать ответы на все вопросы", true, 0, true,
            &TForm1::SpeedButton11Click, nullptr },
        { &SpeedButton14, 2, "check", "Проверка|Проверить правильно ли вы угадали кроссворд", true,
            0, false, &TForm1::SpeedButton14Click, nullptr },
        { &SpeedButton18, 3, "bmp", "Экспорт в файл BMP", true, 0, false,
            &TForm1::SpeedButton13Click, nullptr },
        { &SpeedButton26, 3, "txt", "Экспорт в файл TXT", true, 0, true,
            &TForm1::SpeedButton25Click, nullptr },
        { &SpeedButton22, 4, "help", "Помощь", true, 0, false, &TForm1::SpeedButton19Click,
            nullptr },
        { &SpeedButton23, 4, "about", "О программе", true, 0, false, &TForm1::SpeedButton20Click,
            nullptr },
        { &SpeedButton24, 4, "exit", "Выход из программы", true, 0, false,
            &TForm1::SpeedButton21Click, nullptr },
    };

    // The solver's pictures are made when its toolbar is first shown.
    auto fill = [this](QFrame *panel, const Button *buttons, int count, bool iconsNow) {
        auto *row = new QHBoxLayout(panel);
        row->setContentsMargins(4, 4, 4, 4);
        row->setSpacing(6);
        // A new frame is started whenever the group number differs from the previous button's, so
        // a group number repeated after another group makes a second frame.
        QFrame *group = nullptr;
        QHBoxLayout *groupRow = nullptr;
        int groupNumber = 0;
        for (int i = 0; i < count; ++i) {
            const Button &b = buttons[i];
            if (b.group != groupNumber) {
                groupNumber = b.group;
                group = new QFrame(panel);
                group->setFrameStyle(QFrame::Panel | QFrame::Raised);
                group->setLineWidth(1);
                groupRow = new QHBoxLayout(group);
                groupRow->setContentsMargins(3, 3, 3, 3);
                groupRow->setSpacing(0);
                row->addWidget(group);
            }
            auto *button = new TSpeedButton(group);
            // The object name keeps the picture's name, which makePendingIcons later uses to make
            // the icon.
            button->setObjectName(QLatin1String(b.name));
            button->Tag = b.tag;
            if (iconsNow) {
                button->setIcon(ToolbarIcon(QLatin1String(b.name), b.greyed));
            } else {
                // Solver buttons keep no icon until the solver toolbar is first shown; ChangeTool
                // calls makePendingIcons then.
                pendingIcons.append({ button, b.greyed });
            }
            SetHint(button, QString::fromUtf8(b.hint));
            button->setEnabled(b.enabled);
            if (b.handler) {
                connect(button, &QToolButton::clicked, this, b.handler);
            } else {
                auto handler = b.senderHandler;
                connect(button, &QToolButton::clicked, this,
                    [this, handler, button] { (this->*handler)(button); });
            }
            groupRow->addWidget(button);
            *b.button = button;
        }
        // The stretch keeps the groups packed to the left when the toolbar is wider than they
        // need.
        row->addStretch(1);
    };
    fill(Panel1, editor, int(std::size(editor)), true);
    fill(Panel3, solver, int(std::size(solver)), false);
}

// Gives each deferred button its picture, greyed or not as its table row said; clearing the list
// makes any later call do nothing.
void TForm1::makePendingIcons()
{
    for (const auto &[button, greyed] : std::as_const(pendingIcons)) {
        button->setIcon(ToolbarIcon(button->objectName(), greyed));
    }
    pendingIcons.clear();
}

void TForm1::FormCreate(const QString &ParamFile)
{
    // Button pictures take olive as their transparent colour (ToolbarIcon).
    CrossWord = std::make_unique<TCrossWord>(13, 14);
    // A 300 by 300 picture holds 10 by 10 cells of 30 pixels, matching the view from cell 1 to 10;
    // FormResize replaces it once the window has its size.
    Image1->SetPicture(QImage(300, 300, QImage::Format_RGB32));
    Image1->Picture().fill(palette().button().color());
    {
        TCanvas canvas(Image1);
        CrossWord->SetView(1, 1, 10, 10, true, canvas);
    }
    // SetImgNom runs before the clue panel is made, which is why SetMemoText checks Clues before
    // using it.
    SetImgNom();
    installAuthoringAids(*this);
    Clues = new CluePanel(*this);
    LoadParamFile(ParamFile);
    // The application-wide filter is installed only after every control exists, since it compares
    // events against the scroll bars and the form's children.
    qApp->installEventFilter(this);
    SkipListClicks = 0;
}

// ---------------------------------------------------------------------------
// Memo

QString TForm1::GetMemoText() const
{
    // The raw text keeps every character as it was given (toPlainText()
    // would turn a non-breaking space into a plain one); the memo holds one
    // paragraph, but a block separator would not belong to the clue either.
    QString result = Memo1->document()->toRawText();
    result.remove(QLatin1Char('\n'));
    result.remove(QLatin1Char('\r'));
    result.remove(QChar::ParagraphSeparator);
    result.remove(QChar::LineSeparator);
    return result;
}

void TForm1::SetMemoText(const QString &Text)
{
    // The cursor ends at the end of the first paragraph, so typing continues after the clue text.
    Memo1->setPlainText(Text);
    QTextCursor cursor = Memo1->textCursor();
    cursor.movePosition(QTextCursor::Start);
    cursor.movePosition(QTextCursor::EndOfBlock);
    Memo1->setTextCursor(cursor);
    // Text set by code is marked unmodified, so storeMemo, which stores only the user's edits,
    // does not store it back.
    Memo1->document()->setModified(false);
    if (Clues) {
        Clues->entryChanged();
    }
}

// ---------------------------------------------------------------------------
// Layout and scrolling

void TForm1::resizeEvent(QResizeEvent *Event)
{
    QWidget::resizeEvent(Event);
    FormResize();
}

void TForm1::layoutPanel2()
{
    // Worked example: a panel 400 high puts the memo at 292; the lists get max(40, 292 - 40 - 36 -
    // 8) = 208, 104 each, so the first list spans 56 to 160, the second label sits at 162 and the
    // second list spans 180 to 284.
    const int h = Panel2->height();
    const int memoTop = qMax(0, h - 108);
    Memo1->setGeometry(10, memoTop, 271, 100);
    const int listRoom = qMax(40, memoTop - 40 - 2 * 18 - 8);
    const int listHeight = listRoom / 2;
    Label1->setGeometry(10, 38, 271, 16);
    ScrollBox1->setGeometry(10, 56, 271, listHeight);
    Label2->setGeometry(10, 56 + listHeight + 2, 271, 16);
    ScrollBox2->setGeometry(10, 56 + listHeight + 20, 271, listHeight);
}

// Fits a view of Count cells into a grid of Size cells, starting from First. Example: First 5,
// Count 10, Size 13 overflows (5 + 9 > 13), so Last becomes 13 and First 4; with Count 20 the
// whole grid shows, First 1 and Last 13; with First 2, Count 5 only Last changes, to 6.
void TForm1::FitView(int &First, int &Last, int Count, int Size)
{
    if (First + Count - 1 > Size) {
        Last = Size;
        First = Count < Size ? Size - Count + 1 : 1;
    } else {
        Last = First + Count - 1;
    }
}

void TForm1::FormResize()
{
    // Resize events arrive before FormCreate has made the crossword; there is nothing to lay out
    // then.
    if (!CrossWord) {
        return;
    }
    const int cw = width();
    const int clientHeight = height();
    // The clue panel takes a band under the grid, beside the memo.
    const int ch = clientHeight - (Clues ? Clues->reservedHeight() : 0);
    if (Clues) {
        Clues->place(cw, clientHeight);
    }
    // Both toolbars take the same place, so the visible one is raised above the hidden one.
    QWidget *toolbar = Panel3->isVisible() ? Panel3 : Panel1;
    Panel1->setGeometry(0, 0, cw, ToolbarHeight);
    Panel3->setGeometry(0, 0, cw, ToolbarHeight);
    toolbar->raise();
    Panel2->setGeometry(
        0, ToolbarHeight, Panel2Width, qMax(0, clientHeight - ToolbarHeight - StatusBarHeight));
    layoutPanel2();
    StatusBar1->setGeometry(0, clientHeight - StatusBarHeight, cw, StatusBarHeight);

    // Bar lengths and picture sizes are rounded down to whole 30-pixel cells. Worked example for a
    // 592 by 399 client with no clue band: bar1Width 240, bar2Height 300, aw 282, ah 320; a 13 by
    // 14 grid (390 by 420) fits none of the first three cases, so the picture is 240 by 300, 8 by
    // 10 cells, with both bars shown.
    int bar1Width = ((cw - 326) / 30) * 30;
    int bar2Height = ((ch - 95) / 30) * 30;
    const int aw = cw - 310;
    const int ah = ch - 79;
    StatusBar1->SetPanelWidth(0, (aw * 3) / 4 + 150);

    const int gw = CrossWord->Width * 30;
    const int gh = CrossWord->Height * 30;
    int pictureWidth = 0;
    int pictureHeight = 0;
    bool showBar1 = true;
    bool showBar2 = true;
    // The whole grid fits: no scroll bars, and the picture fills the free area.
    if (gw < aw && gh < ah) {
        pictureWidth = (aw / 30) * 30;
        pictureHeight = (ah / 30) * 30;
        showBar1 = showBar2 = false;
    } else if (gw <= bar1Width) {
        pictureWidth = bar1Width;
        pictureHeight = (ah / 30) * 30;
        bar2Height = pictureHeight;
        showBar1 = false;
    } else if (bar2Height >= gh) {
        pictureWidth = (aw / 30) * 30;
        pictureHeight = bar2Height;
        bar1Width = pictureWidth;
        showBar2 = false;
    } else {
        pictureWidth = bar1Width;
        pictureHeight = bar2Height;
    }
    // Keeps at least one cell so the picture is never empty on a very small window.
    pictureWidth = qMax(30, pictureWidth);
    pictureHeight = qMax(30, pictureHeight);
    ScrollBar1->setGeometry(GridLeft, ch - 38, qMax(0, bar1Width), 17);
    ScrollBar2->setGeometry(cw - 18, GridTop, 17, qMax(0, bar2Height));
    ScrollBar1->setVisible(showBar1);
    ScrollBar2->setVisible(showBar2);

    QImage picture(pictureWidth, pictureHeight, QImage::Format_RGB32);
    picture.fill(palette().button().color());
    Image1->SetPicture(picture);
    // The control's picture alone: drawing on it below copies nothing.
    picture = QImage();

    int left = CrossWord->ViewLeft;
    int right = CrossWord->ViewRight;
    int top = CrossWord->ViewTop;
    int bottom = CrossWord->ViewBottom;
    // The current view is moved back inside the grid if the larger picture would run past its
    // edge.
    FitView(left, right, pictureWidth / 30, CrossWord->Width);
    FitView(top, bottom, pictureHeight / 30, CrossWord->Height);
    // Example: width 13, view 1 to 8 gives a maximum of 6, so positions 1 to 6 show columns p to p
    // + 7, ending at column 13.
    ScrollBar1->setMaximum(CrossWord->Width + left - right);
    ScrollBar1->setValue(left);
    ScrollBar2->setMaximum(CrossWord->Height + top - bottom);
    ScrollBar2->setValue(top);

    TCanvas canvas(Image1);
    CrossWord->SetView(quint8(left), quint8(top), quint8(right), quint8(bottom), true, canvas);
}

void TForm1::ScrollBar1Change()
{
    // A non-zero Tag means FollowView is moving the bar to match the crossword; redrawing then
    // would repeat a view change already made.
    if (ScrollBar1->Tag != 0 || !CrossWord) {
        return;
    }
    const int p = ScrollBar1->value();
    TCanvas canvas(Image1);
    // The view keeps its width: from 1 to 8, a value of 3 shows 3 to 10.
    CrossWord->SetView(quint8(p), CrossWord->ViewTop,
        quint8(p + (CrossWord->ViewRight - CrossWord->ViewLeft)), CrossWord->ViewBottom, true,
        canvas);
}

void TForm1::ScrollBar2Change()
{
    if (ScrollBar2->Tag != 0 || !CrossWord) {
        return;
    }
    const int p = ScrollBar2->value();
    TCanvas canvas(Image1);
    CrossWord->SetView(CrossWord->ViewLeft, quint8(p), CrossWord->ViewRight,
        quint8(p + (CrossWord->ViewBottom - CrossWord->ViewTop)), true, canvas);
}

// When the crossword moved its own view, for instance to keep the cursor visible, the bars follow
// it; the Tags stop the bars' change handlers from redrawing the view again.
void TForm1::FollowView()
{
    if (!CrossWord->ViewMoved) {
        return;
    }
    ScrollBar1->Tag = 1;
    ScrollBar2->Tag = 1;
    ScrollBar1->setValue(CrossWord->ViewLeft);
    ScrollBar2->setValue(CrossWord->ViewTop);
    ScrollBar1->Tag = 0;
    ScrollBar2->Tag = 0;
    CrossWord->ViewMoved = false;
}

void TForm1::StatusHint(const QString &Hint)
{
    StatusBar1->SetPanelText(0, Hint);
}

// Redraws both number lists and the memo from the crossword, and sets the buttons by whether
// numbers exist: numbered crosswords can be exported but no longer auto-numbered or auto-walled.
void TForm1::SetImgNom()
{
    TCrossWord &c = *CrossWord;
    if (c.Numbered) {
        auto picture = [](int count) {
            // Eight numbers fit one 20-pixel row of a 240-pixel list: 17 entries need 3 rows, 60
            // pixels; 0 entries still give one row, since -1 / 8 is 0 in integer division.
            QImage image(240, ((count - 1) / 8 + 1) * 20, QImage::Format_RGB32);
            image.fill(Qt::white);
            return image;
        };
        Image2->SetPicture(picture(c.Nomera->AcrossCount));
        Image3->SetPicture(picture(c.Nomera->DownCount));
        {
            TCanvas across(Image2);
            TCanvas down(Image3);
            c.DrawClueLists(across, down);
        }
        // Entries are indexed from 1, so the memo starts on the first across entry's clue.
        SetMemoText(fromCp1251(c.Nomera->Across[1].Clue));
        Memo1->setReadOnly(c.Kind == "crw");
        SpeedButton6->setEnabled(true);
        SpeedButton25->setEnabled(true);
        SpeedButton5->setEnabled(false);
        SpeedButton1->setEnabled(false);
    } else {
        QImage blank(240, 50, QImage::Format_RGB32);
        blank.fill(Qt::white);
        Image2->SetPicture(blank);
        Image3->SetPicture(blank);
        SetMemoText(text("Вопросы отсутствуют."));
        Memo1->setReadOnly(true);
        SpeedButton6->setEnabled(false);
        SpeedButton25->setEnabled(false);
        SpeedButton5->setEnabled(true);
        SpeedButton1->setEnabled(true);
    }
    for (QScrollArea *box : { ScrollBox1, ScrollBox2 }) {
        // The holder is 12 pixels larger than the list picture in both directions, its width from
        // the 240-pixel picture.
        box->widget()->resize(252, (box == ScrollBox1 ? Image2 : Image3)->height() + 12);
    }
}

// ---------------------------------------------------------------------------
// Grid input

void TForm1::ShowMode()
{
    StatusBar1->SetPanelText(1, text(CrossWord->LettersMode ? "Буквы" : "Стенки"));
}

void TForm1::ShowBrush()
{
    StatusBar1->SetPanelText(2, text(CrossWord->WallBrush ? "Черный" : "Белый"));
}

// Enables the save buttons of both toolbars, so whichever toolbar is shown offers saving.
void TForm1::MarkChanged()
{
    SpeedButton8->setEnabled(true);
    SpeedButton10->setEnabled(true);
}

void TForm1::TakeFocus()
{
    // Taking focus on the form ends editing in the memo or title, whose Exit handlers store their
    // text.
    setFocus(Qt::OtherFocusReason);
    // Focus changes of an inactive window are not reported to the controls;
    // their texts must be stored all the same.
    if (!isActiveWindow()) {
        if (Memo1->hasFocus() || QApplication::focusWidget() == Memo1) {
            Memo1Exit();
        }
    }
}

void TForm1::Image1MouseDown(Qt::MouseButtons Buttons, Qt::KeyboardModifiers Shift, int X, int Y)
{
    Q_UNUSED(Shift);
    TakeFocus();
    // Left button paints as 1; any other button, including the right one, as 2.
    const int button = (Buttons & Qt::LeftButton) ? 1 : 2;
    // A symmetric paint is handled whole by the symmetry aid, which makes its own undo step.
    if (paintSymmetric(*this, X, Y, button)) {
        FollowView();
        return;
    }
    {
        // The step closes before the change is checked, so one click becomes one undo entry.
        UndoStep step(*Undo, text("Рисование стенок"));
        TCanvas canvas(Image1);
        CrossWord->ClickCell(X, Y, button, canvas);
    }
    if (CrossWord->Modified) {
        MarkChanged();
    }
    FollowView();
}

void TForm1::Image1MouseMove(Qt::MouseButtons Buttons, Qt::KeyboardModifiers Shift, int X, int Y)
{
    // Dragging with a button held paints each cell the pointer passes, as a new click on each.
    if (Buttons & Qt::LeftButton) {
        Image1MouseDown(Qt::LeftButton, Shift, X, Y);
    } else if (Buttons & Qt::RightButton) {
        Image1MouseDown(Qt::RightButton, Shift, X, Y);
    }
    // Shows the cell under the pointer: X 95 with ViewLeft 3 gives column 95 / 30 + 3 = 6.
    StatusBar1->SetPanelText(3,
        QStringLiteral("%1, %2")
            .arg(X / 30 + CrossWord->ViewLeft)
            .arg(Y / 30 + CrossWord->ViewTop));
}

void TForm1::keyPressEvent(QKeyEvent *Event)
{
    FormKeyDown(virtualKeyOf(*Event), Event->modifiers());
}

void TForm1::FormKeyDown(quint16 VirtualKey, Qt::KeyboardModifiers Shift)
{
    // Key 112 opens the help like its toolbar button, but the key still goes on to the grid
    // handling below.
    if (VirtualKey == 112) {
        SpeedButton19Click();
    }
    // The walls frame's keys and the marks' key (gridkeys.h).
    if (gridKeyDown(*this, VirtualKey, Shift)) {
        ShowCursorPosition();
        return;
    }
    quint16 key = VirtualKey;
    // Modifiers are folded into one code for the crossword: Shift adds 1000 and Ctrl 2000, so key
    // 65 becomes 1065 or 2065; Shift wins when both are held.
    if (Shift & Qt::ShiftModifier) {
        key += 1000;
    } else if (Shift & Qt::ControlModifier) {
        key += 2000;
    }
    {
        UndoStep step(*Undo, text("Ввод с клавиатуры"));
        TCanvas canvas(Image1);
        CrossWord->KeyDown(key, canvas);
    }
    quint16 index = 0;
    quint8 list = 0;
    // An entry the lists do not know (index 0) is not selected.
    if (key == 13 && CrossWord->EntryAtCursor(index, list) && index != 0) {
        {
            TCanvas across(Image2);
            TCanvas down(Image3);
            // Both lists lose their frame first, so only the newly selected entry is framed
            // afterwards.
            CrossWord->DrawClueFrame(across, 1, false);
            CrossWord->DrawClueFrame(down, 2, false);
            CrossWord->SelList = list;
            (list == 1 ? CrossWord->SelAcross : CrossWord->SelDown) = index;
            CrossWord->DrawClueFrame(
                list == 1 ? static_cast<QPainter *>(across) : static_cast<QPainter *>(down), list,
                true);
        }
        SetMemoText(fromCp1251(selectedEntry(list).Clue));
    }
    if (CrossWord->Modified) {
        MarkChanged();
    }
    FollowView();
    QCoreApplication::processEvents();
    ShowCursorPosition();
}

void TForm1::ShowCursorPosition()
{
    StatusBar1->SetPanelText(
        3, QStringLiteral("%1, %2").arg(CrossWord->CursorCol).arg(CrossWord->CursorRow));
}

// Key presses caught on the scroll bars are handled as grid keys.
void TForm1::scrollkeydown(QKeyEvent *Event)
{
    FormKeyDown(virtualKeyOf(*Event), Event->modifiers());
}

void TForm1::SpeedButton1Click()
{
    // Auto walls only act in walls mode.
    if (CrossWord->LettersMode) {
        return;
    }
    {
        UndoStep step(*Undo, text("Авто-стенки"));
        TCanvas canvas(Image1);
        CrossWord->AutoWalls(canvas);
    }
    MarkChanged();
}

bool TForm1::DropNumbering(const QString &Question)
{
    // The question defaults to no; on yes the numbers and clues are dropped, the lists and memo
    // are cleared and the grid is redrawn without numbers.
    if (Prompts.Confirm(this, Question, false) != TAnswer::Yes) {
        return false;
    }
    CrossWord->Numbered = false;
    SetImgNom();
    TCanvas canvas(Image1);
    CrossWord->DrawView(canvas);
    return true;
}

void TForm1::SpeedButton2Click()
{
    UndoStep step(*Undo, text("Режим ввода"));
    // Leaving letters mode while numbered would destroy the numbers, so the user is asked first,
    // and a refusal leaves the mode as it is.
    if (CrossWord->Numbered && CrossWord->LettersMode
        && !DropNumbering(
            text("Смена режима ввода приведет к уничтожению номеров и вопросов. Менять режим?"))) {
        return;
    }
    {
        TCanvas canvas(Image1);
        CrossWord->SetLettersMode(!CrossWord->LettersMode, canvas);
    }
    ShowMode();
    MarkChanged();
}

void TForm1::SpeedButton3Click()
{
    UndoStep step(*Undo, text("Кисть"));
    CrossWord->WallBrush = !CrossWord->WallBrush;
    ShowBrush();
    MarkChanged();
}

void TForm1::SpeedButton5Click()
{
    UndoStep step(*Undo, text("Авто-номерация"));
    bool numbered = false;
    {
        TCanvas canvas(Image1);
        // Numbering that succeeds switches to letters mode, ready for typing answers.
        numbered = CrossWord->AutoNumber(canvas);
        if (numbered) {
            CrossWord->SetLettersMode(true, canvas);
        }
    }
    if (!numbered) {
        Prompts.Message(
            this, text("Номерация не удалась, так как слишком много или слишком мало слов."));
        return;
    }
    SetImgNom();
    ShowMode();
    MarkChanged();
}

// ---------------------------------------------------------------------------
// Clue editing and title

const TNomer &TForm1::selectedEntry(int List) const
{
    // List 1 is across; any other value picks the selected down entry.
    return List == 1 ? CrossWord->Nomera->Across[CrossWord->SelAcross]
                     : CrossWord->Nomera->Down[CrossWord->SelDown];
}

void TForm1::clueListClick(int List, int X, int Y)
{
    if (!CrossWord->Numbered) {
        return;
    }
    // A double click sets one click to skip, and the next list click is dropped here so it does
    // not change the selection again.
    if (SkipListClicks > 0) {
        --SkipListClicks;
        return;
    }
    // The memo's text belongs to the entry selected so far: keep it before
    // the memo shows another clue.
    storeMemo();
    UndoStep step(*Undo, text("Отметка"));
    TImage *own = List == 1 ? Image2 : Image3;
    TImage *other = List == 1 ? Image3 : Image2;
    {
        TCanvas canvas(own);
        // A click that selects nothing leaves the other list and the memo as they were.
        if (!CrossWord->ClickClueList(X, Y, quint8(List), canvas)) {
            return;
        }
    }
    {
        TCanvas canvas(other);
        // 3 - List picks the other list, 1 to 2 and 2 to 1, whose frame is removed.
        CrossWord->DrawClueFrame(canvas, quint8(3 - List), false);
    }
    SetMemoText(fromCp1251(selectedEntry(List).Clue));
    if (CrossWord->Modified) {
        MarkChanged();
    }
}

void TForm1::Image2MouseDown(int X, int Y)
{
    clueListClick(1, X, Y);
}

void TForm1::Image3MouseDown(int X, int Y)
{
    clueListClick(2, X, Y);
}

void TForm1::clueListDblClick(int List)
{
    TakeFocus();
    // A list without entries has no selected entry to go to.
    const quint16 count = List == 1 ? CrossWord->Nomera->AcrossCount : CrossWord->Nomera->DownCount;
    if (!CrossWord->Numbered || count == 0) {
        return;
    }
    // The coming click on a list is skipped, see clueListClick.
    SkipListClicks = 1;
    {
        // The mark made by the double click's first press is taken back inside an undo step
        // flagged as taking back and changing marks.
        UndoStep step(*Undo, text("Отметка"), UndoStack::MarksChanged | UndoStack::TakesBack);
        TCanvas canvas(List == 1 ? Image2 : Image3);
        CrossWord->UndoMark(canvas);
    }
    // The cursor's direction becomes the list's: 1 across, 2 down.
    CrossWord->Direction = quint8(List);
    CrossWord->Typing = false;
    const TNomer &entry = selectedEntry(List);
    {
        TCanvas canvas(Image1);
        if (entry.Col == CrossWord->CursorCol && entry.Row == CrossWord->CursorRow) {
            // The cursor stays: turn its word to the entry's direction.
            CrossWord->FindWord();
            CrossWord->RedrawWord(canvas);
            CrossWord->DrawCursor(canvas, true);
        } else {
            CrossWord->MoveCursor(entry.Col, entry.Row, canvas);
        }
    }
    FollowView();
}

void TForm1::Image2DblClick()
{
    clueListDblClick(1);
}

void TForm1::Image3DblClick()
{
    clueListDblClick(2);
}

bool TForm1::Memo1KeyDown(QKeyEvent *Event)
{
    return textKeyDown(Event);
}

void TForm1::storeMemo()
{
    // Clues of a "crw" crossword are read-only, and with no numbers there is no entry to store
    // into.
    if (!CrossWord->Numbered || CrossWord->Kind == "crw") {
        return;
    }
    // Only an edit of the user's is stored: the memo gives back what it was
    // given, but storing that would still be a change nobody made.
    if (!Memo1->Modified()) {
        return;
    }
    UndoStep step(*Undo, text("Вопрос"));
    // The clue goes to the entry selected in the list named by SelList.
    TNomer &entry = const_cast<TNomer &>(selectedEntry(CrossWord->SelList));
    entry.Clue = toCp1251(GetMemoText());
    Memo1->document()->setModified(false);
    MarkChanged();
}

void TForm1::Memo1Exit()
{
    storeMemo();
}

bool TForm1::Edit1KeyDown(QKeyEvent *Event)
{
    return textKeyDown(Event);
}

// Returns true when the key is consumed. Key 112 opens help; keys 13 and 27 move focus to the
// form, which ends editing and, through the Exit handlers, stores the text. Other keys are left to
// the control.
bool TForm1::textKeyDown(QKeyEvent *Event)
{
    const quint16 key = virtualKeyOf(*Event);
    if (key == 112) {
        SpeedButton19Click();
        return true;
    }
    if (key == 13 || key == 27) {
        TakeFocus();
        return true;
    }
    return false;
}

void TForm1::Edit1Exit()
{
    // Titles are stored only for the "mcr" kind.
    if (CrossWord->Kind != "mcr") {
        return;
    }
    // Only what the user changed is stored: a loaded title longer than the
    // field's typing limit stays whole.
    if (!Edit1->isModified()) {
        return;
    }
    UndoStep step(*Undo, text("Название"));
    CrossWord->Title = toCp1251(Edit1->text());
    Edit1->setModified(false);
    MarkChanged();
}

// ---------------------------------------------------------------------------
// Window events

void TForm1::UpdateCaption()
{
    // With a file the title reads as the application title, " - " and the file name without its
    // folder.
    setWindowTitle(CrossWord->FileName.isEmpty() ? applicationTitle()
                                                 : applicationTitle() + QStringLiteral(" - ")
                + QFileInfo(CrossWord->FileName).fileName());
}

void TForm1::ChangeTool(bool Solver)
{
    // The solver toolbar's icons are made the first time it is shown; give up needs stored
    // answers, and check is enabled unless CheckSum is -1.
    if (Solver) {
        makePendingIcons();
        Panel1->hide();
        Panel3->setGeometry(0, 0, width(), ToolbarHeight);
        Panel3->show();
        Edit1->setReadOnly(true);
        SpeedButton11->setEnabled(CrossWord->HasAnswers);
        SpeedButton14->setEnabled(CrossWord->CheckSum != -1);
    } else {
        Panel3->hide();
        Panel1->show();
        Edit1->setReadOnly(false);
    }
}

void TForm1::SpeedButton21Click()
{
    close();
}

void TForm1::closeEvent(QCloseEvent *Event)
{
    // A web page being made is finished first (pagewriter.h).
    if (!pageWritingAllowsClose(*this) || !FormCloseQuery()) {
        // Ignoring the event keeps the window open when page writing or the close query refuses.
        Event->ignore();
        return;
    }
    Event->accept();
}

bool TForm1::eventFilter(QObject *Watched, QEvent *Event)
{
    // The filter sees every object's events, since it is installed on the application; key presses
    // on the scroll bars are consumed here so the bars do not scroll by key.
    if ((Watched == ScrollBar1 || Watched == ScrollBar2) && Event->type() == QEvent::KeyPress) {
        scrollkeydown(static_cast<QKeyEvent *>(Event));
        return true;
    }
    if (Event->type() == QEvent::Enter || Event->type() == QEvent::Leave) {
        // On Enter the entered widget is used; on Leave, the widget now under the pointer, so the
        // hint follows wherever the pointer went.
        QWidget *under = Event->type() == QEvent::Enter ? qobject_cast<QWidget *>(Watched)
                                                        : QApplication::widgetAt(QCursor::pos());
        // Only widgets of this form change the status hint.
        if (under && (under == this || isAncestorOf(under))) {
            StatusHint(LongHintAt(under));
        }
    }
    return QWidget::eventFilter(Watched, Event);
}

bool TForm1::event(QEvent *Event)
{
    if (Event->type() == QEvent::WindowActivate) {
        // The base class handles activation first; FormActivate runs after, then the base result
        // is returned.
        const bool result = QWidget::event(Event);
        FormActivate();
        return result;
    }
    return QWidget::event(Event);
}
