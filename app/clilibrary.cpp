/*
 * Carries out the clue-library commands and the drafting of clues from the command line.
 * runLibrary picks one of five handlers by its first argument. Each handler checks its own
 * arguments, then opens the user's ClueLibrary through openLibrary. Results go one per line to
 * standard output, and failures go through reportLine, report or fail to standard error. Crossword
 * files are read through readCrossword, which runs inputProblem before loading. runDraftClues
 * checks the output first, then reads the input, opens the library and the thesaurus without
 * needing either, fills the empty clues and saves.
 */
#include "clilibrary.h"

#include "clierrors.h"

#include "clueaids.h"
#include "cluelibrary.h"
#include "cp1251.h"
#include "crwclass.h"
#include "ipuz.h"
#include "thesaurus.h"

#include <QDirIterator>
#include <QFileInfo>

#include <cstdio>

namespace {

// Used for causes that belong to no single file, such as a wrong argument or a library message, so
// no file name goes into the line.
void reportLine(const QString &cause)
{
    printLine(stderr, QStringLiteral("zcrossword: ") + cause);
}

// Opens the user's library; false (reported) when it cannot be used. A
// damaged file set aside is told and the new library used.
bool openLibrary(ClueLibrary &library)
{
    if (!library.open()) {
        reportLine(library.message());
        return false;
    }
    // A message after a successful open is printed, but it does not stop the command: the library
    // is usable.
    if (!library.message().isEmpty()) {
        reportLine(library.message());
    }
    return true;
}

// Reads a crossword file; false (reported) when it cannot be read.
bool readCrossword(const QString &file, TCrossWord &crossword)
{
    QString error;
    if (const QString problem = inputProblem(file); !problem.isEmpty()) {
        return fail(file, problem);
    }
    // The problem check above comes first, so a missing or unreadable file gets its own cause
    // rather than the loader's. An empty loader error is still told as a format problem, so the
    // line never lacks a cause.
    if (!loadCrosswordFile(crossword, file, &error)) {
        return fail(file, error.isEmpty() ? text("неверный формат файла") : error);
    }
    return true;
}

// The files named, folders replaced by the crossword files under them.
QStringList crosswordFiles(const QStringList &names)
{
    QStringList files;
    for (const QString &name : names) {
        // Anything that is not a folder, a missing name included, passes through as it is for
        // readCrossword to report.
        if (!QFileInfo(name).isDir()) {
            files << name;
            continue;
        }
        QStringList found;
        QDirIterator it(name,
            { QStringLiteral("*.mcr"), QStringLiteral("*.crw"), QStringLiteral("*.ipuz"),
                QStringLiteral("*.MCR"), QStringLiteral("*.CRW"), QStringLiteral("*.IPUZ") },
            QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            found << it.next();
        }
        // Sorted so a folder's files are added in a fixed order, whatever order the iterator
        // yields them in.
        found.sort();
        found.removeDuplicates();
        files << found;
    }
    return files;
}

// Adds the crosswords one at a time, and a refused file does not stop the rest. Any refusal makes
// the exit status 1. Example: for three files where one has no answers, the summary says 2 added
// and 1 refused, and the status is 1.
int addFiles(const QStringList &names)
{
    if (names.isEmpty()) {
        reportLine(text("не названы файлы или папки (см. --help)"));
        return 1;
    }
    ClueLibrary library;
    if (!openLibrary(library)) {
        return 1;
    }
    int added = 0;
    int clues = 0;
    int refused = 0;
    for (const QString &file : crosswordFiles(names)) {
        TCrossWord crossword;
        if (!readCrossword(file, crossword)) {
            ++refused;
            continue;
        }
        if (!crosswordHasAnswers(crossword)) {
            report(file, text("в готовом кроссворде нет ответов"));
            ++refused;
            continue;
        }
        // Both the answers and the numbering are needed to pair each clue with its answer, so a
        // crossword lacking either is refused before the library sees it.
        if (!crossword.Numbered) {
            report(file, text("кроссворд не пронумерован: в нем нет вопросов"));
            ++refused;
            continue;
        }
        // The entry carries the absolute path, the same form removeFiles passes, so a relative
        // name given later still finds it.
        const LibraryCrossword entry
            = libraryCrossword(crossword, QFileInfo(file).absoluteFilePath());
        QString error;
        if (!library.add(entry, &error)) {
            report(file, error);
            ++refused;
            continue;
        }
        // Printed only once the crossword is committed.
        printLine(stdout,
            text("добавлен: %1 (%2 %3)")
                .arg(file)
                .arg(entry.clues.size())
                .arg(pluralForm(int(entry.clues.size()), "вопрос", "вопроса", "вопросов")));
        ++added;
        clues += int(entry.clues.size());
    }
    printLine(stdout,
        text("итого: добавлено файлов %1, вопросов %2; отказано %3")
            .arg(added)
            .arg(clues)
            .arg(refused));
    return refused == 0 ? 0 : 1;
}

int removeFiles(const QStringList &names)
{
    if (names.isEmpty()) {
        reportLine(text("не названы файлы (см. --help)"));
        return 1;
    }
    ClueLibrary library;
    if (!openLibrary(library)) {
        return 1;
    }
    bool allRemoved = true;
    for (const QString &file : names) {
        // A file that is gone is still known by where it was.
        TCrossWord crossword;
        QString key;
        // While the file still loads, its key is taken from its content and passed along with the
        // path. For a file that is gone or unreadable the key stays empty, and only the absolute
        // path identifies the entry.
        if (QFileInfo(file).isFile() && loadCrosswordFile(crossword, file, nullptr)) {
            key = libraryCrossword(crossword, QString()).key;
        }
        QString error;
        const int removed = library.remove(key, QFileInfo(file).absoluteFilePath(), &error);
        // A negative count from remove means it failed, and zero means nothing matched. Both make
        // the status 1, but the loop goes on with the next name.
        if (removed < 0) {
            report(file, error);
            allRemoved = false;
        } else if (removed == 0) {
            report(file, text("этого кроссворда нет в библиотеке"));
            allRemoved = false;
        } else {
            printLine(stdout, text("удален: %1").arg(file));
        }
    }
    return allRemoved ? 0 : 1;
}

// Exactly one word is taken. It is folded with foldClueText before the lookup, and up to 10000
// uses are printed as tab-separated clue, count, title and date in yyyy-MM-dd form.
int listClues(const QStringList &words)
{
    if (words.size() != 1) {
        reportLine(text("нужно одно слово-ответ (см. --help)"));
        return 1;
    }
    ClueLibrary library;
    if (!openLibrary(library)) {
        return 1;
    }
    const QString answer = foldClueText(words.first().trimmed());
    for (const ClueUse &use : library.clues(answer, 10000)) {
        printLine(stdout,
            QStringLiteral("%1\t%2\t%3\t%4")
                .arg(use.clue)
                .arg(use.count)
                .arg(use.title, use.added.toString(QStringLiteral("yyyy-MM-dd"))));
    }
    return 0;
}

int searchClues(const QStringList &words)
{
    if (words.isEmpty()) {
        reportLine(text("нужен текст для поиска (см. --help)"));
        return 1;
    }
    ClueLibrary library;
    if (!openLibrary(library)) {
        return 1;
    }
    // All the words are joined with single spaces into one query, so how the shell split them does
    // not matter. At most 10000 hits are printed.
    for (const ClueHit &hit : library.search(words.join(QLatin1Char(' ')), 10000)) {
        printLine(stdout, QStringLiteral("%1\t%2\t%3").arg(hit.answer, hit.clue, hit.title));
    }
    return 0;
}

int showStats(const QStringList &arguments)
{
    if (!arguments.isEmpty()) {
        reportLine(text("у stats нет параметров (см. --help)"));
        return 1;
    }
    ClueLibrary library;
    if (!openLibrary(library)) {
        return 1;
    }
    const LibraryStats stats = library.stats();
    printLine(stdout, text("кроссвордов: %1").arg(stats.crosswords));
    printLine(stdout, text("вопросов: %1").arg(stats.clues));
    printLine(stdout, text("разных ответов: %1").arg(stats.answers));
    printLine(stdout, text("файл: %1").arg(library.path()));
    return 0;
}

} // namespace

