// Drawing of the grid and of the two number lists onto a painter that the
// caller hands in: the screen pictures, the bitmap export and the printer page
// all go through these routines; only scale, origin and wall colour differ.
//
// Pixel rules: a filled box from (x0, y0) to (x1, y1) paints its one-pixel
// outline on columns x0 and x1-1 and rows y0 and y1-1; a line leaves its end
// point unpainted. Everything is painted with whole-pixel rectangles so that
// these rules hold on every device, whatever the painter's pen settings.

#include "crwclass.h"

#include <QCache>
#include <QFont>
#include <QFontMetrics>
#include <QHash>
#include <QImage>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>

#include <array>
#include <map>
#include <memory>
#include <mutex>
#include <utility>

namespace {

const QColor Black(0, 0, 0);
const QColor White(255, 255, 255);
const QColor Silver(192, 192, 192);
const QColor Red(255, 0, 0);
const QColor Blue(0, 0, 255);

constexpr const char *GridFace = "MS Sans Serif";

// The outline of the pixels x0..x1 by y0..y1, both ends included: the closed
// path (x0,y0) -> (x1,y0) -> (x1,y1) -> (x0,y1) -> (x0,y0).
void outline(QPainter &p, int x0, int y0, int x1, int y1, const QColor &colour)
{
    const int w = x1 - x0 + 1;
    const int h = y1 - y0 + 1;
    p.fillRect(x0, y0, w, 1, colour);
    p.fillRect(x0, y1, w, 1, colour);
    p.fillRect(x0, y0, 1, h, colour);
    p.fillRect(x1, y0, 1, h, colour);
}

// A filled box from (x0, y0) to (x1, y1), right and bottom limits exclusive,
// with a one-pixel black outline on its own edges.
void box(QPainter &p, int x0, int y0, int x1, int y1, const QColor &fill)
{
    p.fillRect(x0, y0, x1 - x0, y1 - y0, fill);
    outline(p, x0, y0, x1 - 1, y1 - 1, Black);
}

// A face at a character-cell height (ascent plus descent) in pixels.
struct CellFont
{
    QFont font;
    QFontMetrics metrics;
    int ascent = 0;
    int height = 0;
};

// The grid face at a cell height on a device of the device's vertical
// resolution. The reference stays valid for the life of the calling thread:
// a std::map never moves its elements when others are added.
const CellFont &cellFont(int cellHeight, const QPaintDevice *device)
{
    thread_local std::map<std::pair<int, int>, CellFont> cache;
    const int dpi = device ? device->logicalDpiY() : 0;
    const std::pair<int, int> key(cellHeight, dpi);
    const auto found = cache.find(key);
    if (found != cache.end()) {
        return found->second;
    }
    installFontSubstitutions();
    QFont font(QString::fromLatin1(GridFace));
    font.setStyleStrategy(QFont::NoAntialias);
    int pixelSize = qMax(1, cellHeight);
    font.setPixelSize(pixelSize);
    QFontMetrics metrics(font, device);
    if (metrics.height() > 0) {
        pixelSize = qMax(1, pixelSize * cellHeight / metrics.height());
        font.setPixelSize(pixelSize);
        metrics = QFontMetrics(font, device);
        while (pixelSize > 1 && metrics.height() > cellHeight) {
            font.setPixelSize(--pixelSize);
            metrics = QFontMetrics(font, device);
        }
    }
    return cache.emplace(key, CellFont { font, metrics, metrics.ascent(), metrics.height() })
        .first->second;
}

// Single-line text with its top-left corner at (x, y) on an opaque background,
// text and background kept within Clip when one is given.
void opaqueText(QPainter &p, int x, int y, const QString &text, const CellFont &cell,
    const QColor &background, const QColor &colour, const QRect &clip = QRect())
{
    p.save();
    if (clip.isValid()) {
        p.setClipRect(clip, Qt::IntersectClip);
    }
    p.setFont(cell.font);
    const int width = cell.metrics.horizontalAdvance(text);
    p.fillRect(x, y, width, cell.height, background);
    p.setPen(colour);
    p.drawText(x, y + cell.ascent, text);
    p.restore();
}

QColor colourOf(qint32 rgb)
{
    return QColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

struct ListBox
{
    int x; // left edge of the entry's box
    int y; // top edge
};

ListBox listBox(int index)
{
    return { ((index - 1) % 8) * 30, ((index - 1) / 8) * 20 };
}

QString markText(quint8 mark)
{
    return mark == 1 ? QStringLiteral("+") : mark == 2 ? QStringLiteral("?") : QString();
}

// The mark lives in the 7 x 18 pixels left of the number inside the box's
// outline; clipping keeps its background off the number.
void drawMark(QPainter &p, const ListBox &b, quint8 mark)
{
    const QString text = markText(mark);
    if (text.isEmpty()) {
        return;
    }
    opaqueText(p, b.x + 2, b.y + 2, text, cellFont(16, p.device()), White, Blue,
        QRect(b.x + 1, b.y + 1, 7, 18));
}

// What a cell shows, besides its size: its value, its fill colour and its
// number (0 for none).
struct CellLook
{
    quint8 value;
    QRgb fill;
    quint16 number;
};

// The two faces of a cell size, looked up when first needed: a printer
// embeds the faces in the order the drawing first asks for them.
class CellFonts
{
public:
    CellFonts(int scaleY, const QPaintDevice *device)
        : scaleY(scaleY)
        , device(device)
    { }
    const CellFont &letters()
    {
        if (!letter) {
            letter = &cellFont(scaleY * 8, device);
        }
        return *letter;
    }
    const CellFont &numbers()
    {
        if (!number) {
            number = &cellFont(scaleY * 4, device);
        }
        return *number;
    }

private:
    const int scaleY;
    const QPaintDevice *const device;
    const CellFont *letter = nullptr;
    const CellFont *number = nullptr;
};

// Paints one cell with its box's top-left corner at (x0, y0), step by step:
// the box with its outline, the letter kept inside the outline, the number
// and the outline again. This is the drawing itself; CellPainter only copies
// what it paints.
void paintCell(
    QPainter &p, int x0, int y0, int scaleX, int scaleY, const CellLook &look, CellFonts &fonts)
{
    const int x1 = x0 + scaleX * 10;
    const int y1 = y0 + scaleY * 10;
    const QColor fill = QColor::fromRgb(look.fill);
    box(p, x0, y0, x1, y1, fill);
    if (look.value >= 1 && look.value <= 32) {
        // At small cell sizes (export at 10 or 20 pixels, a printer whose two
        // resolutions differ) the letter's box would reach over the outline.
        opaqueText(p, x0 + scaleX * 4, y0 + scaleY + 2, QString(letterOfCode(look.value)),
            fonts.letters(), fill, Black, QRect(x0 + 1, y0 + 1, x1 - x0 - 2, y1 - y0 - 2));
    }
    if (look.number == 0) {
        return;
    }
    opaqueText(p, x0 + scaleY / 2, y0 + scaleY / 4, QString::number(look.number), fonts.numbers(),
        fill, Black);
    // The number's background may have covered the outline's top row.
    outline(p, x0, y0, x1 - 1, y1 - 1, Black);
}

// A painted cell, as the cache of cell pictures knows it.
struct CellKey
{
    CellLook look;
    quint8 scaleX;
    quint8 scaleY;
    QImage::Format format;
    int dpiX;
    int dpiY;
    int hints; // the painter's render hints
    int direction; // and its layout direction

    friend bool operator==(const CellKey &a, const CellKey &b)
    {
        return a.look.value == b.look.value && a.look.fill == b.look.fill
            && a.look.number == b.look.number && a.scaleX == b.scaleX && a.scaleY == b.scaleY
            && a.format == b.format && a.dpiX == b.dpiX && a.dpiY == b.dpiY && a.hints == b.hints
            && a.direction == b.direction;
    }
    friend size_t qHash(const CellKey &k, size_t seed = 0)
    {
        return qHashMulti(seed, k.look.value, k.look.fill, k.look.number, k.scaleX, k.scaleY,
            int(k.format), k.dpiX, k.dpiY, k.hints, k.direction);
    }
};

// Cells of at most this many pixels are painted once into a picture of their
// own and copied from there afterwards: every size the screen and the usual
// exports use. Larger cells cost more in pixels than in painting.
constexpr int MaxCachedCellPixels = 128 * 128;
// What the cached cell pictures may take in all, in kilobytes.
constexpr int CellCacheKilobytes = 16 * 1024;

// Paints the cells of one drawing. A cell whose painting stays inside its own
// box looks the same wherever it is painted, so on a plain raster picture it
// is painted once into a picture of the target's format and resolution and
// copied from there, pixel for pixel. Anything else (a printer, a transformed
// or translucent painter, a number wider than its cell, a large cell) is
// painted step by step as paintCell does. The fonts are looked up once for
// all the cells.
class CellPainter
{
public:
    CellPainter(QPainter &painter, int scaleX, int scaleY)
        : p(painter)
        , scaleX(scaleX)
        , scaleY(scaleY)
        , fonts(scaleY, painter.device())
        , target(copyTarget(painter, scaleX, scaleY))
    { }

    void draw(int x0, int y0, const CellLook &look)
    {
        if (target) {
            const QImage picture = cellPicture(look);
            if (!picture.isNull()) {
                p.drawImage(x0, y0, picture);
                return;
            }
        }
        paintCell(p, x0, y0, scaleX, scaleY, look, fonts);
    }

private:
    // The picture the painter paints on when a copied cell lands there
    // exactly as a painted one would, else null.
    static const QImage *copyTarget(QPainter &painter, int scaleX, int scaleY)
    {
        if (scaleX < 1 || scaleY < 1 || scaleX * scaleY * 100 > MaxCachedCellPixels) {
            return nullptr;
        }
        const QPaintEngine *engine = painter.paintEngine();
        const QPaintDevice *device = painter.device();
        if (!engine || engine->type() != QPaintEngine::Raster || !device
            || device->devType() != QInternal::Image) {
            return nullptr;
        }
        const QImage *image = static_cast<const QImage *>(device);
        const QImage::Format format = image->format();
        if ((format != QImage::Format_RGB32 && format != QImage::Format_ARGB32_Premultiplied
                && format != QImage::Format_Grayscale8)
            || image->devicePixelRatio() != 1.0 || !painter.deviceTransform().isIdentity()
            || painter.opacity() != 1.0
            || painter.compositionMode() != QPainter::CompositionMode_SourceOver
            || painter.backgroundMode() != Qt::TransparentMode) {
            return nullptr;
        }
        return image;
    }

    // A picture of the target's resolution, with a painter of the target
    // painter's hints kept on it for the whole drawing: beginning a painter
    // costs more than a small cell.
    QPainter &scratch(QImage &image, std::unique_ptr<QPainter> &painter, int width, int height,
        QImage::Format format)
    {
        if (!painter) {
            image = QImage(width, height, format);
            image.setDotsPerMeterX(target->dotsPerMeterX());
            image.setDotsPerMeterY(target->dotsPerMeterY());
            painter = std::make_unique<QPainter>(&image);
            painter->setRenderHints(p.renderHints());
            painter->setLayoutDirection(p.layoutDirection());
        }
        return *painter;
    }

    // True when painting the cell touches nothing outside its box. Only the
    // number can reach out (the letter is held inside the outline): its
    // background, and the pixels its glyphs cover, painted once per number
    // and cell size onto a transparent picture with a margin round the box.
    bool staysInside(const CellLook &look)
    {
        if (look.number == 0) {
            return true;
        }
        thread_local std::map<std::array<int, 7>, bool> known;
        const std::array<int, 7> key { look.number, scaleX, scaleY, target->dotsPerMeterX(),
            target->dotsPerMeterY(), int(p.renderHints()), int(p.layoutDirection()) };
        const auto found = known.find(key);
        if (found != known.end()) {
            return found->second;
        }
        const int width = scaleX * 10;
        const int height = scaleY * 10;
        const int margin = 10 * qMax(scaleX, scaleY) + 8;
        QPainter &painter = scratch(reach, reachPainter, width + 2 * margin, height + 2 * margin,
            QImage::Format_ARGB32_Premultiplied);
        QImage &picture = reach;
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.fillRect(picture.rect(), Qt::transparent);
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        opaqueText(painter, margin + scaleY / 2, margin + scaleY / 4, QString::number(look.number),
            fonts.numbers(), Black, Black);
        const QRect box(margin, margin, width, height);
        bool inside = true;
        for (int y = 0; y < picture.height() && inside; ++y) {
            const QRgb *line = reinterpret_cast<const QRgb *>(picture.constScanLine(y));
            for (int x = 0; x < picture.width(); ++x) {
                if (qAlpha(line[x]) != 0 && !box.contains(x, y)) {
                    inside = false;
                    break;
                }
            }
        }
        known.emplace(key, inside);
        return inside;
    }

    // The cell's picture, painted on first use; null when the cell must be
    // painted in place.
    QImage cellPicture(const CellLook &look)
    {
        thread_local QCache<CellKey, QImage> cache(CellCacheKilobytes);
        const CellKey key { look, quint8(scaleX), quint8(scaleY), target->format(),
            target->dotsPerMeterX(), target->dotsPerMeterY(), int(p.renderHints()),
            int(p.layoutDirection()) };
        if (const QImage *found = cache.object(key)) {
            return *found;
        }
        QImage picture;
        if (staysInside(look)) {
            // The cell covers the whole scratch picture.
            QPainter &painter
                = scratch(cell, cellPainter, scaleX * 10, scaleY * 10, target->format());
            paintCell(painter, 0, 0, scaleX, scaleY, look, fonts);
            picture = cell.copy();
        }
        cache.insert(key, new QImage(picture), qMax<qsizetype>(1, picture.sizeInBytes() / 1024));
        return picture;
    }

    QPainter &p;
    const int scaleX;
    const int scaleY;
    CellFonts fonts;
    const QImage *const target;
    // Scratch pictures, each with its painter (ended before its picture goes).
    QImage cell;
    QImage reach;
    std::unique_ptr<QPainter> cellPainter;
    std::unique_ptr<QPainter> reachPainter;
};

// DrawCell's work with the fonts and the copying already settled.
void drawCell(const TCrossWord &cw, CellPainter &cells, int screenCol, int screenRow, int col,
    int row, quint8 value)
{
    const auto wall = [&cw](int c, int r) { return cw.Cells[c][r] == WallCell; };
    const QRgb fill = value == WallCell       ? colourOf(cw.WallColor).rgb()
        : cw.InWord(quint8(col), quint8(row)) ? Silver.rgb()
                                              : White.rgb();
    quint16 number = 0;
    if (cw.Numbered && value != WallCell) {
        const bool startsAcross = wall(col - 1, row) && !wall(col + 1, row);
        const bool startsDown = wall(col, row - 1) && !wall(col, row + 1);
        if (startsAcross || startsDown) {
            number = cw.Nomera->NumberAt(quint8(col), quint8(row));
        }
    }
    cells.draw((screenCol - 1) * cw.ScaleX * 10 + cw.OriginX,
        (screenRow - 1) * cw.ScaleY * 10 + cw.OriginY, CellLook { value, fill, number });
}

} // namespace

void installFontSubstitutions()
{
    static std::once_flag once;
    std::call_once(once, [] {
        QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
            { QStringLiteral("Liberation Sans Narrow"), QStringLiteral("Liberation Sans"),
                QStringLiteral("DejaVu Sans") });
        QFont::insertSubstitutions(QStringLiteral("Times New Roman Cyr"),
            { QStringLiteral("Liberation Serif"), QStringLiteral("DejaVu Serif") });
    });
}

