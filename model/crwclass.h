#pragma once

#include "nomclass.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <memory>

class QFile;
class QPainter;

// Cell values of the grids.
constexpr quint8 EmptyCell = 0;
constexpr quint8 WallCell = 33; // "!" in code page 1251

// Largest file the reader accepts and the writer produces.
constexpr int MaxFileSize = 524288;

// The crossword document: the working grid and the answer grid, the visible
// part of the grid, cursor and current word, input modes, entry lists, title,
// kind and the flags of a finished crossword.
//
// Grids are indexed [Col][Row] with a border of walls in column 0, column
// Width+1, row 0 and row Height+1, so every neighbour test of a usable cell stays
// inside the array. Coordinates are 1-based; 0 means none.
//
// Every operation that changes something visible takes the painter of the
// picture concerned and redraws there at once only what it changed. A null
// painter skips the drawing and leaves the model's state changes as they are.
class TCrossWord
{
public:
    TCrossWord(quint8 Width = 13, quint8 Height = 14);
    ~TCrossWord();

    TCrossWord(const TCrossWord &) = delete;
    TCrossWord &operator=(const TCrossWord &) = delete;

    // Re-initialises the object in place for a grid of Width x Height (the
    // caller keeps both within 1..64). Keeps Answers, CheckSum, HasAnswers,
    // TypeAcross and MarkCycled. Draws nothing.
    void Create(quint8 Width, quint8 Height);

    // True when a current word exists and (Col, Row) lies in it.
    bool InWord(quint8 Col, quint8 Row) const;

    // Weighted sum of the non-wall cells of Cells, column by column.
    qint32 CalcCheckSum() const;

    // Numbering. False when a 1000th number would be needed; the partial lists
    // then stay and nothing is redrawn.
    bool AutoNumber(QPainter *Canvas);

    // Cursor and word selection.
    void FindWord();
    void RedrawWord(QPainter *Canvas);
    void SetView(
        quint8 Left, quint8 Top, quint8 Right, quint8 Bottom, bool Force, QPainter *Canvas);
    void MoveCursor(quint8 Col, quint8 Row, QPainter *Canvas);
    void SetLettersMode(bool On, QPainter *Canvas);
    // Index may be 0 when the lists do not know the word's start cell.
    bool EntryAtCursor(quint16 &Index, quint8 &List) const;
    bool ClickClue(quint16 Index, quint8 List, QPainter *Canvas);
    bool ClickClueList(int X, int Y, quint8 List, QPainter *Canvas);
    void UndoMark(QPainter *Canvas);

    // Grid editing.
    void SetCell(quint8 Col, quint8 Row, quint8 Value, QPainter *Canvas);
    // Letter code 1..32 of a key number, or 33 when the key types no letter.
    static quint8 KeyToLetter(quint16 Key);
    void ClickCell(int X, int Y, int Button, QPainter *Canvas);
    void KeyDown(quint16 Key, QPainter *Canvas);
    void ClearWord(bool KeepCrossing, QPainter *Canvas);
    void AutoWalls(QPainter *Canvas);
    void ShowAnswers(QPainter *Canvas);
    // Side 0 left, 1 top, 2 right, 3 bottom; Add true adds, false deletes.
    // The caller keeps the size within 2..64. A cursor left outside the grid or
    // on a wall is cleared together with the current word.
    void Resize(int Side, int Count, bool Add);

    // Grid drawing.
    void DrawCell(
        quint8 ScreenCol, quint8 ScreenRow, quint8 Col, quint8 Row, quint8 Value, QPainter *Canvas);
    void DrawView(QPainter *Canvas);
    void DrawAll(QPainter *Canvas);
    void DrawCursor(QPainter *Canvas, bool On);
    // The cursor frame (on: red) or the grid's black lines (off) around the
    // cell (Col, Row); nothing when the cell is outside the visible part. The
    // cursor and the walls mode's keyboard frame both draw with it.
    void drawCellFrame(QPainter *Canvas, int Col, int Row, bool On) const;

