#include "ipuz.h"

#include "cp1251.h"
#include "crwclass.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>

const char *const IpuzExtensionPrefix = "http://zcrossword.example.org/ipuz/";

namespace {

const char *const IpuzVersion = "http://ipuz.org/v2";
const char *const IpuzKind = "http://ipuz.org/crossword#1";
// The kind as the specification gives it; other tools write it with
// "https" too.
const char *const IpuzKindPrefix = "http://ipuz.org/crossword";
const char *const IpuzSecureKindPrefix = "https://ipuz.org/crossword";
const char *const Block = "#";
const char *const Empty = "0";

QString ext(const char *name)
{
    return QLatin1String(IpuzExtensionPrefix) + QLatin1String(name);
}

QString text(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

// The upper-case letter of letter code 1..32.
QString upperLetter(quint8 code)
{
    return letterOfCode(code).toUpper();
}

QString alphabet()
{
    QString letters;
    for (quint8 code = 1; code <= 32; ++code) {
        letters += upperLetter(code);
    }
    return letters;
}

// The grid that holds the answers: a working crossword's own letters, a
// finished one's answer grid.
const quint8 (&answerGrid(const TCrossWord &cw))[66][66]
{
    return cw.Kind == "crw" ? cw.Answers : cw.Cells;
}

// The solution the ipuz checksum is taken of: the letters row by row, walls
// left out, or with Wall standing for each wall when it is given.
QString solutionString(
    const TCrossWord &cw, const quint8 (&grid)[66][66], const QString &wall = QString())
{
    QString letters;
    for (int row = 1; row <= cw.Height; ++row) {
        for (int col = 1; col <= cw.Width; ++col) {
            const quint8 value = grid[col][row];
            if (value == WallCell) {
                letters += wall;
            } else {
                letters += value >= 1 && value <= 32 ? upperLetter(value) : QString();
            }
        }
    }
    return letters;
}

// A salt that depends on the grid only, so that writing a crossword twice
// gives the same file.
QString saltOf(const TCrossWord &cw)
{
    QByteArray layout;
    layout.append(char(cw.Width));
    layout.append(char(cw.Height));
    for (int row = 1; row <= cw.Height; ++row) {
        for (int col = 1; col <= cw.Width; ++col) {
            layout.append(cw.Cells[col][row] == WallCell ? '#' : '.');
        }
    }
    return QString::fromLatin1(
        QCryptographicHash::hash(layout, QCryptographicHash::Sha1).toHex().left(12));
}

QJsonArray gridRows(const TCrossWord &cw, const quint8 (&grid)[66][66])
{
    QJsonArray rows;
    for (int row = 1; row <= cw.Height; ++row) {
        QJsonArray line;
        for (int col = 1; col <= cw.Width; ++col) {
            const quint8 value = grid[col][row];
            if (value == WallCell) {
                line.append(QLatin1String(Block));
            } else if (value >= 1 && value <= 32) {
                line.append(upperLetter(value));
            } else {
                line.append(0);
            }
        }
        rows.append(line);
    }
    return rows;
}

// Plain text as ipuz text: "&", "<" and ">" as entities, so that a reader
// taking the text as HTML shows what the author typed.
QString htmlText(const QString &plain)
{
    QString html = plain;
    html.replace(QLatin1Char('&'), QLatin1String("&amp;"));
    html.replace(QLatin1Char('<'), QLatin1String("&lt;"));
    html.replace(QLatin1Char('>'), QLatin1String("&gt;"));
    return html;
}

QJsonArray clueList(const std::array<TNomer, TNomera::Capacity + 1> &list, int count)
{
    QJsonArray clues;
    for (int i = 1; i <= count; ++i) {
        clues.append(QJsonArray { list[i].Number, htmlText(fromCp1251(list[i].Clue)) });
    }
    return clues;
}

QJsonArray markList(const std::array<TNomer, TNomera::Capacity + 1> &list, int count)
{
    QJsonArray marks;
    for (int i = 1; i <= count; ++i) {
        if (list[i].Mark == 1 || list[i].Mark == 2) {
            marks.append(
                QJsonArray { list[i].Number, QLatin1String(list[i].Mark == 1 ? "+" : "?") });
        }
    }
    return marks;
}

// ---------------------------------------------------------------------------
// Reading

// Thrown inside the reader with the message that names what does not fit.
struct Refusal
{
    QString message;
};

[[noreturn]] void refuse(const QString &message)
{
    throw Refusal { message };
}

QString cellName(int col, int row)
{
    return text("клетка в строке %1, столбце %2").arg(row).arg(col);
}

QString directionName(int list)
{
    return text(list == 1 ? "по горизонтали" : "по вертикали");
}

// A whole number from a JSON number or a string of digits; -1 otherwise.
int wholeNumber(const QJsonValue &value)
{
    if (value.isDouble()) {
        // The range first: converting a double outside int is undefined.
        const double d = value.toDouble();
        if (!(d >= 0 && d <= 1000000)) {
            return -1;
        }
        return d == double(int(d)) ? int(d) : -1;
    }
    if (value.isString()) {
        bool ok = false;
        const int n = value.toString().trimmed().toInt(&ok);
        return ok && n >= 0 ? n : -1;
    }
    return -1;
}

// The character of an HTML entity's name ("amp", "#233", "#xE9"); 0 for a
// name the reader does not know.
char32_t entityCharacter(QStringView name)
{
    if (name.startsWith(QLatin1Char('#'))) {
        bool ok = false;
        const bool hex
            = name.size() > 1 && (name.at(1) == QLatin1Char('x') || name.at(1) == QLatin1Char('X'));
        const uint code = name.mid(hex ? 2 : 1).toUInt(&ok, hex ? 16 : 10);
        const bool valid
            = ok && code > 0 && code <= 0x10FFFF && !(code >= 0xD800 && code <= 0xDFFF);
        return valid ? char32_t(code) : 0;
    }
    static const struct
    {
        const char *name;
        char32_t character;
    } Named[] = {
        { "amp", '&' },
        { "lt", '<' },
        { "gt", '>' },
        { "quot", '"' },
        { "apos", '\'' },
        { "nbsp", 0xA0 },
        { "laquo", 0xAB },
        { "raquo", 0xBB },
        { "mdash", 0x2014 },
        { "ndash", 0x2013 },
        { "hellip", 0x2026 },
        { "copy", 0xA9 },
        { "reg", 0xAE },
        { "deg", 0xB0 },
        { "sect", 0xA7 },
        { "bull", 0x2022 },
        { "middot", 0xB7 },
        { "lsquo", 0x2018 },
        { "rsquo", 0x2019 },
        { "ldquo", 0x201C },
        { "rdquo", 0x201D },
        { "bdquo", 0x201E },
        { "shy", 0xAD },
        { "plusmn", 0xB1 },
        { "trade", 0x2122 },
        { "euro", 0x20AC },
        { "para", 0xB6 },
    };
    for (const auto &entity : Named) {
        if (name == QLatin1String(entity.name)) {
            return entity.character;
        }
    }
    return 0;
}

// An ipuz text, which may hold HTML, as plain text: tags left out (a line
// break becomes a space), entities read. What is no tag or known entity
// ("a < b", "AT&T") stays as it is.
QString plainText(const QString &html)
{
    if (!html.contains(QLatin1Char('<')) && !html.contains(QLatin1Char('&'))) {
        return html;
    }
    QString plain;
    const qsizetype size = html.size();
    for (qsizetype i = 0; i < size;) {
        const QChar c = html.at(i);
        if (c == QLatin1Char('<') && i + 1 < size
            && (html.at(i + 1).isLetter() || html.at(i + 1) == QLatin1Char('/')
                || html.at(i + 1) == QLatin1Char('!'))) {
            const qsizetype end = html.indexOf(QLatin1Char('>'), i + 1);
            if (end > 0) {
                const QString tag = html.mid(i + 1, end - i - 1).trimmed().toLower();
                if (tag.startsWith(QLatin1String("br")) && !plain.endsWith(QLatin1Char(' '))) {
                    plain += QLatin1Char(' ');
                }
                i = end + 1;
                continue;
            }
        } else if (c == QLatin1Char('&')) {
            const qsizetype end = html.indexOf(QLatin1Char(';'), i + 1);
            if (end > i + 1 && end - i <= 12) {
                const char32_t character
                    = entityCharacter(QStringView(html).mid(i + 1, end - i - 1));
                if (character != 0) {
                    plain += QString::fromUcs4(&character, 1);
                    i = end + 1;
                    continue;
                }
            }
        }
        plain += c;
        ++i;
    }
    return plain;
}

QByteArray cp1251Text(const QString &value, const QString &what)
{
    bool ok = false;
    const QByteArray bytes = toCp1251(value, &ok);
    bool every = ok;
    for (const QChar c : value) {
        // U+0098 stands for byte 0x98, which code page 1251 leaves without a
        // character: a text of the program's own may hold it.
        every = every && (isCp1251(c) || c.unicode() == 0x98);
    }
    if (!every) {
        refuse(text("%1 содержит знаки вне кодировки 1251").arg(what));
    }
    if (bytes.size() > 255) {
        refuse(text("%1 длиннее 255 знаков").arg(what));
    }
    return bytes;
}

// What a reading changed or left out beyond the dropped fields, in Russian.
const char *const NullTextNotice = "вопросы или название без текста (null) оставлены пустыми";
const char *const YoNotice = "буква Ё прочитана как Е";
const char *const PartialNotice = "ответы неполные: кроссворд открыт без ответов";
const char *const ChecksumNotice = "контрольная сумма не совпадала с ответами и пересчитана";

void addOnce(QStringList &list, const QString &item)
{
    if (!list.contains(item)) {
        list << item;
    }
}

// The text of a clue or title as the file gives it: a string (read as HTML),
// a number as written; null or nothing counts as empty, and is noted.
// Anything else is refused.
QByteArray textValue(const QJsonValue &value, const QString &what, IpuzExtras &extras)
{
    if (value.isString()) {
        return cp1251Text(plainText(value.toString()), what);
    }
    if (value.isDouble()) {
        return cp1251Text(
            QString::number(value.toDouble(), 'g', QLocale::FloatingPointShortest), what);
    }
    if (value.isNull()) {
        addOnce(extras.changed, text(NullTextNotice));
        return QByteArray();
    }
    if (value.isUndefined()) {
        return QByteArray();
    }
    refuse(text("%1 не текст").arg(what));
}

// Fields the model has no place for, with the names the opening reports.
struct DroppedField
{
    const char *key;
    const char *name;
};

constexpr DroppedField DroppedFields[] = {
    { "author", "автор" },
    { "copyright", "авторские права" },
    { "publisher", "издатель" },
    { "publication", "издание" },
    { "notes", "примечания" },
    { "intro", "вступление" },
    { "explanation", "пояснение" },
    { "annotation", "примечания" },
    { "editor", "редактор" },
    { "date", "дата" },
    { "difficulty", "сложность" },
    { "url", "адрес" },
    { "styles", "стили" },
    { "enumerations", "длины слов" },
    { "enumeration", "длины слов" },
    { "showenumerations", "длины слов" },
    { "misses", "подсказки" },
    { "origin", "источник" },
    { "fakeclues", "ложные вопросы" },
    { "clueplacement", "расположение вопросов" },
    { "answer", "ответ головоломки" },
    { "answers", "ответ головоломки" },
    { "uniqueid", "идентификатор" },
    { "volatile", "изменчивые поля" },
};

// The fields of a clue object beyond its number and text.
constexpr DroppedField DroppedClueFields[] = {
    { "enumeration", "длины слов" },
    { "hints", "подсказки" },
    { "image", "картинки" },
    { "continued", "продолжения вопросов" },
    { "references", "ссылки вопросов" },
    { "see", "ссылки вопросов" },
    { "highlight", "выделение вопросов" },
    { "location", "клетки вопросов" },
    { "cells", "клетки вопросов" },
    { "answer", "ответы вопросов" },
    { "numbers", "составные вопросы" },
};

// The fields the reader takes from the file itself.
constexpr const char *ReadFields[] = { "version", "kind", "dimensions", "puzzle", "solution",
    "saved", "clues", "title", "block", "empty", "charset", "checksum" };

// Notes every field of Object but Taken with a value in Dropped, by its
// Russian name from Names or, for a field of no known name (another tool's
// own), by the name the file gives it, quoted after Unknown ("поле").
template<size_t N, size_t M>
void noteDropped(const QJsonObject &object, const char *const (&taken)[M],
    const DroppedField (&names)[N], const char *unknown, QStringList &dropped)
{
    for (auto it = object.begin(); it != object.end(); ++it) {
        const QString key = it.key();
        if (it.value().isNull()
            || std::find_if(std::begin(taken), std::end(taken),
                   [&](const char *name) { return key == QLatin1String(name); })
                != std::end(taken)) {
            continue;
        }
        const auto known = std::find_if(std::begin(names), std::end(names),
            [&](const DroppedField &field) { return key == QLatin1String(field.key); });
        addOnce(dropped,
            known != std::end(names) ? text(known->name) : text("%1 «%2»").arg(text(unknown), key));
    }
}

void addDropped(QStringList &dropped, const char *name)
{
    const QString n = text(name);
    if (!dropped.contains(n)) {
        dropped << n;
    }
}

// What a puzzle cell is, looking through a {"cell": ..., "style": ...} object.
struct PuzzleCell
{
    bool wall = false;
    int label = 0;
};

PuzzleCell puzzleCell(const QJsonValue &value, const QString &block, const QString &empty, int col,
    int row, QStringList &dropped)
{
    QJsonValue cell = value;
    if (value.isObject()) {
        const QJsonObject object = value.toObject();
        const QJsonObject style = object.value(QLatin1String("style")).toObject();
        if (style.contains(QLatin1String("barred"))) {
            refuse(text("черты между клетками (%1) не поддерживаются").arg(cellName(col, row)));
        }
        if (!style.isEmpty() || object.contains(QLatin1String("style"))) {
            addDropped(dropped, style.contains(QLatin1String("shapebg")) ? "кружки" : "стили");
        }
        cell = object.contains(QLatin1String("cell")) ? object.value(QLatin1String("cell"))
                                                      : QJsonValue(0);
    }
    if (cell.isNull() || cell.isUndefined()
        || (cell.isString() && cell.toString() == QLatin1String("null"))) {
        refuse(text("фигурная сетка (пустое место вместо клетки: %1) не поддерживается")
                   .arg(cellName(col, row)));
    }
    if (cell.isString() && cell.toString() == block) {
        return { true, 0 };
    }
    if (cell.isString() && cell.toString() == empty) {
        return { false, 0 };
    }
    const int label = wholeNumber(cell);
    if (label >= 0) {
        return { false, label };
    }
    if (cell.isString()) {
        // A letter given in the grid: the cell is white.
        return { false, 0 };
    }
    refuse(text("непонятное значение клетки (%1)").arg(cellName(col, row)));
}

// A letter grid ("solution" or "saved"): letter codes, 0 for no letter.
// Walls must fall where the puzzle has them. *Yo is set when a letter "Ё"
// was read as "Е"; the result says whether every white cell has a letter.
bool letterGrid(const QJsonValue &value, const char *field, const TCrossWord &layout,
    const QString &block, quint8 (&grid)[66][66], bool &yo)
{
    bool full = true;
    const QJsonArray rows = value.toArray();
    if (!value.isArray() || rows.size() != layout.Height) {
        refuse(text("поле %1 не совпадает с размером сетки").arg(QLatin1String(field)));
    }
    for (int row = 1; row <= layout.Height; ++row) {
        const QJsonArray line = rows.at(row - 1).toArray();
        if (line.size() != layout.Width) {
            refuse(text("поле %1 не совпадает с размером сетки").arg(QLatin1String(field)));
        }
        for (int col = 1; col <= layout.Width; ++col) {
            QJsonValue cell = line.at(col - 1);
            if (cell.isObject()) {
                cell = cell.toObject().value(QLatin1String("value"));
            }
            const bool wall = layout.Cells[col][row] == WallCell;
            quint8 code = 0;
            if (cell.isString() && cell.toString() == block) {
                if (!wall) {
                    refuse(text("в поле %1 стенка там, где в сетке белая клетка (%2)")
                               .arg(QLatin1String(field), cellName(col, row)));
                }
                code = WallCell;
            } else if (cell.isString() && !cell.toString().trimmed().isEmpty()
                && cell.toString() != QLatin1String("0")) {
                const QString letters = cell.toString().trimmed();
                if (letters.size() > 1) {
                    refuse(text("несколько букв в одной клетке (%1: «%2») не поддерживаются")
                               .arg(cellName(col, row), letters));
                }
                code = codeOfLetter(letters.at(0));
                yo = yo || letters.at(0).toLower() == QChar(0x0451);
                if (code == 0) {
                    refuse(text("буква «%1» (%2) не входит в русский алфавит")
                               .arg(letters, cellName(col, row)));
                }
                if (wall) {
                    refuse(text("в поле %1 буква там, где в сетке стенка (%2)")
                               .arg(QLatin1String(field), cellName(col, row)));
                }
            } else if (wall) {
                code = WallCell;
            }
            full = full && code != 0;
            grid[col][row] = code;
        }
    }
    return full;
}

struct FileClue
{
    int number = 0;
    QByteArray clue;
};

QList<FileClue> clueEntries(const QJsonValue &value, int list, IpuzExtras &extras)
{
    static constexpr const char *Taken[] = { "number", "clue" };
    QList<FileClue> entries;
    const QJsonArray clues = value.toArray();
    for (int i = 0; i < clues.size(); ++i) {
        const QJsonValue clue = clues.at(i);
        FileClue entry;
        QJsonValue number;
        QJsonValue clueText;
        if (clue.isArray()) {
            number = clue.toArray().at(0);
            clueText = clue.toArray().at(1);
        } else if (clue.isObject()) {
            number = clue.toObject().value(QLatin1String("number"));
            clueText = clue.toObject().value(QLatin1String("clue"));
            noteDropped(clue.toObject(), Taken, DroppedClueFields, "поле вопросов", extras.dropped);
        }
        if (clueText.isUndefined()) {
            clueText = QJsonValue(QJsonValue::Null); // a clue without its text
        }
        entry.number = wholeNumber(number);
        if (entry.number <= 0) {
            refuse(text("вопрос %1 %2 без номера").arg(i + 1).arg(directionName(list)));
        }
        entry.clue = textValue(
            clueText, text("вопрос %1 %2").arg(entry.number).arg(directionName(list)), extras);
        entries << entry;
    }
    return entries;
}

// The file's clues of one direction onto the program's entries of that list,
// in the program's order; the first clue that differs is refused.
void mapClues(const QList<FileClue> &file, std::array<TNomer, TNomera::Capacity + 1> &list,
    int count, int direction)
{
    for (int i = 0; i < qMax(int(file.size()), count); ++i) {
        if (i >= count) {
            refuse(text("вопрос %1 %2 не совпадает с нумерацией программы: такого слова нет")
                       .arg(file.at(i).number)
                       .arg(directionName(direction)));
        }
        if (i >= file.size()) {
            refuse(text("нет вопроса %1 %2").arg(list[i + 1].Number).arg(directionName(direction)));
        }
        if (file.at(i).number != list[i + 1].Number) {
            refuse(text("вопрос %1 %2 не совпадает с нумерацией программы (ожидался номер %3)")
                       .arg(file.at(i).number)
                       .arg(directionName(direction))
                       .arg(list[i + 1].Number));
        }
        list[i + 1].Clue = file.at(i).clue;
    }
}

void readMarks(const QJsonValue &value, std::array<TNomer, TNomera::Capacity + 1> &list, int count)
{
    const QJsonArray marks = value.toArray();
    for (const QJsonValue &mark : marks) {
        const int number = wholeNumber(mark.toArray().at(0));
        const QString sign = mark.toArray().at(1).toString();
        for (int i = 1; i <= count; ++i) {
            if (list[i].Number == number) {
                list[i].Mark = sign == QLatin1String("+") ? 1 : sign == QLatin1String("?") ? 2 : 0;
            }
        }
    }
}

// What the JSON parser found wrong, in Russian.
QString jsonErrorText(QJsonParseError::ParseError error)
{
    switch (error) {
    case QJsonParseError::UnterminatedObject:
        return text("объект не закрыт");
    case QJsonParseError::MissingNameSeparator:
        return text("нет двоеточия после имени");
    case QJsonParseError::UnterminatedArray:
        return text("массив не закрыт");
    case QJsonParseError::MissingValueSeparator:
        return text("нет запятой между значениями");
    case QJsonParseError::IllegalValue:
        return text("недопустимое значение");
    case QJsonParseError::TerminationByNumber:
        return text("текст обрывается на числе");
    case QJsonParseError::IllegalNumber:
        return text("недопустимое число");
    case QJsonParseError::IllegalEscapeSequence:
        return text("недопустимая escape-последовательность");
    case QJsonParseError::IllegalUTF8String:
        return text("недопустимая строка UTF-8");
    case QJsonParseError::UnterminatedString:
        return text("строка не закрыта");
    case QJsonParseError::MissingObject:
        return text("нет объекта");
    case QJsonParseError::DeepNesting:
        return text("слишком глубокая вложенность");
    case QJsonParseError::DocumentTooLarge:
        return text("документ слишком велик");
    case QJsonParseError::GarbageAtEnd:
        return text("лишнее после конца документа");
    default:
        return text("ошибка разбора");
    }
}

// Reads the whole file into Target, which the caller then hands over.
void parseIpuz(const QByteArray &json, TCrossWord &target, IpuzExtras &extras)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError) {
        refuse(text("неверный JSON (%1, позиция %2)")
                   .arg(jsonErrorText(error.error))
                   .arg(error.offset));
    }
    if (!document.isObject()) {
        refuse(text("неверный JSON: нет объекта ipuz"));
    }
    const QJsonObject root = document.object();
    bool crossword = false;
    for (const QJsonValue &kind : root.value(QLatin1String("kind")).toArray()) {
        crossword = crossword || kind.toString().startsWith(QLatin1String(IpuzKindPrefix))
            || kind.toString().startsWith(QLatin1String(IpuzSecureKindPrefix));
    }
    if (!crossword) {
        refuse(text("это не кроссворд ipuz (нет вида http://ipuz.org/crossword)"));
    }
    const QJsonObject dimensions = root.value(QLatin1String("dimensions")).toObject();
    const int width = wholeNumber(dimensions.value(QLatin1String("width")));
    const int height = wholeNumber(dimensions.value(QLatin1String("height")));
    if (width < 2 || width > 64 || height < 2 || height > 64) {
        refuse(text("размер %1×%2 вне пределов 2..64")
                   .arg(dimensions.value(QLatin1String("width")).toVariant().toString(),
                       dimensions.value(QLatin1String("height")).toVariant().toString()));
    }
    const QString block = root.value(QLatin1String("block")).toString(QLatin1String(Block));
    const QString empty = root.value(QLatin1String("empty")).toVariant().toString().isEmpty()
        ? QLatin1String(Empty)
        : root.value(QLatin1String("empty")).toVariant().toString();

