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

} // namespace

bool printCrossword(
    TCrossWord &CrossWord, QPrinter &Printer, QString *ErrorText, PrintResult *Result)
{
    installFontSubstitutions();
    Printer.setPageOrientation(QPageLayout::Portrait);
    // A PDF file is drawn in memory and written like every other file: the
    // printer itself would leave a cut file on a full disk and say nothing.
    // A PDF file cannot make copies itself: each copy is pages of its own.
    if (Printer.outputFormat() == QPrinter::PdfFormat && !Printer.outputFileName().isEmpty()) {
        PdfSettings settings;
        settings.layout = Printer.pageLayout();
        settings.resolution = Printer.resolution();
        settings.copies = qMax(1, Printer.copyCount());
        settings.title = Printer.docName();
        settings.creator = Printer.creator();
        PrintResult result;
        result.copies = settings.copies;
        if (!writePdf(CrossWord, Printer.outputFileName(), settings, ErrorText, &result.pages,
                &result.layout)) {
            return false;
        }
        if (Result) {
            *Result = result;
        }
        return true;
    }
    QPainter painter;
    errno = 0;
    if (!painter.begin(&Printer)) {
        const int error = errno;
        // A file that cannot be made tells why; a printer only that it failed.
        return failWith(ErrorText,
            Printer.outputFileName().isEmpty() ? QStringLiteral("Printer selected is not valid")
                                               : ioErrorText(error != 0 ? error : EIO));
    }
    // A printer that cannot make copies itself gets each copy as pages of its
    // own.
    const int copies = Printer.supportsMultipleCopies() ? 1 : qMax(1, Printer.copyCount());
    int pages = 0;
    if (!drawPrintout(CrossWord, Printer, painter, copies, pages, ErrorText)) {
        return false;
    }
    if (!painter.end()) {
        return failWith(ErrorText, QStringLiteral("Printer error"));
    }
    if (Result) {
        *Result
            = { layoutPage(CrossWord.Width, CrossWord.Height, CrossWord.Numbered, Printer.width(),
                    Printer.height(), Printer.logicalDpiX(), Printer.logicalDpiY()),
                  pages, copies };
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
    if (dialog(Form5)) {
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
