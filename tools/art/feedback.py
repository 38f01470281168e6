"""What answers the player: the hint's glow and hand, the HUD's star bar, the bursts of a star
earned and a level opened, and the new-best sticker."""

import math

from palette import GOLD, RIBBON
from svg import Svg, f, lighter, poly, rounded_polygon, star_points

BAR_WIDTH, BAR_HEIGHT = 200, 16


def hint_glow():
    # A bright halo behind a hinted piece, wider than its cell so it rings the piece.
    svg = Svg(88, 88, (0, 0, 100, 100))
    svg.circle(50, 50, 50, fill=svg.radial([(0, "#FFFFFF", 0.0), (0.5, "#FFF6C8", 0.25), (0.66, "#FFF7B0", 1.0),
                                            (0.8, "#FFE05A", 0.85), (1, "#FFC21A", 0)], 50, 50, 50))
    svg.circle(50, 50, 33, fill="none", stroke="#FFFFFF", stroke_width=3, opacity=0.8)
    return svg


def hint_hand():
    # A pointing hand seen from above; its fingertip is the picture's top left quarter point.
    svg = Svg(64, 72, (0, 0, 100, 112))
    skin, shade, line = "#FFE2C6", "#F2BE94", "#8A5234"
    finger = "M30 10 C30 3 42 3 42 10 L42 52"
    palm = ("M42 46 C46 40 56 42 56 50 C60 44 70 46 70 54 C74 49 84 52 84 60 L84 78 C84 96 72 106 56 106 "
            "L46 106 C34 106 26 98 22 88 L12 66 C9 59 17 53 23 58 L30 66 L30 10 C30 3 42 3 42 10Z")
    svg.path(palm, fill="#000000", opacity=0.22, transform="translate(4 6)")
    svg.path(palm, fill=svg.linear([(0, skin), (1, shade)], 20, 10, 80, 106), stroke=line, stroke_width=5,
             stroke_linejoin="round")
    for d in ("M56 50 L56 66", "M70 54 L70 68"):
        svg.path(d, fill="none", stroke=line, stroke_width=3.5, stroke_linecap="round", opacity=0.7)
    svg.path(finger, fill="none", stroke="#FFFFFF", stroke_width=3, opacity=0.5, stroke_linecap="round",
             transform="translate(-5 4)")
    svg.ellipse(36, 12, 4, 3, fill="#FFFFFF", opacity=0.6)
    return svg


def star_bar_track():
    svg = Svg(BAR_WIDTH + 8, BAR_HEIGHT + 8, (0, 0, BAR_WIDTH + 8, BAR_HEIGHT + 8))
    svg.rect(1, 2, BAR_WIDTH + 6, BAR_HEIGHT + 5, (BAR_HEIGHT + 4) / 2, fill="#000000", opacity=0.25)
    svg.rect(2, 2, BAR_WIDTH + 4, BAR_HEIGHT + 4, (BAR_HEIGHT + 4) / 2, fill="#142056", stroke="#0E1740",
             stroke_width=2)
    return svg


def star_bar_fill():
    # Square ends: the game stretches it from the bar's left end; the frame on top rounds it off.
    svg = Svg(BAR_WIDTH, BAR_HEIGHT, (0, 0, BAR_WIDTH, BAR_HEIGHT))
    light, mid, dark = GOLD
    svg.rect(0, 0, BAR_WIDTH, BAR_HEIGHT, 0, fill=svg.linear([(0, lighter(light, 0.3)), (0.5, mid), (1, dark)], 0, 0,
                                                                 0, BAR_HEIGHT))
    svg.rect(0, 2, BAR_WIDTH, 3, 0, fill="#FFFFFF", opacity=0.45)
    return svg


