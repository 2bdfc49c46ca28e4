#pragma once

#include <QDialog>

// The the About box. Made once at start and kept for the run.
class TAboutBox : public QDialog
{
    Q_OBJECT
public:
    explicit TAboutBox(QWidget *Parent = nullptr);
};
