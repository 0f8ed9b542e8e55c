#!/usr/bin/env python3
"""Refreshes the program's catalogues (translations/<name>_<lang>.ts) from the sources.

lupdate collects every translatable text of the program into one catalogue per language,
keeping the translations already written; the contexts are then divided between the two
catalogues the program loads: "include" takes the contexts of the libraries below the
shell (foundation, analysis, kernel, sound, MIDI), "Quorilo" those of the views, panels,
shell and course, and the context "Global" wherever it is used. Texts that left the
sources are dropped; new ones stay unfinished until a translator fills them in (the test
of the catalogues refuses unfinished entries).

Run from anywhere after sources changed:  python3 scripts/update_translations.py
Needs lupdate and lconvert (Debian qttools5-dev-tools).
"""
import os
import subprocess
import sys
import xml.etree.ElementTree as ET

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
TS_DIR = os.path.join(ROOT, 'translations')
LOWER = ('foundation', 'analysis', 'kernel', 'sound', 'midi')
UPPER = ('view', 'panels', 'shell', 'course')
SOURCE_LANGUAGE = 'de'
LANGUAGES = ('en',)
SHARED_CONTEXTS = ('Global',)
# The sources' own spellings of Qt's marking macros: the action table of the main window
# marks its texts with TR(text) for the class's context.
TR_ALIASES = ('QT_TR_NOOP+=TR',)


def run(*args):
    result = subprocess.run(args, cwd=TS_DIR, capture_output=True, text=True)
    if result.returncode != 0:
        sys.exit('%s failed:\n%s%s' % (args[0], result.stdout, result.stderr))
    return result.stdout + result.stderr


def catalogue_of(context):
    """'include' when every text of the context lies below the shell, else 'Quorilo'."""
    if context.findtext('name') in SHARED_CONTEXTS:
        return 'Quorilo'
    for location in context.iter('location'):
        folder = location.get('filename', '').replace('\\', '/').split('/')
        folder = [part for part in folder if part not in ('', '.', '..')]
        if not folder or folder[0] not in LOWER:
            return 'Quorilo'
    return 'include'


def unfinished(path):
    return sum(1 for t in ET.parse(path).getroot().iter('translation')
               if t.get('type') == 'unfinished')


def refresh(lang):
    names = ('Quorilo', 'include')
    finals = {name: os.path.join(TS_DIR, '%s_%s.ts' % (name, lang)) for name in names}
    # Every stage lies beside the final catalogues, so that the source locations stay
    # relative to their folder.
    combined = os.path.join(TS_DIR, '.all_%s.ts' % lang)
    staged = os.path.join(TS_DIR, '.part_%s.ts' % lang)
    try:
        existing = [path for path in finals.values() if os.path.exists(path)]
        if existing:
            run('lconvert', '-i', *existing, '-o', combined)
        # Absolute locations name the file at every text, which the division needs.
        run('lupdate', '-silent', '-no-obsolete', '-locations', 'absolute', '-no-ui-lines',
            '-tr-function-alias', ','.join(TR_ALIASES),
            '-source-language', SOURCE_LANGUAGE, '-target-language', lang,
            *[os.path.join(ROOT, folder) for folder in LOWER + UPPER], '-ts', combined)
        root = ET.parse(combined).getroot()
        contexts = root.findall('context')
        for name in names:
            part = ET.Element('TS', root.attrib)
            part.extend(c for c in contexts if catalogue_of(c) == name)
            ET.ElementTree(part).write(staged, encoding='utf-8', xml_declaration=True)
            # lconvert writes the catalogue in Qt's own layout.
            run('lconvert', '-locations', 'relative', '-i', staged, '-o', finals[name])
            print('%s: %d contexts, %d unfinished' % (os.path.relpath(finals[name], ROOT),
                  sum(1 for c in contexts if catalogue_of(c) == name), unfinished(finals[name])))
    finally:
        for path in (combined, staged):
            if os.path.exists(path):
                os.remove(path)


def main():
    for lang in LANGUAGES:
        refresh(lang)


if __name__ == '__main__':
    main()
