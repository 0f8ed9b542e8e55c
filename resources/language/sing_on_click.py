#!/usr/bin/env python3
"""Sings a voice on the first click it hears, as a singer comes in after the count-in.
Reads raw sound (16-bit signed, mono, little-endian) of what is heard on stdin and, once
a sample above the threshold comes, writes the voice's WAV samples on stdout at once, for a
sound stream already open and waiting (its server plays them as they come, a few
milliseconds later), then ends. The heard sound is read as fast as it comes, so the voice
starts a fixed short time after the click, however busy the machine is.
  parec -d speakers.monitor --raw ... | sing_on_click.py voice.wav | pacat -d mic --raw ...
Exits with status 1 when no click came within --wait seconds of sound.
Only the standard library is used.
"""
import argparse
import array
import sys
import wave

BLOCK = 110  # samples read at a time (5 ms at 22050 Hz)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split('\n')[0])
    parser.add_argument('voice')
    parser.add_argument('--rate', type=int, default=22050)
    parser.add_argument('--threshold', type=float, default=0.02,
                        help='a click is a sample above this share of full scale')
    parser.add_argument('--wait', type=float, default=20.0,
                        help='seconds to wait for the click')
    args = parser.parse_args()

    with wave.open(args.voice, 'rb') as f:
        if f.getnchannels() != 1 or f.getsampwidth() != 2 or f.getframerate() != args.rate:
            raise SystemExit(f'{args.voice}: not 16-bit mono at {args.rate} Hz')
        voice = f.readframes(f.getnframes())
    if sys.byteorder != 'little':
        samples = array.array('h', voice)
        samples.byteswap()
        voice = samples.tobytes()

    level = int(args.threshold * 32767)
    src = sys.stdin.buffer
    heard = 0
    while heard <= args.wait * args.rate:
        data = src.read(2 * BLOCK)
        if len(data) < 2:
            break
        block = array.array('h', data[:len(data) // 2 * 2])
        if sys.byteorder != 'little':
            block.byteswap()
        if any(abs(v) > level for v in block):
            sys.stdout.buffer.write(voice)
            sys.stdout.buffer.flush()
            return 0
        heard += len(block)
    print('sing_on_click: no click heard', file=sys.stderr)
    return 1


if __name__ == '__main__':
    sys.exit(main())