void TCrossWord::DrawCell(
    quint8 ScreenCol, quint8 ScreenRow, quint8 Col, quint8 Row, quint8 Value, QPainter *Canvas)
{
    if (!Canvas) {
        return;
    }
    CellPainter cells(*Canvas, ScaleX, ScaleY);
    drawCell(*this, cells, ScreenCol, ScreenRow, Col, Row, Value);
}

void TCrossWord::DrawView(QPainter *Canvas)
{
    if (!Canvas) {
        return;
    }
    CellPainter cells(*Canvas, ScaleX, ScaleY);
    for (int col = ViewLeft; col <= ViewRight; ++col) {
        for (int row = ViewTop; row <= ViewBottom; ++row) {
            drawCell(*this, cells, quint8(col - ViewLeft + 1), quint8(row - ViewTop + 1),
                quint8(col), quint8(row), Cells[col][row]);
        }
    }
    // Closing lines at the fixed screen cell size: (0, R*30) -> (C*30, R*30)
    // -> (C*30, 0), the last point left unpainted.
    const int c = (ViewRight - ViewLeft + 1) * 30;
    const int r = (ViewBottom - ViewTop + 1) * 30;
    Canvas->fillRect(0, r, c, 1, Black);
    Canvas->fillRect(c, 1, 1, r, Black);
}

