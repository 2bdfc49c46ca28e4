#pragma once

#include <QStringList>

// The clue commands of the command line (arguments after the command's own
// name; each returns the exit status):
//
//   zcrossword --library add FILE|DIR...     add crosswords, folders recursed
//   zcrossword --library remove FILE...      take crosswords out
//   zcrossword --library clues WORD          the clues written for an answer
//   zcrossword --library search TEXT         clues whose words start so
//   zcrossword --library stats               the counts
//   zcrossword --draft-clues IN.mcr OUT.mcr [--force]
//
// Output is UTF-8, one line per result; failures one line each on standard
// error. The library is the user's (ClueLibrary::defaultPath()).
int runLibrary(const QStringList &Arguments);
int runDraftClues(const QStringList &Arguments);
