#pragma once

// How the command line tells what went wrong: one line on standard error
// naming the file once, with the cause in Russian. Every command uses these,
// so that the runtime's English texts never reach the user.

#include <QString>

#include <cstdio>

// Text of a UTF-8 literal.
QString text(const char *utf8);

// Line and a line end on Stream, UTF-8, flushed.
void printLine(FILE *stream, const QString &line);

// One line on standard error: the program, the file, the cause.
void report(const QString &fileName, const QString &cause);

// A system error number in Russian words.
QString russianErrno(int number);

// The runtime's English texts that reach the command line (the model's file
// errors, the drawing's), in Russian; a text that names its file in front
// ("Не удается прочитать файл NAME: cause") gives its cause alone, since the
// line names the file already. Russian texts pass as they are.
QString russianCause(const QString &cause);

// The one way a failure is told: one line on standard error naming the file
// once, with the cause in Russian. Returns false for the caller to pass on.
bool fail(const QString &fileName, const QString &cause);

// Whether a file name is longer than the system takes: checked before any
// file operation, whose error would say less.
bool nameTooLong(const QString &fileName);

// What stands in the way of reading FileName as an input (a crossword, a word
// list); empty when nothing does.
QString inputProblem(const QString &fileName);

// What stands in the way of writing FileName as an output; empty when
// nothing does. An existing output (a dangling symbolic link counts) is
// replaced only with Force.
QString outputProblem(const QString &fileName, bool force);
