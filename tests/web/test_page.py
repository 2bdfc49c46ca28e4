#!/usr/bin/python3
"""The crossword's web page solved in headless Chromium.

make_page writes pages from the fixtures (with and without the check and the
answers, and from the same crossword saved as .mcr, .crw and .ipuz); the tests
open them from file:// (and over plain http on loopback under a name that is
not localhost, where the page has no Web Crypto), type by physical key codes
as a Latin keyboard layout sends them, read the grid back, check, reveal,
reload.

Run: test_page.py --make-page PATH/make_page --fixtures tests/web
"""

import argparse
import functools
import http.server
import os
import shutil
import subprocess
import sys
import tempfile
import threading
import time
import unittest

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By
from selenium.webdriver.support.ui import WebDriverWait

# zebra.txt: the answers, rows of the grid ('#' walls).
SOLUTION = ['зебра', 'у#е#р', 'б#р#ф', '##еда', '##г##']
WORDS = ['зебра', 'зуб', 'берег', 'арфа', 'еда']
EMPTY = ['.....', '.#.#.', '.#.#.', '##...', '##.##']
# lattice.txt: every corner is a letter, every entry ends on the right or
# bottom edge.
LATTICE = ['врата', 'ы#н#р', 'регби', 'у#а#е', 'борец']
LATTICE_ENTRIES = [(1, 1, True, 'врата'), (1, 3, True, 'регби'), (1, 5, True, 'борец'),
                   (1, 1, False, 'выруб'), (3, 1, False, 'ангар'), (5, 1, False, 'ариец')]
SOLVED = 'Кроссворд разгадан, поздравляем!'
NOT_SOLVED = 'Увы, не все ваши ответы верны.\nИли вы отгадали еще не весь кроссворд.'
TEST_HOST = 'zcrossword.test'  # mapped to 127.0.0.1 by the browser

# The program's keyboard table: the Russian letter on each key of a Latin
# (US) keyboard, as (KeyboardEvent.code, key, virtual-key code).
_TABLE = [('а', 'f'), ('б', ','), ('в', 'd'), ('г', 'u'), ('д', 'l'), ('е', 't'), ('ж', ';'),
          ('з', 'p'), ('и', 'b'), ('й', 'q'), ('к', 'r'), ('л', 'k'), ('м', 'v'), ('н', 'y'),
          ('о', 'j'), ('п', 'g'), ('р', 'h'), ('с', 'c'), ('т', 'n'), ('у', 'e'), ('ф', 'a'),
          ('х', '['), ('ц', 'w'), ('ч', 'x'), ('ш', 'i'), ('щ', 'o'), ('ь', 'm'), ('ы', 's'),
          ('ъ', ']'), ('э', "'"), ('ю', '.'), ('я', 'z')]
_PUNCTUATION = {',': ('Comma', 0xBC), ';': ('Semicolon', 0xBA), '[': ('BracketLeft', 0xDB),
                ']': ('BracketRight', 0xDD), "'": ('Quote', 0xDE), '.': ('Period', 0xBE)}
LATIN_KEYS = {}
for letter, key in _TABLE:
    if key in _PUNCTUATION:
        code, vk = _PUNCTUATION[key]
    else:
        code, vk = 'Key' + key.upper(), ord(key.upper())
    LATIN_KEYS[letter] = (code, key, vk)

SHIFT, CTRL = 8, 2
PAGES = {}
DRIVER = None
SERVER = None

# The commands of each kind of page, as the table gives them.
ALWAYS = ['Очистить слово', 'Начать заново', 'Карандаш', 'Отменить', 'Вернуть', 'Печать']
COMMANDS = {
    'full': ['Проверить букву', 'Проверить слово', 'Проверить всё', 'Открыть букву',
             'Открыть слово', 'Сдаться'] + ALWAYS,
    'answers': ['Проверить букву', 'Проверить слово', 'Проверить всё', 'Открыть букву',
                'Открыть слово', 'Сдаться'] + ALWAYS,
    'check': ['Проверить слово', 'Проверить всё'] + ALWAYS,
    'checksum': ['Проверить всё'] + ALWAYS,
    'plain': ALWAYS,
}


