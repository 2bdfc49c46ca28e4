#!/usr/bin/env python3
"""Automatic fill against Qxw, the crossword constructor of Debian.

Writes one set of grids both as Qxw decks (".UNIQUE 1": no word twice; one
line per entry listing the indices of its cells, "=pattern" where letters
are given) and as crosswords of ours, fills every grid with both programs
from the same word list under the same time limit, checks every fill word
by word against the list (and that neither program used a word twice), and
prints per grid: filled / no fill proved / time out, the median time of
ours over the seeds, Qxw's time and the ratio ours/Qxw.

Grids: fully checked 11 x 11 and 13 x 13 with 180-degree symmetry, the same
with about 12 % of their letters given, lattices of 15 x 15 and 21 x 21, a
sparse 64 x 64, an open 6 x 6 and a pigeonhole grid (more entries that
must differ than the list has words for them).

Lists: "default" is the program's own default list (ours runs without
--words; Qxw reads the same words, exported by fill_tool), "stems" every
lower-case stem of the Hunspell dictionary.

Whole runs are timed, start-up and loading the list included, for both.

    fill_vs_qxw.py --tool BUILD/bench/fill_tool --ours BUILD/app/zcrossword
                   [--qxw /usr/games/qxw] [--time-limit 60] [--seeds 3]
                   [--lists default,stems] [--grids REGEX] [--json OUT]
                   [--sample 50]

--sample N prints N words taken at random from our fills of the lattices
with the default list, for judging by hand. The thesaurus figure is the
share of filled words (default list, all grids) that are headwords of
mythes-ru, for each program.
"""

import argparse
import json
import os
import random
import re
import statistics
import subprocess
import sys
import tempfile
import time

RUSSIAN = set('абвгдежзийклмнопрстуфхцчшщъыьэюя')
THESAURUS = '/usr/share/mythes/th_ru_RU_v2.idx'
HUNSPELL = '/usr/share/hunspell/ru_RU.dic'


def lattice(width, height, max_length, seed, step=2):
    """A grid in the manner of Russian newspaper crosswords: words across
    every step-th row and down every step-th column, crossing where they
    meet, long runs broken by walls placed with 180-degree symmetry."""
    grid = [['#' if r % step and c % step else '.' for c in range(width)]
            for r in range(height)]
    rng = random.Random(seed)

    def wall(r, c):
        grid[r][c] = '#'
        grid[height - 1 - r][width - 1 - c] = '#'

    def runs(cells):
        found, start = [], None
        for i, (r, c) in enumerate(cells + [(None, None)]):
            white = r is not None and grid[r][c] == '.'
            if white and start is None:
                start = i
            elif not white and start is not None:
                found.append((start, i - start))
                start = None
        return found

    def pieces(r, c, dr, dc):
        sides = []
        for sign in (-1, 1):
            n, rr, cc = 0, r + sign * dr, c + sign * dc
            while 0 <= rr < height and 0 <= cc < width and grid[rr][cc] == '.':
                n, rr, cc = n + 1, rr + sign * dr, cc + sign * dc
            sides.append(n)
        return sides

    def breakable(r, c):
        # A wall here (and at its partner) leaves no piece of one or two
        # letters across or down.
        if r % step or c % step or grid[r][c] != '.':
            return False
        for pr, pc in ((r, c), (height - 1 - r, width - 1 - c)):
            for side in pieces(pr, pc, 0, 1) + pieces(pr, pc, 1, 0):
                if 0 < side < 3:
                    return False
        return True

    changed = True
    while changed:
        changed = False
        lines = [[(r, c) for c in range(width)] for r in range(0, height, step)]
        lines += [[(r, c) for r in range(height)] for c in range(0, width, step)]
        for cells in lines:
            for start, length in runs(cells):
                if length <= max_length:
                    continue
                choices = [cells[i] for i in range(start, start + length)
                           if breakable(*cells[i])]
                if not choices:
                    continue
                wall(*rng.choice(choices))
                changed = True
    return [''.join(row) for row in grid]


