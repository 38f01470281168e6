#!/usr/bin/python3
"""Makes every sound of the game into assets/sounds/: renders the music and the effects, matches
their levels and encodes them as Ogg Vorbis.

Needs fluidsynth, fluid-soundfont-gm, vorbis-tools and python3-numpy (scripts/setup.sh art).
Usage: tools/audio/make_sounds.py [OUT_DIR]
"""

import os
import subprocess
import sys
import tempfile
import wave
import zlib

import numpy as np

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from wavio import match_level, rms_db, write_wav  # noqa: E402

# The files' own level: effects matched on their loudest tenth of a second, the music on its whole
# length. Where each clip sits in the mix (the music about 9 dB under the effects) is the gain of
# the game's clip table, game/AudioSetup.cpp, set from the sounding RMS printed here.
SFX_LEVEL_DB = -15.0
MUSIC_LEVEL_DB = -21.0
SHORT_WINDOW = 0.1


def read_wav(path):
    with wave.open(path) as w:
        ch, rate = w.getnchannels(), w.getframerate()
        data = np.frombuffer(w.readframes(w.getnframes()), dtype="<i2").astype(np.float64) / 32768.0
    return data.reshape(-1, ch), rate


def loudest_window_db(data, rate):
    mono = data.mean(axis=1)
    n = int(SHORT_WINDOW * rate)
    if len(mono) <= n:
        return rms_db(mono)
    power = np.convolve(mono ** 2, np.ones(n) / n, mode="valid")
    return 10 * np.log10(power.max() + 1e-12)


def main():
    root = os.path.dirname(os.path.dirname(HERE))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "assets", "sounds")
    os.makedirs(out, exist_ok=True)
    with tempfile.TemporaryDirectory() as work:
        for script in ("make_music.py", "make_sfx.py"):
            subprocess.run([sys.executable, os.path.join(HERE, script), work], check=True)
        for name in sorted(n[:-4] for n in os.listdir(work) if n.endswith(".wav") and "-raw" not in n):
            data, rate = read_wav(os.path.join(work, name + ".wav"))
            if name.endswith("Music"):
                data = match_level(data, MUSIC_LEVEL_DB)
                quality = "2"
            else:
                gain = SFX_LEVEL_DB - loudest_window_db(data, rate)
                data = match_level(data, rms_db(data) + gain)
                quality = "4"
            wav = os.path.join(work, name + "-final.wav")
            write_wav(wav, data, rate)
            target = os.path.join(out, name + ".ogg")
            # A fixed stream serial (from the name), so remaking an unchanged sound gives the same file.
            serial = str(zlib.crc32(name.encode()) & 0x7FFFFFFF)
            subprocess.run(["oggenc", "-Q", "-q", quality, "--serial", serial, "-o", target, wav], check=True)
            print(f"{name:15s} {len(data) / rate:6.2f} s  loud {loudest_window_db(data, rate):6.1f} dB  "
                  f"sounding RMS {rms_db(data):6.1f} dB  "
                  f"peak {np.abs(data).max():.2f}  {os.path.getsize(target) // 1024} KB")


if __name__ == "__main__":
    main()
