// From a key event to the virtual-key code and the key number the crossword
// takes.

#include "crwclass.h"
#include "keymap.h"
#include "testutil.h"

#include <QKeyEvent>
#include <QtTest>

using namespace testutil;

namespace {

// Builds a press event whose native virtual key and native modifiers are both zero, so
// virtualKeyOf and keyNumberOf can learn only from the Qt key, the modifiers, the scan code and
// the text passed here. The text defaults to empty, as for keys that type nothing.
QKeyEvent keyEvent(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, quint32 scanCode = 0,
    const QString &text = QString())
{
    return QKeyEvent(QEvent::KeyPress, key, modifiers, scanCode, 0, 0, text);
}

} // namespace

// Data-driven cases: each _data slot fills a table, and the slot of the same name without the
// suffix runs once per row, fetching the columns by name.
class TestKeymap : public QObject
{
    Q_OBJECT

private slots:
    void virtualKey_data();
    void virtualKey();
    void everyLetterOfTheAlphabetTypesItself();
    void keyNumber_data();
    void keyNumber();
};

// Each row gives a Qt key, modifiers, a scan code and the expected virtual-key code. Rows with
// scan code 0 test the mapping by the key alone; rows with a nonzero scan code test that the key's
// position takes over.
void TestKeymap::virtualKey_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<quint32>("scanCode");
    QTest::addColumn<int>("code");

    const Qt::KeyboardModifiers none = Qt::NoModifier;
    QTest::newRow("Latin F") << int(Qt::Key_F) << none << 0u << 0x46;
    QTest::newRow("Latin A") << int(Qt::Key_A) << none << 0u << 0x41;
    QTest::newRow("Latin Z") << int(Qt::Key_Z) << none << 0u << 0x5A;
    // Cyrillic letters are given as raw Unicode code points, not Qt::Key values. Capital А gives
    // the same code as Latin F, the letter on the same key.
    QTest::newRow("Cyrillic А") << 0x410 << none << 0u << 0x46;
    // Lower-case code points map like capitals, so the mapping cannot rely on the event's key
    // being upper case.
    QTest::newRow("Cyrillic а, lower case") << 0x430 << none << 0u << 0x46;
    // Letters that sit on punctuation keys get that key's code, which the semicolon, bracket and
    // period rows below repeat for the punctuation itself.
    QTest::newRow("Cyrillic Ж on the ; key") << 0x416 << none << 0u << 0xBA;
    QTest::newRow("Cyrillic Х on the [ key") << 0x425 << none << 0u << 0xDB;
    QTest::newRow("Cyrillic Ю on the . key") << 0x42E << none << 0u << 0xBE;
    // Ё and ё give 0, the same result as a key with no code (see the Print row).
    QTest::newRow("Cyrillic Ё") << 0x401 << none << 0u << 0;
    QTest::newRow("Cyrillic ё") << 0x451 << none << 0u << 0;
    // "ё" sits on the ` key, which has a code of its own: the letter wins.
    QTest::newRow("Cyrillic Ё with its scan code") << 0x401 << none << 49u << 0;
    QTest::newRow("semicolon") << int(Qt::Key_Semicolon) << none << 0u << 0xBA;
    // Colon is the shifted semicolon and gives the same code, so a shifted punctuation key still
    // maps to its key.
    QTest::newRow("colon (Shift+;)") << int(Qt::Key_Colon) << none << 0u << 0xBA;
    QTest::newRow("bracket left") << int(Qt::Key_BracketLeft) << none << 0u << 0xDB;
    QTest::newRow("bracket right") << int(Qt::Key_BracketRight) << none << 0u << 0xDD;
    QTest::newRow("apostrophe") << int(Qt::Key_Apostrophe) << none << 0u << 0xDE;
    QTest::newRow("comma") << int(Qt::Key_Comma) << none << 0u << 0xBC;
    QTest::newRow("period") << int(Qt::Key_Period) << none << 0u << 0xBE;
    QTest::newRow("digit 1") << int(Qt::Key_1) << none << 0u << 0x31;
    QTest::newRow("digit 0") << int(Qt::Key_0) << none << 0u << 0x30;
    QTest::newRow("F1") << int(Qt::Key_F1) << none << 0u << 112;
    // Shift leaves the virtual key alone; modifiers only matter to keyNumberOf.
    QTest::newRow("Shift+F1") << int(Qt::Key_F1) << Qt::KeyboardModifiers(Qt::ShiftModifier) << 0u
                              << 112;
    QTest::newRow("F12") << int(Qt::Key_F12) << none << 0u << 123;
    QTest::newRow("Return") << int(Qt::Key_Return) << none << 0u << 13;
    // Keypad Enter gives Return's code 13, even with the keypad flag and a scan code set.
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << Qt::KeyboardModifiers(Qt::KeypadModifier)
                                  << 104u << 13;
    QTest::newRow("Escape") << int(Qt::Key_Escape) << none << 0u << 27;
    QTest::newRow("Backspace") << int(Qt::Key_Backspace) << none << 0u << 8;
    QTest::newRow("Tab") << int(Qt::Key_Tab) << none << 0u << 9;
    QTest::newRow("Space") << int(Qt::Key_Space) << none << 0u << 32;
    QTest::newRow("Left") << int(Qt::Key_Left) << none << 0u << 37;
    QTest::newRow("Up") << int(Qt::Key_Up) << none << 0u << 38;
    QTest::newRow("Right") << int(Qt::Key_Right) << none << 0u << 39;
    QTest::newRow("Down") << int(Qt::Key_Down) << none << 0u << 40;
    QTest::newRow("Delete") << int(Qt::Key_Delete) << none << 0u << 46;
    // Keypad keys without Num Lock: their scan codes are not letters.
    QTest::newRow("keypad Delete")
        << int(Qt::Key_Delete) << Qt::KeyboardModifiers(Qt::KeypadModifier) << 91u << 46;
    // Keypad arrows and Delete give the same codes as the main keys, and their scan codes must not
    // be read as the position of a letter.
    QTest::newRow("keypad Left") << int(Qt::Key_Left) << Qt::KeyboardModifiers(Qt::KeypadModifier)
                                 << 83u << 37;
    // A key absent from the mapping gives 0.
    QTest::newRow("a key without a code") << int(Qt::Key_Print) << none << 0u << 0;
    // Where the platform reports the key's position, the position decides:
    // the key in the place of F types "а" whatever letter the layout puts
    // there.
    QTest::newRow("position of F, any layout") << int(Qt::Key_Q) << none << 41u << 0x46;
    // Position wins over the key: Й reported at scan code 24 gives the code of Q. A shifted 1
    // (Exclam) reported at scan code 10 gives the code of the digit 1.
    QTest::newRow("position of Q, Cyrillic Й") << 0x419 << none << 24u << 0x51;
    QTest::newRow("position of ;, Cyrillic Ж") << 0x416 << none << 47u << 0xBA;
    QTest::newRow("position of 1") << int(Qt::Key_Exclam) << none << 10u << 0x31;
    // Non-letter keys reported with their own scan codes keep their usual codes, so the position
    // rule must not turn arrows or function keys into anything else.
    QTest::newRow("arrow by its own scan code") << int(Qt::Key_Right) << none << 114u << 39;
    QTest::newRow("F1 by its own scan code") << int(Qt::Key_F1) << none << 67u << 112;
}

