#pragma once

#include "crwclass.h"
#include "prompts.h"
#include "widgets.h"

#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QWidget>

#include <memory>

class QPrinter;
struct IpuzExtras;
class TForm2;
class TForm3;
class TForm4;
class TForm5;
class TForm8;
class TAboutBox;
class Shortcuts;
class UndoStack;
class CluePanel;

// A flat toolbar button; its tag tells a shared handler which command it is.
class TSpeedButton : public QToolButton
{
    Q_OBJECT
public:
    explicit TSpeedButton(QWidget *Parent = nullptr);
    int Tag = 0;
};

// A scroll bar whose tag, while not 0, mutes its change handler.
class TScrollBar : public QScrollBar
{
    Q_OBJECT
public:
    TScrollBar(Qt::Orientation Orientation, QWidget *Parent = nullptr);
    int Tag = 0;
};

// Paints on a picture for the length of one operation and shows the result
// when it goes out of scope. Null when there is no picture to paint on.
class TCanvas
{
public:
    explicit TCanvas(TImage *Image);
    ~TCanvas();
    TCanvas(const TCanvas &) = delete;
    TCanvas &operator=(const TCanvas &) = delete;
    operator QPainter *() { return &painter; }

private:
    TImage *image;
    QPainter painter;
};

// The main window: one crossword, its title, the two number lists, the clue
// of the selected entry, the grid view with its scroll bars, the editor and
// the solver toolbars and the status bar.
class TForm1 : public QWidget
{
    Q_OBJECT
public:
    // Prompts answers every question the window asks; it must outlive the
    // window. ParamFile is the file named on the command line, if any.
    explicit TForm1(
        TPrompts &Prompts, const QString &ParamFile = QString(), QWidget *Parent = nullptr);
    ~TForm1() override;

    // The dialogs, made once after the window and kept for the run.
    void SetDialogs(TForm2 *Size, TForm3 *Finish, TForm4 *AddDelete, TForm5 *Export,
        TAboutBox *About, TForm8 *Start);
    // Or each dialog made by the window when it is first asked for and kept
    // for the run: start-up makes none of them.
    void MakeDialogsOnFirstUse() { dialogsOnFirstUse = true; }

    TPrompts &Prompts;
    std::unique_ptr<TCrossWord> CrossWord;
    // The printer all printing goes through, made on first use: making it
    // loads the print system, which start-up does not need.
    QPrinter &Printer();
    int SkipListClicks = 0;

    // Controls, by the names the handlers use.
    QFrame *Panel1 = nullptr;
    QFrame *Panel3 = nullptr;
    QFrame *Panel2 = nullptr;
    TTitleEdit *Edit1 = nullptr;
    QLabel *Label1 = nullptr;
    QScrollArea *ScrollBox1 = nullptr;
    TImage *Image2 = nullptr;
    QLabel *Label2 = nullptr;
    QScrollArea *ScrollBox2 = nullptr;
    TImage *Image3 = nullptr;
    TMemo *Memo1 = nullptr;
    TImage *Image1 = nullptr;
    TScrollBar *ScrollBar1 = nullptr;
    TScrollBar *ScrollBar2 = nullptr;
    TStatusBar *StatusBar1 = nullptr;
    // Toolbar buttons. Editor toolbar (Panel1):
    TSpeedButton *SpeedButton9 = nullptr; // new
    TSpeedButton *SpeedButton7 = nullptr; // open
    TSpeedButton *SpeedButton8 = nullptr; // save (tag 1)
    TSpeedButton *SpeedButton15 = nullptr; // save as (tag 0)
    TSpeedButton *SpeedButton27 = nullptr; // print
    TSpeedButton *SpeedButton6 = nullptr; // make a finished crossword
    TSpeedButton *SpeedButton13 = nullptr; // bitmap export
    TSpeedButton *SpeedButton25 = nullptr; // text export
    TSpeedButton *SpeedButton1 = nullptr; // auto-walls
    TSpeedButton *SpeedButton2 = nullptr; // input mode
    TSpeedButton *SpeedButton3 = nullptr; // brush colour
    TSpeedButton *SpeedButton5 = nullptr; // auto-numbering
    TSpeedButton *SpeedButton12 = nullptr; // add or delete columns or rows
    TSpeedButton *SpeedButton19 = nullptr; // help
    TSpeedButton *SpeedButton20 = nullptr; // about
    TSpeedButton *SpeedButton21 = nullptr; // exit
    // Solver toolbar (Panel3):
    TSpeedButton *SpeedButton17 = nullptr; // new
    TSpeedButton *SpeedButton4 = nullptr; // open
    TSpeedButton *SpeedButton10 = nullptr; // save (tag 1)
    TSpeedButton *SpeedButton16 = nullptr; // save as (tag 0)
    TSpeedButton *SpeedButton28 = nullptr; // print
    TSpeedButton *SpeedButton11 = nullptr; // give up: show the answers
    TSpeedButton *SpeedButton14 = nullptr; // check
    TSpeedButton *SpeedButton18 = nullptr; // bitmap export
    TSpeedButton *SpeedButton26 = nullptr; // text export
    TSpeedButton *SpeedButton22 = nullptr; // help
    TSpeedButton *SpeedButton23 = nullptr; // about
    TSpeedButton *SpeedButton24 = nullptr; // exit

