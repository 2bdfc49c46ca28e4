// The bitmap export: the grid drawn tile by tile and written as a 1-bit BMP.
//
// A BMP of positive height stores its rows bottom-up, so the bands (rows of
// tiles) are drawn from the bottom of the picture upwards and each band's
// rows are written from its last row to its first: the file is written front
// to back in one pass, and memory holds one tile of grey pixels and one band
// of packed bits whatever the picture's size.

#include "bmpexport.h"

#include "crwclass.h"
#include "savefile.h"

#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QSaveFile>
#include <QtEndian>

#include <cerrno>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__GNUC__) && defined(__x86_64__)
#include <immintrin.h>
#endif
#include <new>

namespace {

// The picture is drawn in tiles of 8-bit grey pixels small enough to stay
// in the processor's cache while they are drawn and packed: 2,048 pixels by
// 512 rows, 1 MB. The width is a multiple of 8 so that every tile starts on a
// whole byte of the packed rows.
constexpr int TileWidth = 2048;
constexpr qsizetype TileBytes = 1024 * 1024;

constexpr int FileHeaderSize = 14;
constexpr int InfoHeaderSize = 40;
constexpr int PaletteSize = 2 * 4;
constexpr int PixelsPerMeter = 3780; // 96 dots per inch

// Puts the drawing fields back at their screen values, and the current word
// back in place, however the export ends.
class ScreenScale
{
public:
    explicit ScreenScale(TCrossWord &crossword)
        : cw(crossword)
        , wordLeft(crossword.WordLeft)
    { }
    ~ScreenScale()
    {
        cw.ScaleX = 3;
        cw.ScaleY = 3;
        cw.OriginX = 0;
        cw.OriginY = 0;
        cw.WordLeft = wordLeft;
    }
    ScreenScale(const ScreenScale &) = delete;
    ScreenScale &operator=(const ScreenScale &) = delete;

private:
    TCrossWord &cw;
    quint8 wordLeft;
};

// File header, info header and the two-entry colour table: index 0 black,
// index 1 white.
QByteArray headers(int width, int height, quint32 imageSize)
{
    QByteArray h(FileHeaderSize + InfoHeaderSize + PaletteSize, '\0');
    uchar *p = reinterpret_cast<uchar *>(h.data());
    const quint32 offset = FileHeaderSize + InfoHeaderSize + PaletteSize;
    p[0] = 'B';
    p[1] = 'M';
    qToLittleEndian<quint32>(offset + imageSize, p + 2);
    qToLittleEndian<quint32>(offset, p + 10);
    uchar *info = p + FileHeaderSize;
    qToLittleEndian<quint32>(InfoHeaderSize, info);
    qToLittleEndian<qint32>(width, info + 4);
    qToLittleEndian<qint32>(height, info + 8); // positive: rows bottom-up
    qToLittleEndian<quint16>(1, info + 12); // planes
    qToLittleEndian<quint16>(1, info + 14); // bits per pixel
    qToLittleEndian<quint32>(0, info + 16); // BI_RGB, no compression
    qToLittleEndian<quint32>(imageSize, info + 20);
    qToLittleEndian<qint32>(PixelsPerMeter, info + 24);
    qToLittleEndian<qint32>(PixelsPerMeter, info + 28);
    qToLittleEndian<quint32>(2, info + 32); // colours used
    qToLittleEndian<quint32>(0, info + 36); // all colours important
    uchar *palette = info + InfoHeaderSize;
    palette[4] = palette[5] = palette[6] = 0xFF; // entry 1: white (B, G, R, 0)
    return h;
}

// The byte with its bits in reverse order, for every byte.
struct ReversedBits
{
    uchar of[256];
    constexpr ReversedBits()
        : of()
    {
        for (int b = 0; b < 256; ++b) {
            int r = 0;
            for (int k = 0; k < 8; ++k) {
                r |= ((b >> k) & 1) << (7 - k);
            }
            of[b] = uchar(r);
        }
    }
};
constexpr ReversedBits Reversed;

#if defined(__GNUC__) && defined(__x86_64__)
#define HAVE_AVX2_PACK
// 32 pixels at a time where the processor has AVX2: the bytes of every group
// of 8 are put in reverse order first, so that the gathered top bits come out
// as the packed bytes themselves. Returns how many pixels it packed.
__attribute__((target("avx2"))) int packAvx2(const uchar *grey, int width, uchar *bits)
{
    const __m256i reverse = _mm256_setr_epi8(7, 6, 5, 4, 3, 2, 1, 0, 15, 14, 13, 12, 11, 10, 9, 8,
        7, 6, 5, 4, 3, 2, 1, 0, 15, 14, 13, 12, 11, 10, 9, 8);
    int x = 0;
    for (; x + 32 <= width; x += 32) {
        const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(grey + x));
        qToLittleEndian<quint32>(
            quint32(_mm256_movemask_epi8(_mm256_shuffle_epi8(v, reverse))), bits + x / 8);
    }
    return x;
}

bool hasAvx2()
{
    static const bool has = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx2") != 0;
    }();
    return has;
}
#endif

// Packs one row of 8-bit grey pixels into one bit per pixel, the leftmost
// pixel in the most significant bit: 1 (white) for grey 128 and above, 0
// (black) below. That bit is the grey value's own top bit, so the pixels are
// packed many at a time: AVX2 as above; SSE2 gathers the top bits of 16 bytes
// (the first byte's in bit 0, hence the reversal of each byte); otherwise a
// multiplication gathers those of 8 bytes read big-endian (the first byte's
// top bit, bit 63, stays in bit 63, the others move to bits 62..56).
void packRow(const uchar *grey, int width, uchar *bits)
{
    int x = 0;
#if defined(HAVE_AVX2_PACK)
    if (hasAvx2()) {
        x = packAvx2(grey, width, bits);
        bits += x / 8;
    }
#endif
#if defined(__SSE2__)
    for (; x + 16 <= width; x += 16) {
        const int mask
            = _mm_movemask_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i *>(grey + x)));
        *bits++ = Reversed.of[mask & 0xFF];
        *bits++ = Reversed.of[(mask >> 8) & 0xFF];
    }
