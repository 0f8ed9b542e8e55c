#!/usr/bin/env python3
"""Scores our recogniser and Praat on real sung recordings with hand-labelled pitch.

Every <name>.wav in the data folder that has a <name>.f0.csv beside it ("time_s,f0_hz" every
10 ms, 0 where the voice is silent or unvoiced) is analysed in the same run by
  quorilo        our recogniser's driver (tool_pitchrecog) exactly as the live analysis of a
                 take runs it: a window centred on every frame of a take that starts with the
                 file, (k + 0.5) x 10 ms (rounded sample positions), the singing
                 profile's recognition range (MIDI 36..89), harmonics measured up to half the
                 sample rate, voiced as the take's final curve decides (--voicing): a tone
                 starts where the tone level passes the input threshold and may continue
                 below it down to a floor
  quorilo-before another build of the driver (--driver-before), e.g. the code before a change
  praat-ac       Praat's "To Pitch (ac)": 0.01 s, 60-1100 Hz, its own voicing thresholds
  aubio-yin      aubio's YIN as a live tracker runs it (aubiopitch of aubio-tools, 1024-sample
                 window, hop rate / 100, its default tolerance and silence gate, no voicing
                 decision of its own: every frame with a pitch counts as voiced)

The input threshold is set as the sound set-up wizard asks the singer to: the level meter
(the input's RMS over 10 ms blocks on the level scale) must rise above it while singing and
stay below it without a signal. The program's default 0.2 is kept when it does so for the
recording (the background, its quietest tenth of blocks, stays below 0.2, the median of its
sung frames lies above); otherwise the threshold is the geometric middle of the two.

Each method is shifted by the time offset (1 ms steps, -40..40 ms) that puts the most
labelled voiced frames within 10 cent; its value at a label's time is interpolated linearly
between its two neighbouring frames when both are voiced, else taken from the nearer one.
A summary looks each label up in the nearest frame alone: there the phase of a method's
frame raster against the labels' counts as well (ours is set by the start of a take).
The frames are grouped by the slope of the labels (cent per 10 ms, from the neighbouring
labels): steady < 5, 5-10, moving 10-40, fast >= 40. Per group: the share of labelled
voiced frames reported voiced and within 10 / 50 cent; voicing recall; false alarms (frames
labelled unvoiced reported voiced). CPU seconds per second of audio go beside.

With --corpus (the synthetic corpus of make_corpus.py) the same two trackers are scored by
slope band on its clean sung-like voices (pitch_bench.py's scoring, ours at the default
threshold with the full range 21..108 the corpus needs, Praat with a 2200 Hz ceiling).

    real_pitch_bench.py --driver PATH [--driver-before PATH] [--data DIR] [--corpus DIR]
"""
import argparse
import bisect
import math
import os
import statistics
import subprocess
import sys
import wave

import numpy

import pitch_bench as pb

SINGING = ["--min", "36", "--max", "89", "--limit", "11025", "--take"]
DEFAULT_LEVEL = pb.DEFAULT_LEVEL
BANDS = (("steady <5 c", 0, 5), ("5-10 c", 5, 10), ("moving 10-40 c", 10, 40),
         ("fast >=40 c", 40, 1e9), ("all voiced", 0, 1e9))


def level_from_rms(rms):
    return min(1.0, math.sqrt(rms * math.sqrt(2.0))) if rms > 0 else 0.0


def read_mono(path):
    with wave.open(path) as w:
        if w.getsampwidth() != 2:
            raise SystemExit("%s: only 16-bit PCM is read" % path)
        data = numpy.frombuffer(w.readframes(w.getnframes()), dtype="<i2").astype(float)
        data = data.reshape(-1, w.getnchannels()).mean(axis=1) / 32768.0
        return data, w.getframerate()


