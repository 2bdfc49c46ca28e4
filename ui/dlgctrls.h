#pragma once

// Controls of the dialogs: the spin field, the radio group and the link label.

#include <QAbstractSpinBox>
#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QStringList>

class QRadioButton;

// A field holding one whole number within MinValue..MaxValue. Its arrows and
// the Up and Down keys step it by 1 within the range. Typing accepts digits,
// "+", "-" and the decimal separator only, so a value outside the range can be
// typed; it is set to the nearer bound when the field loses the focus. Text
// that does not read as a whole number counts as MinValue.
class TSpinEdit : public QAbstractSpinBox
{
    Q_OBJECT
public:
    explicit TSpinEdit(QWidget *Parent = nullptr);

    int MinValue = 0;
    int MaxValue = 0;

    // The number the field stands for, always within MinValue..MaxValue.
    int Value() const;
    // Shows Value, set to the nearer bound when it lies outside the range.
    void SetValue(int Value);
    QString Text() const;
    // Puts Text into the field as typed, without any check.
    void SetText(const QString &Text);

    void stepBy(int Steps) override;

signals:
    // The field took the focus (before the focus handling of the field).
    void Enter();
    // The field lost the focus (before its value is set within the range).
    void Exit();

protected:
    StepEnabled stepEnabled() const override;
    QValidator::State validate(QString &Input, int &Position) const override;
    void focusInEvent(QFocusEvent *Event) override;
    void focusOutEvent(QFocusEvent *Event) override;
};

// A framed group of radio buttons, one of which is chosen; items are indexed
// from 0 in the order given.
class TRadioGroup : public QGroupBox
{
    Q_OBJECT
public:
    TRadioGroup(const QString &Caption, const QStringList &Items, QWidget *Parent = nullptr);

    int ItemIndex() const;
    // Chooses item Index without sending Click.
    void SetItemIndex(int Index);
    // The radio button of item Index.
    QRadioButton *Item(int Index) const;

signals:
    // The user clicked an item (with the mouse or by moving with the arrow keys).
    void Click();

private:
    QButtonGroup group;
};

// A label that shows an address as a link: hand cursor, and Click on a left
// mouse press.
class TLinkLabel : public QLabel
{
    Q_OBJECT
public:
    TLinkLabel(const QString &Text, const QColor &Colour, QWidget *Parent = nullptr);

signals:
    void Click();

protected:
    void mousePressEvent(QMouseEvent *Event) override;
};
