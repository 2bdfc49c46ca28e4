#pragma once

// Help with the clues of a crossword: the check of a clue against its answer,
// and drafting the empty clues from the clue library and the thesaurus.

#include <QString>
#include <QStringList>

class ClueLibrary;
class TCrossWord;
class Thesaurus;

// A warning when Clue gives its Answer away, empty when it does not: the clue
// holds the answer itself as a word, or, for answers of 5 letters or more, a
// word that begins with the answer's first 5 letters. Case and "ё" are
// ignored. A warning, never a refusal: the author decides.
QString clueWarning(const QString &Answer, const QString &Clue);

// The warnings of every written clue of a numbered crossword, one line each:
// "Гориз 5 (ответ): warning".
QStringList crosswordWarnings(const TCrossWord &CrossWord);

struct DraftResult
{
    int fromLibrary = 0;
    int fromThesaurus = 0;
    int leftEmpty = 0;
};

// Fills every empty clue (see isEmptyClue) of a numbered crossword: the
// newest clue the library holds for the entry's answer, else the first
// synonym of the thesaurus that does not give the answer away, with its
// first letter in upper case. A clue that has text is never changed; an
// entry whose answer is not known stays empty. Library and Thesaurus may be
// null or not open: that source is then skipped. Sets Modified when a clue
// was filled; draws nothing.
DraftResult draftClues(TCrossWord &CrossWord, ClueLibrary *Library, Thesaurus *Thesaurus);

// An idea of the thesaurus as a clue: its first letter in upper case.
QString ideaAsClue(const QString &Idea);
