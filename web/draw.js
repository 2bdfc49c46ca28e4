// --- Drawing -----------------------------------------------------------------
//
// The grid is drawn as the program draws it (every cell with its own black
// outline, walls black, the current word silver, the cursor a red double
// frame), with the crossing word lightly shaded. Only what changes is
// redrawn: a typed letter touches one cell, the cells of the old and the new
// current and crossing words and the cursor frame.

const gridElement = $('grid');
const typeIn = $('typein');
const scroller = $('scroller');
const currentBar = $('current');
const cellElement = new Array(cells.length).fill(null);
const MARKS = ['', '+', '?'];
const MARK_NAMES = ['нет', 'плюс', 'вопрос'];
const narrowScreen = window.matchMedia('(max-width: 999.98px)');

// The cell's name for screen readers: where it is, both its entries, what it
// holds.
function cellLabel(i) {
  const parts = ['строка ' + rowOf(i), 'столбец ' + colOf(i)];
  if (acrossAt[i]) parts.push(entryName(acrossAt[i]));
  if (downAt[i]) parts.push(entryName(downAt[i]));
  const v = cells[i];
  parts.push(v ? 'буква ' + ALPHABET[v - 1] + (pencilled[i] ? ' карандашом' : '') : 'пусто');
  if (isMarkedWrong(i)) parts.push('неверно');
  return parts.join(', ');
}

function isMarkedWrong(i) {
  return !!(wrongLetter[i] || (acrossAt[i] && acrossAt[i].wrong) || (downAt[i] && downAt[i].wrong));
}

function buildGrid() {
  const html = [];
  for (let row = 1; row <= height; ++row) {
    html.push('<div role="row" class="r">');
    for (let col = 1; col <= width; ++col) {
      const i = at(col, row);
      if (isWall(i)) {
        html.push('<div class="k" aria-hidden="true"></div>');
      } else {
        // Drawn whole in the first place: letters kept from before included.
        const n = numberAt.get(i);
        const v = cells[i];
        html.push('<div role="gridcell" class="c', v && pencilled[i] ? ' p' : '',
          '" aria-colindex="', col, '" id="c', i, '"', n ? ' data-n="' + n + '"' : '',
          ' aria-label="', cellLabel(i), '">', v ? ALPHABET[v - 1] : '', '</div>');
      }
    }
    html.push('</div>');
  }
  gridElement.setAttribute('aria-rowcount', height);
  gridElement.setAttribute('aria-colcount', width);
  document.documentElement.style.setProperty('--cols', width);
  document.documentElement.style.setProperty('--rows', height);
  gridElement.innerHTML = html.join('');
  const list = gridElement.querySelectorAll('.c');
  whiteCells.forEach((i, k) => {
    cellElement[i] = list[k];
  });
}

function drawCell(i) {
  const element = cellElement[i];
  const v = cells[i];
  element.textContent = v ? ALPHABET[v - 1] : '';
  element.classList.toggle('p', !!(v && pencilled[i]));
  element.classList.toggle('x', isMarkedWrong(i));
  element.setAttribute('aria-label', cellLabel(i));
  if (i === cursor) typeIn.setAttribute('aria-label', cellLabel(i));
}

function setCursorFrame(on) {
  if (!cursor) return;
  cellElement[cursor].classList.toggle('cur', on);
  if (on) {
    gridElement.setAttribute('aria-activedescendant', 'c' + cursor);
    typeIn.setAttribute('aria-label', cellLabel(cursor));
  }
}

// Keeps the cursor cell in sight: the grid's own area scrolls, and the page
// when the area is out of view; the input that takes the typing goes along.
// A cell out of sight is brought to the middle, so that typing on scrolls
// again only after some letters, not at every one.
// Done once a frame, just before it is drawn: the geometry read then is the
// layout the frame needs anyway, so a typed letter forces none of its own,
// and the reads all come before the writes.
let followPending = false;
function followCursor() {
  if (followPending) return;
  followPending = true;
  requestAnimationFrame(() => {
    followPending = false;
    const element = cellElement[cursor];
    if (!element) return;
    const rect = element.getBoundingClientRect();
    const box = scroller.getBoundingClientRect();
    // On a narrow screen the current clue's bar sticks over the grid's top.
    const top = Math.max(box.top, 0, narrowScreen.matches ? currentBar.getBoundingClientRect().bottom : 0);
    const x = element.offsetLeft;
    const y = element.offsetTop;
    if (rect.left < box.left || rect.right > box.right || rect.top < top ||
        rect.bottom > Math.min(box.bottom, window.innerHeight)) {
      element.scrollIntoView({ block: 'center', inline: 'center' });
    }
    typeIn.style.top = y + 'px';
    typeIn.style.left = x + 'px';
  });
}

