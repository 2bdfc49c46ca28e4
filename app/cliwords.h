#pragma once

// The command line's word commands: the word lists they read and --match.

#include "wordlist.h"

#include <QString>
#include <QStringList>

// What the word commands take besides the lists' names.
struct WordListOptions
{
    int MinScore = 0; // --min-score N: words scoring below N are left out
    bool NoBans = false; // --no-bans: the user's ban list is not applied
};

// Reads the option at Arguments[*Index] when it is --min-score N or
// --no-bans, moving *Index past its value; false when it is neither. A bad
// value puts the message into *ErrorText (then non-empty).
bool parseWordListOption(
    const QStringList &Arguments, int *Index, WordListOptions *Options, QString *ErrorText);

// Loads the lists named with --words in order (a later score of a word
// replaces an earlier one, score 0 takes it out), or the default list when
// none is; then the user's ban list unless NoBans, then leaves out the words
// below MinScore. Reports each failure as one line on standard error.
bool loadWordLists(const QStringList &Files, const WordListOptions &Options, WordList &Words);

// zcrossword --match PATTERN [--words FILE]... [--scores] [--min-score N] [--no-bans]
int runMatch(const QStringList &Arguments);

// The --match part of --help, UTF-8, with what all word commands share.
extern const char MatchHelp[];
