#!/usr/bin/env python3
"""Soak: many bot runs of the sanitizer build in parallel, watching for sanitizer reports and
for resident memory that keeps growing.

Each seed runs `outpost autoplay --memory-prefs --seed S --levels L --memory-report`; the
program prints its resident memory at every level's end on standard error. A run that is
still going at the time limit is stopped and counts with the levels it finished.

    tools/soak.py --outpost build/sanitize/outpost --seeds 1-20 --levels 500 --jobs 6

Writes one log per seed (standard error, sanitizer reports included) into --logs and prints
a summary: levels played, sanitizer reports, and per seed the resident memory at level
--flat-from and at its last level. Exit status 1 when a run reported or failed.
"""

import argparse
import os
import re
import signal
import subprocess
import sys
import time

LEVEL_END = re.compile(r"^level-end: (\d+) rss_kib=(-?\d+)$")
# What AddressSanitizer, LeakSanitizer and UndefinedBehaviorSanitizer print on a finding.
REPORT = re.compile(r"ERROR: (AddressSanitizer|LeakSanitizer)|runtime error:|SUMMARY: \w+Sanitizer")


def parse_seeds(text):
    seeds = []
    for part in text.split(","):
        if "-" in part:
            lo, hi = part.split("-", 1)
            seeds.extend(range(int(lo), int(hi) + 1))
        else:
            seeds.append(int(part))
    return seeds


class Run:
    def __init__(self, args, seed):
        self.seed = seed
        self.log_path = os.path.join(args.logs, f"seed{seed}.log")
        self.log = open(self.log_path, "w")
        env = dict(os.environ)
        env.setdefault("ASAN_OPTIONS", "detect_leaks=1")
        env.setdefault("UBSAN_OPTIONS", "print_stacktrace=1:halt_on_error=1")
        cmd = [args.outpost, "autoplay", "--memory-prefs", "--seed", str(seed), "--levels",
               str(args.levels), "--memory-report"]
        if args.data:
            cmd += ["--data", args.data]
        # The transcript is not kept: the soak looks at memory and reports only.
        self.proc = subprocess.Popen(cmd, stdout=subprocess.DEVNULL, stderr=self.log, env=env)
        self.stopped = False

    def stop(self):
        if self.proc.poll() is None:
            self.stopped = True
            self.proc.send_signal(signal.SIGTERM)

    def reap(self):
        try:
            self.proc.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.proc.kill()
            self.proc.wait()

    def results(self):
        self.log.close()
        rss = {}
        reports = 0
        with open(self.log_path, errors="replace") as f:
            for line in f:
                m = LEVEL_END.match(line.strip())
                if m:
                    rss[int(m.group(1))] = int(m.group(2))
                elif REPORT.search(line):
                    reports += 1
        return rss, reports


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("--outpost", default="build/sanitize/outpost")
    ap.add_argument("--data", help="data folder (default: the build's)")
    ap.add_argument("--seeds", default="1-20", help="e.g. 1-20 or 3,5,8")
    ap.add_argument("--levels", type=int, default=500, help="level runs per seed")
    ap.add_argument("--jobs", type=int, default=6, help="processes at once")
    ap.add_argument("--time-limit", type=float, default=0, help="seconds; 0 for none")
    ap.add_argument("--flat-from", type=int, default=50, help="level from which memory must stay flat")
    ap.add_argument("--logs", default="soak-logs")
    args = ap.parse_args()
    os.makedirs(args.logs, exist_ok=True)

    pending = parse_seeds(args.seeds)
    running, done = [], []
    start = time.monotonic()
    interrupted = False
    try:
        while pending or running:
            out_of_time = args.time_limit and time.monotonic() - start > args.time_limit
            if out_of_time:
                for r in running:
                    r.stop()
                for r in running:
                    r.reap()
                pending = []
            while pending and len(running) < args.jobs:
                running.append(Run(args, pending.pop(0)))
            still = []
            for r in running:
                (done if r.proc.poll() is not None else still).append(r)
            running = still
            time.sleep(1)
    except KeyboardInterrupt:
        interrupted = True
        for r in running:
            r.stop()
        for r in running:
            r.reap()
        done += running

    total_levels = total_reports = 0
    failed = False
    print(f"{'seed':>5} {'levels':>6} {'reports':>7} {'status':>7} "
          f"{'rss@' + str(args.flat_from) + ' KiB':>12} {'rss@end KiB':>12} {'peak KiB':>10} {'growth':>8}")
    for r in sorted(done, key=lambda r: r.seed):
        rss, reports = r.results()
        levels = max(rss) if rss else 0
        total_levels += levels
        total_reports += reports
        code = r.proc.returncode
        status = "stopped" if r.stopped else str(code)
        if reports or (not r.stopped and code != 0):
            failed = True
        at = rss.get(args.flat_from)
        end = rss[levels] if rss else None
        peak = max((v for k, v in rss.items() if k >= args.flat_from), default=None)
        growth = f"{(end - at) / at * 100:+.1f}%" if at and end else "-"
        print(f"{r.seed:>5} {levels:>6} {reports:>7} {status:>7} {at if at else '-':>12} "
              f"{end if end else '-':>12} {peak if peak else '-':>10} {growth:>8}")
    wall = time.monotonic() - start
    print(f"levels played: {total_levels} in {len(done)} runs, sanitizer reports: {total_reports}, "
          f"wall time: {wall:.0f} s{' (interrupted)' if interrupted else ''}")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
