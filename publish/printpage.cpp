/*
 * Prints a crossword to a paged device or to a PDF file. layoutPage turns the grid size, page size
 * and resolution into a cell size, font sizes and the title, grid and clue bands. drawPrintout
 * sets the crossword's drawing fields from that layout, draws each copy through printCopy, and
 * ScreenFields resets the fields on any return. printCopy puts the grid and title on a copy's
 * first page and spreads the clue lines, laid out by ClueText, over the pages placeLines picks.
 * writePdf renders into memory and writes the file only after drawing succeeded.
 */
#include "printpage.h"

#include "cp1251.h"
#include "crwclass.h"

#include <QBuffer>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QTextLayout>

#include <memory>
#include <vector>

namespace {

const char *const ClueFace = "Times New Roman Cyr";
constexpr qint32 Grey = 0x808080;
// Upper bound on the whole millimetres per cell (p.l) in layoutPage.
constexpr int MaxCellMillimetres = 12;

// Puts the drawing fields back at their screen values however printing ends.
class ScreenFields
{
public:
    explicit ScreenFields(TCrossWord &crossword)
        : cw(crossword)
    { }
    // Sets fixed screen values, not the values the fields held before printing.
    ~ScreenFields()
    {
        cw.ScaleX = 3;
        cw.ScaleY = 3;
        cw.OriginX = 0;
        cw.OriginY = 0;
        cw.WallColor = 0;
    }
    ScreenFields(const ScreenFields &) = delete;
    ScreenFields &operator=(const ScreenFields &) = delete;

private:
    TCrossWord &cw;
};

// Returns false so that callers can write "return failWith(...)"; errorText may be null.
bool failWith(QString *errorText, const QString &text)
{
    if (errorText) {
        *errorText = text;
    }
    return false;
}

// The clue text laid out to a width: one layout per paragraph (the text's
// line breaks end paragraphs), and every line of them in order.
class ClueText
{
public:
    ClueText(const QString &text, const QFont &font, QPaintDevice *device, int width)
    {
        QTextOption option(Qt::AlignLeft);
        // A word wider than the text is broken rather than cut off.
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        // Only "\r\n" ends a paragraph; a lone "\n" stays inside one.
        const QStringList paragraphs = text.split(QStringLiteral("\r\n"));
        for (const QString &paragraph : paragraphs) {
            auto layout = std::make_unique<QTextLayout>(paragraph, font, device);
            layout->setTextOption(option);
            layout->beginLayout();
            for (QTextLine line = layout->createLine(); line.isValid();
                 line = layout->createLine()) {
                line.setLineWidth(width);
                lines << line;
                heights << line.height();
            }
            layout->endLayout();
            // The layouts are kept because each QTextLine in lines is a handle into its layout and
            // is drawn later.
            layouts.push_back(std::move(layout));
        }
    }

