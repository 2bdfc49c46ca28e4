#pragma once

// The web page of the window's crossword, made off the window's thread.

#include "htmlpage.h"

#include <QObject>
#include <QString>

#include <memory>

class QProgressDialog;
class QThread;
class TForm1;

// Makes the page from a copy of the crossword on a worker thread, while a
// progress dialog (shown at once) keeps the window waiting; its Cancel drops
// the page. The file is written only when the page is complete, whole and at
// once through the atomic writer, so an existing file stays as it was
// whenever nothing new is written.
//
// Closing the window while a page is being made waits for it: the close is
// put off until the page is on disk. A page cancelled but still being made
// in the background is waited for by the close and by the window's end.
class PageWriter : public QObject
{
    Q_OBJECT
public:
    explicit PageWriter(TForm1 &Window);
    ~PageWriter() override;

    // The window's writer, made on first use.
    static PageWriter &of(TForm1 &Window);

    // True when the page was written. False with *ErrorText saying why, or
    // with an empty *ErrorText when the user cancelled.
    bool write(const QString &FileName, const HtmlPageOptions &Options, QString *ErrorText);

    // Whether the window may close now. While a page is being made: false,
    // and the window closes by itself once it is written. Cancelled pages
    // still being made are waited for first.
    bool allowsClose();

signals:
    // The progress dialog is up: a page is being made.
    void started(QProgressDialog *Progress);

private:
    void waitForWorkers();

    TForm1 &window;
    bool writing = false;
    bool closeWhenDone = false;
    QList<QThread *> workers;
};

// PageWriter::of(Window).allowsClose() without making a writer for it.
bool pageWritingAllowsClose(TForm1 &Window);