void TCrossWord::DrawAll(QPainter *Canvas)
{
    if (!Canvas) {
        return;
    }
    const quint8 wordLeft = WordLeft;
    WordLeft = 0;
    CellPainter cells(*Canvas, ScaleX, ScaleY);
    for (int col = 1; col <= Width; ++col) {
        for (int row = 1; row <= Height; ++row) {
            drawCell(
                *this, cells, quint8(col), quint8(row), quint8(col), quint8(row), Cells[col][row]);
        }
    }
    WordLeft = wordLeft;
}

void TCrossWord::DrawCursor(QPainter *Canvas, bool On)
{
    drawCellFrame(Canvas, CursorCol, CursorRow, On);
}

void TCrossWord::drawCellFrame(QPainter *Canvas, int Col, int Row, bool On) const
{
    if (!Canvas || Col < ViewLeft || Col > ViewRight || Row < ViewTop || Row > ViewBottom) {
        return;
    }
    const QColor colour = On ? Red : Black;
    const int w = ScaleX * 10;
    const int h = ScaleY * 10;
    const int c = Col - ViewLeft + 1;
    const int r = Row - ViewTop + 1;
    const int x0 = (c - 1) * w;
    const int x1 = c * w;
    const int y0 = (r - 1) * h;
    const int y1 = r * h;
    outline(*Canvas, x0, y0, x1 - 1, y1 - 1, colour);
    outline(*Canvas, x0 - 1, y0 - 1, x1, y1, colour);
}

