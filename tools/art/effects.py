"""Effect frames: sparks, glows, beams, bursts and shards. Frames of one effect are NAME-0, NAME-1, ..."""

import math
import random

from palette import GOLD, ICE
from svg import Svg, f, lighter, poly, star_points


def spark(frame):
    # The lit fuse: a small star of sparks that turns and flickers.
    svg = Svg(30, 30, (0, 0, 40, 40))
    rot = [0, 22, 45][frame]
    size = [1.0, 0.8, 1.15][frame]
    svg.circle(20, 20, 16 * size, fill=svg.radial([(0, "#FFF4B0", 0.9), (0.5, "#FFB23A", 0.55), (1, "#FF6A00", 0)],
                                                   20, 20, 16 * size))
    svg.path(poly(star_points(20, 20, 13 * size, 4 * size, 6, math.radians(rot))), fill="#FFD54A")
    svg.path(poly(star_points(20, 20, 7 * size, 2.5 * size, 6, math.radians(rot + 30))), fill="#FFFFFF")
    rnd = random.Random(frame)
    for _ in range(4):
        a = rnd.uniform(0, 2 * math.pi)
        d = rnd.uniform(11, 17)
        svg.circle(20 + d * math.cos(a), 20 + d * math.sin(a), rnd.uniform(1, 2), fill="#FFF7C2")
    return svg


def band_glow(frame, horizontal):
    # A gleam at the arrow's heads and a glint running along it; light, so the arrow stays clear.
    w, h = (76, 30) if horizontal else (30, 76)
    svg = Svg(w, h, (0, 0, w, h))
    strength = [0.35, 0.6][frame]
    ends = ((5, h / 2), (w - 5, h / 2)) if horizontal else ((w / 2, 5), (w / 2, h - 5))
    for x, y in ends:
        g = svg.radial([(0, "#FFF6B0", strength), (1, "#FFF6B0", 0)], x, y, 12)
        svg.circle(x, y, 12, fill=g)
    t = [0.3, 0.7][frame]
    x, y = (w * t, h / 2) if horizontal else (w / 2, h * (1 - t))
    svg.path(poly(star_points(x, y, 9, 2, 4)), fill="#FFFFFF", opacity=0.95)
    return svg


def crystal_glow(frame):
    svg = Svg(84, 84, (0, 0, 100, 100))
    rot = [0, 22.5][frame]
    svg.circle(50, 50, 48, fill=svg.radial([(0, "#FFFFFF", 0), (0.55, "#FFFFFF", 0.0), (0.75, "#FFFFFF", 0.45),
                                            (1, "#FFFFFF", 0)], 50, 50, 48))
    for i in range(8):
        a = math.radians(rot + i * 45)
        x1, y1 = 50 + 36 * math.cos(a), 50 + 36 * math.sin(a)
        x2, y2 = 50 + 48 * math.cos(a), 50 + 48 * math.sin(a)
        svg.path(f"M{f(x1)} {f(y1)} L{f(x2)} {f(y2)}", stroke="#FFFFFF", stroke_width=3, stroke_linecap="round",
                 opacity=0.85)
    for (x, y, r) in [((18, 22, 6), (84, 70, 5)), ((80, 20, 6), (22, 78, 5))][frame]:
        svg.path(poly(star_points(x, y, r, r * 0.3, 4)), fill="#FFFFFF")
    return svg


def bolt_points(length, amplitude, seed, steps):
    rnd = random.Random(seed)
    pts = [(0.0, 0.0)]
    for i in range(1, steps):
        pts.append((length * i / steps, rnd.uniform(-amplitude, amplitude)))
    pts.append((length, 0.0))
    return pts


