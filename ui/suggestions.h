#pragma once

#include "filler.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QTreeWidget;
class TForm1;
class TPrompts;
class WordLists;

// The words that fit the current word with their scores, those that leave a
// crossing without any word marked. They are shown best-scored first or
// alphabetically (the words that fit their crossings first either way), at
// or above the minimum score; both choices are kept in the settings. A word
// can be banned from here: it goes into the user's ban list and out of the
// lists in use. Enter or a double click chooses, Esc closes.
class SuggestionDialog : public QDialog
{
    Q_OBJECT
public:
    // Scores are looked up in Words; Lists takes the bans.
    SuggestionDialog(const QString &Pattern, const std::vector<Suggestion> &Suggestions,
        const WordList &Words, WordLists &Lists, TPrompts &Prompts, QWidget *Parent = nullptr);
    // The chosen word's letter codes; empty when none was chosen.
    QByteArray chosen() const;
    // Bans the selected word; what the ban button does.
    bool banSelected();

    // Column 0 the word ("  *" after one that leaves a crossing no word),
    // column 1 its score.
    QTreeWidget *List = nullptr;
    QComboBox *Order = nullptr; // 0 by score, 1 alphabetically
    QSpinBox *MinScore = nullptr;
    QPushButton *Ban = nullptr;

private:
    struct Row
    {
        Suggestion suggestion;
        QString text;
        int score = 0;
    };
    void refill();
    std::vector<Row> rows;
    QLabel *label = nullptr;
    QString pattern;
    WordLists &lists;
    TPrompts &prompts;
};

// The entry of the current word of the window's crossword; Length 0 when
// there is none (no cursor, walls mode).
Slot currentEntry(const TForm1 &Window);

// Opens the suggestions for the current word in letters mode and writes the
// chosen word.
void showSuggestions(TForm1 &Window);

// Writes Codes into the empty cells of the current word as one undoable
// step; false when there is no current word or Codes does not fit it.
bool writeSuggestion(TForm1 &Window, const QByteArray &Codes);
