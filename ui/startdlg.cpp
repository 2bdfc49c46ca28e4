#include "startdlg.h"

#include "dlgctrls.h"
#include "fmxutils.h"
#include "pictures.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QToolButton>
#include <QUrl>

bool StartMenuPending = true;

TForm8::TForm8(QWidget *Parent)
    : QDialog(Parent)
{
    setWindowTitle(QString::fromUtf8("Стартовое меню"));
    setFixedSize(328, 250);
    FormCreate();
}

void TForm8::FormCreate()
{
    QFont title = font();
    title.setBold(true);
    title.setPixelSize(14);
    QFont plain = font();
    plain.setPixelSize(11);
    QFont bold = plain;
    bold.setBold(true);

    struct Item
    {
        QToolButton **button;
        const char *picture;
        const char *title;
        const char *explanation;
        void (TForm8::*handler)();
    };
    const Item items[] = {
        { &SpeedButton1, "start_solve", "Разгадывание", "Открытие кроссворда для\nразгадывания",
            &TForm8::SpeedButton1Click },
        { &SpeedButton2, "start_create", "Создание", "Создание нового\nкроссворда",
            &TForm8::SpeedButton2Click },
        { &SpeedButton3, "start_edit", "Редактирование",
            "Открытие и редактирование\nнедоделанного кроссворда", &TForm8::SpeedButton3Click },
    };
    int top = 8;
    for (const Item &item : items) {
        auto *button = new QToolButton(this);
        button->setGeometry(8, top, 97, 57);
        // The pictures take olive as their transparent colour (Picture does).
        const QPixmap picture = Picture(QLatin1String(item.picture), QSize(89, 49));
        button->setIcon(QIcon(picture));
        button->setIconSize(picture.size().boundedTo(QSize(91, 51)));
        button->setToolTip(QString::fromUtf8(item.title));
        // A picture button has no text of its own: a screen reader names it
        // by its title and explains it by the lines beside it.
        button->setAccessibleName(QString::fromUtf8(item.title));
        button->setAccessibleDescription(
            QString::fromUtf8(item.explanation).replace(QLatin1Char('\n'), QLatin1Char(' ')));
        button->setFocusPolicy(Qt::StrongFocus);
        connect(button, &QToolButton::clicked, this, item.handler);
        *item.button = button;

        auto *heading = new QLabel(QString::fromUtf8(item.title), this);
        heading->setFont(title);
        heading->setGeometry(116, top + 4, 204, 20);
        auto *lines = new QLabel(QString::fromUtf8(item.explanation), this);
        lines->setFont(plain);
        lines->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        lines->setGeometry(116, top + 26, 204, 30);
        top += 64;
    }

    auto *line = new QFrame(this);
    line->setFrameStyle(QFrame::HLine | QFrame::Sunken);
    line->setGeometry(8, top + 2, 312, 4);

    auto *catalogue = new QLabel(QString::fromUtf8("Каталог кроссвордов к этой программе"), this);
    catalogue->setFont(bold);
    catalogue->setGeometry(8, top + 10, 312, 16);
    auto *site = new QLabel(QString::fromUtf8("на нашем сайте "), this);
    site->setFont(bold);
    site->adjustSize();
    site->move(8, top + 28);
    Label12 = new TLinkLabel(QUrl(makerWebPage()).host(), Qt::blue, this);
    Label12->setFont(bold);
    Label12->adjustSize();
    Label12->move(8 + site->width(), top + 28);
    Label12->setToolTip(makerWebPage());
    connect(Label12, &TLinkLabel::Click, this, &TForm8::Label12Click);

    Choice = 0;
    SpeedButton1->setFocus();
}

void TForm8::keyPressEvent(QKeyEvent *Event)
{
    // Enter presses the button that holds the keyboard, as Space does.
    const bool enter = Event->key() == Qt::Key_Return || Event->key() == Qt::Key_Enter;
    if (enter && Event->modifiers() == Qt::NoModifier) {
        for (QToolButton *button : { SpeedButton1, SpeedButton2, SpeedButton3 }) {
            if (button->hasFocus()) {
                button->click();
                return;
            }
        }
    }
    QDialog::keyPressEvent(Event);
}

void TForm8::SpeedButton1Click()
{
    Choice = 1;
    accept();
}

void TForm8::SpeedButton2Click()
{
    Choice = 2;
    accept();
}

void TForm8::SpeedButton3Click()
{
    Choice = 3;
    accept();
}

void TForm8::Label12Click()
{
    ShellOpen(Prompts, makerWebPage());
}