    QJsonObject others = root;
    others.remove(ext("checksum"));
    others.remove(ext("marks"));
    noteDropped(others, ReadFields, DroppedFields, "поле", extras.dropped);

    // The grid and the clue numbers the file puts into it.
    const QJsonArray puzzle = root.value(QLatin1String("puzzle")).toArray();
    if (puzzle.size() != height) {
        refuse(text("сетка не прямоугольная или не совпадает с размером %1×%2")
                   .arg(width)
                   .arg(height));
    }
    target.Create(quint8(width), quint8(height));
    int labels[66][66] = {};
    for (int row = 1; row <= height; ++row) {
        const QJsonArray line = puzzle.at(row - 1).toArray();
        if (line.size() != width) {
            refuse(text("сетка не прямоугольная: в строке %1 не %2 клеток").arg(row).arg(width));
        }
        for (int col = 1; col <= width; ++col) {
            const PuzzleCell cell
                = puzzleCell(line.at(col - 1), block, empty, col, row, extras.dropped);
            target.Cells[col][row] = cell.wall ? WallCell : EmptyCell;
            labels[col][row] = cell.label;
        }
    }
    if (!target.AutoNumber(nullptr)) {
        refuse(text("слишком много слов: больше 999 номеров"));
    }
    for (int row = 1; row <= height; ++row) {
        for (int col = 1; col <= width; ++col) {
            const int ours = target.Nomera->NumberAt(quint8(col), quint8(row));
            if (labels[col][row] != 0 && labels[col][row] != ours) {
                refuse(text("номер %1 (%2) не совпадает с нумерацией программы")
                           .arg(labels[col][row])
                           .arg(cellName(col, row)));
            }
        }
    }

