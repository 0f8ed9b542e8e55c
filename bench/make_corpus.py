#!/usr/bin/env python3
"""Builds the reference corpus of the pitch benchmark.

Every signal is a 16-bit mono WAV file at 22050 Hz with a ground-truth file beside it
(<name>.f0: one line "time midi" per 10 ms, midi 0 where no tone sounds).
Steady sines, harmonic tones, noise and silence come from sox; voice-like takes come from
Praat's phonation synthesis (a glottal source through vowel formants) whose glottal pulses
follow a contour known exactly, with a singer's jitter and shimmer on top. No real sung
recording is part of it: vowels in white noise, vibrato, scoops and jitter stand in for one.
Signals of the categories tune-* choose the voicing thresholds and are never scored.

    make_corpus.py OUTDIR

OUTDIR/corpus.txt lists "name category" per line.
"""
import array
import math
import os
import random
import subprocess
import sys
import tempfile
import wave

RATE = 22050
PAD = 0.2          # seconds of silence before and after every tonal signal
FRAME = 0.01       # spacing of the ground-truth lines
STD = 440.0


def midi_to_hz(m):
    return STD * 2.0 ** ((m - 69.0) / 12.0)


def run(cmd):
    subprocess.run(cmd, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)


def write_truth(path, total, contour, t0, t1):
    """contour(t) gives the MIDI pitch at t seconds after the tone start (t0..t1 in the file)."""
    with open(path, "w") as f:
        n = int(round(total / FRAME)) + 1
        for i in range(n):
            t = i * FRAME
            m = contour(t - t0) if t0 <= t <= t1 else 0.0
            f.write("%.3f %.5f\n" % (t, m))


def sox_partials(out, dur, partials, peak=0.3):
    """partials: list of (frequency Hz, relative amplitude); written with PAD around it."""
    with tempfile.TemporaryDirectory() as tmp:
        args = ["sox", "-D", "-m"]
        parts = [(f, a) for (f, a) in partials if 0 < f < RATE * 0.45 and a > 0]
        if len(parts) == 1:
            parts.append((parts[0][0], 0.0))  # sox -m wants two inputs; the second is silent
        for k, (frq, ampl) in enumerate(parts):
            p = os.path.join(tmp, "p%d.wav" % k)
            run(["sox", "-D", "-n", "-r", str(RATE), "-e", "floating-point", "-b", "32", "-c", "1",
                 p, "synth", "%.6f" % dur, "sine", "%.6f" % frq])
            args += ["-v", "%.6f" % ampl, p]
        mixed = os.path.join(tmp, "mix.wav")
        run(args + ["-e", "floating-point", "-b", "32", mixed])
        run(["sox", "-D", mixed, "-r", str(RATE), "-b", "16", "-c", "1", out,
             "gain", "-n", "%.2f" % (20 * math.log10(peak)), "pad", str(PAD), str(PAD)])


VOWELS = {
    "a": (700, 1220, 2600, 3300, 3750),
    "e": (400, 2000, 2550, 3300, 3750),
    "i": (280, 2250, 2890, 3300, 3750),
    "o": (450, 800, 2830, 3300, 3750),
    "u": (310, 870, 2250, 3300, 3750),
}


def read_wav(path):
    """The 16-bit samples of a mono WAV file as floats."""
    with wave.open(path, "rb") as w:
        data = array.array("h", w.readframes(w.getnframes()))
    return [v / 32768.0 for v in data]


def write_wav(path, samples):
    data = array.array("h", (max(-32768, min(32767, int(round(v * 32768.0)))) for v in samples))
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(data.tobytes())


def rms(samples):
    return math.sqrt(sum(v * v for v in samples) / len(samples)) if samples else 0.0


