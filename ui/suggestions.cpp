#include "suggestions.h"

#include "crwprog.h"
#include "gridstep.h"
#include "prompts.h"
#include "wordlists.h"

#include "usersettings.h"
#include <QComboBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

SuggestionDialog::SuggestionDialog(const QString &Pattern,
    const std::vector<Suggestion> &Suggestions, const WordList &Words, WordLists &Lists,
    TPrompts &Prompts, QWidget *Parent)
    : QDialog(Parent)
    , pattern(Pattern)
    , lists(Lists)
    , prompts(Prompts)
{
    for (const Suggestion &s : Suggestions) {
        const int index = Words.find(s.Codes);
        rows.push_back(
            { s, WordList::textOf(s.Codes), index >= 0 ? Words.score(s.Codes.size(), index) : 0 });
    }
    setWindowTitle(QStringLiteral("Подходящие слова"));
    auto *layout = new QVBoxLayout(this);
    label = new QLabel(this);
    label->setWordWrap(true);
    layout->addWidget(label);

    UserSettings settings;
    auto *choices = new QHBoxLayout;
    auto *orderLabel = new QLabel(QStringLiteral("&Порядок:"), this);
    Order = new QComboBox(this);
    Order->addItems({ QStringLiteral("по баллам"), QStringLiteral("по алфавиту") });
    Order->setCurrentIndex(
        qBound(0, settings.value(QStringLiteral("suggestions/order")).toInt(), 1));
    orderLabel->setBuddy(Order);
    auto *minLabel = new QLabel(QStringLiteral("&Балл не ниже:"), this);
    MinScore = new QSpinBox(this);
    MinScore->setRange(0, 100);
    MinScore->setValue(settings.value(QStringLiteral("suggestions/minScore"), 0).toInt());
    minLabel->setBuddy(MinScore);
    choices->addWidget(orderLabel);
    choices->addWidget(Order);
    choices->addSpacing(12);
    choices->addWidget(minLabel);
    choices->addWidget(MinScore);
    choices->addStretch();
    layout->addLayout(choices);

    List = new QTreeWidget(this);
    List->setAccessibleName(QStringLiteral("Подходящие слова"));
    List->setRootIsDecorated(false);
    List->setHeaderLabels({ QStringLiteral("Слово"), QStringLiteral("Балл") });
    List->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    List->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    List->header()->setStretchLastSection(false);
    layout->addWidget(List);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    Ban = buttons->addButton(QStringLiteral("&Запретить слово"), QDialogButtonBox::ActionRole);
    Ban->setToolTip(QStringLiteral("Больше не предлагать это слово (список запретов)"));
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(Ban, &QPushButton::clicked, this, &SuggestionDialog::banSelected);
    connect(List, &QTreeWidget::itemActivated, this, &QDialog::accept);
    connect(Order, &QComboBox::currentIndexChanged, this, [this](int Index) {
        UserSettings().setValue(QStringLiteral("suggestions/order"), Index);
        refill();
    });
    connect(MinScore, &QSpinBox::valueChanged, this, [this](int Value) {
        UserSettings().setValue(QStringLiteral("suggestions/minScore"), Value);
        refill();
    });
    refill();
    List->setFocus();
    resize(340, 440);
}

