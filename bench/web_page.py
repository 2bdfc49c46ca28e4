#!/usr/bin/python3
"""Figures of the crossword's web page, measured in one headless Chromium run.

  web_page.py --make-page BUILD/tests/make_page [--words N] [--screenshots DIR]

On the 64 x 64 page with about 1,000 clues (made with the check and the
answers, and with the check only, which carries the per-entry hashes):
- size: the page against the ".crw" made with the same options plus its clue
  texts in UTF-8 plus the fixed frame, script and style sheet;
- speed: the page's first full draw against a typed letter, both as the
  renderer's main-thread work read from Chromium's own timeline: for the draw
  every task from the start of parsing to the first frame painted after the
  script ran, for a letter the task handling the key plus the task of the
  frame painting it (the wall time from key to painted frame is shown too; it
  mostly waits for the next frame);
- the check of the page with hashes: every entry filled, one letter wrong, so
  that every entry is hashed, with Web Crypto (file://) and without it (the
  same page over plain http on 127.0.0.1 under a name that is not localhost,
  where the script's own PBKDF2 runs in Web Workers), with the longest gap
  between frames during the check without it; and the cost of trying a word
  list against one entry with Web Crypto's PBKDF2 (N words, 100,000 by
  default), run in parallel batches as a guesser would.
Screenshots of a 15 x 15 page with long clues at 1280 x 800 and 390 x 844,
and of the phone with its keyboard up (390 x 450) while typing in the bottom
row, go to DIR when asked.

Nothing leaves the machine: pages come from file:// and from a server on
127.0.0.1, to which the browser maps the test name.
"""

import argparse
import functools
import http.server
import json
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import threading
import time

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By
from selenium.webdriver.support.ui import WebDriverWait

TOP = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
TEST_HOST = 'zcrossword.test'
WEB_FILES = ('page.html', 'solver.css', 'state.js', 'draw.js', 'hashing.js', 'checking.js',
             'storage.js', 'input.js', 'solver.js')

# Records, for the page's first frame and for each key press, the time at
# which the next frame has been painted: a task queued from a frame callback
# runs after that frame's paint.
PROBE = '''
window.__draw = null;
window.__keys = [];
function afterPaint(done) {
  requestAnimationFrame(() => setTimeout(() => done(performance.now()), 0));
}
document.addEventListener('DOMContentLoaded', () => afterPaint((t) => { window.__draw = t; }));
addEventListener('keydown', (event) => {
  const start = event.timeStamp;
  afterPaint((t) => window.__keys.push(t - start));
}, true);
'''


def start_browser(width, height, trace=False):
    options = webdriver.ChromeOptions()
    options.binary_location = '/usr/bin/chromium'
    profile = tempfile.mkdtemp(prefix='zcrossword-bench-')
    for argument in ['--headless', '--no-sandbox', '--disable-gpu', '--disable-quic',
                     '--no-first-run', '--disable-background-networking',
                     '--disable-component-update', '--disable-sync',
                     '--host-resolver-rules=MAP %s 127.0.0.1' % TEST_HOST,
                     '--user-data-dir=' + profile, '--window-size=%d,%d' % (width, height)]:
        options.add_argument(argument)
    if trace:
        # The renderer's timeline, collected by chromedriver.
        options.set_capability('goog:loggingPrefs', {'performance': 'ALL'})
        options.add_experimental_option('perfLoggingPrefs', {
            'traceCategories': 'devtools.timeline,disabled-by-default-devtools.timeline',
            'enableNetwork': False, 'enablePage': False})
    driver = webdriver.Chrome(service=Service('/usr/bin/chromedriver'), options=options)
    driver.set_script_timeout(1800)
    return driver, profile


