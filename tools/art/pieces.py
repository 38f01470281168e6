"""The board's pieces: monsters in both looks, bombs, blitzes, crystals, shovels, ice, the egg."""

import math

from monsters import draw_body_only, draw_monster
from palette import EGG, GEMS, ICE, INK, MONSTERS
from svg import Svg, darker, f, lighter, mix, poly, rounded_polygon, star_points

# A piece sprite: 0.9 world units (72 px), wider than the 0.74 cell so the selected look fits.
PIECE_PX = 72
PIECE_VIEW = (-10, -10, 120, 120)


def piece_svg():
    return Svg(PIECE_PX, PIECE_PX, PIECE_VIEW)


def monster(colour, selected, blink=False):
    svg = piece_svg()
    draw_monster(svg, colour, selected, blink=blink)
    return svg


# The bomb's ball: the monster's colour from the middle of the cell, so its colour reads at a glance.
BALL = (47, 58, 35)  # centre and radius, inside the cell (0 to 100 across)


def selected_rim(svg, d):
    """The selected look's bright rim round an outline: a soft halo and a thick white line, under a finger."""
    svg.path(d, fill="none", stroke="#FFFFFF", stroke_width=16, stroke_linejoin="round", opacity=0.35)
    svg.path(d, fill="none", stroke="#FFFFFF", stroke_width=10, stroke_linejoin="round")


def bomb(colour, selected=False):
    """A round bomb in the monster's colour, with its face, a dark cap and a lit fuse at the top right
    (the fuse's sparks are the effect drawn over it). Selected, it is larger and lighter with a white
    rim, as a selected monster is."""
    from monsters import FACES
    svg = piece_svg()
    light, dark, line = MONSTERS[colour]
    if selected:
        light, dark = lighter(light, 0.25), lighter(dark, 0.18)
    cx, cy, r = BALL
    svg.ellipse(cx, 92, 28, 5, fill="#000000", opacity=0.2)
    if selected:
        svg.open(transform=f"translate({cx} {cy}) scale(1.12) translate({-cx} {-cy})")
        selected_rim(svg, circle_path(cx, cy, r))
    # The cap and the fuse first, so the ball's outline closes over the cap's foot.
    svg.path("M75 24 Q77 16 81 14", fill="none", stroke="#1A1626", stroke_width=6.5, stroke_linecap="round")
    svg.path("M75 24 Q77 16 81 14", fill="none", stroke="#A87A45", stroke_width=3.5, stroke_linecap="round")
    svg.rect(62, 22, 19, 15, 3.5, fill="#4A4560", stroke="#1A1626", stroke_width=3, transform="rotate(40 71.5 29.5)")
    svg.rect(65, 24.5, 12, 3.2, 1.6, fill="#FFFFFF", opacity=0.35, transform="rotate(40 71.5 29.5)")
    ball = svg.radial([(0, lighter(light, 0.2)), (0.6, light), (1, dark)], cx - 10, cy - 12, r + 12)
    svg.circle(cx, cy, r, fill=ball, stroke=line, stroke_width=4)
    svg.ellipse(cx - 13, cy - 18, 11, 6.5, fill="#FFFFFF", opacity=0.45, transform=f"rotate(-30 {cx - 13} {cy - 18})")
    svg.circle(cx - 1, cy - 24, 2.6, fill="#FFFFFF", opacity=0.5)
    # The monster's own face, a little smaller, on the ball.
    svg.open(transform=f"translate({cx} {cy - 2}) scale(0.72) translate(-50 -58)")
    FACES[colour](svg, selected, (light, dark, line))
    svg.close()
    if selected:
        svg.close()
    return svg


def circle_path(cx, cy, r):
    return f"M{cx - r} {cy} A{r} {r} 0 1 0 {cx + r} {cy} A{r} {r} 0 1 0 {cx - r} {cy}Z"