void SuggestionDialog::refill()
{
    std::vector<const Row *> shown;
    for (const Row &row : rows) {
        if (row.score >= MinScore->value()) {
            shown.push_back(&row);
        }
    }
    const bool byScore = Order->currentIndex() == 0;
    // The words that fit their crossings first; then best-scored or
    // alphabetical, the alphabet settling equal scores.
    std::stable_sort(shown.begin(), shown.end(), [byScore](const Row *a, const Row *b) {
        if (a->suggestion.FitsCrossings != b->suggestion.FitsCrossings) {
            return a->suggestion.FitsCrossings;
        }
        if (byScore && a->score != b->score) {
            return a->score > b->score;
        }
        return a->text < b->text;
    });
    List->clear();
    for (const Row *row : shown) {
        auto *item = new QTreeWidgetItem(List);
        item->setText(
            0, row->text + (row->suggestion.FitsCrossings ? QString() : QStringLiteral("  *")));
        item->setText(1, QString::number(row->score));
        item->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
        item->setData(0, Qt::UserRole, row->suggestion.Codes);
        if (!row->suggestion.FitsCrossings) {
            item->setForeground(0, Qt::gray);
            item->setToolTip(0, QStringLiteral("Для пересекающего слова не останется вариантов"));
        }
    }
    if (List->topLevelItemCount() > 0) {
        List->setCurrentItem(List->topLevelItem(0));
    }
    Ban->setEnabled(List->topLevelItemCount() > 0);
    label->setText(QStringLiteral("Слово %1: найдено %2, показано %3. Помеченные * оставляют "
                                  "пересекающее слово без вариантов.")
                       .arg(pattern)
                       .arg(rows.size())
                       .arg(shown.size()));
}

QByteArray SuggestionDialog::chosen() const
{
    const QTreeWidgetItem *item = List->currentItem();
    return item ? item->data(0, Qt::UserRole).toByteArray() : QByteArray();
}

bool SuggestionDialog::banSelected()
{
    const QByteArray codes = chosen();
    if (codes.isEmpty()) {
        return false;
    }
    QString error;
    if (!lists.ban(codes, &error)) {
        prompts.Message(this, error);
        return false;
    }
    rows.erase(std::remove_if(rows.begin(), rows.end(),
                   [&](const Row &row) { return row.suggestion.Codes == codes; }),
        rows.end());
    refill();
    return true;
}

Slot currentEntry(const TForm1 &Window)
{
    const TCrossWord &crossword = *Window.CrossWord;
    if (!crossword.LettersMode || crossword.WordLeft == 0) {
        return Slot { true, 0, 0, 0 };
    }
    const bool across = crossword.WordTop == crossword.WordBottom;
    Slot slot;
    slot.Across = across;
    slot.Col = crossword.WordLeft;
    slot.Row = crossword.WordTop;
    slot.Length = across ? crossword.WordRight - crossword.WordLeft + 1
                         : crossword.WordBottom - crossword.WordTop + 1;
    return slot;
}

void showSuggestions(TForm1 &Window)
{
    const Slot entry = currentEntry(Window);
    if (entry.Length < 2) {
        Window.Prompts.Message(
            &Window, QStringLiteral("Слова подбираются в режиме букв: щелкните по клетке слова."));
        return;
    }
    QString error;
    WordLists &lists = windowWordLists();
    const WordList &words = lists.words(&error);
    if (!error.isEmpty()) {
        Window.Prompts.Message(&Window, error);
    }
    const FillGrid grid = FillGrid::fromCrossWord(*Window.CrossWord);
    QString pattern;
    for (const char code : patternOf(grid, entry)) {
        pattern += code == 0 ? QStringLiteral("?") : WordList::textOf(QByteArray(1, code));
    }
    SuggestionDialog dialog(
        pattern, suggestWords(grid, entry, words), words, lists, Window.Prompts, &Window);
    if (Window.Prompts.RunDialog(dialog)) {
        writeSuggestion(Window, dialog.chosen());
    }
}

bool writeSuggestion(TForm1 &Window, const QByteArray &Codes)
{
    const Slot entry = currentEntry(Window);
    if (entry.Length < 2 || Codes.size() != entry.Length) {
        return false;
    }
    const TCrossWord &crossword = *Window.CrossWord;
    std::vector<CellChange> changes;
    for (int p = 0; p < entry.Length; ++p) {
        const quint8 before = crossword.Cells[entry.colAt(p)][entry.rowAt(p)];
        const quint8 letter = quint8(Codes.at(p));
        if (before != EmptyCell && before != letter) {
            return false;
        }
        changes.push_back({ quint8(entry.colAt(p)), quint8(entry.rowAt(p)), before, letter });
    }
    applyGridStep(Window, changes, QStringLiteral("Слово %1").arg(WordList::textOf(Codes)));
    return true;
}
