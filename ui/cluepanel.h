#pragma once

// The editor's clue panel: beside the clue memo, under the grid, it lists the
// clues the author wrote before for the current entry's answer (from the
// clue library) and clue ideas from the thesaurus, checks the memo's clue
// against the answer, and searches the library's clue texts. Only a numbered
// working crossword shows it: in the solver it would give answers away.
//
// It also holds the window's other clue commands: drafting every empty clue
// as one undoable step, and adding the crossword to the library in the
// background after a save (the setting "Добавлять в библиотеку при
// сохранении").
//
// The library and the thesaurus are opened at their first use, never while
// the window starts.

#include "cluelibrary.h"

#include <QFrame>
#include <QMutex>
#include <QSet>
#include <QThread>
#include <QTimer>
#include <QWaitCondition>

#include <memory>

class QAction;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class TForm1;
class Thesaurus;

// Adds crosswords to the library on a thread of its own, in the order given,
// so that a save never waits for the library.
class LibraryWriter : public QThread
{
    Q_OBJECT
public:
    explicit LibraryWriter(const QString &Path, QObject *Parent = nullptr);
    // Finishes what was queued, then stops.
    ~LibraryWriter() override;
    void add(const LibraryCrossword &Crossword);
    // Waits until everything queued is in the library (or refused).
    void waitIdle();

signals:
    // Why a crossword could not be added, in words; from the writer's thread.
    void problem(const QString &Text);

protected:
    void run() override;

private:
    QString path;
    QMutex mutex;
    QWaitCondition wake;
    QWaitCondition idle;
    QList<LibraryCrossword> queue;
    bool working = false;
    bool stopping = false;
};

class CluePanel : public QFrame
{
    Q_OBJECT
public:
    // Height the panel takes under the grid while it is shown.
    static constexpr int PanelHeight = 112;

    // Makes the panel on the window and puts its commands into the authoring
    // aids' menu (with their shortcuts): F4 clue panel, Ctrl+Shift+E draft the
    // empty clues, and the setting.
    explicit CluePanel(TForm1 &Window);
    ~CluePanel() override;

    // Where the library and the thesaurus are; tests set them before the
    // first use.
    QString LibraryPath;
    QString ThesaurusPath;

    // The height taken under the grid: PanelHeight while shown, else 0.
    int reservedHeight() const;
    // Lays the panel out in the window (called by the window's layout).
    void place(int ClientWidth, int ClientHeight);
    // The selected entry or the document changed: shows or hides the panel
    // and refreshes it shortly.
    void entryChanged();
    // Fills the list for the selected entry now.
    void refresh();
    // F4: the keyboard to the list.
    void focusList();
    // Puts the clue of Item into the selected entry, as one undoable step.
    // False when the item carries no clue.
    bool choose(QListWidgetItem *Item);
    // The window's command: every empty clue drafted as one undoable step,
    // then a message with how many came from where.
    void draftAll();
    // The crossword in the window was written to FileName (a working file, or
    // a finished one made from it): added to the library in the background,
    // when the setting allows.
    void saved(const QString &FileName);
    bool addOnSave() const;
    void setAddOnSave(bool On);
    // The background writer, made at the first save that adds (tests wait on
    // it); null before.
    LibraryWriter *writer() const { return libraryWriter.get(); }

    // Null until the panel is first shown.
    QListWidget *List = nullptr; // library clues and ideas, or search results
    QLabel *Warning = nullptr; // the clue check of the memo's text
    QLineEdit *Search = nullptr;
    QAction *AddOnSaveAction = nullptr;

private:
    // The list, the search field and the warning, made when the panel is
    // first shown: a window that never shows it does without them.
    void buildControls();
    ClueLibrary *library();
    Thesaurus *thesaurus();
    QString currentAnswer() const;
    void checkClue();
    void showSearch();
    void tell(const QString &Text);
    bool eventFilter(QObject *Watched, QEvent *Event) override;

    TForm1 &window;
    QTimer refreshTimer;
    QTimer searchTimer;
    std::unique_ptr<ClueLibrary> clueLibrary;
    std::unique_ptr<Thesaurus> clueThesaurus;
    std::unique_ptr<LibraryWriter> libraryWriter;
    QStringList notes; // problems to show in the list, each told once
    QSet<QString> told;
    mutable int addSetting = -1; // -1 not read yet
};
