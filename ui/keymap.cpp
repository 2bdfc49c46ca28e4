#include "keymap.h"

#include <QKeyEvent>

namespace {

// Russian standard layout: the letter on each key, and the key's code.
struct CyrillicKey
{
    char16_t letter; // upper case, as Qt reports letter keys
    quint16 code;
};

constexpr CyrillicKey RussianLayout[] = { { u'А', 0x46 }, { u'Б', 0xBC }, { u'В', 0x44 },
    { u'Г', 0x55 }, { u'Д', 0x4C }, { u'Е', 0x54 }, { u'Ж', 0xBA }, { u'З', 0x50 }, { u'И', 0x42 },
    { u'Й', 0x51 }, { u'К', 0x52 }, { u'Л', 0x4B }, { u'М', 0x56 }, { u'Н', 0x59 }, { u'О', 0x4A },
    { u'П', 0x47 }, { u'Р', 0x48 }, { u'С', 0x43 }, { u'Т', 0x4E }, { u'У', 0x45 }, { u'Ф', 0x41 },
    { u'Х', 0xDB }, { u'Ц', 0x57 }, { u'Ч', 0x58 }, { u'Ш', 0x49 }, { u'Щ', 0x4F }, { u'Ь', 0x4D },
    { u'Ы', 0x53 }, { u'Ъ', 0xDD }, { u'Э', 0xDE }, { u'Ю', 0xBE }, { u'Я', 0x5A } };

// X keycodes (evdev code + 8) of the alphanumeric block on a standard
// keyboard, with the code of the key in that place. Used where the platform
// reports them, so that any active layout types by key position.
struct PhysicalKey
{
    quint32 scanCode;
    quint16 code;
};

constexpr PhysicalKey PhysicalKeys[]
    = { { 10, 0x31 }, { 11, 0x32 }, { 12, 0x33 }, { 13, 0x34 }, { 14, 0x35 }, { 15, 0x36 },
          { 16, 0x37 }, { 17, 0x38 }, { 18, 0x39 }, { 19, 0x30 }, { 20, 0xBD }, { 21, 0xBB },
          { 24, 0x51 }, { 25, 0x57 }, { 26, 0x45 }, { 27, 0x52 }, { 28, 0x54 }, { 29, 0x59 },
          { 30, 0x55 }, { 31, 0x49 }, { 32, 0x4F }, { 33, 0x50 }, { 34, 0xDB }, { 35, 0xDD },
          { 38, 0x41 }, { 39, 0x53 }, { 40, 0x44 }, { 41, 0x46 }, { 42, 0x47 }, { 43, 0x48 },
          { 44, 0x4A }, { 45, 0x4B }, { 46, 0x4C }, { 47, 0xBA }, { 48, 0xDE }, { 49, 0xC0 },
          { 51, 0xDC }, { 52, 0x5A }, { 53, 0x58 }, { 54, 0x43 }, { 55, 0x56 }, { 56, 0x42 },
          { 57, 0x4E }, { 58, 0x4D }, { 59, 0xBC }, { 60, 0xBE }, { 61, 0xBF } };

quint16 codeOfQtKey(int key)
{
    if (key >= Qt::Key_A && key <= Qt::Key_Z) {
        return quint16(0x41 + (key - Qt::Key_A));
    }
    if (key >= Qt::Key_0 && key <= Qt::Key_9) {
        return quint16(0x30 + (key - Qt::Key_0));
    }
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24) {
        return quint16(112 + (key - Qt::Key_F1));
    }
    for (const CyrillicKey &k : RussianLayout) {
        if (key == k.letter || key == QChar(k.letter).toLower().unicode()) {
            return k.code;
        }
    }
    switch (key) {
    case Qt::Key_Backspace:
        return 8;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return 9;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return 13;
    case Qt::Key_Escape:
        return 27;
    case Qt::Key_Space:
        return 32;
    case Qt::Key_PageUp:
        return 33;
    case Qt::Key_PageDown:
        return 34;
    case Qt::Key_End:
        return 35;
    case Qt::Key_Home:
        return 36;
    case Qt::Key_Left:
        return 37;
    case Qt::Key_Up:
        return 38;
    case Qt::Key_Right:
        return 39;
    case Qt::Key_Down:
        return 40;
    case Qt::Key_Insert:
        return 45;
    case Qt::Key_Delete:
        return 46;
    case Qt::Key_Semicolon:
    case Qt::Key_Colon:
        return 0xBA;
    case Qt::Key_Equal:
    case Qt::Key_Plus:
        return 0xBB;
    case Qt::Key_Comma:
    case Qt::Key_Less:
        return 0xBC;
    case Qt::Key_Minus:
    case Qt::Key_Underscore:
        return 0xBD;
    case Qt::Key_Period:
    case Qt::Key_Greater:
        return 0xBE;
    case Qt::Key_Slash:
    case Qt::Key_Question:
        return 0xBF;
    case Qt::Key_QuoteLeft:
    case Qt::Key_AsciiTilde:
        return 0xC0;
    case Qt::Key_BracketLeft:
    case Qt::Key_BraceLeft:
        return 0xDB;
    case Qt::Key_Backslash:
    case Qt::Key_Bar:
        return 0xDC;
    case Qt::Key_BracketRight:
    case Qt::Key_BraceRight:
        return 0xDD;
    case Qt::Key_Apostrophe:
    case Qt::Key_QuoteDbl:
        return 0xDE;
    default:
        return 0;
    }
}

} // namespace

quint16 virtualKeyOf(const QKeyEvent &Event)
{
    const int key = Event.key();
    // "ё" has no letter code whatever key it sits on.
    if (key == 0x401 || key == 0x451) {
        return 0;
    }
    const bool keypad = Event.modifiers() & Qt::KeypadModifier;
    if (!keypad && Event.nativeScanCode() != 0) {
        for (const PhysicalKey &k : PhysicalKeys) {
            if (k.scanCode == Event.nativeScanCode()) {
                return k.code;
            }
        }
    }
    return codeOfQtKey(key);
}

quint16 keyNumberOf(const QKeyEvent &Event)
{
    const quint16 code = virtualKeyOf(Event);
    const Qt::KeyboardModifiers modifiers = Event.modifiers();
    if (modifiers & Qt::ShiftModifier) {
        return quint16(code + 1000);
    }
    if (modifiers & Qt::ControlModifier) {
        return quint16(code + 2000);
    }
    return code;
}
