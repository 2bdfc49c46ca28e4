// Bitmap export and printing from the main window: the export dialog, the
// command's questions and its file, the page layout, and printouts made to
// PDF files and read back.

#include "bmpexport.h"
#include "crwoutput.h"
#include "savefile.h"
#include "uifixture.h"

#include <QPageSize>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <csignal>
#include <sys/resource.h>

using namespace testutil;

namespace {

// The 4 x 3 fixture, numbered: 3 across and 3 down entries.
const QStringList Fixture = { "...#", ".#..", "...." };

// A PDF's pages: its page objects, counted.
int pdfPages(const QString &fileName)
{
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?![a-zA-Z])"));
    const QString text = QString::fromLatin1(fileBytes(fileName));
    int count = 0;
    for (auto it = page.globalMatch(text); it.hasNext(); it.next()) {
        ++count;
    }
    return count;
}

// The first page's MediaBox as width x height in points.
QSizeF pdfPageSize(const QString &fileName)
{
    static const QRegularExpression box(
        QStringLiteral("/MediaBox\\s*\\[\\s*([-\\d.]+)\\s+([-\\d.]+)\\s+([-\\d.]+)\\s+([-\\d.]+)"));
    const auto match = box.match(QString::fromLatin1(fileBytes(fileName)));
    if (!match.hasMatch()) {
        return QSizeF();
    }
    return QSizeF(match.captured(3).toDouble() - match.captured(1).toDouble(),
        match.captured(4).toDouble() - match.captured(2).toDouble());
}

// A PDF printer of 600 pixels per inch whose printable area is 8 x 11
// inches: 4,800 x 6,600 device pixels.
void pointAtPdf(QPrinter &printer, const QString &fileName)
{
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(fileName);
    printer.setResolution(600);
    printer.setPageSize(QPageSize(QSizeF(8, 11), QPageSize::Inch));
    printer.setPageMargins(QMarginsF(0, 0, 0, 0));
}

void numberWithClues(TCrossWord &cw, const QStringList &rows, const QByteArray &clue)
{
    setGrid(cw, rows);
    QVERIFY(cw.AutoNumber(nullptr));
    for (int i = 1; i <= cw.Nomera->AcrossCount; ++i) {
        cw.Nomera->Across[i].Clue = clue;
    }
    for (int i = 1; i <= cw.Nomera->DownCount; ++i) {
        cw.Nomera->Down[i].Clue = clue;
    }
    cw.Numbered = true;
}

bool atScreenValues(const TCrossWord &cw)
{
    return cw.ScaleX == 3 && cw.ScaleY == 3 && cw.OriginX == 0 && cw.OriginY == 0
        && cw.WallColor == 0;
}

// Sends the field the focus loss that a click elsewhere in the dialog gives.
void leaveField(TSpinEdit *field)
{
    QFocusEvent out(QEvent::FocusOut, Qt::MouseFocusReason);
    QApplication::sendEvent(field, &out);
}

} // namespace

class TestUiOutput : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    // The export dialog.
    void exportDialog();
    void cellSizeLeft_data();
    void cellSizeLeft();
    void cellSizeStepped_data();
    void cellSizeStepped();

    // The export command.
    void exportSuggestedName_data();
    void exportSuggestedName();
    void exportCellSize_data();
    void exportCellSize();
    void exportFailure();
    void enterKeyKeepsTheTypedSize();

    // The page layout.
    void nearest_data();
    void nearest();
    void layoutSizes_data();
    void layoutSizes();
    void layoutWorkedExamples_data();
    void layoutWorkedExamples();
    void layoutCoarseDevice_data();
    void layoutCoarseDevice();
    void linesPlaced_data();
    void linesPlaced();

    // Printing.
    void printCancelled();
    void printToPdf_data();
    void printToPdf();
    void printLongCluesContinue();
    void printCopies();
    void printFailure();
    void pdfWriteFailureKeepsOldFile_data();
    void pdfWriteFailureKeepsOldFile();

private:
    QTemporaryDir dir;
};

void TestUiOutput::initTestCase()
{
    QVERIFY(dir.isValid());
}

