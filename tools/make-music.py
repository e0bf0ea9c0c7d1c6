#!/usr/bin/env python3
"""Writes the game's two music loops (the menu's and the play scene's), a minute each.

Each piece is rendered into a ring of samples exactly one loop long: a note, an echo or a
release that runs past the end goes on at the start, so the last sample leads into the first
as any two neighbours do and the loop point can not be heard. Standard-library Python makes a
16-bit wave; lame turns it into the MP3 the music table names (mono, variable bit rate -V 5: about
260 KB for the menu's minute, 400 KB for the busier play loop). The rate is the desktop
mixer's own 44.1 kHz: SDL's resampling of a whole clip loses its last few milliseconds, which
would be a click at every turn of the loop. lame's variable-rate files carry the encoder's delay
and padding in their first frame, so a decoder that reads it (mpg123 under SDL_mixer, the
browsers) gives back exactly the samples of the loop; a constant-rate MP3 this small has no room
for that frame and starts with 50 ms of silence, a gap at every turn of the loop. Run by
tools/make-audio.sh; the output is committed.

    tools/make-music.py OUT_DIR
"""

import math
import random
import struct
import subprocess
import sys
import tempfile
import wave
from pathlib import Path

RATE = 44100
NOTE_NAMES = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}


def frequency(note):
    """'A4' -> 440.0; 'Bb3', 'F#2' accepted."""
    name, rest = note[0], note[1:]
    shift = 0
    while rest and rest[0] in "b#":
        shift += -1 if rest[0] == "b" else 1
        rest = rest[1:]
    midi = 12 * (int(rest) + 1) + NOTE_NAMES[name] + shift
    return 440.0 * 2 ** ((midi - 69) / 12)


class Ring:
    """One loop of samples; whatever is written past the end continues at the start."""

    def __init__(self, seconds):
        self.samples = [0.0] * int(round(seconds * RATE))

    def add(self, start_seconds, voice):
        ring = self.samples
        size = len(ring)
        index = int(round(start_seconds * RATE)) % size
        for value in voice:
            ring[index] += value
            index += 1
            if index == size:
                index = 0

    def echo(self, delay_seconds, gain, taps):
        """Echoes of the whole ring (water's long reflections), wrapped like the notes."""
        source = list(self.samples)
        size = len(source)
        delay = int(round(delay_seconds * RATE))
        for tap in range(1, taps + 1):
            shift = (delay * tap) % size
            level = gain**tap
            ring = self.samples
            for i in range(size):
                ring[i] += level * source[i - shift]

    def wave_bytes(self, peak):
        top = max(abs(v) for v in self.samples) or 1.0
        scale = peak * 32767 / top
        return b"".join(struct.pack("<h", int(round(v * scale))) for v in self.samples)


def envelope(length, attack, release):
    """Gains for `length` samples: a linear rise over `attack` and a fall over `release` s."""
    rise = max(1, int(attack * RATE))
    fall = max(1, int(release * RATE))
    for i in range(length):
        gain = 1.0
        if i < rise:
            gain = i / rise
        tail = length - i
        if tail < fall:
            gain = min(gain, tail / fall)
        yield gain


def tone(freq, seconds, level, harmonics=(1.0,), attack=0.01, release=0.2, decay=0.0, detune=0.0):
    """A note of a few sine harmonics, optionally dying away (decay: 1/seconds) and detuned."""
    length = int(seconds * RATE)
    steps = [2 * math.pi * freq * (n + 1) / RATE for n in range(len(harmonics))]
    detuned = 2 * math.pi * freq * (1 + detune) / RATE
    out = []
    for i, gain in enumerate(envelope(length, attack, release)):
        value = sum(h * math.sin(step * i) for h, step in zip(harmonics, steps))
        if detune:
            value = 0.5 * value + 0.5 * math.sin(detuned * i)
        if decay:
            gain *= math.exp(-decay * i / RATE)
        out.append(level * gain * value)
    return out


def kick(level):
    length = int(0.25 * RATE)
    phase = 0.0
    out = []
    for i in range(length):
        t = i / RATE
        phase += 2 * math.pi * (45 + 90 * math.exp(-t * 30)) / RATE
        out.append(level * math.exp(-t * 14) * math.sin(phase))
    return out


def hat(level, rng):
    length = int(0.06 * RATE)
    previous = 0.0
    out = []
    for i in range(length):
        noise = rng.uniform(-1, 1)
        out.append(level * math.exp(-i / RATE * 70) * (noise - previous))  # high-passed
        previous = noise
    return out


def chord_tones(root, minor):
    base = frequency(root)
    third = 3 if minor else 4
    return [base, base * 2 ** (third / 12), base * 2 ** (7 / 12)]