def praat_voice(out, dur, contour, vowel, praat_dir, jitter=0.003, shimmer_db=0.4, seed=1):
    """A voice along contour(t) (MIDI) through the vowel's formants.

    Glottal pulses follow the contour; every period is lengthened or shortened at random by
    jitter (relative standard deviation), and every pulse's intensity varies by shimmer_db
    (standard deviation in dB). The contour itself is the ground truth."""
    rnd = random.Random(seed)
    script = os.path.join(praat_dir, "voice.praat")
    lines = ['Create empty PointProcess: "pp", 0, %.6f' % dur]
    pulses = []
    t = 0.002
    while t < dur - 0.002:
        pulses.append(t)
        t += (1.0 + jitter * rnd.gauss(0.0, 1.0)) / midi_to_hz(contour(t))
    lines += ["Add point: %.7f" % t for t in pulses]
    lines.append("To Sound (phonation): 44100, 1, 0.05, 0.7, 0.03, 3, 4")
    lines.append('Rename: "src"')
    lines.append('Create IntensityTier: "it", 0, %.6f' % dur)
    lines += ["Add point: %.7f, %.3f" % (t, 70.0 + shimmer_db * rnd.gauss(0.0, 1.0))
              for t in pulses]
    lines.append('selectObject: "Sound src", "IntensityTier it"')
    lines.append('Multiply: "yes"')
    lines.append('Rename: "voiced"')
    lines.append('Create FormantGrid: "fg", 0, %.6f, 5, 550, 1100, 60, 50' % dur)
    for k, frq in enumerate(VOWELS[vowel]):
        lines.append("Remove formant points between: %d, 0, %.6f" % (k + 1, dur))
        lines.append("Add formant point: %d, %.6f, %d" % (k + 1, dur * 0.5, frq))
        lines.append("Remove bandwidth points between: %d, 0, %.6f" % (k + 1, dur))
        lines.append("Add bandwidth point: %d, %.6f, %d" % (k + 1, dur * 0.5, 60 + 30 * k))
    lines.append('selectObject: "Sound voiced", "FormantGrid fg"')
    lines.append("Filter")
    lines.append("Resample: %d, 50" % RATE)
    lines.append("Scale peak: 0.5")
    lines.append('Save as WAV file: "%s"' % os.path.join(praat_dir, "raw.wav"))
    with open(script, "w") as f:
        f.write("\n".join(lines) + "\n")
    run(["praat", "--run", script])
    run(["sox", "-D", os.path.join(praat_dir, "raw.wav"), "-b", "16", out, "pad", str(PAD), str(PAD)])


def add_white_noise(src, out, snr_db, seed):
    """src plus white noise snr_db below the RMS of src's tone (the padding left out)."""
    samples = read_wav(src)
    pad = int(round(PAD * RATE))
    level = rms(samples[pad:len(samples) - pad]) * 10.0 ** (-snr_db / 20.0)
    rnd = random.Random(seed)
    write_wav(out, [v + rnd.gauss(0.0, level) for v in samples])


def steady(m):
    return lambda t: m


def glide(m0, m1, dur):
    return lambda t: m0 + (m1 - m0) * min(max(t / dur, 0.0), 1.0)


def vibrato(m, depth, rate):
    return lambda t: m + depth * math.sin(2 * math.pi * rate * t)


def drift(m, k):
    """A held note that drifts slowly by +-5 cent, as a singer's does."""
    return lambda t: m + 0.05 * math.sin(2 * math.pi * 0.7 * t + k)


def scooped(notes, step, depth=2.0, scoop=0.1):
    """Notes of step seconds, each reached from depth semitones below in scoop seconds."""
    def f(t):
        i = min(int(t / step), len(notes) - 1)
        tin = t - i * step
        if tin < scoop:
            return notes[i] - depth * 0.5 * (1.0 + math.cos(math.pi * tin / scoop))
        return notes[i]
    return f


def copy_truth(out, src, dst):
    with open(os.path.join(out, src + ".f0")) as fi, open(os.path.join(out, dst + ".f0"), "w") as fo:
        fo.write(fi.read())


