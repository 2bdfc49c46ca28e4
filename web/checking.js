// --- Check and reveal ----------------------------------------------------------
//
// What a page offers depends on what the author put in it: with the answers,
// check and reveal of a letter, a word and the grid; with per-entry hashes,
// check of a word and the grid; with the checksum only, check of the grid.

const SOLVED = 'Кроссворд разгадан, поздравляем!';
const NOT_SOLVED = 'Увы, не все ваши ответы верны.\nИли вы отгадали еще не весь кроссворд.';

let solved = false; // the grid has passed the whole-grid check

// The program's checksum: column by column, the k-th cell that is not a
// wall adds its letter code times k.
function checkSum() {
  let sum = 0;
  let index = 0;
  for (let col = 1; col <= width; ++col) {
    for (let row = 1; row <= height; ++row) {
      const v = cells[at(col, row)];
      if (v !== WALL) {
        ++index;
        sum += v * index;
      }
    }
  }
  return sum;
}

// Whether the letters are the solution, where the page can tell.
function gridIsSolved() {
  if (answerAt) return whiteCells.every((i) => cells[i] === answerAt[i]);
  return checkSum() === data.checkSum;
}

// After every change: a grid filled in full that is the solution stops the
// timer, and is congratulated unless it was revealed.
function afterChange(reveal) {
  if (solved || !can.checkGrid || emptyCells || !gridIsSolved()) return;
  solved = true;
  stopTimer();
  if (!reveal) message(SOLVED);
}

function markLetter(i) {
  wrongLetter[i] = 1;
  drawChange(i);
}

function setWrong(entry, on) {
  if (entry.wrong === on) return;
  entry.wrong = on;
  for (const i of entry.cells) drawCell(i);
  drawEntryState(entry);
}

// The filled cells of list whose letters are not the answers, marked.
function markWrongLetters(list) {
  const wrong = list.filter((i) => cells[i] && cells[i] !== answerAt[i]);
  wrong.forEach(markLetter);
  return wrong;
}

function checkLetter() {
  if (!cursor) return;
  if (!cells[cursor]) message('Клетка пуста.');
  else message(markWrongLetters([cursor]).length ? 'Буква неверна.' : 'Буква верна.');
}

async function checkWord() {
  const entry = currentEntry();
  if (!entry) return;
  if (answerAt) {
    const wrong = markWrongLetters(entry.cells).length;
    message(wrong ? 'Неверных букв в слове: ' + wrong + '.'
      : isFilled(entry) ? 'Слово верно.' : 'Неверных букв нет, слово заполнено не полностью.');
    return;
  }
  if (!isFilled(entry)) {
    message('Слово заполнено не полностью.');
    return;
  }
  const verdicts = await checkByHash([entry]);
  if (verdicts) message(verdicts[0] ? 'Слово неверно.' : 'Слово верно.');
}

// Checks entries against their hashes; each entry's verdict is kept with its
// letters, so that only entries changed since are hashed again. Marks the
// wrong ones; null when the letters changed meanwhile.
let hashing = false;
async function checkByHash(list) {
  if (hashing) return null;
  const words = list.map(lettersOf);
  const todo = [];
  list.forEach((entry, k) => {
    if (!entry.checked || entry.checked.letters !== words[k]) todo.push(k);
  });
  hashing = true;
  setBusy(true);
  try {
    const hashes = await hashEntries(todo.map((k) => list[k]), todo.map((k) => words[k]));
    todo.forEach((k, n) => {
      list[k].checked = { letters: words[k], wrong: hashes[n] !== list[k].hash };
    });
  } finally {
    hashing = false;
    setBusy(false);
  }
  // A word changed while it was hashed is left for the next check.
  return list.map((entry, k) => {
    const current = lettersOf(entry) === words[k];
    if (current) setWrong(entry, entry.checked.wrong);
    return current && entry.checked.wrong;
  });
}

function setBusy(on) {
  for (const id of ['check-word', 'check-grid']) $(id).disabled = on;
  if (on) message('Проверяю слова…');
}

async function checkGrid() {
  if (!emptyCells && gridIsSolved()) {
    for (const entry of entries) if (entry.wrong) setWrong(entry, false);
    if (!solved) {
      solved = true;
      stopTimer();
    }
    message(SOLVED);
    return;
  }
  let wrong = -1; // unknown: the checksum alone cannot tell which words
  if (answerAt) {
    markWrongLetters(whiteCells);
    wrong = entries.filter((entry) => entry.cells.some((i) => wrongLetter[i])).length;
  } else if (can.checkWord) {
    const filled = entries.filter(isFilled);
    const verdicts = await checkByHash(filled);
    if (!verdicts) return;
    wrong = verdicts.filter(Boolean).length;
  }
  message(NOT_SOLVED + (wrong < 0 ? ''
    : wrong ? '\nНеверных слов: ' + wrong + ' (отмечены в сетке).'
      : '\nСреди заполненных слов неверных нет.'));
}

function revealLetter() {
  if (cursor) commit([[cursor, answerAt[cursor], 0]], true);
}

function revealWord() {
  const entry = currentEntry();
  if (!entry || !window.confirm('Открыть слово ' + entryName(entry) + '?')) return;
  commit(entry.cells.map((i) => [i, answerAt[i], 0]), true);
}

// "Сдаться": every answer shown, after the solver says so.
function giveUp() {
  if (!window.confirm('Сдаться и открыть все ответы?')) return;
  commit(whiteCells.map((i) => [i, answerAt[i], 0]), true);
  message('');
}
