#include "adddiag.h"

#include "dlgctrls.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

TForm4::TForm4(QWidget *Parent)
    : QDialog(Parent)
{
    setWindowTitle(QString::fromUtf8("Добавление/удаление"));
    setFixedSize(247, 293);

    RadioGroup1 = new TRadioGroup(
        QString(), { QString::fromUtf8("Добавить"), QString::fromUtf8("Удалить") }, this);
    RadioGroup1->setGeometry(12, 8, 223, 64);
    // The groups have no captions: screen readers get names of their own.
    RadioGroup1->setAccessibleName(QString::fromUtf8("Действие"));

    QFont bold = font();
    bold.setBold(true);
    bold.setPixelSize(11);
    Label1 = new QLabel(QString::fromUtf8("Кол-во строк (столбцов)"), this);
    Label1->setFont(bold);
    Label1->setWordWrap(true);
    Label1->setGeometry(14, 80, 120, 34);
    SpinEdit1 = new TSpinEdit(this);
    SpinEdit1->MinValue = 0;
    SpinEdit1->MaxValue = 64 - CurWidth;
    SpinEdit1->SetValue(0);
    SpinEdit1->setGeometry(145, 85, 90, 24);
    Label1->setBuddy(SpinEdit1);

    RadioGroup2 = new TRadioGroup(QString(),
        { QString::fromUtf8("Слева"), QString::fromUtf8("Сверху"), QString::fromUtf8("Справа"),
            QString::fromUtf8("Снизу") },
        this);
    RadioGroup2->setGeometry(12, 122, 223, 116);
    RadioGroup2->setAccessibleName(QString::fromUtf8("Сторона"));

    Button1 = new QPushButton(QStringLiteral("OK"), this);
    Button1->setGeometry(30, 250, 84, 28);
    Button1->setDefault(true);
    Button2 = new QPushButton(QString::fromUtf8("Отмена"), this);
    Button2->setGeometry(133, 250, 84, 28);

    connect(RadioGroup1, &TRadioGroup::Click, this, &TForm4::RadioGroup1Click);
    connect(RadioGroup2, &TRadioGroup::Click, this, &TForm4::RadioGroup1Click);
    connect(SpinEdit1, &TSpinEdit::Enter, this, &TForm4::SpinEdit1Enter);
    connect(SpinEdit1, &TSpinEdit::Exit, this, &TForm4::SpinEdit1Exit);
    connect(Button1, &QPushButton::clicked, this, &TForm4::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm4::Button2Click);
}

// Destroying the dialog moves the focus out of its fields, whose exit
// handlers must not run on a dialog that is already half gone.
TForm4::~TForm4()
{
    SpinEdit1->disconnect(this);
}

int TForm4::Limit() const
{
    const bool add = RadioGroup1->ItemIndex() == 0;
    const int side = RadioGroup2->ItemIndex();
    const int size = side == 0 || side == 2 ? CurWidth : CurHeight;
    return qMax(0, add ? 64 - size : size - 2);
}

void TForm4::showEvent(QShowEvent *Event)
{
    QDialog::showEvent(Event);
    FormActivate();
}

void TForm4::FormActivate()
{
    RadioGroup1Click();
    if (QRadioButton *chosen = RadioGroup1->Item(RadioGroup1->ItemIndex())) {
        chosen->setFocus(Qt::OtherFocusReason);
    }
    Accepted = false;
}

void TForm4::RadioGroup1Click()
{
    SpinEdit1Enter();
    bool number = false;
    const int count = SpinEdit1->Text().trimmed().toInt(&number);
    if (number && count > SpinEdit1->MaxValue) {
        SpinEdit1->SetValue(SpinEdit1->MaxValue);
    }
}

void TForm4::SpinEdit1Enter()
{
    SpinEdit1->MaxValue = Limit();
}

void TForm4::SpinEdit1Exit()
{
    if (SpinEdit1->Text().isEmpty()) {
        SpinEdit1->SetValue(0);
    }
}

void TForm4::Button1Click()
{
    // The count may have been typed and confirmed with Enter without leaving
    // the field, or the side changed without a click: clamp it here.
    SpinEdit1Enter();
    SpinEdit1->SetValue(SpinEdit1->Value());
    if (SpinEdit1->Value() > 0) {
        Accepted = true;
    }
    done(Accepted ? QDialog::Accepted : QDialog::Rejected);
}

void TForm4::Button2Click()
{
    reject();
}
