// --- Editing, as the program's MoveCursor, ClickCell and KeyDown ----------------
//
// Where web players of crosswords differ from the desktop program, the page
// follows them (its help says so): after the last letter of an entry the
// cursor goes on to the next entry with empty cells, Shift with a letter
// types the letter, Enter and Tab go to the next entry, Escape leaves the
// grid for the toolbar.

// The physical key of each letter code 1..32 on the Russian standard layout
// (KeyboardEvent.code): a key types its Russian letter whatever layout is
// active, so the key F types "а" with a Latin layout too. The key of ё types е.
const KEY_CODES = [
  'KeyF', 'Comma', 'KeyD', 'KeyU', 'KeyL', 'KeyT', 'Semicolon', 'KeyP',
  'KeyB', 'KeyQ', 'KeyR', 'KeyK', 'KeyV', 'KeyY', 'KeyJ', 'KeyG',
  'KeyH', 'KeyC', 'KeyN', 'KeyE', 'KeyA', 'BracketLeft', 'KeyW', 'KeyX',
  'KeyI', 'KeyO', 'KeyM', 'KeyS', 'BracketRight', 'Quote', 'Period', 'KeyZ'];
const LETTER_OF_KEY = new Map(KEY_CODES.map((code, i) => [code, i + 1]));
LETTER_OF_KEY.set('Backquote', ALPHABET.indexOf('е') + 1);

let pencilMode = false;

function moveCursor(i) {
  if (i === cursor || isWall(i)) return;
  setCursorFrame(false);
  cursor = i;
  word = findWord();
  redrawWord();
  setCursorFrame(true);
  followCursor();
}

function reselectWord() {
  word = findWord();
  redrawWord();
}

// A click on a cell: the cursor goes there; a click on the cursor cell
// turns the current word to the other direction where there is one.
function clickCell(i) {
  if (isWall(i)) return;
  if (i === cursor) {
    if (word) {
      direction = word.across ? 2 : 1;
      typing = false;
      reselectWord();
    }
    followCursor();
    return;
  }
  typing = false;
  direction = 0;
  moveCursor(i);
}

// The cursor to a cell of entry (its first empty one, or its first), the
// entry made current.
function goToEntry(entry, cell) {
  if (!entry || !entry.cells.length) return;
  direction = entry.across ? 1 : 2;
  typing = false;
  const target = cell || entry.cells.find((i) => !cells[i]) || entry.cells[0];
  if (target === cursor) reselectWord();
  else moveCursor(target);
}

// Types along the current word; after its last cell the cursor goes on to
// the next entry that has empty cells.
function typeLetter(code) {
  if (!cursor) return;
  const w = word;
  const entry = currentEntry();
  commit([[cursor, code, pencilMode ? 1 : 0]]);
  if (!w) return;
  if (cursor !== w.last) {
    typing = true;
    typeAcross = w.across;
    moveCursor(cursor + (w.across ? 1 : stride));
  } else {
    const next = nextEntry(entry, 1, true);
    if (next) goToEntry(next);
  }
}

// Clears the word through the cursor; with keepCrossing only the cells that
// no crossing word shares.
function clearWord(keepCrossing) {
  if (!word) return;
  const side = word.across ? stride : 1;
  commit(wordCells(word).filter((i) => !keepCrossing || (isWall(i - side) && isWall(i + side)))
    .map((i) => [i, 0, 0]));
}

// Backspace: clears the cursor cell, or, when it is empty, steps back along
// the current word and clears the cell before it.
function backspace() {
  if (!cursor) return;
  if (cells[cursor] || !word) {
    commit([[cursor, 0, 0]]);
    return;
  }
  const step = word.across ? 1 : stride;
  if (isWall(cursor - step)) return;
  typing = true;
  typeAcross = word.across;
  moveCursor(cursor - step);
  commit([[cursor, 0, 0]]);
}