    // Number-list drawing.
    void DrawClueLists(QPainter *AcrossCanvas, QPainter *DownCanvas);
    void DrawClueFrame(QPainter *Canvas, quint8 List, bool On);
    void DrawClueMark(QPainter *Canvas);

    // Files. Mode 0 working file, 1 finished file, 2 finished file with the
    // solver's entries. The file is written atomically: on failure the previous
    // file stays as it was, false is returned and *ErrorText says why.
    bool SaveToFile(const QString &FileName, int Mode, QString *ErrorText = nullptr) const;
    // True when the file was read. False with an empty *ErrorText: not a
    // crossword file; false with a text: the file could not be read. On false
    // the crossword is untouched.
    bool LoadFromFile(const QString &FileName, QString *ErrorText = nullptr);
    // The same reader on a file image already in memory.
    bool LoadFromBytes(const QByteArray &Image);
    // The file image SaveToFile writes; empty when it would exceed MaxFileSize.
    QByteArray SaveToBytes(int Mode) const;

    // Text export: the two clue lists as four CRLF-terminated lines.
    bool ExportText(const QString &FileName, QString *ErrorText = nullptr) const;
    QByteArray AcrossText() const;
    QByteArray DownText() const;
    QByteArray CluesText() const;

    quint8 Cells[66][66];
    quint8 Answers[66][66];
    quint8 Width = 0;
    quint8 Height = 0;
    quint8 ViewLeft = 1;
    quint8 ViewRight = 1;
    quint8 ViewTop = 1;
    quint8 ViewBottom = 1;
    bool LettersMode = true;
    bool TypeAcross = false;
    bool MarkCycled = false;
    quint8 WordLeft = 0;
    quint8 WordTop = 0;
    quint8 WordRight = 0;
    quint8 WordBottom = 0;
    quint8 PrevWord[4] = {};
    quint8 ScaleX = 3;
    quint8 ScaleY = 3;
    qint32 OriginX = 0;
    qint32 OriginY = 0;
    qint32 WallColor = 0; // 0xRRGGBB
    quint8 CursorCol = 0;
    quint8 CursorRow = 0;
    bool ViewMoved = false;
    quint8 Direction = 0; // 0 none, 1 across, 2 down
    bool Typing = false;
    bool Numbered = false;
    std::unique_ptr<TNomera> Nomera;
    quint16 SelAcross = 1;
    quint16 SelDown = 1;
    quint8 SelList = 1; // 1 across, 2 down
    bool WallBrush = true;
    QByteArray Title; // code page 1251
    QByteArray Kind; // "mcr" or "crw"
    qint32 CheckSum = -1;
    bool HasAnswers = false;
    bool SolverEntered = false;
    QString FileName;
    bool Modified = false;

private:
    void copyWordToPrev();
    // Walls of column 0, column Width+1, row 0 and row Height+1.
    void buildBorder();
    bool isWall(int Col, int Row) const;
    void drawViewAndCursor(QPainter *Canvas);
};

// The lower-case letter of letter code 1..32.
QChar letterOfCode(quint8 Code);

// Letter code 1..32 of a letter of either case, "ё" taken as "е"; 0 when
// the alphabet has no such letter.
quint8 codeOfLetter(QChar Letter);

// The runtime's text for a failed file operation with the system's error number.
QString ioErrorText(int ErrorNumber);

// The text for a file that could not be created for writing, from the
// system's error number (0 when the failure came without one).
QString createErrorText(const QString &FileName, int ErrorNumber);

// Writes Image to FileName through a temporary file that replaces the target
// only once everything is written: on failure the file under FileName is left
// as it was, false is returned and *ErrorText says why.
bool writeAtomically(const QString &FileName, const QByteArray &Image, QString *ErrorText);

// Opens FileName for reading into File (not open yet) when it is a regular
// file; anything else (a folder, device, socket or FIFO) is refused at once,
// without waiting, as "File access denied". False with *ErrorText set when
// the file cannot be read.
bool openRegularFile(const QString &FileName, QFile &File, QString *ErrorText);

// Maps the two font names the drawing uses onto installed faces with Cyrillic
// glyphs. Safe to call more than once.
void installFontSubstitutions();
