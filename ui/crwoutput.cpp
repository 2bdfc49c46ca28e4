// Bitmap export and printing of the main window.

#include "crwoutput.h"

#include "bmpexport.h"
#include "cp1251.h"
#include "crwprog.h"
#include "dlgctrls.h"
#include "expdiag.h"

#include <QApplication>
#include <QPainter>
#include <QPrinter>
#include <QTextLayout>

#include <cerrno>
#include <memory>
#include <vector>

namespace {

const char *const ClueFace = "Times New Roman Cyr";
constexpr qint32 Grey = 0x808080;
constexpr int MaxCellMillimetres = 12;

// Puts the drawing fields back at their screen values however printing ends.
class ScreenFields
{
public:
    explicit ScreenFields(TCrossWord &crossword)
        : cw(crossword)
    { }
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

// A busy cursor for the length of a long command.
class BusyCursor
{
public:
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor &) = delete;
    BusyCursor &operator=(const BusyCursor &) = delete;
};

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
bool printCopy(TCrossWord &cw, QPrinter &printer, QPainter &painter, const PrintLayout &layout,
    int &pages, QString *errorText)
{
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
    pages = 1;
    if (!cw.Numbered) {
        return true;
    }

    font.setPointSize(layout.clueSize);
    painter.setFont(font);
    const ClueText text(fromCp1251(cw.CluesText()), font, &printer, layout.clueRect.width());
    const QList<LinePlace> places
        = placeLines(text.heights, layout.clueRect.top(), layout.clueRect.bottom() + 1);
    for (int i = 0; i < text.lines.size(); ++i) {
        while (pages <= places.at(i).page) {
            if (!printer.newPage()) {
                return failWith(errorText, QStringLiteral("Printer error"));
            }
            ++pages;
        }
        const QTextLine &line = text.lines.at(i);
        line.draw(&painter, QPointF(layout.clueRect.left(), places.at(i).top - line.y()));
    }
    return true;
}

} // namespace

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
    p.n = qMax(1, qMax(Width, Height));
    p.f = Numbered ? 0.72 : 0.9;
    // Pixels per inch / 25.4 = pixels per inch * 5 / 127, in whole numbers so
    // that the rounding is exact.
    p.pX = qMax(1, nearestEven(qint64(DpiX) * 5, 127));
    p.pY = qMax(1, nearestEven(qint64(DpiY) * 5, 127));
    const int share = Numbered ? nearestEven(qint64(PageWidth) * 72, 100)
                               : nearestEven(qint64(PageWidth) * 9, 10);
    p.l = qBound(1, (share / p.pX) / p.n, MaxCellMillimetres);
    p.R = nearestEven(16 * p.l, 10);
    p.titleSize = nearestEven(15 * p.l, 10);
    p.clueSize = nearestEven(12 * p.l, 10);
    // The scale is a byte of the crossword.
    p.scaleX = qBound(1, nearestEven(qint64(p.l) * p.pX, 10), 255);
    p.scaleY = qBound(1, nearestEven(qint64(p.l) * p.pY, 10), 255);
    p.originX = (PageWidth - p.scaleX * 10 * Width) / 2;
    p.originY = p.R * p.pY + 10 * p.pY;
    p.titleRect = QRect(20 * p.pX, 5 * p.pY, PageWidth - 40 * p.pX, p.R * p.pY);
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
    if (Top > 0 && total > PageHeight - Top) {
        at = { 1, 0 };
    }
    bool pageTaken = false;
    QList<LinePlace> places;
    places.reserve(Heights.size());
    for (const qreal h : Heights) {
        if (pageTaken && at.top + h > PageHeight) {
            at = { at.page + 1, 0 };
        }
        places << at;
        at.top += h;
        pageTaken = true;
    }
    return places;
}

bool printCrossword(
    TCrossWord &CrossWord, QPrinter &Printer, QString *ErrorText, PrintResult *Result)
{
    ScreenFields restore(CrossWord);
    installFontSubstitutions();
    Printer.setPageOrientation(QPageLayout::Portrait);
    QPainter painter;
    errno = 0;
    if (!painter.begin(&Printer)) {
        const int error = errno;
        // A file that cannot be made tells why; a printer only that it failed.
        return failWith(ErrorText,
            Printer.outputFileName().isEmpty() ? QStringLiteral("Printer selected is not valid")
                                               : ioErrorText(error != 0 ? error : EIO));
    }
    const PrintLayout layout = layoutPage(CrossWord.Width, CrossWord.Height, CrossWord.Numbered,
        Printer.width(), Printer.height(), Printer.logicalDpiX(), Printer.logicalDpiY());
    // A printer that cannot make copies itself (a PDF file) gets each copy
    // as pages of its own.
    const int copies = Printer.supportsMultipleCopies() ? 1 : qMax(1, Printer.copyCount());
    int pages = 0;
    for (int copy = 0; copy < copies; ++copy) {
        if (copy > 0 && !Printer.newPage()) {
            return failWith(ErrorText, QStringLiteral("Printer error"));
        }
        if (!printCopy(CrossWord, Printer, painter, layout, pages, ErrorText)) {
            return false;
        }
    }
    if (!painter.end()) {
        return failWith(ErrorText, QStringLiteral("Printer error"));
    }
    if (Result) {
        *Result = { layout, pages, copies };
    }
    return true;
}

void TForm1::SpeedButton13Click()
{
    SaveDialog1.FileName = suggestedName(QStringLiteral("bmp"));
    SaveDialog1.DefaultExt = QStringLiteral("Bmp");
    SaveDialog1.Filter = QString::fromUtf8("Изображения Bitmap|*.bmp|Все файлы|*.*");
    const QString fileName = Prompts.SaveFileName(this, SaveDialog1);
    if (fileName.isEmpty()) {
        return;
    }
    int cellSize = 30;
    if (Form5) {
        // No cancel: the export goes on however the dialog was closed, with
        // what the field holds (a text that is no number reads as 10, a
        // number outside 10..990 as the nearer bound).
        Prompts.RunDialog(*Form5);
        cellSize = Form5->SpinEdit1->Value();
    }
    QString error;
    bool written = false;
    {
        BusyCursor busy;
        written = exportBitmap(*CrossWord, cellSize, fileName, &error);
    }
    if (!written) {
        Prompts.Message(this, error);
    }
}

void TForm1::SpeedButton27Click()
{
    // The title or clue being edited is printed as it stands.
    commitEdits();
    if (Prompts.PrintDialog(this, Printer())) {
        Print();
    }
}

void TForm1::Print()
{
    QString error;
    bool printed = false;
    {
        BusyCursor busy;
        printed = printCrossword(*CrossWord, Printer(), &error);
    }
    if (!printed) {
        Prompts.Message(this, error);
    }
}