def star_bar_frame():
    # The rim over the fill, and the track's colour in its corners, so the fill's ends look round.
    w, h = BAR_WIDTH + 8, BAR_HEIGHT + 8
    svg = Svg(w, h, (0, 0, w, h))
    r = (BAR_HEIGHT + 4) / 2
    for side in (0, 1):
        x = 2 if side == 0 else w - 2 - r
        corner = (f"M{f(x)} 2 L{f(x + r)} 2 A{f(r)} {f(r)} 0 0 0 {f(x)} {f(2 + r)}Z M{f(x)} {f(h - 2)} "
                  f"L{f(x + r)} {f(h - 2)} A{f(r)} {f(r)} 0 0 1 {f(x)} {f(h - 2 - r)}Z") if side == 0 else (
                  f"M{f(x + r)} 2 L{f(x)} 2 A{f(r)} {f(r)} 0 0 1 {f(x + r)} {f(2 + r)}Z M{f(x + r)} {f(h - 2)} "
                  f"L{f(x)} {f(h - 2)} A{f(r)} {f(r)} 0 0 0 {f(x + r)} {f(h - 2 - r)}Z")
        svg.path(corner, fill="#1C2A66")
    svg.rect(2, 2, w - 4, h - 4, r, fill="none", stroke="#0E1740", stroke_width=2.5)
    svg.rect(4, 3.5, w - 8, h - 7, r - 2, fill="none", stroke="#FFFFFF", stroke_width=1.2, opacity=0.25)
    return svg


def star_burst():
    # Rays and sparks round a star as it lights up; it grows and fades as it plays.
    svg = Svg(72, 72, (0, 0, 100, 100))
    svg.circle(50, 50, 46, fill=svg.radial([(0, "#FFFBE0", 0.9), (0.45, "#FFE066", 0.5), (1, "#FFC21A", 0)], 50, 50,
                                           46))
    for i in range(10):
        a = math.radians(i * 36)
        inner, outer = 26, 48 if i % 2 == 0 else 40
        x1, y1 = 50 + inner * math.cos(a), 50 + inner * math.sin(a)
        x2, y2 = 50 + outer * math.cos(a), 50 + outer * math.sin(a)
        svg.path(f"M{f(x1)} {f(y1)} L{f(x2)} {f(y2)}", stroke="#FFFFFF", stroke_width=4, stroke_linecap="round",
                 opacity=0.9)
    for x, y, r in ((20, 24, 6), (82, 30, 5), (74, 82, 6), (24, 76, 4)):
        svg.path(poly(star_points(x, y, r, r * 0.3, 4)), fill="#FFFFFF")
    return svg


def new_best():
    # A red sticker, tilted by the game; "New best!" is written on it at run time.
    svg = Svg(150, 50, (0, 0, 150, 50))
    light, mid, dark = RIBBON
    d = rounded_polygon([(6, 8), (144, 4), (146, 44), (4, 46)], 10)
    svg.path(d, fill="#000000", opacity=0.2, transform="translate(0 3)")
    svg.path(d, fill=svg.linear([(0, light), (1, mid)], 0, 4, 0, 46), stroke=dark, stroke_width=3,
             stroke_linejoin="round")
    svg.path("M16 12 L134 9", stroke="#FFFFFF", stroke_width=3, opacity=0.35, stroke_linecap="round")
    for x, y in ((10, 4), (142, 42)):
        svg.path(poly(star_points(x, y, 7, 2.2, 4)), fill="#FFFFFF")
    return svg


def lock_shard(side):
    # Half of the level button's padlock (the same drawing, split down a jagged crack), flying off
    # as a level opens.
    svg = Svg(30, 30, (0, 0, 100, 100))
    crack = [(50, 40), (44, 54), (54, 66), (46, 80), (52, 94)]
    if side == 0:
        shackle = "M30 46 L30 32 A20 20 0 0 1 48 12"
        outline = [(16, 42)] + crack + [(16, 94)]
    else:
        shackle = "M70 46 L70 32 A20 20 0 0 0 54 12"
        outline = [(84, 42)] + crack + [(84, 94)]
    svg.path(shackle, fill="none", stroke="#4A5064", stroke_width=16, stroke_linecap="round")
    svg.path(shackle, fill="none", stroke="#C9CCD8", stroke_width=8, stroke_linecap="round")
    light, mid, dark = GOLD
    svg.path(rounded_polygon(outline, [10, 2, 2, 2, 2, 2, 10]), fill=svg.linear([(0, light), (1, mid)], 0, 42, 0, 92),
             stroke=dark, stroke_width=5, stroke_linejoin="round")
    return svg


def sprites():
    yield "HintGlow", hint_glow()
    yield "HintHand", hint_hand()
    yield "StarBarTrack", star_bar_track()
    yield "StarBarFill", star_bar_fill()
    yield "StarBarFrame", star_bar_frame()
    yield "StarBurst", star_burst()
    yield "NewBest", new_best()
    yield "LockShard-0", lock_shard(0)
    yield "LockShard-1", lock_shard(1)