void TestUiOutput::exportDialog()
{
    TWindowFixture f(QString(), false);
    TForm5 &d = *f.Form5;
    QCOMPARE(d.windowTitle(), utf("Экспорт"));
    QCOMPARE(d.size(), QSize(218, 135));
    QCOMPARE(d.Label1->text(), utf("Размер клетки в пикселах"));
    QCOMPARE(d.Button1->text(), QStringLiteral("OK"));
    QVERIFY(d.Button1->isDefault());
    QCOMPARE(d.SpinEdit1->Text(), QStringLiteral("30"));
    QCOMPARE(d.SpinEdit1->MinValue, 10);
    QCOMPARE(d.SpinEdit1->MaxValue, 990);
}

void TestUiOutput::cellSizeLeft_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("left");

    QTest::newRow("a multiple of 10") << "30"
                                      << "30";
    QTest::newRow("half goes to the even multiple, down") << "25"
                                                          << "20";
    QTest::newRow("half goes to the even multiple, up") << "35"
                                                        << "40";
    QTest::newRow("15") << "15"
                        << "20";
    QTest::newRow("nearer below") << "44"
                                  << "40";
    QTest::newRow("nearer above") << "46"
                                  << "50";
    QTest::newRow("5 rounds to 0, then the minimum") << "5"
                                                     << "10";
    QTest::newRow("above the maximum") << "1200"
                                       << "990";
    QTest::newRow("995 rounds to 1000, then the maximum") << "995"
                                                          << "990";
    QTest::newRow("empty") << ""
                           << "10";
    QTest::newRow("not a number") << "3,5"
                                  << "10";
    QTest::newRow("negative") << "-25"
                              << "10";
}

// What the field holds when the focus leaves it.
void TestUiOutput::cellSizeLeft()
{
    QFETCH(QString, typed);
    QFETCH(QString, left);
    TForm5 d;
    d.SpinEdit1->SetText(typed);
    leaveField(d.SpinEdit1);
    QCOMPARE(d.SpinEdit1->Text(), left);
}

void TestUiOutput::cellSizeStepped_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<int>("steps");
    QTest::addColumn<QString>("result");

    QTest::newRow("up") << "30" << 1 << "40";
    QTest::newRow("down") << "30" << -1 << "20";
    QTest::newRow("up from a size typed in") << "35" << 1 << "45";
    QTest::newRow("not above the maximum") << "990" << 1 << "990";
    QTest::newRow("not below the minimum") << "10" << -1 << "10";
    QTest::newRow("page up, held to the maximum") << "950" << 10 << "990";
}

void TestUiOutput::cellSizeStepped()
{
    QFETCH(QString, start);
    QFETCH(int, steps);
    QFETCH(QString, result);
    TForm5 d;
    d.SpinEdit1->SetText(start);
    d.SpinEdit1->stepBy(steps);
    QCOMPARE(d.SpinEdit1->Text(), result);
}

void TestUiOutput::exportSuggestedName_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("suggested");

    QTest::newRow("never saved") << ""
                                 << "";
    QTest::newRow("a finished crossword in a folder") << "/some/folder/N.crw"
                                                      << "N.bmp";
    QTest::newRow("a working crossword, dots in the name") << "/a/b/my.puzzle.mcr"
                                                           << "my.puzzle.bmp";
}

// The save dialog's suggestion, filter and default extension; cancelling it
// ends the command before the cell size is asked.
void TestUiOutput::exportSuggestedName()
{
    QFETCH(QString, fileName);
    QFETCH(QString, suggested);
    TWindowFixture f(QString(), false);
    f.CrossWord().FileName = fileName;
    f->SpeedButton13Click();
    QCOMPARE(f.Prompts.SaveRequests.size(), 1);
    const TFileRequest &request = f.Prompts.SaveRequests.first();
    QCOMPARE(request.FileName, suggested);
    QCOMPARE(request.Filter, utf("Изображения Bitmap|*.bmp|Все файлы|*.*"));
    QCOMPARE(request.DefaultExt, QStringLiteral("Bmp"));
    QVERIFY(f.Prompts.DialogsRun.isEmpty());
    QVERIFY(f.Prompts.Messages.isEmpty());
}