def blitz(colour, horizontal, selected=False):
    """The monster with a bold double-headed arrow across it, reaching past its body: white with a
    dark outline, so it reads on every colour; the face stays on top. Selected, the monster wears
    its selected look and the arrow grows with it."""
    from monsters import FACES
    svg = piece_svg()
    light, dark, line = MONSTERS[colour]
    if selected:
        light, dark = lighter(light, 0.25), lighter(dark, 0.18)
    draw_monster(svg, colour, selected, face=False)
    if selected:
        svg.open(transform="translate(50 54) scale(1.12) translate(-50 -54)")
    shaft, head, tip = 8, 19, 9  # half the shaft's and the heads' height; how far past the box the tips go
    if horizontal:
        y = 60
        pts = [(-tip, y), (20, y - head), (20, y - shaft), (80, y - shaft), (80, y - head), (100 + tip, y),
               (80, y + head), (80, y + shaft), (20, y + shaft), (20, y + head)]
        fill = svg.linear([(0, "#FFFFFF"), (1, "#FFE27A")], 0, y - shaft, 0, y + shaft)
    else:
        x = 50
        pts = [(x, -tip), (x + head, 22), (x + shaft, 22), (x + shaft, 80), (x + head, 80), (x, 100 + tip),
               (x - head, 80), (x - shaft, 80), (x - shaft, 22), (x - head, 22)]
        fill = svg.linear([(0, "#FFFFFF"), (1, "#FFE27A")], x - shaft, 0, x + shaft, 0)
    d = rounded_polygon(pts, 2.5)
    svg.path(d, fill="none", stroke="#FFFFFF", stroke_width=9, stroke_linejoin="round", opacity=0.55)
    svg.path(d, fill=fill, stroke=INK, stroke_width=4, stroke_linejoin="round")
    FACES[colour](svg, selected, (light, dark, line))
    if selected:
        svg.close()
    return svg


# ---------------------------------------------------------------- crystals and shovels

def emblem(svg, colour, cx, cy, size, fill, stroke=None, width=0):
    """The colour's small emblem: its monster's silhouette, or a simple sign for colours without one."""
    s = size / 100
    svg.open(transform=f"translate({f(cx - 50 * s)} {f(cy - 54 * s)}) scale({f(s)})")
    if colour < len(MONSTERS):
        draw_body_only(svg, colour, fill=fill, stroke=stroke, stroke_width=width / s if width else 0)
    elif colour == 5:
        svg.path(poly([(50, 10), (90, 54), (50, 98), (10, 54)]), fill=fill, stroke=stroke, stroke_width=width / s)
    elif colour == 6:
        svg.path("M50 92 C10 62 8 30 30 22 C42 18 50 30 50 36 C50 30 58 18 70 22 C92 30 90 62 50 92Z", fill=fill,
                 stroke=stroke, stroke_width=width / s)
    elif colour == 7:
        svg.circle(50, 54, 36, fill="none", stroke=fill, stroke_width=22)
    else:
        svg.path(poly([(38, 14), (62, 14), (62, 42), (90, 42), (90, 66), (62, 66), (62, 94), (38, 94), (38, 66),
                       (10, 66), (10, 42), (38, 42)]), fill=fill, stroke=stroke, stroke_width=width / s)
    svg.close()


