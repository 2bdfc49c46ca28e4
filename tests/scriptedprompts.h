#pragma once

// A prompts object for widget tests: every question the window asks is
// recorded, and answered from queues the test fills beforehand. A question
// with an empty queue gets the default answer (No / cancelled / rejected).

#include "prompts.h"

#include <QDialog>
#include <QQueue>
#include <QStringList>

#include <functional>

class TScriptedPrompts : public TPrompts
{
public:
    // What was asked, in order.
    QStringList Messages;
    QStringList Confirmations;
    QList<TFileRequest> OpenRequests;
    QList<TFileRequest> SaveRequests;
    QStringList DialogsRun; // class names of the dialogs shown
    QStringList Opened; // shell targets
    int PrintDialogs = 0;

    // The answers.
    QQueue<TAnswer> ConfirmAnswers;
    QQueue<QString> OpenAnswers; // empty string = cancelled
    QQueue<QString> SaveAnswers;
    // Sets a dialog's controls and says whether it is accepted; no entry =
    // the dialog is closed as it stands (rejected).
    QQueue<std::function<bool(QDialog &)>> DialogAnswers;
    QQueue<bool> PrintAnswers;
    // Called with the printer a confirmed print dialog hands on (e.g. to
    // point it at a PDF file).
    std::function<void(QPrinter &)> PrinterSetup;
    bool ShellResult = true;

    void Message(QWidget *, const QString &Text) override { Messages << Text; }

    TAnswer Confirm(QWidget *, const QString &Text, bool AllowCancel) override
    {
        Confirmations << Text;
        if (ConfirmAnswers.isEmpty()) {
            return AllowCancel ? TAnswer::Cancel : TAnswer::No;
        }
        return ConfirmAnswers.dequeue();
    }

    QString OpenFileName(QWidget *, TFileRequest &Request) override
    {
        OpenRequests << Request;
        return OpenAnswers.isEmpty() ? QString() : OpenAnswers.dequeue();
    }

    QString SaveFileName(QWidget *, TFileRequest &Request) override
    {
        SaveRequests << Request;
        return SaveAnswers.isEmpty() ? QString()
                                     : withDefaultExt(SaveAnswers.dequeue(), Request.DefaultExt);
    }

    bool RunDialog(QDialog &Dialog) override
    {
        DialogsRun << QString::fromLatin1(Dialog.metaObject()->className());
        if (DialogAnswers.isEmpty()) {
            return false;
        }
        return DialogAnswers.dequeue()(Dialog);
    }

    bool PrintDialog(QWidget *, QPrinter &Printer) override
    {
        ++PrintDialogs;
        const bool ok = !PrintAnswers.isEmpty() && PrintAnswers.dequeue();
        if (ok && PrinterSetup) {
            PrinterSetup(Printer);
        }
        return ok;
    }

    bool ShellOpen(const QString &Target) override
    {
        Opened << Target;
        return ShellResult;
    }
};
