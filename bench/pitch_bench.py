#!/usr/bin/env python3
"""Scores pitch trackers against the reference corpus of make_corpus.py.

Runs, in the same run and on the same files:
  quorilo        our recogniser's driver (tool_pitchrecog), one analysis every 10 ms
  quorilo+corr   the same after the kernel's outlier correction (CPitchCorrector over the
                 voiced frames within 10 frames on either side), as the program draws it
  quorilo-before another build of the driver (--driver-before), e.g. the code before a change
  aubio-yin, aubio-yinfft   aubio's pitch objects (buffer 1024, hop 221 = 10 ms)
  praat-ac       Praat's "To Pitch (ac)" (time step 10 ms, floor 60 Hz and ceiling 2200 Hz to
                 cover the corpus, Praat's own voicing and silence thresholds)

Voicing: each method decides with its own measure. Ours is the tone level against the RMS
equivalent of a level threshold, aubio's its confidence (yin; yinfft reports none and
decides by its own tolerance) and its silence threshold (the level of each 10 ms block in
dB). These thresholds are chosen on the signals of the categories tune-* (never scored):
the threshold with the best voiced recall on the tuning voices among those with at most
0.5 % false alarms on the tuning noise and silence (one rule for all, so that a single frame
does not decide). Praat keeps its defaults.
Our voicing at the program's default level threshold 0.2 is printed as well.

Per group and per pitch-slope band (cent per 10 ms of the true contour, clean sung-like
signals) it prints:
  rpa50 / rpa10   share of voiced frames reported voiced and within 50 / 10 cent
  octave          share of voiced frames reported one or two octaves off (within 50 cent)
  miss            share of voiced frames reported unvoiced
  mean / med      mean signed and median absolute error in cent (voiced in truth and result)
  FA silence / FA noise   share of unvoiced frames of silence / noise reported voiced
Every figure is given with a transition margin (a frame counts only when the truth is the
same kind, voiced or unvoiced, for 40 ms on either side of it) and without one (every frame
that lies inside the truth counts; the column names end in "0"). Each method's results are
shifted by one global time lag fitted on the clean signals (printed), which undoes the
different time-stamping conventions; ours should need none.

    pitch_bench.py --driver PATH --corpus DIR [--driver-before PATH] [--frames-dir DIR]
"""
import argparse
import math
import os
import resource
import statistics
import subprocess
import sys
import tempfile
import time

import aubio

RATE = 22050
HOP = 221
MARGIN = 0.04
DEFAULT_LEVEL = 0.2   # the program's default input level threshold
SUNG = ("vowel", "vibrato", "scoop", "jitter", "voice", "voice-vibrato")
CLEAN = ("sine", "harmonic", "octave-trap", "missing-fund", "detune") + SUNG
NOISY = ("vowel-20dB", "vowel-15dB", "vowel-10dB", "vowel-5dB", "voice-noisy")
SLOPES = ((0, 5), (5, 10), (10, 20), (20, 1e9))
LEVELS = [x / 100.0 for x in range(1, 61)]
AUBIO_SILENCE = (-90, -70, -60, -50, -40, -30)
AUBIO_CONF = [x / 20.0 for x in range(0, 20)]
TUNE_FA = 0.005   # share of false alarms allowed on the tuning noise and silence

PRAAT_SCRIPT = """form Pitch
  sentence list
  real ceiling
endform
strings = Read Strings from raw text file: list$
n = Get number of strings
for i to n
  selectObject: strings
  f$ = Get string: i
  s = Read from file: f$
  p = To Pitch (ac): 0.01, 60, 15, "no", 0.03, 0.45, 0.01, 0.35, 0.14, ceiling
  nf = Get number of frames
  appendInfoLine: "# ", f$
  for j to nf
    t = Get time from frame number: j
    v = Get value in frame: j, "Hertz"
    appendInfoLine: fixed$(t, 4), " ", fixed$(v, 3)
  endfor
  removeObject: s, p
endfor
"""


def hz_to_midi(f):
    return 69.0 + 12.0 * math.log2(f / 440.0)