void TestKeymap::virtualKey()
{
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(quint32, scanCode);
    QFETCH(int, code);

    // The result is cast to int so that QCOMPARE compares values of the same type.
    QCOMPARE(int(virtualKeyOf(keyEvent(key, modifiers, scanCode))), code);
}

// The keyboard's letters and the crossword's keyboard table must agree: each
// letter of the Russian layout, by its character and by its key's position,
// types that very letter.
void TestKeymap::everyLetterOfTheAlphabetTypesItself()
{
    // X keycodes of the Russian standard layout's letters, in alphabet order.
    const quint32 scanCodes[32] = { 41, 59, 40, 30, 46, 28, 47, 33, 56, 24, 27, 45, 55, 29, 44, 42,
        43, 54, 57, 26, 38, 34, 25, 53, 31, 32, 58, 39, 35, 48, 60, 52 };
    // Codes 1 to 32 name the crossword's letters. letterOfCode gives each code's character, and
    // scanCodes[code - 1] gives its key's position. KeyToLetter must give back the same code each
    // way, so the virtual-key table and the crossword's keyboard table agree letter by letter.
    for (quint8 code = 1; code <= 32; ++code) {
        const QChar letter = letterOfCode(code);
        // Qt reports letter keys by their upper-case value, so the key used is the letter's upper
        // case.
        const int key = letter.toUpper().unicode();
        QCOMPARE(TCrossWord::KeyToLetter(virtualKeyOf(keyEvent(key))), code);
        // The character's own code point is used as the key, covering events whose key carries
        // whatever case letterOfCode returns.
        QCOMPARE(TCrossWord::KeyToLetter(virtualKeyOf(keyEvent(letter.unicode()))), code);
        // With a scan code present, the position rule decides. This line checks the scanCodes
        // table against the position map for every letter.
        QCOMPARE(
            TCrossWord::KeyToLetter(virtualKeyOf(keyEvent(key, {}, scanCodes[code - 1]))), code);
    }
}

