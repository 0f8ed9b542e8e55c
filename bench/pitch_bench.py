#!/usr/bin/env python3
"""Scores pitch trackers against the reference corpus of make_corpus.py.

Runs, in the same run and on the same files, our recogniser's driver (tool_pitchrecog) and
aubiopitch with the methods yin and yinfft (hop 221 samples = 10 ms at 22050 Hz, buffer 1024),
and prints per method and per signal group:
  quorilo+corr is our raw curve after the kernel's outlier correction (CPitchCorrector over
  the voiced frames within 10 frames on either side), as the program draws it.
  rpa50 / rpa10   share of voiced frames reported voiced and within 50 / 10 cent
  octave          share of voiced frames reported one or two octaves off (within 50 cent)
  miss            share of voiced frames reported unvoiced
  med cent        median absolute error in cent (frames voiced in truth and result)
  FA silence / FA noise   share of unvoiced frames of silence / noise reported voiced
  cpu s/s         CPU seconds per second of audio (whole process, reading the file included);
                  for our driver also the analysis alone, as it reports it

    pitch_bench.py --driver PATH --corpus DIR [--level-thr 0.2] [--frames-dir DIR]

A frame is scored only when the ground truth is the same kind (voiced or unvoiced) for
40 ms on either side of it, so onsets and ends of tones are left out. Each method's results
are shifted by one global time lag (fitted on the voiced frames, printed) to undo the
different time stamping conventions of the trackers.
"""
import argparse
import math
import os
import resource
import statistics
import subprocess
import sys

RATE = 22050
HOP = 221
MARGIN = 0.04
CLEAN = ("sine", "harmonic", "octave-trap", "missing-fund", "voice", "voice-vibrato")
TARGET = ("harmonic", "voice", "voice-vibrato")


def hz_to_midi(f):
    return 69.0 + 12.0 * math.log2(f / 440.0)


def cpu_children():
    r = resource.getrusage(resource.RUSAGE_CHILDREN)
    return r.ru_utime + r.ru_stime


def run_timed(cmd):
    c0 = cpu_children()
    res = subprocess.run(cmd, check=True, capture_output=True, text=True)
    return res.stdout, res.stderr, cpu_children() - c0


def run_ours(driver, wav, level_thr, analysis_cpu):
    """Our raw frames and the frames after the kernel's outlier correction."""
    thr = level_thr ** 2 / math.sqrt(2.0)   # the RMS equivalent of the level threshold
    out, err, cpu = run_timed([driver, "--correct", str(level_thr), wav])
    for line in err.splitlines():
        p = line.split()
        if line.startswith("# cpu seconds:") and "analysis" in p:
            analysis_cpu[0] += float(p[p.index("analysis") + 1])
    frames, corrected = [], []
    for line in out.splitlines():
        p = line.split()
        if len(p) < 6 or p[0].startswith("#"):
            continue
        t, midi, _frq, _level, tone, corr = map(float, p[:6])
        frames.append((t, midi if tone > thr else None))
        corrected.append((t, corr if tone > thr else None))
    return frames, corrected, cpu


def run_aubio(method, wav):
    out, _err, cpu = run_timed(["aubiopitch", "-i", wav, "-r", str(RATE), "-B", "1024", "-H", str(HOP),
                          "-p", method, "-u", "freq"])
    frames = []
    for line in out.splitlines():
        p = line.split()
        if len(p) < 2:
            continue
        t, f = float(p[0]), float(p[1])
        frames.append((t, hz_to_midi(f) if f > 0 else None))
    return frames, cpu


def load_truth(path):
    vals = []
    with open(path) as f:
        for line in f:
            p = line.split()
            if len(p) == 2:
                vals.append(float(p[1]))
    return vals


def truth_at(vals, t):
    """(kind, midi): kind 'v' voiced, 'u' unvoiced, None in a transition."""
    lo = int(math.floor((t - MARGIN) / 0.01))
    hi = int(math.ceil((t + MARGIN) / 0.01))
    if lo < 0 or hi >= len(vals):
        return None, 0.0
    window = vals[lo:hi + 1]
    if all(v > 0 for v in window):
        i = int(math.floor(t / 0.01))
        a = t / 0.01 - i
        return "v", vals[i] * (1 - a) + vals[i + 1] * a
    if all(v == 0 for v in window):
        return "u", 0.0
    return None, 0.0


def fit_lag(results, truths):
    best = (None, 0.0)
    for ms in range(-40, 41):
        lag = ms / 1000.0
        cost, n = 0.0, 0
        for name, frames in results.items():
            if truths[name][1] not in CLEAN:  # the lag is fitted on clean signals only
                continue
            vals = truths[name][0]
            for t, m in frames:
                kind, ref = truth_at(vals, t + lag)
                if kind == "v" and m is not None:
                    cost += min(abs(m - ref) * 100.0, 100.0)
                    n += 1
        if n and (best[0] is None or cost / n < best[0]):
            best = (cost / n, lag)
    return best[1]


