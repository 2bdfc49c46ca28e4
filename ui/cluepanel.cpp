#include "cluepanel.h"

#include "clueaids.h"
#include "cp1251.h"
#include "crwprog.h"
#include "thesaurus.h"
#include "undo.h"
#include "usersettings.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QStandardPaths>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QString text(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

// The clue an item puts into the entry; items without one are headings and
// notes.
constexpr int ClueRole = Qt::UserRole;

const char *const AddOnSaveKey = "library/addOnSave";

// "1 раз", "2 раза", "5 раз".
QString timesText(int Count)
{
    const int lastTwo = Count % 100;
    const int last = Count % 10;
    const bool few = last >= 2 && last <= 4 && (lastTwo < 12 || lastTwo > 14);
    return QStringLiteral("%1 %2").arg(Count).arg(text(few ? "раза" : "раз"));
}

QListWidgetItem *heading(QListWidget *List, const QString &Text)
{
    auto *item = new QListWidgetItem(Text, List);
    QFont bold = List->font();
    bold.setBold(true);
    item->setFont(bold);
    item->setFlags(Qt::ItemIsEnabled);
    return item;
}

QListWidgetItem *note(QListWidget *List, const QString &Text)
{
    auto *item = new QListWidgetItem(Text, List);
    item->setForeground(QColor(96, 96, 96));
    item->setFlags(Qt::ItemIsEnabled);
    return item;
}

QListWidgetItem *choice(QListWidget *List, const QString &Shown, const QString &Clue)
{
    auto *item = new QListWidgetItem(Shown, List);
    item->setData(ClueRole, Clue);
    item->setToolTip(Shown);
    return item;
}

} // namespace

// ---------------------------------------------------------------------------
// The background writer

LibraryWriter::LibraryWriter(const QString &Path, QObject *Parent)
    : QThread(Parent)
    , path(Path)
{ }

LibraryWriter::~LibraryWriter()
{
    {
        QMutexLocker locker(&mutex);
        stopping = true;
        wake.wakeAll();
    }
    wait();
}

void LibraryWriter::add(const LibraryCrossword &Crossword)
{
    QMutexLocker locker(&mutex);
    queue.append(Crossword);
    working = true;
    wake.wakeAll();
}

void LibraryWriter::waitIdle()
{
    QMutexLocker locker(&mutex);
    while (working) {
        idle.wait(&mutex);
    }
}

void LibraryWriter::run()
{
    ClueLibrary library(path);
    bool toldOpened = false;
    for (;;) {
        LibraryCrossword job;
        {
            QMutexLocker locker(&mutex);
            while (queue.isEmpty() && !stopping) {
                working = false;
                idle.wakeAll();
                wake.wait(&mutex);
            }
            if (queue.isEmpty()) {
                break;
            }
            job = queue.takeFirst();
        }
        // A busy library is tried again with the next crossword.
        if (!library.isReady() && !library.open()) {
            emit problem(library.message());
            continue;
        }
        if (!toldOpened && !library.message().isEmpty()) {
            emit problem(library.message());
        }
        toldOpened = true;
        QString error;
        if (!library.add(job, &error)) {
            emit problem(text("Кроссворд не добавлен в библиотеку вопросов: %1").arg(error));
        }
    }
    QMutexLocker locker(&mutex);
    working = false;
    idle.wakeAll();
}

// ---------------------------------------------------------------------------
// The panel

