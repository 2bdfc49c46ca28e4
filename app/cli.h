#pragma once

// The program's command line: conversions and exports without a window.
//
//   zcrossword --convert IN OUT [options]
//   zcrossword --convert -o DIR --to EXT IN... [options]
//   zcrossword --fill IN OUT [--words FILE]... [--seed N] [--time-limit S] [--force]
//   zcrossword --match PATTERN [--words FILE]...
//   zcrossword --help | --version
//
// It runs before any window exists and needs no display: a QCoreApplication
// where nothing is drawn, a QGuiApplication on the offscreen platform where
// something is (bitmaps, PDF). It never asks a question. Exit status 0 on
// success, 1 on any failure, each failure one Russian line on standard error
// naming the file once and the cause (fail() in cli.cpp, which also puts the
// runtime's English texts into Russian); a batch gives a line for each input
// that fails and goes on with the others; notices of a success (what was
// dropped or changed) follow the written output, a line each. An output file
// is written whole or not at all, and an existing one (a dangling symbolic
// link counts) is replaced only with --force (outputProblem() in cli.cpp).
//
// Extension points (cli.cpp):
// - A new output kind is one function
//       bool writeSomething(Conversion &Job, const QString &Out, QString *ErrorText)
//   and one row of OutputKinds: its extension, whether it draws (and so
//   needs the offscreen platform), the function.
// - A new command is one function
//       int runSomething(const QStringList &Arguments)
//   (the arguments after the command's own name; returns the exit status)
//   and one row of Commands: its name, whether it may draw, its line of the
//   help text, the function.

// Whether the arguments ask for the command line rather than the window: the
// first argument starts with "--".
bool isCommandLine(int argc, char *argv[]);

// Runs the command line and returns the exit status. Makes its own
// application object; the caller has made none.
int runCommandLine(int argc, char *argv[]);
