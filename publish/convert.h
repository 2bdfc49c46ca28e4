#pragma once

// Turning one kind of crossword into another the way the window's commands
// do, for the command line and for anything else that converts without a
// window.

#include <QString>

class TCrossWord;

// The two choices of the finished-crossword options: -1 leaves the choice to
// makeFinished, 0 is "no", 1 is "yes".
struct FinishedChoices
{
    int answers = -1;
    int checksum = -1;
};

// Prepares CrossWord for writing as a finished crossword and gives the mode
// SaveToFile and ipuzBytes then take. A working crossword is made finished as
// the make-finished command does (its choices left open count as "no"); it
// must be numbered. A finished crossword keeps what it carries (answers,
// checksum, the solver's letters and marks) unless a choice says otherwise;
// asking for answers it does not carry, or for a checksum without the answers
// to compute it from, is refused. False with *ErrorText (Russian) when
// refused; CrossWord is then unchanged.
bool makeFinished(
    TCrossWord &CrossWord, const FinishedChoices &Choices, int &Mode, QString *ErrorText = nullptr);

// Makes CrossWord a working crossword: a finished one takes its answers, when
// it carries them, as the author's letters (otherwise the letters in its
// grid), in letters mode with the black brush. A working one stays as it is.
void makeWorking(TCrossWord &CrossWord);

// The cell size the bitmap export uses for a typed value, normalised as the
// export dialog does when its field loses the focus: a value that is not a
// multiple of 10 goes to the nearest multiple (a half to the even one), then
// the value is kept within 10..990.
int normaliseCellSize(int Value);
