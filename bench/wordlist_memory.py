#!/usr/bin/env python3
"""Peak memory and time of reading big word lists, by the whole program.

    wordlist_memory.py ZCROSSWORD [--work DIR] [--runs N]

Writes two lists into DIR (once) and runs `ZCROSSWORD --match` on each under
/usr/bin/time -v (package `time`):
  - words-2m.txt: 2,000,000 distinct random Russian words of 3..12 letters,
    UTF-8, one a line (the largest list the program reads);
  - lines-5m.txt: 5,000,000 such lines (about 80 MB), which the program
    refuses.
Prints per list: the file's size, the exit status, the median wall time and
peak resident memory over the runs, and the peak against the budget of three
times the file's size plus 50 MB.
"""
import argparse
import os
import random
import re
import statistics
import subprocess
import sys

LETTERS = "абвгдежзийклмнопрстуфхцчшщъыьэюя"


def write_list(path, count, seed):
    if os.path.exists(path):
        return
    rng = random.Random(seed)
    seen = set()
    with open(path + ".part", "w", encoding="utf-8") as out:
        while len(seen) < count:
            word = "".join(rng.choice(LETTERS) for _ in range(rng.randint(3, 12)))
            if word in seen:
                continue
            seen.add(word)
            out.write(word + "\n")
    os.replace(path + ".part", path)


def run(program, path, extra):
    command = ["/usr/bin/time", "-v", program, "--match", "??????", "--words", path] + extra
    result = subprocess.run(command, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                            text=True)
    rss = int(re.search(r"Maximum resident set size \(kbytes\): (\d+)", result.stderr).group(1))
    wall = re.search(r"Elapsed \(wall clock\) time \(h:mm:ss or m:ss\): (\S+)", result.stderr)
    parts = [float(p) for p in wall.group(1).split(":")]
    seconds = sum(p * 60 ** i for i, p in enumerate(reversed(parts)))
    status = re.search(r"Exit status: (\d+)", result.stderr).group(1)
    message = [l for l in result.stderr.splitlines() if l.startswith("zcrossword")]
    return int(status), seconds, rss * 1024, message[:1]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("program")
    parser.add_argument("--work", default="wordlist-bench")
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--no-bans", action="store_true",
                        help="pass --no-bans (programs that know it)")
    args = parser.parse_args()
    os.makedirs(args.work, exist_ok=True)
    lists = [("words-2m.txt", 2_000_000, 1), ("lines-5m.txt", 5_000_000, 2)]
    for name, count, seed in lists:
        write_list(os.path.join(args.work, name), count, seed)
    extra = ["--no-bans"] if args.no_bans else []
    print(f"{'list':14} {'MB':>6} {'exit':>4} {'time s':>7} {'peak MB':>8} {'budget MB':>9} {'peak/size':>9}")
    for name, _, _ in lists:
        path = os.path.join(args.work, name)
        size = os.path.getsize(path)
        runs = [run(args.program, path, extra) for _ in range(args.runs)]
        wall = statistics.median(r[1] for r in runs)
        peak = statistics.median(r[2] for r in runs)
        budget = 3 * size + 50 * 2 ** 20
        print(f"{name:14} {size / 2**20:6.1f} {runs[0][0]:4} {wall:7.2f} {peak / 2**20:8.1f} "
              f"{budget / 2**20:9.1f} {peak / size:9.2f}  {' '.join(runs[0][3])}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
