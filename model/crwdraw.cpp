// Drawing of the grid and of the two number lists onto a painter that the
// caller hands in: the screen pictures, the bitmap export and the printer page
// all go through these routines; only scale, origin and wall colour differ.
//
// Pixel rules: a filled box from (x0, y0) to (x1, y1) paints its one-pixel
// outline on columns x0 and x1-1 and rows y0 and y1-1; a line leaves its end
// point unpainted. Everything is painted with whole-pixel rectangles so that
// these rules hold on every device, whatever the painter's pen settings.

#include "crwclass.h"

#include <QFont>
#include <QFontMetrics>
#include <QHash>
#include <QPaintDevice>
#include <QPainter>

#include <mutex>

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

const CellFont &cellFont(const QString &family, int cellHeight, const QPaintDevice *device)
{
    static QHash<QString, CellFont> cache;
    const int dpi = device ? device->logicalDpiY() : 0;
    const QString key = family + QLatin1Char('/') + QString::number(cellHeight) + QLatin1Char('/')
        + QString::number(dpi);
    auto found = cache.constFind(key);
    if (found != cache.constEnd()) {
        return *found;
    }
    installFontSubstitutions();
    QFont font(family);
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
    CellFont cell { font, metrics, metrics.ascent(), metrics.height() };
    return *cache.insert(key, cell);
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
    opaqueText(p, b.x + 2, b.y + 2, text, cellFont(QString::fromLatin1(GridFace), 16, p.device()),
        White, Blue, QRect(b.x + 1, b.y + 1, 7, 18));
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
    QPainter &p = *Canvas;
    const int w = ScaleX * 10;
    const int h = ScaleY * 10;
    const int x0 = (ScreenCol - 1) * w + OriginX;
    const int x1 = ScreenCol * w + OriginX;
    const int y0 = (ScreenRow - 1) * h + OriginY;
    const int y1 = ScreenRow * h + OriginY;
    const QColor fill = Value == WallCell ? colourOf(WallColor) : InWord(Col, Row) ? Silver : White;
    box(p, x0, y0, x1, y1, fill);

    if (Value >= 1 && Value <= 32) {
        const int x = ScaleX * (10 * (ScreenCol - 1) + 4) + OriginX;
        const int y = ScaleY * (10 * (ScreenRow - 1) + 1) + OriginY + 2;
        // At small cell sizes (export at 10 or 20 pixels, a printer whose two
        // resolutions differ) the letter's box would reach over the outline.
        opaqueText(p, x, y, QString(letterOfCode(Value)),
            cellFont(QString::fromLatin1(GridFace), ScaleY * 8, p.device()), fill, Black,
            QRect(x0 + 1, y0 + 1, x1 - x0 - 2, y1 - y0 - 2));
    }
    if (!Numbered || Value == WallCell) {
        return;
    }
    const bool startsAcross = isWall(Col - 1, Row) && !isWall(Col + 1, Row);
    const bool startsDown = isWall(Col, Row - 1) && !isWall(Col, Row + 1);
    const quint16 number = (startsAcross || startsDown) ? Nomera->NumberAt(Col, Row) : 0;
    if (number == 0) {
        return;
    }
    opaqueText(p, x0 + ScaleY / 2, y0 + ScaleY / 4, QString::number(number),
        cellFont(QString::fromLatin1(GridFace), ScaleY * 4, p.device()), fill, Black);
    // The number's background may have covered the outline's top row.
    outline(p, x0, y0, x1 - 1, y1 - 1, Black);
}

void TCrossWord::DrawView(QPainter *Canvas)
{
    if (!Canvas) {
        return;
    }
    for (int col = ViewLeft; col <= ViewRight; ++col) {
        for (int row = ViewTop; row <= ViewBottom; ++row) {
            DrawCell(quint8(col - ViewLeft + 1), quint8(row - ViewTop + 1), quint8(col),
                quint8(row), Cells[col][row], Canvas);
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
    const quint8 wordLeft = WordLeft;
    WordLeft = 0;
    for (int col = 1; col <= Width; ++col) {
        for (int row = 1; row <= Height; ++row) {
            DrawCell(quint8(col), quint8(row), quint8(col), quint8(row), Cells[col][row], Canvas);
        }
    }
    WordLeft = wordLeft;
}

void TCrossWord::DrawCursor(QPainter *Canvas, bool On)
{
    if (!Canvas || CursorCol < ViewLeft || CursorCol > ViewRight || CursorRow < ViewTop
        || CursorRow > ViewBottom) {
        return;
    }
    const QColor colour = On ? Red : Black;
    const int w = ScaleX * 10;
    const int h = ScaleY * 10;
    const int c = CursorCol - ViewLeft + 1;
    const int r = CursorRow - ViewTop + 1;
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
        const CellFont &font = cellFont(QString::fromLatin1(GridFace), 16, p.device());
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
