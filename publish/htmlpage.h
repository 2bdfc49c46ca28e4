#pragma once

// The crossword as one self-contained web page on which it can be solved in
// a browser. The page's script, style sheet and frame are the program's own
// files under web/, built in as resources; the crossword goes into the page as
// one JSON data block.

#include "pbkdf2.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <functional>

class TCrossWord;

// PBKDF2 rounds of the per-entry check: enough that trying a long word list
// against one entry takes minutes in a browser, few enough that checking
// every entry of the largest page takes at most a couple of seconds.
constexpr int HtmlPageIterations = 5000;

struct HtmlPageOptions
{
    // The page can give up and show the answers (embedded, encoded).
    bool WithAnswers = false;
    // The page can check: the whole solution against the checksum, and, where
    // the answers are known but not in the page, each filled entry against a
    // salted PBKDF2 hash of its answer.
    bool WithCheckSum = false;
    int Iterations = HtmlPageIterations;
};

// Told how many of the entries' hashes are done (Done of Total), on the
// thread that writes the page, a few times a second while they are computed;
// returning false stops the writing.
using HtmlPageProgress = std::function<bool(int Done, int Total)>;

// The page as UTF-8. Empty, with *ErrorText saying why, when the crossword
// cannot give it: it is not numbered; the answers or the check are asked for
// while the crossword does not know its letters (a finished crossword without
// answers can still be checked by its stored checksum, though not by entry);
// the crossword knows its letters but an entry lacks one (the text names the
// entry); or Progress asked to stop.
//
// Callable from any thread: it reads CrossWord only and keeps no state of its
// own between calls.
QByteArray htmlPage(const TCrossWord &CrossWord, const HtmlPageOptions &Options,
    QString *ErrorText = nullptr, const HtmlPageProgress &Progress = nullptr);

// Writes htmlPage() to FileName atomically: on failure the previous file
// stays as it was, false is returned and *ErrorText says why.
bool saveHtmlPage(const TCrossWord &CrossWord, const QString &FileName,
    const HtmlPageOptions &Options, QString *ErrorText = nullptr,
    const HtmlPageProgress &Progress = nullptr);

// The grid that holds the crossword's answers: Cells of a working crossword,
// Answers of a finished one that carries them; null when it knows no letters.
using AnswerGrid = const quint8 (*)[66];
AnswerGrid answerGridOf(const TCrossWord &CrossWord);