// The first argument picks the action and the rest go to it. An empty list gives an empty action,
// which falls through to the usage line.
int runLibrary(const QStringList &Arguments)
{
    const QString action = Arguments.value(0);
    const QStringList rest = Arguments.mid(1);
    if (action == QLatin1String("add")) {
        return addFiles(rest);
    }
    if (action == QLatin1String("remove")) {
        return removeFiles(rest);
    }
    if (action == QLatin1String("clues")) {
        return listClues(rest);
    }
    if (action == QLatin1String("search")) {
        return searchClues(rest);
    }
    if (action == QLatin1String("stats")) {
        return showStats(rest);
    }
    reportLine(text("после --library нужно add, remove, clues, search или stats (см. --help)"));
    return 1;
}

int runDraftClues(const QStringList &Arguments)
{
    QStringList files;
    bool force = false;
    // Any argument starting with -- other than --force is refused. The remaining names are taken
    // as input then output, wherever they stand among the options.
    for (const QString &argument : Arguments) {
        if (argument == QLatin1String("--force")) {
            force = true;
        } else if (argument.startsWith(QLatin1String("--"))) {
            reportLine(text("неизвестный параметр %1 (см. --help)").arg(argument));
            return 1;
        } else {
            files << argument;
        }
    }
    if (files.size() != 2) {
        reportLine(text("нужны входной и выходной файлы (см. --help)"));
        return 1;
    }
    const QString &input = files.at(0);
    const QString &output = files.at(1);
    // The output's extension is checked before anything is read, so a wrong target fails at once;
    // .mcr passes in any letter case.
    if (QFileInfo(output).suffix().compare(QLatin1String("mcr"), Qt::CaseInsensitive) != 0) {
        report(output, text("выходной файл - недоделанный кроссворд .mcr"));
        return 1;
    }
    if (const QString problem = outputProblem(output, force); !problem.isEmpty()) {
        fail(output, problem);
        return 1;
    }
    TCrossWord crossword;
    if (!readCrossword(input, crossword)) {
        return 1;
    }
    // Only a draft crossword is filled in; a finished one is refused even when it is numbered.
    if (crossword.Kind != "mcr") {
        report(input, text("это не недоделанный кроссворд (.mcr)"));
        return 1;
    }
    if (!crossword.Numbered) {
        report(input, text("кроссворд не пронумерован"));
        return 1;
    }
    // Either source may be missing: drafting goes on with the other.
    ClueLibrary library;
    if (!library.open()) {
        reportLine(library.message());
    } else if (!library.message().isEmpty()) {
        reportLine(library.message());
    }
    Thesaurus thesaurus;
    if (!thesaurus.open()) {
        reportLine(thesaurus.errorText());
    }
    // draftClues changes only the crossword in memory. The result is saved to the output whatever
    // the counts are, even when every clue stayed empty.
    const DraftResult result = draftClues(crossword, &library, &thesaurus);
    QString error;
    if (!crossword.SaveToFile(output, 0, &error)) {
        report(output, error);
        return 1;
    }
    printLine(stdout,
        text("вопросов из библиотеки: %1, из словаря синонимов: %2, осталось пустыми: %3")
            .arg(result.fromLibrary)
            .arg(result.fromThesaurus)
            .arg(result.leftEmpty));
    // Warnings are gathered after drafting, so they cover the drafted clues as well as the
    // author's own.
    for (const QString &warning : crosswordWarnings(crossword)) {
        printLine(stdout, text("предупреждение: %1").arg(warning));
    }
    return 0;
}
