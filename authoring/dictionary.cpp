/*
 * Builds the default Russian noun list from a Hunspell dictionary and gives each noun a score.
 * HunspellDictionary's constructor parses the affix file's suffix rules into Rules, keyed by flag,
 * and the dic file's lines into Entries; forms() and declinesAsNoun() then apply those rules to an
 * entry. dictionaryNouns() makes three passes over the entries: the first hashes every word and
 * generated form, the second admits flagged nouns, and the third admits flagless words judged by
 * the hashed forms. The Kept and Dropped lists are applied last. readThesaurus() and
 * countTextWords() gather the evidence that scoreNouns() passes to nounScore().
 */
#include "dictionary.h"

#include <QFile>
#include <QStringDecoder>

#include <algorithm>
#include <cmath>

namespace {

const QChar Yo(0x0451);
const QChar Ye(0x0435);

// Word is taken by value, so the replacement edits a copy. Every key stored in the noun, form and
// thesaurus sets passes through here, so a lookup must fold its word the same way or a word
// spelled with Yo will miss.
QString foldYo(QString Word)
{
    Word.replace(Yo, Ye);
    return Word;
}

QString decodeAs(const QByteArray &Bytes, const QString &Encoding)
{
    // An affix file without a SET line falls back to Latin-1. If Qt does not know the name, the
    // decoder is invalid and UTF-8 is used instead. Both the affix and the dic file are decoded
    // with this one choice.
    const QByteArray name = Encoding.isEmpty() ? QByteArray("ISO-8859-1") : Encoding.toLatin1();
    QStringDecoder decoder(name.constData());
    if (!decoder.isValid()) {
        decoder = QStringDecoder(QStringDecoder::Utf8);
    }
    return decoder.decode(Bytes);
}

// Splits a dic entry's flag field by the FLAG directive. "long" takes two characters per flag and
// drops an odd last character; "num" splits on commas and skips empty pieces; any other value,
// including none, makes each character a flag. For example, "AaBb" under long gives Aa and Bb.
QStringList splitFlags(const QString &Flags, const QString &FlagType)
{
    QStringList flags;
    if (FlagType == QLatin1String("long")) {
        for (int i = 0; i + 1 < Flags.size(); i += 2) {
            flags << Flags.mid(i, 2);
        }
    } else if (FlagType == QLatin1String("num")) {
        flags = Flags.split(QLatin1Char(','), Qt::SkipEmptyParts);
    } else {
        for (const QChar c : Flags) {
            flags << QString(c);
        }
    }
    return flags;
}

// A set of words kept as 64-bit hashes (FNV-1a): the dictionary's forms
// number over a million, and a hash set of strings would take many times
// the memory. A false hit needs two forms with one hash: about one chance
// in 10^7 over the whole dictionary.
class FormSet
{
public:
    static quint64 hashOf(const QString &Word)
    {
        quint64 h = 14695981039346656037ULL;
        for (const QChar c : Word) {
            h = (h ^ c.unicode()) * 1099511628211ULL;
        }
        return h;
    }
    // Appends without removing repeats; contains() gives correct answers only after seal() has
    // sorted the vector.
    void add(const QString &Word) { hashes.push_back(hashOf(Word)); }
    void seal()
    {
        // seal() must run after the last add() and before any contains(): binary_search needs the
        // sorted order, and unique() frees the slots of repeated hashes.
        std::sort(hashes.begin(), hashes.end());
        hashes.erase(std::unique(hashes.begin(), hashes.end()), hashes.end());
    }
    bool contains(const QString &Word) const
    {
        return std::binary_search(hashes.begin(), hashes.end(), hashOf(Word));
    }

private:
    std::vector<quint64> hashes;
};

bool isVowel(QChar C)
{
    // Only lower-case letters are listed, so an upper-case vowel counts as a consonant here; the
    // callers pass lower-case words.
    static const QString vowels = QStringLiteral("аеиоуыэюяё");
    return vowels.contains(C);
}

} // namespace

bool HunspellDictionary::SuffixRule::applies(const QString &Word) const
{
    // The size check keeps the index loop below in range. The word must also end with strip, since
    // apply() cuts exactly strip.size() characters off its end.
    if (Word.size() < condition.size() || !Word.endsWith(strip)) {
        return false;
    }
    // The condition is matched against the word's last characters: the i-th character from the end
    // is tested against set condition.size()-1-i. A set fails when its containment result equals
    // negated. For example, a negated set "о" rejects a final "о" because contains() is true. An
    // empty condition matches every word.
    for (int i = 0; i < condition.size(); ++i) {
        const CharSet &set = condition.at(condition.size() - 1 - i);
        const QChar c = Word.at(Word.size() - 1 - i);
        if (!set.any && set.chars.contains(c) == set.negated) {
            return false;
        }
    }
    return true;
}