void TCrossWord::DrawClueLists(QPainter *AcrossCanvas, QPainter *DownCanvas)
{
    auto drawList = [&](QPainter *canvas, const auto &list, int count) {
        if (!canvas || count <= 0) {
            return;
        }
        QPainter &p = *canvas;
        const CellFont &font = cellFont(16, p.device());
        const int lastRowAbove = (count - 1) / 8;
        for (int k = 1; k <= count; ++k) {
            const ListBox b = listBox(k);
            const int r = (k - 1) / 8 + 1;
            if (r == lastRowAbove) {
                p.fillRect(b.x, b.y + 20, 30, 1, Black);
            }
            if (k == count) {
                p.fillRect(b.x + 30, b.y, 1, 20, Black);
            }
            box(p, b.x, b.y, b.x + 30, b.y + 20, White);
            opaqueText(p, b.x + 8, b.y + 2, QString::number(list[k].Number), font, White, Black);
            drawMark(p, b, list[k].Mark);
        }
    };
    drawList(AcrossCanvas, Nomera->Across, Nomera->AcrossCount);
    drawList(DownCanvas, Nomera->Down, Nomera->DownCount);
    DrawClueFrame(AcrossCanvas, 1, true);
}

void TCrossWord::DrawClueFrame(QPainter *Canvas, quint8 List, bool On)
{
    if (!Canvas) {
        return;
    }
    // No frame around an entry that the list does not hold (an empty list).
    const int k = List == 1 ? SelAcross : SelDown;
    const int count = List == 1 ? Nomera->AcrossCount : Nomera->DownCount;
    if (k < 1 || k > count) {
        return;
    }
    const ListBox b = listBox(k);
    const QColor colour = On ? Red : Black;
    outline(*Canvas, b.x, b.y, b.x + 29, b.y + 19, colour);
    outline(*Canvas, b.x - 1, b.y - 1, b.x + 30, b.y + 20, colour);
}

void TCrossWord::DrawClueMark(QPainter *Canvas)
{
    if (!Canvas) {
        return;
    }
    const bool across = SelList == 1;
    const int k = across ? SelAcross : SelDown;
    if (k < 1 || k > TNomera::Capacity) {
        return;
    }
    const quint8 mark = across ? Nomera->Across[k].Mark : Nomera->Down[k].Mark;
    const ListBox b = listBox(k);
    Canvas->fillRect(b.x + 1, b.y + 1, 7, 18, White);
    drawMark(*Canvas, b, mark);
}
