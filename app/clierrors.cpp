#include "clierrors.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <cerrno>
#include <climits>

QString text(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

void printLine(FILE *stream, const QString &line)
{
    const QByteArray bytes = (line + QLatin1Char('\n')).toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream);
    std::fflush(stream);
}

// One line on standard error: the program, the file, the cause.
void report(const QString &fileName, const QString &cause)
{
    printLine(stderr, QStringLiteral("zcrossword: %1: %2").arg(fileName, cause));
}

// A system error number in Russian words.
QString russianErrno(int number)
{
    switch (number) {
    case ENOENT:
    case ENOTDIR:
        return text("файл не найден");
    case EACCES:
    case EPERM:
    case EROFS:
        return text("нет доступа к файлу");
    case EISDIR:
        return text("это папка, а не файл");
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return text("диск заполнен");
    case EIO:
        return text("ошибка ввода-вывода");
    case ENAMETOOLONG:
        return text("слишком длинное имя файла");
    case ELOOP:
        return text("слишком много символических ссылок подряд");
    case EMFILE:
    case ENFILE:
        return text("открыто слишком много файлов");
    case EBUSY:
    case ETXTBSY:
        return text("файл занят");
    case ENXIO:
    case ENODEV:
        return text("нет такого устройства");
    case EXDEV:
        return text("файл нельзя перенести на другой диск");
    case ENOMEM:
        return text("не хватает памяти");
    default:
        return text("ошибка ввода-вывода %1").arg(number);
    }
}

// The runtime's English texts that reach the command line (the model's file
// errors, the drawing's), in Russian; a text that names its file in front
// ("Не удается прочитать файл NAME: cause") gives its cause alone, since the
// line names the file already. Russian texts pass as they are.
QString russianCause(const QString &cause)
{
    static const QRegularExpression ioError(QStringLiteral("^I/O error (\\d+)$"));
    static const QRegularExpression namedFile(
        QString::fromUtf8("^Не удается прочитать файл .*: (.+)$"));
    static const struct
    {
        const char *english;
        int number;
    } Runtime[] = {
        { "File not found", ENOENT },
        { "File access denied", EACCES },
        { "Disk full", ENOSPC },
        { "No such file or directory", ENOENT },
        { "Permission denied", EACCES },
        { "No space left on device", ENOSPC },
        { "Is a directory", EISDIR },
        { "File name too long", ENAMETOOLONG },
        { "Out of memory", ENOMEM },
    };
    for (const auto &runtime : Runtime) {
        if (cause == QLatin1String(runtime.english)) {
            return russianErrno(runtime.number);
        }
    }
    if (cause == QLatin1String("Read beyond end of file")) {
        return text("файл обрывается раньше времени");
    }
    if (cause == QLatin1String("Printer error")) {
        return text("страницу не удалось нарисовать");
    }
    if (cause == QLatin1String("Invalid cell size")) {
        return text("неверный размер клетки");
    }
    if (const auto match = ioError.match(cause); match.hasMatch()) {
        return russianErrno(match.captured(1).toInt());
    }
    if (const auto match = namedFile.match(cause); match.hasMatch()) {
        return russianCause(match.captured(1));
    }
    return cause;
}

// The one way a failure is told: one line on standard error naming the file
// once, with the cause in Russian. Returns false for the caller to pass on.
bool fail(const QString &fileName, const QString &cause)
{
    report(fileName, russianCause(cause));
    return false;
}

// Whether a file name is longer than the system takes: checked before any
// file operation, whose error would say less.
bool nameTooLong(const QString &fileName)
{
    const QFileInfo info(fileName);
    return QFile::encodeName(info.fileName()).size() > NAME_MAX
        || QFile::encodeName(info.absoluteFilePath()).size() >= PATH_MAX;
}

// What stands in the way of reading FileName as an input (a crossword, a word
// list); empty when nothing does.
QString inputProblem(const QString &fileName)
{
    const QFileInfo info(fileName);
    if (nameTooLong(fileName)) {
        return russianErrno(ENAMETOOLONG);
    }
    if (!info.exists()) {
        return info.isSymLink() ? text("ссылка ведет в никуда") : russianErrno(ENOENT);
    }
    if (info.isDir()) {
        return text("это папка, а не файл");
    }
    if (!info.isFile()) {
        return text("это не обычный файл (канал, устройство или сокет)");
    }
    if (!info.isReadable()) {
        return text("нет прав на чтение файла");
    }
    return QString();
}

// What stands in the way of writing FileName as an output; empty when
// nothing does. An existing output (a dangling symbolic link counts) is
// replaced only with Force.
QString outputProblem(const QString &fileName, bool force)
{
    const QFileInfo info(fileName);
    if (nameTooLong(fileName)) {
        return russianErrno(ENAMETOOLONG);
    }
    if (!QFileInfo(info.absolutePath()).isDir()) {
        return text("папка для файла не найдена");
    }
    if (info.isDir()) {
        return text("это папка, а не файл");
    }
    if ((info.exists() || info.isSymLink()) && !force) {
        return text("файл уже существует (--force, чтобы заменить его)");
    }
    if (info.exists() && !info.isFile()) {
        return text("это не обычный файл (канал, устройство или сокет)");
    }
    return QString();
}
