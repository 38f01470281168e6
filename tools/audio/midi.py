"""A tiny standard MIDI file writer: one track per channel, notes in beats."""

import struct

TICKS = 480  # per beat


def _varlen(n):
    out = [n & 0x7F]
    n >>= 7
    while n:
        out.append(0x80 | (n & 0x7F))
        n >>= 7
    return bytes(reversed(out))


class Song:
    def __init__(self, bpm):
        self.bpm = bpm
        self.tracks = {}  # channel -> (program, [(beat, dur, note, velocity)])
        self.controls = {}  # channel -> [(controller, value)]

    def part(self, channel, program, volume=100, reverb=40, pan=64):
        self.tracks[channel] = (program, [])
        self.controls[channel] = [(7, volume), (91, reverb), (10, pan), (93, 0)]
        return self.tracks[channel][1]

    def write(self, path):
        chunks = [self._tempo_track()]
        for channel, (program, notes) in sorted(self.tracks.items()):
            chunks.append(self._track(channel, program, notes))
        header = b"MThd" + struct.pack(">IHHH", 6, 1, len(chunks), TICKS)
        with open(path, "wb") as fh:
            fh.write(header)
            for c in chunks:
                fh.write(b"MTrk" + struct.pack(">I", len(c)) + c)

    def _tempo_track(self):
        us = round(60_000_000 / self.bpm)
        return (_varlen(0) + b"\xFF\x51\x03" + us.to_bytes(3, "big") + _varlen(0) + b"\xFF\x58\x04\x04\x02\x18\x08"
                + _varlen(0) + b"\xFF\x2F\x00")

    def _track(self, channel, program, notes):
        events = []
        for ctrl, value in self.controls[channel]:
            events.append((0, 0, bytes([0xB0 | channel, ctrl, value])))
        if channel != 9:
            events.append((0, 1, bytes([0xC0 | channel, program])))
        for beat, dur, note, vel in notes:
            on = round(beat * TICKS)
            off = round((beat + dur) * TICKS)
            events.append((on, 3, bytes([0x90 | channel, note, max(1, min(127, vel))])))
            events.append((off, 2, bytes([0x80 | channel, note, 0])))
        events.sort(key=lambda e: (e[0], e[1]))
        out, now = b"", 0
        for tick, _, data in events:
            out += _varlen(tick - now) + data
            now = tick
        return out + _varlen(0) + b"\xFF\x2F\x00"
