#!/usr/bin/env python3
"""Writes the tray's notice sound: a soft two-note chime, 0.45 s of 16-bit
stereo PCM at 11025 Hz. The WAV is kept in the repository; run this only to
change the sound.  Usage: make-notice-sound.py [output.wav]"""
import math
import os
import struct
import sys
import wave

RATE = 11025
SECONDS = 0.45
# (start in s, frequency in Hz): a rising fifth, the second note overlapping the first.
NOTES = [(0.0, 880.0), (0.12, 1318.5)]


def sample(t):
    value = 0.0
    for start, freq in NOTES:
        if t < start:
            continue
        local = t - start
        attack = min(1.0, local / 0.005)
        decay = math.exp(-local * 9.0)
        tone = math.sin(2 * math.pi * freq * local) + 0.25 * math.sin(4 * math.pi * freq * local)
        value += 0.32 * attack * decay * tone
    # Fade the last 20 ms so the sound never ends in a click.
    tail = SECONDS - t
    if tail < 0.02:
        value *= max(0.0, tail / 0.02)
    return max(-1.0, min(1.0, value))


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "resources", "res", "houseNotice.wav")
    frames = bytearray()
    for i in range(int(RATE * SECONDS)):
        v = int(round(sample(i / RATE) * 32767))
        frames += struct.pack("<hh", v, v)
    with wave.open(out, "wb") as w:
        w.setnchannels(2)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(bytes(frames))
    print(out)


if __name__ == "__main__":
    main()