void TestUiOutput::exportCellSize_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("clickOk"); // else Enter: the focus stays in the field
    QTest::addColumn<int>("cellSize");

    QTest::newRow("initial size") << "30" << true << 30;
    QTest::newRow("a larger size") << "120" << true << 120;
    QTest::newRow("35 by OK: left the field first") << "35" << true << 40;
    QTest::newRow("35 by Enter: used unchanged") << "35" << false << 35;
    QTest::newRow("1200 by Enter: the maximum") << "1200" << false << 990;
    QTest::newRow("not a number by Enter: 10") << "" << false << 10;
}

// The picture takes the size the field holds when the dialog closes; the
// field keeps what it was left with for the next export.
void TestUiOutput::exportCellSize()
{
    QFETCH(QString, typed);
    QFETCH(bool, clickOk);
    QFETCH(int, cellSize);

    TWindowFixture f(QString(), false);
    TCrossWord &cw = f.CrossWord();
    setGrid(cw, Fixture);
    cw.MoveCursor(1, 1, nullptr);
    const QString word = wordOf(cw);
    const QString name = dir.filePath(QStringLiteral("cell"));
    f.Prompts.SaveAnswers << name;
    f.Prompts.DialogAnswers << answer<TForm5>([typed, clickOk](TForm5 &d) {
        d.SpinEdit1->SetText(typed);
        if (clickOk) {
            leaveField(d.SpinEdit1); // the click on OK takes the focus
            d.Button1->click();
        }
    });
    f->SpeedButton13Click();

    QCOMPARE(f.Prompts.DialogsRun, QStringList { QStringLiteral("TForm5") });
    QVERIFY2(f.Prompts.Messages.isEmpty(), qPrintable(f.Prompts.Messages.join(u'\n')));
    QImage picture;
    QVERIFY(picture.load(name + QStringLiteral(".bmp")));
    QCOMPARE(picture.size(), QSize(4 * cellSize, 3 * cellSize));
    QCOMPARE(picture.depth(), 1);
    QVERIFY(atScreenValues(cw));
    QCOMPARE(wordOf(cw), word);
    if (clickOk) {
        QCOMPARE(f.Form5->SpinEdit1->Value(), cellSize);
    }
}

// A file that cannot be written: the runtime's text, nothing left behind,
// the screen's scale back.
void TestUiOutput::exportFailure()
{
    TWindowFixture f(QString(), false);
    const QString name = dir.filePath(QStringLiteral("missing/picture.bmp"));
    f.Prompts.SaveAnswers << name;
    f->SpeedButton13Click();
    QCOMPARE(f.Prompts.DialogsRun, QStringList { QStringLiteral("TForm5") });
    QCOMPARE(f.Prompts.Messages, QStringList { QStringLiteral("File not found") });
    QVERIFY(!QFileInfo::exists(name));
    QVERIFY(atScreenValues(f.CrossWord()));
}

void TestUiOutput::nearest_data()
{
    QTest::addColumn<int>("numerator");
    QTest::addColumn<int>("denominator");
    QTest::addColumn<int>("nearest");

    QTest::newRow("2.5") << 25 << 10 << 2;
    QTest::newRow("3.5") << 35 << 10 << 4;
    QTest::newRow("4.4") << 44 << 10 << 4;
    QTest::newRow("4.6") << 46 << 10 << 5;
    QTest::newRow("0.5") << 5 << 10 << 0;
    QTest::newRow("-2.5") << -25 << 10 << -2;
    QTest::newRow("-3.5") << -35 << 10 << -4;
    QTest::newRow("600 dpi in millimetres") << 600 * 5 << 127 << 24;
    QTest::newRow("300 dpi in millimetres") << 300 * 5 << 127 << 12;
    QTest::newRow("1200 dpi in millimetres") << 1200 * 5 << 127 << 47;
}

void TestUiOutput::nearest()
{
    QFETCH(int, numerator);
    QFETCH(int, denominator);
    QFETCH(int, nearest);
    QCOMPARE(nearestEven(numerator, denominator), nearest);
}