    // Clues, mapped by number and direction.
    const QJsonObject clues = root.value(QLatin1String("clues")).toObject();
    QJsonValue across;
    QJsonValue down;
    for (auto it = clues.begin(); it != clues.end(); ++it) {
        const QString direction = it.key().section(QLatin1Char(':'), 0, 0).trimmed();
        if (direction.compare(QLatin1String("Across"), Qt::CaseInsensitive) == 0) {
            across = it.value();
        } else if (direction.compare(QLatin1String("Down"), Qt::CaseInsensitive) == 0) {
            down = it.value();
        } else {
            refuse(text("направление вопросов «%1» не поддерживается").arg(it.key()));
        }
    }
    TNomera &nomera = *target.Nomera;
    if (root.contains(QLatin1String("clues"))) {
        mapClues(clueEntries(across, 1, extras), nomera.Across, nomera.AcrossCount, 1);
        mapClues(clueEntries(down, 2, extras), nomera.Down, nomera.DownCount, 2);
    } else {
        // A grid without clues: every entry gets an empty clue text.
        for (int i = 1; i <= nomera.AcrossCount; ++i) {
            nomera.Across[i].Clue.clear();
        }
        for (int i = 1; i <= nomera.DownCount; ++i) {
            nomera.Down[i].Clue.clear();
        }
    }