def main_thread_work(driver, page_name):
    """The page's main-thread tasks from the timeline: the first full draw (every
    task from the start of parsing to the end of the first painted frame after
    the script ran) and, per key press, the task handling it plus the task of
    the frame that paints it."""
    events = [json.loads(e['message'])['message']['params'] for e in driver.get_log('performance')]
    events = [e for e in events if 'ph' in e]
    # The page's own parse and script: the events naming its file.
    url = lambda e: str(e.get('args', {}).get('data', {}).get('url', e.get('args', {}).get('beginData', {}).get('url', '')))
    parse = next(e for e in events if e.get('name') == 'ParseHTML' and url(e).endswith(page_name))
    pid, tid = parse['pid'], parse['tid']
    main = sorted((e for e in events if e['pid'] == pid and e['tid'] == tid and e['ph'] == 'X'),
                  key=lambda e: e['ts'])
    tasks = [e for e in main if e['name'] == 'RunTask']
    paints = [e for e in main if e['name'] == 'Paint']
    inside = lambda task, e: task['ts'] <= e['ts'] <= task['ts'] + task['dur']
    painting = [t for t in tasks if any(inside(t, p) for p in paints)]
    script = [e for e in main if e['name'] == 'EvaluateScript' and url(e).endswith(page_name)][-1]
    first_frame = next(t for t in painting if t['ts'] > script['ts'] + script['dur'])
    draw = sum(t['dur'] for t in tasks
               if parse['ts'] - 1 <= t['ts'] <= first_frame['ts']) / 1000
    letters = []
    for press in (e for e in main if e['name'] == 'EventDispatch'
                  and e['args']['data']['type'] == 'keydown'):
        handler = next(t for t in tasks if inside(t, press))
        frame = next(t for t in painting if t['ts'] > handler['ts'])
        release = [t for t in tasks if handler['ts'] < t['ts'] < frame['ts'] and any(
            inside(t, e) for e in main if e['name'] == 'EventDispatch'
            and e['args']['data']['type'] == 'keyup')]
        letters.append((handler['dur'] + frame['dur'] + sum(t['dur'] for t in release)) / 1000)
    return draw, letters


def key(driver, code, text, vk):
    event = {'key': text, 'code': code, 'windowsVirtualKeyCode': vk, 'nativeVirtualKeyCode': vk}
    driver.execute_cdp_cmd('Input.dispatchKeyEvent',
                           dict(event, type='keyDown', text=text, unmodifiedText=text))
    driver.execute_cdp_cmd('Input.dispatchKeyEvent', dict(event, type='keyUp'))


def sizes(make_page, work):
    page = os.path.join(work, 'large.html')
    crw = os.path.join(work, 'large.crw')
    started = time.monotonic()
    subprocess.run([make_page, '--checksum', '--answers', '--save', crw, '--large', page],
                   check=True)
    writing = time.monotonic() - started
    with open(page, 'rb') as f:
        source = f.read()
    start = source.index(b'id="puzzle">') + len(b'id="puzzle">')
    data = json.loads(source[start:source.index(b'</script>', start)])
    clues = sum(len(e[3].encode('utf-8')) for e in data['across'] + data['down'])
    fixed = sum(os.path.getsize(os.path.join(TOP, 'web', name)) for name in WEB_FILES)
    baseline = os.path.getsize(crw) + clues + fixed
    print('entries: %d across + %d down' % (len(data['across']), len(data['down'])))
    hashed = os.path.join(work, 'hashed.html')
    started = time.monotonic()
    subprocess.run([make_page, '--checksum', '--large', hashed], check=True)
    hashing = time.monotonic() - started
    print('page writer: %.1f s for the 64 x 64 page with answers, %.1f s with hashes'
          % (writing, hashing))
    print('size: page %d bytes; .crw %d + clue texts %d + fixed script %d = %d; ratio %.2f'
          % (len(source), os.path.getsize(crw), clues, fixed, baseline, len(source) / baseline))
    return page, hashed


