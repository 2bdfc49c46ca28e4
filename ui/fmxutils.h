#pragma once

#include <QString>

class TPrompts;

// Hands a file, a web address or a "mailto:" address to the desktop's opener,
// the whole text as it is, through Prompts (the desktop's own opener when
// Prompts is null). The result says whether the opener took it; callers show
// no message of their own when it did not.
bool ShellOpen(TPrompts *Prompts, const QString &FileName);

// The maker's web page and mail address, shown by the start menu and the
// About box.
QString makerWebPage();
QString makerMailAddress();
