// Word lists in the window: nothing is read at start-up, lists load on a
// thread of their own behind a progress dialog, the suggestions show and
// sort scores and ban words, the word-lists dialog lifts a ban.

#include "banlist.h"
#include "suggestions.h"
#include "uifixture.h"
#include "wordlists.h"

#include "usersettings.h"
#include <QComboBox>
#include <QListWidget>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTreeWidget>

using namespace testutil;

class TestWords : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void startUpReadsNoList();
    void loadsOffGuiThread();
    void suggestionScores();
    void liftBan();
    void emptyListRefused();

private:
    static QString textOf(const QByteArray &Bytes) { return QString::fromUtf8(Bytes); }
    QStringList rowsOf(const SuggestionDialog &Dialog) const;
    QTemporaryDir dir;
};

void TestWords::initTestCase()
{
    QVERIFY(dir.isValid());
    // The ban list and the settings live in temporary places.
    QStandardPaths::setTestModeEnabled(true);
    QFile::remove(banListFileName());
    UserSettings().clear();
    QFile file(dir.filePath(QStringLiteral("words.txt")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("кот;80\nкит;30\nкат\nток;0\nрак;20\n");
    file.close();
    windowWordLists().setFiles({ file.fileName() });
}

void TestWords::startUpReadsNoList()
{
    TWindowFixture window;
    QVERIFY(!windowWordLists().loaded());
}

void TestWords::loadsOffGuiThread()
{
    WordLists &lists = windowWordLists();
    QString error;
    const WordList &words = lists.words(&error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QVERIFY(lists.loadedOffGuiThread);
    QVERIFY(lists.progressShown);
    QCOMPARE(words.size(), 4); // ток scored 0
    QVERIFY(!words.contains(WordList::codesOf(QStringLiteral("ток"))));
}

QStringList TestWords::rowsOf(const SuggestionDialog &Dialog) const
{
    QStringList rows;
    for (int i = 0; i < Dialog.List->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *item = Dialog.List->topLevelItem(i);
        rows << item->text(0) + QLatin1Char(' ') + item->text(1);
    }
    return rows;
}

void TestWords::suggestionScores()
{
    TWindowFixture window;
    setGrid(window.CrossWord(), { "к.т" });
    window.CrossWord().Direction = 1;
    window.CrossWord().MoveCursor(2, 1, nullptr);
    QStringList byScore, alphabetical, aboveForty, afterBan;
    window.Prompts.DialogAnswers.enqueue([&](QDialog &Dialog) {
        auto &dialog = static_cast<SuggestionDialog &>(Dialog);
        byScore = rowsOf(dialog);
        dialog.Order->setCurrentIndex(1);
        alphabetical = rowsOf(dialog);
        dialog.MinScore->setValue(40);
        aboveForty = rowsOf(dialog);
        dialog.List->setCurrentItem(dialog.List->topLevelItem(0)); // кат
        dialog.banSelected();
        afterBan = rowsOf(dialog);
        return false;
    });
    showSuggestions(*window.Form);
    QCOMPARE(byScore, (QStringList { "кот 80", "кат 50", "кит 30" }));
    QCOMPARE(alphabetical, (QStringList { "кат 50", "кит 30", "кот 80" }));
    QCOMPARE(aboveForty, (QStringList { "кат 50", "кот 80" }));
    QCOMPARE(afterBan, (QStringList { "кот 80" }));
    // The choices are kept for the next time.
    QCOMPARE(UserSettings().value(QStringLiteral("suggestions/order")).toInt(), 1);
    QCOMPARE(UserSettings().value(QStringLiteral("suggestions/minScore")).toInt(), 40);
    // The ban is a line of the ban list, and the word is out of the lists.
    QFile banned(banListFileName());
    QVERIFY(banned.open(QIODevice::ReadOnly));
    QCOMPARE(textOf(banned.readAll()), QStringLiteral("кат;0\n"));
    QVERIFY(!windowWordLists().words().contains(WordList::codesOf(QStringLiteral("кат"))));
    QCOMPARE(gridOf(window.CrossWord()), QStringList { "к.т" });
}

void TestWords::liftBan()
{
    TScriptedPrompts prompts;
    WordListDialog dialog(windowWordLists(), prompts);
    QCOMPARE(dialog.Banned->count(), 1);
    QCOMPARE(dialog.Banned->item(0)->text(), QStringLiteral("кат"));
    QVERIFY(dialog.Lists->item(1)->text().startsWith(QStringLiteral("banned.txt")));
    QVERIFY(dialog.liftSelectedBan());
    QCOMPARE(dialog.Banned->count(), 0);
    QVERIFY(!dialog.LiftBan->isEnabled());
    QStringList banned;
    QVERIFY(readBanList(&banned));
    QVERIFY(banned.isEmpty());
    // The word is back with its score.
    const WordList &words = windowWordLists().words();
    const QByteArray codes = WordList::codesOf(QStringLiteral("кат"));
    QVERIFY(words.contains(codes));
    QCOMPARE(words.score(3, words.find(codes)), DefaultScore);
    QVERIFY(prompts.Messages.isEmpty());
}

void TestWords::emptyListRefused()
{
    QFile file(dir.filePath(QStringLiteral("nothing.txt")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("hello\n123\n");
    file.close();
    TScriptedPrompts prompts;
    WordListDialog dialog(windowWordLists(), prompts);
    const int words = windowWordLists().words().size();
    QVERIFY(!dialog.addList(file.fileName()));
    QCOMPARE(prompts.Messages.size(), 1);
    QVERIFY(prompts.Messages.first().contains(QStringLiteral("нет ни одного слова")));
    QCOMPARE(windowWordLists().words().size(), words);
}

QTEST_MAIN(TestWords)
#include "tst_ui_words.moc"
