// Build step: writes the scored default word list (ru-words.txt) from what
// Debian ships, by the rules and the score of authoring/dictionary.h.
//
//   make_ru_words OUT --dic ru_RU.dic --thesaurus th_ru_RU_v2.dat --texts DIR...
//
// The texts are read from every file under each DIR, gzip-compressed ones
// (manual pages) through zlib; fortune's index files (.dat) are left out.
// OUT gets "WORD;SCORE" lines in UTF-8, sorted by word.

#include "dictionary.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>

#include <zlib.h>

#include <cstdio>

namespace {

// Reads the whole file through zlib in 64 KiB pieces. A file that cannot be opened gives empty
// data. A read error ends the loop, keeping what was read so far.
QByteArray readGzip(const QString &FileName)
{
    QByteArray data;
    gzFile file = gzopen(QFile::encodeName(FileName).constData(), "rb");
    if (!file) {
        return data;
    }
    char buffer[1 << 16];
    int read;
    while ((read = gzread(file, buffer, sizeof buffer)) > 0) {
        data.append(buffer, read);
    }
    gzclose(file);
    return data;
}

// An unreadable file gives empty bytes. main treats that as a failure only for the dictionary
// pair; an unreadable text file just adds no words.
QByteArray readAll(const QString &FileName)
{
    QFile file(FileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Returns the exit status, so main can end with return fail(...) in one step.
int fail(const QString &Message)
{
    std::fprintf(stderr, "make_ru_words: %s\n", Message.toUtf8().constData());
    return 1;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments().mid(1);
    QString out;
    QString dic;
    QString thesaurusFile;
    QStringList textFolders;
    // An option that needs a value is recognised only when a value follows it. Otherwise the
    // option's name itself falls to the output slot, or is refused as unexpected.
    for (int i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        if (argument == QLatin1String("--dic") && i + 1 < arguments.size()) {
            dic = arguments.at(++i);
        } else if (argument == QLatin1String("--thesaurus") && i + 1 < arguments.size()) {
            thesaurusFile = arguments.at(++i);
        } else if (argument == QLatin1String("--texts")) {
            // --texts takes every following argument up to the next one starting with --, so one
            // option can name several folders.
            while (
                i + 1 < arguments.size() && !arguments.at(i + 1).startsWith(QLatin1String("--"))) {
                textFolders << arguments.at(++i);
            }
        } else if (out.isEmpty()) {
            out = argument;
        } else {
            return fail(QStringLiteral("unexpected argument ") + argument);
        }
    }
    if (out.isEmpty() || dic.isEmpty()) {
        return fail(QStringLiteral("usage: make_ru_words OUT --dic FILE.dic [--thesaurus FILE.dat] "
                                   "[--texts DIR...]"));
    }
    // The affix file is the dictionary's name with a final .dic replaced by .aff. A name not
    // ending in .dic stays unchanged, so both reads open the same file.
    QString aff = dic;
    aff.replace(QRegularExpression(QStringLiteral("\\.dic$")), QStringLiteral(".aff"));
    const QByteArray dicBytes = readAll(dic);
    const QByteArray affBytes = readAll(aff);
    if (dicBytes.isEmpty() || affBytes.isEmpty()) {
        return fail(QStringLiteral("cannot read ") + dic + QStringLiteral(" and ") + aff);
    }
    // Without --thesaurus, an empty Thesaurus is passed on to the scoring.
    const Thesaurus thesaurus
        = thesaurusFile.isEmpty() ? Thesaurus() : readThesaurus(readAll(thesaurusFile));

    QHash<QString, int> counts;
    int textFiles = 0;
    for (const QString &folder : textFolders) {
        QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString name = it.next();
            // Files ending in .dat are skipped as fortune's index files. Files ending in .gz are
            // decompressed, and every file is decoded as UTF-8.
            if (name.endsWith(QLatin1String(".dat"))) {
                continue;
            }
            const QByteArray bytes
                = name.endsWith(QLatin1String(".gz")) ? readGzip(name) : readAll(name);
            countTextWords(QString::fromUtf8(bytes), &counts);
            // Every file visited is counted, including one that could not be read and gave no
            // words.
            ++textFiles;
        }
    }

    const HunspellDictionary dictionary(affBytes, dicBytes);
    const QList<DictionaryNoun> nouns = dictionaryNouns(dictionary, keptNouns(), droppedNouns());
    const auto scored = scoreNouns(nouns, counts, thesaurus);

    // QSaveFile writes to a temporary file and replaces OUT only on commit, so a failed write
    // leaves any earlier list in place.
    QSaveFile file(out);
    if (!file.open(QIODevice::WriteOnly)) {
        return fail(QStringLiteral("cannot write ") + out);
    }
    QByteArray text;
    for (const auto &entry : scored) {
        text += entry.first.toUtf8() + ';' + QByteArray::number(entry.second) + '\n';
    }
    file.write(text);
    if (!file.commit()) {
        return fail(QStringLiteral("cannot write ") + out);
    }
    std::printf(
        "make_ru_words: %lld nouns from %lld entries, %d text files, %lld thesaurus words\n",
        qlonglong(scored.size()), qlonglong(dictionary.entries().size()), textFiles,
        qlonglong(thesaurus.words.size()));
    return 0;
}
