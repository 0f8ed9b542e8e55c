#!/usr/bin/env python3
"""Builds the reference corpus of the pitch benchmark.

Every signal is a 16-bit mono WAV file at 22050 Hz with a ground-truth file beside it
(<name>.f0: one line "time midi" per 10 ms, midi 0 where no tone sounds).
Steady sines, harmonic tones, noise and silence come from sox; voice-like takes come from
Praat's phonation synthesis (a glottal source through vowel formants) driven by a pitch
tier whose contour is known exactly.

    make_corpus.py OUTDIR

OUTDIR/corpus.txt lists "name category" per line.
"""
import math
import os
import subprocess
import sys
import tempfile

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


def praat_voice(out, dur, contour, vowel, praat_dir):
    """Phonation along contour(t) (MIDI), pitch points every 5 ms, through the vowel's formants."""
    script = os.path.join(praat_dir, "voice.praat")
    lines = ['Create PitchTier: "pt", 0, %.6f' % dur]
    n = int(math.ceil(dur / 0.005))
    for i in range(n + 1):
        t = min(dur, i * 0.005)
        lines.append("Add point: %.6f, %.6f" % (t, midi_to_hz(contour(t))))
    lines.append('To Sound (phonation): 44100, 1, 0.05, 0.7, 0.03, 3, 4, "no"')
    lines.append('Rename: "src"')
    lines.append('Create FormantGrid: "fg", 0, %.6f, 5, 550, 1100, 60, 50' % dur)
    for k, frq in enumerate(VOWELS[vowel]):
        lines.append("Remove formant points between: %d, 0, %.6f" % (k + 1, dur))
        lines.append("Add formant point: %d, %.6f, %d" % (k + 1, dur * 0.5, frq))
        lines.append("Remove bandwidth points between: %d, 0, %.6f" % (k + 1, dur))
        lines.append("Add bandwidth point: %d, %.6f, %d" % (k + 1, dur * 0.5, 60 + 30 * k))
    lines.append('selectObject: "Sound src", "FormantGrid fg"')
    lines.append("Filter")
    lines.append("Resample: %d, 50" % RATE)
    lines.append("Scale peak: 0.5")
    lines.append('Save as WAV file: "%s"' % os.path.join(praat_dir, "raw.wav"))
    with open(script, "w") as f:
        f.write("\n".join(lines) + "\n")
    run(["praat", "--run", script])
    run(["sox", "-D", os.path.join(praat_dir, "raw.wav"), "-b", "16", out, "pad", str(PAD), str(PAD)])


def steady(m):
    return lambda t: m


def glide(m0, m1, dur):
    return lambda t: m0 + (m1 - m0) * min(max(t / dur, 0.0), 1.0)


def vibrato(m, depth, rate):
    return lambda t: m + depth * math.sin(2 * math.pi * rate * t)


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
            run(["sox", "-D", "-n", "-r", str(RATE), "-b", "16", "-c", "1", noise,
                 "synth", "%.6f" % dur, "whitenoise", "vol", "0.03"])
            name = src.replace("voice_", "noisy_")
            run(["sox", "-D", "-m", "-v", "1", wav, "-v", "1", noise, "-b", "16",
                 os.path.join(out, name + ".wav")])
        with open(os.path.join(out, src + ".f0")) as fi, \
                open(os.path.join(out, name + ".f0"), "w") as fo:
            fo.write(fi.read())
        listing.append((name, "voice-noisy"))

    # Unvoiced material: digital silence, quiet hiss, white and pink noise.
    def sox_n(w, *effects):
        run(["sox", "-D", "-n", "-r", str(RATE), "-b", "16", "-c", "1", w] + list(effects))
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