def checked(size, max_length, walls, seed):
    """A fully checked grid with 180-degree symmetry: every white cell is in
    an across and a down entry of 3..max_length letters, the white cells
    are connected, about `walls` of the cells are walls."""
    rng = random.Random(seed)

    def runs_ok(grid, limit):
        for lines in (grid, list(zip(*grid))):
            for line in lines:
                for run in ''.join(line).split('#'):
                    if 0 < len(run) < 3 or len(run) > limit:
                        return False
        return True

    def short_free(grid):
        return runs_ok(grid, size)

    def connected(grid):
        whites = [(r, c) for r in range(size) for c in range(size) if grid[r][c] == '.']
        seen, todo = {whites[0]}, [whites[0]]
        while todo:
            r, c = todo.pop()
            for rr, cc in ((r + 1, c), (r - 1, c), (r, c + 1), (r, c - 1)):
                if 0 <= rr < size and 0 <= cc < size and grid[rr][cc] == '.' \
                        and (rr, cc) not in seen:
                    seen.add((rr, cc))
                    todo.append((rr, cc))
        return len(seen) == len(whites)

    while True:
        grid = [['.'] * size for _ in range(size)]
        cells = [(r, c) for r in range(size) for c in range(size)]
        rng.shuffle(cells)
        count = 0
        for r, c in cells:
            if count >= walls * size * size and runs_ok(grid, max_length):
                break
            if grid[r][c] == '#':
                continue
            trial = [row[:] for row in grid]
            trial[r][c] = '#'
            trial[size - 1 - r][size - 1 - c] = '#'
            if short_free(trial) and connected(trial):
                grid = trial
                count = sum(row.count('#') for row in grid)
        if runs_ok(grid, max_length):
            return [''.join(row) for row in grid]


def pigeonhole(listed):
    """Isolated entries "X??" one more than the list has words of three
    letters beginning with X; X is the letter that has closest to 9."""
    counts = {}
    for word in listed:
        if len(word) == 3:
            counts[word[0]] = counts.get(word[0], 0) + 1
    letter = min(sorted(counts), key=lambda l: abs(counts[l] - 9))
    rows = []
    for i in range(counts[letter] + 1):
        if i:
            rows.append('###')
        rows.append(letter + '..')
    return rows


def entries(rows):
    """The entries of two or more cells, each as a list of (row, col)."""
    height, width = len(rows), len(rows[0])
    found = []
    for across in (True, False):
        for o in range(height if across else width):
            run = []
            for i in range(width if across else height):
                r, c = (o, i) if across else (i, o)
                if rows[r][c] != '#':
                    run.append((r, c))
                else:
                    if len(run) >= 2:
                        found.append(run)
                    run = []
            if len(run) >= 2:
                found.append(run)
    return found


def write_deck(rows, path):
    width = len(rows[0])
    with open(path, 'w', encoding='utf-8') as deck:
        deck.write('.UNIQUE 1\n')
        for entry in entries(rows):
            line = ' '.join(str(r * width + c) for r, c in entry)
            pattern = ''.join(rows[r][c] if rows[r][c] != '.' else '?' for r, c in entry)
            if pattern.strip('?'):
                line += ' =' + pattern
            deck.write(line + '\n')


def run(command, limit):
    start = time.monotonic()
    try:
        done = subprocess.run(command, capture_output=True, text=True, timeout=limit)
        code, out, err = done.returncode, done.stdout, done.stderr
    except subprocess.TimeoutExpired:
        code, out, err = None, '', ''
    return code, out, err, time.monotonic() - start


def stems():
    words = set()
    with open(HUNSPELL, encoding='utf-8') as f:
        next(f)
        for line in f:
            word = line.split('/')[0].strip()
            if word and word == word.lower():
                word = word.replace('ё', 'е')
                if 2 <= len(word) <= 64 and set(word) <= RUSSIAN:
                    words.add(word)
    return sorted(words)


def thesaurus():
    words = set()
    with open(THESAURUS, encoding='utf-8') as f:
        for line in f:
            if '|' in line:
                words.add(line.split('|')[0].strip().lower().replace('ё', 'е'))
    return words


