"""The five monsters: each its own silhouette and face, so shape tells them apart before colour.

Drawn in a 100 x 100 box centred on (50, 52); piece sprites give it a margin for the selected look.
"""

import math

from palette import EYE_WHITE, INK, MOUTH, TONGUE
from svg import darker, f, lighter, mix, polar, rounded_polygon, smooth_closed

CENTRE = (50, 54)


# ---------------------------------------------------------------- silhouettes

def blob_outline():
    # A round blob, wider than tall, resting on a flattened bottom.
    def r(a):
        wobble = 1 + 0.035 * math.cos(3 * a + 0.6)
        return (44 * wobble, 36 * wobble)
    pts = [(x, min(y, 86)) for x, y in polar(50, 56, r, 14)]
    return smooth_closed(pts)


def square_outline():
    return rounded_polygon([(13, 24), (87, 24), (89, 88), (11, 88)], 20)


def leaf(cx, cy, angle, length=24, width=10):
    """A pointed leaf from (cx, cy) outward at angle (degrees)."""
    a = math.radians(angle)
    ux, uy = math.cos(a), math.sin(a)
    px, py = -uy, ux
    tip = (cx + ux * length, cy + uy * length)
    m1 = (cx + ux * length * 0.5 + px * width, cy + uy * length * 0.5 + py * width)
    m2 = (cx + ux * length * 0.5 - px * width, cy + uy * length * 0.5 - py * width)
    return (f"M{f(cx)} {f(cy)} Q{f(m1[0])} {f(m1[1])} {f(tip[0])} {f(tip[1])} "
            f"Q{f(m2[0])} {f(m2[1])} {f(cx)} {f(cy)}Z", tip)


def egg_outline():
    pts = []
    for i in range(24):
        t = 2 * math.pi * i / 24
        a = 31 * (1 - 0.16 * math.cos(t))
        pts.append((50 + a * math.sin(t), 58 - 36 * math.cos(t)))
    return smooth_closed(pts)


def star_outline():
    def r(a):
        return 36 * (1 + 0.17 * math.cos(5 * (a + math.pi / 2)))
    return smooth_closed(polar(50, 56, r, 40))


def cat_outline():
    return rounded_polygon([(10, 27), (90, 27), (52, 92), (48, 92)], [24, 24, 10, 10])


def cat_ear(left):
    s = 1 if left else -1
    base = 50 - s * 40
    pts = [(base, 40), (50 - s * 36, 6), (50 - s * 12, 30)]
    inner = [(50 - s * 34, 33), (50 - s * 34, 14), (50 - s * 20, 30)]
    return rounded_polygon(pts, 5), rounded_polygon(inner, 3)


# ---------------------------------------------------------------- faces

def closed_eye(svg, cx, cy, r, colours):
    """An eye shut for a blink: the lid in the body's colour over it, and the lash line."""
    svg.circle(cx, cy, r + 1.2, fill=colours[1], stroke=INK, stroke_width=2.2)
    svg.path(f"M{f(cx - r)} {f(cy)} Q{f(cx)} {f(cy + r * 0.75)} {f(cx + r)} {f(cy)}", fill="none", stroke=INK,
             stroke_width=3, stroke_linecap="round")


def eye(svg, cx, cy, r, look=(1.5, 1.5), pupil=0.55, selected=False):
    if selected:
        r *= 1.18
    svg.circle(cx, cy, r, fill=EYE_WHITE, stroke=INK, stroke_width=2.2)
    pr = r * pupil
    svg.circle(cx + look[0], cy + look[1], pr, fill=INK)
    svg.circle(cx + look[0] - pr * 0.35, cy + look[1] - pr * 0.4, pr * 0.38, fill="#FFFFFF")


def face_blue(svg, selected, colours, blink=False):
    for cx in (35, 65):
        if blink:
            closed_eye(svg, cx, 49, 11, colours)
        else:
            eye(svg, cx, 49, 11, selected=selected)
    if selected:
        svg.path("M40 66 Q50 80 60 66 Q50 70 40 66Z", fill=MOUTH, stroke=INK, stroke_width=2, stroke_linejoin="round")
    else:
        svg.path("M42 67 Q50 74 58 67", fill="none", stroke=INK, stroke_width=3, stroke_linecap="round")
    cheek(svg, 22, 63, colours)
    cheek(svg, 78, 63, colours)


