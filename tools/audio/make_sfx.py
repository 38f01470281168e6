#!/usr/bin/python3
"""The sound effects. Tuned phrases (connect, egg, pass, victory, failure) are little scores rendered
with fluidsynth's General MIDI bank; noises (pop, bomb, zap, ice, whoosh) are synthesised here.
Every clip gets a short fade in and out, so none clicks. Usage: make_sfx.py WORK_DIR
"""

import os
import subprocess
import sys
import wave

import numpy as np

from midi import Song
from wavio import write_wav

RATE = 44100
SOUNDFONT = "/usr/share/sounds/sf2/FluidR3_GM.sf2"
rng = np.random.default_rng(7)


def t_axis(seconds):
    return np.arange(int(seconds * RATE)) / RATE


def env(t, attack, decay):
    """A fast attack and an exponential decay (seconds to fall by 60 dB)."""
    a = np.clip(t / max(attack, 1e-4), 0, 1)
    return a * np.exp(-6.9 * t / decay)


def lowpass(x, cutoff):
    # One-pole filters, run twice: smooth enough for effects.
    k = np.exp(-2 * np.pi * cutoff / RATE)
    for _ in range(2):
        y = np.empty_like(x)
        acc = 0.0
        for i, v in enumerate(x):
            acc = (1 - k) * v + k * acc
            y[i] = acc
        x = y
    return x


def highpass(x, cutoff):
    return x - lowpass(x, cutoff)


def sweep(f0, f1, t, curve=1.0):
    """A sine whose frequency glides from f0 to f1 over t (exponentially)."""
    span = t[-1] if len(t) > 1 else 1.0
    freq = f0 * (f1 / f0) ** ((t / span) ** curve)
    return np.sin(2 * np.pi * np.cumsum(freq) / RATE)


def fade(x, fade_in=0.003, fade_out=0.03):
    n_in, n_out = int(fade_in * RATE), int(fade_out * RATE)
    x = x.copy()
    x[:n_in] *= np.linspace(0, 1, n_in) ** 2
    x[-n_out:] *= np.linspace(1, 0, n_out) ** 2
    return x


# ---------------------------------------------------------------- synthesised noises

def blast():
    # A soft pop: a bubble that drops in pitch, over a breath of filtered noise.
    t = t_axis(0.35)
    bubble = sweep(900, 260, t[: int(0.12 * RATE)], 0.6) * env(t[: int(0.12 * RATE)], 0.002, 0.12)
    body = np.zeros_like(t)
    body[: len(bubble)] += bubble
    puff = lowpass(rng.standard_normal(len(t)), 2500) * env(t, 0.001, 0.12) * 0.6
    return body + puff


def bomb():
    t = t_axis(0.9)
    thump = sweep(140, 38, t, 0.5) * env(t, 0.002, 0.7)
    boom = lowpass(rng.standard_normal(len(t)), 400) * env(t, 0.004, 0.5) * 2.0
    crackle = np.zeros_like(t)
    for _ in range(70):
        at = int(abs(rng.normal(0.05, 0.18)) * RATE)
        if at < len(t) - 200:
            crackle[at:at + 60] += rng.standard_normal(60) * np.exp(-np.arange(60) / 12) * rng.uniform(0.3, 1.0)
    crackle = highpass(crackle, 1500) * np.exp(-3 * t)
    return thump + boom + crackle * 0.7


def blitz():
    # A quick zap: a buzzy falling sweep with a wobble, and a sizzle of noise.
    t = t_axis(0.6)
    freq = 2400 * (180 / 2400) ** (t / t[-1]) * (1 + 0.06 * np.sin(2 * np.pi * 38 * t))
    phase = 2 * np.pi * np.cumsum(freq) / RATE
    buzz = np.sign(np.sin(phase)) * 0.35 + np.sin(phase) * 0.5
    buzz = lowpass(buzz, 5000) * env(t, 0.003, 0.6)
    sizzle = highpass(rng.standard_normal(len(t)), 3000) * env(t, 0.001, 0.25) * 0.35
    return buzz + sizzle


def ice():
    # A glassy crack: a sharp tick, then a few high, inharmonic ringing partials.
    t = t_axis(0.45)
    tick = lowpass(highpass(rng.standard_normal(len(t)), 2500), 9000) * env(t, 0.002, 0.05)
    ring = sum(a * np.sin(2 * np.pi * f * t + p) * env(t, 0.001, d)
               for f, a, d, p in ((2637, 0.5, 0.35, 0), (3951, 0.35, 0.25, 1), (5274, 0.25, 0.18, 2),
                                  (6645, 0.18, 0.12, 3)))
    tinkle = np.zeros_like(t)
    for at, f in ((0.06, 4186), (0.11, 3520), (0.17, 4699)):
        s = int(at * RATE)
        tt = t[: len(t) - s]
        tinkle[s:] += 0.2 * np.sin(2 * np.pi * f * tt) * env(tt, 0.001, 0.12)
    return tick * 0.6 + ring + tinkle


