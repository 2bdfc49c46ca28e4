#include "authoringaids.h"

#include "crwprog.h"
#include "filldialog.h"
#include "gridstatsdialog.h"
#include "pictures.h"
#include "suggestions.h"
#include "symmetry.h"
#include "wordlists.h"

#include <QAction>
#include <QFrame>
#include <QKeySequence>
#include <QMenu>
#include <QToolButton>

#include <QHBoxLayout>
#include <functional>

void installAuthoringAids(TForm1 &Window)
{
    struct Aid
    {
        const char *name;
        const char *text;
        const char *hint;
        QKeySequence keys;
        std::function<void()> run;
    };
    TForm1 *window = &Window;
    const Aid aids[] = {
        { "suggest", "Слова", "Подходящие слова для текущего слова",
            QKeySequence(Qt::CTRL | Qt::Key_Space), [window] { showSuggestions(*window); } },
        { "fill", "Заполнить", "Заполнить пустые клетки словами из списков",
            QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F), [window] { showFillDialog(*window); } },
        { "wordlists", "Списки", "Списки слов", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_L),
            [window] {
                WordListDialog dialog(windowWordLists(), window->Prompts, window);
                window->Prompts.RunDialog(dialog);
            } },
        { "symmetry", "Симметрия", "Симметрия стенок: нет, 180°, зеркало, обе",
            QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_M),
            [window] { cycleWindowSymmetry(*window); } },
        { "statistics", "Статистика", "Статистика сетки",
            QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_I),
            [window] {
                // Made on first use, then kept: start-up does not need it.
                auto *stats = window->findChild<GridStatsDialog *>();
                if (!stats) {
                    stats = new GridStatsDialog(*window);
                }
                stats->show();
                stats->raise();
            } },
    };

    // One button of its own on the editor toolbar, before its closing
    // stretch, opens the aids as a menu: the toolbar keeps its width at the
    // window's start size. Each aid is also a window action with its
    // shortcut, so it works from the keyboard wherever the focus is.
    auto *group = new QFrame(Window.Panel1);
    group->setFrameStyle(QFrame::Panel | QFrame::Raised);
    auto *row = new QHBoxLayout(group);
    row->setContentsMargins(3, 3, 3, 3);
    row->setSpacing(0);
    auto *menu = new QMenu(group);
    for (const Aid &aid : aids) {
        auto *action = new QAction(QString::fromUtf8(aid.text), &Window);
        action->setObjectName(QLatin1String(aid.name));
        action->setShortcut(aid.keys);
        action->setShortcutContext(Qt::WindowShortcut);
        const QString tip = QStringLiteral("%1 (%2)").arg(
            QString::fromUtf8(aid.hint), aid.keys.toString(QKeySequence::NativeText));
        action->setToolTip(tip);
        action->setStatusTip(tip);
        QObject::connect(action, &QAction::triggered, &Window, aid.run);
        Window.addAction(action);
        menu->addAction(action);
    }
    auto *button = new QToolButton(group);
    button->setObjectName(QStringLiteral("aids"));
    button->setIcon(ToolbarIcon(QStringLiteral("aids"), false));
    button->setToolTip(QString::fromUtf8("Помощник автора: слова, заполнение, списки слов, "
                                         "симметрия, статистика"));
    button->setAccessibleName(QString::fromUtf8("Помощник автора"));
    // A click opens the menu under the button. The button holds no menu of
    // its own, so it draws no menu arrow and stays sized like the other
    // toolbar buttons without a style sheet (which would load the style
    // sheet engine at start-up).
    QObject::connect(button, &QToolButton::clicked, menu,
        [button, menu] { menu->popup(button->mapToGlobal(QPoint(0, button->height()))); });
    button->setFixedSize(28, 28);
    button->setIconSize(QSize(22, 22));
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    row->addWidget(button);
    if (auto *toolbar = qobject_cast<QHBoxLayout *>(Window.Panel1->layout())) {
        toolbar->insertWidget(toolbar->count() - 1, group);
    }
    setWindowSymmetry(Window, WallSymmetry::None);
}
