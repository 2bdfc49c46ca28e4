/*
 * Parses the word-list options that the word commands share, loads the lists they name, and runs
 * --match. parseWordListOption is tried on each argument in turn and says whether it took it, so
 * callers try it first and then handle their own options. loadWordLists builds a WordList in a
 * fixed order: the default list or the named files, then the ban list, then the score floor.
 * runMatch turns the pattern into letter codes, asks the list for the matching words and prints
 * them best first.
 */
#include "cliwords.h"

#include "banlist.h"

#include <algorithm>
#include <cstdio>

namespace {

QString text(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

void printError(const QString &line)
{
    // The whole line is encoded to UTF-8 and written in one call, then flushed, so it reaches
    // standard error before any later output.
    const QByteArray bytes = (QStringLiteral("zcrossword: ") + line + QLatin1Char('\n')).toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stderr);
    std::fflush(stderr);
}

} // namespace

const char MatchHelp[]
    = "  zcrossword --match ОБРАЗЕЦ [--words ФАЙЛ]... [--scores] [--min-score N] [--no-bans]\n"
      "      Выводит слова, подходящие к ОБРАЗЦУ, по одному в строке (UTF-8),\n"
      "      начиная с лучших по баллу; ? - любая буква, например к?т.\n"
      "      --scores          выводить слово;балл\n"
      "\n"
      "  Списки слов (--fill, --match и окно):\n"
      "  --words ФАЙЛ      список слов вместо словаря русских существительных; можно\n"
      "                    назвать несколько, балл из более позднего заменяет прежний.\n"
      "                    По слову в строке или СЛОВО;БАЛЛ (0..100, 0 - запрет слова);\n"
      "                    слово без балла получает 50. UTF-8, Windows-1251 или UTF-16\n"
      "                    с меткой порядка байтов. Не больше 2000000 слов в списке;\n"
      "                    строки длиннее 256 знаков пропускаются. Список без единого\n"
      "                    слова - ошибка.\n"
      "  --min-score N     только слова с баллом не ниже N\n"
      "  --no-bans         не применять список запретов пользователя (banned.txt)\n"
      "  Так же для окна: zcrossword --words ФАЙЛ [КРОССВОРД].\n";

// Returns true for both options it knows even when the value is bad, so the caller stops looking
// further and checks ErrorText instead.
bool parseWordListOption(
    const QStringList &Arguments, int *Index, WordListOptions *Options, QString *ErrorText)
{
    const QString &argument = Arguments.at(*Index);
    if (argument == QLatin1String("--no-bans")) {
        Options->NoBans = true;
        return true;
    }
    if (argument != QLatin1String("--min-score")) {
        return false;
    }
    // With nothing after --min-score, *Index stays on the option and only the error is set.
    if (*Index + 1 >= Arguments.size()) {
        *ErrorText = text("после %1 нужно значение").arg(argument);
        return true;
    }
    const QString value = Arguments.at(++*Index);
    bool number = false;
    // MinScore takes even a value that is then refused. The error makes the caller stop before
    // that value is used. Example: "--min-score 120" parses as 120 and is refused as above 100.
    Options->MinScore = value.toInt(&number);
    if (!number || Options->MinScore < 0 || Options->MinScore > 100) {
        *ErrorText = text("%1: неверное число %2 (можно 0..100)").arg(argument, value);
    }
    return true;
}

bool loadWordLists(const QStringList &Files, const WordListOptions &Options, WordList &Words)
{
    QString error;
    // The default list is read only when no file is named. Its notice is printed but is not a
    // failure.
    if (Files.isEmpty()) {
        QString notice;
        if (!Words.addDefaultList(&error, &notice)) {
            printError(text("словарь не прочитан: %1").arg(error));
            return false;
        }
        if (!notice.isEmpty()) {
            printError(notice);
        }
    }
    // Files load in the order given, so a later score replaces an earlier one. The first file that
    // fails stops the whole load.
    for (const QString &file : Files) {
        if (!Words.addPlainFile(file, &error)) {
            printError(error);
            return false;
        }
    }
    // Bans come after all the lists, so a banned word is removed even when a later list gives it
    // again.
    if (!Options.NoBans && !applyBanList(Words, &error)) {
        printError(error);
        return false;
    }
    // A floor of 0 would drop nothing, so the call is skipped.
    if (Options.MinScore > 0) {
        Words.dropBelow(Options.MinScore);
    }
    return true;
}

int runMatch(const QStringList &Arguments)
{
    QStringList patterns;
    QStringList lists;
    WordListOptions options;
    bool withScores = false;
    for (int i = 0; i < Arguments.size(); ++i) {
        const QString &argument = Arguments.at(i);
        QString error;
        // parseWordListOption may move i past an option's value; the loop's own ++i then steps
        // beyond it.
        if (parseWordListOption(Arguments, &i, &options, &error)) {
            if (!error.isEmpty()) {
                printError(error);
                return 1;
            }
        } else if (argument == QLatin1String("--scores")) {
            withScores = true;
        } else if (argument == QLatin1String("--words")) {
            if (i + 1 >= Arguments.size()) {
                printError(text("после %1 нужно значение").arg(argument));
                return 1;
            }
            lists << Arguments.at(++i);
        } else if (argument.startsWith(QLatin1String("--"))) {
            printError(text("неизвестный параметр %1 (см. --help)").arg(argument));
            return 1;
        } else {
            patterns << argument;
        }
    }
    if (patterns.size() != 1) {
        printError(text("нужен один образец слова (см. --help)"));
        return 1;
    }
    // "?" for any letter: the pattern is read as a word with "а" there.
    const QString pattern = patterns.first();
    QString asWord = pattern;
    // Each ? becomes the letter а (U+0430) only so that codesOf accepts the pattern and checks its
    // letters and length. The codes at those positions are set to 0 just below. Example: "к?т" is
    // read as "кат", and its middle code becomes 0.
    asWord.replace(QLatin1Char('?'), QChar(0x0430));
    QByteArray codes = WordList::codesOf(asWord);
    if (codes.isEmpty()) {
        printError(text("%1: образец - это от 2 до 64 русских букв или знаков ?, например к?т")
                       .arg(pattern));
        return 1;
    }
    for (int i = 0; i < pattern.size(); ++i) {
        if (pattern.at(i) == QLatin1Char('?')) {
            codes[i] = 0;
        }
    }
    WordList words;
    if (!loadWordLists(lists, options, words)) {
        return 1;
    }
    const int length = int(codes.size());
    std::vector<int> found = words.match(codes);
    // Word texts are decoded on first use and cached by index, because sorting compares the same
    // words many times. The cache has room for every word of the pattern's length.
    std::vector<QString> texts(size_t(words.count(length)));
    auto textOf = [&](int index) -> const QString & {
        QString &text = texts[size_t(index)];
        if (text.isEmpty()) {
            text = WordList::textOf(words.word(length, index), length);
        }
        return text;
    };
    // Best-scored first, the alphabet settling equal scores.
    std::sort(found.begin(), found.end(), [&](int a, int b) {
        const int scoreA = words.score(length, a);
        const int scoreB = words.score(length, b);
        return scoreA != scoreB ? scoreA > scoreB : textOf(a) < textOf(b);
    });
    // The whole result is built in one buffer and written and flushed in a single call.
    QByteArray out;
    for (const int index : found) {
        out += textOf(index).toUtf8();
        if (withScores) {
            out += ';' + QByteArray::number(words.score(length, index));
        }
        out += '\n';
    }
    std::fwrite(out.constData(), 1, size_t(out.size()), stdout);
    std::fflush(stdout);
    return 0;
}
