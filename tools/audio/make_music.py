#!/usr/bin/python3
"""The two music loops, written as scores and rendered with fluidsynth and the General MIDI bank.

A loop is rendered three times in a row and the middle lap is kept: it begins with the tails of
the lap before it (reverb, ringing notes) exactly as it will when it loops, so the loop point is
seamless. Usage: make_music.py WORK_DIR  (writes menuMusic.wav and gameMusic.wav there)
"""

import os
import subprocess
import sys
import wave

import numpy as np

from midi import Song

SOUNDFONT = "/usr/share/sounds/sf2/FluidR3_GM.sf2"
RATE = 44100
NOTE = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}
CHORDS = {
    "C": ("C", [0, 4, 7]), "G": ("G", [0, 4, 7]), "Am": ("A", [0, 3, 7]), "F": ("F", [0, 4, 7]),
    "Em": ("E", [0, 3, 7]), "Dm": ("D", [0, 3, 7]),
}
DRUM = {"kick": 36, "snare": 38, "clap": 39, "hat": 42, "open": 46, "shaker": 70, "tamb": 54, "crash": 49}


def pitch(name):
    """'E5' -> MIDI note number (C4 = 60)."""
    return 12 * (int(name[-1]) + 1) + NOTE[name[0]] + (1 if "#" in name else 0)


def melody_notes(bars, start_bar=0, transpose=0):
    out = []
    for i, bar in enumerate(bars):
        for beat, dur, name in bar:
            out.append(((start_bar + i) * 4 + beat, dur, pitch(name) + transpose))
    return out


# ---------------------------------------------------------------- the game track: 112 BPM, 32 bars

GAME_A = [
    [(0, 1, "E5"), (1, .5, "G5"), (1.5, .5, "A5"), (2, 1, "G5"), (3, 1, "E5")],
    [(0, 1, "D5"), (1, 1, "G5"), (2, .5, "D5"), (2.5, .5, "E5"), (3, 1, "D5")],
    [(0, 1, "C5"), (1, .5, "E5"), (1.5, .5, "G5"), (2, 1.5, "A5"), (3.5, .5, "G5")],
    [(0, 1, "A5"), (1, .5, "G5"), (1.5, .5, "E5"), (2, 2, "C5")],
    [(0, 1, "E5"), (1, .5, "G5"), (1.5, .5, "A5"), (2, 1, "C6"), (3, 1, "A5")],
    [(0, 1, "G5"), (1, .5, "D5"), (1.5, .5, "E5"), (2, 1, "G5"), (3, 1, "D5")],
    [(0, .5, "C5"), (.5, .5, "D5"), (1, 1, "E5"), (2, .5, "A5"), (2.5, .5, "G5"), (3, 1, "E5")],
    [(0, 2, "C5"), (3, .5, "G4"), (3.5, .5, "A4")],
]
GAME_A2 = GAME_A[:6] + [
    [(0, .5, "A5"), (.5, .5, "G5"), (1, 1, "A5"), (2, .5, "C6"), (2.5, .5, "A5"), (3, 1, "G5")],
    [(0, 2.5, "C6"), (3, .5, "E5"), (3.5, .5, "G5")],
]
GAME_B = [
    [(0, 1.5, "A5"), (1.5, .5, "G5"), (2, .5, "A5"), (2.5, 1.5, "C6")],
    [(0, 1.5, "D6"), (1.5, .5, "C6"), (2, 1, "A5"), (3, 1, "G5")],
    [(0, 1, "E5"), (1, .5, "G5"), (1.5, .5, "E5"), (2, 1, "D5"), (3, 1, "E5")],
    [(0, 1, "A4"), (1, 1, "C5"), (2, 2, "E5")],
    [(0, 1, "A5"), (1, 1, "C6"), (2, .5, "A5"), (2.5, .5, "G5"), (3, 1, "F5")],
    [(0, 1, "G5"), (1, 1, "D6"), (2, .5, "C6"), (2.5, .5, "A5"), (3, 1, "G5")],
    [(0, .5, "E5"), (.5, .5, "G5"), (1, 1, "C6"), (2, .5, "G5"), (2.5, .5, "E5"), (3, 1, "G5")],
    [(0, 2, "C6"), (3, .5, "G4"), (3.5, .5, "A4")],
]
GAME_CHORDS = (["C", "G", "Am", "F", "C", "G", "F", "C"] * 2 + ["F", "G", "Em", "Am", "F", "G", "C", "C"]
               + ["C", "G", "Am", "F", "C", "G", "F", "C"])


