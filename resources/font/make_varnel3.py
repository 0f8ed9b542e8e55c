#!/usr/bin/python3
"""Generates the notation font varnel3.ttf from Bravura.

Bravura (Steinberg, SIL Open Font License 1.1, Reserved Font Name "Bravura") is the
source of the shapes; varnel3 is a Modified Version under its own name that holds only
the symbols the program draws, each at the code point 0xF000 + byte where the program
looks for it. The em stays four staff spaces (250 units per space), and a glyph's
baseline is the centre of the staff position it is drawn at, as in Bravura, with two
exceptions: the whole rest is raised one space, so drawn on the middle line it hangs
from the line above, and the triplet number is lowered so that it is centred on the
line it is drawn at.

Usage (Debian: python3-fontforge; npm for the download):
    make_varnel3.py [bravura.otf]
Without an argument the script fetches @vexflow-fonts/bravura once with `npm pack` into
a temporary folder. It writes varnel3.ttf and OFL.txt beside itself. The build and the
tests use the committed varnel3.ttf; run this only to change the font.
"""
import glob
import os
import subprocess
import sys
import tarfile
import tempfile

import fontforge
import psMat

HERE = os.path.dirname(os.path.abspath(__file__))
SPACE = 250  # font units per staff space (em 1000 = four spaces)

# target code point: (Bravura code point, glyph name, vertical shift in staff spaces)
GLYPHS = {
    0xF0E3: (0xE0A2, "noteheadWhole", 0.0),
    0xF0E4: (0xE0A3, "noteheadHalf", 0.0),
    0xF0E5: (0xE0A4, "noteheadBlack", 0.0),
    0xF0A0: (0xE1D3, "noteHalfUp", 0.0),
    0xF0A1: (0xE1D4, "noteHalfDown", 0.0),
    0xF0A2: (0xE1D5, "noteQuarterUp", 0.0),
    0xF0A3: (0xE1D6, "noteQuarterDown", 0.0),
    0xF0A4: (0xE1D7, "note8thUp", 0.0),
    0xF0A5: (0xE1D8, "note8thDown", 0.0),
    0xF0A6: (0xE1D9, "note16thUp", 0.0),
    0xF0A7: (0xE1DA, "note16thDown", 0.0),
    0xF0A8: (0xE1DB, "note32ndUp", 0.0),
    0xF0A9: (0xE1DC, "note32ndDown", 0.0),
    0xF049: (0xE4E3, "restWhole", 1.0),
    0xF04A: (0xE4E4, "restHalf", 0.0),
    0xF04B: (0xE4E5, "restQuarter", 0.0),
    0xF04C: (0xE4E6, "rest8th", 0.0),
    0xF04D: (0xE4E7, "rest16th", 0.0),
    0xF04E: (0xE4E8, "rest32nd", 0.0),
    0xF050: (0xE264, "accidentalDoubleFlat", 0.0),
    0xF051: (0xE260, "accidentalFlat", 0.0),
    0xF052: (0xE261, "accidentalNatural", 0.0),
    0xF053: (0xE262, "accidentalSharp", 0.0),
    0xF054: (0xE263, "accidentalDoubleSharp", 0.0),
    0xF02E: (0xE1E7, "augmentationDot", 0.0),
    0xF041: (0xE050, "gClef", 0.0),
    0xF043: (0xE05C, "cClef", 0.0),
    0xF045: (0xE062, "fClef", 0.0),
    0xF048: (0xE07D, "clef8", 0.0),
    0xF0F9: (0xE883, "tuplet3", -0.75),
}

NOTICE = (
    'Copyright \u00a9 2021, Steinberg Media Technologies GmbH (http://www.steinberg.net/), '
    'with Reserved Font Name "Bravura".\n\n'
    "varnel3 is a Modified Version of Bravura: a selection of its glyphs moved to other "
    "code points, made for the Quorilo practice program. It is licensed, like Bravura, "
    "under the SIL Open Font License, Version 1.1.")