def cpu_children():
    r = resource.getrusage(resource.RUSAGE_CHILDREN)
    return r.ru_utime + r.ru_stime


def run_timed(cmd):
    c0 = cpu_children()
    res = subprocess.run(cmd, check=True, capture_output=True, text=True)
    return res.stdout, res.stderr, cpu_children() - c0


def level_to_tone(level):
    return level ** 2 / math.sqrt(2.0)   # the RMS equivalent of a level threshold


def analysis_cpu(err):
    """The CPU seconds of the analysis alone that our driver reports on stderr."""
    for line in err.splitlines():
        p = line.split()
        if line.startswith("# cpu seconds:") and "analysis" in p:
            return float(p[p.index("analysis") + 1])
    return 0.0


def run_ours(driver, wav, level=None, options=()):
    """Frames (time, midi, tone level), the corrected pitch at level, CPU of the run and of
    the analysis alone. options: further arguments of the driver."""
    cmd = [driver] + list(options)
    cmd += [wav] if level is None else ["--correct", str(level), wav]
    out, err, cpu = run_timed(cmd)
    analysis = analysis_cpu(err)
    frames = []
    for line in out.splitlines():
        p = line.split()
        if len(p) < 5 or p[0].startswith("#"):
            continue
        t, midi, tone = float(p[0]), float(p[1]), float(p[4])
        frames.append((t, float(p[5]) if level is not None else midi, tone))
    return frames, cpu, analysis


def run_aubio(method, wav):
    """Frames (time, midi or None, confidence, block level in dB) and CPU seconds."""
    c0 = time.process_time()
    src = aubio.source(wav, RATE, HOP)
    det = aubio.pitch(method, 1024, HOP, RATE)
    det.set_unit("Hz")
    det.set_silence(-200.0)   # the silence threshold is applied afterwards, per block
    frames = []
    k = 0
    while True:
        block, read = src()
        f = float(det(block)[0])
        frames.append((k * HOP / RATE, hz_to_midi(f) if f > 0 else None,
                       float(det.get_confidence()), float(aubio.db_spl(block))))
        k += 1
        if read < HOP:
            break
    return frames, time.process_time() - c0


def run_praat(wavs, ceiling=2200):
    """Praat's frames per file in one run (pitch ceiling in Hz), and the run's CPU seconds."""
    with tempfile.TemporaryDirectory() as tmp:
        script = os.path.join(tmp, "pitch.praat")
        with open(script, "w") as f:
            f.write(PRAAT_SCRIPT)
        listing = os.path.join(tmp, "files.txt")
        with open(listing, "w") as f:
            f.write("\n".join(wavs) + "\n")
        out, _err, cpu = run_timed(["praat", "--run", script, listing, str(ceiling)])
    results, cur = {}, None
    for line in out.splitlines():
        if line.startswith("# "):
            cur = results.setdefault(line[2:].strip(), [])
            continue
        p = line.split()
        if cur is not None and len(p) == 2:
            f = float(p[1]) if p[1][0].isdigit() else 0.0
            cur.append((float(p[0]), hz_to_midi(f) if f > 0 else None))
    return results, cpu


def load_truth(path):
    vals = []
    with open(path) as f:
        for line in f:
            p = line.split()
            if len(p) == 2:
                vals.append(float(p[1]))
    return vals


def truth_at(vals, t, margin):
    """(kind, midi, slope): kind 'v' voiced, 'u' unvoiced, None in a transition or outside;
    slope in cent per 10 ms."""
    i = int(math.floor(t / 0.01))
    lo = int(math.floor((t - margin) / 0.01))
    hi = max(int(math.ceil((t + margin) / 0.01)), i + 1)
    if lo < 0 or hi >= len(vals):
        return None, 0.0, 0.0
    window = vals[lo:hi + 1]
    if all(v > 0 for v in window):
        a = t / 0.01 - i
        ref = vals[i] * (1 - a) + vals[i + 1] * a
        if 0 < i and vals[i - 1] > 0 and i + 2 < len(vals) and vals[i + 2] > 0:
            slope = abs(vals[i + 2] - vals[i - 1]) / 3.0 * 100.0
        else:
            slope = abs(vals[i + 1] - vals[i]) * 100.0
        return "v", ref, slope
    if all(v == 0 for v in window):
        return "u", 0.0, 0.0
    return None, 0.0, 0.0


