// The editor's clue panel: library clues and thesaurus ideas for the selected
// entry, choosing one as one undoable step, F4, the clue check beside the
// memo, drafting every empty clue as one step, adding saved crosswords in the
// background, and no panel in the solver.

#include "cluelibrary.h"
#include "cluepanel.h"
#include "uifixture.h"
#include "undo.h"

#include <QLabel>
#include <QListWidget>
#include <QStandardPaths>

using namespace testutil;

namespace {

// A thesaurus in its own format: "дом" with synonyms, a similar term and an
// antonym; "рот" with one synonym.
const char *const ThesaurusData = "UTF-8\n"
                                  "дом|3\n"
                                  "(синоним)|жилище|кров (прост.)\n"
                                  "(антоним)|улица\n"
                                  "(сходный термин)|здание\n"
                                  "рот|1\n"
                                  "(синоним)|уста\n";

QStringList itemTexts(const QListWidget *list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i) {
        texts << list->item(i)->text();
    }
    return texts;
}

QListWidgetItem *findItem(const QListWidget *list, const QString &start)
{
    for (int i = 0; i < list->count(); ++i) {
        if (list->item(i)->text().startsWith(start)) {
            return list->item(i);
        }
    }
    return nullptr;
}

} // namespace

class TestCluePanel : public TSampleFileTest
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void libraryCluesAndIdeas();
    void choosingIsOneStep();
    void keyboard();
    void clueCheckBesideTheMemo();
    void draftingIsOneStep();
    void savesAddedInBackground();
    void neverInTheSolver();

private:
    // A window whose panel uses this test's library and thesaurus, with
    // work.mcr (дом / а#о / рот) open.
    void openWork();
    std::unique_ptr<TWindowFixture> f;
    QString libraryPath() const { return path(QStringLiteral("lib/clues.sqlite")); }
};

void TestCluePanel::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    QVERIFY(writeSampleFiles());
    QFile data(path(QStringLiteral("th.dat")));
    QVERIFY(data.open(QIODevice::WriteOnly));
    data.write(ThesaurusData);
    data.close();
    // The index: where each headword's entry starts.
    const QByteArray bytes(ThesaurusData);
    QFile index(path(QStringLiteral("th.idx")));
    QVERIFY(index.open(QIODevice::WriteOnly));
    index.write("UTF-8\n2\n");
    for (const char *head : { "дом|", "рот|" }) {
        index.write(QByteArray(head) + QByteArray::number(bytes.indexOf(head)) + '\n');
    }
}

void TestCluePanel::init()
{
    QFile::remove(libraryPath());
    QFile::remove(libraryPath() + QStringLiteral("-wal"));
    QFile::remove(libraryPath() + QStringLiteral("-shm"));
    // Two earlier crosswords with clues for "дом".
    ClueLibrary library(libraryPath());
    QVERIFY(library.open());
    for (int i = 0; i < 2; ++i) {
        TCrossWord c;
        setGrid(c, { utf("дом#"), i == 0 ? utf("...#") : utf("..#.") });
        QVERIFY(c.AutoNumber(nullptr));
        c.Title = toCp1251(i == 0 ? utf("Старый") : utf("Новый"));
        c.Nomera->Across[1].Clue = cp("Крыша над головой");
        QVERIFY(library.add(libraryCrossword(c, QStringLiteral("/lib%1.mcr").arg(i))));
    }
    TCrossWord c;
    setGrid(c, { utf("дом#"), utf(".#..") });
    QVERIFY(c.AutoNumber(nullptr));
    c.Title = cp("Давний");
    c.Nomera->Across[1].Clue = cp("Жилое строение");
    QVERIFY(library.add(libraryCrossword(c, QStringLiteral("/lib2.mcr"))));
}

void TestCluePanel::cleanup()
{
    f.reset();
}