void TestUiOutput::layoutSizes_data()
{
    QTest::addColumn<int>("l");
    QTest::addColumn<int>("R");
    QTest::addColumn<int>("titleSize");
    QTest::addColumn<int>("clueSize");

    const int table[12][4] = { { 1, 2, 2, 1 }, { 2, 3, 3, 2 }, { 3, 5, 4, 4 }, { 4, 6, 6, 5 },
        { 5, 8, 8, 6 }, { 6, 10, 9, 7 }, { 7, 11, 10, 8 }, { 8, 13, 12, 10 }, { 9, 14, 14, 11 },
        { 10, 16, 15, 12 }, { 11, 18, 16, 13 }, { 12, 19, 18, 14 } };
    for (const auto &row : table) {
        QTest::addRow("l = %d", row[0]) << row[0] << row[1] << row[2] << row[3];
    }
}

// The title band and the type sizes for every cell size: a page at 254
// pixels per inch (10 per millimetre) just wide enough for cells of l
// millimetres on a numbered 10 x 10 grid.
void TestUiOutput::layoutSizes()
{
    QFETCH(int, l);
    QFETCH(int, R);
    QFETCH(int, titleSize);
    QFETCH(int, clueSize);
    const int pageWidth = (l * 10 * 10 * 100 + 71) / 72;
    const PrintLayout p = layoutPage(10, 10, true, pageWidth, 3000, 254, 254);
    QCOMPARE(p.pX, 10);
    QCOMPARE(p.l, l);
    QCOMPARE(p.R, R);
    QCOMPARE(p.titleSize, titleSize);
    QCOMPARE(p.clueSize, clueSize);
    QCOMPARE(p.scaleX, l);
}

void TestUiOutput::layoutWorkedExamples_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<bool>("numbered");
    QTest::addColumn<int>("l");
    QTest::addColumn<int>("originX");

    // 600 pixels per inch, 4,800 pixels wide: pX = pY = 24.
    QTest::newRow("13 x 14 numbered") << 13 << 14 << true << 10 << 840;
    QTest::newRow("13 x 14 unnumbered: the cap") << 13 << 14 << false << 12 << 515;
    QTest::newRow("5 x 5: still 12 mm") << 5 << 5 << false << 12 << 1675;
    QTest::newRow("10 x 40 like 40 x 40") << 10 << 40 << true << 3 << 2050;
    QTest::newRow("40 x 40") << 40 << 40 << true << 3 << 1000;
    QTest::newRow("64 x 64 numbered") << 64 << 64 << true << 2 << 800;
}

void TestUiOutput::layoutWorkedExamples()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(bool, numbered);
    QFETCH(int, l);
    QFETCH(int, originX);

    const PrintLayout p = layoutPage(width, height, numbered, 4800, 6600, 600, 600);
    QCOMPARE(p.pX, 24);
    QCOMPARE(p.pY, 24);
    QCOMPARE(p.l, l);
    QCOMPARE(p.scaleX, nearestEven(l * 24, 10));
    QCOMPARE(p.originX, originX);
    // Title band from 5 mm, R mm high; the grid 5 mm below it; the clue text
    // 10 mm below the grid.
    QCOMPARE(p.titleRect, QRect(20 * 24, 5 * 24, 4800 - 40 * 24, p.R * 24));
    QCOMPARE(p.originY, (p.R + 10) * 24);
    QCOMPARE(p.clueRect.top(), p.originY + p.scaleY * 10 * height + 10 * 24);
    QCOMPARE(p.clueRect.left(), 10 * 24);
    QCOMPARE(p.clueRect.right() + 1, 4800 - 10 * 24);
    QCOMPARE(p.clueRect.bottom() + 1, 6600);
    if (width == 13 && numbered) {
        // Cells of 240 device pixels, the title band 5..21 mm in 15-point
        // type, the grid 26..166 mm, the clues from 176 mm in 12-point type.
        QCOMPARE(p.scaleX * 10, 240);
        QCOMPARE(p.titleRect.bottom() + 1, 21 * 24);
        QCOMPARE(p.titleSize, 15);
        QCOMPARE(p.originY, 26 * 24);
        QCOMPARE(p.originY + p.scaleY * 10 * height, 166 * 24);
        QCOMPARE(p.clueRect.top(), 176 * 24);
        QCOMPARE(p.clueSize, 12);
    }
}