def fit_lag(results, truths):
    """The global time shift (s) that fits the voiced frames of the clean signals best."""
    best = (None, 0.0)
    for ms in range(-40, 41):
        lag = ms / 1000.0
        cost, n = 0.0, 0
        for name, frames in results.items():
            vals, cat = truths[name]
            if cat not in CLEAN:
                continue
            for fr in frames:
                if fr[1] is None:
                    continue
                kind, ref, _slope = truth_at(vals, fr[0] + lag, MARGIN)
                if kind == "v":
                    cost += min(abs(fr[1] - ref) * 100.0, 100.0)
                    n += 1
        if n and (best[0] is None or cost / n < best[0]):
            best = (cost / n, lag)
    return best[1]


def is_noise(cat):
    return "noise" in cat or "dB" in cat


class Score:
    def __init__(self):
        self.voiced = self.ok50 = self.ok10 = self.octave = self.miss = 0
        self.errs = []
        self.signed = []
        self.unv = {"silence": [0, 0], "noise": [0, 0]}

    def add(self, cat, kind, ref, m):
        if kind == "v":
            self.voiced += 1
            if m is None:
                self.miss += 1
                return
            e = (m - ref) * 100.0
            self.errs.append(abs(e))
            self.signed.append(e)
            if abs(e) <= 50:
                self.ok50 += 1
            if abs(e) <= 10:
                self.ok10 += 1
            if any(abs(e - 1200 * k) <= 50 for k in (-2, -1, 1, 2)):
                self.octave += 1
        elif kind == "u":
            u = self.unv["noise" if is_noise(cat) else "silence"]
            u[0] += 1
            if m is not None:
                u[1] += 1

    def fa(self):
        return sum(u[1] for u in self.unv.values())

    def recall(self):
        return 1.0 - self.miss / self.voiced if self.voiced else 0.0


def pct(a, b):
    return "%6.2f" % (100.0 * a / b) if b else "     -"


def score_frames(results, truths, lag, cats, margin, slope_band=None):
    s = Score()
    for name, frames in results.items():
        vals, cat = truths[name]
        if cat not in cats:
            continue
        for fr in frames:
            kind, ref, slope = truth_at(vals, fr[0] + lag, margin)
            if kind is None:
                continue
            if slope_band and (kind != "v" or not slope_band[0] <= slope < slope_band[1]):
                continue
            s.add(cat, kind, ref, fr[1])
    return s


