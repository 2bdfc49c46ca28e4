#pragma once

// The printed page: its layout, worked out from the page and resolution
// alone, the placing of the clue text's lines on the pages, and the drawing of
// the printout onto any paged device (a printer, a PDF file), so that the
// window and the command line print the same pages.

#include <QList>
#include <QPageLayout>
#include <QRect>
#include <QString>

class QPagedPaintDevice;
class QPainter;
class TCrossWord;

// The quantities of the printed page for a grid of Width x Height cells.
// Lengths are device pixels of the printable area, from its top-left corner,
// unless named otherwise.
struct PrintLayout
{
    int n = 0; // the grid's larger side, in cells
    double f = 0; // the share of the page width that side may take
    int pX = 0; // device pixels per millimetre across
    int pY = 0; // and down
    int l = 0; // cell size in millimetres, 1..12
    int R = 0; // height of the title band in millimetres
    int titleSize = 0; // points
    int clueSize = 0; // points
    int scaleX = 0; // a cell is scaleX * 10 by scaleY * 10 device pixels
    int scaleY = 0;
    int originX = 0; // the grid's top-left corner
    int originY = 0;
    QRect titleRect;
    QRect clueRect; // reaches down to the page's bottom
};

// Nearest(x) of the layout: the integer nearest to Numerator / Denominator,
// a half going to the even integer. Denominator > 0.
int nearestEven(qint64 Numerator, qint64 Denominator);

// The layout on a printable area of PageWidth x PageHeight device pixels at
// DpiX x DpiY pixels per inch. The cell size is at least 1 millimetre and at
// least one device pixel per millimetre is assumed, so a tiny page or a
// coarse device still gives a drawable grid.
PrintLayout layoutPage(
    int Width, int Height, bool Numbered, int PageWidth, int PageHeight, int DpiX, int DpiY);

// Where one line of the clue text goes: Page 0 is the page of the grid.
struct LinePlace
{
    int page = 0;
    qreal top = 0;
};

// Places lines of the given heights one below the other from Top on a page
// PageHeight high. When the whole text does not fit between Top and the
// page's bottom it starts at the top of the next page instead (unless Top is
// that already); a line that would
// cross a page's bottom goes to the top of the following page, so no line is
// lost. A page always takes at least one line, even one taller than itself.
QList<LinePlace> placeLines(const QList<qreal> &Heights, qreal Top, qreal PageHeight);

// Draws Copies copies of the printout on Device, with Painter already begun
// on it: portrait, the title, the grid in grey walls and, when numbered, the
// clue text, continued on further pages as far as it needs. Pages receives
// the pages of one copy. False when a page could not be begun, with
// *ErrorText saying why. ScaleX, ScaleY, OriginX, OriginY and WallColor are
// back at 3, 3, 0, 0 and black afterwards in every case.
bool drawPrintout(TCrossWord &CrossWord, QPagedPaintDevice &Device, QPainter &Painter, int Copies,
    int &Pages, QString *ErrorText = nullptr);

// How a printout is laid out as a PDF document.
struct PdfSettings
{
    // A4 portrait at 1200 dots per inch with margins of 10 points: what the
    // window's printer gives when it prints to a PDF file.
    QPageLayout layout = QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
        QMarginsF(10, 10, 10, 10), QPageLayout::Point);
    int resolution = 1200;
    int copies = 1; // drawn one after the other
    QString title; // the document's title and creator; empty: none
    QString creator;
};

// Draws the printout (portrait whatever Settings.layout says) into a PDF
// document held in memory, then writes it to FileName atomically: a write
// that fails or falls short (a full disk) leaves the file under FileName as
// it was, false is returned and *ErrorText says why. *Pages (may be null)
// receives the pages of one copy, *Layout (may be null) the page's layout.
bool writePdf(TCrossWord &CrossWord, const QString &FileName, const PdfSettings &Settings,
    QString *ErrorText = nullptr, int *Pages = nullptr, PrintLayout *Layout = nullptr);

// writePdf with the default settings.
bool exportPdf(TCrossWord &CrossWord, const QString &FileName, QString *ErrorText = nullptr);