let shownWord = [];
let shownCrossing = [];
let shownEntry = null;
// Per cell, the shading on screen: 1 the current word, 2 the crossing one.
const shading = new Uint8Array(cells.length);

// Shades the current and the crossing word and shows the current clue. Only
// cells whose shading changes are touched: typing down a long word moves the
// crossing word, and the cells of the current one stay as they are.
function redrawWord() {
  const now = wordCells(word);
  const crossing = crossingEntry();
  const crossingNow = crossing ? crossing.cells : [];
  if (now[0] !== shownWord[0] || now.length !== shownWord.length || crossingNow !== shownCrossing) {
    // The wanted shading in bits 4 and 8 beside what is drawn in 1 and 2;
    // 16 marks the cells to settle, each once.
    const touched = shownWord.concat(shownCrossing, now, crossingNow);
    for (const i of touched) shading[i] |= 16;
    for (const i of now) shading[i] |= 4;
    for (const i of crossingNow) shading[i] |= 8;
    for (const i of touched) {
      if (!(shading[i] & 16)) continue;
      const was = shading[i] & 3;
      const want = shading[i] >> 2 & 3;
      if ((was ^ want) & 1) cellElement[i].classList.toggle('w', !!(want & 1));
      if ((was ^ want) & 2) cellElement[i].classList.toggle('v', !!(want & 2));
      shading[i] = want;
    }
    shownWord = now;
    shownCrossing = crossingNow;
  }
  showCurrentEntry();
}

function showCurrentEntry() {
  const entry = currentEntry();
  if (entry === shownEntry) return;
  if (shownEntry) shownEntry.item.classList.remove('sel');
  shownEntry = entry;
  const mark = $('current-mark');
  if (!entry) {
    $('current-clue').textContent = '';
    mark.hidden = true;
    return;
  }
  entry.item.classList.add('sel');
  $('current-clue').textContent = entryName(entry) + ': ' + entry.clue;
  mark.hidden = false;
  drawMark(entry);
  // Scrolls the clue list, never the page.
  const list = entry.item.parentNode;
  if (list.scrollHeight > list.clientHeight) {
    const top = entry.item.offsetTop - list.offsetTop;
    if (top < list.scrollTop || top + entry.item.offsetHeight > list.scrollTop + list.clientHeight) {
      list.scrollTop = top - list.clientHeight / 3;
    }
  }
}

function escapeHtml(text) {
  return text.replace(/[&<>"]/g, (c) => ({ '&': '&amp;', '<': '&lt;', '>': '&gt;', '"': '&quot;' })[c]);
}

function buildList(element, list) {
  element.innerHTML = list.map((entry) =>
    '<li><button type="button" class="mark"></button><button type="button" class="clue">' +
    '<span class="n">' + entry.number + '</span> ' + escapeHtml(entry.clue) + '</button></li>').join('');
  list.forEach((entry, k) => {
    entry.item = element.children[k];
    entry.markButton = entry.item.firstChild;
    drawMark(entry);
  });
}

function drawMark(entry) {
  const name = 'Отметка ' + entryName(entry) + ': ' + MARK_NAMES[entry.mark];
  for (const button of [entry.markButton, entry === shownEntry ? $('current-mark') : null]) {
    if (button) {
      button.textContent = MARKS[entry.mark];
      button.setAttribute('aria-label', name);
    }
  }
}

// An entry's place in its list: greyed when all its cells are filled, red
// numbered when a check found it wrong.
function drawEntryState(entry) {
  entry.item.classList.toggle('done', isFilled(entry));
  entry.item.classList.toggle('x', entry.wrong || entry.cells.some((i) => wrongLetter[i]));
}

// A changed cell: itself, and the entries through it.
function drawChange(i) {
  drawCell(i);
  if (acrossAt[i]) drawEntryState(acrossAt[i]);
  if (downAt[i]) drawEntryState(downAt[i]);
}

function message(text) {
  $('message').textContent = text;
}