def face_green(svg, selected, colours, blink=False):
    if blink:
        closed_eye(svg, 50, 47, 16, colours)
    else:
        eye(svg, 50, 47, 16, look=(1.5, 2), pupil=0.5, selected=selected)
    top = 66 if not selected else 64
    svg.path(f"M27 {top} Q50 {top + 4} 73 {top} Q70 {top + 20} 50 {top + 21} Q30 {top + 20} 27 {top}Z",
             fill=MOUTH, stroke=INK, stroke_width=2.2, stroke_linejoin="round")
    for i in range(5):
        x = 32 + i * 8
        svg.path(f"M{x} {top + 1.4} L{x + 7} {top + 2.2} L{x + 3.5} {top + 8}Z", fill="#FFFFFF", stroke=INK,
                 stroke_width=0.8, stroke_linejoin="round")


def face_purple(svg, selected, colours, blink=False):
    for cx in (38, 62):
        if blink:
            closed_eye(svg, cx, 55, 9, colours)
        elif selected:
            eye(svg, cx, 54, 9.5, look=(0.5, 1))
        else:
            # Sleepy: the upper half under a heavy lid, a lash line across.
            svg.circle(cx, 55, 9, fill=EYE_WHITE, stroke=INK, stroke_width=2.2)
            svg.circle(cx + 0.5, 58, 5, fill=INK)
            svg.path(f"M{cx - 10.5} 55 A10.5 10.5 0 0 1 {cx + 10.5} 55Z", fill=colours[1], stroke=INK,
                     stroke_width=2.2, stroke_linejoin="round")
            svg.path(f"M{cx - 9} 55 L{cx + 9} 55", stroke=INK, stroke_width=2.6, stroke_linecap="round")
    if selected:
        svg.ellipse(50, 75, 5, 6, fill=MOUTH, stroke=INK, stroke_width=2)
    else:
        svg.path("M44 74 Q50 78 56 74", fill="none", stroke=INK, stroke_width=2.6, stroke_linecap="round")
    cheek(svg, 28, 68, colours)
    cheek(svg, 72, 68, colours)


def face_red(svg, selected, colours, blink=False):
    for cx, look in ((38, (1, 1)), (62, (-1, 1))):
        if blink:
            closed_eye(svg, cx, 54, 8.5, colours)
        else:
            eye(svg, cx, 54, 8.5, look=look, pupil=0.6, selected=selected)
    lift = -3 if selected else 0
    svg.path(f"M27 {41 + lift} L45 {47 + lift}", stroke=INK, stroke_width=4.5, stroke_linecap="round")
    svg.path(f"M73 {41 + lift} L55 {47 + lift}", stroke=INK, stroke_width=4.5, stroke_linecap="round")
    depth = 14 if selected else 11
    svg.path(f"M39 68 Q50 64 61 68 Q59 {68 + depth} 50 {68 + depth} Q41 {68 + depth} 39 68Z", fill=MOUTH,
             stroke=INK, stroke_width=2.2, stroke_linejoin="round")
    svg.ellipse(50, 68 + depth - 3.5, 6, 3, fill=TONGUE)


def face_yellow(svg, selected, colours, blink=False):
    grow = 1.15 if selected else 1.0
    for cx in (36, 64):
        if blink:
            closed_eye(svg, cx, 46, 10, colours)
            continue
        svg.ellipse(cx, 46, 9 * grow, 11.5 * grow, fill=EYE_WHITE, stroke=INK, stroke_width=2.2)
        svg.ellipse(cx + 1, 47.5, 5 * grow, 8 * grow, fill=INK)
        svg.circle(cx - 0.8, 43, 2.6 * grow, fill="#FFFFFF")
    svg.path("M47 59 L53 59 L50 62.5Z", fill=TONGUE, stroke=INK, stroke_width=1.4, stroke_linejoin="round")
    svg.path("M40 64 Q45 70 50 63 Q55 70 60 64", fill="none", stroke=INK, stroke_width=2.6,
             stroke_linecap="round", stroke_linejoin="round")
    for dy in (-2, 4):
        svg.path(f"M24 {60 + dy} L10 {58 + dy * 1.8}", stroke=darker(colours[2], 0.1), stroke_width=1.8,
                 stroke_linecap="round")
        svg.path(f"M76 {60 + dy} L90 {58 + dy * 1.8}", stroke=darker(colours[2], 0.1), stroke_width=1.8,
                 stroke_linecap="round")


def cheek(svg, cx, cy, colours):
    svg.ellipse(cx, cy, 5.5, 3.2, fill=TONGUE, opacity=0.45)


