// --- Start -----------------------------------------------------------------------

function cycleMark(entry) {
  if (!entry) return;
  entry.mark = (entry.mark + 1) % 3;
  drawMark(entry);
  changed();
}

// The help's paragraph on checking, as the page can check.
function checkHelp() {
  if (answerAt) {
    return 'Проверить и открыть можно букву под курсором, текущее слово или всю сетку ' +
      '(«Сдаться»). Неверные буквы отмечаются красным.';
  }
  if (can.checkWord) {
    return 'Проверить можно текущее слово или всю сетку; неверные слова отмечаются красным. ' +
      'Каждое слово проверяется по его хешу. Хеши скрывают ответы только от взгляда на код ' +
      'страницы: перебором букв программа находит короткое слово за секунды, ' +
      'словарное — быстрее.';
  }
  if (can.checkGrid) {
    return 'Проверить можно только всю сетку целиком: страница скажет, разгадан ли кроссворд, ' +
      'но не укажет, какие слова неверны.';
  }
  return 'Проверка недоступна: автор не вложил в страницу ни ответов, ни контрольной суммы.';
}

// Commands the page cannot offer are absent, not disabled. Those on the
// current cell or word give the typing back to the grid.
const COMMANDS = [
  ['check-letter', can.checkLetter, checkLetter, true],
  ['check-word', can.checkWord, checkWord, true],
  ['check-grid', can.checkGrid, checkGrid, false],
  ['reveal-letter', can.reveal, revealLetter, true],
  ['reveal-word', can.reveal, revealWord, true],
  ['giveup', can.reveal, giveUp, false],
  ['clear-word', true, () => clearWord(false), true],
  ['restart', true, restart, false],
  ['pencil', true, togglePencil, true],
  ['undo', true, undo, true],
  ['redo', true, redo, true],
  ['print', true, () => window.print(), false],
];

function start() {
  $('title').textContent = data.title || 'Кроссворд';
  restoreProgress();
  countEmptyCells();
  buildGrid();
  buildList($('across'), across);
  buildList($('down'), down);
  entries.forEach(drawEntryState);
  solved = timer.stopped;
  updateTimer();
  $('help-check').textContent = checkHelp();

  for (const [id, offered, action, backToGrid] of COMMANDS) {
    const button = $(id);
    button.hidden = !offered;
    button.addEventListener('click', () => {
      action();
      if (backToGrid && cursor) focusTyping();
    });
  }
  $('check-group').hidden = !can.checkGrid && !can.checkWord;
  $('reveal-group').hidden = !can.reveal;
  $('current-mark').hidden = true;
  $('current-mark').addEventListener('click', () => cycleMark(shownEntry));
  for (const entry of entries) {
    entry.markButton.addEventListener('click', () => cycleMark(entry));
    entry.item.lastChild.addEventListener('click', () => {
      goToEntry(entry);
      focusTyping();
    });
  }
  connectInput();

  // Leaving or hiding the page writes what is not written yet: changes
  // waiting for their moment, and the time of a running timer.
  const saveNow = () => {
    if (saveTimer || timer.since) save();
  };
  addEventListener('pagehide', saveNow);
  document.addEventListener('visibilitychange', () => {
    if (document.hidden) saveNow();
    updateTimer();
  });
}

start();
