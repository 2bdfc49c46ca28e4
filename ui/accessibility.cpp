#include "accessibility.h"

#include "cp1251.h"
#include "crwprog.h"
#include "gridkeys.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPointer>
#include <QProgressBar>
#include <QProgressDialog>

namespace {

const char *const ViewProperty = "crosswordView";

QString utf(const char *Text)
{
    return QString::fromUtf8(Text);
}

QString directionText(bool Across)
{
    return utf(Across ? "по горизонтали" : "по вертикали");
}

TForm1 *formOf(QWidget *Widget)
{
    return qobject_cast<TForm1 *>(Widget->window());
}

// A read-only accessible text: the grid's cursor cell or a list's entries.
class TextView : public QAccessibleWidget, public QAccessibleTextInterface
{
public:
    TextView(QWidget *Widget, QAccessible::Role Role)
        : QAccessibleWidget(Widget, Role)
    { }

    virtual QString content() const = 0;

    void *interface_cast(QAccessible::InterfaceType Type) override
    {
        if (Type == QAccessible::TextInterface) {
            return static_cast<QAccessibleTextInterface *>(this);
        }
        return QAccessibleWidget::interface_cast(Type);
    }

    QString text(QAccessible::Text Kind) const override
    {
        if (Kind == QAccessible::Value) {
            return content();
        }
        return QAccessibleWidget::text(Kind);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.readOnly = true;
        s.multiLine = true;
        return s;
    }

    // QAccessibleTextInterface
    void selection(int, int *Start, int *End) const override { *Start = *End = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override { }
    void removeSelection(int) override { }
    void setSelection(int, int, int) override { }
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override { }
    QString text(int Start, int End) const override
    {
        const QString all = content();
        if (End < 0 || End > all.size()) {
            End = all.size();
        }
        Start = qBound(0, Start, int(End));
        return all.mid(Start, End - Start);
    }
    int characterCount() const override { return int(content().size()); }
    QRect characterRect(int) const override { return QRect(); }
    int offsetAtPoint(const QPoint &) const override { return -1; }
    void scrollToSubstring(int, int) override { }
    QString attributes(int Offset, int *Start, int *End) const override
    {
        *Start = *End = Offset;
        return QString();
    }
};

// The grid: the cursor cell. It stands for the window's own keyboard focus,
// which is where the grid's keys arrive.
class GridView : public TextView
{
public:
    explicit GridView(QWidget *Widget)
        : TextView(Widget, QAccessible::EditableText)
    { }

    QString content() const override
    {
        TForm1 *form = formOf(widget());
        if (!form || !form->CrossWord) {
            return QString();
        }
        // Walls mode has no cursor; the keyboard's frame stands in for it.
        const WallsFrame *frame = wallsFrameOf(*form);
        if (frame && frame->isShown() && !form->CrossWord->LettersMode) {
            return describeCell(*form->CrossWord, frame->col(), frame->row());
        }
        return describeCursorCell(*form->CrossWord);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = TextView::state();
        s.multiLine = false;
        s.focusable = true;
        TForm1 *form = formOf(widget());
        s.focused = form && form->hasFocus() && form->isActiveWindow();
        return s;
    }
};

// A number list: its entries.
class ClueListView : public TextView
{
public:
    ClueListView(QWidget *Widget, int List)
        : TextView(Widget, QAccessible::List)
        , list(List)
    { }