QList<HunspellDictionary::SuffixRule::CharSet> HunspellDictionary::SuffixRule::parseCondition(
    const QString &Text)
{
    QList<CharSet> sets;
    // A lone "." yields no sets, which applies() treats as matching every word.
    if (Text == QLatin1String(".")) {
        return sets;
    }
    // Each bracket group, dot or plain character becomes one set, in text order. An unclosed "["
    // stops parsing and keeps the sets found so far. For example, "[^о]й" gives a negated set {о}
    // followed by {й}.
    for (int i = 0; i < Text.size(); ++i) {
        CharSet set;
        if (Text.at(i) == QLatin1Char('[')) {
            const int end = Text.indexOf(QLatin1Char(']'), i);
            if (end < 0) {
                break;
            }
            QString chars = Text.mid(i + 1, end - i - 1);
            if (chars.startsWith(QLatin1Char('^'))) {
                set.negated = true;
                chars.remove(0, 1);
            }
            set.chars = chars;
            i = end;
        } else if (Text.at(i) == QLatin1Char('.')) {
            set.any = true;
        } else {
            set.chars = Text.at(i);
        }
        sets << set;
    }
    return sets;
}

HunspellDictionary::HunspellDictionary(const QByteArray &Affix, const QByteArray &Dic)
{
    // The Russian dictionary (after A. Lebedev) declines nouns with the
    // flags E F G H I J K N O: their rules add the case endings (-а, -у, -ом,
    // -е, -ами, -ах, ...). Adjectives carry A S X Z and verbs the remaining
    // letters. The noun flags also hold rules of other paradigms, told apart
    // by what they take off the word:
    //   - "ый", "ий", "ой": adjectives declined from the masculine form;
    //   - "ы", "и": nouns given in the nominative plural (вилы, сани);
    //   - a condition ending in "ее": comparatives (зеленее).
    static const QString nounFlags = QStringLiteral("EFGHIJKNO");
    static const QStringList otherStrips = { QStringLiteral("ый"), QStringLiteral("ий"),
        QStringLiteral("ой"), QStringLiteral("ы"), QStringLiteral("и") };

    // The encoding comes from the affix file's SET line, read as Latin-1
    // first: the directives themselves are ASCII.
    QString encoding;
    QString flagType;
    // Directives are read from the raw bytes before decoding, because the decoding depends on SET.
    // If SET or FLAG appears more than once, the later line wins.
    for (const QByteArray &line : Affix.split('\n')) {
        const QByteArray trimmed = line.trimmed();
        if (trimmed.startsWith("SET ")) {
            encoding = QString::fromLatin1(trimmed.mid(4).trimmed());
        } else if (trimmed.startsWith("FLAG ")) {
            flagType = QString::fromLatin1(trimmed.mid(5).trimmed());
        }
    }

    // The first SFX line seen for a flag is taken as its header and skipped; every later SFX line
    // with that flag is a rule. Lines with fewer than four fields are ignored.
    QSet<QString> headersSeen;
    for (const QString &line : decodeAs(Affix, encoding).split(QLatin1Char('\n'))) {
        const QStringList fields = line.simplified().split(QLatin1Char(' '));
        if (fields.size() < 4 || fields.at(0) != QLatin1String("SFX")) {
            continue;
        }
        const QString flag = fields.at(1);
        if (!headersSeen.contains(flag)) {
            headersSeen.insert(flag); // "SFX flag cross-product count"
            continue;
        }
        SuffixRule rule;
        // A "0" in the strip or affix field means empty. Anything after "/" in the affix field is
        // dropped.
        rule.strip = fields.at(2) == QLatin1String("0") ? QString() : fields.at(2);
        rule.affix = fields.at(3).section(QLatin1Char('/'), 0, 0);
        if (rule.affix == QLatin1String("0")) {
            rule.affix.clear();
        }
        // A rule without a condition field gets ".", so it applies to every word ending in strip.
        const QString condition = fields.size() > 4 ? fields.at(4) : QStringLiteral(".");
        rule.condition = SuffixRule::parseCondition(condition);
        // forms(..., true) and declinesAsNoun() read only this bit. A multi-character flag is
        // never a noun flag.
        rule.noun = flag.size() == 1 && nounFlags.contains(flag)
            && !otherStrips.contains(rule.strip) && !condition.endsWith(QStringLiteral("ее"));
        Rules[flag] << rule;
    }

    bool first = true;
    for (const QString &line : decodeAs(Dic, encoding).split(QLatin1Char('\n'))) {
        // The first line of the dic file is skipped whatever it holds.
        if (first) { // the entry count
            first = false;
            continue;
        }
        // Only the text before the first tab, and then before the first space, is read; any fields
        // after it are ignored. Blank lines are skipped.
        const QString field = line.section(QLatin1Char('\t'), 0, 0).section(QLatin1Char(' '), 0, 0);
        if (field.trimmed().isEmpty()) {
            continue;
        }
        Entry entry;
        const int slash = field.indexOf(QLatin1Char('/'));
        entry.word = (slash < 0 ? field : field.left(slash)).trimmed();
        // A field that starts with "/" gives an empty word with no flags, because left(0) is empty
        // and slash > 0 fails.
        if (slash > 0) {
            entry.flags = splitFlags(field.mid(slash + 1).trimmed(), flagType);
        }
        Entries << entry;
    }
}