def choose(candidates, truths):
    """Of (key, results) pairs, the key with the best tuning recall among those with at most
    TUNE_FA false alarms on the tuning noise and silence; without such a key the one with the
    fewest false alarms."""
    best = None
    for key, res in candidates:
        s = score_frames(res, truths, 0.0, ("tune-voice", "tune-noise", "tune-silence"), MARGIN)
        unvoiced = sum(u[0] for u in s.unv.values())
        rank = (s.fa() <= TUNE_FA * unvoiced, -s.fa() if s.fa() > TUNE_FA * unvoiced else 0,
                s.recall())
        if best is None or rank > best[0]:
            best = (rank, key)
    return best[1]


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--driver", required=True)
    ap.add_argument("--driver-before", help="a second build of the driver to compare with")
    ap.add_argument("--corpus", required=True)
    ap.add_argument("--frames-dir", help="write every method's frames here for inspection")
    ap.add_argument("--level", type=float,
                    help="our level threshold (0..1) instead of the one chosen on tune-*")
    args = ap.parse_args()

    listing = []
    with open(os.path.join(args.corpus, "corpus.txt")) as f:
        for line in f:
            p = line.split()
            if len(p) == 2:
                listing.append(tuple(p))
    truths, audio_secs = {}, 0.0
    for name, cat in listing:
        truths[name] = (load_truth(os.path.join(args.corpus, name + ".f0")), cat)
        if not cat.startswith("tune-"):
            audio_secs += (os.path.getsize(os.path.join(args.corpus, name + ".wav")) - 44) / 2.0 / RATE
    wav = {name: os.path.join(args.corpus, name + ".wav") for name, _ in listing}
    scored = [name for name, cat in listing if not cat.startswith("tune-")]

    drivers = {"quorilo": args.driver}
    if args.driver_before:
        drivers["quorilo-before"] = args.driver_before
    results, cpu, thresholds, voicing_default = {}, {}, {}, {}
    analysis_cpu = {}
    for label, driver in drivers.items():
        raw = {}
        cpu[label] = analysis_cpu[label] = 0.0
        for name, cat in listing:
            raw[name], c, a = run_ours(driver, wav[name])
            if not cat.startswith("tune-"):
                cpu[label] += c
                analysis_cpu[label] += a

        def voiced_at(level, raw=raw):
            thr = level_to_tone(level)
            return {n: [(t, m if tone > thr else None) for t, m, tone in fr] for n, fr in raw.items()}
        level = args.level or choose(((lv, voiced_at(lv)) for lv in LEVELS), truths)
        thresholds[label] = "level %.2f (tone level > %.5f)" % (level, level_to_tone(level))
        results[label] = voiced_at(level)
        voicing_default[label] = voiced_at(DEFAULT_LEVEL)
        if label == "quorilo":
            corr = {}
            thr = level_to_tone(level)
            for name in scored:
                fr, _c, _a = run_ours(driver, wav[name], level)
                corr[name] = [(t, m if tone > thr else None) for t, m, tone in fr]
            results["quorilo+corr"] = corr
            cpu["quorilo+corr"] = cpu[label]
            thresholds["quorilo+corr"] = thresholds[label]

    for meth in ("yin", "yinfft"):
        label = "aubio-" + meth
        raw, cpu[label] = {}, 0.0
        for name, cat in listing:
            raw[name], c = run_aubio(meth, wav[name])
            if not cat.startswith("tune-"):
                cpu[label] += c

        def voiced_aubio(sil, conf, raw=raw):
            return {n: [(t, m if m is not None and c >= conf and db > sil else None)
                        for t, m, c, db in fr]
                    for n, fr in raw.items()}
        confs = AUBIO_CONF if meth == "yin" else [0.0]
        sil, conf = choose((((s, c), voiced_aubio(s, c)) for s in AUBIO_SILENCE for c in confs),
                           truths)
        thresholds[label] = "confidence >= %.2f, silence %d dB" % (conf, sil)
        results[label] = voiced_aubio(sil, conf)

    praat, cpu_praat = run_praat([wav[n] for n in scored])
    results["praat-ac"] = {n: praat.get(wav[n], []) for n in scored}
    cpu["praat-ac"] = cpu_praat
    thresholds["praat-ac"] = "its own: voicing 0.45, silence 0.03"

    methods = list(results)
    for m in methods:
        results[m] = {n: fr for n, fr in results[m].items() if n in scored}
    for m in voicing_default:
        voicing_default[m] = {n: fr for n, fr in voicing_default[m].items() if n in scored}
    lags = {m: fit_lag(results[m], truths) for m in methods}

    if args.frames_dir:
        os.makedirs(args.frames_dir, exist_ok=True)
        for m in methods:
            for name, frames in results[m].items():
                with open(os.path.join(args.frames_dir, "%s.%s.txt" % (name, m)), "w") as f:
                    for fr in frames:
                        f.write("%.4f %s\n" % (fr[0], "%.4f" % fr[1] if fr[1] is not None else "-"))

    print("Pitch benchmark: %d scored signals, %.1f s of audio" % (len(scored), audio_secs))
    print("Sung-like signals are Praat voices with jitter and shimmer (no real recording).")
    print()
    print("Voicing thresholds (chosen on the tune-* signals, which are not scored):")
    for m in methods:
        print("  %-15s %s" % (m, thresholds[m]))
    print()

    hdr = "%-15s %-14s %7s %7s %7s %7s %7s %7s | %7s %7s %7s" % (
        "method", "group", "rpa50", "rpa10", "octave", "miss", "mean", "med", "rpa50_0", "rpa10_0",
        "miss_0")

    def row(m, g, s, s0):
        mean = statistics.mean(s.signed) if s.signed else float("nan")
        med = statistics.median(s.errs) if s.errs else float("nan")
        print("%-15s %-14s %7s %7s %7s %7s %7.2f %7.2f | %7s %7s %7s" % (
            m, g, pct(s.ok50, s.voiced), pct(s.ok10, s.voiced), pct(s.octave, s.voiced),
            pct(s.miss, s.voiced), mean, med, pct(s0.ok50, s0.voiced), pct(s0.ok10, s0.voiced),
            pct(s0.miss, s0.voiced)))

    groups = [("sung-clean", SUNG), ("all-clean", CLEAN)]
    groups += [(c, (c,)) for c in CLEAN + NOISY]
    print("Per group (percent of voiced frames; mean and med in cent; _0: no transition margin)")
    print(hdr)
    print("-" * len(hdr))
    for g, cats in groups:
        for m in methods:
            row(m, g, score_frames(results[m], truths, lags[m], cats, MARGIN),
                score_frames(results[m], truths, lags[m], cats, 0.0))
        print()

    print("Per pitch slope of the true contour (clean sung-like signals, cent per 10 ms)")
    print(hdr)
    print("-" * len(hdr))
    for lo, hi in SLOPES:
        g = "slope %d-%s" % (lo, "%d" % hi if hi < 1e9 else "")
        for m in methods:
            row(m, g, score_frames(results[m], truths, lags[m], SUNG, MARGIN, (lo, hi)),
                score_frames(results[m], truths, lags[m], SUNG, 0.0, (lo, hi)))
        print()

    everything = set(c for _n, c in listing if not c.startswith("tune-"))
    hdr = "%-15s %7s %10s %10s %11s %11s %9s %11s" % (
        "method", "lag ms", "FA silence", "FA noise", "FA silence0", "FA noise0", "cpu s/s",
        "x real time")
    print("False alarms, time lag and speed (cpu: whole process per second of audio)")
    print(hdr)
    print("-" * len(hdr))
    for m in methods:
        s = score_frames(results[m], truths, lags[m], everything, MARGIN)
        s0 = score_frames(results[m], truths, lags[m], everything, 0.0)
        cps = cpu[m] / audio_secs
        print("%-15s %7.0f %10s %10s %11s %11s %9.5f %11.0f" % (
            m, lags[m] * 1000, pct(s.unv["silence"][1], s.unv["silence"][0]),
            pct(s.unv["noise"][1], s.unv["noise"][0]), pct(s0.unv["silence"][1], s0.unv["silence"][0]),
            pct(s0.unv["noise"][1], s0.unv["noise"][0]), cps, 1.0 / cps if cps > 0 else 0))
    print()
    for label in drivers:
        cps = analysis_cpu[label] / audio_secs
        print("%s analysis alone (without process start, file reading and set-up): "
              "%.5f cpu s/s, %.0f x real time" % (label, cps, 1.0 / cps if cps > 0 else 0))
    print()
    print("Our voicing at the program's default level threshold %.2f (tone level > %.5f):"
          % (DEFAULT_LEVEL, level_to_tone(DEFAULT_LEVEL)))
    hdr = "%-15s %-14s %9s %9s %10s %10s" % ("method", "group", "recall", "recall_0", "FA silence",
                                            "FA noise")
    print(hdr)
    print("-" * len(hdr))
    for g, cats in (("sung-clean", SUNG), ("all-clean", CLEAN), ("vowel-10dB", ("vowel-10dB",)),
                    ("all", everything)):
        for m in voicing_default:
            s = score_frames(voicing_default[m], truths, lags[m], cats, MARGIN)
            s0 = score_frames(voicing_default[m], truths, lags[m], cats, 0.0)
            print("%-15s %-14s %9s %9s %10s %10s" % (
                m, g, pct(s.voiced - s.miss, s.voiced), pct(s0.voiced - s0.miss, s0.voiced),
                pct(s.unv["silence"][1], s.unv["silence"][0]),
                pct(s.unv["noise"][1], s.unv["noise"][0])))
    return 0


if __name__ == "__main__":
    sys.exit(main())
