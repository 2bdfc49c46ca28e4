#include "crwabout.h"

#include "dlgctrls.h"
#include "fmxutils.h"
#include "pictures.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QUrl>

TAboutBox::TAboutBox(QWidget *Parent)
    : QDialog(Parent)
{
    setWindowTitle(QString::fromUtf8("О программе"));
    setFixedSize(284, 281);

    auto *panel = new QFrame(this);
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setGeometry(8, 8, 268, 224);

    auto *picture = new QLabel(panel);
    picture->setPixmap(Picture(QStringLiteral("aboutbox"), QSize(64, 64)));
    picture->setGeometry(12, 12, 64, 64);
    picture->setAlignment(Qt::AlignCenter);

    QPalette fuchsia = palette();
    fuchsia.setColor(QPalette::WindowText, QColor(255, 0, 255));
    QFont small = font();
    small.setBold(true);
    small.setPixelSize(14);
    auto *name1 = new QLabel(QString::fromUtf8("Зентарный"), panel);
    name1->setFont(small);
    name1->setPalette(fuchsia);
    name1->setGeometry(88, 14, 170, 20);
    QFont large(QStringLiteral("Times New Roman Cyr"));
    large.setStyleHint(QFont::Serif);
    large.setBold(true);
    large.setPixelSize(23);
    auto *name2 = new QLabel(QString::fromUtf8("Кроссворд"), panel);
    name2->setFont(large);
    name2->setPalette(fuchsia);
    name2->setGeometry(88, 34, 170, 30);

    QFont plain = font();
    plain.setPixelSize(11);
    QFont bold = plain;
    bold.setBold(true);
    auto addLabel = [&](const QString &text, const QFont &f, int x, int y) {
        auto *label = new QLabel(text, panel);
        label->setFont(f);
        label->adjustSize();
        label->move(x, y);
        return label;
    };
    // A label followed on its line by a second one.
    auto addAfter = [&](QLabel *first, QLabel *second) {
        second->adjustSize();
        second->move(first->x() + first->width() + 6, first->y());
    };
    addLabel(QString::fromUtf8("Версия %1").arg(QLatin1String(ZCROSSWORD_VERSION)), plain, 88, 66);
    addLabel(QString::fromUtf8("Разработка: команда «Зентар»"), plain, 12, 92);
    addAfter(addLabel(QString::fromUtf8("Оформление программы :"), plain, 12, 116),
        addLabel(QString::fromUtf8("«Зентар»"), bold, 0, 0));
    addAfter(addLabel(QString::fromUtf8("Реализация алгоритма :"), plain, 12, 136),
        addLabel(QString::fromUtf8("«Зентар»"), bold, 0, 0));

    // The two links start in one column after the longer of their labels.
    QLabel *internet = addLabel(QString::fromUtf8("Интернет:"), plain, 12, 168);
    QLabel *mail = addLabel(QString::fromUtf8("E-Mail:"), plain, 12, 190);
    const int linkLeft = 12 + qMax(internet->width(), mail->width()) + 6;
    Label4 = new TLinkLabel(QUrl(makerWebPage()).host(), Qt::darkGreen, panel);
    Label4->setFont(bold);
    Label4->setToolTip(makerWebPage());
    Label4->adjustSize();
    Label4->move(linkLeft, internet->y());
    connect(Label4, &TLinkLabel::Click, this, &TAboutBox::Label4Click);
    Label5 = new TLinkLabel(makerMailAddress(), Qt::darkGreen, panel);
    Label5->setFont(bold);
    Label5->adjustSize();
    Label5->move(linkLeft, mail->y());
    connect(Label5, &TLinkLabel::Click, this, &TAboutBox::Label5Click);

    OKButton = new QPushButton(QStringLiteral("OK"), this);
    OKButton->setGeometry(100, 243, 84, 28);
    OKButton->setDefault(true);
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
}

void TAboutBox::Label4Click()
{
    ShellOpen(Prompts, makerWebPage());
}

void TAboutBox::Label5Click()
{
    ShellOpen(Prompts, QStringLiteral("mailto:") + makerMailAddress());
}