    QString content() const override
    {
        TForm1 *form = formOf(widget());
        return form && form->CrossWord ? describeEntries(*form->CrossWord, list) : QString();
    }

private:
    int list;
};

QAccessibleInterface *crosswordViews(const QString &, QObject *Object)
{
    auto *widget = qobject_cast<QWidget *>(Object);
    if (!widget) {
        return nullptr;
    }
    const QString view = widget->property(ViewProperty).toString();
    if (view == QLatin1String("grid")) {
        return new GridView(widget);
    }
    if (view == QLatin1String("across")) {
        return new ClueListView(widget, 1);
    }
    if (view == QLatin1String("down")) {
        return new ClueListView(widget, 2);
    }
    return nullptr;
}

// Tells assistive technology when the text of a view changed, and moves its
// focus onto the grid when the window takes the keyboard.
class Notifier : public QObject
{
public:
    Notifier(TForm1 &Form)
        : QObject(&Form)
        , form(Form)
    {
        watch(form.Image1);
        watch(form.Image2);
        watch(form.Image3);
        form.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override
    {
        // Without assistive technology listening nothing is told, and no
        // accessible interface is made for it.
        if (Watched == &form && Event->type() == QEvent::FocusIn && QAccessible::isActive()) {
            QAccessibleEvent focus(form.Image1, QAccessible::Focus);
            QAccessible::updateAccessibility(&focus);
        }
        return QObject::eventFilter(Watched, Event);
    }

private:
    void watch(TImage *Image)
    {
        QPointer<TImage> image(Image);
        auto last = std::make_shared<QString>();
        connect(Image, &TImage::Drawn, this, [image, last] {
            if (!image || !QAccessible::isActive()) {
                return;
            }
            QAccessibleInterface *view = QAccessible::queryAccessibleInterface(image);
            auto *text = view ? view->textInterface() : nullptr;
            if (!text) {
                return;
            }
            const QString now = text->text(0, -1);
            if (now == *last) {
                return;
            }
            QAccessibleTextUpdateEvent update(image, 0, *last, now);
            *last = now;
            QAccessible::updateAccessibility(&update);
        });
    }

    TForm1 &form;
};

} // namespace

QString describeCell(const TCrossWord &Crossword, int Col, int Row)
{
    const quint8 value = Crossword.Cells[Col][Row];
    const QString what = value == WallCell ? utf("стенка")
        : value == EmptyCell               ? utf("пусто")
                                           : QString(letterOfCode(value).toUpper());
    return utf("столбец %1, строка %2: %3").arg(Col).arg(Row).arg(what);
}

namespace {

// The word through (Col, Row) in one direction, by its entry's number when
// the lists know it ("5 по горизонтали"), else "слово по горизонтали"; empty
// when no word of two or more cells runs that way.
QString wordThrough(const TCrossWord &c, int Col, int Row, bool Across)
{
    const int dc = Across ? 1 : 0;
    const int dr = Across ? 0 : 1;
    // The border of walls keeps both walks inside the grid.
    const auto wall = [&c](int col, int row) { return c.Cells[col][row] == WallCell; };
    if (wall(Col - dc, Row - dr) && wall(Col + dc, Row + dr)) {
        return QString();
    }
    int col = Col;
    int row = Row;
    while (!wall(col - dc, row - dr)) {
        col -= dc;
        row -= dr;
    }
    quint16 index = 0;
    if (c.Numbered) {
        index = Across ? c.Nomera->FindAcross(quint8(col), quint8(row))
                       : c.Nomera->FindDown(quint8(col), quint8(row));
    }
    if (index == 0) {
        return utf("слово ") + directionText(Across);
    }
    const TNomer &entry = Across ? c.Nomera->Across[index] : c.Nomera->Down[index];
    return QString::number(entry.Number) + QLatin1Char(' ') + directionText(Across);
}

} // namespace

QString describeCursorCell(const TCrossWord &Crossword)
{
    const TCrossWord &c = Crossword;
    if (c.CursorCol == 0 || c.CursorRow == 0) {
        return utf("нет курсора");
    }
    QString result = describeCell(c, c.CursorCol, c.CursorRow);
    if (c.WordLeft != 0 && c.Cells[c.CursorCol][c.CursorRow] != WallCell) {
        // The highlighted word first, then the one crossing it here.
        const bool across = c.WordLeft != c.WordRight;
        result += QStringLiteral("; ") + wordThrough(c, c.CursorCol, c.CursorRow, across);
        const QString crossing = wordThrough(c, c.CursorCol, c.CursorRow, !across);
        if (!crossing.isEmpty()) {
            result += QStringLiteral(", ") + crossing;
        }
    }
    return result;
}

QString describeEntries(const TCrossWord &Crossword, int List)
{
    const TCrossWord &c = Crossword;
    if (!c.Numbered) {
        return utf("Вопросы отсутствуют.");
    }
    const int count = List == 1 ? c.Nomera->AcrossCount : c.Nomera->DownCount;
    if (count == 0) {
        // An empty list still says what it is.
        return utf(List == 1 ? "По горизонтали: нет вопросов" : "По вертикали: нет вопросов");
    }
    QStringList lines;
    for (int i = 1; i <= count; ++i) {
        const TNomer &entry = List == 1 ? c.Nomera->Across[i] : c.Nomera->Down[i];
        QString line = QString::number(entry.Number) + QLatin1Char(' ') + directionText(List == 1)
            + QStringLiteral(": ") + fromCp1251(entry.Clue);
        if (entry.Mark == 1) {
            line += QStringLiteral(" (+)");
        } else if (entry.Mark == 2) {
            line += QStringLiteral(" (?)");
        }
        lines << line;
    }
    return lines.join(QLatin1Char('\n'));
}

void installAccessibility(TForm1 &Form)
{
    static bool factoryInstalled = false;
    if (!factoryInstalled) {
        QAccessible::installFactory(crosswordViews);
        factoryInstalled = true;
    }
    Form.Image1->setProperty(ViewProperty, QStringLiteral("grid"));
    Form.Image2->setProperty(ViewProperty, QStringLiteral("across"));
    Form.Image3->setProperty(ViewProperty, QStringLiteral("down"));
    Form.Image1->setAccessibleName(utf("Сетка кроссворда"));
    Form.Image2->setAccessibleName(utf("По горизонтали"));
    Form.Image3->setAccessibleName(utf("По вертикали"));
    Form.Edit1->setAccessibleName(utf("Название кроссворда"));
    Form.Memo1->setAccessibleName(utf("Вопрос"));
    Form.ScrollBar1->setAccessibleName(utf("Прокрутка по горизонтали"));
    Form.ScrollBar2->setAccessibleName(utf("Прокрутка по вертикали"));
    for (QFrame *panel : { Form.Panel1, Form.Panel3 }) {
        for (TSpeedButton *button : panel->findChildren<TSpeedButton *>()) {
            button->setAccessibleName(button->toolTip());
            button->setAccessibleDescription(LongHintAt(button));
        }
    }
    Form.Panel1->setAccessibleName(utf("Панель автора"));
    Form.Panel3->setAccessibleName(utf("Панель разгадывания"));
    new Notifier(Form);
}

void nameProgressBar(QProgressDialog &Dialog, const QString &Name)
{
    if (auto *bar = Dialog.findChild<QProgressBar *>()) {
        bar->setAccessibleName(Name);
    }
}