def melody(notes, step, slide=0.05):
    def f(t):
        i = min(int(t / step), len(notes) - 1)
        tin = t - i * step
        if i > 0 and tin < slide:
            return notes[i - 1] + (notes[i] - notes[i - 1]) * tin / slide
        return notes[i]
    return f


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: make_corpus.py OUTDIR")
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    listing = []

    def add(name, cat, dur, contour, maker):
        wav = os.path.join(out, name + ".wav")
        maker(wav)
        write_truth(os.path.join(out, name + ".f0"), dur + 2 * PAD, contour, PAD, PAD + dur)
        listing.append((name, cat))

    # Sines across the range, some off the semitone grid.
    for k, m in enumerate(range(36, 97, 6)):
        m = m + (0.0, 0.37, -0.21)[k % 3]
        add("sine_%05.2f" % m, "sine", 1.5, steady(m),
            lambda w, m=m: sox_partials(w, 1.5, [(midi_to_hz(m), 1.0)]))

    # Harmonic tones with 1/k partials, the octave trap (second partial four times the first),
    # and the missing fundamental.
    for k, m in enumerate(range(40, 89, 6)):
        m = m + (0.0, 0.29, -0.33)[k % 3]
        f0 = midi_to_hz(m)
        add("harm_%05.2f" % m, "harmonic", 1.5, steady(m),
            lambda w, f0=f0: sox_partials(w, 1.5, [(f0 * h, 1.0 / h) for h in range(1, 11)]))
    for m in (45.0, 52.5, 60.0, 67.0, 74.2, 81.0):
        f0 = midi_to_hz(m)
        parts = [(f0, 0.25), (f0 * 2, 1.0)] + [(f0 * h, 1.0 / h) for h in range(3, 9)]
        add("octtrap_%05.2f" % m, "octave-trap", 1.5, steady(m),
            lambda w, p=parts: sox_partials(w, 1.5, p))
    for m in (48.0, 55.0, 62.3, 69.0, 76.0):
        f0 = midi_to_hz(m)
        parts = [(f0 * h, 1.0 / (h - 1)) for h in range(2, 9)]
        add("missfund_%05.2f" % m, "missing-fund", 1.5, steady(m),
            lambda w, p=parts: sox_partials(w, 1.5, p))

    # Voice-like takes.
    with tempfile.TemporaryDirectory() as pd:
        voices = [
            ("voice_male_a_45", 1.2, steady(45.0), "a"),
            ("voice_male_o_50", 1.2, steady(50.3), "o"),
            ("voice_male_i_55", 1.2, steady(55.0), "i"),
            ("voice_fem_e_62", 1.2, steady(62.0), "e"),
            ("voice_fem_a_67", 1.2, steady(66.8), "a"),
            ("voice_fem_u_72", 1.2, steady(72.0), "u"),
            ("voice_fem_i_79", 1.2, steady(79.0), "i"),
            ("voice_glide_male", 1.5, glide(48.0, 60.0, 1.5), "a"),
            ("voice_glide_fem", 1.5, glide(76.0, 64.0, 1.5), "o"),
            ("voice_vib_male", 2.0, vibrato(52.0, 0.5, 5.5), "a"),
            ("voice_vib_fem", 2.0, vibrato(69.0, 0.5, 5.5), "e"),
            ("voice_vib_high", 2.0, vibrato(74.0, 0.5, 5.5), "i"),
            ("voice_melody_male", 2.7, melody([48, 50, 52, 53, 55, 53, 52, 50, 48], 0.3), "a"),
            ("voice_melody_fem", 2.7, melody([64, 67, 71, 72, 74, 72, 69, 67, 64], 0.3), "u"),
        ]
        for name, dur, contour, vowel in voices:
            cat = "voice-vibrato" if "_vib_" in name else "voice"
            add(name, cat, dur, contour,
                lambda w, d=dur, c=contour, v=vowel: praat_voice(w, d, c, v, pd))

    # Voice-like takes in white noise, about 20 dB below the voice (not part of the clean
    # groups; their unvoiced frames count as noise).
    for src in ("voice_male_o_50", "voice_fem_a_67", "voice_vib_fem", "voice_melody_male"):
        wav = os.path.join(out, src + ".wav")
        dur = float(subprocess.run(["soxi", "-D", wav], check=True, capture_output=True,
                                   text=True).stdout)
        with tempfile.TemporaryDirectory() as tmp:
            noise = os.path.join(tmp, "noise.wav")
            run(["sox", "-D", "-R", "-n", "-r", str(RATE), "-b", "16", "-c", "1", noise,
                 "synth", "%.6f" % dur, "whitenoise", "vol", "0.03"])
            name = src.replace("voice_", "noisy_")
            run(["sox", "-D", "-m", "-v", "1", wav, "-v", "1", noise, "-b", "16",
                 os.path.join(out, name + ".wav")])
        copy_truth(out, src, name)
        listing.append((name, "voice-noisy"))

    # Sung-like takes: every voice has a slow drift, jitter and shimmer besides its contour.
    with tempfile.TemporaryDirectory() as pd:
        vowels = "aeiou"
        # Vowels from 110 to 784 Hz, clean and in white noise at 20, 15, 10 and 5 dB.
        for k, m in enumerate((45, 50, 55, 60, 64, 67, 69, 72, 76, 79)):
            name = "vowel_%d" % m
            add(name, "vowel", 1.0, drift(m, k), lambda w, m=m, k=k: praat_voice(
                w, 1.0, drift(m, k), vowels[k % 5], pd, seed=100 + k))
            for snr in (20, 15, 10, 5):
                noisy = "%s_%ddB" % (name, snr)
                add_white_noise(os.path.join(out, name + ".wav"), os.path.join(out, noisy + ".wav"),
                                snr, 1000 * snr + m)
                copy_truth(out, name, noisy)
                listing.append((noisy, "vowel-%ddB" % snr))
        # Vibrato of +-100 cent at 5.5 Hz.
        for k, m in enumerate((48, 55, 62, 69, 76)):
            add("vib100_%d" % m, "vibrato", 2.0, vibrato(m, 1.0, 5.5), lambda w, m=m, k=k: praat_voice(
                w, 2.0, vibrato(m, 1.0, 5.5), vowels[k % 5], pd, seed=200 + k))
        # Every note scooped up from 200 cent below in 100 ms.
        for name, notes, vowel in (("scoop_male", [48, 52, 55, 53, 50, 48], "a"),
                                   ("scoop_fem", [64, 67, 72, 71, 69, 67], "o")):
            add(name, "scoop", 3.0, scooped(notes, 0.5), lambda w, n=notes, v=vowel: praat_voice(
                w, 3.0, scooped(n, 0.5), v, pd, seed=300 + n[0]))
        # Steady voices with 1 % jitter.
        for k, m in enumerate((48, 57, 64, 71, 76)):
            add("jitter_%d" % m, "jitter", 1.5, drift(m, k), lambda w, m=m, k=k: praat_voice(
                w, 1.5, drift(m, k), vowels[(k + 2) % 5], pd, jitter=0.01, seed=400 + k))
        # Signals that choose the voicing thresholds and are not scored: voices of other
        # pitches and vowels, clean and at 10 dB, and noises of other levels.
        for k, m in enumerate((52.5, 59.5, 66.5, 73.5, 80.0)):
            name = "tune_voice_%d" % k
            add(name, "tune-voice", 1.5, vibrato(m, 0.5, 5.0), lambda w, m=m, k=k: praat_voice(
                w, 1.5, vibrato(m, 0.5, 5.0), vowels[(k + 3) % 5], pd, seed=500 + k))
            if k % 2 == 0:
                add_white_noise(os.path.join(out, name + ".wav"),
                                os.path.join(out, name + "_10dB.wav"), 10, 600 + k)
                copy_truth(out, name, name + "_10dB")
                listing.append((name + "_10dB", "tune-voice"))

    # Detune sweep: harmonic tones 0 to 100 cent above A3 in steps of 5 cent.
    for cents in range(0, 101, 5):
        m = 57.0 + cents / 100.0
        f0 = midi_to_hz(m)
        add("detune_%03d" % cents, "detune", 0.6, steady(m), lambda w, f0=f0: sox_partials(
            w, 0.6, [(f0 * h, 1.0 / h) for h in range(1, 9)]))

    # Unvoiced material: digital silence, quiet hiss, white and pink noise.
    def sox_n(w, *effects):
        run(["sox", "-D", "-R", "-n", "-r", str(RATE), "-b", "16", "-c", "1", w] + list(effects))
    for name, effects, cat in (("tune_silence", ("trim", "0", "1.0"), "tune-silence"),
                               ("tune_hiss", ("synth", "1.0", "whitenoise", "vol", "0.001"),
                                "tune-silence"),
                               ("tune_white_quiet", ("synth", "1.0", "whitenoise", "vol", "0.03"),
                                "tune-noise"),
                               ("tune_white_loud", ("synth", "1.0", "whitenoise", "vol", "0.2"),
                                "tune-noise"),
                               ("tune_pink", ("synth", "1.0", "pinknoise", "vol", "0.1"),
                                "tune-noise"),
                               ("tune_brown", ("synth", "1.0", "brownnoise", "vol", "0.3"),
                                "tune-noise")):
        add(name, cat, 1.0, steady(0.0), lambda w, e=effects: sox_n(w, *e))
        write_truth(os.path.join(out, name + ".f0"), 1.0, steady(0.0), 1e9, 1e9)
    for name, effects in (("silence", ("trim", "0", "1.5")),
                          ("hiss", ("synth", "1.5", "whitenoise", "vol", "0.0003")),
                          ("noise_white", ("synth", "1.5", "whitenoise", "vol", "0.1")),
                          ("noise_pink", ("synth", "1.5", "pinknoise", "vol", "0.2"))):
        cat = "silence" if name in ("silence", "hiss") else "noise"
        add(name, cat, 1.5, steady(0.0), lambda w, e=effects: sox_n(w, *e))
        # the ground truth is unvoiced everywhere
        write_truth(os.path.join(out, name + ".f0"), 1.5, steady(0.0), 1e9, 1e9)

    with open(os.path.join(out, "corpus.txt"), "w") as f:
        for name, cat in listing:
            f.write("%s %s\n" % (name, cat))
    print("corpus: %d signals in %s" % (len(listing), out))


if __name__ == "__main__":
    main()