CluePanel::CluePanel(TForm1 &Window)
    : QFrame(&Window)
    , LibraryPath(ClueLibrary::defaultPath())
    , ThesaurusPath(Thesaurus::defaultPath())
    , window(Window)
{
    setObjectName(QStringLiteral("cluePanel"));
    setFrameStyle(QFrame::NoFrame);
    hide();

    refreshTimer.setSingleShot(true);
    refreshTimer.setInterval(60);
    connect(&refreshTimer, &QTimer::timeout, this, &CluePanel::refresh);
    searchTimer.setSingleShot(true);
    searchTimer.setInterval(150);
    connect(&searchTimer, &QTimer::timeout, this, &CluePanel::refresh);
    connect(window.Memo1, &QPlainTextEdit::textChanged, this, &CluePanel::checkClue);

    // The commands, with the other authoring aids.
    auto *focusAction = new QAction(text("Вопросы из библиотеки"), &window);
    focusAction->setObjectName(QStringLiteral("cluePanelFocus"));
    focusAction->setShortcut(QKeySequence(Qt::Key_F4));
    connect(focusAction, &QAction::triggered, this, &CluePanel::focusList);
    auto *draftAction = new QAction(text("Черновик вопросов"), &window);
    draftAction->setObjectName(QStringLiteral("draftClues"));
    draftAction->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_E));
    draftAction->setToolTip(
        text("Заполнить пустые вопросы из библиотеки и словаря синонимов (Ctrl+Shift+E)"));
    connect(draftAction, &QAction::triggered, this, &CluePanel::draftAll);
    AddOnSaveAction = new QAction(text("Добавлять в библиотеку при сохранении"), &window);
    AddOnSaveAction->setObjectName(QStringLiteral("addOnSave"));
    AddOnSaveAction->setCheckable(true);
    // The setting is read when the menu opens or a save asks, not now.
    connect(AddOnSaveAction, &QAction::triggered, this, &CluePanel::setAddOnSave);
    for (QAction *action : { focusAction, draftAction }) {
        action->setShortcutContext(Qt::WindowShortcut);
        window.addAction(action);
    }
    if (auto *aids = window.findChild<QToolButton *>(QStringLiteral("aids"));
        aids && aids->menu()) {
        QMenu *menu = aids->menu();
        menu->addSeparator();
        menu->addAction(focusAction);
        menu->addAction(draftAction);
        menu->addAction(AddOnSaveAction);
        connect(
            menu, &QMenu::aboutToShow, this, [this] { AddOnSaveAction->setChecked(addOnSave()); });
    }
}

CluePanel::~CluePanel() = default;

void CluePanel::buildControls()
{
    Warning = new QLabel(this);
    Warning->setObjectName(QStringLiteral("clueWarning"));
    QPalette warningColours = Warning->palette();
    warningColours.setColor(QPalette::WindowText, QColor(160, 0, 0));
    Warning->setPalette(warningColours);
    QFont small = font();
    small.setPixelSize(11);
    Warning->setFont(small);
    Warning->setAccessibleName(text("Проверка вопроса"));

    Search = new QLineEdit(this);
    Search->setObjectName(QStringLiteral("clueSearch"));
    Search->setPlaceholderText(text("Поиск в библиотеке"));
    Search->setAccessibleName(text("Поиск по текстам вопросов библиотеки"));
    // Reached by a click or from the list: the window's keys stay the grid's.
    Search->setFocusPolicy(Qt::ClickFocus);
    Search->setFont(small);
    Search->setFixedWidth(150);

    List = new QListWidget(this);
    List->setObjectName(QStringLiteral("clueList"));
    List->setFont(small);
    List->setAccessibleName(text("Вопросы из библиотеки и идеи из словаря синонимов"));
    List->setAccessibleDescription(
        text("Enter или двойной щелчок ставит выбранный вопрос в текущий вопрос"));
    List->setToolTip(text("Прежние вопросы к этому ответу и идеи (F4; Enter - взять вопрос)"));
    // F4 or a click: the grid keeps the keyboard when the window starts.
    List->setFocusPolicy(Qt::ClickFocus);
    List->setUniformItemSizes(true);
    List->installEventFilter(this);
    Search->installEventFilter(this);

    auto *top = new QHBoxLayout;
    top->setContentsMargins(0, 0, 0, 0);
    top->addWidget(Warning, 1);
    top->addWidget(Search);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 2, 0, 2);
    column->setSpacing(2);
    column->addLayout(top);
    column->addWidget(List, 1);

    connect(Search, &QLineEdit::textChanged, this, [this] { searchTimer.start(); });
    connect(
        List, &QListWidget::itemActivated, this, [this](QListWidgetItem *item) { choose(item); });
}

int CluePanel::reservedHeight() const
{
    return isVisibleTo(&window) ? PanelHeight : 0;
}

void CluePanel::place(int ClientWidth, int ClientHeight)
{
    // Beside the memo: the same band at the bottom, from the grid's left edge.
    constexpr int GridLeft = 307;
    constexpr int StatusBarHeight = 20;
    setGeometry(GridLeft, ClientHeight - StatusBarHeight - PanelHeight,
        qMax(0, ClientWidth - GridLeft - 6), PanelHeight);
}

