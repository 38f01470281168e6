"""The board: cells, water tiles and their foam borders, the scene's background."""

import math

from palette import CELL, CELL_RIM, SKY, WATER
from svg import Svg, f, lighter, mix

CELL_PX = 59.2  # 0.74 world units


def board_cell(shade):
    svg = Svg(CELL_PX, CELL_PX, (0, 0, 100, 100))
    svg.rect(3, 3, 94, 94, 14, fill=CELL, opacity=0.38 if shade == 0 else 0.48)
    svg.rect(4.5, 4.5, 91, 91, 13, fill="none", stroke=CELL_RIM, stroke_width=2, opacity=0.35)
    return svg


def water():
    # A little larger than the cell so neighbouring tiles meet without a seam.
    svg = Svg(CELL_PX * 1.04, CELL_PX * 1.04, (0, 0, 100, 100))
    light, deep = WATER
    fill = svg.linear([(0, light), (1, deep)], 0, 0, 0, 100)
    svg.rect(0, 0, 100, 100, 0, fill=fill, opacity=0.92)
    for y, phase in ((26, 0), (56, 25), (84, 10)):
        d = f"M{-phase} {y}" + "".join(
            f" q12.5 -6 25 0 q12.5 6 25 0" for _ in range(5))
        svg.path(d, fill="none", stroke="#FFFFFF", stroke_width=3, stroke_linecap="round", opacity=0.42)
    for cx, cy, r in ((20, 40, 3), (72, 70, 2.4), (60, 16, 2)):
        svg.circle(cx, cy, r, fill="#FFFFFF", opacity=0.5)
    return svg


def water_border():
    # A foam strip along one edge of a water tile; the tile turns it for the left and right edges.
    svg = Svg(CELL_PX * 1.08, 12, (0, 0, 108, 22))
    svg.rect(2, 6, 104, 10, 5, fill="#FFFFFF", opacity=0.85)
    for i in range(9):
        cx = 6 + i * 12
        svg.circle(cx, 11 + (3 if i % 2 else -3), 4.5, fill="#FFFFFF", opacity=0.95)
    svg.rect(2, 9, 104, 4, 2, fill="#BDEBFF", opacity=0.9)
    return svg


# The scene's backdrops are wide: the middle 480 x 800 is the phone's screen, and the picture goes on
# 480 pixels to either side, so it covers a tablet or a desktop window (16:9) without a seam, and a
# tall phone sees its middle.
WIDE_LEFT, WIDE_WIDTH = -480, 1440


def wide_svg():
    return Svg(WIDE_WIDTH, 800, (WIDE_LEFT, 0, WIDE_WIDTH, 800))


def background():
    # Behind the board, in the world; it covers the window whatever its shape.
    svg = wide_svg()
    x0, x1, h = WIDE_LEFT, WIDE_LEFT + WIDE_WIDTH, 800
    top, mid, bottom = SKY
    svg.rect(x0, 0, WIDE_WIDTH, h, 0, fill=svg.linear([(0, top), (0.55, mid), (1, bottom)], 0, 0, 0, h))
    # Sun glow and soft clouds.
    svg.circle(500, 120, 140, fill=svg.radial([(0, "#FFFFFF", 0.55), (1, "#FFFFFF", 0)], 500, 120, 140))
    for cx, cy, s in ((80, 150, 1.0), (460, 260, 0.8), (240, 60, 0.6), (-260, 120, 1.1), (-120, 330, 0.7),
                      (760, 140, 1.0), (880, 360, 0.8)):
        for dx, dy, r in ((-40, 10, 34), (0, -8, 44), (44, 8, 32), (10, 18, 36)):
            svg.circle(cx + dx * s, cy + dy * s, r * s, fill="#FFFFFF", opacity=0.28)
    # Rolling hills at the bottom, low contrast.
    for base, colour, amp, phase in ((640, mix(bottom, "#7FE0A0", 0.35), 40, 0.0),
                                     (700, mix(bottom, "#4CC08A", 0.45), 30, 1.7)):
        pts = " ".join(f"L{f(x)} {f(base - amp * math.sin(x / 120 + phase) - amp)}" for x in range(x0, x1 + 1, 20))
        svg.path(f"M{x0} {h} " + pts + f" L{x1} {h}Z", fill=colour, opacity=0.75)
    # A few leaves and dots at low contrast.
    for cx, cy, r in ((0, 420, 6), (600, 520, 8), (30, 600, 5), (570, 380, 5), (-20, 250, 4), (630, 180, 6),
                      (-300, 480, 7), (-400, 260, 5), (800, 500, 6), (900, 240, 5)):
        svg.circle(cx, cy, r, fill="#FFFFFF", opacity=0.18)
    return svg


def sprites():
    yield "BoardCell-0", board_cell(0)
    yield "BoardCell-1", board_cell(1)
    yield "Water", water()
    yield "WaterBorder", water_border()
    yield "GameBackground", background()
