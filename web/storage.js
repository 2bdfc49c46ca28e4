// --- Changes, undo, the timer and kept progress -------------------------------

// Every change of letters is a step the solver can undo: a list of
// [cell, letter before, pencilled before, letter after, pencilled after].
const undoSteps = [];
const redoSteps = [];

// Applies changes, a list of [cell, letter code, pencilled], as one step;
// false when nothing changed. Reveals pass reveal so that a solved grid is
// not congratulated.
function commit(changes, reveal) {
  const step = [];
  for (const [i, v, p] of changes) {
    const pencil = v && p ? 1 : 0;
    if (cells[i] !== v || pencilled[i] !== pencil) step.push([i, cells[i], pencilled[i], v, pencil]);
  }
  if (!step.length) return false;
  undoSteps.push(step);
  redoSteps.length = 0;
  applyStep(step, false, reveal);
  return true;
}

function applyStep(step, backwards, reveal) {
  let typed = false;
  for (const [i, v0, p0, v1, p1] of step) {
    setCellValue(i, backwards ? v0 : v1, backwards ? p0 : p1);
    typed = typed || !!(backwards ? v0 : v1);
  }
  if (typed) startTimer();
  changed();
  afterChange(reveal);
}

// A new letter in a cell takes away the marks of a check there.
function setCellValue(i, v, p) {
  const emptied = (v ? 0 : 1) - (cells[i] ? 0 : 1);
  if (emptied) {
    emptyCells += emptied;
    if (acrossAt[i]) acrossAt[i].empty += emptied;
    if (downAt[i]) downAt[i].empty += emptied;
  }
  cells[i] = v;
  pencilled[i] = p;
  wrongLetter[i] = 0;
  for (const entry of [acrossAt[i], downAt[i]]) {
    if (entry && entry.wrong) {
      entry.wrong = false;
      for (const c of entry.cells) drawCell(c);
    }
  }
  drawChange(i);
}

// Undo and redo put the cursor on the first cell they changed.
function undo() {
  const step = undoSteps.pop();
  if (!step) return;
  redoSteps.push(step);
  applyStep(step, true, false);
  moveCursor(step[0][0]);
}

function redo() {
  const step = redoSteps.pop();
  if (!step) return;
  undoSteps.push(step);
  applyStep(step, false, false);
  moveCursor(step[0][0]);
}

// --- The timer ---------------------------------------------------------------
//
// It starts with the first letter, runs while the page is in view, is kept
// with the progress and stops for good when the grid is solved.
const timer = { elapsed: 0, since: 0, started: false, stopped: false, ticking: 0 };

function timerMilliseconds() {
  return timer.elapsed + (timer.since ? performance.now() - timer.since : 0);
}

function drawTimer() {
  const total = Math.floor(timerMilliseconds() / 1000);
  const seconds = String(total % 60).padStart(2, '0');
  const minutes = Math.floor(total / 60) % 60;
  const hours = Math.floor(total / 3600);
  $('timer').textContent = hours ? hours + ':' + String(minutes).padStart(2, '0') + ':' + seconds
    : minutes + ':' + seconds;
}

// Runs the clock when it should run: started, not stopped, the page shown.
function updateTimer() {
  const run = timer.started && !timer.stopped && !document.hidden;
  if (run && !timer.since) {
    timer.since = performance.now();
    timer.ticking = setInterval(drawTimer, 1000);
  } else if (!run && timer.since) {
    timer.elapsed = timerMilliseconds();
    timer.since = 0;
    clearInterval(timer.ticking);
  }
  drawTimer();
}

function startTimer() {
  if (timer.started) return;
  timer.started = true;
  updateTimer();
}

function stopTimer() {
  timer.stopped = true;
  updateTimer();
  changed();
}

// --- Progress kept in the browser ---------------------------------------------

const storageKey = 'zcrossword:' + data.id;

function progressText() {
  let letters = '';
  let pencil = '';
  for (const i of whiteCells) {
    letters += cells[i] ? ALPHABET[cells[i] - 1] : '.';
    pencil += pencilled[i] ? '1' : '0';
  }
  return JSON.stringify({
    letters,
    pencil,
    marks: entries.map((e) => e.mark).join(''),
    time: Math.round(timerMilliseconds()),
    started: timer.started,
    stopped: timer.stopped,
  });
}

// Progress is written once typing pauses (at the latest a few seconds after
// the first change not yet written) and when the page is hidden or left, so
// that a typed letter never waits for the storage.
const SAVE_PAUSE = 400;
const SAVE_AT_LATEST = 3000;
let saveTimer = 0;
let unsavedSince = 0;
function save() {
  clearTimeout(saveTimer);
  saveTimer = 0;
  unsavedSince = 0;
  try {
    localStorage.setItem(storageKey, progressText());
  } catch (e) {
    // Storage off or full: solving goes on without keeping progress.
  }
}

function changed() {
  const now = performance.now();
  if (!unsavedSince) unsavedSince = now;
  clearTimeout(saveTimer);
  saveTimer = setTimeout(save, Math.max(0, Math.min(SAVE_PAUSE, unsavedSince + SAVE_AT_LATEST - now)));
}

// Reads the kept progress into the state, before anything is drawn.
function restoreProgress() {
  let saved = null;
  try {
    saved = JSON.parse(localStorage.getItem(storageKey));
  } catch (e) {
    return;
  }
  if (!saved || typeof saved.letters !== 'string' || saved.letters.length !== whiteCells.length) return;
  const pencil = typeof saved.pencil === 'string' && saved.pencil.length === whiteCells.length
    ? saved.pencil : '';
  whiteCells.forEach((i, k) => {
    cells[i] = ALPHABET.indexOf(saved.letters[k]) + 1;
    pencilled[i] = cells[i] && pencil[k] === '1' ? 1 : 0;
  });
  if (typeof saved.marks === 'string' && saved.marks.length === entries.length) {
    entries.forEach((entry, k) => {
      entry.mark = Number(saved.marks[k]) % 3 || 0;
    });
  }
  if (Number.isFinite(saved.time) && saved.time >= 0) timer.elapsed = saved.time;
  timer.started = saved.started === true;
  timer.stopped = saved.stopped === true;
}

// "Начать заново": every letter cleared as one step that can be undone; the
// marks, the check's verdicts and the timer start afresh.
function restart() {
  if (!window.confirm('Начать заново? Все введённые буквы и отметки будут стёрты.')) return;
  commit(whiteCells.map((i) => [i, 0, 0]), true);
  for (const entry of entries) {
    entry.mark = 0;
    drawMark(entry);
    entry.checked = null;
  }
  whiteCells.forEach((i) => {
    if (wrongLetter[i]) {
      wrongLetter[i] = 0;
      drawChange(i);
    }
  });
  clearInterval(timer.ticking);
  Object.assign(timer, { elapsed: 0, since: 0, started: false, stopped: false, ticking: 0 });
  solved = false;
  drawTimer();
  message('');
  save();
}