def fetch_bravura(workdir):
    subprocess.run(["npm", "pack", "--silent", "@vexflow-fonts/bravura"], cwd=workdir,
                   check=True, stdout=subprocess.DEVNULL)
    packs = glob.glob(os.path.join(workdir, "vexflow-fonts-bravura-*.tgz"))
    if len(packs) != 1:
        sys.exit("make_varnel3: npm pack gave no single package")
    # Only the two files needed, written under names of our own choosing.
    with tarfile.open(packs[0]) as tar:
        for name in ("bravura.otf", "LICENSE.txt"):
            data = tar.extractfile("package/" + name)
            if data is None:
                sys.exit("make_varnel3: the package holds no " + name)
            with open(os.path.join(workdir, name), "wb") as out:
                out.write(data.read())
    return os.path.join(workdir, "bravura.otf")


def licence_text(otf_path):
    # The package's licence file: Bravura's notice followed by the OFL itself.
    lic = os.path.join(os.path.dirname(otf_path), "LICENSE.txt")
    with open(lic, encoding="utf-8") as f:
        text = f.read()
    start = text.find("This Font Software is licensed")
    if start < 0 or "SIL OPEN FONT LICENSE Version 1.1" not in text:
        sys.exit("make_varnel3: unexpected licence file " + lic)
    return NOTICE + "\n\n" + text[start:]


def build(otf_path):
    src = fontforge.open(otf_path)
    font = fontforge.font()
    font.encoding = "UnicodeFull"
    font.em = 1000
    font.ascent, font.descent = 800, 200
    font.fontname = font.familyname = font.fullname = "varnel3"
    font.version = "1.000"
    font.copyright = NOTICE
    for name, value in (
            ("Family", "varnel3"), ("SubFamily", "Regular"), ("Fullname", "varnel3"),
            ("PostScriptName", "varnel3"), ("UniqueID", "varnel3 1.000"),
            ("Version", "Version 1.000"), ("Copyright", NOTICE),
            ("License", "This Font Software is licensed under the SIL Open Font License, "
                        "Version 1.1. The licence text is in the file OFL.txt beside it."),
            ("License URL", "https://openfontlicense.org")):
        font.appendSFNTName("English (US)", name, value)

    notdef = font.createChar(-1, ".notdef")
    notdef.width = 500
    space = font.createChar(0x20, "space")
    space.width = SPACE

    for code, (bravura, name, shift) in sorted(GLYPHS.items()):
        glyph = src[bravura]
        target = font.createChar(code, name)
        glyph.draw(target.glyphPen())
        if shift:
            target.transform(psMat.translate(0, shift * SPACE))
        target.width = glyph.width

    # Line metrics large enough for every glyph, so that no renderer clips a clef.
    ymin = min(font[g].boundingBox()[1] for g in font if font[g].isWorthOutputting())
    ymax = max(font[g].boundingBox()[3] for g in font if font[g].isWorthOutputting())
    font.os2_winascent, font.os2_windescent = int(ymax) + 1, int(-ymin) + 1
    font.hhea_ascent, font.hhea_descent = int(ymax) + 1, -(int(-ymin) + 1)
    font.os2_typoascent, font.os2_typodescent = 800, -200
    font.os2_use_typo_metrics = False
    font.os2_vendor = "QRLO"

    out = os.path.join(HERE, "varnel3.ttf")
    font.generate(out, flags=("opentype", "omit-instructions"))
    with open(os.path.join(HERE, "OFL.txt"), "w", encoding="utf-8") as f:
        f.write(licence_text(otf_path))
    print("wrote", out)


def main():
    # Fixed creation and modification dates, so that the same input gives the same file.
    os.environ.setdefault("SOURCE_DATE_EPOCH", "1700000000")
    if len(sys.argv) > 1:
        build(os.path.abspath(sys.argv[1]))
        return
    with tempfile.TemporaryDirectory() as workdir:
        build(fetch_bravura(workdir))


if __name__ == "__main__":
    main()