void TestUiOutput::layoutCoarseDevice_data()
{
    QTest::addColumn<int>("pageWidth");
    QTest::addColumn<int>("dpi");
    QTest::addColumn<int>("pX");
    QTest::addColumn<int>("l");
    QTest::addColumn<int>("scale");

    // Too narrow for 64 cells of a millimetre: still cells of 1 mm and a
    // scale that draws them.
    QTest::newRow("narrow page") << 200 << 72 << 3 << 1 << 1;
    // Fewer than half a pixel per millimetre: taken as 1, no division by 0.
    QTest::newRow("under 13 dots per inch") << 1000 << 10 << 1 << 11 << 1;
}

void TestUiOutput::layoutCoarseDevice()
{
    QFETCH(int, pageWidth);
    QFETCH(int, dpi);
    QFETCH(int, pX);
    QFETCH(int, l);
    QFETCH(int, scale);
    const PrintLayout p = layoutPage(64, 64, true, pageWidth, 2 * pageWidth, dpi, dpi);
    QCOMPARE(p.pX, pX);
    QCOMPARE(p.pY, pX);
    QCOMPARE(p.l, l);
    QCOMPARE(p.scaleX, scale);
    QCOMPARE(p.scaleY, scale);
}

void TestUiOutput::linesPlaced_data()
{
    QTest::addColumn<QList<qreal>>("heights");
    QTest::addColumn<qreal>("top");
    QTest::addColumn<QString>("places"); // page:top of each line

    const QList<qreal> three { 10, 10, 10 };
    QTest::newRow("fits below the grid") << three << qreal(60) << "0:60 0:70 0:80";
    QTest::newRow("exactly fits") << three << qreal(70) << "0:70 0:80 0:90";
    QTest::newRow("does not fit below: the top of the next page")
        << three << qreal(75) << "1:0 1:10 1:20";
    QTest::newRow("longer than a page: continues on the following ones")
        << QList<qreal>(25, 10) << qreal(50)
        << "1:0 1:10 1:20 1:30 1:40 1:50 1:60 1:70 1:80 1:90 "
           "2:0 2:10 2:20 2:30 2:40 2:50 2:60 2:70 2:80 2:90 "
           "3:0 3:10 3:20 3:30 3:40";
    QTest::newRow("a line taller than a page still takes one")
        << QList<qreal> { 10, 150, 10 } << qreal(0) << "0:0 1:0 2:0";
}

// Lines on pages 100 high.
void TestUiOutput::linesPlaced()
{
    QFETCH(QList<qreal>, heights);
    QFETCH(qreal, top);
    QFETCH(QString, places);
    QStringList got;
    for (const LinePlace &place : placeLines(heights, top, 100)) {
        got << QStringLiteral("%1:%2").arg(place.page).arg(place.top);
    }
    QCOMPARE(got.join(u' '), places);
}

void TestUiOutput::printCancelled()
{
    TWindowFixture f(QString(), false);
    const QString name = dir.filePath(QStringLiteral("cancelled.pdf"));
    f.Prompts.PrintAnswers << false;
    f.Prompts.PrinterSetup = [name](QPrinter &printer) { pointAtPdf(printer, name); };
    f->SpeedButton27Click();
    QCOMPARE(f.Prompts.PrintDialogs, 1);
    QVERIFY(!QFileInfo::exists(name));
    QVERIFY(f.Prompts.Messages.isEmpty());
}

void TestUiOutput::printToPdf_data()
{
    QTest::addColumn<bool>("numbered");
    QTest::addColumn<QByteArray>("title");
    QTest::newRow("numbered") << true << cp("Кроссворд");
    QTest::newRow("unnumbered") << false << cp("Кроссворд");
    QTest::newRow("numbered, no title") << true << QByteArray();
}

