#include "prompts.h"

#include <QDesktopServices>
#include <QDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QUrl>

TPrompts::~TPrompts() = default;

QString applicationTitle()
{
    return QString::fromUtf8("Зентарный Кроссворд");
}

QString qtFilter(const QString &Filter)
{
    const QStringList parts = Filter.split(QLatin1Char('|'));
    QStringList filters;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts.at(i + 1);
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        filters << parts.at(i) + QStringLiteral(" (") + patterns + QLatin1Char(')');
    }
    return filters.join(QStringLiteral(";;"));
}

QString withDefaultExt(const QString &FileName, const QString &DefaultExt)
{
    if (FileName.isEmpty() || DefaultExt.isEmpty() || !QFileInfo(FileName).suffix().isEmpty()) {
        return FileName;
    }
    return FileName + QLatin1Char('.') + DefaultExt.toLower();
}

std::unique_ptr<QMessageBox> makeMessageBox(QWidget *Parent, const QString &Text)
{
    // A message's line break may come as "\r\n"; shown and read out, it is
    // one line break.
    QString shown = Text;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    auto box = std::make_unique<QMessageBox>(
        QMessageBox::NoIcon, applicationTitle(), shown, QMessageBox::Ok, Parent);
    box->button(QMessageBox::Ok)->setText(QStringLiteral("OK"));
    return box;
}

std::unique_ptr<QMessageBox> makeConfirmationBox(
    QWidget *Parent, const QString &Text, bool AllowCancel)
{
    auto box = std::make_unique<QMessageBox>(
        QMessageBox::Question, QStringLiteral("Confirm"), Text, QMessageBox::NoButton, Parent);
    QPushButton *yes = box->addButton(QStringLiteral("&Yes"), QMessageBox::YesRole);
    QPushButton *no = box->addButton(QStringLiteral("&No"), QMessageBox::NoRole);
    QPushButton *cancel
        = AllowCancel ? box->addButton(QStringLiteral("Cancel"), QMessageBox::RejectRole) : nullptr;
    box->setDefaultButton(yes);
    box->setEscapeButton(cancel ? static_cast<QAbstractButton *>(cancel) : no);
    return box;
}

void TRealPrompts::Message(QWidget *Parent, const QString &Text)
{
    makeMessageBox(Parent, Text)->exec();
}

TAnswer TRealPrompts::Confirm(QWidget *Parent, const QString &Text, bool AllowCancel)
{
    const std::unique_ptr<QMessageBox> box = makeConfirmationBox(Parent, Text, AllowCancel);
    box->exec();
    switch (box->buttonRole(box->clickedButton())) {
    case QMessageBox::YesRole:
        return TAnswer::Yes;
    case QMessageBox::NoRole:
        return TAnswer::No;
    default:
        return AllowCancel ? TAnswer::Cancel : TAnswer::No;
    }
}

namespace {

QString runFileDialog(QWidget *parent, TFileRequest &request, bool save)
{
    QFileDialog dialog(parent);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setOption(QFileDialog::ReadOnly, false);
    const QStringList filters = qtFilter(request.Filter).split(QStringLiteral(";;"));
    dialog.setNameFilters(filters);
    if (request.FilterIndex >= 1 && request.FilterIndex <= filters.size()) {
        dialog.selectNameFilter(filters.at(request.FilterIndex - 1));
    }
    if (!request.DefaultExt.isEmpty()) {
        dialog.setDefaultSuffix(request.DefaultExt.toLower());
    }
    if (!request.FileName.isEmpty()) {
        dialog.selectFile(request.FileName);
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return QString();
    }
    request.FilterIndex = filters.indexOf(dialog.selectedNameFilter()) + 1;
    return withDefaultExt(dialog.selectedFiles().first(), request.DefaultExt);
}

} // namespace

QString TRealPrompts::OpenFileName(QWidget *Parent, TFileRequest &Request)
{
    return runFileDialog(Parent, Request, false);
}

QString TRealPrompts::SaveFileName(QWidget *Parent, TFileRequest &Request)
{
    return runFileDialog(Parent, Request, true);
}

bool TRealPrompts::RunDialog(QDialog &Dialog)
{
    return Dialog.exec() == QDialog::Accepted;
}

bool TRealPrompts::PrintDialog(QWidget *Parent, QPrinter &Printer)
{
    QPrintDialog dialog(&Printer, Parent);
    return dialog.exec() == QDialog::Accepted;
}

bool TRealPrompts::ShellOpen(const QString &Target)
{
    const QUrl url
        = Target.contains(QStringLiteral("://")) || Target.startsWith(QStringLiteral("mailto:"))
        ? QUrl(Target)
        : QUrl::fromLocalFile(Target);
    return QDesktopServices::openUrl(url);
}