class Score:
    def __init__(self):
        self.voiced = self.ok50 = self.ok10 = self.octave = self.miss = 0
        self.errs = []
        self.unv = {"silence": [0, 0], "noise": [0, 0]}

    def add_frame(self, cat, kind, ref, m):
        if kind == "v":
            self.voiced += 1
            if m is None:
                self.miss += 1
                return
            e = (m - ref) * 100.0
            self.errs.append(abs(e))
            if abs(e) <= 50:
                self.ok50 += 1
            if abs(e) <= 10:
                self.ok10 += 1
            if any(abs(e - 1200 * k) <= 50 for k in (-2, -1, 1, 2)):
                self.octave += 1
        elif kind == "u":
            key = "noise" if cat in ("noise", "voice-noisy") else "silence"
            self.unv[key][0] += 1
            if m is not None:
                self.unv[key][1] += 1

    def pct(self, a, b):
        return "%6.2f" % (100.0 * a / b) if b else "     -"


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--driver", required=True)
    ap.add_argument("--corpus", required=True)
    ap.add_argument("--level-thr", type=float, default=0.2,
                    help="level threshold (0..1) that marks our frames as voiced")
    ap.add_argument("--frames-dir", help="write every method's frames here for inspection")
    args = ap.parse_args()

    thr = args.level_thr ** 2 / math.sqrt(2.0)   # the RMS equivalent of the level threshold
    listing = []
    with open(os.path.join(args.corpus, "corpus.txt")) as f:
        for line in f:
            p = line.split()
            if len(p) == 2:
                listing.append(tuple(p))

    truths = {}
    audio_secs = 0.0
    for name, cat in listing:
        truths[name] = (load_truth(os.path.join(args.corpus, name + ".f0")), cat)
        wav = os.path.join(args.corpus, name + ".wav")
        audio_secs += (os.path.getsize(wav) - 44) / 2.0 / RATE

    methods = ["quorilo", "quorilo+corr", "aubio-yin", "aubio-yinfft"]
    results = {m: {} for m in methods}
    cpu = {m: 0.0 for m in methods}
    analysis_cpu = [0.0]
    for name, _cat in listing:
        wav = os.path.join(args.corpus, name + ".wav")
        fr, corr, c = run_ours(args.driver, wav, args.level_thr, analysis_cpu)
        results["quorilo"][name] = fr
        results["quorilo+corr"][name] = corr
        cpu["quorilo"] += c
        cpu["quorilo+corr"] += c
        for meth in ("yin", "yinfft"):
            fr, c = run_aubio(meth, wav)
            results["aubio-" + meth][name] = fr
            cpu["aubio-" + meth] += c

    lags = {m: fit_lag(results[m], truths) for m in methods}
    groups = {"target": TARGET, "all-clean": CLEAN}
    for cat in CLEAN + ("voice-noisy",):
        groups[cat] = (cat,)
    scores = {m: {g: Score() for g in groups} for m in methods}
    total = {m: Score() for m in methods}
    for m in methods:
        for name, frames in results[m].items():
            vals, cat = truths[name]
            for t, p in frames:
                kind, ref = truth_at(vals, t + lags[m])
                if kind is None:
                    continue
                total[m].add_frame(cat, kind, ref, p)
                for g, cats in groups.items():
                    if cat in cats:
                        scores[m][g].add_frame(cat, kind, ref, p)
        if args.frames_dir:
            os.makedirs(args.frames_dir, exist_ok=True)
            for name, frames in results[m].items():
                with open(os.path.join(args.frames_dir, "%s.%s.txt" % (name, m)), "w") as f:
                    for t, p in frames:
                        f.write("%.4f %s\n" % (t, "%.4f" % p if p is not None else "-"))

    print("Pitch benchmark: %d signals, %.1f s of audio; our voicing threshold: level %.2f"
          " (tone level > %.5f)" % (len(listing), audio_secs, args.level_thr, thr))
    print()
    hdr = "%-13s %-13s %7s %7s %7s %7s %9s" % ("method", "group", "rpa50", "rpa10", "octave",
                                               "miss", "med cent")
    print(hdr)
    print("-" * len(hdr))
    for g in groups:
        for m in methods:
            s = scores[m][g]
            med = statistics.median(s.errs) if s.errs else float("nan")
            print("%-13s %-13s %7s %7s %7s %7s %9.2f" % (
                m, g, s.pct(s.ok50, s.voiced), s.pct(s.ok10, s.voiced),
                s.pct(s.octave, s.voiced), s.pct(s.miss, s.voiced), med))
        print()
    hdr = "%-13s %8s %10s %10s %9s %12s" % ("method", "lag ms", "FA silence", "FA noise",
                                             "cpu s/s", "x real time")
    print(hdr)
    print("-" * len(hdr))
    for m in methods:
        s = total[m]
        cps = cpu[m] / audio_secs
        print("%-13s %8.0f %10s %10s %9.5f %12.0f" % (
            m, lags[m] * 1000, s.pct(s.unv["silence"][1], s.unv["silence"][0]),
            s.pct(s.unv["noise"][1], s.unv["noise"][0]), cps, 1.0 / cps if cps > 0 else 0))
    cps = analysis_cpu[0] / audio_secs
    print()
    print("quorilo analysis alone (without process start, file reading and set-up): "
          "%.5f cpu s/s, %.0f x real time" % (cps, 1.0 / cps if cps > 0 else 0))
    return 0


if __name__ == "__main__":
    sys.exit(main())