void CluePanel::entryChanged()
{
    const TCrossWord &c = *window.CrossWord;
    const bool shown = c.Numbered && c.Kind == "mcr";
    if (shown && !List) {
        buildControls();
    }
    if (shown != isVisibleTo(&window)) {
        setVisible(shown);
        window.FormResize();
    }
    if (!shown) {
        if (List) {
            List->clear();
            Warning->clear();
        }
        return;
    }
    checkClue();
    // Looked up once the window has settled: never while it starts (a
    // crossword named on the command line is shown before the library opens).
    refreshTimer.start(window.isVisible() ? 60 : 500);
}

QString CluePanel::currentAnswer() const
{
    const TCrossWord &c = *window.CrossWord;
    return entryAnswer(c, c.SelList, c.SelList == 1 ? c.SelAcross : c.SelDown);
}

void CluePanel::checkClue()
{
    if (!Warning || !isVisibleTo(&window)) {
        return;
    }
    const QString warning = clueWarning(currentAnswer(), window.GetMemoText());
    Warning->setText(warning.isEmpty() ? QString() : QStringLiteral("\u26A0 ") + warning);
}

ClueLibrary *CluePanel::library()
{
    if (!clueLibrary) {
        clueLibrary = std::make_unique<ClueLibrary>(LibraryPath);
    }
    if (clueLibrary->status() == ClueLibrary::Status::Closed
        || clueLibrary->status() == ClueLibrary::Status::Busy) {
        clueLibrary->open();
        if (!clueLibrary->message().isEmpty()) {
            tell(clueLibrary->message());
        }
    }
    return clueLibrary.get();
}

Thesaurus *CluePanel::thesaurus()
{
    if (!clueThesaurus) {
        clueThesaurus = std::make_unique<Thesaurus>(ThesaurusPath);
        if (!clueThesaurus->open()) {
            tell(clueThesaurus->errorText());
        }
    }
    return clueThesaurus.get();
}

void CluePanel::tell(const QString &Text)
{
    if (Text.isEmpty() || told.contains(Text)) {
        return;
    }
    told.insert(Text);
    notes << Text;
    window.StatusHint(Text);
}

void CluePanel::refresh()
{
    refreshTimer.stop();
    searchTimer.stop();
    if (!List || !isVisibleTo(&window)) {
        return;
    }
    if (!Search->text().trimmed().isEmpty()) {
        showSearch();
        return;
    }
    const QString answer = currentAnswer();
    List->clear();
    if (answer.isEmpty()) {
        note(List, text("Ответ еще не вписан в сетку."));
    } else {
        const QList<ClueUse> uses = library()->clues(answer);
        const QList<ThesaurusIdea> ideas = thesaurus()->ideas(answer);
        if (!uses.isEmpty()) {
            heading(List, text("Ваши вопросы к «%1»:").arg(answer.toUpper()));
            for (const ClueUse &use : uses) {
                const QString title = use.title.isEmpty() ? text("без названия") : use.title;
                choice(List,
                    QStringLiteral("%1   (%2, %3)").arg(use.clue, title, timesText(use.count)),
                    use.clue);
            }
        }
        if (!ideas.isEmpty()) {
            heading(List, text("Идеи из словаря синонимов:"));
            for (const ThesaurusIdea &idea : ideas) {
                choice(List,
                    idea.similar ? text("%1   (сходный термин)").arg(idea.text) : idea.text,
                    ideaAsClue(idea.text));
            }
        }
        if (uses.isEmpty() && ideas.isEmpty()) {
            note(List, text("К «%1» нет ни прежних вопросов, ни идей.").arg(answer.toUpper()));
        }
    }
    for (const QString &line : qAsConst(notes)) {
        note(List, line);
    }
    notes.clear();
    checkClue();
}

void CluePanel::showSearch()
{
    List->clear();
    const QList<ClueHit> hits = library()->search(Search->text(), 200);
    heading(List, hits.isEmpty() ? text("Ничего не найдено.") : text("Найдено в библиотеке:"));
    for (const ClueHit &hit : hits) {
        choice(List, QStringLiteral("%1: %2   (%3)").arg(hit.answer.toUpper(), hit.clue, hit.title),
            hit.clue);
    }
    for (const QString &line : qAsConst(notes)) {
        note(List, line);
    }
    notes.clear();
}