def load_labels(path):
    """(time, midi or None) per labelled frame."""
    out = []
    with open(path) as f:
        for line in f:
            p = line.strip().split(",")
            if len(p) != 2:
                continue
            try:
                t, hz = float(p[0]), float(p[1])
            except ValueError:
                continue   # a header
            out.append((t, pb.hz_to_midi(hz) if hz > 0 else None))
    return out


def slopes(labels):
    """Cent per 10 ms of every voiced label: the central difference where both neighbours
    are voiced, else the one-sided one; None for unvoiced labels and lone voiced ones."""
    res = []
    for i, (_t, m) in enumerate(labels):
        if m is None:
            res.append(None)
            continue
        prev = labels[i - 1][1] if i > 0 else None
        nxt = labels[i + 1][1] if i + 1 < len(labels) else None
        if prev is not None and nxt is not None:
            res.append(abs(nxt - prev) / 2.0 * 100.0)
        elif prev is not None or nxt is not None:
            res.append(abs((nxt if nxt is not None else prev) - m) * 100.0)
        else:
            res.append(None)
    return res


def wizard_level(samples, rate, labels):
    """The input threshold the wizard leads to (see the module's text), the background (the
    quietest tenth of the 10 ms blocks) and the median sung level on the meter."""
    block = rate // 100

    def meter(a):
        x = samples[a:a + block]
        return level_from_rms(float(numpy.sqrt(numpy.mean((x - x.mean()) ** 2))))
    quiet = float(numpy.percentile([meter(a) for a in range(0, len(samples) - block, block)], 10))
    sung = [meter(int(round(t * rate)) - block // 2) for t, m in labels
            if m is not None and block // 2 <= t * rate < len(samples) - block]
    loud = statistics.median(sung) if sung else 1.0
    level = DEFAULT_LEVEL if quiet < DEFAULT_LEVEL < loud else math.sqrt(max(quiet, 1e-6) * loud)
    return level, quiet, loud


def run_take(driver, wav, level):
    """Our frames (time, midi or None) as a take draws them at the level threshold, the
    run's CPU seconds and those of the analysis alone."""
    out, err, cpu = pb.run_timed([driver] + SINGING + ["--voicing", str(level), wav])
    frames = []
    for line in out.splitlines():
        p = line.split()
        if len(p) >= 6 and not p[0].startswith("#"):
            frames.append((float(p[0]), float(p[1]) if p[5] == "1" else None))
    return frames, cpu, pb.analysis_cpu(err)


def run_aubio_yin(wav, rate):
    """aubiopitch's YIN frames (time, midi or None) and the run's CPU seconds."""
    out, _err, cpu = pb.run_timed(["aubiopitch", "-p", "yin", "-B", "1024", "-H",
                                   str(rate // 100), "-u", "Hz", "-i", wav])
    frames = []
    for line in out.splitlines():
        p = line.split()
        if len(p) == 2:
            f = float(p[1])
            frames.append((float(p[0]), pb.hz_to_midi(f) if f > 0 else None))
    return frames, cpu


def value_at(frames, times, q, nearest=False):
    """The method's pitch at time q (None: unvoiced); nearest: the nearer frame's alone."""
    j = bisect.bisect_right(times, q)
    if j == 0 or j == len(times):
        return None
    (t0, m0), (t1, m1) = frames[j - 1], frames[j]
    if m0 is not None and m1 is not None and not nearest:
        return m0 + (m1 - m0) * (q - t0) / (t1 - t0)
    return m0 if q - t0 <= t1 - q else m1


class Tally:
    def __init__(self):
        self.n = self.found = self.ok10 = self.ok50 = 0

    def add(self, ref, m):
        self.n += 1
        if m is None:
            return
        self.found += 1
        e = abs(m - ref) * 100.0
        self.ok10 += e <= 10.0
        self.ok50 += e <= 50.0


def score(frames, labels, slope, lag, nearest=False):
    times = [t for t, _m in frames]
    bands = {name: Tally() for name, _lo, _hi in BANDS}
    unvoiced = alarms = 0
    for (t, ref), s in zip(labels, slope):
        m = value_at(frames, times, t + lag, nearest)
        if ref is None:
            unvoiced += 1
            alarms += m is not None
            continue
        for name, lo, hi in BANDS:
            if s is not None and lo <= s < hi or (name == "all voiced"):
                bands[name].add(ref, m)
    return bands, alarms, unvoiced


def best_lag(frames, labels, slope, nearest=False):
    best = None
    for ms in range(-40, 41):
        bands, _a, _u = score(frames, labels, slope, ms / 1000.0, nearest)
        key = (bands["all voiced"].ok10, -abs(ms))
        if best is None or key > best[0]:
            best = (key, ms / 1000.0)
    return best[1]


def real_recordings(args, drivers):
    pairs = []
    for f in sorted(os.listdir(args.data)):
        if f.endswith(".wav") and os.path.exists(os.path.join(args.data, f[:-4] + ".f0.csv")):
            pairs.append((os.path.join(args.data, f), os.path.join(args.data, f[:-4] + ".f0.csv")))
    if not pairs:
        raise SystemExit("no <name>.wav with <name>.f0.csv in %s" % args.data)

    praat, praat_cpu = pb.run_praat([w for w, _l in pairs], ceiling=1100)
    audio = {w: read_mono(w) for w, _l in pairs}
    total_secs = sum(len(x) / float(r) for x, r in audio.values())
    for wav_path, label_path in pairs:
        samples, rate = audio[wav_path]
        secs = len(samples) / float(rate)
        labels = load_labels(label_path)
        slope = slopes(labels)
        level, quiet, loud = (args.level, 0, 0) if args.level else wizard_level(samples, rate, labels)
        thr = pb.level_to_tone(level)
        results, cpu, analysis = {}, {}, {}
        for name, driver in drivers.items():
            results[name], cpu[name], analysis[name] = run_take(driver, wav_path, level)
        results["praat-ac"] = praat.get(wav_path, [])
        cpu["praat-ac"] = praat_cpu * secs / total_secs   # one run for all files
        results["aubio-yin"], cpu["aubio-yin"] = run_aubio_yin(wav_path, rate)

        print("Real recording %s: %.1f s, %d labelled voiced frames"
              % (os.path.basename(wav_path), secs, sum(m is not None for _t, m in labels)))
        if args.level:
            print("Input threshold: level %.3f (given)" % level)
        else:
            print("Input threshold as the wizard sets it: level %.3f (tone level > %.5f); "
                  "background %.3f, median sung level %.3f on the meter"
                  % (level, thr, quiet, loud))
        print()
        hdr = "%-15s %7s %-16s %6s %9s %9s %9s" % ("method", "lag ms", "frames", "count",
                                                  "within10", "within50", "voiced")
        print(hdr)
        print("-" * len(hdr))
        summary = {}
        for name, frames in results.items():
            lag = best_lag(frames, labels, slope)
            bands, alarms, unvoiced = score(frames, labels, slope, lag)
            for band, _lo, _hi in BANDS:
                b = bands[band]
                print("%-15s %7.0f %-16s %6d %9s %9s %9s" % (
                    name, lag * 1000, band, b.n, pb.pct(b.ok10, b.n), pb.pct(b.ok50, b.n),
                    pb.pct(b.found, b.n)))
            al = bands["all voiced"]
            summary[name] = (alarms, unvoiced, pb.pct(al.found, al.n))
            print()
        print("The same with each label looked up in the nearest frame alone (the frames' raster "
              "then counts too):")
        hdr = "%-15s %7s %9s %9s %9s %9s %9s" % ("method", "lag ms", "steady10", "moving10",
                                                 "all10", "all50", "voiced")
        print(hdr)
        print("-" * len(hdr))
        for name, frames in results.items():
            lag = best_lag(frames, labels, slope, True)
            b, _a, _u = score(frames, labels, slope, lag, True)
            st, mv, al = b["steady <5 c"], b["moving 10-40 c"], b["all voiced"]
            print("%-15s %7.0f %9s %9s %9s %9s %9s" % (
                name, lag * 1000, pb.pct(st.ok10, st.n), pb.pct(mv.ok10, mv.n),
                pb.pct(al.ok10, al.n), pb.pct(al.ok50, al.n), pb.pct(al.found, al.n)))
        print()
        hdr = "%-15s %9s %16s %9s %17s" % ("method", "recall", "false alarms", "cpu s/s",
                                           "analysis cpu s/s")
        print(hdr)
        print("-" * len(hdr))
        for name in results:
            alarms, unvoiced, recall = summary[name]
            print("%-15s %9s %8s (%4d) %9.5f %17s" % (
                name, recall, pb.pct(alarms, unvoiced), alarms, cpu[name] / secs,
                "%.5f" % (analysis[name] / secs) if name in analysis else "-"))
        print()


def synthetic_corpus(args, drivers):
    listing = []
    with open(os.path.join(args.corpus, "corpus.txt")) as f:
        for line in f:
            p = line.split()
            if len(p) == 2 and p[1] in pb.SUNG:
                listing.append(tuple(p))
    truths = {n: (pb.load_truth(os.path.join(args.corpus, n + ".f0")), c) for n, c in listing}
    wavs = {n: os.path.join(args.corpus, n + ".wav") for n, _c in listing}
    thr = pb.level_to_tone(DEFAULT_LEVEL)
    results = {}
    for name, driver in drivers.items():
        res = {}
        for n in wavs:
            raw, _c, _a = pb.run_ours(driver, wavs[n])
            res[n] = [(t, m if tone > thr else None) for t, m, tone in raw]
        results[name] = res
    praat, _cpu = pb.run_praat(list(wavs.values()))
    results["praat-ac"] = {n: praat.get(wavs[n], []) for n in wavs}

    print("Synthetic corpus (make_corpus.py): %d clean sung-like voices, by slope of the true "
          "pitch (cent per 10 ms); ours at level %.2f" % (len(listing), DEFAULT_LEVEL))
    hdr = "%-15s %7s %-12s %7s %7s %7s" % ("method", "lag ms", "slope", "rpa10", "rpa50", "miss")
    print(hdr)
    print("-" * len(hdr))
    for name, res in results.items():
        lag = pb.fit_lag(res, truths)
        for lo, hi in pb.SLOPES + ((0, 1e9),):
            s = pb.score_frames(res, truths, lag, pb.SUNG, pb.MARGIN, (lo, hi))
            band = "all" if (lo, hi) == (0, 1e9) else "%d-%s" % (lo, "%d" % hi if hi < 1e9 else "")
            print("%-15s %7.0f %-12s %7s %7s %7s" % (name, lag * 1000, band, pb.pct(s.ok10, s.voiced),
                                                    pb.pct(s.ok50, s.voiced), pb.pct(s.miss, s.voiced)))
        print()


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    ap = argparse.ArgumentParser()
    ap.add_argument("--driver", required=True)
    ap.add_argument("--driver-before")
    ap.add_argument("--data", default=os.path.join(here, "..", "..", "shared", "data", "singing"))
    ap.add_argument("--corpus")
    ap.add_argument("--level", type=float, help="input threshold instead of the wizard's")
    args = ap.parse_args()
    args.data = os.path.abspath(args.data)
    args.corpus = args.corpus and os.path.abspath(args.corpus)
    drivers = {"quorilo": args.driver}
    if args.driver_before:
        drivers["quorilo-before"] = args.driver_before
    real_recordings(args, drivers)
    if args.corpus:
        synthetic_corpus(args, drivers)
    return 0


if __name__ == "__main__":
    sys.exit(main())