def beam(frame, horizontal):
    """The blitz's beam across a whole row (6 cells) or column, with a bright core."""
    long_px, short_px = (432, 60) if horizontal else (560, 60)
    L, S = 1000, 140
    svg = Svg(long_px if horizontal else short_px, short_px if horizontal else long_px,
              (0, 0, L, S) if horizontal else (0, 0, S, L))
    if not horizontal:
        svg.open(transform=f"translate({S} 0) rotate(90)")
    width = [1.0, 1.25, 0.7][frame]
    halo = svg.linear([(0, "#7FE8FF", 0), (0.5, "#BFF6FF", 0.85 * width if width < 1.2 else 0.9), (1, "#7FE8FF", 0)],
                      0, 0, 0, S)
    fade = svg.linear([(0, "#FFFFFF", 0), (0.08, "#FFFFFF", 1), (0.92, "#FFFFFF", 1), (1, "#FFFFFF", 0)], 0, 0, L, 0)
    svg.rect(0, S / 2 - 50 * width, L, 100 * width, 50 * width, fill=halo)
    svg.rect(20, S / 2 - 12 * width, L - 40, 24 * width, 12 * width, fill=fade, opacity=0.95)
    for seed, colour, w in ((frame * 3, "#E9FDFF", 7), (frame * 3 + 1, "#9BEFFF", 4)):
        pts = [(x, S / 2 + y) for x, y in bolt_points(L, 26 * width, seed, 22)]
        svg.path("M" + " L".join(f"{f(x)} {f(y)}" for x, y in pts), fill="none", stroke=colour, stroke_width=w,
                 stroke_linejoin="round", stroke_linecap="round")
    if not horizontal:
        svg.close()
    return svg


def lightning_texture():
    # Tiles along x: the bolt starts and ends on the centre line, the glow is even along the length.
    # A blue edge keeps it visible over the light pieces as well as the dark cells.
    svg = Svg(200, 20, (0, 0, 200, 20))
    svg.rect(0, 0, 200, 20, 0, fill=svg.linear([(0, "#2FA8FF", 0), (0.25, "#3FC4FF", 0.55), (0.5, "#DFF8FF", 0.95),
                                               (0.75, "#3FC4FF", 0.55), (1, "#2FA8FF", 0)], 0, 0, 0, 20))
    svg.rect(0, 8, 200, 4, 0, fill="#FFFFFF")
    pts = [(x, 10 + y) for x, y in bolt_points(200, 6, 7, 12)]
    d = "M" + " L".join(f"{f(x)} {f(y)}" for x, y in pts)
    svg.path(d, fill="none", stroke="#1E6FE0", stroke_width=3.2, stroke_linejoin="round")
    svg.path(d, fill="none", stroke="#FFFFFF", stroke_width=1.4, stroke_linejoin="round")
    return svg


def burst(frame, colours, particles, base_px, shape="circle", seed=1):
    """Particles that fly out from the centre, frame by frame, with a fading ring."""
    svg = Svg(base_px, base_px, (0, 0, 100, 100))
    t = (frame + 1) / 4
    svg.circle(50, 50, 14 + 30 * t, fill="none", stroke="#FFFFFF", stroke_width=6 * (1 - t) + 1,
               opacity=0.8 * (1 - t) + 0.1)
    if frame == 0:
        svg.circle(50, 50, 18, fill=svg.radial([(0, "#FFFFFF", 0.95), (1, "#FFFFFF", 0)], 50, 50, 18))
    rnd = random.Random(seed)
    for i in range(particles):
        a = 2 * math.pi * i / particles + rnd.uniform(-0.2, 0.2)
        d = 10 + 36 * t * rnd.uniform(0.8, 1.0)
        r = (10 - 5 * t) * rnd.uniform(0.8, 1.2)
        x, y = 50 + d * math.cos(a), 50 + d * math.sin(a)
        colour = colours[i % len(colours)]
        if shape == "star":
            svg.path(poly(star_points(x, y, r * 1.4, r * 0.55, 5, a)), fill=colour, stroke="#FFFFFF",
                     stroke_width=0.8)
        else:
            svg.circle(x, y, r, fill=colour, stroke="#FFFFFF", stroke_width=0.8)
    return svg


def bomb_blast(frame):
    svg = Svg(72, 72, (0, 0, 100, 100))
    t = (frame + 1) / 4
    svg.circle(50, 50, 46, fill=svg.radial([(0, "#FFFBE0", 0.95 * (1 - t) + 0.05), (0.45, "#FFD23A", 0.8 * (1 - t) + 0.1),
                                            (0.8, "#FF9A2A", 0.75), (1, "#FF7A1F", 0)], 50, 50, 46))
    svg.circle(50, 50, 28 + 16 * t, fill="none", stroke="#FFFFFF", stroke_width=5 * (1 - t) + 1.5, opacity=0.85)
    rnd = random.Random(9)
    for i in range(10):
        a = 2 * math.pi * i / 10 + rnd.uniform(-0.15, 0.15)
        d1, d2 = 18 + 20 * t, 26 + 22 * t
        svg.path(f"M{f(50 + d1 * math.cos(a))} {f(50 + d1 * math.sin(a))} L{f(50 + d2 * math.cos(a))} "
                 f"{f(50 + d2 * math.sin(a))}", stroke="#FFE27A", stroke_width=3.5 * (1 - t) + 1,
                 stroke_linecap="round")
    return svg