// Every rule of every listed flag that applies contributes its form once. Forms are ordered by
// Flags and then by the rule order of the affix file. Unknown flags are skipped. A form equal to
// Word, or a repeat, is dropped. For example, strip "а" and affix "ы" turn "рыба" into "рыб" plus
// "ы", giving "рыбы".
QStringList HunspellDictionary::forms(
    const QString &Word, const QStringList &Flags, bool NounsOnly) const
{
    QStringList result;
    for (const QString &flag : Flags) {
        const auto rules = Rules.constFind(flag);
        if (rules == Rules.constEnd()) {
            continue;
        }
        for (const SuffixRule &rule : *rules) {
            if ((!NounsOnly || rule.noun) && rule.applies(Word)) {
                const QString form = rule.apply(Word);
                if (form != Word && !result.contains(form)) {
                    result << form;
                }
            }
        }
    }
    return result;
}

// Returns at the first noun rule whose condition and strip fit the word. A word whose noun rules
// all fail their conditions is not a noun.
bool HunspellDictionary::declinesAsNoun(const QString &Word, const QStringList &Flags) const
{
    for (const QString &flag : Flags) {
        const auto rules = Rules.constFind(flag);
        if (rules == Rules.constEnd()) {
            continue;
        }
        for (const SuffixRule &rule : *rules) {
            if (rule.noun && rule.applies(Word)) {
                return true;
            }
        }
    }
    return false;
}

// Builds a whole dictionary for this one call. The lower-case test keeps out any entry with a
// capital letter. Unlike dictionaryNouns(), this applies neither Yo folding nor rules 2 to 5.
QStringList hunspellNouns(const QByteArray &Affix, const QByteArray &Dic)
{
    const HunspellDictionary dictionary(Affix, Dic);
    QStringList nouns;
    for (const HunspellDictionary::Entry &entry : dictionary.entries()) {
        if (!entry.flags.isEmpty() && entry.word == entry.word.toLower()
            && dictionary.declinesAsNoun(entry.word, entry.flags)) {
            nouns << entry.word;
        }
    }
    return nouns;
}

