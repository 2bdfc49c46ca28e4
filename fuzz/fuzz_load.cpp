// Fuzz target of the crossword file reader. Every input goes to
// TCrossWord::LoadFromBytes on a crossword that already holds a document:
//
// - a refused image must leave that document exactly as it was;
// - an accepted one must give a crossword within the program's limits (size
//   2..64, at most 1000 entries a list, entries inside the grid, walls on the
//   border, nothing written beyond it), which saves back to the bytes it came
//   from, reloads from its own working and finished images, and survives
//   cursor moves, typing and renumbering without leaving those limits.
//
// The input is handed over without a copy, so AddressSanitizer sees any read
// past its last byte.

#include "fuzzchecks.h"

#include <QByteArray>

#include <cstdint>
#include <cstring>

namespace {

constexpr quint16 LetterKey = 0x46; // types letter code 1
constexpr quint16 Keys[]
    = { 39, 40, LetterKey, 0x4C, 37, 38, 46, LetterKey, 1046, LetterKey, 2046 };

// Everything of the document a load may change.
NO_COVERAGE QByteArray fingerprint(const TCrossWord &crossword)
{
    QByteArray print = crossword.SaveToBytes(2) + crossword.Kind;
    print.append(reinterpret_cast<const char *>(crossword.Cells), sizeof crossword.Cells);
    print.append(reinterpret_cast<const char *>(crossword.Answers), sizeof crossword.Answers);
    const qint32 sum = crossword.CheckSum;
    print.append(reinterpret_cast<const char *>(&sum), sizeof sum);
    const char flags[] = { char(crossword.Numbered), char(crossword.LettersMode),
        char(crossword.WallBrush), char(crossword.HasAnswers), char(crossword.SolverEntered),
        char(crossword.Width), char(crossword.Height), char(crossword.CursorCol),
        char(crossword.CursorRow), char(crossword.WordLeft) };
    print.append(flags, sizeof flags);
    return print;
}

// The file a freshly loaded crossword writes back is the file it came from,
// up to the bytes the reader ignores: byte 3, bytes 12..31, bits 4..0 of the
// flags, anything after the last field, and the letters of a finished file
// made without answers (which carries none).
void checkWritesBack(const TCrossWord &crossword, const QByteArray &input)
{
    const quint8 flags = quint8(input[11]);
    if (crossword.Kind == "crw" && (flags & 0x80) && crossword.CheckSum == -1) {
        return; // a stored checksum of -1 reads as no checksum at all
    }
    const int mode = crossword.Kind == "mcr" ? 0 : crossword.SolverEntered ? 2 : 1;
    const QByteArray saved = crossword.SaveToBytes(mode);
    CHECK(!saved.isEmpty() && saved.size() <= input.size());

    QByteArray expected(input.constData(), saved.size());
    expected[3] = 0;
    std::memset(expected.data() + 12, 0, 20);
    expected[11] = char(flags & 0xE0);
    if (mode == 1 && !crossword.HasAnswers) {
        const int grid = 33 + quint8(input[32]);
        for (int i = grid; i < grid + crossword.Width * crossword.Height; ++i) {
            if (quint8(expected[i]) != WallCell) {
                expected[i] = 0;
            }
        }
    }
    CHECK(saved == expected);
}

// Each image the program would save reloads, within the limits, as the kind
// it claims; the working image reloads to the same document.
void checkReloads(const TCrossWord &crossword)
{
    const QByteArray working = crossword.SaveToBytes(0);
    CHECK(!working.isEmpty());
    static TCrossWord &reloaded = *new TCrossWord;
    CHECK(reloaded.LoadFromBytes(working));
    checkLimits(reloaded);
    CHECK(reloaded.Kind == "mcr");
    CHECK(reloaded.SaveToBytes(0) == working);

    // The solver's image (mode 2) is saved of finished crosswords only: a
    // working one may still hold the answers of the finished crossword loaded
    // before it, which the reader refuses beside another grid's walls.
    const int lastMode = crossword.Kind == "crw" ? 2 : 1;
    for (int mode = 1; mode <= lastMode; ++mode) {
        const QByteArray finished = crossword.SaveToBytes(mode);
        if (finished.isEmpty()) {
            // Only the answer block can push a finished image over the limit.
            CHECK(mode == 2 && crossword.HasAnswers
                && working.size() + 4 + crossword.Width * crossword.Height > MaxFileSize);
            continue;
        }
        CHECK(finished.size() <= MaxFileSize);
        // Finished files are made from numbered crosswords only; an
        // unnumbered one may still hold the counts of an abandoned numbering.
        if (crossword.Numbered) {
            static TCrossWord &solver = *new TCrossWord;
            CHECK(solver.LoadFromBytes(finished));
            checkLimits(solver);
            CHECK(solver.Kind == "crw" && solver.Numbered);
        }
    }
}

// Cursor moves, typing and renumbering with no painter.
void exercise(TCrossWord &crossword)
{
    for (int row = 1; row <= crossword.Height; ++row) {
        for (int col = 1; col <= crossword.Width; ++col) {
            crossword.Nomera->NumberAt(quint8(col), quint8(row));
        }
    }
    for (quint8 list = 1; list <= 2; ++list) {
        const quint16 count
            = list == 1 ? crossword.Nomera->AcrossCount : crossword.Nomera->DownCount;
        CHECK(crossword.ClickClue(1, list, nullptr) == (count >= 1));
        CHECK(crossword.ClickClue(count, list, nullptr) == (count >= 1));
        CHECK(!crossword.ClickClue(quint16(count + 1), list, nullptr));
    }

    // The cursor goes to the first white cell, row by row.
    bool placed = false;
    for (int i = 0; i < crossword.Width * crossword.Height && !placed; ++i) {
        const int col = i % crossword.Width + 1;
        const int row = i / crossword.Width + 1;
        if (crossword.Cells[col][row] != WallCell) {
            crossword.MoveCursor(quint8(col), quint8(row), nullptr);
            placed = true;
        }
    }
    if (placed) {
        CHECK(crossword.CursorCol != 0);
        for (quint16 key : Keys) {
            crossword.KeyDown(key, nullptr);
            quint16 index = 0;
            quint8 list = 0;
            if (crossword.EntryAtCursor(index, list)) {
                CHECK(list == 1 || list == 2);
                CHECK(index
                    <= (list == 1 ? crossword.Nomera->AcrossCount : crossword.Nomera->DownCount));
            }
        }
        checkLimits(crossword);
    }

    if (crossword.AutoNumber(nullptr)) {
        CHECK(crossword.Numbered && crossword.Nomera->LastNumber <= 999);
        checkLimits(crossword);
        for (quint8 list = 1; list <= 2; ++list) {
            const auto &entries = list == 1 ? crossword.Nomera->Across : crossword.Nomera->Down;
            const int count
                = list == 1 ? crossword.Nomera->AcrossCount : crossword.Nomera->DownCount;
            for (int i = 1; i <= count; ++i) {
                CHECK(crossword.Cells[entries[i].Col][entries[i].Row] != WallCell);
            }
        }
        checkReloads(crossword);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // One crossword lives through the whole run: a refused input leaves it
    // holding the previous document, and only an accepted one costs a reload.
    static const QByteArray previous = previousDocument();
    static TCrossWord &crossword = *new TCrossWord;
    static QByteArray before;
    if (before.isEmpty()) {
        CHECK(crossword.LoadFromBytes(previous));
        before = fingerprint(crossword);
    }

    const QByteArray input
        = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    if (!crossword.LoadFromBytes(input)) {
        CHECK(fingerprint(crossword) == before);
        return 0;
    }
    before.clear();

    CHECK(size >= 33 && size <= std::size_t(MaxFileSize));
    checkLimits(crossword);
    CHECK(crossword.ViewLeft == 1 && crossword.ViewRight == crossword.Width);
    CHECK(crossword.ViewTop == 1 && crossword.ViewBottom == crossword.Height);
    CHECK(crossword.CursorCol == 0 && crossword.WordLeft == 0);
    CHECK(crossword.FileName.isEmpty() && !crossword.Modified);
    CHECK(crossword.Kind == input.left(3));
    if (crossword.Kind == "crw") {
        CHECK(crossword.Numbered);
        CHECK(crossword.HasAnswers == bool(data[11] & 0x40));
        CHECK(crossword.SolverEntered == bool(data[11] & 0x20));
        if (!(data[11] & 0x80)) {
            CHECK(crossword.CheckSum == -1);
        }
    } else {
        CHECK(crossword.Numbered == bool(data[11] & 0x80));
        CHECK(crossword.LettersMode == bool(data[11] & 0x40));
        CHECK(crossword.WallBrush == bool(data[11] & 0x20));
    }

    checkWritesBack(crossword, input);
    checkReloads(crossword);
    exercise(crossword);
    return 0;
}