def speed(page):
    driver, profile = start_browser(1280, 900, trace=True)
    try:
        probe = driver.execute_cdp_cmd('Page.addScriptToEvaluateOnNewDocument', {'source': PROBE})
        driver.get('file://' + page)
        WebDriverWait(driver, 60).until(lambda d: d.execute_script('return window.__draw'))
        draw_wall = driver.execute_script('return window.__draw')
        driver.find_element(By.CSS_SELECTOR, '#grid [role=gridcell]').click()
        letters = [('KeyF', 'f', 0x46), ('KeyJ', 'j', 0x4A), ('KeyH', 'h', 0x48), ('KeyN', 'n', 0x4E)]
        count = 100
        for k in range(count):
            code, text, vk = letters[k % len(letters)]
            key(driver, code, text, vk)
            driver.execute_async_script('''
                const done = arguments[arguments.length - 1], want = arguments[0];
                (function wait() { window.__keys.length >= want ? done() : setTimeout(wait, 5); })();''',
                k + 1)
        latency = driver.execute_script('return window.__keys')
        draw, work = main_thread_work(driver, os.path.basename(page))
        driver.execute_cdp_cmd('Page.removeScriptToEvaluateOnNewDocument',
                               {'identifier': probe['identifier']})
    finally:
        driver.quit()
        shutil.rmtree(profile, ignore_errors=True)
    median = statistics.median(work)
    print('first full draw: main-thread work %.1f ms (%.1f ms from navigation to painted)'
          % (draw, draw_wall))
    print('typed letter, %d letters: main-thread work median %.2f ms, 90th percentile %.2f ms; '
          'median / first draw = 1/%.0f' % (len(work), median, sorted(work)[int(0.9 * len(work))],
                                            draw / median))
    print('typed letter, key event to painted frame (includes waiting for the frame): '
          'median %.1f ms' % statistics.median(latency))


# Records the time of every frame while the page checks.
FRAMES = '''
window.__frames = [];
(function frame(t) { window.__frames.push(t); requestAnimationFrame(frame); })(performance.now());
'''


def serve(folder):
    class Quiet(http.server.SimpleHTTPRequestHandler):
        def log_message(self, *args):
            pass

    server = http.server.ThreadingHTTPServer(('127.0.0.1', 0),
                                             functools.partial(Quiet, directory=folder))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def full_check(driver, url, progress):
    """Opens url with progress (every entry filled, one letter wrong) and
    times the check of the whole grid; returns seconds, the longest gap
    between frames during it in ms, and the message."""
    driver.get(url)
    driver.execute_script('localStorage.setItem(arguments[0], arguments[1])', *progress)
    driver.get(url)
    driver.execute_script(FRAMES)
    started = time.monotonic()
    driver.execute_script('window.__start = performance.now();'
                          'document.getElementById("check-grid").click();')
    WebDriverWait(driver, 600).until(
        lambda d: 'слов' in d.find_element(By.ID, 'message').text
        and 'Проверяю' not in d.find_element(By.ID, 'message').text)
    checked = time.monotonic() - started
    gap = driver.execute_script('''
        const f = window.__frames.filter((t) => t >= window.__start);
        let gap = 0;
        for (let k = 1; k < f.length; ++k) gap = Math.max(gap, f[k] - f[k - 1]);
        return gap;''')
    return checked, gap, driver.find_element(By.ID, 'message').text.split('\n')[-1]


