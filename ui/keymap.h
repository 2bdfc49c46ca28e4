#pragma once

#include <QtGlobal>

class QKeyEvent;

// Virtual-key codes as the crossword's key numbers use them: letters A..Z are
// 0x41..0x5A, digits 0x30..0x39, the punctuation keys of the Russian layout's
// letters 0xBA ; 0xBC , 0xBE . 0xDB [ 0xDD ] 0xDE ', arrows 37..40, Delete 46,
// Enter 13, Esc 27, F1 112. Letters go by the key, not by the character it
// types: a Cyrillic letter of the Russian layout gives the code of its key, so
// both "а" and "F" give 0x46; "ё" gives 0 (it types no letter). 0 = no code.
quint16 virtualKeyOf(const QKeyEvent &Event);

// The key number handed to the crossword: the virtual-key code plus 1000
// with Shift held, else plus 2000 with Ctrl held.
quint16 keyNumberOf(const QKeyEvent &Event);