// An arrow sets the direction, selecting the word that way through the
// cursor, and moves the cursor one cell unless a wall is there.
function arrow(key) {
  typing = false;
  direction = key === 'ArrowLeft' || key === 'ArrowRight' ? 1 : 2;
  reselectWord();
  const step = { ArrowLeft: -1, ArrowRight: 1, ArrowUp: -stride, ArrowDown: stride }[key];
  moveCursor(cursor + step);
}

function togglePencil() {
  pencilMode = !pencilMode;
  $('pencil').setAttribute('aria-pressed', String(pencilMode));
}

// Keys, by their physical place for letters; the key's text where the key
// has no code that the table knows (a virtual keyboard, some remote
// desktops). Letters typed through an input method come as text, below.
function onKeyDown(event) {
  if (event.isComposing || event.keyCode === 229 || event.altKey) return;
  const shift = event.shiftKey;
  const ctrl = event.ctrlKey || event.metaKey;
  const key = event.key;
  if (!cursor && key !== 'Escape' && key !== 'Tab') return;
  if (ctrl && event.code === 'KeyZ') {
    if (shift) redo();
    else undo();
  } else if (ctrl && event.code === 'KeyY') {
    redo();
  } else if (key === 'Delete') {
    if (shift) clearWord(true);
    else if (ctrl) clearWord(false);
    else commit([[cursor, 0, 0]]);
  } else if (key === 'Tab') {
    goToEntry(nextEntry(currentEntry(), shift ? -1 : 1, false));
  } else if (key === 'Enter') {
    goToEntry(nextEntry(currentEntry(), 1, false));
  } else if (key === 'Escape') {
    const first = Array.from($('tools').querySelectorAll('button')).find((b) => !b.hidden);
    if (first) first.focus();
  } else if (ctrl) {
    return;
  } else if (key.startsWith('Arrow')) {
    if (shift) return;
    arrow(key);
  } else if (key === 'Backspace') {
    backspace();
  } else {
    const code = LETTER_OF_KEY.get(event.code) || (key.length === 1 ? letterCode(key) : 0);
    if (!code) return;
    typeLetter(code);
  }
  event.preventDefault();
}

// Text from an input method, an on-screen keyboard or dictation: each letter
// of the alphabet is typed, anything else is dropped.
function typeText(text) {
  for (const ch of text) {
    const code = letterCode(ch);
    if (code) typeLetter(code);
  }
}

function onBeforeInput(event) {
  if (event.inputType === 'insertText' || event.inputType === 'insertReplacementText') {
    if (event.data) typeText(event.data);
    event.preventDefault();
  } else if (event.inputType === 'deleteContentBackward') {
    backspace();
    event.preventDefault();
  }
}

// What reached the input all the same (a composition that ended, a browser
// that gives no cancellable beforeinput) is typed and taken away.
function onTextInput(event) {
  if (event.isComposing) return;
  typeText(typeIn.value);
  typeIn.value = '';
}

// The typing goes to the input beside the cursor cell, on a desktop as on a
// phone: only an editable element receives an input method's text, and only
// an input brings up a phone's keyboard.
function focusTyping() {
  if (document.activeElement !== typeIn) typeIn.focus({ preventScroll: true });
}

function connectInput() {
  gridElement.addEventListener('pointerdown', (event) => {
    const target = event.target.closest('.c');
    if (!target) return;
    event.preventDefault();
    clickCell(Number(target.id.slice(1)));
    focusTyping();
  });
  // Reaching the grid with Tab puts the cursor on its first cell.
  gridElement.addEventListener('focus', () => {
    if (!cursor && whiteCells.length) clickCell(whiteCells[0]);
    focusTyping();
  });
  typeIn.addEventListener('keydown', onKeyDown);
  typeIn.addEventListener('beforeinput', onBeforeInput);
  typeIn.addEventListener('input', onTextInput);
  typeIn.addEventListener('compositionend', () => {
    typeText(typeIn.value);
    typeIn.value = '';
  });
}