def whoosh():
    # The reshuffle: noise through a band that sweeps up and back, swelling and fading.
    t = t_axis(1.0)
    noise = rng.standard_normal(len(t))
    shape = np.sin(np.pi * t / t[-1]) ** 1.5
    low = lowpass(noise, 700)
    high = lowpass(noise, 3500)
    mix = low * (1 - shape) + high * shape
    return highpass(mix, 150) * shape


# ---------------------------------------------------------------- tuned phrases from the GM bank

def render(song, seconds, work, name):
    mid = os.path.join(work, name + ".mid")
    raw = os.path.join(work, name + "-raw.wav")
    song.write(mid)
    subprocess.run(["fluidsynth", "-ni", "-q", "-g", "0.6", "-r", str(RATE), "-F", raw, SOUNDFONT, mid], check=True,
                   stdout=subprocess.DEVNULL)
    with wave.open(raw) as w:
        ch = w.getnchannels()
        data = np.frombuffer(w.readframes(w.getnframes()), dtype="<i2").astype(np.float64) / 32768.0
    mono = data.reshape(-1, ch).mean(axis=1)
    n = int(seconds * RATE)
    if len(mono) < n:
        mono = np.concatenate([mono, np.zeros(n - len(mono))])
    return mono[:n]


# The link sound climbs the major scale, one step per monster added to the chain.
CONNECT_STEPS = [84, 86, 88, 89, 91, 93, 95, 96]  # C6 D6 E6 F6 G6 A6 B6 C7


def connect(work, step):
    note = CONNECT_STEPS[step]
    song = Song(120)
    song.part(0, 13, volume=120, reverb=20).append((0, 0.15, note, 110))    # xylophone
    song.part(1, 12, volume=90, reverb=20).append((0, 0.2, note - 12, 100))  # marimba an octave below
    return render(song, 0.25, work, f"connect{step}")


def egg(work):
    song = Song(120)
    chime = song.part(0, 8, volume=120, reverb=50)  # celesta
    for beat, note in ((0, 88), (0.25, 95)):
        chime.append((beat, 0.6, note, 105))
    song.part(1, 14, volume=70, reverb=50).append((0.25, 0.6, 83, 80))  # tubular bell under it
    return render(song, 0.6, work, "egg")


def passed(work):
    song = Song(140)
    glock = song.part(0, 9, volume=120, reverb=60)
    for i, note in enumerate((72, 76, 79, 84, 88)):
        glock.append((i * 0.25, 0.8, note, 100 + i * 4))
    song.part(1, 8, volume=90, reverb=60).append((1.25, 1.0, 96, 90))
    return render(song, 1.5, work, "pass")


def victory(work):
    song = Song(132)
    brass = song.part(0, 61, volume=110, reverb=50)   # brass section
    trumpet = song.part(1, 56, volume=100, reverb=50)
    drums = song.part(9, 0, volume=90, reverb=40)
    for i, note in enumerate((60, 64, 67)):
        brass.append((i * 0.33, 0.3, note, 100))
        trumpet.append((i * 0.33, 0.3, note + 12, 96))
    for note in (60, 64, 67, 72):
        brass.append((1.0, 2.6, note, 110))
    trumpet.append((1.0, 2.6, 84, 104))
    for i in range(6):
        drums.append((i * 0.166, 0.1, 38, 60 + i * 8))
    drums.append((1.0, 0.5, 49, 100))
    drums.append((1.0, 0.3, 36, 110))
    return render(song, 2.5, work, "victory")


def failed(work):
    song = Song(100)
    clar = song.part(0, 71, volume=110, reverb=50)  # clarinet: soft, a little sad
    vib = song.part(1, 11, volume=80, reverb=60)
    for i, note in enumerate((67, 66, 65)):
        clar.append((i * 0.6, 0.55, note, 90))
    clar.append((1.8, 1.4, 64, 84))
    for i, note in enumerate((79, 76, 72)):
        vib.append((i * 0.6, 0.6, note, 70))
    return render(song, 2.0, work, "failed")


# ---------------------------------------------------------------- the interface's sounds

# A generator of their own, so the sounds above stay exactly as they were.
ui_rng = np.random.default_rng(23)


def tone(t, freq, decay, attack=0.003, partials=((1.0, 1.0),)):
    """A struck tone: partials as (frequency ratio, amplitude), one decay for all."""
    return sum(a * np.sin(2 * np.pi * freq * r * t) for r, a in partials) * env(t, attack, decay)


def button():
    # A soft wooden tock: a short knock with a hollow upper partial and a breath of noise.
    t = t_axis(0.15)
    knock = tone(t, 1250, 0.22, partials=((1.0, 1.0), (2.76, 0.35), (5.4, 0.1)))
    breath = lowpass(ui_rng.standard_normal(len(t)), 5000) * env(t, 0.002, 0.03) * 0.25
    return knock + breath


def popup(rising):
    # A round bubble of a tone gliding a sixth up as the popup opens, down as it closes.
    t = t_axis(0.3)
    f0, f1 = (440, 740) if rising else (700, 415)
    glide = np.minimum(t / 0.12, 1.0)
    phase = 2 * np.pi * np.cumsum(f0 * (f1 / f0) ** (glide ** 0.7)) / RATE
    return np.sin(phase) * env(t, 0.004, 0.35) + 0.18 * np.sin(2 * phase) * env(t, 0.004, 0.2)


