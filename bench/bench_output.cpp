// Benchmarks of the bitmap export and the printout, with the references they
// are set against printed after the table:
//
// - the largest export, 64 x 64 cells of 990 pixels (a 63,360 x 63,360
//   picture, about 500 MB as a 1-bit file), against writing as many bytes
//   with plain file I/O to the same disk, in the same chunks and as
//   atomically (target: at most 4 times as long), each measured right after
//   the previous file was removed and again 3 seconds after (see
//   startAfresh); and its peak resident memory above what the process held
//   before it (target: at most 64 MB);
// - the export of the start-up 13 x 14 crossword at the initial 30 pixels;
// - a PDF printout of a numbered 64 x 64 crossword whose every entry has a
//   255-character clue.
//
// Run them from a Release build; the large export needs about 500 MB of free
// disk space in the temporary folder.

#include "benchgrid.h"
#include "bmpexport.h"
#include "crwclass.h"
#include "crwoutput.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QPrinter>
#include <QSaveFile>
#include <QTemporaryDir>

#include <cstdio>
#include <map>
#include <string>
#include <unistd.h>

namespace {

constexpr int Side = 64;
constexpr int LargestCell = 990;

// A 64 x 64 grid with about one cell in ten a wall, placed with half-turn
// symmetry, letters in every other cell, numbered, every clue 255 characters.
void makeLargeCrossword(TCrossWord &crossword)
{
    scatterWalls(crossword, Side);
    for (int col = 1; col <= Side; ++col) {
        for (int row = 1; row <= Side; ++row) {
            if (crossword.Cells[col][row] != WallCell && (col + row) % 2 == 0) {
                crossword.Cells[col][row] = quint8((col * 7 + row * 13) % 32 + 1);
            }
        }
    }
    if (!crossword.AutoNumber(nullptr)) {
        std::fprintf(stderr, "the large grid needs too many numbers\n");
        std::exit(1);
    }
    // Words of the alphabet's letters in code page 1251, 255 bytes a clue.
    QByteArray clue;
    for (int i = 0; clue.size() < 255; ++i) {
        clue += char(i % 7 == 6 ? ' ' : 0xE0 + (i * 5) % 32);
    }
    clue.truncate(255);
    for (int i = 1; i <= crossword.Nomera->AcrossCount; ++i) {
        crossword.Nomera->Across[i].Clue = clue;
    }
    for (int i = 1; i <= crossword.Nomera->DownCount; ++i) {
        crossword.Nomera->Down[i].Clue = clue;
    }
    crossword.Title = QByteArray(100, char(0xCA));
}

// The start-up crossword, numbered, with letters.
void makeSmallCrossword(TCrossWord &crossword)
{
    crossword.Create(13, 14);
    for (int col = 1; col <= 13; ++col) {
        for (int row = 1; row <= 14; ++row) {
            crossword.Cells[col][row]
                = (col * 3 + row * 5) % 11 == 0 ? WallCell : quint8((col + row) % 32 + 1);
        }
    }
    crossword.AutoNumber(nullptr);
}

// A field of /proc/self/status in kilobytes, 0 when it cannot be read.
long statusKilobytes(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) {
        return 0;
    }
    const QByteArray key = QByteArray(field) + ':';
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(key)) {
            return line.mid(key.size()).trimmed().split(' ').value(0).toLong();
        }
    }
    return 0;
}

// Starts the peak resident memory (VmHWM) afresh from the current one.
bool resetPeakMemory()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    return clear.open(QIODevice::WriteOnly) && clear.write("5") == 1;
}

QTemporaryDir &folder()
{
    static QTemporaryDir dir;
    return dir;
}

// Removes the previous output, then, untimed, lets the system's memory
// settle for the benchmark's argument in seconds. On a virtual machine that
// hands freed memory back to its host, the file cache of a 500 MB file is
// slow to fill from memory freed seconds before and fast from memory freed
// just now; argument 0 measures the one, 3 the other.
void startAfresh(benchmark::State &state, const QString &name)
{
    QFile::remove(name);
    if (state.range(0) > 0) {
        sleep(unsigned(state.range(0)));
    }
}

std::map<std::string, double> peakExtraMegabytes;

// As many bytes as the largest export writes, written the way it writes
// them (in chunks of one of its bands, 512 rows, through QSaveFile, which
// syncs the file to the disk on commit), with nothing to draw.
bool writePlain(const QString &name, qint64 total, const QByteArray &chunk)
{
    QSaveFile file(name);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        return false;
    }
    for (qint64 left = total; left > 0; left -= chunk.size()) {
        const qint64 size = qMin<qint64>(left, chunk.size());
        if (file.write(chunk.constData(), size) != size) {
            return false;
        }
    }
    return file.commit();
}