void CluePanel::focusList()
{
    if (!List || !isVisibleTo(&window)) {
        return;
    }
    window.commitEdits();
    refresh();
    List->setFocus(Qt::ShortcutFocusReason);
    if (!List->currentItem() || !(List->currentItem()->flags() & Qt::ItemIsSelectable)) {
        for (int i = 0; i < List->count(); ++i) {
            if (List->item(i)->flags() & Qt::ItemIsSelectable) {
                List->setCurrentRow(i);
                break;
            }
        }
    }
}

bool CluePanel::choose(QListWidgetItem *Item)
{
    TCrossWord &c = *window.CrossWord;
    if (!Item || !c.Numbered || c.Kind != "mcr") {
        return false;
    }
    QString clue = Item->data(ClueRole).toString();
    if (clue.isEmpty()) {
        return false;
    }
    // What the memo could hold: 255 characters of the files' code page.
    clue = clue.left(255);
    TNomer &entry = c.SelList == 1 ? c.Nomera->Across[c.SelAcross] : c.Nomera->Down[c.SelDown];
    {
        UndoStep step(*window.Undo, text("Подсказанный вопрос"));
        entry.Clue = toCp1251(clue);
    }
    window.SetMemoText(fromCp1251(entry.Clue));
    window.MarkChanged();
    return true;
}

void CluePanel::draftAll()
{
    window.commitEdits();
    TCrossWord &c = *window.CrossWord;
    if (c.Kind != "mcr" || !c.Numbered) {
        window.Prompts.Message(&window,
            text("Черновик вопросов делается для пронумерованного недоделанного кроссворда."));
        return;
    }
    DraftResult result;
    {
        UndoStep step(*window.Undo, text("Черновик вопросов"));
        result = draftClues(c, library(), thesaurus());
    }
    if (result.fromLibrary + result.fromThesaurus > 0) {
        const TNomer &entry
            = c.SelList == 1 ? c.Nomera->Across[c.SelAcross] : c.Nomera->Down[c.SelDown];
        window.SetMemoText(fromCp1251(entry.Clue));
        window.MarkChanged();
    }
    QString message = text("Вопросов из библиотеки: %1, из словаря синонимов: %2; "
                           "остались пустыми: %3.")
                          .arg(result.fromLibrary)
                          .arg(result.fromThesaurus)
                          .arg(result.leftEmpty);
    for (const QString &problem : qAsConst(notes)) {
        message += QLatin1Char('\n') + problem;
    }
    window.Prompts.Message(&window, message);
}

bool CluePanel::addOnSave() const
{
    if (addSetting < 0) {
        UserSettings settings;
        addSetting = settings.value(QLatin1String(AddOnSaveKey), true).toBool() ? 1 : 0;
    }
    return addSetting == 1;
}

void CluePanel::setAddOnSave(bool On)
{
    addSetting = On ? 1 : 0;
    AddOnSaveAction->setChecked(On);
    UserSettings settings;
    settings.setValue(QLatin1String(AddOnSaveKey), On);
}

void CluePanel::saved(const QString &FileName)
{
    const TCrossWord &c = *window.CrossWord;
    if (c.Kind != "mcr" || !c.Numbered || !addOnSave()) {
        return;
    }
    if (!libraryWriter) {
        libraryWriter = std::make_unique<LibraryWriter>(LibraryPath);
        connect(
            libraryWriter.get(), &LibraryWriter::problem, this,
            [this](const QString &problem) { tell(problem); }, Qt::QueuedConnection);
        libraryWriter->start(QThread::LowPriority);
    }
    // Taken from the crossword now; the thread works on the copy.
    libraryWriter->add(libraryCrossword(c, QFileInfo(FileName).absoluteFilePath()));
}

bool CluePanel::eventFilter(QObject *Watched, QEvent *Event)
{
    if (Event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(Event);
        if (key->key() == Qt::Key_Escape) {
            window.TakeFocus();
            return true;
        }
        if (Watched == Search
            && (key->key() == Qt::Key_Down || key->key() == Qt::Key_Return
                || key->key() == Qt::Key_Enter)) {
            refresh();
            focusList();
            return true;
        }
    }
    return QFrame::eventFilter(Watched, Event);
}