    QList<QTextLine> lines;
    QList<qreal> heights;

private:
    std::vector<std::unique_ptr<QTextLayout>> layouts;
};

// One copy of the printout: the grid, the title and the clue text. False
// when a page could not be begun.
bool printCopy(TCrossWord &cw, QPagedPaintDevice &printer, QPainter &painter,
    const PrintLayout &layout, int &pages, QString *errorText)
{
    // The casts do not overflow: layoutPage bounds both scales to 1..255.
    cw.ScaleX = quint8(layout.scaleX);
    cw.ScaleY = quint8(layout.scaleY);
    cw.OriginX = layout.originX;
    cw.OriginY = layout.originY;
    cw.WallColor = Grey;
    cw.DrawAll(&painter);

    painter.setPen(Qt::black);
    QFont font(QString::fromLatin1(ClueFace));
    font.setPointSize(layout.titleSize);
    painter.setFont(font);
    // Lines that do not fit into the band are clipped away.
    painter.drawText(
        layout.titleRect, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, fromCp1251(cw.Title));
    // Reset for each copy, so after drawPrintout Pages holds the page count of the last copy.
    pages = 1;
    // An unnumbered crossword prints no clue text: grid and title on one page.
    if (!cw.Numbered) {
        return true;
    }

    font.setPointSize(layout.clueSize);
    painter.setFont(font);
    const ClueText text(fromCp1251(cw.CluesText()), font, &printer, layout.clueRect.width());
    const QList<LinePlace> places
        = placeLines(text.heights, layout.clueRect.top(), layout.clueRect.bottom() + 1);
    for (int i = 0; i < text.lines.size(); ++i) {
        // Page 0 is the page already open; a line placed on page 2 while one page is open opens
        // two more.
        while (pages <= places.at(i).page) {
            if (!printer.newPage()) {
                return failWith(errorText, QStringLiteral("Printer error"));
            }
            ++pages;
        }
        const QTextLine &line = text.lines.at(i);
        // draw() adds the line's own position in its layout, so that y is taken off to put the
        // line at the chosen top.
        line.draw(&painter, QPointF(layout.clueRect.left(), places.at(i).top - line.y()));
    }
    return true;
}

} // namespace

// Rounds the quotient half to even with floor division, for a positive Denominator: 5/2 gives 2,
// 7/2 gives 4, -7/2 gives -4 (C++ gives -3 r -1, corrected to -4 r 1).
int nearestEven(qint64 Numerator, qint64 Denominator)
{
    qint64 quotient = Numerator / Denominator;
    qint64 remainder = Numerator % Denominator;
    if (remainder < 0) {
        remainder += Denominator;
        --quotient;
    }
    if (2 * remainder > Denominator || (2 * remainder == Denominator && (quotient & 1))) {
        ++quotient;
    }
    return int(quotient);
}

PrintLayout layoutPage(
    int Width, int Height, bool Numbered, int PageWidth, int PageHeight, int DpiX, int DpiY)
{
    PrintLayout p;
    // At least 1, so an empty grid does not divide by zero.
    p.n = qMax(1, qMax(Width, Height));
    p.f = Numbered ? 0.72 : 0.9;
    // Pixels per inch / 25.4 = pixels per inch * 5 / 127, in whole numbers so
    // that the rounding is exact.
    p.pX = qMax(1, nearestEven(qint64(DpiX) * 5, 127));
    p.pY = qMax(1, nearestEven(qint64(DpiY) * 5, 127));
    const int share = Numbered ? nearestEven(qint64(PageWidth) * 72, 100)
                               : nearestEven(qint64(PageWidth) * 9, 10);
    // Example, A4 at 300 dpi (2480 pixels wide), numbered 15x15: share 1786, 1786/12 = 148 mm,
    // 148/15 = 9 mm per cell; then R 14, titleSize 14, clueSize 11, scaleX 11.
    p.l = qBound(1, (share / p.pX) / p.n, MaxCellMillimetres);
    p.R = nearestEven(16 * p.l, 10);
    p.titleSize = nearestEven(15 * p.l, 10);
    p.clueSize = nearestEven(12 * p.l, 10);
    // The scale is a byte of the crossword.
    p.scaleX = qBound(1, nearestEven(qint64(p.l) * p.pX, 10), 255);
    p.scaleY = qBound(1, nearestEven(qint64(p.l) * p.pY, 10), 255);
    // Centres the grid: a cell is scale*10 pixels, so 15 cells of 110 leave (2480-1650)/2 = 415.
    p.originX = (PageWidth - p.scaleX * 10 * Width) / 2;
    // The grid starts 10 mm below the title band, which is R mm high from 5 mm down.
    p.originY = p.R * p.pY + 10 * p.pY;
    p.titleRect = QRect(20 * p.pX, 5 * p.pY, PageWidth - 40 * p.pX, p.R * p.pY);
    // The clue band starts 10 mm below the grid and runs to the page's bottom.
    const int clueTop = p.R * p.pY + 20 * p.pY + p.scaleY * 10 * Height;
    p.clueRect = QRect(10 * p.pX, clueTop, PageWidth - 20 * p.pX, PageHeight - clueTop);
    return p;
}