class Runner:
    def __init__(self, args, work):
        self.args, self.work = args, work
        self.tool, self.ours, self.qxw = args.tool, args.ours, args.qxw
        self.no_bans = '--no-bans' in subprocess.run(
            [self.ours, '--help'], capture_output=True, text=True).stdout

    def grid_files(self, key, rows):
        base = os.path.join(self.work, key)
        with open(base + '.txt', 'w', encoding='utf-8') as f:
            f.write('\n'.join(rows) + '\n')
        subprocess.run([self.tool, '--grid', base + '.txt', base + '.mcr'], check=True)
        write_deck(rows, base + '.qxd')
        return base

    def fill_ours(self, base, word_file, seed):
        """(outcome, seconds, words) with outcome 'filled', 'none' (no fill
        proved), 'time' or 'error: ...'."""
        out_file = f'{base}-ours{seed}.mcr'
        if os.path.exists(out_file):
            os.remove(out_file)
        command = [self.ours, '--fill', base + '.mcr', out_file, '--seed', str(seed),
                   '--time-limit', str(self.args.time_limit)]
        if word_file:
            command += ['--words', word_file]
        if self.no_bans:
            command.append('--no-bans')
        code, _, err, seconds = run(command, self.args.time_limit + 20)
        if code == 0:
            shown = subprocess.run([self.tool, '--show', out_file], capture_output=True,
                                   text=True, check=True).stdout.split()
            return 'filled', seconds, shown
        if code == 2 or code is None or 'не найдено за' in err:
            return 'time', seconds, None
        if code == 1 and ('нельзя заполнить' in err or 'заполнения нет' in err.lower()):
            return 'none', seconds, None
        return f'error {code}: {err.strip()}', seconds, None

    def fill_qxw(self, base, word_file):
        code, out, _, seconds = run([self.qxw, '-b', '-a', 'RU', '-d', word_file,
                                     base + '.qxd'], self.args.time_limit)
        if code == 0:
            return 'filled', seconds, [line.split()[1].lower().replace('ё', 'е')
                                       for line in out.splitlines() if line.startswith('W')]
        if code == 4:
            return 'none', seconds, None
        if code is None:
            return 'time', seconds, None
        return f'error {code}', seconds, None


def check(words, slots, listed, rows):
    """Problems of a fill: words not in the list, words used twice, given
    letters changed."""
    problems = []
    if len(words) != len(slots):
        return [f'{len(words)} words for {len(slots)} entries']
    unknown = [w for w in words if w not in listed]
    if unknown:
        problems.append(f'not in the list: {unknown[:5]}')
    twice = sorted({w for w in words if words.count(w) > 1})
    if twice:
        problems.append(f'used twice: {twice[:5]}')
    for word, slot in zip(words, slots):
        for letter, (r, c) in zip(word, slot):
            if rows[r][c] not in '.#' and rows[r][c] != letter:
                problems.append(f'given letter {rows[r][c]} changed')
                return problems
    return problems