// The expected numbers show the scheme. A plain key gives its virtual-key code, Shift adds 1000
// and Ctrl adds 2000. For example, F gives 0x46 = 70, Shift+F gives 1070 and Ctrl+F gives 2070; F1
// gives 112 and Ctrl+F1 gives 2112.
void TestKeymap::keyNumber_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<int>("number");

    QTest::newRow("F") << int(Qt::Key_F) << Qt::KeyboardModifiers() << 0x46;
    QTest::newRow("Shift+F") << int(Qt::Key_F) << Qt::KeyboardModifiers(Qt::ShiftModifier) << 1070;
    QTest::newRow("Ctrl+F") << int(Qt::Key_F) << Qt::KeyboardModifiers(Qt::ControlModifier) << 2070;
    // With both Shift and Ctrl held, only 1000 is added, so Shift is the one that counts.
    QTest::newRow("Ctrl+Shift+F: Shift counts")
        << int(Qt::Key_F) << (Qt::ShiftModifier | Qt::ControlModifier) << 1070;
    QTest::newRow("Alt+F: Alt not examined")
        << int(Qt::Key_F) << Qt::KeyboardModifiers(Qt::AltModifier) << 0x46;
    QTest::newRow("Shift+Delete") << int(Qt::Key_Delete) << Qt::KeyboardModifiers(Qt::ShiftModifier)
                                  << 1046;
    QTest::newRow("Ctrl+Delete") << int(Qt::Key_Delete)
                                 << Qt::KeyboardModifiers(Qt::ControlModifier) << 2046;
    // The keypad flag adds nothing, so keypad Delete stays 46.
    QTest::newRow("keypad Delete: keypad is no modifier")
        << int(Qt::Key_Delete) << Qt::KeyboardModifiers(Qt::KeypadModifier) << 46;
    // Cyrillic А goes through the same virtual key as F, so Shift+А also gives 1070.
    QTest::newRow("Shift+Cyrillic А") << 0x410 << Qt::KeyboardModifiers(Qt::ShiftModifier) << 1070;
    QTest::newRow("Ctrl+F1") << int(Qt::Key_F1) << Qt::KeyboardModifiers(Qt::ControlModifier)
                             << 2112;
}

void TestKeymap::keyNumber()
{
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(int, number);

    const int result = keyNumberOf(keyEvent(key, modifiers));
    QCOMPARE(result, number);
    // The lowest number that Shift or Ctrl can produce is 1000, so this branch covers every
    // modified row. That includes Shift+Delete and Ctrl+F1, which must also map to WallCell.
    if (number >= 1000) {
        // A letter key with Shift or Ctrl types nothing.
        QCOMPARE(TCrossWord::KeyToLetter(quint16(result)), WallCell);
    }
}

// QTEST_MAIN supplies main(), which creates the application object and runs each private slot of
// TestKeymap. The moc include compiles the meta-object code that Q_OBJECT needs in this file.
QTEST_MAIN(TestKeymap)
#include "tst_ui_keymap.moc"