// A printout through the window: the printer the dialog set up gets it, on
// one portrait page, and the screen's drawing fields are back after it,
// every time.
void TestUiOutput::printToPdf()
{
    QFETCH(bool, numbered);
    QFETCH(QByteArray, title);
    TWindowFixture f(QString(), false);
    TCrossWord &cw = f.CrossWord();
    numberWithClues(cw, Fixture, cp("Короткий вопрос"));
    cw.Numbered = numbered;
    cw.Title = title;
    cw.MoveCursor(1, 1, nullptr);
    const QString word = wordOf(cw);
    const QString name = dir.filePath(QStringLiteral("print.pdf"));
    QFile::remove(name);
    f.Prompts.PrintAnswers << true << true;
    f.Prompts.PrinterSetup = [name](QPrinter &printer) {
        pointAtPdf(printer, name);
        printer.setPageOrientation(QPageLayout::Landscape);
    };
    for (int run = 1; run <= 2; ++run) {
        f->SpeedButton27Click();
        QCOMPARE(f.Prompts.PrintDialogs, run);
        QVERIFY2(f.Prompts.Messages.isEmpty(), qPrintable(f.Prompts.Messages.join(u'\n')));
        QCOMPARE(pdfPages(name), 1);
        const QSizeF page = pdfPageSize(name);
        QCOMPARE(page, QSizeF(576, 792)); // 8 x 11 inches, portrait
        QVERIFY(atScreenValues(cw));
        QCOMPARE(wordOf(cw), word);
    }
}

// A clue text longer than a page: it leaves the grid's page and continues on
// as many pages as it needs, nothing cut off.
void TestUiOutput::printLongCluesContinue()
{
    // Every third column and row a wall: 702 two-letter entries, each with
    // a clue of 256 characters.
    QStringList rows;
    for (int r = 1; r <= 40; ++r) {
        QString line;
        for (int c = 1; c <= 40; ++c) {
            line += c % 3 == 0 || r % 3 == 0 ? QLatin1Char('#') : QLatin1Char('.');
        }
        rows << line;
    }
    TCrossWord cw;
    numberWithClues(cw, rows, QByteArray(255, char(0xE0)) + ' ');
    QCOMPARE(cw.Nomera->AcrossCount + cw.Nomera->DownCount, 702);
    QString error;
    PrintResult result;
    const QString name = dir.filePath(QStringLiteral("long.pdf"));
    {
        QPrinter printer(QPrinter::HighResolution);
        pointAtPdf(printer, name);
        QCOMPARE(printer.width(), 4800);
        QCOMPARE(printer.height(), 6600);
        QVERIFY2(printCrossword(cw, printer, &error, &result), qPrintable(error));
    }
    QCOMPARE(result.layout.l, 3);
    QCOMPARE(result.layout.clueSize, 4);
    // Some 180,000 characters in 4-point type on lines of 7.2 inches: about
    // 600 lines of 1/16 inch, 3 to 4 pages of 11 inches after the grid's.
    QVERIFY2(result.pages >= 4, qPrintable(QString::number(result.pages)));
    QCOMPARE(pdfPages(name), result.pages);
    QVERIFY(atScreenValues(cw));
}

// Several copies on a printer that cannot make them itself (a PDF file):
// each copy is printed whole.
void TestUiOutput::printCopies()
{
    TWindowFixture f(QString(), false);
    numberWithClues(f.CrossWord(), Fixture, cp("Вопрос"));
    const QString name = dir.filePath(QStringLiteral("copies.pdf"));
    f.Prompts.PrintAnswers << true;
    f.Prompts.PrinterSetup = [name](QPrinter &printer) {
        pointAtPdf(printer, name);
        printer.setCopyCount(3);
    };
    f->SpeedButton27Click();
    QVERIFY(f.Prompts.Messages.isEmpty());
    QVERIFY(!f->Printer().supportsMultipleCopies());
    QCOMPARE(pdfPages(name), 3);
}

// Printing that cannot start: the runtime's text, the fields back.
void TestUiOutput::printFailure()
{
    TWindowFixture f(QString(), false);
    numberWithClues(f.CrossWord(), Fixture, cp("Вопрос"));
    const QString name = dir.filePath(QStringLiteral("missing/print.pdf"));
    f.Prompts.PrintAnswers << true;
    f.Prompts.PrinterSetup = [name](QPrinter &printer) { pointAtPdf(printer, name); };
    f->SpeedButton27Click();
    QCOMPARE(f.Prompts.Messages, QStringList { QStringLiteral("File not found") });
    QVERIFY(!QFileInfo::exists(name));
    QVERIFY(atScreenValues(f.CrossWord()));
}