def game_song():
    song = Song(112)
    lead = song.part(0, 12, volume=112, reverb=50, pan=60)         # marimba
    bells = song.part(1, 9, volume=70, reverb=70, pan=80)          # glockenspiel
    keys = song.part(2, 4, volume=78, reverb=45, pan=44)           # electric piano
    bass = song.part(3, 33, volume=100, reverb=20)                 # finger bass
    pluck = song.part(4, 45, volume=72, reverb=45, pan=90)         # pizzicato strings
    drums = song.part(9, 0, volume=92, reverb=25)
    tune = melody_notes(GAME_A) + melody_notes(GAME_A2, 8) + melody_notes(GAME_B, 16) + melody_notes(GAME_A, 24)
    for beat, dur, note in tune:
        accent = 100 if beat % 1 == 0 else 86
        lead.append((beat, dur * 0.9, note, accent))
    for beat, dur, note in melody_notes(GAME_B, 16):
        bells.append((beat, min(dur, 1.0), note + 12, 70))
    for bar, name in enumerate(GAME_CHORDS):
        root_name, shape = CHORDS[name]
        root = 48 + NOTE[root_name]
        b0 = bar * 4
        # Bass: root, a bounce to the octave and the fifth.
        for beat, dur, step, vel in ((0, .9, 0, 104), (1.5, .4, 0, 84), (2, .9, 12, 96), (3, .45, 7, 86),
                                     (3.5, .45, 12, 80)):
            bass.append((b0 + beat, dur, root - 12 + step, vel))
        # Keys on the off-beats, the chord in close voicing around middle C.
        for off in (0.5, 1.5, 2.5, 3.5):
            for s in shape:
                note = 60 + (NOTE[root_name] + s) % 12
                keys.append((b0 + off, 0.35, note - 12 if note > 67 else note, 70 if off in (0.5, 2.5) else 62))
        # Pizzicato arpeggio in the second half of the song.
        if bar >= 16:
            for i, beat in enumerate((0, 1, 2, 3)):
                pluck.append((b0 + beat, 0.4, root + 12 + shape[i % 3] + (12 if i == 3 else 0), 70))
        # Drums: kick on one and three, clap on two and four, hats on the eighths.
        for beat in (0, 2):
            drums.append((b0 + beat, .25, DRUM["kick"], 100))
        drums.append((b0 + 2.5, .25, DRUM["kick"], 70))
        for beat in (1, 3):
            drums.append((b0 + beat, .25, DRUM["clap"], 82))
        for i in range(8):
            last = bar % 4 == 3 and i == 7
            drums.append((b0 + i / 2, .2, DRUM["open"] if last else DRUM["hat"], 60 if i % 2 else 74))
        if bar % 8 == 7:
            for beat in (3, 3.25, 3.5, 3.75):
                drums.append((b0 + beat, .2, DRUM["snare"], 60 + int(beat * 8 - 24)))
    return song, 32


# ---------------------------------------------------------------- the menu track: 96 BPM, 16 bars

