#pragma once

#include "wordlist.h"

#include <QDialog>
#include <QStringList>

#include <functional>

class QListWidget;
class QPushButton;
class TPrompts;

// The word lists in use for one run: the files given with --words, or else
// the scored default list (ru-words.txt), plus the lists the user adds, and
// last the user's ban list. Loaded at first use, so that start-up does not
// wait for them; in the window the loading runs on a thread of its own
// while a progress dialog shows at once.
class WordLists
{
public:
    // The lists of the command line; they replace the default list.
    void setFiles(const QStringList &Files) { files = Files; }
    // The words, loaded now if they are not yet. Lists that cannot be read
    // are left out and named in *ErrorText (only on the loading call), as
    // is a default list built without its file.
    const WordList &words(QString *ErrorText = nullptr);
    bool loaded() const { return isLoaded; }
    // Adds a list; false with *ErrorText when it cannot be read.
    bool addFile(const QString &FileName, QString *ErrorText);
    // Bans a word: a line in the ban list and out of the words in use.
    bool ban(const QByteArray &Codes, QString *ErrorText);
    // Lifts a ban; the lists are read again at their next use, so the word
    // comes back with its score.
    bool liftBan(const QByteArray &Codes, QString *ErrorText);

    // How the last loading went, for tests: whether it ran off the GUI
    // thread and whether its progress dialog was visible.
    bool loadedOffGuiThread = false;
    bool progressShown = false;

private:
    // Runs Work (given a progress callback) on a thread of its own with a
    // progress dialog when there is a window to show it; at once otherwise.
    void runWithProgress(
        const QString &Label, const std::function<void(const WordListReadOptions &)> &Work);
    QStringList files;
    QStringList added;
    WordList list;
    bool isLoaded = false;
};

// The lists of the program's window.
WordLists &windowWordLists();

// Shows the lists in use with their counts, adds lists, and shows the user's
// ban list, where a ban can be lifted.
class WordListDialog : public QDialog
{
    Q_OBJECT
public:
    WordListDialog(WordLists &InUse, TPrompts &Prompts, QWidget *Parent = nullptr);
    // Adds the list from FileName and shows it; what the add button does
    // after its file dialog.
    bool addList(const QString &FileName);
    // Lifts the ban of the selected word of Banned; what the lift button does.
    bool liftSelectedBan();
    QListWidget *Lists = nullptr;
    QListWidget *Banned = nullptr;
    QPushButton *LiftBan = nullptr;

private:
    void refresh();
    WordLists &lists;
    TPrompts &prompts;
};