def ice_shards(frame, variant):
    svg = Svg(72, 72, (0, 0, 100, 100))
    t = (frame + 1) / 4
    pale, mid, deep = ICE
    rnd = random.Random(variant * 17)
    count = 7 if variant == 1 else 10
    for i in range(count):
        a = 2 * math.pi * i / count + rnd.uniform(-0.3, 0.3)
        d = 8 + 30 * t * rnd.uniform(0.7, 1.0)
        x = 50 + d * math.cos(a)
        y = 50 + d * math.sin(a) + 26 * t * t  # they fall as they fly
        s = rnd.uniform(6, 10) * (1 - 0.3 * t)
        rot = rnd.uniform(0, 360) + 90 * t
        pts = [(x, y - s), (x + s * 0.6, y + s * 0.2), (x - s * 0.3, y + s * 0.8)]
        svg.path(poly(pts), fill=[pale, mid][i % 2], stroke="#FFFFFF", stroke_width=1.2,
                 transform=f"rotate({f(rot)} {f(x)} {f(y)})", opacity=0.95)
    if frame == 0:
        svg.rect(20, 20, 60, 60, 12, fill="none", stroke="#FFFFFF", stroke_width=4, opacity=0.7)
    return svg


def star_sparkle(frame):
    svg = Svg(110, 110, (0, 0, 100, 100))
    rnd = random.Random(3)
    spots = [(rnd.uniform(12, 88), rnd.uniform(12, 88), rnd.uniform(4, 9)) for _ in range(7)]
    for i, (x, y, r) in enumerate(spots):
        phase = (i + frame) % 4
        scale = [0.4, 1.0, 0.7, 0.2][phase]
        svg.path(poly(star_points(x, y, r * 1.6 * scale, r * 0.35 * scale, 4)), fill="#FFFFFF")
        svg.circle(x, y, r * 0.5 * scale, fill="#FFF3A0")
    svg.circle(50, 50, 30, fill="none", stroke="#FFE680", stroke_width=3, opacity=0.6 - frame * 0.12)
    return svg


def bonus_star():
    svg = Svg(60, 60, (0, 0, 100, 100))
    light, mid, dark = GOLD
    svg.circle(50, 50, 48, fill=svg.radial([(0, "#FFF6B0", 0.8), (1, "#FFD54A", 0)], 50, 50, 48))
    pts = star_points(50, 52, 38, 17)
    from svg import rounded_polygon
    d = rounded_polygon(pts, 4)
    svg.path(d, fill=svg.linear([(0, light), (1, mid)], 30, 20, 70, 90), stroke=dark, stroke_width=4,
             stroke_linejoin="round")
    svg.ellipse(40, 38, 9, 5, fill="#FFFFFF", opacity=0.6, transform="rotate(-30 40 38)")
    return svg


def sprites():
    for i in range(3):
        yield f"BombBurn-{i}", spark(i)
    for i in range(2):
        yield f"BlitzH-{i}", band_glow(i, True)
        yield f"BlitzV-{i}", band_glow(i, False)
        yield f"CrystalGlow-{i}", crystal_glow(i)
    for i in range(3):
        yield f"BlitzHExecute-{i}", beam(i, True)
        yield f"BlitzVExecute-{i}", beam(i, False)
    for i in range(4):
        yield f"Explosion-{i}", burst(i, ["#FFE36B", "#FFFFFF", "#FF9AD5", "#9EE7FF"], 8, 60, "star")
        yield f"BombBlast-{i}", bomb_blast(i)
        yield f"IceBreak1-{i}", ice_shards(i, 1)
        yield f"IceBreak2-{i}", ice_shards(i, 2)
        yield f"StarSparkle-{i}", star_sparkle(i)
    yield "LightningBeam", lightning_texture()
    yield "BonusStar", bonus_star()
