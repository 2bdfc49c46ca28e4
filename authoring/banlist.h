#pragma once

#include "wordlist.h"

#include <QString>
#include <QStringList>

// The user's ban list: words never to be offered, whatever list gives them.
// It is banned.txt in the user's configuration folder
// (QStandardPaths::AppConfigLocation), one "WORD;0" line a word, UTF-8, and
// it is applied last to the lists in use, in the window and on the command
// line. A missing or empty file bans nothing.

// The file's full name.
QString banListFileName();

// The banned words, lower case, in the file's order. A line that is no word
// of the alphabet is left out (and kept in the file). False with *ErrorText
// when the file exists but cannot be read.
bool readBanList(QStringList *Words, QString *ErrorText = nullptr);

// Adds a line for Word (letter codes) unless the file has it; false with
// *ErrorText when the file cannot be written.
bool addBan(const QByteArray &Codes, QString *ErrorText = nullptr);

// Removes the lines of Word from the file; false with *ErrorText when it
// cannot be rewritten.
bool liftBan(const QByteArray &Codes, QString *ErrorText = nullptr);

// Takes the banned words out of Words, as a source named "banned.txt"; false
// with *ErrorText when the file exists but cannot be read.
bool applyBanList(WordList &Words, QString *ErrorText = nullptr);
