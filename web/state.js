// Solving a crossword in the browser, as the program's solver does.
//
// The page holds the crossword as a JSON block (id "puzzle"): the walls, the
// entry lists with their clues and, as the author chose, the checksum, one
// salted PBKDF2 hash per entry, and the masked answers. The letters never
// appear in the page otherwise.
//
// The script comes in parts, inlined in this order into one function:
// state.js (the puzzle and the cursor), draw.js (the grid and the lists on
// screen), hashing.js and checking.js (check, reveal), storage.js (progress,
// the timer, undo), input.js (keys, pointer, typed text) and solver.js, which
// starts the page.

// --- The puzzle's state ------------------------------------------------------

const ALPHABET = 'абвгдежзийклмнопрстуфхцчшщьыъэюя';
const WALL = 33;
const $ = (id) => document.getElementById(id);

const data = JSON.parse($('puzzle').textContent);
const width = data.width;
const height = data.height;
const stride = width + 2;

// Cells are kept like the program keeps them: one value per cell, 0 empty,
// 1..32 the letter code, 33 a wall, with a border of walls around the grid so
// that every neighbour test stays inside the array.
const cells = new Uint8Array(stride * (height + 2)).fill(WALL);
const pencilled = new Uint8Array(cells.length); // 1: a letter the solver is not sure of
const wrongLetter = new Uint8Array(cells.length); // 1: marked by a check of letters
const at = (col, row) => row * stride + col;
const colOf = (i) => i % stride;
const rowOf = (i) => (i / stride) | 0;
const isWall = (i) => cells[i] === WALL;
for (let row = 1; row <= height; ++row) {
  for (let col = 1; col <= width; ++col) {
    if (data.grid[(row - 1) * width + col - 1] !== '#') cells[at(col, row)] = 0;
  }
}
// White cells in reading order: the order of saved progress and answers.
const whiteCells = [];
for (let i = 0; i < cells.length; ++i) {
  if (!isWall(i)) whiteCells.push(i);
}

// The letter code of a typed character, 0 for anything but a letter of the
// alphabet; ё is typed as е, as in the program.
function letterCode(ch) {
  const lower = ch.toLowerCase();
  return ALPHABET.indexOf(lower === 'ё' ? 'е' : lower) + 1;
}

// Entries: number, direction, clue, hash, mark, the cells of the answer.
const acrossAt = new Array(cells.length).fill(null);
const downAt = new Array(cells.length).fill(null);
function makeEntries(list, across) {
  return list.map(([number, col, row, clue, hash]) => {
    const entry = { number, across, clue, hash: hash || '', mark: 0, wrong: false, cells: [], empty: 0 };
    const step = across ? 1 : stride;
    for (let i = at(col, row); !isWall(i); i += step) {
      entry.cells.push(i);
      (across ? acrossAt : downAt)[i] = entry;
    }
    return entry;
  });
}
const across = makeEntries(data.across, true);
const down = makeEntries(data.down, false);
const entries = across.concat(down);
const numberAt = new Map();
for (const entry of down.concat(across)) {
  if (entry.cells.length) numberAt.set(entry.cells[0], entry.number); // across wins where both start
}

const entryName = (entry) => entry.number + (entry.across ? ' по горизонтали' : ' по вертикали');
const isFilled = (entry) => entry.empty === 0;

// The empty cells of the grid and of each entry, counted once the letters are
// read and kept up to date by every change of a letter, so that typing never
// walks the grid or the lists to learn what is filled.
let emptyCells = 0;
function countEmptyCells() {
  emptyCells = whiteCells.filter((i) => !cells[i]).length;
  for (const entry of entries) entry.empty = entry.cells.filter((i) => !cells[i]).length;
}
const lettersOf = (entry) => entry.cells.map((i) => (cells[i] ? ALPHABET[cells[i] - 1] : '.')).join('');

// The answers, where the page carries them: one letter code per cell. They
// are masked in the page (see the program's page writer): one byte per white
// cell in reading order, XORed with a xorshift stream.
const answerAt = typeof data.answers === 'string' ? unmaskAnswers() : null;
function unmaskAnswers() {
  const bytes = atob(data.answers);
  const codes = new Uint8Array(cells.length);
  let state = parseInt(data.id.slice(0, 8), 16) | 1;
  whiteCells.forEach((i, k) => {
    state ^= state << 13;
    state ^= state >>> 17;
    state ^= state << 5;
    const code = (bytes.charCodeAt(k) ^ state) & 0xff;
    codes[i] = code <= 32 ? code : 0;
  });
  return codes;
}

// What the page can do follows from what the author put in it.
const can = {
  checkLetter: !!answerAt,
  checkWord: !!answerAt || (entries.length > 0 && entries.every((e) => e.hash)),
  checkGrid: !!answerAt || typeof data.checkSum === 'number',
  reveal: !!answerAt,
};

// --- Cursor and current word -------------------------------------------------

// As in the program: Direction 0 none, 1 across, 2 down; Typing with
// TypeAcross is the run of a word being typed.
let cursor = 0; // cell index, 0 = no cursor (index 0 is a border wall)
let word = null; // {first, last, across}
let direction = 0;
let typing = false;
let typeAcross = false;

// The current word through the cursor, chosen as the program's FindWord.
function findWord() {
  const c = cursor;
  const canAcross = !isWall(c - 1) || !isWall(c + 1);
  const canDown = !isWall(c - stride) || !isWall(c + stride);
  if (!canAcross && !canDown) return null;
  const acrossWord = canAcross && canDown ? (typing ? typeAcross : direction === 1) : canAcross;
  const step = acrossWord ? 1 : stride;
  let first = c;
  let last = c;
  while (!isWall(first - step)) first -= step;
  while (!isWall(last + step)) last += step;
  return { first, last, across: acrossWord };
}

function wordCells(w) {
  const list = [];
  if (w) {
    const step = w.across ? 1 : stride;
    for (let i = w.first; i <= w.last; i += step) list.push(i);
  }
  return list;
}

function currentEntry() {
  return word ? (word.across ? acrossAt : downAt)[cursor] : null;
}

function crossingEntry() {
  return word ? (word.across ? downAt : acrossAt)[cursor] : null;
}

// The entry `step` places after (or before, with -1) the given one in the
// order of the lists, across then down, going round; with emptyOnly the next
// that still has an empty cell, or null when none has.
function nextEntry(entry, step, emptyOnly) {
  const count = entries.length;
  let k = entry ? entries.indexOf(entry) : -1;
  for (let n = 0; n < count; ++n) {
    k = (k + step + count) % count;
    if (!emptyOnly || !isFilled(entries[k])) return entries[k];
  }
  return null;
}
