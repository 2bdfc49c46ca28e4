// Fuzz target of the ipuz reader. Every input goes to loadIpuz on a crossword
// that already holds a document:
//
// - a refused file must leave that document exactly as it was;
// - an accepted one must give a finished, numbered crossword within the
//   program's limits, and round-trip: written as ipuz and read again it is
//   the same crossword (its finished file, answers, checksum and letters),
//   read without anything dropped or changed, and written again it gives the
//   same bytes.

#include "fuzzchecks.h"
#include "ipuz.h"

#include <QByteArray>

#include <cstdint>
#include <cstring>

namespace {

// Everything of the document a read may change.
NO_COVERAGE QByteArray fingerprint(const TCrossWord &crossword)
{
    QByteArray print = crossword.SaveToBytes(2) + crossword.Kind;
    print.append(reinterpret_cast<const char *>(crossword.Cells), sizeof crossword.Cells);
    print.append(reinterpret_cast<const char *>(crossword.Answers), sizeof crossword.Answers);
    const qint32 sum = crossword.CheckSum;
    print.append(reinterpret_cast<const char *>(&sum), sizeof sum);
    const char flags[] = { char(crossword.Numbered), char(crossword.HasAnswers),
        char(crossword.SolverEntered), char(crossword.Width), char(crossword.Height) };
    print.append(flags, sizeof flags);
    return print;
}

NO_COVERAGE bool sameGrid(const quint8 (&a)[66][66], const quint8 (&b)[66][66])
{
    return std::memcmp(a, b, sizeof a) == 0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static TCrossWord &crossword = *new TCrossWord;
    static QByteArray before;
    if (before.isEmpty()) {
        CHECK(crossword.LoadFromBytes(previousDocument()));
        before = fingerprint(crossword);
    }

    const QByteArray input
        = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    IpuzExtras extras;
    QString error;
    if (!loadIpuz(crossword, input, &error, &extras)) {
        CHECK(!error.isEmpty());
        CHECK(fingerprint(crossword) == before);
        return 0;
    }
    before.clear();

    checkLimits(crossword);
    CHECK(crossword.Kind == "crw" && crossword.Numbered);
    CHECK(crossword.FileName.isEmpty() && !crossword.Modified);
    CHECK(crossword.CheckSum >= -1);
    if (crossword.HasAnswers) {
        // A checksum the answers do not give is never kept.
        TCrossWord answers(crossword.Width, crossword.Height);
        std::memcpy(answers.Cells, crossword.Answers, sizeof answers.Cells);
        CHECK(crossword.CheckSum == -1 || crossword.CheckSum == answers.CalcCheckSum());
    }
    (void)ipuzSolved(crossword, extras.checksum);

    // Round trip: write, read again, the same crossword.
    const int mode = crossword.SolverEntered ? 2 : 1;
    const QByteArray written = ipuzBytes(crossword, mode, &extras);
    TCrossWord back;
    IpuzExtras backExtras;
    CHECK(loadIpuz(back, written, &error, &backExtras));
    CHECK(backExtras.dropped.isEmpty());
    CHECK(backExtras.changed.isEmpty());
    CHECK(back.Width == crossword.Width && back.Height == crossword.Height);
    CHECK(back.HasAnswers == crossword.HasAnswers);
    CHECK(back.SolverEntered == crossword.SolverEntered);
    CHECK(back.CheckSum == crossword.CheckSum);
    CHECK(back.Title == crossword.Title);
    CHECK(back.SaveToBytes(mode) == crossword.SaveToBytes(mode));
    CHECK(sameGrid(back.Cells, crossword.Cells));
    CHECK(sameGrid(back.Answers, crossword.Answers));
    CHECK(ipuzBytes(back, mode, &backExtras) == written);
    checkLimits(back);
    return 0;
}
