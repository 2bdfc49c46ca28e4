#include "gridstatsdialog.h"

#include "crwprog.h"
#include "uitext.h"
#include "wordlists.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

QString gridStatsText(const GridStats &Stats, bool ListsLoaded)
{
    QStringList lines;
    lines << QStringLiteral("Слов по горизонтали: %1, по вертикали: %2")
                 .arg(Stats.Across)
                 .arg(Stats.Down);
    if (Stats.Longest > 0) {
        QStringList perLength;
        for (const auto &[length, count] : Stats.PerLength) {
            perLength << QStringLiteral("%1 %2: %3")
                             .arg(length)
                             .arg(pluralForm(length, "буква", "буквы", "букв"))
                             .arg(count);
        }
        lines << QStringLiteral("Длина слов: от %1 до %2").arg(Stats.Shortest).arg(Stats.Longest);
        lines << perLength.join(QStringLiteral("; "));
    }
    lines << QStringLiteral("Стенок: %1 из %2 клеток (%3%)")
                 .arg(Stats.Walls)
                 .arg(Stats.Cells)
                 .arg(Stats.Cells ? 100.0 * Stats.Walls / Stats.Cells : 0.0, 0, 'f', 1);
    lines << QStringLiteral("Клеток только в одном слове: %1").arg(Stats.Unchecked);
    if (ListsLoaded) {
        QStringList unknown;
        for (const QByteArray &word : Stats.NotInList) {
            unknown << WordList::textOf(word);
        }
        lines << QStringLiteral("Готовых слов: %1, нет в списках: %2%3")
                     .arg(Stats.Complete)
                     .arg(unknown.size())
                     .arg(unknown.isEmpty() ? QString()
                                            : QStringLiteral(" (%1)").arg(unknown.join(", ")));
    }
    QString symmetry = QStringLiteral("нет");
    if (Stats.Rotate180 && Stats.Mirror) {
        symmetry = QStringLiteral("поворот на 180° и зеркальная");
    } else if (Stats.Rotate180) {
        symmetry = QStringLiteral("поворот на 180°");
    } else if (Stats.Mirror) {
        symmetry = QStringLiteral("зеркальная");
    }
    lines << QStringLiteral("Симметрия стенок: %1").arg(symmetry);
    return lines.join(QLatin1Char('\n'));
}

GridStatsDialog::GridStatsDialog(TForm1 &Window)
    : QDialog(&Window)
    , window(Window)
{
    setWindowTitle(QStringLiteral("Статистика сетки"));
    auto *layout = new QVBoxLayout(this);
    Text = new QLabel(this);
    Text->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    Text->setWordWrap(true);
    layout->addWidget(Text);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    // The grid changes through many paths; a light recount while the dialog
    // is shown keeps it current without hooks in each of them.
    timer = new QTimer(this);
    timer->setInterval(300);
    connect(timer, &QTimer::timeout, this, &GridStatsDialog::refresh);
    resize(380, 220);
}

void GridStatsDialog::refresh()
{
    WordLists &lists = windowWordLists();
    const GridStats stats = gridStats(FillGrid::fromCrossWord(*window.CrossWord), &lists.words());
    const QString text = gridStatsText(stats, true);
    if (Text->text() != text) {
        Text->setText(text);
    }
}

void GridStatsDialog::showEvent(QShowEvent *Event)
{
    refresh();
    timer->start();
    QDialog::showEvent(Event);
}

void GridStatsDialog::hideEvent(QHideEvent *Event)
{
    timer->stop();
    QDialog::hideEvent(Event);
}