FACES = [face_blue, face_green, face_purple, face_red, face_yellow]


# ---------------------------------------------------------------- body

def body_path(colour):
    return [blob_outline, square_outline, egg_outline, star_outline, cat_outline][colour]()


def draw_extras_behind(svg, colour, colours, fill):
    light, dark, line = colours
    if colour == 1:
        for x, angle in ((24, -120), (76, -60)):
            d, tip = leaf(x, 27, angle)
            svg.path(d, fill=fill, stroke=line, stroke_width=3.2, stroke_linejoin="round")
            svg.path(f"M{x} 27 L{f((x + tip[0]) / 2 + (tip[0] - x) * 0.25)} {f((27 + tip[1]) / 2 + (tip[1] - 27) * 0.25)}",
                     stroke=line, stroke_width=1.8, stroke_linecap="round", opacity=0.7)
    elif colour == 2:
        svg.path("M50 23 C50 12 56 6 62 8 C68 10 67 18 61 18 C57 18 57 13 60 13", fill="none", stroke=line,
                 stroke_width=7, stroke_linecap="round")
        svg.path("M50 23 C50 12 56 6 62 8 C68 10 67 18 61 18 C57 18 57 13 60 13", fill="none", stroke=dark,
                 stroke_width=3.4, stroke_linecap="round")
    elif colour == 4:
        for left in (True, False):
            outer, inner = cat_ear(left)
            svg.path(outer, fill=fill, stroke=line, stroke_width=3.2, stroke_linejoin="round")
            svg.path(inner, fill=TONGUE, opacity=0.8)


def draw_monster(svg, colour, selected=False, palette_entry=None, face=True, blink=False):
    """The monster of a colour into svg's 100-box; with blink, its eyes shut."""
    from palette import MONSTERS
    colours = palette_entry or MONSTERS[colour]
    light, dark, line = colours
    if selected:
        light, dark = lighter(light, 0.25), lighter(dark, 0.18)
    fill = svg.linear([(0, light), (1, dark)], 25, 15, 78, 95)
    d = body_path(colour)
    # Soft shadow on the ground.
    svg.ellipse(50, 93, 33, 6, fill="#000000", opacity=0.18)
    if selected:
        svg.open(transform="translate(50 54) scale(1.12) translate(-50 -54)")
        # A thick white rim with a soft halo, readable under a finger.
        svg.path(d, fill="none", stroke="#FFFFFF", stroke_width=16, stroke_linejoin="round", opacity=0.35)
        svg.path(d, fill="none", stroke="#FFFFFF", stroke_width=10, stroke_linejoin="round")
    draw_extras_behind(svg, colour, (light, dark, line), fill)
    svg.path(d, fill=fill, stroke=line, stroke_width=4, stroke_linejoin="round")
    # Highlight at the top left.
    hx, hy = {0: (32, 33), 1: (30, 36), 2: (38, 32), 3: (36, 38), 4: (28, 38)}[colour]
    svg.ellipse(hx, hy, 12, 6.5, fill="#FFFFFF", opacity=0.38, transform=f"rotate(-25 {hx} {hy})")
    svg.circle(hx + 10, hy - 3, 2.6, fill="#FFFFFF", opacity=0.5)
    if face:
        FACES[colour](svg, selected, (light, dark, line), blink)
    if selected:
        svg.close()


def draw_body_only(svg, colour, fill=None, stroke=None, stroke_width=0):
    """The silhouette alone, for emblems and icons."""
    d = body_path(colour)
    if colour in (1, 4):
        # Emblems keep the ears: they are what makes the shape.
        if colour == 1:
            for x, angle in ((24, -120), (76, -60)):
                svg.path(leaf(x, 27, angle)[0], fill=fill, stroke=stroke, stroke_width=stroke_width)
        else:
            for left in (True, False):
                svg.path(cat_ear(left)[0], fill=fill, stroke=stroke, stroke_width=stroke_width)
    if colour == 2:
        svg.path("M50 23 C50 12 56 6 62 8 C68 10 67 18 61 18", fill="none", stroke=fill, stroke_width=5,
                 stroke_linecap="round")
    svg.path(d, fill=fill, stroke=stroke, stroke_width=stroke_width, stroke_linejoin="round")


def mid_tone(colour):
    from palette import MONSTERS
    return mix(MONSTERS[colour][0], MONSTERS[colour][1], 0.5)