def start_browser():
    options = webdriver.ChromeOptions()
    options.binary_location = '/usr/bin/chromium'
    profile = tempfile.mkdtemp(prefix='zcrossword-chromium-')
    for argument in ['--headless', '--no-sandbox', '--disable-gpu', '--disable-quic',
                     '--no-first-run', '--disable-background-networking',
                     '--disable-component-update', '--disable-sync',
                     '--host-resolver-rules=MAP %s 127.0.0.1' % TEST_HOST,
                     '--user-data-dir=' + profile, '--window-size=1280,900']:
        options.add_argument(argument)
    driver = webdriver.Chrome(service=Service('/usr/bin/chromedriver'), options=options)
    driver.set_script_timeout(120)
    return driver, profile


def serve(folder):
    """Serves folder over http on 127.0.0.1; returns the server."""
    class Quiet(http.server.SimpleHTTPRequestHandler):
        def log_message(self, *args):
            pass

    handler = functools.partial(Quiet, directory=folder)
    server = http.server.ThreadingHTTPServer(('127.0.0.1', 0), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


class PageTest(unittest.TestCase):
    def open(self, name, fresh=True, http=False):
        origin = 'http://%s:%d' % (TEST_HOST, SERVER.server_port) if http else 'file://'
        if fresh:
            # Away from any page first: a page keeps its progress when left.
            DRIVER.get('about:blank')
            DRIVER.execute_cdp_cmd('Storage.clearDataForOrigin',
                                   {'origin': origin, 'storageTypes': 'local_storage'})
        DRIVER.get(origin + ('/' + os.path.basename(PAGES[name]) if http else PAGES[name]))

    def cell(self, col, row):
        return DRIVER.find_element(
            By.CSS_SELECTOR, '#grid > [role=row]:nth-child(%d) > [aria-colindex="%d"]' % (row, col))

    def grid(self):
        return DRIVER.execute_script('''
            return Array.from(document.querySelectorAll('#grid > [role=row]'), (row) =>
                Array.from(row.children, (c) =>
                    c.getAttribute('role') === 'gridcell' ? (c.textContent || '.') : '#').join(''));''')

    def cells_with(self, name):
        """(col, row) of the cells that have the class name."""
        return sorted(DRIVER.execute_script('''
            const rows = Array.from(document.querySelectorAll('#grid > [role=row]'));
            return Array.from(document.querySelectorAll('#grid .c.' + arguments[0]), (c) =>
                [Number(c.getAttribute('aria-colindex')), rows.indexOf(c.parentNode) + 1]);''', name))

    def key(self, code, key, vk, modifiers=0, text=None):
        event = {'key': key, 'code': code, 'windowsVirtualKeyCode': vk,
                 'nativeVirtualKeyCode': vk, 'modifiers': modifiers}
        if text:
            DRIVER.execute_cdp_cmd('Input.dispatchKeyEvent',
                                   dict(event, type='keyDown', text=text, unmodifiedText=text))
        else:
            DRIVER.execute_cdp_cmd('Input.dispatchKeyEvent', dict(event, type='rawKeyDown'))
        DRIVER.execute_cdp_cmd('Input.dispatchKeyEvent', dict(event, type='keyUp'))

    def named_key(self, name, vk, modifiers=0):
        self.key(name, name, vk, modifiers)

    def type_latin(self, word, modifiers=0):
        """Types the Russian word by the keys a Latin layout sends for it."""
        for letter in word:
            code, key, vk = LATIN_KEYS[letter]
            text = key.upper() if modifiers & SHIFT else key
            self.key(code, text, vk, modifiers, None if modifiers & CTRL else text)

    def insert_text(self, text):
        """Text as an input method, an on-screen keyboard or dictation gives it."""
        DRIVER.execute_cdp_cmd('Input.insertText', {'text': text})

    def focused_cell(self):
        """The name of the cell the typing goes to, as the focused input says it."""
        return DRIVER.execute_script(
            'const e = document.activeElement;'
            'return e.id === "typein" ? e.getAttribute("aria-label") : null;')

    def current_clue(self):
        return DRIVER.find_element(By.ID, 'current-clue').text

    def button(self, name):
        return next(b for b in DRIVER.find_elements(By.CSS_SELECTOR, '#tools button')
                    if b.accessible_name == name)

    def enter(self, col, row, across, word, by_keys=True):
        """Puts the cursor on (col, row) in the given direction, types word."""
        self.cell(col, row).click()
        wanted = 'по горизонтали' if across else 'по вертикали'
        if wanted not in self.current_clue():
            self.cell(col, row).click()  # a second click turns the direction
        self.assertIn(wanted, self.current_clue())
        if by_keys:
            self.type_latin(word)
        else:
            self.insert_text(word)

    def solve(self, last_letter='г'):
        self.enter(1, 1, True, 'зебра')
        self.enter(1, 1, False, 'зуб')
        self.enter(3, 1, False, 'бере' + last_letter)
        self.enter(5, 1, False, 'арфа')
        self.enter(3, 4, True, 'еда')

    def check(self):
        self.button('Проверить всё').click()
        WebDriverWait(DRIVER, 60).until(
            lambda d: d.find_element(By.ID, 'message').text
            and 'Проверяю' not in d.find_element(By.ID, 'message').text)
        return DRIVER.find_element(By.ID, 'message').text

    def wrong_entries(self):
        return [li.text for li in DRIVER.find_elements(By.CSS_SELECTOR, '#layout li.x')]

    def timer(self):
        minutes, seconds = DRIVER.find_element(By.ID, 'timer').text.split(':')
        return int(minutes) * 60 + int(seconds)

    # --- the page and its parts ---------------------------------------------

    def test_page_opens_with_grid_clues_and_names(self):
        self.open('full')
        self.assertEqual(DRIVER.title, 'Пробный кроссворд')
        self.assertEqual(self.grid(), EMPTY)
        across = [li.text for li in DRIVER.find_elements(By.CSS_SELECTOR, '#across li')]
        down = [li.text for li in DRIVER.find_elements(By.CSS_SELECTOR, '#down li')]
        self.assertEqual(across, ['1 Полосатая лошадь', '4 Пища'])
        self.assertEqual(down, ['1 Им кусают', '2 Край реки', '3 Струнный инструмент'])
        # The parts a screen reader finds by role and name.
        for selector, role, name in [('#grid', 'grid', 'Сетка кроссворда'),
                                     ('#across', 'list', 'По горизонтали'),
                                     ('#down', 'list', 'По вертикали'),
                                     ('#current-clue', 'status', 'Текущий вопрос'),
                                     ('#timer', 'timer', 'Время')]:
            element = DRIVER.find_element(By.CSS_SELECTOR, selector)
            self.assertEqual((element.aria_role, element.accessible_name), (role, name), selector)
        self.assertEqual(DRIVER.find_element(By.ID, 'current-clue').get_attribute('aria-live'),
                         'polite')
        # White cells are gridcells in reading order, named by place and both entries.
        cells = DRIVER.find_elements(By.CSS_SELECTOR, '[role=gridcell]')
        self.assertEqual(len(cells), sum(r.count('.') for r in EMPTY))
        self.assertEqual(cells[0].get_attribute('aria-label'),
                         'строка 1, столбец 1, 1 по горизонтали, 1 по вертикали, пусто')
        self.assertEqual(cells[-1].get_attribute('aria-label'),
                         'строка 5, столбец 3, 2 по вертикали, пусто')
        self.assertEqual(DRIVER.execute_script(
            'return getComputedStyle(document.querySelector("[data-n=\\"4\\"]"), "::before").content'),
            '"4"')
        # The input that takes the typing is not hidden from screen readers.
        self.cell(1, 1).click()
        self.assertIsNone(DRIVER.find_element(By.ID, 'typein').get_attribute('aria-hidden'))
        self.assertEqual(self.focused_cell(),
                         'строка 1, столбец 1, 1 по горизонтали, 1 по вертикали, пусто')

    def test_commands_follow_what_the_page_carries(self):
        for kind, names in COMMANDS.items():
            with self.subTest(kind=kind):
                self.open(kind)
                shown = [b.accessible_name for b in
                         DRIVER.find_elements(By.CSS_SELECTOR, '#tools button') if b.is_displayed()]
                self.assertEqual(shown, names)
                help_text = DRIVER.find_element(By.ID, 'help-check').get_attribute('textContent')
                self.assertEqual('Проверка недоступна' in help_text, kind == 'plain')
                self.assertEqual('только всю сетку' in help_text, kind == 'checksum')
                self.assertEqual('хеш' in help_text, kind == 'check')

    # --- the check ----------------------------------------------------------

    def test_corner_letters_wrong_on_pages_from_each_file_kind(self):
        # One wrong letter in each corner: 1, 5 across and 1, 3 down are wrong,
        # 4 across and 2 down right. Entries ending on the right or bottom
        # edge used to lose their hash on pages made from .crw.
        wrong = ['1 Ворота, по-старинному', '5 Тот, кто борется', '1 Вырубленный участок леса',
                 '3 Древний житель Ирана или Индии']
        corners = [[1, 1], [1, 5], [5, 1], [5, 5]]
        entry_cells = sorted({(1, r) for r in range(1, 6)} | {(5, r) for r in range(1, 6)} |
                             {(c, 1) for c in range(1, 6)} | {(c, 5) for c in range(1, 6)})
        for source in ('mcr', 'crw', 'ipuz'):
            for kind in ('check', 'full'):
                with self.subTest(source=source, kind=kind):
                    self.open('lattice-%s-%s' % (source, kind))
                    for col, row, across, word in LATTICE_ENTRIES:
                        self.enter(col, row, across, word, by_keys=False)
                    self.assertEqual(self.grid(), LATTICE)
                    for col, row in corners:
                        self.cell(col, row).click()
                        self.insert_text('я')
                    text = self.check()
                    self.assertEqual(text, NOT_SOLVED + '\nНеверных слов: 4 (отмечены в сетке).')
                    self.assertEqual(self.wrong_entries(), wrong)
                    # By hash a whole word is marked; with the answers, the letters.
                    self.assertEqual(self.cells_with('x'),
                                     [list(c) for c in entry_cells] if kind == 'check' else corners)

    def test_check_wrong_then_right(self):
        for kind in ('check', 'full', 'checksum'):
            with self.subTest(kind=kind):
                self.open(kind)
                self.solve(last_letter='т')
                self.assertEqual(self.grid()[4], '##т##')
                text = self.check()
                if kind == 'checksum':
                    self.assertEqual(text, NOT_SOLVED)
                else:
                    self.assertEqual(text, NOT_SOLVED + '\nНеверных слов: 1 (отмечены в сетке).')
                    self.assertEqual(self.wrong_entries(), ['2 Край реки'])
                self.enter(3, 5, False, 'г')
                self.assertEqual(self.cells_with('x'), [])
                # A grid filled right stops the timer at once.
                self.assertEqual(DRIVER.find_element(By.ID, 'message').text, SOLVED)
                self.assertEqual(self.check(), SOLVED)

    def test_check_without_web_crypto_gives_the_same_marks(self):
        # Over plain http under a name that is not localhost the page has no
        # crypto.subtle: its own PBKDF2 runs in Web Workers, or in the page
        # where workers cannot run.
        results = []
        for http, workers in ((False, True), (True, True), (True, False)):
            script = None if workers else DRIVER.execute_cdp_cmd(
                'Page.addScriptToEvaluateOnNewDocument', {'source': 'delete window.Worker;'})
            try:
                self.open('check', http=http)
                self.assertEqual(DRIVER.execute_script(
                    'return !!(window.crypto && crypto.subtle)'), not http)
                self.solve(last_letter='т')
                self.enter(1, 1, True, 'зебры')
                text = self.check()
                results.append((text, self.cells_with('x'), self.wrong_entries()))
                # Changed entries only are hashed again: one letter made right.
                self.enter(5, 1, True, 'а')
                results.append((self.check(), self.cells_with('x')))
            finally:
                if script:
                    DRIVER.execute_cdp_cmd('Page.removeScriptToEvaluateOnNewDocument',
                                           {'identifier': script['identifier']})
        self.assertEqual(results[0][0], NOT_SOLVED + '\nНеверных слов: 3 (отмечены в сетке).')
        self.assertEqual(results[0][2], ['1 Полосатая лошадь', '2 Край реки', '3 Струнный инструмент'])
        self.assertEqual(results[1][1], [[3, 1], [3, 2], [3, 3], [3, 4], [3, 5]])
        self.assertEqual(results[:2], results[2:4])
        self.assertEqual(results[:2], results[4:])

    def test_check_and_reveal_of_a_letter_and_a_word(self):
        # (page, command, typed across 1, what the grid's first row and the
        # marked cells and the message are after it)
        cases = [
            ('full', 'Проверить букву', 'зеббр', 'зеббр', [[4, 1]], 'Буква неверна.'),
            ('full', 'Проверить слово', 'зеббр', 'зеббр', [[4, 1], [5, 1]],
             'Неверных букв в слове: 2.'),
            ('full', 'Открыть букву', 'зеббр', 'зебрр', [], ''),
            ('check', 'Проверить слово', 'зеббр', 'зеббр', [[c, 1] for c in range(1, 6)],
             'Слово неверно.'),
            ('check', 'Проверить слово', 'зебра', 'зебра', [], 'Слово верно.'),
        ]
        for page, command, typed, row, marked, text in cases:
            with self.subTest(page=page, command=command, typed=typed):
                self.open(page)
                self.enter(1, 1, True, typed)
                self.cell(4, 1).click()
                self.cell(4, 1).click()  # across again (a crossing cell starts down)
                self.assertIn('по горизонтали', self.current_clue())
                self.button(command).click()
                WebDriverWait(DRIVER, 30).until(
                    lambda d: 'Проверяю' not in d.find_element(By.ID, 'message').text)
                self.assertEqual(self.grid()[0], row)
                self.assertEqual(self.cells_with('x'), marked)
                self.assertEqual(DRIVER.find_element(By.ID, 'message').text, text)

    def test_reveal_word_and_give_up_ask_first(self):
        for command, grid in (('Открыть слово', ['зебра'] + EMPTY[1:]), ('Сдаться', SOLUTION)):
            with self.subTest(command=command):
                self.open('full')
                self.cell(2, 1).click()
                self.button(command).click()
                DRIVER.switch_to.alert.dismiss()
                self.assertEqual(self.grid(), EMPTY)
                self.button(command).click()
                DRIVER.switch_to.alert.accept()
                self.assertEqual(self.grid(), grid)

    # --- editing ------------------------------------------------------------

    def test_typing_cases(self):
        # (what is sent, the first row after it); the cursor starts on 1 across.
        cases = [
            ('Cyrillic key, Latin code', lambda: self.key('KeyP', 'з', 0x50, text='з'), 'з....'),
            ('code missing', lambda: self.key('', 'з', 0, text='з'), 'з....'),
            ('code unidentified', lambda: self.key('Unidentified', 'Ж', 0, text='Ж'), 'ж....'),
            ('input method text', lambda: self.insert_text('ЗЕб1ёra'), 'зебе.'),
            ('Shift + letter', lambda: self.type_latin('зе', SHIFT), 'зе...'),
            ('ё by its key', lambda: self.key('Backquote', '`', 0xC0, text='`'), 'е....'),
            ('ё without code', lambda: self.key('', 'ё', 0, text='ё'), 'е....'),
            ('Ctrl + letter', lambda: self.type_latin('з', CTRL), '.....'),
            ('digit', lambda: self.key('Digit1', '1', 0x31, text='1'), '.....'),
        ]
        for name, send, row in cases:
            with self.subTest(name):
                self.open('full')
                self.cell(1, 1).click()
                self.cell(1, 1).click()
                self.assertIn('1 по горизонтали', self.current_clue())
                send()
                self.assertEqual(self.grid()[0], row)

    def test_typing_goes_on_to_the_next_open_entry(self):
        self.open('full')
        self.enter(1, 1, True, 'зебра')
        # After the last letter: the next entry with empty cells in the order
        # of the lists, across then down, going round, at its first empty cell.
        self.assertEqual(self.current_clue(), '4 по горизонтали: Пища')
        self.type_latin('еда')
        self.assertEqual(self.current_clue(), '1 по вертикали: Им кусают')
        self.assertEqual(self.focused_cell(), 'строка 2, столбец 1, 1 по вертикали, пусто')
        # Filled entries are greyed in the lists.
        done = [li.text for li in DRIVER.find_elements(By.CSS_SELECTOR, '#layout li.done')]
        self.assertEqual(done, ['1 Полосатая лошадь', '4 Пища'])

    def test_keys_tab_enter_escape(self):
        self.open('full')
        self.cell(1, 1).click()
        self.cell(1, 1).click()
        self.assertIn('1 по горизонтали', self.current_clue())
        # (key, modifiers, the current clue after it)
        for key, vk, modifiers, clue in [('Tab', 9, 0, '4 по горизонтали'),
                                         ('Tab', 9, 0, '1 по вертикали'),
                                         ('Tab', 9, SHIFT, '4 по горизонтали'),
                                         ('Enter', 13, 0, '1 по вертикали'),
                                         ('Enter', 13, 0, '2 по вертикали')]:
            self.named_key(key, vk, modifiers)
            self.assertTrue(self.current_clue().startswith(clue), (key, modifiers, self.current_clue()))
        # The crossing entry is lightly shaded: 2 down crosses 1 across at (3, 1).
        self.assertEqual(self.cells_with('v'), [[c, 1] for c in range(1, 6)])
        self.assertEqual(self.focused_cell(), 'строка 1, столбец 3, 1 по горизонтали, '
                                              '2 по вертикали, пусто')
        # Escape leaves the grid for the toolbar; Tab comes back to it.
        self.named_key('Escape', 27)
        self.assertEqual(DRIVER.switch_to.active_element.accessible_name, 'Проверить букву')
        for _ in range(20):
            DRIVER.switch_to.active_element.send_keys('\t')
            if self.focused_cell():
                break
        self.assertTrue(self.focused_cell().startswith('строка 1, столбец 3'))

    def test_arrows_delete_clear_word_undo_redo(self):
        self.open('full')
        self.enter(1, 1, True, 'зебра')
        self.cell(4, 1).click()
        self.cell(4, 1).click()
        self.named_key('Delete', 46)  # clears (4,1), the cursor stays
        self.assertEqual(self.grid()[0], 'зеб.а')
        self.named_key('Backspace', 8)  # empty cell: steps back and clears
        self.assertEqual(self.grid()[0], 'зе..а')
        self.named_key('ArrowRight', 39)
        self.named_key('ArrowLeft', 37)
        self.type_latin('бр')
        self.assertEqual(self.grid()[0], 'зебра')
        # Shift+Delete keeps the letters that crossing words share.
        self.named_key('Delete', 46, SHIFT)
        self.assertEqual(self.grid()[0], 'з.б.а')
        self.button('Очистить слово').click()
        self.assertEqual(self.grid()[0], '.....')
        # Undo and redo by keys and buttons, step by step.
        for action, row in [(lambda: self.key('KeyZ', 'z', 0x5A, CTRL), 'з.б.а'),
                            (lambda: self.key('KeyZ', 'я', 0x5A, CTRL), 'зебра'),
                            (lambda: self.key('KeyY', 'y', 0x59, CTRL), 'з.б.а'),
                            (lambda: self.button('Отменить').click(), 'зебра'),
                            (lambda: self.key('KeyZ', 'Z', 0x5A, CTRL | SHIFT), 'з.б.а'),
                            (lambda: self.button('Вернуть').click(), '.....')]:
            action()
            self.assertEqual(self.grid()[0], row)

    # --- what is kept -------------------------------------------------------

    def test_timer_pencil_and_progress_kept_over_reload(self):
        self.open('full')
        self.assertEqual(self.timer(), 0)
        time.sleep(1.2)
        self.assertEqual(self.timer(), 0)  # nothing typed yet
        self.enter(1, 1, True, 'зе')
        self.button('Карандаш').click()
        self.assertEqual(self.button('Карандаш').get_attribute('aria-pressed'), 'true')
        self.type_latin('бр')
        self.assertEqual(self.cells_with('p'), [[3, 1], [4, 1]])
        DRIVER.find_element(By.CSS_SELECTOR, '#down li:nth-child(2) .mark').click()
        DRIVER.find_element(By.CSS_SELECTOR, '#down li:nth-child(2) .mark').click()
        time.sleep(2.2)
        before = self.timer()
        self.assertGreaterEqual(before, 2)
        DRIVER.refresh()
        self.assertEqual(self.grid()[0], 'зебр.')
        self.assertEqual(self.cells_with('p'), [[3, 1], [4, 1]])
        self.assertEqual(DRIVER.find_element(By.CSS_SELECTOR, '#down li:nth-child(2) .mark').text, '?')
        self.assertGreaterEqual(self.timer(), before)
        time.sleep(1.2)
        self.assertGreater(self.timer(), before)  # and it runs on
        # A solved grid stops the timer, kept stopped over a reload.
        self.button('Сдаться').click()
        DRIVER.switch_to.alert.accept()
        stopped = self.timer()
        time.sleep(1.2)
        DRIVER.refresh()
        self.assertEqual(self.timer(), stopped)

    def test_restart_asks_and_clears(self):
        self.open('full')
        self.enter(1, 1, True, 'зебра')
        self.button('Начать заново').click()
        DRIVER.switch_to.alert.dismiss()
        self.assertEqual(self.grid()[0], 'зебра')
        self.button('Начать заново').click()
        DRIVER.switch_to.alert.accept()
        self.assertEqual(self.grid(), EMPTY)
        self.assertEqual(self.timer(), 0)
        DRIVER.refresh()
        self.assertEqual(self.grid(), EMPTY)

    def test_page_source_holds_no_answer(self):
        for name in ('plain', 'check', 'full', 'answers'):
            with open(PAGES[name], 'rb') as f:
                source = f.read()
            for word in WORDS:
                for form in (word, word.upper(), word.capitalize()):
                    self.assertNotIn(form.encode('utf-8'), source, (name, word))
                    self.assertNotIn(form.encode('cp1251'), source, (name, word))
            self.assertEqual(b'"answers"' in source, name in ('full', 'answers'), name)

    # --- layout -------------------------------------------------------------

    def test_lists_stay_beside_the_grid_on_a_desktop(self):
        self.open('full')
        rects = 'return ["board", "across-list", "down-list"].map((id) => ' \
                'document.getElementById(id).getBoundingClientRect().toJSON());'
        for col, row, across in ((1, 1, False), (3, 4, True)):
            # The clue of the current word, long then short, never moves the lists.
            DRIVER.execute_script(
                'document.querySelector("#down li .clue").lastChild.textContent = arguments[0];',
                ' Очень длинный вопрос ' * 20)
            self.cell(col, row).click()
            board, first, second = DRIVER.execute_script(rects)
            self.assertLessEqual(board['right'], first['left'])
            self.assertLessEqual(first['right'], second['left'])
            self.assertEqual(board['top'], first['top'])
            self.assertLessEqual(DRIVER.execute_script(
                'return document.documentElement.scrollHeight'), 900)


def make_pages(make_page, fixtures, work):
    zebra = os.path.join(fixtures, 'zebra.txt')
    lattice = os.path.join(fixtures, 'lattice.txt')
    kinds = {'plain': [], 'check': ['--checksum'], 'answers': ['--answers'],
             'full': ['--checksum', '--answers']}
    for name, options in kinds.items():
        PAGES[name] = os.path.join(work, name + '.html')
        subprocess.run([make_page] + options + [zebra, PAGES[name]], check=True)
    # A finished file with the checksum only: the page checks the whole grid.
    checksum_crw = os.path.join(work, 'checksum.crw')
    subprocess.run([make_page, '--checksum', '--save', checksum_crw, zebra,
                    os.path.join(work, 'scratch.html')], check=True)
    PAGES['checksum'] = os.path.join(work, 'checksum.html')
    subprocess.run([make_page, '--checksum', checksum_crw, PAGES['checksum']], check=True)
    # The lattice as each kind of file, with answers and checksum; pages
    # with the check only (per-entry hashes) and with the answers.
    saved = {kind: os.path.join(work, 'lattice.' + kind) for kind in ('mcr', 'crw', 'ipuz')}
    subprocess.run([make_page, '--checksum', '--answers'] +
                   sum((['--save', f] for f in saved.values()), []) +
                   [lattice, os.path.join(work, 'scratch.html')], check=True)
    for source, path in saved.items():
        for kind, options in (('check', ['--checksum']), ('full', ['--checksum', '--answers'])):
            name = 'lattice-%s-%s' % (source, kind)
            PAGES[name] = os.path.join(work, name + '.html')
            subprocess.run([make_page] + options + [path, PAGES[name]], check=True)


def main():
    global DRIVER, SERVER
    parser = argparse.ArgumentParser()
    parser.add_argument('--make-page', required=True)
    parser.add_argument('--fixtures', required=True)
    args, rest = parser.parse_known_args()
    work = tempfile.mkdtemp(prefix='zcrossword-page-')
    make_pages(args.make_page, args.fixtures, work)
    SERVER = serve(work)
    DRIVER, profile = start_browser()
    try:
        program = unittest.main(argv=[sys.argv[0]] + rest, exit=False, verbosity=2)
    finally:
        DRIVER.quit()
        SERVER.shutdown()
        shutil.rmtree(profile, ignore_errors=True)
        shutil.rmtree(work, ignore_errors=True)
    sys.exit(0 if program.result.wasSuccessful() else 1)


if __name__ == '__main__':
    main()