// A PDF that cannot be written whole, from the command line's export or the
// window's print to a file: the failure is told and the old file stays, with
// no temporary file left. A file-size limit stands in for a full disk (the
// PDF writer used to ignore the short writes and the cut file replaced the
// old one); the other row fails the final sync.
void TestUiOutput::pdfWriteFailureKeepsOldFile_data()
{
    QTest::addColumn<bool>("window");
    QTest::addColumn<bool>("sizeLimit");
    QTest::addColumn<QString>("error");
    QTest::newRow("export, full disk") << false << true << "Disk full";
    QTest::newRow("export, failing sync") << false << false << "I/O error 5";
    QTest::newRow("window, full disk") << true << true << "Disk full";
    QTest::newRow("window, failing sync") << true << false << "I/O error 5";
}

void TestUiOutput::pdfWriteFailureKeepsOldFile()
{
    QFETCH(bool, window);
    QFETCH(bool, sizeLimit);
    QFETCH(QString, error);
    QTemporaryDir folder;
    const QString name = folder.filePath(QStringLiteral("old.pdf"));
    {
        QFile old(name);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old printout");
    }
    TWindowFixture f(QString(), false);
    TCrossWord &cw = f.CrossWord();
    // Large enough to pass the file's buffer many times over.
    QStringList rows;
    for (int r = 1; r <= 30; ++r) {
        QString line;
        for (int c = 1; c <= 30; ++c) {
            line += c % 3 == 0 || r % 3 == 0 ? QLatin1Char('#') : QLatin1Char('.');
        }
        rows << line;
    }
    numberWithClues(
        cw, rows, cp("Вопрос, который займет в файле место: абвгдежзийклмнопрстуфхцчшщъыьэюя"));

    rlimit saved {};
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &saved), 0);
    auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    FileSyncFunction previousSync = nullptr;
    if (sizeLimit) {
        rlimit small = saved;
        small.rlim_cur = 16384;
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
    } else {
        previousSync = setFileSyncFunction([](int) {
            errno = EIO;
            return -1;
        });
    }
    QString text;
    bool written = false;
    if (window) {
        f.Prompts.PrintAnswers << true;
        f.Prompts.PrinterSetup = [name](QPrinter &printer) { pointAtPdf(printer, name); };
        f->SpeedButton27Click();
        text = f.Prompts.Messages.join(u'\n');
        written = f.Prompts.Messages.isEmpty();
    } else {
        written = exportPdf(cw, name, &text);
    }
    if (sizeLimit) {
        setrlimit(RLIMIT_FSIZE, &saved);
    } else {
        setFileSyncFunction(previousSync);
    }
    std::signal(SIGXFSZ, previousHandler);

    QVERIFY(!written);
    QCOMPARE(text, error);
    QCOMPARE(fileBytes(name), QByteArray("old printout"));
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList { "old.pdf" });
    QVERIFY(atScreenValues(cw));
}

// Enter pressed in the field closes the dialog with the focus still there;
// the closing used to normalise the size (35 became 40) before the export.
// The dialog also stands over the main window, like the others.
void TestUiOutput::enterKeyKeepsTheTypedSize()
{
    TWindowFixture f;
    QVERIFY(f.Active);
    TCrossWord &cw = f.CrossWord();
    setGrid(cw, Fixture);
    const QString name = dir.filePath(QStringLiteral("enter.bmp"));
    f.Prompts.SaveAnswers << name;
    QPoint dialogCentre;
    f.Prompts.DialogAnswers << answer<TForm5>([&dialogCentre](TForm5 &d) {
        d.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&d));
        dialogCentre = d.geometry().center();
        d.SpinEdit1->setFocus();
        d.SpinEdit1->SetText(QStringLiteral("35"));
        QTest::keyClick(d.SpinEdit1, Qt::Key_Return);
        QVERIFY(d.result() == QDialog::Accepted);
        // On the desktop the closing window takes the focus from the field.
        QFocusEvent out(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
        QApplication::sendEvent(d.SpinEdit1, &out);
    });
    f->SpeedButton13Click();

    QVERIFY2(f.Prompts.Messages.isEmpty(), qPrintable(f.Prompts.Messages.join(u'\n')));
    QImage picture;
    QVERIFY(picture.load(name));
    QCOMPARE(picture.size(), QSize(4 * 35, 3 * 35));
    QVERIFY((dialogCentre - f->geometry().center()).manhattanLength() <= 40);
}

QTEST_MAIN(TestUiOutput)
#include "tst_ui_output.moc"