namespace {

// Rule 2: the noun rules make nothing of the entry but its own "-ою"/"-ею"
// variant, or nothing but plural case forms.
bool isFormEntry(const QString &Word, const QStringList &NounForms)
{
    // With no noun forms at all, the entry stays a noun.
    if (NounForms.isEmpty()) {
        return false;
    }
    // For example, "лыжей" with the single form "лыжею": the word's left five-minus-one characters
    // are "лыже", and adding "ю" gives the form.
    if (NounForms.size() == 1
        && (Word.endsWith(QStringLiteral("ой")) || Word.endsWith(QStringLiteral("ей")))
        && NounForms.first() == Word.left(Word.size() - 1) + QChar(0x044E)) { // ю
        return true;
    }
    static const QStringList pluralEndings = { QStringLiteral("ам"), QStringLiteral("ами"),
        QStringLiteral("ах"), QStringLiteral("ям"), QStringLiteral("ями"), QStringLiteral("ях") };
    // Every form must end in a plural case ending; a single other form marks the entry as a
    // singular noun. For example, "колеса" making only колесам, колесами and колесах is rejected.
    for (const QString &form : NounForms) {
        bool plural = false;
        for (const QString &ending : pluralEndings) {
            plural = plural || form.endsWith(ending);
        }
        if (!plural) {
            return false;
        }
    }
    return true;
}

// Rule 3.
bool isNumeral(const QString &Word, const FormSet &All)
{
    // Word is already folded, because All holds folded text. For "пять", All holds "пятьдесят",
    // and the first three letters plus "надцать" give "пятнадцать"; either hit is enough. A hit
    // can be a hash collision, as with any FormSet lookup.
    return Word.endsWith(QStringLiteral("дцать")) || Word.endsWith(QStringLiteral("десять"))
        || All.contains(Word + QStringLiteral("десят"))
        || All.contains(Word.left(Word.size() - 1) + QStringLiteral("надцать"));
}

// Rule 4: the stems a flagless word declines on, and whether the forms the
// dictionary holds show it as a noun. *Forms gets the forms found.
bool declinesByForms(
    const QString &Word, const FormSet &All, const QSet<QString> &FlaggedNouns, QStringList *Forms)
{
    // Words shorter than two letters or ending in a vowel never pass here.
    if (Word.size() < 2 || isVowel(Word.back())) {
        return false;
    }
    // A final "ь" or "й" is removed to form the base, and such soft words take the я/ю/ем endings
    // below.
    const bool soft = Word.endsWith(QChar(0x044C)) || Word.endsWith(QChar(0x0439)); // ь й
    QStringList stems;
    const QString base = soft ? Word.left(Word.size() - 1) : Word;
    stems << base;
    // A fleeting vowel before the last consonant: сон - сна, огонь - огня.
    if (base.size() >= 3 && QStringLiteral("оеё").contains(base.at(base.size() - 2))
        && !isVowel(base.back())) {
        stems << base.left(base.size() - 2) + base.back();
    }
    // A genitive plural is the stem of its noun, with a fleeting vowel put
    // in: рот of рота, бедер of бедро, недель of неделя.
    const QString vowels = soft ? QStringLiteral("яе") : QStringLiteral("ао");
    // For "бедер", the stems are "бедер" and "бедр"; since "бедр" plus "о" is a flagged noun, the
    // word is rejected as its genitive plural.
    for (const QString &stem : stems) {
        for (const QChar vowel : vowels) {
            if (FlaggedNouns.contains(stem + vowel)) {
                return false;
            }
        }
    }
    // Masculine: four of the five case forms.
    const QList<QStringList> endings = soft
        ? QList<QStringList> { { QStringLiteral("я") }, { QStringLiteral("ю") },
              { QStringLiteral("ем") }, { QStringLiteral("ями") }, { QStringLiteral("ях") } }
        : QList<QStringList> { { QStringLiteral("а") }, { QStringLiteral("у") },
              { QStringLiteral("ом"), QStringLiteral("ем") }, { QStringLiteral("ами") },
              { QStringLiteral("ах") } };
    // Stems are tried in order, and each case counts once, by the first of its endings that All
    // holds. The first stem with four hits wins, and only that stem's forms go to *Forms. For
    // example, "сн" finds сна, сну, сном, снами and снах.
    for (const QString &stem : stems) {
        QStringList found;
        for (const QStringList &alternatives : endings) {
            for (const QString &ending : alternatives) {
                if (All.contains(stem + ending)) {
                    found << stem + ending;
                    break;
                }
            }
        }
        if (found.size() >= 4) {
            *Forms << found;
            return true;
        }
    }
    // Feminine in "ь": любовь - любовью, любви.
    if (Word.endsWith(QChar(0x044C))) {
        // The instrumental is built on the word itself, the genitive on each stem. For "любовь",
        // the stems are "любов" and "любв"; "любвои" misses on the first, and "любви" is found on
        // the second.
        const QString instrumental = Word + QChar(0x044E);
        for (const QString &stem : stems) {
            const QString genitive = stem + QChar(0x0438);
            if (All.contains(instrumental) && All.contains(genitive)) {
                *Forms << instrumental << genitive;
                return true;
            }
        }
    }
    return false;
}

} // namespace