def crystal(colour):
    svg = piece_svg()
    light, dark, line = GEMS[colour]
    svg.ellipse(50, 94, 28, 5, fill="#000000", opacity=0.18)
    glow = svg.radial([(0, lighter(light, 0.5), 0.55), (1, light, 0)], 50, 50, 54)
    svg.circle(50, 50, 54, fill=glow)
    # A brilliant cut: a crown of facets over a pointed pavilion.
    top, girdle, bottom = 16, 40, 92
    crown = [(28, top), (72, top), (92, girdle), (8, girdle)]
    svg.path(poly(crown + [(50, bottom)][:0]), fill="none")
    outline = [(28, top), (72, top), (92, girdle), (50, bottom), (8, girdle)]
    svg.path(rounded_polygon(outline, 3), fill=mix(light, dark, 0.4), stroke=line, stroke_width=4,
             stroke_linejoin="round")
    facets = [
        ([(28, top), (40, top), (32, girdle), (8, girdle)], lighter(light, 0.35)),
        ([(40, top), (60, top), (68, girdle), (32, girdle)], lighter(light, 0.6)),
        ([(60, top), (72, top), (92, girdle), (68, girdle)], light),
        ([(8, girdle), (32, girdle), (50, bottom)], mix(light, dark, 0.3)),
        ([(32, girdle), (68, girdle), (50, bottom)], mix(light, dark, 0.55)),
        ([(68, girdle), (92, girdle), (50, bottom)], dark),
    ]
    for pts, colour_fill in facets:
        svg.path(poly(pts), fill=colour_fill, stroke=lighter(light, 0.7), stroke_width=1.2, stroke_linejoin="round",
                 stroke_opacity=0.8)
    svg.path(rounded_polygon(outline, 3), fill="none", stroke=line, stroke_width=4, stroke_linejoin="round")
    emblem(svg, colour, 50, 55, 28, "#FFFFFF", darker(line, 0.1), 1.6)
    for cx, cy, r in ((26, 24, 5), (80, 62, 3.5)):
        svg.path(poly(star_points(cx, cy, r, r * 0.3, 4)), fill="#FFFFFF", opacity=0.9)
    return svg


def shovel(colour):
    svg = piece_svg()
    light, dark, line = GEMS[colour]
    svg.ellipse(50, 94, 28, 5, fill="#000000", opacity=0.18)
    # A disc of the colour behind, the same glow the crystal has, so the pair reads at a glance.
    glow = svg.radial([(0, lighter(light, 0.5), 0.55), (1, light, 0)], 50, 50, 54)
    svg.circle(50, 50, 54, fill=glow)
    svg.open(transform="rotate(-35 50 50)")
    handle = svg.linear([(0, light), (1, dark)], 44, 0, 56, 0)
    # D-grip
    svg.path("M36 4 L64 4 Q70 4 70 10 L70 16 Q70 22 64 22 L36 22 Q30 22 30 16 L30 10 Q30 4 36 4Z M38 9 L62 9 L62 17 "
             "L38 17Z", fill=handle, stroke=line, stroke_width=3, fill_rule="evenodd")
    svg.rect(44, 20, 12, 42, 4, fill=handle, stroke=line, stroke_width=3)
    svg.rect(41, 58, 18, 8, 3, fill="#8B93A7", stroke="#4A5064", stroke_width=2.5)
    blade = svg.linear([(0, "#F4F7FC"), (1, "#9CA6BC")], 30, 64, 70, 106)
    svg.path("M30 66 L70 66 L70 88 Q70 100 50 110 Q30 100 30 88Z", fill=blade, stroke="#4A5064", stroke_width=3,
             stroke_linejoin="round")
    svg.path("M35 70 L35 88 Q36 96 44 101", fill="none", stroke="#FFFFFF", stroke_width=2.5, opacity=0.8,
             stroke_linecap="round")
    svg.close()
    emblem(svg, colour, 64, 70, 26, light, line, 2.2)
    return svg


# ---------------------------------------------------------------- ice and egg

