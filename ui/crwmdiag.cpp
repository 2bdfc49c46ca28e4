#include "crwmdiag.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

TForm3::TForm3(QWidget *Parent)
    : QDialog(Parent)
{
    setWindowTitle(QString::fromUtf8("Параметры CRW"));
    setFixedSize(249, 238);

    QFont bold = font();
    bold.setBold(true);
    bold.setPixelSize(11);
    QFont plain = font();
    plain.setPixelSize(11);
    auto makeOption = [&](const char *caption, const char *explanation, int top) {
        auto *box = new QCheckBox(QString::fromUtf8(caption), this);
        box->setFont(bold);
        box->setGeometry(16, top, 220, 20);
        auto *lines = new QLabel(QString::fromUtf8(explanation), this);
        lines->setFont(plain);
        lines->setGeometry(36, top + 22, 200, 48);
        lines->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        return box;
    };
    CheckBox1 = makeOption("Контрольная сумма",
        "(У пользователя появится\nвозможность проверить, верно\nли разгадан кроссворд)", 14);
    CheckBox2 = makeOption(
        "Ответы", "(Пользователю можно будет\nсдаться и посмотреть ответы\nна ваш кроссворд)", 100);

    Button1 = new QPushButton(QStringLiteral("OK"), this);
    Button1->setGeometry(82, 194, 84, 28);
    Button1->setDefault(true);
    connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
}
