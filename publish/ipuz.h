#pragma once

// The crossword as an ipuz file (JSON, "http://ipuz.org/crossword#1"), the
// open interchange format of crossword tools.
//
// Written fields: version, kind, dimensions, puzzle (clue numbers at entry
// starts, 0 for the other white cells, "#" for walls), block, empty, clues
// ("Across" and "Down" as [number, text] pairs), title, charset (the 32
// letters, upper case), solution (only with the answers), checksum (only with
// a checksum the answers can give) and saved (the solver's letters). What ipuz
// cannot hold goes into fields named under IpuzExtensionPrefix: the marks "+"
// and "?" and the program's own checksum (always written, -1 for none, so that
// a crossword published without a checksum reads back without one).
//
// Texts (the title and the clues) may hold HTML in ipuz: they are written
// with "&", "<" and ">" as entities and read as plain text, tags left out and
// entities read. Byte 0x98, which code page 1251 leaves without a character,
// goes out as U+0098 and reads back as the same byte.
//
// The ipuz checksum is the array [salt, hash]: hash is the SHA-1, in lower-case
// hexadecimal, of the correct solution with the salt appended, the solution
// being the letters of its white cells row by row (walls left out), upper case
// and UTF-8. The salt is made from the grid, so one crossword always gives the
// same file.

#include <QByteArray>
#include <QString>
#include <QStringList>

class TCrossWord;

// The prefix of the program's own fields in an ipuz file.
extern const char *const IpuzExtensionPrefix;

// What an ipuz file carried beyond the crossword itself.
struct IpuzExtras
{
    // The file's ipuz checksum ([salt, hash, ...]) when it came without the
    // answers: the only way then to check the solver's letters, and written
    // back unchanged by a later save.
    QStringList checksum;
    // Russian names of what the file held and the program dropped (author,
    // styles, ...), each once; empty when nothing was dropped.
    QStringList dropped;
    // Russian notes on what the reading changed, each once: a checksum
    // recomputed from the solution, "Ё" read as "Е", a partial solution
    // taken as none, a clue without its text.
    QStringList changed;
};

// The ipuz text of a numbered crossword. Mode as SaveToFile: 1 a finished
// crossword (the solution when HasAnswers, the checksums when CheckSum is not
// -1), 2 the same with the solver's letters as "saved". A working crossword
// ("mcr") gives its letters as the answers. Extras may be null.
QByteArray ipuzBytes(const TCrossWord &CrossWord, int Mode, const IpuzExtras *Extras = nullptr);

// Writes ipuzBytes atomically: on failure the file under FileName stays as it
// was, false is returned and *ErrorText says why.
bool saveIpuz(const TCrossWord &CrossWord, const QString &FileName, int Mode,
    QString *ErrorText = nullptr, const IpuzExtras *Extras = nullptr);

// Reads an ipuz crossword into CrossWord as a finished crossword being solved
// (Kind "crw", numbered, FileName empty, Modified clear): the solution as the
// answers (none when the solution leaves a white cell blank), saved letters
// as the solver's, the program's own checksum when the solution agrees with
// it, or else one computed from the solution. False when the file does not fit the
// program, with *ErrorText naming the first thing that does not fit (in Russian); the crossword is
// then untouched. *Extras (may be null) receives the ipuz checksum, what was dropped and what was
// changed.
bool loadIpuz(TCrossWord &CrossWord, const QByteArray &Json, QString *ErrorText = nullptr,
    IpuzExtras *Extras = nullptr);

// True when the solver's letters (Cells) are the solution an ipuz checksum
// [salt, hash, ...] stands for, its hash taken of the letters alone or with a
// "#" for each wall (tools write either).
bool ipuzSolved(const TCrossWord &CrossWord, const QStringList &Checksum);

// The ipuz checksum hash of Solution (upper-case letters, row by row) with Salt.
QString ipuzChecksumHash(const QString &Solution, const QString &Salt);

// Whether a file is to be read as ipuz: by its extension ".ipuz", or by its
// first bytes when they open a JSON object.
bool isIpuzFile(const QString &FileName, const QByteArray &Head);

// Reads any crossword file: ".mcr", ".crw" or ipuz. False with *ErrorText
// empty: not a crossword file; false with a text: unreadable, or an ipuz file
// that does not fit (the text names the cause). On false the crossword is
// untouched. *Extras (may be null) is cleared, and filled for ipuz files;
// *IsIpuz (may be null) says which reader ran.
bool loadCrosswordFile(TCrossWord &CrossWord, const QString &FileName, QString *ErrorText,
    IpuzExtras *Extras = nullptr, bool *IsIpuz = nullptr);