def ice(layers):
    svg = piece_svg()
    pale, mid, deep = ICE
    if layers == 0:
        svg.rect(6, 6, 88, 88, 16, fill="none", stroke=pale, stroke_width=3, stroke_dasharray="10 7", opacity=0.8)
        return svg
    # Fewer layers: a thinner, clearer block with more cracks.
    opacity = {3: 0.95, 2: 0.85, 1: 0.72}[layers]
    inset = {3: 4, 2: 9, 1: 14}[layers]
    size = 100 - 2 * inset
    fill = svg.linear([(0, pale), (0.55, mid), (1, deep)], 10, 6, 90, 96)
    svg.rect(inset, inset, size, size, 18 - inset * 0.4, fill=fill, stroke="#3A98BC", stroke_width=3.5,
             opacity=opacity)
    # One bevel per layer left.
    for i in range(layers):
        step = inset + 8 + i * 11
        svg.rect(step, step, 100 - 2 * step, 100 - 2 * step, max(4, 12 - i * 4), fill="none",
                 stroke="#FFFFFF", stroke_width=2.6, opacity=0.65 - i * 0.12)
    # White facets.
    a, b = inset + 6, inset + 22
    svg.path(f"M{a} {b} L{b} {a} L{b + 14} {a} L{a} {b + 14}Z", fill="#FFFFFF", opacity=0.55)
    c = 100 - inset - 6
    svg.path(f"M{c - 26} {c} L{c} {c - 26} L{c} {c - 14} L{c - 14} {c}Z", fill="#FFFFFF", opacity=0.35)
    cracks = {
        3: [],
        2: ["M58 12 L52 30 L62 42 L56 56", "M14 60 L30 56 L40 66"],
        1: ["M58 16 L52 30 L62 42 L56 56 L68 66", "M16 62 L28 58 L36 70 L52 66", "M52 30 L38 36",
            "M84 32 L72 40 L76 52", "M36 84 L42 76 L36 70", "M62 42 L80 46"],
    }[layers]
    for d in cracks:
        svg.path(d, fill="none", stroke="#FFFFFF", stroke_width=3, stroke_linejoin="round", stroke_linecap="round")
        svg.path(d, fill="none", stroke="#2C7FA3", stroke_width=1.2, stroke_linejoin="round", stroke_linecap="round",
                 opacity=0.7)
    return svg


def egg():
    svg = piece_svg()
    light, mid, line = EGG
    svg.ellipse(50, 94, 26, 5.5, fill="#000000", opacity=0.2)
    pts = []
    for i in range(24):
        t = 2 * math.pi * i / 24
        a = 32 * (1 - 0.14 * math.cos(t))
        pts.append((50 + a * math.sin(t), 54 - 38 * math.cos(t)))
    from svg import smooth_closed
    d = smooth_closed(pts)
    fill = svg.radial([(0, light), (0.7, mid), (1, darker(mid, 0.08))], 40, 36, 60, 36, 28)
    svg.path(d, fill=fill, stroke=line, stroke_width=3.5)
    for cx, cy, r in ((38, 40, 3), (60, 30, 2.2), (64, 56, 3.4), (44, 66, 2.6), (30, 58, 2), (56, 78, 2.4),
                      (70, 72, 1.8), (50, 46, 1.6)):
        svg.circle(cx, cy, r, fill="#C7955C", opacity=0.75)
    svg.ellipse(38, 32, 8, 12, fill="#FFFFFF", opacity=0.6, transform="rotate(25 38 32)")
    return svg


def sprites():
    for c in range(len(MONSTERS)):
        yield f"MonsterNormal-{c}", monster(c, False)
        yield f"MonsterSelected-{c}", monster(c, True)
        # Drawn over the monster for a moment while the board waits: the same picture, eyes shut.
        yield f"MonsterBlink-{c}", monster(c, False, blink=True)
        yield f"Bomb-{c}", bomb(c)
        yield f"HBlitz-{c}", blitz(c, True)
        yield f"VBlitz-{c}", blitz(c, False)
        # Drawn over a special while it is in a chain.
        yield f"BombSelected-{c}", bomb(c, True)
        yield f"HBlitzSelected-{c}", blitz(c, True, True)
        yield f"VBlitzSelected-{c}", blitz(c, False, True)
    for c in range(len(GEMS)):
        yield f"Mineral-{c}", crystal(c)
        yield f"Shovel-{c}", shovel(c)
    for layers in range(4):
        yield f"Ice-{layers}", ice(layers)
    yield "Egg", egg()