QList<LinePlace> placeLines(const QList<qreal> &Heights, qreal Top, qreal PageHeight)
{
    qreal total = 0;
    for (const qreal h : Heights) {
        total += h;
    }
    LinePlace at { 0, Top };
    // When all the text does not fit below the grid, it starts at the top of the next page
    // instead.
    if (Top > 0 && total > PageHeight - Top) {
        at = { 1, 0 };
    }
    bool pageTaken = false;
    QList<LinePlace> places;
    places.reserve(Heights.size());
    for (const qreal h : Heights) {
        // The first line of all never moves, even when taller than the room left.
        if (pageTaken && at.top + h > PageHeight) {
            at = { at.page + 1, 0 };
        }
        places << at;
        at.top += h;
        pageTaken = true;
    }
    return places;
}

bool drawPrintout(TCrossWord &CrossWord, QPagedPaintDevice &Device, QPainter &Painter, int Copies,
    int &Pages, QString *ErrorText)
{
    ScreenFields restore(CrossWord);
    const PrintLayout layout = layoutPage(CrossWord.Width, CrossWord.Height, CrossWord.Numbered,
        Device.width(), Device.height(), Device.logicalDpiX(), Device.logicalDpiY());
    Pages = 0;
    for (int copy = 0; copy < Copies; ++copy) {
        // The first copy uses the page the painter began on.
        if (copy > 0 && !Device.newPage()) {
            return failWith(ErrorText, QStringLiteral("Printer error"));
        }
        if (!printCopy(CrossWord, Device, Painter, layout, Pages, ErrorText)) {
            return false;
        }
    }
    return true;
}

bool writePdf(TCrossWord &CrossWord, const QString &FileName, const PdfSettings &Settings,
    QString *ErrorText, int *Pages, PrintLayout *Layout)
{
    installFontSubstitutions();
    // The PDF writer does not look at what its device's writes return: on a
    // full disk it would go on and leave a cut file. In memory nothing falls
    // short, and the shared atomic writer checks every byte it puts down.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    bool drawn = false;
    {
        // Scoped so the painter and writer are finished before bytes is used.
        QPdfWriter writer(&buffer);
        writer.setResolution(Settings.resolution);
        QPageLayout layout = Settings.layout;
        // Always portrait, whatever orientation Settings asks for.
        layout.setOrientation(QPageLayout::Portrait);
        writer.setPageLayout(layout);
        if (!Settings.title.isEmpty()) {
            writer.setTitle(Settings.title);
        }
        if (!Settings.creator.isEmpty()) {
            writer.setCreator(Settings.creator);
        }
        QPainter painter;
        if (!painter.begin(&writer)) {
            return failWith(ErrorText, QStringLiteral("Printer error"));
        }
        int pages = 0;
        drawn
            = drawPrintout(CrossWord, writer, painter, qMax(1, Settings.copies), pages, ErrorText);
        // end() runs even when drawing failed, and both must succeed.
        drawn = painter.end() && drawn;
        if (Pages) {
            *Pages = pages;
        }
        // Computed from the same writer size and resolution that drawPrintout used, so it reports
        // the layout printed.
        if (Layout) {
            *Layout = layoutPage(CrossWord.Width, CrossWord.Height, CrossWord.Numbered,
                writer.width(), writer.height(), writer.logicalDpiX(), writer.logicalDpiY());
        }
    }
    if (!drawn) {
        return false;
    }
    // The file is touched only after the whole document is drawn.
    return writeAtomically(FileName, bytes, ErrorText);
}

bool exportPdf(TCrossWord &CrossWord, const QString &FileName, QString *ErrorText)
{
    return writePdf(CrossWord, FileName, PdfSettings(), ErrorText);
}