void TestCluePanel::openWork()
{
    f = std::make_unique<TWindowFixture>();
    QVERIFY(f->Form->Clues);
    f->Form->Clues->LibraryPath = libraryPath();
    f->Form->Clues->ThesaurusPath = path(QStringLiteral("th.dat"));
    QVERIFY(!f->Form->Clues->isVisible());
    openThroughDialog(*f, path(QStringLiteral("work.mcr")));
    QVERIFY(f->Form->Clues->isVisible());
    f->Form->Clues->refresh();
}

void TestCluePanel::libraryCluesAndIdeas()
{
    openWork();
    CluePanel &panel = *f->Form->Clues;
    // Across 1 is "дом": the library's clues newest first, each once with
    // its count and last title, then the ideas without notes or antonyms.
    QCOMPARE(itemTexts(panel.List),
        QStringList({ utf("Ваши вопросы к «ДОМ»:"), utf("Жилое строение   (Давний, 1 раз)"),
            utf("Крыша над головой   (Новый, 2 раза)"), utf("Идеи из словаря синонимов:"),
            utf("жилище"), utf("кров"), utf("здание   (сходный термин)") }));
    // The grid gave up rows to the panel.
    QVERIFY(f->Form->Image1->geometry().bottom() < panel.geometry().top());

    // The search field shows matches of the whole library instead.
    panel.Search->setText(utf("КРЫШ"));
    panel.refresh();
    QCOMPARE(itemTexts(panel.List),
        QStringList({ utf("Найдено в библиотеке:"), utf("ДОМ: Крыша над головой   (Новый)"),
            utf("ДОМ: Крыша над головой   (Старый)") }));
}

void TestCluePanel::choosingIsOneStep()
{
    openWork();
    CluePanel &panel = *f->Form->Clues;
    const QByteArray before = f->CrossWord().Nomera->Across[1].Clue;
    QVERIFY(!f->Form->SpeedButton8->isEnabled());
    QVERIFY(panel.choose(findItem(panel.List, utf("кров"))));
    QCOMPARE(fromCp1251(f->CrossWord().Nomera->Across[1].Clue), utf("Кров"));
    QCOMPARE(f->Form->GetMemoText(), utf("Кров"));
    QVERIFY(f->Form->SpeedButton8->isEnabled());
    // Headings carry no clue.
    QVERIFY(!panel.choose(panel.List->item(0)));

    f->Form->Undo->undo();
    QCOMPARE(f->CrossWord().Nomera->Across[1].Clue, before);
    QCOMPARE(f->Form->GetMemoText(), fromCp1251(before));
    QVERIFY(!f->Form->SpeedButton8->isEnabled());
}

void TestCluePanel::keyboard()
{
    openWork();
    CluePanel &panel = *f->Form->Clues;
    QTest::keyClick(f->Form.get(), Qt::Key_F4);
    QVERIFY(panel.List->hasFocus());
    QCOMPARE(panel.List->currentItem()->text(), utf("Жилое строение   (Давний, 1 раз)"));
    QTest::keyClick(panel.List, Qt::Key_Return);
    QCOMPARE(fromCp1251(f->CrossWord().Nomera->Across[1].Clue), utf("Жилое строение"));
    QTest::keyClick(panel.List, Qt::Key_Escape);
    QVERIFY(!panel.List->hasFocus());
    QVERIFY(!panel.List->accessibleName().isEmpty());
}

void TestCluePanel::clueCheckBesideTheMemo()
{
    openWork();
    CluePanel &panel = *f->Form->Clues;
    QVERIFY(panel.Warning->text().isEmpty());
    f->Form->Memo1->setPlainText(utf("Мой дом - моя крепость"));
    QVERIFY(!panel.Warning->text().isEmpty());
    f->Form->Memo1->setPlainText(utf("Крепость"));
    QVERIFY(panel.Warning->text().isEmpty());
}

