// A small driver of the filler for the comparison with Qxw (fill_vs_qxw.py):
//
//   fill_tool --grid ROWS OUT      crossword from a text file of rows ('#' wall, '.' empty)
//   fill_tool --show FILE          the grid of a crossword as rows
//   fill_tool --export-words OUT   the default word list, one word a line, UTF-8
//   fill_tool --fill IN OUT [--words FILE] [--seed N] [--time-limit S]
//
// --fill behaves as the program's own "--fill": exit status 0 when the grid
// was filled, 1 otherwise with a message on standard error.

#include "crwclass.h"
#include "filler.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSaveFile>
#include <QStringList>

#include <cstdio>
#include <cstring>

namespace {

int fail(const QString &Message)
{
    std::fprintf(stderr, "%s\n", Message.toUtf8().constData());
    return 1;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() == 3 && args.at(0) == QLatin1String("--grid")) {
        QFile file(args.at(1));
        if (!file.open(QIODevice::ReadOnly)) {
            return fail(file.errorString());
        }
        const QStringList rows = QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
        const FillGrid grid = FillGrid::fromRows(rows);
        TCrossWord crossword(quint8(grid.Width), quint8(grid.Height));
        for (int col = 1; col <= grid.Width; ++col) {
            for (int row = 1; row <= grid.Height; ++row) {
                crossword.Cells[col][row] = grid.Cells[col][row];
            }
        }
        QString error;
        return crossword.SaveToFile(args.at(2), 0, &error) ? 0 : fail(error);
    }
    if (args.size() == 2 && args.at(0) == QLatin1String("--show")) {
        TCrossWord crossword;
        QString error;
        if (!crossword.LoadFromFile(args.at(1), &error)) {
            return fail(error);
        }
        std::printf(
            "%s\n", FillGrid::fromCrossWord(crossword).rows().join('\n').toUtf8().constData());
        return 0;
    }
    if (args.size() == 2 && args.at(0) == QLatin1String("--export-words")) {
        WordList words;
        QString error;
        if (!words.addDefaultList(&error)) {
            return fail(error);
        }
        QSaveFile file(args.at(1));
        if (!file.open(QIODevice::WriteOnly)) {
            return fail(file.errorString());
        }
        for (int length = MinWordLength; length <= MaxWordLength; ++length) {
            for (int i = 0; i < words.count(length); ++i) {
                file.write(WordList::textOf(words.word(length, i), length).toUtf8() + '\n');
            }
        }
        return file.commit() ? 0 : fail(file.errorString());
    }
    if (args.size() >= 3 && args.at(0) == QLatin1String("--fill")) {
        WordList words;
        FillOptions options;
        QString error;
        bool listGiven = false;
        for (int i = 3; i + 1 < args.size(); i += 2) {
            if (args.at(i) == QLatin1String("--words")) {
                if (!words.addPlainFile(args.at(i + 1), &error)) {
                    return fail(error);
                }
                listGiven = true;
            } else if (args.at(i) == QLatin1String("--seed")) {
                options.Seed = args.at(i + 1).toUInt();
            } else if (args.at(i) == QLatin1String("--time-limit")) {
                options.TimeLimit = args.at(i + 1).toDouble();
            }
        }
        if (!listGiven && !words.addDefaultList(&error)) {
            return fail(error);
        }
        TCrossWord crossword;
        if (!crossword.LoadFromFile(args.at(1), &error)) {
            return fail(error.isEmpty() ? QStringLiteral("Неверный формат файла.") : error);
        }
        FillGrid grid = FillGrid::fromCrossWord(crossword);
        QElapsedTimer clock;
        clock.start();
        const FillResult result = fillGrid(grid, words, options);
        if (qEnvironmentVariableIsSet("FILL_TOOL_TIMES")) {
            std::fprintf(stderr, "fill %.3f s\n", clock.nsecsElapsed() / 1e9);
        }
        if (result != FillResult::Filled) {
            return fail(result == FillResult::TimedOut ? QStringLiteral("Время вышло.")
                                                       : QStringLiteral("Заполнения нет."));
        }
        std::memcpy(crossword.Cells, grid.Cells, sizeof crossword.Cells);
        return crossword.SaveToFile(args.at(2), 0, &error) ? 0 : fail(error);
    }
    return fail(
        QStringLiteral("usage: fill_tool --grid ROWS OUT | --export-words OUT | --fill IN OUT "
                       "[--words FILE] [--seed N] [--time-limit S]"));
}