void BM_PlainWriteLargest(benchmark::State &state)
{
    const qint64 stride = ((qint64(Side) * LargestCell + 31) / 32) * 4;
    const qint64 total = 62 + stride * Side * LargestCell;
    const QByteArray chunk(int(stride * 512), '\x55');
    const QString name = folder().filePath(QStringLiteral("plain.bin"));
    // Once untimed, so that neither benchmark is the first to fill the
    // system's file cache.
    writePlain(name, total, chunk);
    for (auto _ : state) {
        state.PauseTiming();
        startAfresh(state, name);
        state.ResumeTiming();
        if (!writePlain(name, total, chunk)) {
            state.SkipWithError("cannot write");
            break;
        }
    }
    state.counters["file_MB"] = double(total) / (1024 * 1024);
    state.SetBytesProcessed(state.iterations() * total);
    QFile::remove(name);
}
BENCHMARK(BM_PlainWriteLargest)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseRealTime()
    ->Arg(0)
    ->Arg(3);

void BM_ExportLargest(benchmark::State &state)
{
    TCrossWord crossword;
    makeLargeCrossword(crossword);
    const QString name = folder().filePath(QStringLiteral("largest.bmp"));
    double extra = 0;
    for (auto _ : state) {
        state.PauseTiming();
        startAfresh(state, name);
        const bool peakReset = resetPeakMemory();
        const long before = statusKilobytes("VmRSS");
        state.ResumeTiming();
        QString error;
        if (!exportBitmap(crossword, LargestCell, name, &error)) {
            state.SkipWithError(qPrintable(error));
            break;
        }
        state.PauseTiming();
        const long peak = peakReset ? statusKilobytes("VmHWM") : 0;
        extra = qMax(extra, (peak - before) / 1024.0);
        state.ResumeTiming();
    }
    const double bytes = double(QFile(name).size());
    state.counters["file_MB"] = bytes / (1024 * 1024);
    state.counters["peak_extra_MB"] = extra;
    peakExtraMegabytes["BM_ExportLargest/" + std::to_string(state.range(0))] = extra;
    state.SetBytesProcessed(qint64(state.iterations() * bytes));
    QFile::remove(name);
}
BENCHMARK(BM_ExportLargest)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseRealTime()
    ->Arg(0)
    ->Arg(3);

void BM_ExportStartup(benchmark::State &state)
{
    TCrossWord crossword;
    makeSmallCrossword(crossword);
    const QString name = folder().filePath(QStringLiteral("small.bmp"));
    for (auto _ : state) {
        if (!exportBitmap(crossword, 30, name)) {
            state.SkipWithError("export failed");
            break;
        }
    }
    state.counters["file_bytes"] = double(QFile(name).size());
}
BENCHMARK(BM_ExportStartup)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_PrintLargestPdf(benchmark::State &state)
{
    TCrossWord crossword;
    makeLargeCrossword(crossword);
    const QString name = folder().filePath(QStringLiteral("largest.pdf"));
    PrintResult result;
    for (auto _ : state) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(name);
        printer.setPageSize(QPageSize(QPageSize::A4));
        QString error;
        if (!printCrossword(crossword, printer, &error, &result)) {
            state.SkipWithError(qPrintable(error));
            break;
        }
    }
    state.counters["pages"] = result.pages;
    state.counters["cell_mm"] = result.layout.l;
    state.counters["entries"] = crossword.Nomera->AcrossCount + crossword.Nomera->DownCount;
    state.counters["pdf_KB"] = double(QFile(name).size()) / 1024;
}
BENCHMARK(BM_PrintLargestPdf)->Unit(benchmark::kMillisecond)->UseRealTime();

// The console table, then the ratio and the memory against their targets.
class TargetReporter : public benchmark::ConsoleReporter
{
public:
    TargetReporter()
        : ConsoleReporter(isatty(fileno(stdout)) ? OO_Defaults : OO_Tabular)
    { }

    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs) {
            if (!run.error_occurred && run.run_type == Run::RT_Iteration) {
                std::string name = run.run_name.function_name;
                if (!run.run_name.args.empty()) {
                    name += "/" + run.run_name.args;
                }
                seconds[name]
                    = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
            }
        }
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        for (const char *settle : { "0", "3" }) {
            const std::string exported = std::string("BM_ExportLargest/") + settle;
            const std::string plain = std::string("BM_PlainWriteLargest/") + settle;
            if (seconds.count(exported) && seconds.count(plain)) {
                const double ratio = seconds[exported] / seconds[plain];
                std::printf("largest export / plain write, settled %ss %10.2f  (target <= 4: %s)\n",
                    settle, ratio, ratio <= 4 ? "met" : "MISSED");
            }
        }
        // The first export of the process is the one whose memory was not
        // already in place from an earlier one.
        const std::string first = "BM_ExportLargest/0";
        if (peakExtraMegabytes.count(first)) {
            const double extra = peakExtraMegabytes[first];
            std::printf("largest export, peak memory added (MB) %10.1f  (target <= 64: %s)\n",
                extra, extra <= 64 ? "met" : "MISSED");
        }
    }

private:
    std::map<std::string, double> seconds;
};

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    installFontSubstitutions();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    TargetReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
