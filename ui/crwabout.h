#pragma once

#include <QDialog>

class QPushButton;
class TLinkLabel;
class TPrompts;

// The About box. Made once at start and kept for the run.
class TAboutBox : public QDialog
{
    Q_OBJECT
public:
    explicit TAboutBox(QWidget *Parent = nullptr);

    // Opens the links; null: the desktop's opener.
    TPrompts *Prompts = nullptr;

    TLinkLabel *Label4 = nullptr; // the maker's web page
    TLinkLabel *Label5 = nullptr; // the maker's mail address
    QPushButton *OKButton = nullptr;

    void Label4Click();
    void Label5Click();
};