def marker_step():
    # A light footstep: a soft low bump and the scuff of it.
    t = t_axis(0.15)
    bump = sweep(260, 150, t, 0.5) * env(t, 0.003, 0.2)
    scuff = lowpass(ui_rng.standard_normal(len(t)), 1800) * env(t, 0.002, 0.05) * 0.5
    return bump + scuff


def unlink():
    # The link sound's little undo: a short blip falling a fourth.
    t = t_axis(0.15)
    return sweep(1050, 790, t, 0.6) * env(t, 0.003, 0.25) + 0.2 * sweep(2100, 1580, t, 0.6) * env(t, 0.003, 0.1)


def invalid_chain():
    # A gentle "no": two soft, hollow notes stepping down, nothing harsh.
    t = t_axis(0.35)
    out = np.zeros_like(t)
    for start, freq, length in ((0.0, 330, 0.15), (0.13, 262, 0.22)):
        s = int(start * RATE)
        tt = t[: min(len(t) - s, int(length * RATE))]
        note = tone(tt, freq, 0.4, attack=0.006, partials=((1.0, 1.0), (3.0, 0.3), (5.0, 0.1)))
        out[s:s + len(tt)] += fade(note, 0.004, 0.03)
    return out


def tick():
    # A clock's tick: a dry click with a small wooden ring under it.
    t = t_axis(0.12)
    click = highpass(ui_rng.standard_normal(len(t)), 2500) * env(t, 0.002, 0.02) * 0.3
    ring = tone(t, 2100, 0.2, attack=0.002) * 0.6 + tone(t, 880, 0.3, attack=0.002) * 0.5
    return click + ring


def lock_click():
    t = t_axis(0.06)
    return highpass(ui_rng.standard_normal(len(t)), 2000) * env(t, 0.005, 0.03) + tone(t, 2600, 0.05, 0.005) * 0.5


# The star sound climbs with each star: the first, second and third of a level.
STAR_NOTES = [84, 88, 91]  # C6 E6 G6


def star(work, index):
    note = STAR_NOTES[index]
    song = Song(120)
    song.part(0, 9, volume=120, reverb=60).append((0, 0.6, note, 108))          # glockenspiel
    song.part(1, 8, volume=96, reverb=60).append((0.125, 0.5, note + 12, 90))   # celesta an octave up
    return render(song, 0.7, work, f"star{index}")


def objective_met(work):
    song = Song(120)
    vibes = song.part(0, 11, volume=120, reverb=50)
    vibes.append((0, 0.4, 79, 100))      # G5
    vibes.append((0.25, 0.6, 84, 110))   # C6
    song.part(1, 8, volume=80, reverb=50).append((0.25, 0.5, 96, 80))
    return render(song, 0.6, work, "objective")


def unlock(work):
    song = Song(120)
    harp = song.part(0, 46, volume=120, reverb=60)
    for i, note in enumerate((72, 76, 79, 84, 88)):
        harp.append((0.12 + i * 0.1, 0.9, note, 96 + i * 4))
    song.part(1, 9, volume=90, reverb=60).append((0.52, 0.6, 96, 88))
    phrase = render(song, 0.8, work, "unlock")
    click = lock_click()
    phrase[: len(click)] += click * 0.3
    return phrase


def interface_sounds(work):
    clips = {
        "sfxButton": button(), "sfxPopupOpen": popup(True), "sfxPopupClose": popup(False),
        "sfxMarkerStep": marker_step(), "sfxUnlink": unlink(), "sfxInvalidChain": invalid_chain(),
        "sfxTick": tick(), "sfxObjectiveMet": objective_met(work), "sfxUnlock": unlock(work),
    }
    for index in range(len(STAR_NOTES)):
        clips["sfxStar" if index == 0 else f"sfxStar-{index}"] = star(work, index)
    return clips


def main():
    work = sys.argv[1]
    os.makedirs(work, exist_ok=True)
    clips = {
        "sfxBlast": blast(), "sfxBomb": bomb(), "sfxBlitz": blitz(), "sfxIce": ice(), "sfxNoMoreMove": whoosh(),
        "sfxEggCollect": egg(work), "sfxPass": passed(work),
        "sfxVictory": victory(work), "sfxFailed": failed(work),
    }
    for step in range(len(CONNECT_STEPS)):
        clips["sfxConnect" if step == 0 else f"sfxConnect-{step}"] = connect(work, step)
    clips.update(interface_sounds(work))
    for name, data in clips.items():
        ringing = ("sfxVictory", "sfxPass", "sfxFailed", "sfxUnlock", "sfxObjectiveMet")
        out = 0.3 if name in ringing else 0.12 if name.startswith("sfxStar") else 0.03
        write_wav(os.path.join(work, name + ".wav"), fade(data / (np.max(np.abs(data)) + 1e-9), fade_out=out))


if __name__ == "__main__":
    main()