def check(driver, page, hashed, words):
    # The progress: every answer, one letter wrong (the pages share the
    # puzzle's id, so the page with answers gives it).
    driver.get('file://' + page)
    driver.execute_script('localStorage.clear()')
    driver.get('file://' + page)
    driver.find_element(By.ID, 'giveup').click()
    driver.switch_to.alert.accept()
    driver.find_element(By.CSS_SELECTOR, '#grid [role=gridcell]').click()
    key(driver, 'KeyZ', 'z', 0x5A)
    driver.execute_script('dispatchEvent(new Event("pagehide"))')
    progress = driver.execute_script(
        'const key = Object.keys(localStorage)[0]; return [key, localStorage.getItem(key)];')
    server = serve(os.path.dirname(hashed))
    try:
        with_crypto, gap_with, text = full_check(driver, 'file://' + hashed, progress)
        print('check of every entry with Web Crypto: %.2f s (%s); longest gap between frames '
              '%.0f ms' % (with_crypto, text, gap_with))
        url = 'http://%s:%d/%s' % (TEST_HOST, server.server_port, os.path.basename(hashed))
        without, gap, text = full_check(driver, url, progress)
        assert not driver.execute_script('return !!(window.crypto && crypto.subtle)')
        print('check of every entry without Web Crypto (%d workers): %.2f s (%s); '
              'without / with = %.1f; longest gap between frames %.0f ms'
              % (driver.execute_script('return navigator.hardwareConcurrency'), without, text,
                 without / with_crypto, gap))
    finally:
        server.shutdown()
    if not words:
        return
    driver.get('file://' + hashed)
    tried = driver.execute_async_script('''
        const done = arguments[arguments.length - 1], words = arguments[0];
        const data = JSON.parse(document.getElementById('puzzle').textContent);
        const utf8 = new TextEncoder();
        const salt = utf8.encode(data.id + ':a1');
        async function one(k) {
          const key = await crypto.subtle.importKey('raw', utf8.encode('слово' + k), 'PBKDF2', false,
            ['deriveBits']);
          return crypto.subtle.deriveBits(
            { name: 'PBKDF2', hash: 'SHA-256', salt, iterations: data.iterations }, key, 128);
        }
        (async () => {
          const started = performance.now();
          for (let k = 0; k < words; k += 64) {
            await Promise.all(Array.from({ length: Math.min(64, words - k) }, (_, j) => one(k + j)));
          }
          done(performance.now() - started);
        })();''', words)
    print('guessing one entry: %d words in %.1f s, so 100,000 words take %.1f minutes'
          % (words, tried / 1000, tried / 1000 * 100000 / words / 60))


def screenshots(make_page, work, folder):
    os.makedirs(folder, exist_ok=True)
    medium = os.path.join(work, 'medium.html')
    subprocess.run([make_page, '--checksum', '--answers', '--medium', medium], check=True)
    for name, width, height in (('desktop', 1280, 800), ('phone', 390, 844),
                                ('phone-keyboard', 390, 450)):
        driver, profile = start_browser(width, height)
        try:
            if name.startswith('phone'):
                driver.execute_cdp_cmd('Emulation.setDeviceMetricsOverride', {
                    'width': width, 'height': height, 'deviceScaleFactor': 2, 'mobile': True})
            driver.get('file://' + medium)
            if name != 'phone-keyboard':
                driver.find_element(By.CSS_SELECTOR, '#down li:nth-child(2) .mark').click()
                driver.execute_script('scrollTo(0, 0)')
            cells = driver.find_elements(By.CSS_SELECTOR, '#grid [role=gridcell]')
            # Typing low in the grid: the across entry of the bottom row.
            target = cells[0]
            if name == 'phone-keyboard':
                target = driver.find_elements(By.CSS_SELECTOR, '#grid .r:last-child [data-n]')[0]
            target.click()
            if name == 'phone-keyboard' and 'горизонтали' not in driver.find_element(
                    By.ID, 'current-clue').text:
                target.click()
            key(driver, 'KeyP', 'p', 0x50)
            key(driver, 'KeyT', 't', 0x54)
            path = os.path.join(folder, 'medium-%s.png' % name)
            driver.save_screenshot(path)
            print('screenshot', path)
        finally:
            driver.quit()
            shutil.rmtree(profile, ignore_errors=True)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('--make-page', required=True)
    parser.add_argument('--words', type=int, default=100000)
    parser.add_argument('--screenshots')
    args = parser.parse_args()
    work = tempfile.mkdtemp(prefix='zcrossword-bench-')
    try:
        page, hashed = sizes(args.make_page, work)
        speed(page)
        driver, profile = start_browser(1280, 900)
        try:
            check(driver, page, hashed, args.words)
        finally:
            driver.quit()
            shutil.rmtree(profile, ignore_errors=True)
        if args.screenshots:
            screenshots(args.make_page, work, args.screenshots)
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == '__main__':
    sys.exit(main())
