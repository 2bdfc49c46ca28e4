// The web page made off the window's thread: the progress dialog is up at
// once, the page is made from the crossword as it was when asked, Cancel
// writes nothing, and closing the window waits for the page.

#include "pagewriter.h"
#include "uifixture.h"

#include <QProgressBar>
#include <QProgressDialog>

using testutil::cp;

class TestPageWriter : public TSampleFileTest
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(writeSampleFiles()); }

    void pageFromTheCrosswordAsAsked()
    {
        TWindowFixture f;
        openThroughDialog(f, path("work.mcr"));
        f.Prompts.SaveAnswers << path("page.html");
        f.Prompts.DialogAnswers << optionsAnswer(true, true);
        bool shown = false;
        QString barName;
        bool writtenEarly = true;
        connect(
            &PageWriter::of(*f.Form), &PageWriter::started, this, [&](QProgressDialog *progress) {
                shown = progress->isVisible();
                if (auto *bar = progress->findChild<QProgressBar *>()) {
                    barName = bar->accessibleName();
                }
                writtenEarly = QFile::exists(path("page.html"));
                // The window goes on with its crossword meanwhile.
                f.CrossWord().Title = cp("Другое");
            });
        f->SpeedButton6Click();
        QVERIFY(shown);
        QCOMPARE(barName, utf("Ход создания веб-страницы"));
        QVERIFY(!writtenEarly);
        QVERIFY(f.Prompts.Messages.isEmpty());
        const QByteArray page = fileBytes(path("page.html"));
        QVERIFY(page.startsWith("<!DOCTYPE html>"));
        QVERIFY(page.contains(utf("Название").toUtf8()));
        QVERIFY(!page.contains(utf("Другое").toUtf8()));
        QVERIFY(page.contains("\"checkSum\":"));
    }

    // Cancel, or Esc in the progress dialog: nothing written, the old file
    // kept, no message; the window still closes cleanly after.
    void cancelKeepsTheOldFile_data()
    {
        QTest::addColumn<bool>("escape");
        QTest::newRow("Cancel") << false;
        QTest::newRow("Esc") << true;
    }

    void cancelKeepsTheOldFile()
    {
        QFETCH(bool, escape);
        {
            QFile old(path("old.html"));
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("old page");
        }
        TWindowFixture f;
        openThroughDialog(f, path("work.mcr"));
        f.Prompts.SaveAnswers << path("old.html");
        f.Prompts.DialogAnswers << optionsAnswer(true, true);
        connect(&PageWriter::of(*f.Form), &PageWriter::started, this,
            [escape](QProgressDialog *progress) {
                if (escape) {
                    QTest::keyClick(progress, Qt::Key_Escape);
                } else {
                    progress->cancel();
                }
            });
        f->SpeedButton6Click();
        QVERIFY(f.Prompts.Messages.isEmpty());
        QCOMPARE(fileBytes(path("old.html")), QByteArray("old page"));
        QVERIFY(f->close());
        // The page given up is not written later either.
        QCoreApplication::processEvents();
        QCOMPARE(fileBytes(path("old.html")), QByteArray("old page"));
    }

    // Closing the window while the page is made: the close waits until the
    // page is written whole, then the window closes.
    void closeWaitsForThePage()
    {
        TWindowFixture f;
        openThroughDialog(f, path("work.mcr"));
        f.Prompts.SaveAnswers << path("closing.html");
        f.Prompts.DialogAnswers << optionsAnswer(false, true);
        bool closedAtOnce = true;
        connect(&PageWriter::of(*f.Form), &PageWriter::started, this,
            [&](QProgressDialog *) { closedAtOnce = f->close(); });
        f->SpeedButton6Click();
        QVERIFY(!closedAtOnce);
        QVERIFY(fileBytes(path("closing.html")).startsWith("<!DOCTYPE html>"));
        QTRY_VERIFY(!f->isVisible());
    }

    // A page that cannot be written is reported, as every output's failure.
    void failureReported()
    {
        TWindowFixture f;
        openThroughDialog(f, path("work.mcr"));
        f.Prompts.SaveAnswers << path("missing/page.html");
        f.Prompts.DialogAnswers << optionsAnswer(true, true);
        f->SpeedButton6Click();
        QCOMPARE(f.Prompts.Messages, QStringList { "File not found" });
        QVERIFY(!QFile::exists(path("missing/page.html")));
    }
};

QTEST_MAIN(TestPageWriter)
#include "tst_ui_pagewriter.moc"
