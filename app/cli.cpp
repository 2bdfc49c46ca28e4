/*
 * Runs the program without a window: the first argument picks a row of Commands, and that row's
 * function gets the remaining arguments and returns the exit status. --convert and --fill take the
 * same route. They check the output and input with outputProblem and inputProblem, load the
 * crossword into a Conversion, and pass it to the write function of the OutputKind chosen by the
 * output's extension. runCommandLine finds the command before any application object exists. It
 * silences Qt's non-fatal messages and fixes the hash seed, and it makes a QGuiApplication on the
 * offscreen platform only when the command's draws predicate says something will be drawn. Every
 * failure leaves as one line through fail or report.
 */
#include "cli.h"

#include "clierrors.h"
#include "clilibrary.h"
#include "cliwords.h"

#include "bmpexport.h"
#include "convert.h"
#include "crwclass.h"
#include "filler.h"
#include "htmlpage.h"
#include "interrupts.h"
#include "ipuz.h"
#include "printpage.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHashFunctions>
#include <QRegularExpression>
#include <QSet>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <memory>

namespace {

// Prints notices of a success, one line each.
void printNotices(const QString &fileName, const QStringList &notices)
{
    // Each notice becomes its own line on standard error, prefixed with the program and the
    // input's name; an empty list prints nothing.
    for (const QString &notice : notices) {
        report(fileName, notice);
    }
}

// ---------------------------------------------------------------------------
// Output kinds

// One input on its way to one output.
struct Conversion
{
    // Made on construction, so every job has a crossword to load into; the write functions get it
    // by reference and may change it before saving.
    std::unique_ptr<TCrossWord> crossword = std::make_unique<TCrossWord>();
    IpuzExtras extras;
    FinishedChoices choices;
    // Same default as ConvertRequest::cellSize; only --convert copies a requested size in, and
    // --fill refuses drawing outputs, so it never uses this.
    int cellSize = 30;
};

bool writeWorking(Conversion &job, const QString &out, QString *errorText)
{
    // The crossword is put into working form before it is saved with mode 0.
    makeWorking(*job.crossword);
    return job.crossword->SaveToFile(out, 0, errorText);
}

bool writeFinished(Conversion &job, const QString &out, QString *errorText)
{
    int mode = 1;
    // Short-circuit: nothing is saved when makeFinished fails, and its error text is what the
    // caller reports.
    return makeFinished(*job.crossword, job.choices, mode, errorText)
        && job.crossword->SaveToFile(out, mode, errorText);
}

bool writeIpuz(Conversion &job, const QString &out, QString *errorText)
{
    int mode = 1;
    // The same finishing step as .crw, then saved with the extras read from the input, so data an
    // ipuz input carried can be written back.
    return makeFinished(*job.crossword, job.choices, mode, errorText)
        && saveIpuz(*job.crossword, out, mode, errorText, &job.extras);
}

// The web page takes the finished-crossword choices; left open, a finished
// crossword keeps what it carries and a working one goes without.
bool writeHtml(Conversion &job, const QString &out, QString *errorText)
{
    const TCrossWord &crossword = *job.crossword;
    // Choices hold 1 (asked for), 0 (refused) or -1 (left open). With answers at -1, a finished
    // crossword with HasAnswers gets answers, and a working one gets none; a CheckSum of -1 means
    // the crossword carries no checksum of its own.
    const bool finished = crossword.Kind == "crw";
    HtmlPageOptions options;
    options.WithAnswers = job.choices.answers == 1
        || (job.choices.answers == -1 && finished && crossword.HasAnswers);
    options.WithCheckSum = job.choices.checksum == 1
        || (job.choices.checksum == -1 && finished && crossword.CheckSum != -1);
    return saveHtmlPage(crossword, out, options, errorText);
}

bool writeText(Conversion &job, const QString &out, QString *errorText)
{
    // The window offers the text export only for a numbered crossword.
    if (!job.crossword->Numbered) {
        *errorText = text("кроссворд не пронумерован");
        return false;
    }
    return job.crossword->ExportText(out, errorText);
}

bool writeBitmap(Conversion &job, const QString &out, QString *errorText)
{
    // The size is normalised once more here, although parseConvert already accepts only multiples
    // of 10 within MinExportCell..MaxExportCell.
    return exportBitmap(*job.crossword, normaliseCellSize(job.cellSize), out, errorText);
}

bool writePdf(Conversion &job, const QString &out, QString *errorText)
{
    return exportPdf(*job.crossword, out, errorText);
}

// One row per output extension. The draws flag is read by convertDraws and by runFill, which
// refuses drawing kinds.
struct OutputKind
{
    const char *extension;
    bool draws; // needs fonts, so the offscreen platform
    bool (*write)(Conversion &, const QString &, QString *);
};

// Extensions are compared with a lowercased suffix, so each must be written in lowercase here; the
// row order is also the order extensionList prints.
const OutputKind OutputKinds[] = {
    { "mcr", false, writeWorking },
    { "crw", false, writeFinished },
    { "ipuz", false, writeIpuz },
    { "html", false, writeHtml },
    { "txt", false, writeText },
    { "bmp", true, writeBitmap },
    { "pdf", true, writePdf },
};

const OutputKind *outputKind(const QString &fileName)
{
    // QFileInfo::suffix is the part after the last dot: "a.b.PDF" gives "pdf" and the pdf row; a
    // name with no dot or an unknown suffix gives null.
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    for (const OutputKind &kind : OutputKinds) {
        if (suffix == QLatin1String(kind.extension)) {
            return &kind;
        }
    }
    return nullptr;
}

QString extensionList()
{
    // Gives ".mcr, .crw, .ipuz, .html, .txt, .bmp, .pdf" for the error message about an unknown
    // output kind.
    QStringList list;
    for (const OutputKind &kind : OutputKinds) {
        list << QLatin1Char('.') + QLatin1String(kind.extension);
    }
    return list.join(QLatin1String(", "));
}

// ---------------------------------------------------------------------------
// --convert

struct ConvertRequest
{
    // One file when the last two plain arguments are input and output; every plain argument when
    // -o names a folder.
    QStringList inputs;
    QString output; // one output file, or
    QString folder; // a folder for every input
    QString extension; // with the extension given by --to
    // Set only by the four --answers/--checksum options through choose in parseConvert.
    FinishedChoices choices;
    int cellSize = 30;
    // Passed to outputProblem for every output; without it an existing file is refused.
    bool force = false;
};

// Reads the arguments of --convert. False with *ErrorText on a mistake.
bool parseConvert(const QStringList &arguments, ConvertRequest &request, QString *errorText)
{
    // Plain arguments in the order given; what they mean is decided only after the whole list is
    // read.
    QStringList files;
    for (int i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        // Takes the next argument as the value and advances i past it, so the value is never read
        // again as an option or a file; "--cell" as the last argument is an error.
        auto value = [&](QString &into) {
            if (i + 1 >= arguments.size()) {
                *errorText = text("после %1 нужно значение").arg(argument);
                return false;
            }
            into = arguments.at(++i);
            return true;
        };
        // A choice and its opposite together are refused, never one of
        // them picked.
        auto choose = [&](int &choice, int wanted, const char *opposite) {
            // 1 - wanted is the opposite choice, so only an earlier opposite is refused:
            // "--answers --no-answers" stops here, while "--answers --answers" is accepted.
            if (choice == 1 - wanted) {
                *errorText = text("%1 и %2 вместе нельзя").arg(argument, QLatin1String(opposite));
                return false;
            }
            choice = wanted;
            return true;
        };
        if (argument == QLatin1String("--answers")) {
            if (!choose(request.choices.answers, 1, "--no-answers")) {
                return false;
            }
        } else if (argument == QLatin1String("--no-answers")) {
            if (!choose(request.choices.answers, 0, "--answers")) {
                return false;
            }
        } else if (argument == QLatin1String("--checksum")) {
            if (!choose(request.choices.checksum, 1, "--no-checksum")) {
                return false;
            }
        } else if (argument == QLatin1String("--no-checksum")) {
            if (!choose(request.choices.checksum, 0, "--checksum")) {
                return false;
            }
        } else if (argument == QLatin1String("--force")) {
            request.force = true;
        } else if (argument == QLatin1String("--cell")) {
            QString cell;
            if (!value(cell)) {
                return false;
            }
            // Only the sizes the export dialog can end at: nothing is
            // rounded or bounded into one.
            bool number = false;
            // "40" passes; "35" fails the multiple-of-10 check, and "abc" fails toInt, with no
            // rounding to the nearest allowed size.
            request.cellSize = cell.toInt(&number);
            if (!number || request.cellSize < MinExportCell || request.cellSize > MaxExportCell
                || request.cellSize % 10 != 0) {
                *errorText = text("--cell: неверный размер клетки «%1» (можно %2..%3, по 10)")
                                 .arg(cell)
                                 .arg(MinExportCell)
                                 .arg(MaxExportCell);
                return false;
            }
        } else if (argument == QLatin1String("-o")) {
            if (!value(request.folder)) {
                return false;
            }
        } else if (argument == QLatin1String("--to")) {
            if (!value(request.extension)) {
                return false;
            }
            // "--to .pdf" and "--to pdf" both leave "pdf", which runConvert puts after a dot.
            if (request.extension.startsWith(QLatin1Char('.'))) {
                request.extension.remove(0, 1);
            }
        } else if (argument.startsWith(QLatin1Char('-')) && argument.size() > 1) {
            *errorText = text("неизвестный параметр %1 (см. --help)").arg(argument);
            return false;
        } else {
            files << argument;
        }
    }
    // Single mode: exactly two plain arguments, input then output, and --to has no folder to go
    // with.
    if (request.folder.isEmpty()) {
        if (!request.extension.isEmpty()) {
            *errorText = text("--to задается только вместе с -o ПАПКА (см. --help)");
            return false;
        }
        if (files.size() != 2) {
            *errorText = text("нужны входной и выходной файлы (см. --help)");
            return false;
        }
        request.inputs = { files.at(0) };
        request.output = files.at(1);
        return true;
    }
    // Folder mode needs at least one input and an extension; the extension itself is checked
    // later, per output, by convertOne.
    if (files.isEmpty()) {
        *errorText = text("не названы входные файлы (см. --help)");
        return false;
    }
    if (request.extension.isEmpty()) {
        *errorText = text("с -o нужен --to с расширением выходных файлов (см. --help)");
        return false;
    }
    request.inputs = files;
    return true;
}

// Kinds of output that carry a checksum of the program's own but not the
// ipuz one.
bool losesIpuzChecksum(const QString &output)
{
    // Compares the lowercased last suffix, as outputKind does.
    const QString suffix = QFileInfo(output).suffix().toLower();
    return suffix == QLatin1String("crw") || suffix == QLatin1String("html");
}

// Converts one input into one output. On failure prints its one line and
// returns false; on success prints the notices of the input (what was
// dropped or changed), one line each.
bool convertOne(const QString &input, const QString &output, const ConvertRequest &request)
{
    // The output kind and the output path are checked before the input is even opened, so a bad
    // output name is reported without reading anything.
    const OutputKind *kind = outputKind(output);
    if (!kind) {
        return fail(
            output, text("неизвестный вид выходного файла (можно %1)").arg(extensionList()));
    }
    if (const QString problem = outputProblem(output, request.force); !problem.isEmpty()) {
        return fail(output, problem);
    }
    if (const QString problem = inputProblem(input); !problem.isEmpty()) {
        return fail(input, problem);
    }
    Conversion job;
    job.choices = request.choices;
    job.cellSize = request.cellSize;
    QString error;
    if (!loadCrosswordFile(*job.crossword, input, &error, &job.extras)) {
        // A load that fails without a text of its own still gets one cause for its line.
        return fail(input, error.isEmpty() ? text("неверный формат файла") : error);
    }
    // An ipuz checksum goes only where asked for and where it can go.
    QStringList dropped = job.extras.dropped;
    // --no-checksum empties the ipuz checksum, so neither writeIpuz carries it nor the notice
    // below mentions it.
    if (request.choices.checksum == 0) {
        job.extras.checksum.clear();
    }
    // A notice is due only when the input had an ipuz checksum, the crossword has none of its own
    // (CheckSum -1) and the output is .crw or .html.
    if (!job.extras.checksum.isEmpty() && job.crossword->CheckSum == -1
        && losesIpuzChecksum(output)) {
        dropped << text("контрольная сумма ipuz");
    }
    if (!kind->write(job, output, &error)) {
        return fail(output, error);
    }
    QStringList notices;
    if (!dropped.isEmpty()) {
        notices << text("не перенесено: %1").arg(dropped.join(QLatin1String(", ")));
    }
    // Printed only after a successful write: first the dropped line, then each change the loader
    // recorded.
    printNotices(input, notices + job.extras.changed);
    return true;
}

int runConvert(const QStringList &arguments)
{
    ConvertRequest request;
    QString error;
    if (!parseConvert(arguments, request, &error)) {
        printLine(stderr, QStringLiteral("zcrossword: ") + error);
        return 1;
    }
    if (request.folder.isEmpty()) {
        // Single mode: the exit status follows the one conversion.
        return convertOne(request.inputs.first(), request.output, request) ? 0 : 1;
    }
    const QDir folder(request.folder);
    if (!folder.exists()) {
        report(request.folder, text("папка не найдена"));
        return 1;
    }
    QStringList outputs;
    for (const QString &input : request.inputs) {
        // completeBaseName drops only the last suffix: input "a.b.mcr" with --to pdf becomes
        // FOLDER/a.b.pdf.
        outputs << folder.filePath(
            QFileInfo(input).completeBaseName() + QLatin1Char('.') + request.extension);
    }
    // Two inputs that would write one output: the batch is refused before
    // anything is written, one line for each such output.
    QHash<QString, QStringList> inputsOf;
    for (int i = 0; i < outputs.size(); ++i) {
        // Grouped by absolute path: "one/x.mcr" and "two/x.crw" with --to pdf both map to
        // FOLDER/x.pdf, giving a list of two inputs.
        inputsOf[QFileInfo(outputs.at(i)).absoluteFilePath()] << request.inputs.at(i);
    }
    QSet<QString> told;
    for (int i = 0; i < outputs.size(); ++i) {
        const QString path = QFileInfo(outputs.at(i)).absoluteFilePath();
        const QStringList &same = inputsOf.value(path);
        // told keeps one line per clashing output, although every input that leads to it passes
        // through this loop.
        if (same.size() > 1 && !told.contains(path)) {
            told.insert(path);
            report(outputs.at(i),
                text("в этот файл пришлось бы писать из нескольких входных: %1; ничего не записано")
                    .arg(same.join(QLatin1String(", "))));
        }
    }
    if (!told.isEmpty()) {
        return 1;
    }
    // Each input goes on whatever happened to the others.
    bool allWritten = true;
    for (int i = 0; i < request.inputs.size(); ++i) {
        // convertOne is called before the &&, so an earlier failure never keeps a later input from
        // being tried.
        allWritten = convertOne(request.inputs.at(i), outputs.at(i), request) && allWritten;
    }
    return allWritten ? 0 : 1;
}

// Whether the arguments of --convert ask for an output that draws.
bool convertDraws(const QStringList &arguments)
{
    for (int i = 0; i < arguments.size(); ++i) {
        if (arguments.at(i) == QLatin1String("--to") && i + 1 < arguments.size()) {
            // The "x." prefix makes the bare --to value into a file name for outputKind; "--to
            // .pdf" gives "x..pdf", whose suffix is still "pdf".
            if (const OutputKind *kind = outputKind(QStringLiteral("x.") + arguments.at(i + 1))) {
                if (kind->draws) {
                    return true;
                }
            }
        }
        // Any argument whose suffix is a drawn kind counts, whatever its place, including the
        // single-mode output name.
        if (const OutputKind *kind = outputKind(arguments.at(i)); kind && kind->draws) {
            return true;
        }
    }
    return false;
}

// ---------------------------------------------------------------------------
// --fill, --match

// Splits off the options the word commands share; the rest goes to *files.
bool parseWordOptions(const QStringList &arguments, QStringList *files, QStringList *lists,
    FillOptions *options, QString *errorText, WordListOptions *wordOptions)
{
    for (int i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        // The shared word-list options signal an error only through a non-empty *ErrorText, so it
        // must be empty when this is called.
        if (parseWordListOption(arguments, &i, wordOptions, errorText)) {
            if (!errorText->isEmpty()) {
                return false;
            }
            continue;
        }
        // --seed and --time-limit take a value only when FillOptions are given; without them they
        // fall through to the unknown-parameter error.
        const bool takesValue = argument == QLatin1String("--words")
            || (options
                && (argument == QLatin1String("--seed")
                    || argument == QLatin1String("--time-limit")));
        if (takesValue) {
            if (i + 1 >= arguments.size()) {
                *errorText = text("после %1 нужно значение").arg(argument);
                return false;
            }
            const QString value = arguments.at(++i);
            bool number = true;
            if (argument == QLatin1String("--words")) {
                *lists << value;
            } else if (argument == QLatin1String("--seed")) {
                options->Seed = value.toUInt(&number);
            } else {
                options->TimeLimit = value.toDouble(&number);
                number = number && options->TimeLimit >= 0;
            }
            if (!number) {
                *errorText = text("%1: неверное число %2").arg(argument, value);
                return false;
            }
        } else if (argument.startsWith(QLatin1String("--"))) {
            *errorText = text("неизвестный параметр %1 (см. --help)").arg(argument);
            return false;
        } else {
            *files << argument;
        }
    }
    return true;
}

// Exit codes of --fill beyond 0 and 1.
constexpr int FillTimedOut = 2;
// --fill returns this when an interrupt stopped the fill, including one that arrived just after
// fillGrid returned.
constexpr int FillInterrupted = 3;

int runFill(const QStringList &arguments)
{
    // From here on an interrupt stops the fill and leaves the output alone.
    const InterruptCatcher interrupts;
    QStringList files;
    QStringList lists;
    FillOptions options;
    WordListOptions wordOptions;
    QString error;
    QStringList rest = arguments;
    // --force is taken out wherever it stands, because parseWordOptions would call it unknown;
    // removeAll returns how many it removed.
    const bool force = rest.removeAll(QStringLiteral("--force")) > 0;
    if (!parseWordOptions(rest, &files, &lists, &options, &error, &wordOptions)) {
        printLine(stderr, QStringLiteral("zcrossword: ") + error);
        return 1;
    }
    if (files.size() != 2) {
        printLine(stderr, text("zcrossword: нужны входной и выходной файлы (см. --help)"));
        return 1;
    }
    const QString &output = files.at(1);
    const OutputKind *kind = outputKind(output);
    // Drawing kinds are refused, so a fill never needs the offscreen platform (the --fill row has
    // no draws predicate).
    if (!kind || kind->draws) {
        report(output, text("неизвестный вид выходного файла (можно .mcr, .crw, .ipuz)"));
        return 1;
    }
    if (const QString problem = outputProblem(output, force); !problem.isEmpty()) {
        fail(output, problem);
        return 1;
    }
    if (const QString problem = inputProblem(files.at(0)); !problem.isEmpty()) {
        fail(files.at(0), problem);
        return 1;
    }
    Conversion job;
    // job.choices stays at its defaults, so a finished output here is made with answers and
    // checksum left open.
    if (!loadCrosswordFile(*job.crossword, files.at(0), &error, &job.extras)) {
        fail(files.at(0), error.isEmpty() ? text("неверный формат файла") : error);
        return 1;
    }
    WordList words;
    // The exit status is 1 with no line printed here.
    if (!loadWordLists(lists, wordOptions, words)) {
        return 1;
    }
    FillGrid grid = FillGrid::fromCrossWord(*job.crossword);
    // fillGrid gets the catcher's flag itself, so it can see an interrupt while it is still
    // running.
    options.Cancel = &interrupts.interrupted();
    FillResult result = fillGrid(grid, words, options);
    // An interrupt that comes after a successful fill still wins: no output is written and the
    // exit status is 3.
    if (interrupts.interrupted()) {
        result = FillResult::Cancelled;
    }
    switch (result) {
    case FillResult::Filled:
        break;
    case FillResult::TimedOut:
        report(files.at(0),
            text("время вышло: заполнение не найдено за %1 с, выходной файл не записан")
                .arg(options.TimeLimit));
        return FillTimedOut;
    case FillResult::NoFill:
        report(files.at(0), text("заполнения нет: сетку нельзя заполнить словами из списков"));
        return 1;
    case FillResult::Cancelled:
        report(files.at(0), text("заполнение прервано, выходной файл не записан"));
        return FillInterrupted;
    }
    // Cells are 1-based, columns 1..Width and rows 1..Height; the filled grid is copied back
    // before the crossword is written.
    for (int col = 1; col <= job.crossword->Width; ++col) {
        for (int row = 1; row <= job.crossword->Height; ++row) {
            job.crossword->Cells[col][row] = grid.Cells[col][row];
        }
    }
    if (!kind->write(job, output, &error)) {
        fail(output, error);
        return 1;
    }
    return 0;
}

// ---------------------------------------------------------------------------
// --help, --version

int runHelp(const QStringList &arguments);

int runVersion(const QStringList &)
{
    printLine(
        stdout, text("Зентарный Кроссворд (zcrossword) %1").arg(QLatin1String(ZCROSSWORD_VERSION)));
    return 0;
}

// One row per command; draws is asked before any application object exists, and help is UTF-8 text
// printed through text().
struct Command
{
    const char *name;
    bool (*draws)(const QStringList &); // null: never draws
    const char *help; // its part of --help, UTF-8
    int (*run)(const QStringList &);
};

// The row order is the order of --help. runCommandLine matches only the exact name, with no
// abbreviations.
const Command Commands[] = {
    { "--convert", convertDraws,
        "  zcrossword --convert ВХОД ВЫХОД [параметры]\n"
        "      Переводит кроссворд из файла ВХОД (.mcr, .crw, .ipuz) в файл ВЫХОД;\n"
        "      вид выхода задает его расширение:\n"
        "        .mcr, .crw, .ipuz  файл кроссворда;\n"
        "        .html              страница, на которой кроссворд разгадывают в браузере;\n"
        "        .txt               вопросы текстом;\n"
        "        .bmp               рисунок сетки;\n"
        "        .pdf               печатная страница (A4).\n"
        "  zcrossword --convert -o ПАПКА --to РАСШИРЕНИЕ ВХОД... [параметры]\n"
        "      Переводит каждый входной файл в ПАПКУ под его именем с РАСШИРЕНИЕМ.\n"
        "\n"
        "  Параметры:\n"
        "    --cell N          размер клетки рисунка в пикселах (10..990, по 10; 30)\n"
        "    --answers         готовый кроссворд с ответами\n"
        "    --no-answers      готовый кроссворд без ответов\n"
        "    --checksum        готовый кроссворд с контрольной суммой\n"
        "    --no-checksum     готовый кроссворд без контрольной суммы\n"
        "    --force           заменить существующий выходной файл\n"
        "  Без --answers/--checksum готовый кроссворд сохраняет то, что в нем есть,\n"
        "  а недоделанный делается готовым без ответов и без контрольной суммы.\n",
        runConvert },
    { "--fill", nullptr,
        "  zcrossword --fill ВХОД ВЫХОД [--words ФАЙЛ]... [--seed N] [--time-limit С]\n"
        "                    [--min-score N] [--no-bans] [--force]\n"
        "      Заполняет пустые клетки кроссворда ВХОД словами так, что каждое слово\n"
        "      по горизонтали и вертикали есть в списках, и пишет его в ВЫХОД\n"
        "      (.mcr, .crw, .ipuz). Буквы в сетке остаются, слова не повторяются;\n"
        "      слова с большим баллом идут первыми.\n"
        "      --seed N          другое N дает другое заполнение\n"
        "      --time-limit С    не дольше С секунд\n"
        "      --min-score N     только слова с баллом не ниже N (0..100)\n"
        "      --no-bans         без списка запрещенных слов пользователя\n"
        "      --force           заменить существующий выходной файл\n"
        "      Код выхода: 0 заполнено; 1 заполнения нет (перебор полный) или ошибка;\n"
        "      2 время вышло; 3 прервано (SIGINT, SIGTERM). Кроме 0, ВЫХОД не пишется.\n",
        runFill },
    { "--match", nullptr, MatchHelp, runMatch },
    { "--library", nullptr,
        "  zcrossword --library add ФАЙЛ|ПАПКА...\n"
        "      Добавляет кроссворды (.mcr; .crw и .ipuz с ответами, папки целиком)\n"
        "      в библиотеку вопросов; повторное добавление заменяет прежнее.\n"
        "  zcrossword --library remove ФАЙЛ...   убирает кроссворды из библиотеки\n"
        "  zcrossword --library clues СЛОВО      вопросы к ответу СЛОВО:\n"
        "      текст, сколько раз, название кроссворда, дата (через табуляцию)\n"
        "  zcrossword --library search ТЕКСТ     вопросы, в которых есть слова,\n"
        "      начинающиеся так же: ответ, текст, название\n"
        "  zcrossword --library stats            сколько всего в библиотеке\n",
        runLibrary },
    { "--draft-clues", nullptr,
        "  zcrossword --draft-clues ВХОД.mcr ВЫХОД.mcr [--force]\n"
        "      Заполняет пустые вопросы пронумерованного кроссворда: из библиотеки,\n"
        "      иначе синонимом из словаря; написанные вопросы не меняются.\n",
        runDraftClues },
    { "--help", nullptr, "  zcrossword --help     эта справка\n", runHelp },
    { "--version", nullptr, "  zcrossword --version  название и версия программы\n", runVersion },
};

// The opening lines, then each row's help in table order, then the exit-status rules, all as one
// printed text.
int runHelp(const QStringList &)
{
    QString help = text("Зентарный Кроссворд: редактор и решатель кроссвордов.\n\n"
                        "  zcrossword [ФАЙЛ]     открыть программу (с файлом кроссворда)\n");
    for (const Command &command : Commands) {
        help += text(command.help);
    }
    help += text("\nКод выхода 0 при успехе, 1 при любой ошибке (у --fill еще 2 и 3, см. выше);\n"
                 "о каждой ошибке одна строка в стандартный поток ошибок (при нескольких\n"
                 "входных файлах - по строке на каждый неудачный, остальные переводятся).\n"
                 "О том, что при успешном переводе не перенесено или изменено, - по строке\n"
                 "после записи. Существующий выходной файл заменяется только с --force.\n"
                 "Окно не открывается, экран не нужен.");
    printLine(stdout, help);
    return 0;
}

// Qt's own warnings (a missing runtime folder, font fallbacks) would break
// the rule of one line a failure on standard error: they are left out.
void quietMessages(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    // Only fatal messages reach standard error; warnings and debug output are dropped.
    if (type == QtFatalMsg) {
        printLine(stderr, message);
    }
}

} // namespace