QList<DictionaryNoun> dictionaryNouns(
    const HunspellDictionary &Dictionary, const QStringList &Kept, const QStringList &Dropped)
{
    // Every word the dictionary holds, and every form its flags make.
    FormSet all;
    // all holds entry words and generated forms; flaggedForms holds only generated forms. Rule 4
    // uses flaggedForms to skip a flagless entry that is merely a form of a flagged word. Both
    // sets must be sealed before any lookup.
    FormSet flaggedForms;
    QHash<QString, DictionaryNoun> nouns;
    QSet<QString> flaggedNouns;
    for (const HunspellDictionary::Entry &entry : Dictionary.entries()) {
        all.add(foldYo(entry.word));
        if (entry.flags.isEmpty()) {
            continue;
        }
        // NounsOnly is false here, so adjective and verb forms are hashed too. A flagless word
        // made by any paradigm is therefore recognized as a form.
        for (const QString &form : Dictionary.forms(entry.word, entry.flags, false)) {
            all.add(foldYo(form));
            flaggedForms.add(foldYo(form));
        }
    }
    all.seal();
    flaggedForms.seal();

    // Rules 1 to 3.
    for (const HunspellDictionary::Entry &entry : Dictionary.entries()) {
        if (entry.flags.isEmpty() || entry.word != entry.word.toLower()
            || !Dictionary.declinesAsNoun(entry.word, entry.flags)) {
            continue;
        }
        const QStringList nounForms = Dictionary.forms(entry.word, entry.flags, true);
        const QString word = foldYo(entry.word);
        // isFormEntry() gets the unfolded word, because it compares against the unfolded forms
        // from forms(). isNumeral() gets the folded word, because all is keyed by folded text.
        if (isFormEntry(entry.word, nounForms) || isNumeral(word, all)) {
            continue;
        }
        flaggedNouns.insert(word);
        // Two entries that fold to one word merge into a single DictionaryNoun. The word stays
        // first in forms, and each folded form is added once.
        DictionaryNoun &noun = nouns[word];
        noun.word = word;
        if (noun.forms.isEmpty()) {
            noun.forms << word;
        }
        for (const QString &form : nounForms) {
            const QString folded = foldYo(form);
            if (!noun.forms.contains(folded)) {
                noun.forms << folded;
            }
        }
    }
    // Rule 4.
    for (const HunspellDictionary::Entry &entry : Dictionary.entries()) {
        const QString word = foldYo(entry.word);
        // A flagless entry is skipped when rules 1 to 3 already made it a noun, or when some
        // flagged entry generates it.
        if (!entry.flags.isEmpty() || entry.word != entry.word.toLower() || nouns.contains(word)
            || flaggedForms.contains(word)) {
            continue;
        }
        QStringList forms;
        if (declinesByForms(word, all, flaggedNouns, &forms)) {
            // Assignment replaces by key, so repeated flagless entries yield one noun.
            nouns[word] = DictionaryNoun { word, QStringList { word } + forms };
        }
    }
    // Rule 5.
    for (const QString &kept : Kept) {
        const QString word = foldYo(kept.toLower());
        if (!nouns.contains(word)) {
            QStringList forms;
            // A Kept word is added even when nothing is found, with only itself as its form. The
            // empty set turns off the genitive-plural rejection, and the return value is ignored.
            declinesByForms(word, all, QSet<QString>(), &forms);
            nouns[word] = DictionaryNoun { word, QStringList { word } + forms };
        }
    }
    // Dropped is applied after Kept, so a word on both lists ends up removed.
    for (const QString &dropped : Dropped) {
        nouns.remove(foldYo(dropped.toLower()));
    }

    // QHash order is arbitrary; sorting by word, in UTF-16 code-unit order, makes the output
    // repeatable.
    QList<DictionaryNoun> result = nouns.values();
    std::sort(result.begin(), result.end(),
        [](const DictionaryNoun &a, const DictionaryNoun &b) { return a.word < b.word; });
    return result;
}

QStringList handKeptWords(const QByteArray &Text)
{
    QStringList words;
    for (const QString &line : QString::fromUtf8(Text).split(QLatin1Char('\n'))) {
        // Text after "#" is dropped and each line is trimmed, which also removes a "\r". Case and
        // Yo are kept as written; dictionaryNouns() lowercases and folds them.
        const QString word = line.section(QLatin1Char('#'), 0, 0).trimmed();
        if (!word.isEmpty()) {
            words << word;
        }
    }
    return words;
}

namespace {

QStringList resourceWords(const QString &Name)
{
    QFile file(QStringLiteral(":/authoring/") + Name);
    // A resource that cannot be opened gives an empty list rather than an error.
    return file.open(QIODevice::ReadOnly) ? handKeptWords(file.readAll()) : QStringList();
}

} // namespace