def main():
    parser = argparse.ArgumentParser(description=__doc__.split('\n')[0])
    parser.add_argument('--tool', required=True)
    parser.add_argument('--ours', required=True)
    parser.add_argument('--qxw', default='/usr/games/qxw')
    parser.add_argument('--time-limit', type=float, default=60)
    parser.add_argument('--seeds', type=int, default=3)
    parser.add_argument('--lists', default='default,stems')
    parser.add_argument('--grids', default='')
    parser.add_argument('--json')
    parser.add_argument('--sample', type=int, default=50)
    args = parser.parse_args()

    work = tempfile.mkdtemp(prefix='fill-vs-qxw-')
    runner = Runner(args, work)
    known = thesaurus()
    results = []
    lattice_words = []
    share = {'ours': [0, 0], 'qxw': [0, 0]}
    problems = []

    for list_name in args.lists.split(','):
        word_file = os.path.join(work, f'{list_name}.txt')
        if list_name == 'default':
            subprocess.run([args.tool, '--export-words', word_file], check=True)
        else:
            with open(word_file, 'w', encoding='utf-8') as f:
                f.write('\n'.join(stems()) + '\n')
        with open(word_file, encoding='utf-8') as f:
            listed = set(line.strip() for line in f if line.strip())
        print(f'\nlist {list_name}: {len(listed)} words; time limit {args.time_limit:g} s; '
              f'ours {"with" if runner.no_bans else "without"} --no-bans; '
              f'{args.seeds} seeds for ours, median time')

        grid_set = [
            ('checked 11x11', checked(11, 7, 0.2, 11)),
            ('checked 13x13', checked(13, 7, 0.2, 13)),
            ('checked 11x11 12%', None),
            ('checked 13x13 12%', None),
            ('lattice 15x15', lattice(15, 15, 9, 4)),
            ('lattice 21x21', lattice(21, 21, 9, 6)),
            ('sparse 64x64', lattice(64, 64, 9, 7, step=3)),
            ('open 6x6', ['......'] * 6),
            ('pigeonhole', pigeonhole(listed)),
        ]
        plain_fills = {}
        header = (f'{"grid":18} {"entries":>7} | {"ours":>12} {"median s":>8} | '
                  f'{"Qxw":>8} {"s":>7} | {"ratio":>5}')
        print(header)
        print('-' * len(header))
        for index, (name, rows) in enumerate(grid_set):
            if args.grids and not re.search(args.grids, name):
                continue
            if rows is None:
                # About 12 % of the letters of a fill of the plain grid.
                plain = name.replace(' 12%', '')
                fill = plain_fills.get(plain)
                if fill is None:
                    continue
                rng = random.Random(index)
                rows = [list(r) for r in fill]
                whites = [(r, c) for r in range(len(rows)) for c in range(len(rows[0]))
                          if rows[r][c] != '#']
                given = set(rng.sample(whites, round(0.12 * len(whites))))
                rows = [''.join(rows[r][c] if (r, c) in given or rows[r][c] == '#' else '.'
                                for c in range(len(rows[0]))) for r in range(len(rows))]
            key = f'{list_name}-{index}'
            base = runner.grid_files(key, rows)
            slots = entries(rows)

            outcomes, times, ours_fill = [], [], None
            for seed in range(1, args.seeds + 1):
                outcome, seconds, shown = runner.fill_ours(base, None if list_name == 'default'
                                                           else word_file, seed)
                if outcome == 'filled':
                    words = [''.join(shown[r][c] for r, c in slot) for slot in slots]
                    found = check(words, slots, listed, rows)
                    if found:
                        problems.append(f'ours, {list_name}, {name}, seed {seed}: {found}')
                        outcome = 'wrong'
                    else:
                        ours_fill = ours_fill or shown
                        if list_name == 'default':
                            share['ours'][0] += sum(w in known for w in words)
                            share['ours'][1] += len(words)
                            if name.startswith('lattice'):
                                lattice_words += words
                outcomes.append(outcome)
                times.append(seconds)

            q_outcome, q_time, q_words = runner.fill_qxw(base, word_file)
            if q_outcome == 'filled':
                found = check(q_words, slots, listed, rows)
                if found:
                    problems.append(f'Qxw, {list_name}, {name}: {found}')
                    q_outcome = 'wrong'
                else:
                    # Qxw's fill is the same on every run: the letters given
                    # come from it where there is one.
                    grid = [list(r) for r in rows]
                    for word, slot in zip(q_words, slots):
                        for letter, (r, c) in zip(word, slot):
                            grid[r][c] = letter
                    plain_fills[name] = [''.join(r) for r in grid]
                    if list_name == 'default':
                        share['qxw'][0] += sum(w in known for w in q_words)
                        share['qxw'][1] += len(q_words)

            if name not in plain_fills and ours_fill:
                plain_fills[name] = ours_fill
            median = statistics.median(times)
            ratio = median / q_time if q_time > 0 else float('inf')
            summary = ','.join(sorted(set(outcomes)))
            if len(set(outcomes)) > 1:
                summary = '/'.join(outcomes)
            print(f'{name:18} {len(slots):7} | {summary:>12} {median:8.2f} | '
                  f'{q_outcome:>8} {q_time:7.2f} | {ratio:5.2f}', flush=True)
            results.append({'list': list_name, 'grid': name, 'entries': len(slots),
                            'ours': outcomes, 'ours_times': times, 'ours_median': median,
                            'qxw': q_outcome, 'qxw_time': q_time})

        rows_of_list = [r for r in results if r['list'] == list_name]
        ours_total = sum(r['ours_median'] for r in rows_of_list)
        qxw_total = sum(r['qxw_time'] for r in rows_of_list)
        print('-' * len(header))
        print(f'{"total":18} {"":7} | {"":12} {ours_total:8.2f} | {"":8} {qxw_total:7.2f} | '
              f'{ours_total / qxw_total if qxw_total else 0:5.2f}')

    ours_total = sum(r['ours_median'] for r in results)
    qxw_total = sum(r['qxw_time'] for r in results)
    print(f'\nall grids and lists: ours {ours_total:.2f} s, Qxw {qxw_total:.2f} s, '
          f'ratio {ours_total / qxw_total if qxw_total else 0:.2f}; '
          f'worst grid ratio {max((r["ours_median"] / r["qxw_time"] for r in results), default=0):.2f}')
    for key, (hits, total) in share.items():
        if total:
            print(f'thesaurus knows {hits}/{total} = {100 * hits / total:.1f} % '
                  f'of the words of {key} fills (default list)')
    if lattice_words and args.sample:
        rng = random.Random(2024)
        sample = rng.sample(sorted(set(lattice_words)), min(args.sample, len(set(lattice_words))))
        print('\nrandom words of our lattice fills (default list):')
        print(' '.join(sample))
    for problem in problems:
        print('problem:', problem)
    if args.json:
        with open(args.json, 'w', encoding='utf-8') as f:
            json.dump(results, f, ensure_ascii=False, indent=1)
    return 0


if __name__ == '__main__':
    sys.exit(main())