// Only a first argument starting with "--" counts, and "--words" is excluded from that.
bool isCommandLine(int argc, char *argv[])
{
    // "--words" names the window's word lists.
    return argc > 1 && QByteArray(argv[1]).startsWith("--") && QByteArray(argv[1]) != "--words";
}

int runCommandLine(int argc, char *argv[])
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i) {
        // Arguments are decoded with the local 8-bit encoding of the system.
        arguments << QString::fromLocal8Bit(argv[i]);
    }
    // Relies on isCommandLine having been true: with no argument the list would be empty.
    const QString name = arguments.takeFirst();
    const Command *command = nullptr;
    // Names in Commands are distinct, so at most one row matches.
    for (const Command &candidate : Commands) {
        if (name == QLatin1String(candidate.name)) {
            command = &candidate;
        }
    }
    if (!command) {
        printLine(stderr, text("zcrossword: неизвестная команда %1 (см. --help)").arg(name));
        return 1;
    }
    // Drawing needs fonts and so a platform; the offscreen one needs no
    // display. Everything else runs on QtCore alone.
    qInstallMessageHandler(quietMessages);
    // The PDF writer lays its fonts out in hash order: a fixed seed makes the
    // same crossword give the same file on every run.
    QHashSeed::setDeterministicGlobalSeed();
    std::unique_ptr<QCoreApplication> application;
    // The predicate sees the arguments after the command's name; a null predicate means a
    // QCoreApplication.
    if (command->draws && command->draws(arguments)) {
        // Set before QGuiApplication is built, since that is when the platform plugin is chosen.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        application = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        application = std::make_unique<QCoreApplication>(argc, argv);
    }
    QCoreApplication::setApplicationName(QStringLiteral("zcrossword"));
    // The command runs with the application object still alive; it is destroyed after run returns.
    return command->run(arguments);
}