MENU_TUNE = [
    [(0, 2, "E5"), (2, 1, "G5"), (3, 1, "A5")],
    [(0, 3, "G5"), (3, 1, "E5")],
    [(0, 2, "A5"), (2, 1, "G5"), (3, 1, "E5")],
    [(0, 3.5, "D5")],
    [(0, 2, "E5"), (2, 1, "G5"), (3, 1, "C6")],
    [(0, 3, "A5"), (3, 1, "G5")],
    [(0, 1, "F5"), (1, 1, "E5"), (2, 2, "D5")],
    [(0, 3, "D5")],
    [(0, 2, "C6"), (2, 2, "A5")],
    [(0, 2, "D6"), (2, 2, "G5")],
    [(0, 2, "G5"), (2, 2, "E5")],
    [(0, 3.5, "A5")],
    [(0, 1, "A5"), (1, 1, "G5"), (2, 1, "F5"), (3, 1, "A5")],
    [(0, 2, "G5"), (2, 2, "D5")],
    [(0, 2, "E5"), (2, 1, "D5"), (3, 1, "C5")],
    [(0, 3.5, "C5")],
]
MENU_CHORDS = ["C", "Am", "F", "G", "C", "Am", "Dm", "G", "F", "G", "Em", "Am", "F", "G", "C", "C"]


def menu_song():
    song = Song(96)
    flute = song.part(0, 73, volume=92, reverb=70, pan=58)     # flute
    vibes = song.part(1, 11, volume=68, reverb=70, pan=84)     # vibraphone
    harp = song.part(2, 46, volume=80, reverb=60, pan=40)      # harp
    pad = song.part(3, 89, volume=58, reverb=80)               # warm pad
    bass = song.part(4, 32, volume=84, reverb=30)              # acoustic bass
    drums = song.part(9, 0, volume=70, reverb=40)
    for beat, dur, note in melody_notes(MENU_TUNE):
        flute.append((beat, dur * 0.95, note, 88))
    for beat, dur, note in melody_notes(MENU_TUNE[8:12], 8):
        vibes.append((beat, dur, note + 12, 60))
    for bar, name in enumerate(MENU_CHORDS):
        root_name, shape = CHORDS[name]
        root = 48 + NOTE[root_name]
        b0 = bar * 4
        for s in shape:
            pad.append((b0, 3.9, root + s, 62))
        arp = [shape[0], shape[1], shape[2], 12, shape[2], shape[1], shape[0] + 12, shape[1]]
        for i, step in enumerate(arp):
            harp.append((b0 + i / 2, 0.9, root + 12 + step, 70 if i % 2 == 0 else 58))
        bass.append((b0, 1.8, root - 12, 90))
        bass.append((b0 + 2, 1.8, root - 12 + 7, 78))
        drums.append((b0, .3, DRUM["kick"], 70))
        drums.append((b0 + 2, .3, DRUM["kick"], 58))
        for i in range(8):
            drums.append((b0 + i / 2, .2, DRUM["shaker"], 50 if i % 2 else 64))
        drums.append((b0 + 3, .3, DRUM["tamb"], 46))
    return song, 16


# ---------------------------------------------------------------- rendering

def repeat(song, bars, laps):
    """The song's notes repeated `laps` times in a row."""
    length = bars * 4
    for channel, (program, notes) in song.tracks.items():
        notes[:] = [(beat + lap * length, dur, note, vel) for lap in range(laps) for beat, dur, note, vel in notes]
    return song


def render(song, bars, work, name):
    mid = os.path.join(work, name + ".mid")
    raw = os.path.join(work, name + "-raw.wav")
    repeat(song, bars, 3).write(mid)
    subprocess.run(["fluidsynth", "-ni", "-q", "-g", "0.5", "-r", str(RATE), "-F", raw, SOUNDFONT, mid], check=True,
                   stdout=subprocess.DEVNULL)
    with wave.open(raw) as w:
        channels = w.getnchannels()
        data = np.frombuffer(w.readframes(w.getnframes()), dtype="<i2").astype(np.float64) / 32768.0
    data = data.reshape(-1, channels)
    lap = round(bars * 4 * 60 / song.bpm * RATE)
    return data[lap:2 * lap]


def main():
    work = sys.argv[1]
    os.makedirs(work, exist_ok=True)
    from wavio import write_wav
    for name, make in (("menuMusic", menu_song), ("gameMusic", game_song)):
        song, bars = make()
        loop = render(song, bars, work, name)
        write_wav(os.path.join(work, name + ".wav"), loop)


if __name__ == "__main__":
    main()
