#include "dlgctrls.h"

#include <QLineEdit>
#include <QLocale>
#include <QMouseEvent>
#include <QRadioButton>
#include <QVBoxLayout>

TSpinEdit::TSpinEdit(QWidget *Parent)
    : QAbstractSpinBox(Parent)
{
    SetText(QStringLiteral("0"));
}

int TSpinEdit::Value() const
{
    bool ok = false;
    const int value = Text().trimmed().toInt(&ok);
    if (!ok) {
        return MinValue;
    }
    return qBound(MinValue, value, qMax(MinValue, MaxValue));
}

void TSpinEdit::SetValue(int Value)
{
    SetText(QString::number(qBound(MinValue, Value, qMax(MinValue, MaxValue))));
}

QString TSpinEdit::Text() const
{
    return lineEdit()->text();
}

void TSpinEdit::SetText(const QString &Text)
{
    lineEdit()->setText(Text);
}

void TSpinEdit::stepBy(int Steps)
{
    SetValue(Value() + Steps);
    selectAll();
}

QAbstractSpinBox::StepEnabled TSpinEdit::stepEnabled() const
{
    if (isReadOnly()) {
        return StepNone;
    }
    const int value = Value();
    // A typed value outside the range steps back into it either way.
    if (Text().trimmed() != QString::number(value)) {
        return StepUpEnabled | StepDownEnabled;
    }
    StepEnabled result = StepNone;
    if (value < MaxValue) {
        result |= StepUpEnabled;
    }
    if (value > MinValue) {
        result |= StepDownEnabled;
    }
    return result;
}

QValidator::State TSpinEdit::validate(QString &Input, int &Position) const
{
    Q_UNUSED(Position);
    const QString separator = locale().decimalPoint();
    for (const QChar c : Input) {
        if (!c.isDigit() && c != QLatin1Char('+') && c != QLatin1Char('-')
            && !separator.contains(c)) {
            return QValidator::Invalid;
        }
    }
    // Anything made of those characters may stand in the field; the range is
    // enforced when the field is left.
    return QValidator::Acceptable;
}

void TSpinEdit::focusInEvent(QFocusEvent *Event)
{
    emit Enter();
    QAbstractSpinBox::focusInEvent(Event);
}

void TSpinEdit::focusOutEvent(QFocusEvent *Event)
{
    QAbstractSpinBox::focusOutEvent(Event);
    emit Exit();
    const QString normal = QString::number(Value());
    if (Text() != normal) {
        SetText(normal);
    }
}

TRadioGroup::TRadioGroup(const QString &Caption, const QStringList &Items, QWidget *Parent)
    : QGroupBox(Caption, Parent)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(8, 4, 8, 4);
    column->setSpacing(2);
    for (int i = 0; i < Items.size(); ++i) {
        auto *button = new QRadioButton(Items.at(i), this);
        group.addButton(button, i);
        column->addWidget(button);
    }
    if (!Items.isEmpty()) {
        group.button(0)->setChecked(true);
    }
    connect(&group, &QButtonGroup::idClicked, this, [this] { emit Click(); });
}

int TRadioGroup::ItemIndex() const
{
    return group.checkedId();
}

void TRadioGroup::SetItemIndex(int Index)
{
    if (QAbstractButton *button = group.button(Index)) {
        button->setChecked(true);
    }
}

QRadioButton *TRadioGroup::Item(int Index) const
{
    return qobject_cast<QRadioButton *>(group.button(Index));
}

TLinkLabel::TLinkLabel(const QString &Text, const QColor &Colour, QWidget *Parent)
    : QLabel(Text, Parent)
{
    QFont bold = font();
    bold.setBold(true);
    setFont(bold);
    QPalette colours = palette();
    colours.setColor(QPalette::WindowText, Colour);
    setPalette(colours);
    setCursor(Qt::PointingHandCursor);
}

void TLinkLabel::mousePressEvent(QMouseEvent *Event)
{
    if (Event->button() == Qt::LeftButton) {
        emit Click();
        return;
    }
    QLabel::mousePressEvent(Event);
}