    // Letters: the answers and the solver's.
    // A solution with blanks is no answer to check against: the crossword
    // opens without answers, as if the file had none.
    bool yo = false;
    const QJsonValue solution = root.value(QLatin1String("solution"));
    target.HasAnswers = !solution.isUndefined() && !solution.isNull();
    if (target.HasAnswers && !letterGrid(solution, "solution", target, block, target.Answers, yo)) {
        target.HasAnswers = false;
        std::memset(target.Answers, 0, sizeof target.Answers);
        addOnce(extras.changed, text(PartialNotice));
    }
    const QJsonValue saved = root.value(QLatin1String("saved"));
    target.SolverEntered = !saved.isUndefined() && !saved.isNull();
    if (target.SolverEntered) {
        letterGrid(saved, "saved", target, block, target.Cells, yo);
    }
    if (yo) {
        addOnce(extras.changed, text(YoNotice));
    }

    target.Title = textValue(root.value(QLatin1String("title")), text("название"), extras);
    target.Kind = "crw";
    target.Numbered = true;

    // Checksums: the program's own when the solution agrees with it (-1 says
    // the crossword was published without one), else one the solution gives;
    // an ipuz checksum alone is kept for the solver's check.
    const QJsonValue own = root.value(ext("checksum"));
    const QJsonArray ipuzChecksum = root.value(QLatin1String("checksum")).toArray();
    const bool ownGiven = own.isDouble() && own.toDouble() >= -1 && own.toDouble() < 2147483648.0;
    const qint32 ownSum = ownGiven ? qint32(own.toDouble()) : -1;
    if (target.HasAnswers) {
        auto answers = std::make_unique<TCrossWord>(quint8(width), quint8(height));
        for (int col = 1; col <= width; ++col) {
            for (int row = 1; row <= height; ++row) {
                answers->Cells[col][row] = target.Answers[col][row];
            }
        }
        const qint32 fromAnswers = answers->CalcCheckSum();
        target.CheckSum = ownGiven ? ownSum : fromAnswers;
        if (ownGiven && ownSum != -1 && ownSum != fromAnswers) {
            // The solution was edited after the program wrote the file.
            target.CheckSum = fromAnswers;
            addOnce(extras.changed, text(ChecksumNotice));
        }
    } else {
        target.CheckSum = ownSum;
    }
    for (const QJsonValue &value : ipuzChecksum) {
        extras.checksum << value.toString();
    }
    if (extras.checksum.size() < 2) {
        extras.checksum.clear();
    }