#endif
    for (; x + 8 <= width; x += 8) {
        const quint64 tops = qFromBigEndian<quint64>(grey + x) & 0x8080808080808080ULL;
        *bits++ = uchar((tops * 0x0002040810204081ULL) >> 56);
    }
    if (x < width) {
        uchar last = 0;
        for (int k = 0; x + k < width; ++k) {
            last |= uchar((grey[x + k] & 0x80) >> k);
        }
        *bits = last;
    }
}

bool failWith(QString *errorText, const QString &text)
{
    if (errorText) {
        *errorText = text;
    }
    return false;
}

bool writeFailed(QSaveFile &file, QString *errorText)
{
    int error = errno;
    if (error == 0 && file.error() == QFileDevice::ResourceError) {
        error = ENOSPC;
    }
    file.cancelWriting();
    return failWith(errorText, ioErrorText(error != 0 ? error : EIO));
}

bool exportBands(TCrossWord &crossword, int cellSize, const QString &fileName, QString *errorText,
    int bandHeight)
{
    const int width = cellSize * crossword.Width;
    const int height = cellSize * crossword.Height;
    const qsizetype stride = ((qsizetype(width) + 31) / 32) * 4;
    const quint32 imageSize = quint32(stride * height);
    const int tileWidth = qMin(width, TileWidth);
    if (bandHeight <= 0) {
        bandHeight = int(TileBytes / tileWidth);
    }
    bandHeight = qBound(1, bandHeight, height);

    QImage tile(tileWidth, bandHeight, QImage::Format_Grayscale8);
    if (tile.isNull()) {
        return failWith(errorText, QStringLiteral("Out of memory"));
    }
    QByteArray bits(stride * bandHeight, '\0'); // row padding stays 0

    QSaveFile file(fileName);
    errno = 0;
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        return failWith(errorText, createErrorText(fileName, errno));
    }
    const QByteArray head = headers(width, height, imageSize);
    errno = 0;
    if (file.write(head) != head.size()) {
        return writeFailed(file, errorText);
    }

    const int scale = cellSize / 10;
    const int cell = scale * 10; // the drawn cell, in pixels
    crossword.ScaleX = quint8(scale);
    crossword.ScaleY = quint8(scale);
    crossword.WordLeft = 0; // no current-word shading, as DrawAll draws
    // What the cells cover; a cell size that is not a multiple of 10 leaves
    // white strips right of and below it.
    const int gridWidth = cell * crossword.Width;
    const int gridHeight = cell * crossword.Height;
    for (int top = ((height - 1) / bandHeight) * bandHeight; top >= 0; top -= bandHeight) {
        const int rows = qMin(bandHeight, height - top);
        for (int left = 0; left < width; left += tileWidth) {
            const int columns = qMin(tileWidth, width - left);
            // The tile's top-left pixel becomes (0, 0) of the tile picture.
            crossword.OriginX = -left;
            crossword.OriginY = -top;
            QPainter painter(&tile);
            if (!painter.isActive()) {
                file.cancelWriting();
                return failWith(errorText, QStringLiteral("Out of memory"));
            }
            if (left + columns > gridWidth) {
                painter.fillRect(gridWidth - left, 0, left + columns - gridWidth, rows, Qt::white);
            }
            if (top + rows > gridHeight) {
                painter.fillRect(0, gridHeight - top, columns, top + rows - gridHeight, Qt::white);
            }
            // DrawAll's cells, in its order, for the cells whose box reaches
            // the tile. A cell draws only inside its own box, so the others
            // would only be clipped away, and drawing every cell for every
            // tile would cost more than all the rest of the export.
            const int firstCol = left / cell + 1;
            const int lastCol = qMin(int(crossword.Width), (left + columns - 1) / cell + 1);
            const int firstRow = top / cell + 1;
            const int lastRow = qMin(int(crossword.Height), (top + rows - 1) / cell + 1);
            for (int col = firstCol; col <= lastCol; ++col) {
                for (int row = firstRow; row <= lastRow; ++row) {
                    crossword.DrawCell(quint8(col), quint8(row), quint8(col), quint8(row),
                        crossword.Cells[col][row], &painter);
                }
            }
            painter.end();
            // Bottom-up within the band; tiles start on whole bytes.
            uchar *out = reinterpret_cast<uchar *>(bits.data()) + left / 8;
            for (int row = rows - 1; row >= 0; --row) {
                packRow(tile.constScanLine(row), columns, out);
                out += stride;
            }
        }
        errno = 0;
        if (file.write(bits.constData(), stride * rows) != stride * rows) {
            return writeFailed(file, errorText);
        }
    }
    return commitSaveFile(file, errorText);
}

} // namespace

bool exportBitmap(TCrossWord &CrossWord, int CellSize, const QString &FileName, QString *ErrorText,
    int BandHeight)
{
    ScreenScale restore(CrossWord);
    if (CellSize < MinExportCell || CellSize > MaxExportCell) {
        return failWith(ErrorText, QStringLiteral("Invalid cell size"));
    }
    try {
        return exportBands(CrossWord, CellSize, FileName, ErrorText, BandHeight);
    } catch (const std::bad_alloc &) {
        return failWith(ErrorText, QStringLiteral("Out of memory"));
    }
}
