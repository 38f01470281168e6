"""Reading levels and writing 16-bit WAV files of float samples (-1..1)."""

import wave

import numpy as np


def write_wav(path, data, rate=44100):
    data = np.asarray(data, dtype=np.float64)
    if data.ndim == 1:
        data = data[:, None]
    pcm = np.clip(np.round(data * 32767), -32768, 32767).astype("<i2")
    with wave.open(path, "wb") as w:
        w.setnchannels(data.shape[1])
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(pcm.tobytes())


def rms_db(data):
    """Loudness of the part that sounds: RMS in dBFS over the 50 ms blocks above -50 dBFS."""
    mono = data.mean(axis=1) if data.ndim == 2 else data
    block = 2205
    n = len(mono) // block
    if n == 0:
        return 20 * np.log10(np.sqrt(np.mean(mono ** 2)) + 1e-12)
    blocks = mono[:n * block].reshape(n, block)
    levels = np.sqrt(np.mean(blocks ** 2, axis=1))
    loud = levels[levels > 10 ** (-50 / 20)]
    return 20 * np.log10(np.sqrt(np.mean(loud ** 2)) + 1e-12) if len(loud) else -120.0


def match_level(data, target_db, peak=0.85):
    """Scales to the target loudness, then keeps peaks under `peak` with a soft knee."""
    gain = 10 ** ((target_db - rms_db(data)) / 20)
    out = data * gain
    knee = peak * 0.8
    over = np.abs(out) > knee
    out[over] = np.sign(out[over]) * (knee + (peak - knee) * np.tanh((np.abs(out[over]) - knee) / (peak - knee)))
    return out