void TestCluePanel::draftingIsOneStep()
{
    openWork();
    TCrossWord &c = f->CrossWord();
    // work.mcr: across дом, рот; down дар, мот. Empty all but down 1.
    QCOMPARE(c.Nomera->AcrossCount, quint16(2));
    QCOMPARE(c.Nomera->DownCount, quint16(2));
    c.Nomera->Across[1].Clue.clear();
    c.Nomera->Across[2].Clue = defaultAcrossClue(c.Nomera->Across[2].Number);
    c.Nomera->Down[2].Clue.clear();
    const QByteArray written = c.Nomera->Down[1].Clue;
    f->Form->Undo->clear();

    f->Form->Clues->draftAll();
    QCOMPARE(fromCp1251(c.Nomera->Across[1].Clue), utf("Жилое строение"));
    QCOMPARE(fromCp1251(c.Nomera->Across[2].Clue), utf("Уста"));
    QCOMPARE(c.Nomera->Down[1].Clue, written);
    QVERIFY(c.Nomera->Down[2].Clue.isEmpty()); // "мот": neither source knows it
    QCOMPARE(f->Prompts.Messages.last(),
        utf("Вопросов из библиотеки: 1, из словаря синонимов: 1; остались пустыми: 1."));
    QCOMPARE(f->Form->Undo->Stack().count(), 1);
    QVERIFY(f->Form->SpeedButton8->isEnabled());

    f->Form->Undo->undo();
    QVERIFY(c.Nomera->Across[1].Clue.isEmpty());
    QCOMPARE(c.Nomera->Across[2].Clue, defaultAcrossClue(c.Nomera->Across[2].Number));
    QCOMPARE(c.Nomera->Down[1].Clue, written);

    // Not for a crossword without numbers.
    c.Numbered = false;
    f->Form->Clues->draftAll();
    QVERIFY(f->Prompts.Messages.last().startsWith(utf("Черновик вопросов делается")));
}

void TestCluePanel::savesAddedInBackground()
{
    openWork();
    CluePanel &panel = *f->Form->Clues;
    QVERIFY(panel.addOnSave());
    QVERIFY(panel.choose(findItem(panel.List, utf("здание"))));
    f->Form->SpeedButton8Click(f->Form->SpeedButton8);
    QVERIFY(panel.writer());
    panel.writer()->waitIdle();
    {
        ClueLibrary library(libraryPath());
        QVERIFY(library.open());
        QCOMPARE(library.newestClue(utf("дом")), utf("Здание"));
        QCOMPARE(library.stats().crosswords, 4);
    }

    // Turned off, a save adds nothing; the setting lasts.
    panel.setAddOnSave(false);
    QVERIFY(panel.choose(findItem(panel.List, utf("жилище"))));
    f->Form->SpeedButton8Click(f->Form->SpeedButton8);
    panel.writer()->waitIdle();
    {
        ClueLibrary library(libraryPath());
        QVERIFY(library.open());
        QCOMPARE(library.newestClue(utf("дом")), utf("Здание"));
    }
    {
        TWindowFixture other(QString(), false);
        QVERIFY(!other->Clues->addOnSave());
        other->Clues->setAddOnSave(true);
    }
}

void TestCluePanel::neverInTheSolver()
{
    openWork();
    openThroughDialog(*f, path(QStringLiteral("solve.crw")));
    CluePanel &panel = *f->Form->Clues;
    QVERIFY(!panel.isVisible());
    QCOMPARE(panel.reservedHeight(), 0);
    QTest::keyClick(f->Form.get(), Qt::Key_F4);
    QVERIFY(!panel.List->hasFocus());
    QCOMPARE(panel.List->count(), 0);
    // A solver's save is never added.
    f->Prompts.SaveAnswers << path(QStringLiteral("solved.crw"));
    f->Form->SpeedButton16->click();
    QVERIFY(QFileInfo::exists(path(QStringLiteral("solved.crw"))));
    QVERIFY(!panel.writer());
}

QTEST_MAIN(TestCluePanel)
#include "tst_ui_cluepanel.moc"