    TForm2 *Form2 = nullptr;
    TForm3 *Form3 = nullptr;
    TForm4 *Form4 = nullptr;
    TForm5 *Form5 = nullptr;
    TAboutBox *AboutBox = nullptr;
    TForm8 *Form8 = nullptr;

    // The clue memo as one string (line breaks dropped), and filling it.
    QString GetMemoText() const;
    void SetMemoText(const QString &Text);

    // Layout and scrolling.
    void FormResize();
    static void FitView(int &First, int &Last, int Count, int Size);
    void ScrollBar1Change();
    void ScrollBar2Change();
    void FollowView();
    void StatusHint(const QString &Hint);
    void SetImgNom();

    // Grid input.
    void Image1MouseDown(Qt::MouseButtons Buttons, Qt::KeyboardModifiers Shift, int X, int Y);
    void Image1MouseMove(Qt::MouseButtons Buttons, Qt::KeyboardModifiers Shift, int X, int Y);
    // VirtualKey as keymap.h gives it; Shift and Ctrl from Shift.
    void FormKeyDown(quint16 VirtualKey, Qt::KeyboardModifiers Shift);
    // A key pressed while a scroll bar has the focus: handed to the grid.
    void scrollkeydown(QKeyEvent *Event);
    void SpeedButton1Click();
    void SpeedButton2Click();
    void SpeedButton3Click();
    void SpeedButton5Click();

    // Clue editing and title.
    void Image2MouseDown(int X, int Y);
    void Image3MouseDown(int X, int Y);
    void Image2DblClick();
    void Image3DblClick();
    bool Memo1KeyDown(QKeyEvent *Event);
    void Memo1Exit();
    bool Edit1KeyDown(QKeyEvent *Event);
    void Edit1Exit();

    // Document commands, solving, output, help. Bound to their buttons here;
    // the bodies live with their own units.
    bool FormCloseQuery();
    void ChangeTool(bool Solver);
    void SpeedButton9Click();
    void SpeedButton7Click();
    void SpeedButton8Click(TSpeedButton *Sender);
    void SpeedButton10Click(TSpeedButton *Sender);
    void SpeedButton6Click();
    void SpeedButton25Click();
    void SpeedButton12Click();
    void SpeedButton14Click();
    void SpeedButton11Click();
    // Output (crwoutput.cpp): bitmap export and printing.
    void SpeedButton13Click();
    void SpeedButton27Click();
    void Print();
    void SpeedButton19Click();
    void SpeedButton20Click();
    void SpeedButton21Click();
    void FormActivate();
    void LoadParamFile(const QString &FileName);