def menu_piece():
    """64 beats at 64 per minute (one minute): a slow pad, a rippling arpeggio, a low root and
    a bell melody in the second half, with long echoes."""
    beat = 60 / 64
    ring = Ring(64 * beat)
    progression = [("A2", True), ("F2", False), ("C3", False), ("G2", False),
                   ("A2", True), ("F2", False), ("D3", True), ("E2", False)]
    bell = ["E5", "D5", "C5", "B4", "C5", "A4", "A4", "G4", "A4", "C5", "B4", "G4", "F4", "A4", "G#4", "E4"]
    for bar in range(16):
        root, minor = progression[bar // 2]
        start = bar * 4 * beat
        tones = chord_tones(root, minor)
        if bar % 2 == 0:  # each chord lasts two bars
            for f in tones:
                ring.add(start, tone(f * 2, 8 * beat + 1.5, 0.09, (1.0, 0.3, 0.1), attack=1.2, release=2.0,
                                     detune=0.004))
            ring.add(start, tone(tones[0], 8 * beat, 0.22, (1.0, 0.2), attack=0.3, release=1.5))
        pattern = [0, 1, 2, 1, 0, 2, 1, 2] if bar < 8 else [0, 2, 1, 2, 0, 1, 2, 1]
        octave = 4 if bar < 8 else 8
        for step, which in enumerate(pattern):
            ring.add(start + step * beat / 2,
                     tone(tones[which] * octave, 1.2, 0.08, (1.0, 0.25), attack=0.005, release=0.6, decay=3.0))
        if bar >= 8:
            for half in range(2):
                note = bell[(bar - 8) * 2 + half]
                ring.add(start + half * 2 * beat,
                         tone(frequency(note), 2.2, 0.10, (1.0, 0.0, 0.35, 0.0, 0.1), attack=0.004, release=1.0,
                              decay=1.6))
    ring.echo(beat * 0.75, 0.35, 3)
    return ring


def play_piece():
    """96 beats at 96 per minute (one minute) in three sections of eight bars: a pulsing bass,
    kick and hats; then a sixteenth arpeggio over them; then a lead line on top."""
    beat = 60 / 96
    ring = Ring(96 * beat)
    rng = random.Random(7)
    progression = [("D2", True), ("Bb1", False), ("F2", False), ("C2", False),
                   ("D2", True), ("Bb1", False), ("C2", False), ("A1", False)]
    lead = ["A4", "F4", "D4", "F4", "G4", "F4", "D4", "C4", "A4", "C5", "A4", "F4", "E4", "G4", "A4", "E4"]
    for bar in range(24):
        section = bar // 8
        root, minor = progression[bar % 8]
        start = bar * 4 * beat
        tones = chord_tones(root, minor)
        for f in tones:
            ring.add(start, tone(f * 4, 4 * beat + 0.8, 0.05, (1.0, 0.4, 0.2), attack=0.4, release=0.8,
                                 detune=0.003))
        for eighth in range(8):
            accent = 1.0 if eighth % 2 == 0 else 0.7
            ring.add(start + eighth * beat / 2,
                     tone(tones[0] * (2 if eighth == 7 else 1), beat / 2, 0.20 * accent, (1.0, 0.5, 0.15),
                          attack=0.005, release=0.08, decay=5.0))
        for quarter in range(4):
            if quarter % 2 == 0:
                ring.add(start + quarter * beat, kick(0.45))
            ring.add(start + quarter * beat + beat / 2, hat(0.10, rng))
        if section >= 1:
            pattern = [0, 1, 2, 1]
            for sixteenth in range(16):
                f = tones[pattern[sixteenth % 4]] * (8 if sixteenth >= 8 and section == 2 else 4)
                ring.add(start + sixteenth * beat / 4,
                         tone(f, 0.35, 0.05, (1.0, 0.3), attack=0.003, release=0.15, decay=8.0))
        if section == 2:
            for half in range(2):
                note = lead[(bar - 16) * 2 + half]
                ring.add(start + half * 2 * beat,
                         tone(frequency(note), 2 * beat, 0.11, (1.0, 0.45, 0.2, 0.1), attack=0.03, release=0.4,
                              detune=0.005))
    ring.echo(beat * 0.75, 0.25, 2)
    return ring


def write_mp3(ring, path, peak):
    with tempfile.TemporaryDirectory() as folder:
        raw = Path(folder) / "loop.wav"
        with wave.open(str(raw), "wb") as out:
            out.setnchannels(1)
            out.setsampwidth(2)
            out.setframerate(RATE)
            out.writeframes(ring.wave_bytes(peak))
        subprocess.run(["lame", "--quiet", "-V", "5", "-m", "m", str(raw), str(path)], check=True)


def main():
    out = Path(sys.argv[1] if len(sys.argv) > 1 else "Assets/GameMain/Music")
    out.mkdir(parents=True, exist_ok=True)
    write_mp3(menu_piece(), out / "MenuBgm.mp3", 0.8)
    write_mp3(play_piece(), out / "MainBgm.mp3", 0.8)


if __name__ == "__main__":
    main()
