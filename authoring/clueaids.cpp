/*
 * Checks clues against their answers and fills a crossword's empty clues. clueWarning compares the
 * folded words of a clue with the folded answer, and crosswordWarnings runs it over every written
 * clue. draftClues walks the numbered entries, across then down. For each empty clue it takes the
 * newest library clue, or else the first thesaurus idea not marked similar. It stores the clue
 * only when it encodes to the files' code page in at most 255 bytes.
 */
#include "clueaids.h"

#include "cluelibrary.h"
#include "cp1251.h"
#include "crwclass.h"
#include "thesaurus.h"

#include <QRegularExpression>

namespace {

QString text(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

// Shorter stems than this match too many unrelated words.
constexpr int StemLength = 5;

} // namespace

// Words are runs of letters in the folded clue, and the first word that offends decides the
// message. Example: for the answer "крокодил", the clue word "крокодила" is flagged by its stem
// "кроко".
QString clueWarning(const QString &Answer, const QString &Clue)
{
    const QString answer = foldClueText(Answer.trimmed());
    if (answer.isEmpty()) {
        return QString();
    }
    static const QRegularExpression word(QStringLiteral("\\p{L}+"));
    auto words = word.globalMatch(foldClueText(Clue));
    const QString stem = answer.left(StemLength);
    while (words.hasNext()) {
        const QString found = words.next().captured(0);
        if (found == answer) {
            return text("Вопрос содержит сам ответ.");
        }
        // Shorter answers are checked only for the whole word. Their stem would be the whole
        // answer, and "кот" would then flag "котлета".
        if (answer.size() >= StemLength && found.startsWith(stem)) {
            return text("В вопросе слово «%1» начинается как ответ.").arg(found);
        }
    }
    return QString();
}

QStringList crosswordWarnings(const TCrossWord &CrossWord)
{
    QStringList result;
    forEachWrittenClue(
        CrossWord, [&result](quint8 List, quint16, const TNomer &Entry, const QString &Answer) {
            const QString warning = clueWarning(Answer, fromCp1251(Entry.Clue));
            if (!warning.isEmpty()) {
                result << QStringLiteral("%1 %2 (%3): %4")
                              .arg(text(List == 1 ? "Гориз" : "Верт"))
                              .arg(Entry.Number)
                              .arg(Answer, warning);
            }
        });
    return result;
}

QString ideaAsClue(const QString &Idea)
{
    QString clue = Idea.trimmed();
    if (!clue.isEmpty()) {
        clue[0] = clue.at(0).toUpper();
    }
    return clue;
}

DraftResult draftClues(TCrossWord &CrossWord, ClueLibrary *Library, Thesaurus *Thesaurus)
{
    DraftResult result;
    // An unnumbered crossword has no entries to fill, so all the counts stay zero.
    if (!CrossWord.Numbered) {
        return result;
    }
    // Each source is used only when it is given and ready. A missing one just leaves more clues
    // empty.
    const bool library = Library && Library->isReady();
    const bool thesaurus = Thesaurus && Thesaurus->isOpen();
    for (quint8 list = 1; list <= 2; ++list) {
        const quint16 count
            = list == 1 ? CrossWord.Nomera->AcrossCount : CrossWord.Nomera->DownCount;
        for (quint16 i = 1; i <= count; ++i) {
            TNomer &entry = list == 1 ? CrossWord.Nomera->Across[i] : CrossWord.Nomera->Down[i];
            // Clues the author already wrote are never replaced and are not counted.
            if (!isEmptyClue(entry.Clue)) {
                continue;
            }
            const QString answer = entryAnswer(CrossWord, list, i);
            QString clue;
            bool fromLibrary = false;
            if (!answer.isEmpty() && library) {
                clue = Library->newestClue(answer);
                fromLibrary = !clue.isEmpty();
            }
            if (clue.isEmpty() && !answer.isEmpty() && thesaurus) {
                for (const ThesaurusIdea &idea : Thesaurus->ideas(answer)) {
                    // Ideas marked similar are passed over; the first other idea becomes the clue,
                    // with its first letter capitalised.
                    if (!idea.similar) {
                        clue = ideaAsClue(idea.text);
                        break;
                    }
                }
            }
            bool encoded = false;
            const QByteArray bytes = toCp1251(clue, &encoded);
            // The clue memo holds 255 characters; a clue that does not fit
            // the files' code page or length stays for the author.
            if (clue.isEmpty() || !encoded || bytes.size() > 255) {
                // An entry with no clue from either source is counted here too, along with one
                // that does not fit.
                ++result.leftEmpty;
                continue;
            }
            entry.Clue = bytes;
            CrossWord.Modified = true;
            ++(fromLibrary ? result.fromLibrary : result.fromThesaurus);
        }
    }
    return result;
}