    // The input mode ("Буквы"/"Стенки") and the brush ("Черный"/"Белый") of
    // the crossword in the status bar's second and third panels.
    void ShowMode();
    void ShowBrush();
    // Asks Question; on Yes gives up the numbering and its clues (lists,
    // memo, grid redrawn without numbers). False when the user declined.
    bool DropNumbering(const QString &Question);
    // Enables both save buttons: the document has unsaved changes.
    void MarkChanged();
    // The cursor position in the status bar's fourth panel.
    void ShowCursorPosition();
    // Stores the text of the title edit or the clue memo when one of them
    // holds the keyboard, as leaving it would.
    void commitEdits();

    // The document's undo history (undo.h) and the keyboard commands.
    UndoStack *Undo = nullptr;
    Shortcuts *Keys = nullptr;
    // The editor's clue panel (cluepanel.h): library clues and ideas for the
    // selected entry, drafting, adding saved crosswords to the library.
    CluePanel *Clues = nullptr;
    // Takes the keyboard focus away from every control; the window keeps it.
    void TakeFocus();
    // The window's caption for the current file name.
    void UpdateCaption();

    // ---- Document commands (crwcommands.cpp) ----
    // The open dialog; its selected filter stays where it was last put.
    TFileRequest OpenDialog1;
    // The save dialog shared by every saving command.
    TFileRequest SaveDialog1;
    // Where the help is looked for; empty: the folder of the program's file.
    QString ProgramFolder;

private:
    // Save (tag 1 with a file name) or save as: true when the file was written.
    bool saveCrossword(TSpeedButton *Sender, bool Solver);
    // The window after a file was read: status bar, toolbar, lists, layout,
    // file name, title and caption.
    void showLoaded(const QString &FileName);
    // The name part of the crossword's file name with Extension in place of
    // its own; empty without a file name.
    QString suggestedName(const QString &Extension) const;
    // ---- end of document commands ----

    // ---- ipuz files (ipuzwindow.cpp) ----
    // What the open crossword's ipuz file carried; null when it came from
    // another file or from new.
    std::shared_ptr<IpuzExtras> IpuzSource;
    // Reads any crossword file into the crossword, remembering an ipuz file's
    // extras and telling once what it dropped. As LoadFromFile otherwise.
    bool loadDocument(const QString &FileName, QString *ErrorText);
    // Writes a finished crossword (Mode 1 or 2) as ipuz when FileName ends in
    // ".ipuz", as a ".crw" file otherwise.
    bool saveFinished(const QString &FileName, int Mode, QString *ErrorText);
    // The save dialog of the solver's save and of make finished, ipuz
    // offered beside ".crw" (first when the crossword came from ipuz).
    void finishedSaveDialog(bool Solver);
    // The solver's check through the ipuz checksum, when that is the only
    // one the crossword has: true when there is one to check with.
    bool ipuzCheckAvailable() const;
    bool ipuzSolution() const;

protected:
    void resizeEvent(QResizeEvent *Event) override;
    void keyPressEvent(QKeyEvent *Event) override;
    void closeEvent(QCloseEvent *Event) override;
    bool eventFilter(QObject *Watched, QEvent *Event) override;
    bool event(QEvent *Event) override;

private:
    std::unique_ptr<QPrinter> printer;
    bool dialogsOnFirstUse = false;
    // The dialog in Slot, made now when the window makes its dialogs on
    // first use; null when there is none.
    template<class Dialog>
    Dialog *dialog(Dialog *&Slot)
    {
        if (!Slot && dialogsOnFirstUse) {
            Slot = new Dialog(this);
        }
        return Slot;
    }
    void FormCreate(const QString &ParamFile);
    void buildControls();
    void buildToolbars();
    // Buttons still without their picture (the hidden solver toolbar's),
    // with whether they carry a greyed one; made by makePendingIcons().
    QList<QPair<TSpeedButton *, bool>> pendingIcons;
    void makePendingIcons();
    void layoutPanel2();
    void clueListClick(int List, int X, int Y);
    void clueListDblClick(int List);
    void storeMemo();
    // The keys the memo and the title share: F1 opens the help, Enter and
    // Esc give the keyboard back to the grid. True when the key is used up.
    bool textKeyDown(QKeyEvent *Event);
    const TNomer &selectedEntry(int List) const;
};
