// Writes the web page of a crossword for the browser tests and the page
// benchmark.
//
//   make_page [--answers] [--checksum] [--iterations N] [--save FILE]... INPUT OUTPUT
//
// INPUT is a crossword file (.mcr, .crw, .ipuz), a grid fixture (.txt, UTF-8: the
// title, the grid rows with '#' for walls and '.' for empty cells, an empty
// line, then clues as "г<number> text" or "в<number> text"), "--large": the
// 64 x 64 grid of the page benchmark, with its letters and about 1,000
// clues, or "--medium": a 15 x 15 grid in the same pattern with long clues,
// for looking at the layout. --save also writes the crossword, after the page, to FILE, of the
// kind its name ends with: ".mcr" as it is (a working crossword), ".crw" and
// ".ipuz" as a finished crossword with the page's options (answers,
// checksum), so that pages made from each kind can be compared.

#include "cp1251.h"
#include "crwclass.h"
#include "htmlpage.h"
#include "ipuz.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringList>
#include <QTextStream>

#include <cstdio>

namespace {

quint8 codeOf(QChar letter)
{
    for (quint8 code = 1; code <= 32; ++code) {
        if (letterOfCode(code) == letter) {
            return code;
        }
    }
    return 0;
}

void setClue(TCrossWord &crossword, bool across, int number, const QString &text)
{
    TNomera &lists = *crossword.Nomera;
    const int count = across ? lists.AcrossCount : lists.DownCount;
    for (int k = 1; k <= count; ++k) {
        TNomer &entry = across ? lists.Across[k] : lists.Down[k];
        if (entry.Number == number) {
            entry.Clue = toCp1251(text);
        }
    }
}

bool loadFixture(TCrossWord &crossword, const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        return false;
    }
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    int end = 1;
    while (end < lines.size() && !lines.at(end).isEmpty()) {
        ++end;
    }
    const QStringList rows = lines.mid(1, end - 1);
    if (rows.isEmpty()) {
        return false;
    }
    crossword.Create(quint8(rows.first().size()), quint8(rows.size()));
    for (int row = 1; row <= rows.size(); ++row) {
        for (int col = 1; col <= rows.at(row - 1).size(); ++col) {
            const QChar c = rows.at(row - 1).at(col - 1);
            crossword.Cells[col][row] = c == QLatin1Char('#') ? WallCell
                : c == QLatin1Char('.')                       ? EmptyCell
                                                              : codeOf(c);
        }
    }
    crossword.Title = toCp1251(lines.first());
    if (!crossword.AutoNumber(nullptr)) {
        return false;
    }
    for (const QString &line : lines.mid(end + 1)) {
        const int space = line.indexOf(QLatin1Char(' '));
        if (space > 1) {
            setClue(crossword, line.at(0) == QChar(u'г'), line.mid(1, space - 1).toInt(),
                line.mid(space + 1));
        }
    }
    return true;
}

// The benchmark's crossword: walls on a diagonal pattern (on 64 x 64, 994
// entries under 966 numbers), pseudo-random letters and clues of
// clueWords..clueWords + 3 words.
void makeLarge(TCrossWord &crossword, int size, int clueWords)
{
    crossword.Create(quint8(size), quint8(size));
    quint32 state = 2463534242u;
    auto next = [&state] {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state;
    };
    for (int row = 1; row <= size; ++row) {
        for (int col = 1; col <= size; ++col) {
            crossword.Cells[col][row]
                = (col - 1 + 3 * (row - 1)) % 9 == 0 ? WallCell : quint8(next() % 32 + 1);
        }
    }
    crossword.Title = toCp1251(QString::fromUtf8("Большой кроссворд"));
    crossword.AutoNumber(nullptr);
    const QStringList words = QString::fromUtf8(
        "старинный город на берегу большой реки прибор для измерения времени птица "
        "северных лесов спутник планеты часть речи герой известного романа столица "
        "южной страны мера длины музыкальный инструмент")
                                  .split(QLatin1Char(' '));
    TNomera &lists = *crossword.Nomera;
    for (int list = 0; list < 2; ++list) {
        const int count = list == 0 ? lists.AcrossCount : lists.DownCount;
        for (int k = 1; k <= count; ++k) {
            QStringList clue;
            const int length = clueWords + int(next() % 4);
            for (int w = 0; w < length; ++w) {
                clue << words.at(int(next() % words.size()));
            }
            QString text = clue.join(QLatin1Char(' '));
            text[0] = text.at(0).toUpper();
            (list == 0 ? lists.Across[k] : lists.Down[k]).Clue = toCp1251(text);
        }
    }
}

int fail(const QString &text)
{
    std::fprintf(stderr, "make_page: %s\n", qPrintable(text));
    return 1;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    HtmlPageOptions options;
    QStringList saveFiles;
    while (!args.isEmpty() && args.first().startsWith(QLatin1String("--"))
        && args.first() != QLatin1String("--large") && args.first() != QLatin1String("--medium")) {
        const QString option = args.takeFirst();
        if (option == QLatin1String("--answers")) {
            options.WithAnswers = true;
        } else if (option == QLatin1String("--checksum")) {
            options.WithCheckSum = true;
        } else if (option == QLatin1String("--iterations") && !args.isEmpty()) {
            options.Iterations = args.takeFirst().toInt();
        } else if (option == QLatin1String("--save") && !args.isEmpty()) {
            saveFiles << args.takeFirst();
        } else {
            return fail(QStringLiteral("unknown option %1").arg(option));
        }
    }
    if (args.size() != 2 || options.Iterations < 1) {
        return fail(QStringLiteral("usage: make_page [--answers] [--checksum] [--iterations N] "
                                   "[--save FILE]... INPUT|--large|--medium OUTPUT"));
    }
    TCrossWord crossword;
    const QString input = args.at(0);
    QString error;
    if (input == QLatin1String("--large")) {
        makeLarge(crossword, 64, 3);
    } else if (input == QLatin1String("--medium")) {
        makeLarge(crossword, 15, 14);
    } else if (input.endsWith(QLatin1String(".txt"))) {
        if (!loadFixture(crossword, input)) {
            return fail(QStringLiteral("cannot read the fixture %1").arg(input));
        }
    } else if (!loadCrosswordFile(crossword, input, &error)) {
        return fail(error.isEmpty() ? QStringLiteral("not a crossword file") : error);
    }
    if (!saveHtmlPage(crossword, args.at(1), options, &error)) {
        return fail(error);
    }
    // Last, as they change the crossword's finished-file options.
    for (const QString &file : saveFiles) {
        bool saved = false;
        if (file.endsWith(QLatin1String(".mcr"))) {
            saved = crossword.SaveToFile(file, 0, &error);
        } else {
            crossword.HasAnswers = options.WithAnswers;
            crossword.CheckSum = options.WithCheckSum ? crossword.CalcCheckSum() : -1;
            crossword.SolverEntered = false;
            saved = file.endsWith(QLatin1String(".ipuz")) ? saveIpuz(crossword, file, 1, &error)
                                                          : crossword.SaveToFile(file, 1, &error);
        }
        if (!saved) {
            return fail(error);
        }
    }
    return 0;
}