    const QJsonObject marks = root.value(ext("marks")).toObject();
    readMarks(marks.value(QLatin1String("Across")), nomera.Across, nomera.AcrossCount);
    readMarks(marks.value(QLatin1String("Down")), nomera.Down, nomera.DownCount);
}

} // namespace

QString ipuzChecksumHash(const QString &Solution, const QString &Salt)
{
    return QString::fromLatin1(
        QCryptographicHash::hash((Solution + Salt).toUtf8(), QCryptographicHash::Sha1).toHex());
}

QByteArray ipuzBytes(const TCrossWord &CrossWord, int Mode, const IpuzExtras *Extras)
{
    const TCrossWord &cw = CrossWord;
    QJsonObject root;
    root.insert(QLatin1String("version"), QLatin1String(IpuzVersion));
    root.insert(QLatin1String("kind"), QJsonArray { QLatin1String(IpuzKind) });
    root.insert(QLatin1String("dimensions"),
        QJsonObject {
            { QLatin1String("width"), cw.Width }, { QLatin1String("height"), cw.Height } });
    root.insert(QLatin1String("block"), QLatin1String(Block));
    root.insert(QLatin1String("empty"), QLatin1String(Empty));
    root.insert(QLatin1String("charset"), alphabet());
    root.insert(QLatin1String("title"), htmlText(fromCp1251(cw.Title.left(255))));

    QJsonArray puzzle;
    for (int row = 1; row <= cw.Height; ++row) {
        QJsonArray line;
        for (int col = 1; col <= cw.Width; ++col) {
            if (cw.Cells[col][row] == WallCell) {
                line.append(QLatin1String(Block));
            } else {
                line.append(cw.Nomera->NumberAt(quint8(col), quint8(row)));
            }
        }
        puzzle.append(line);
    }
    root.insert(QLatin1String("puzzle"), puzzle);
    root.insert(QLatin1String("clues"),
        QJsonObject {
            { QLatin1String("Across"), clueList(cw.Nomera->Across, cw.Nomera->AcrossCount) },
            { QLatin1String("Down"), clueList(cw.Nomera->Down, cw.Nomera->DownCount) } });

    // A finished crossword keeps its answers in Answers; a working one, and a
    // finished one that only carries them, holds them where answerGrid says.
    const auto &answers = answerGrid(cw);
    if (cw.HasAnswers) {
        root.insert(QLatin1String("solution"), gridRows(cw, answers));
    }
    if (Mode == 2) {
        root.insert(QLatin1String("saved"), gridRows(cw, cw.Cells));
    }
    // The program's own checksum always goes out, -1 for none, so that a
    // file of its own reads back without a checksum made up from the solution.
    root.insert(ext("checksum"), cw.CheckSum);
    if (cw.CheckSum != -1) {
        // The ipuz checksum needs the solution itself: a working crossword
        // and a finished one with its answers can give it.
        const bool solutionKnown = cw.Kind != "crw" || cw.HasAnswers;
        if (solutionKnown) {
            const QString salt = saltOf(cw);
            root.insert(QLatin1String("checksum"),
                QJsonArray { salt, ipuzChecksumHash(solutionString(cw, answers), salt) });
        } else if (Extras && !Extras->checksum.isEmpty()) {
            root.insert(QLatin1String("checksum"), QJsonArray::fromStringList(Extras->checksum));
        }
    } else if (Extras && !Extras->checksum.isEmpty() && cw.Kind == "crw") {
        root.insert(QLatin1String("checksum"), QJsonArray::fromStringList(Extras->checksum));
    }
    const QJsonArray acrossMarks = markList(cw.Nomera->Across, cw.Nomera->AcrossCount);
    const QJsonArray downMarks = markList(cw.Nomera->Down, cw.Nomera->DownCount);
    if (!acrossMarks.isEmpty() || !downMarks.isEmpty()) {
        root.insert(ext("marks"),
            QJsonObject {
                { QLatin1String("Across"), acrossMarks }, { QLatin1String("Down"), downMarks } });
    }
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

bool saveIpuz(const TCrossWord &CrossWord, const QString &FileName, int Mode, QString *ErrorText,
    const IpuzExtras *Extras)
{
    return writeAtomically(FileName, ipuzBytes(CrossWord, Mode, Extras), ErrorText);
}

bool loadIpuz(TCrossWord &CrossWord, const QByteArray &Json, QString *ErrorText, IpuzExtras *Extras)
{
    auto parsed = std::make_unique<TCrossWord>();
    IpuzExtras extras;
    try {
        parseIpuz(Json, *parsed, extras);
    } catch (const Refusal &refusal) {
        if (ErrorText) {
            *ErrorText = refusal.message;
        }
        return false;
    }
    // Everything read: now the crossword takes it over in one go.
    TCrossWord &cw = CrossWord;
    cw.Create(parsed->Width, parsed->Height);
    std::copy(&parsed->Cells[0][0], &parsed->Cells[0][0] + 66 * 66, &cw.Cells[0][0]);
    std::copy(&parsed->Answers[0][0], &parsed->Answers[0][0] + 66 * 66, &cw.Answers[0][0]);
    std::swap(cw.Nomera, parsed->Nomera);
    cw.Numbered = true;
    cw.Title = parsed->Title;
    cw.Kind = parsed->Kind;
    cw.CheckSum = parsed->CheckSum;
    cw.HasAnswers = parsed->HasAnswers;
    cw.SolverEntered = parsed->SolverEntered;
    if (Extras) {
        *Extras = extras;
    }
    return true;
}

bool ipuzSolved(const TCrossWord &CrossWord, const QStringList &Checksum)
{
    if (Checksum.size() < 2) {
        return false;
    }
    // Tools differ in what the hash is taken of: the letters alone (as this
    // program writes it), or with a "#" for each wall. Either is accepted.
    const QString salt = Checksum.first();
    const QString hashes[] = {
        ipuzChecksumHash(solutionString(CrossWord, CrossWord.Cells), salt),
        ipuzChecksumHash(solutionString(CrossWord, CrossWord.Cells, QLatin1String(Block)), salt),
    };
    for (int i = 1; i < Checksum.size(); ++i) {
        for (const QString &hash : hashes) {
            if (Checksum.at(i).compare(hash, Qt::CaseInsensitive) == 0) {
                return true;
            }
        }
    }
    return false;
}

bool isIpuzFile(const QString &FileName, const QByteArray &Head)
{
    if (QFileInfo(FileName).suffix().compare(QLatin1String("ipuz"), Qt::CaseInsensitive) == 0) {
        return true;
    }
    const QByteArray trimmed = Head.trimmed();
    // A UTF-8 byte order mark may open a JSON file.
    return trimmed.startsWith('{') || trimmed.startsWith("\xEF\xBB\xBF{");
}

bool loadCrosswordFile(TCrossWord &CrossWord, const QString &FileName, QString *ErrorText,
    IpuzExtras *Extras, bool *IsIpuz)
{
    if (ErrorText) {
        ErrorText->clear();
    }
    if (Extras) {
        *Extras = IpuzExtras();
    }
    QFile file;
    if (!openRegularFile(FileName, file, ErrorText)) {
        return false;
    }
    const bool ipuz = isIpuzFile(FileName, file.peek(16));
    if (IsIpuz) {
        *IsIpuz = ipuz;
    }
    if (!ipuz) {
        file.close();
        return CrossWord.LoadFromFile(FileName, ErrorText);
    }
    // Larger than any crossword of 64 x 64 cells with every clue at its
    // longest: read no further.
    constexpr qint64 MaxIpuzSize = 16 * 1024 * 1024;
    if (file.size() > MaxIpuzSize) {
        if (ErrorText) {
            *ErrorText = text("файл ipuz слишком велик");
        }
        return false;
    }
    const QByteArray json = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        if (ErrorText) {
            *ErrorText = ioErrorText(EIO);
        }
        return false;
    }
    QByteArray body = json;
    if (body.startsWith("\xEF\xBB\xBF")) {
        body.remove(0, 3);
    }
    if (!loadIpuz(CrossWord, body, ErrorText, Extras)) {
        return false;
    }
    return true;
}