QStringList keptNouns()
{
    return resourceWords(QStringLiteral("ru-nouns-kept.txt"));
}

QStringList droppedNouns()
{
    return resourceWords(QStringLiteral("ru-nouns-dropped.txt"));
}

Thesaurus readThesaurus(const QByteArray &Dat)
{
    // "word|count" opens an entry; its meaning lines follow as
    // "(part)|synonym|synonym...".
    Thesaurus thesaurus;
    QString text = QString::fromUtf8(Dat);
    if (text.startsWith(QChar(0xFEFF))) {
        text.remove(0, 1);
    }
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (int i = 1; i < lines.size(); ++i) { // the first line names the encoding
        const QString line = lines.at(i).trimmed();
        // Lines without a "|" are skipped.
        const QStringList fields = line.split(QLatin1Char('|'));
        if (fields.size() < 2) {
            continue;
        }
        // A meaning line begins with "(": every field after the first goes into words only, never
        // into headwords. Any other line opens an entry, and its count field is ignored.
        if (line.startsWith(QLatin1Char('('))) {
            for (int f = 1; f < fields.size(); ++f) {
                thesaurus.words.insert(foldYo(fields.at(f).trimmed().toLower()));
            }
        } else {
            const QString head = foldYo(fields.at(0).trimmed().toLower());
            thesaurus.headwords.insert(head);
            thesaurus.words.insert(head);
        }
    }
    return thesaurus;
}

void countTextWords(const QString &Text, QHash<QString, int> *Counts)
{
    // Only а to я, А to Я, ё and Ё count as letters. Any other character ends a word, so "кто-то"
    // is counted as "кто" twice.
    auto cyrillic = [](QChar c) {
        return (c.unicode() >= 0x0430 && c.unicode() <= 0x044F)
            || (c.unicode() >= 0x0410 && c.unicode() <= 0x042F) || c == Yo || c.unicode() == 0x0401;
    };
    int start = -1;
    // The loop runs to i == Text.size(), so a word at the very end of the text is still counted.
    for (int i = 0; i <= Text.size(); ++i) {
        const bool letter = i < Text.size() && cyrillic(Text.at(i));
        if (letter && start < 0) {
            start = i;
        } else if (!letter && start >= 0) {
            ++(*Counts)[foldYo(Text.mid(start, i - start).toLower())];
            start = -1;
        }
    }
}

int nounScore(const QString &Word, int TextCount, bool Headword, bool InThesaurus)
{
    // For example, a five-letter headword met 7 times scores 20 + round(8 × log2 8) = 24, plus 12
    // and 15, for 71 in total. The highest possible sum is 95. A 20-letter word ending in "ость"
    // with no hits falls to -10 and is clamped to 1.
    int score = 20;
    // The 48 cap is reached at 63 occurrences, since 8 × log2(64) = 48.
    score += std::min(48, int(std::lround(8 * std::log2(1.0 + TextCount))));
    score += Headword ? 12 : InThesaurus ? 6 : 0;
    const int length = int(Word.size());
    if (length >= 3 && length <= 8) {
        score += 15;
    } else if (length == 9 || length == 10) {
        score += 8;
    } else if (length == 2) {
        score += 5;
    } else if (length >= 14) {
        score -= 10;
    }
    if (length >= 9) {
        for (const char *suffix : { "ние", "ость", "ство", "ация" }) {
            if (Word.endsWith(QString::fromUtf8(suffix))) {
                score -= 20;
                break;
            }
        }
    }
    return std::clamp(score, 1, 100);
}

QList<QPair<QString, int>> scoreNouns(const QList<DictionaryNoun> &Nouns,
    const QHash<QString, int> &TextCounts, const Thesaurus &Words)
{
    QList<QPair<QString, int>> scored;
    scored.reserve(Nouns.size());
    for (const DictionaryNoun &noun : Nouns) {
        int count = 0;
        // The text count is summed over the noun's forms, so "сон" also collects the hits of сна,
        // сну and the rest. Forms absent from TextCounts add zero.
        for (const QString &form : noun.forms) {
            count += TextCounts.value(form);
        }
        scored << qMakePair(noun.word,
            nounScore(noun.word, count, Words.headwords.contains(noun.word),
                Words.words.contains(noun.word)));
    }
    return scored;
}
