#pragma once

#include <QString>

class QProgressDialog;
class TCrossWord;
class TForm1;

// What assistive technology learns from the main window.
//
// Every toolbar button is named by its tooltip without the key; the title,
// the memo, both number lists and the grid have names of their own. The grid
// reads as the cursor cell (describeCursorCell) and tells when that changes,
// so that a screen reader speaks the new cell; it counts as focused while the
// window holds the keyboard for the grid. The number lists read as their
// entries, one line each (describeEntries). The title and the memo report
// themselves read-only where they are (the solver's).
void installAccessibility(TForm1 &Form);

// "столбец 3, строка 2: А; 5 по горизонтали, 2 по вертикали": the cursor
// cell's position, its letter, "пусто" or "стенка", then the entry of the
// current word and the entry crossing it in that cell, each with its number
// (when numbered, else "слово") and direction. "нет курсора" without a cursor.
// In walls mode the grid reads the keyboard's frame cell instead.
QString describeCursorCell(const TCrossWord &Crossword);

// "столбец 3, строка 2: стенка": a cell's position and what it holds.
QString describeCell(const TCrossWord &Crossword, int Col, int Row);

// The entries of List (1 across, 2 down), one line each: number, direction,
// clue and, when set, the mark ("1 по горизонтали: Столица (+)").
// "Вопросы отсутствуют." on an unnumbered crossword; "По вертикали: нет
// вопросов" (or "По горизонтали: ...") for a list without entries.
QString describeEntries(const TCrossWord &Crossword, int List);

// Names the bar of a progress dialog (its own has no name) for screen
// readers.
void nameProgressBar(QProgressDialog &Dialog, const QString &Name);
