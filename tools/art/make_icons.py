#!/usr/bin/python3
"""Writes the phone app's pictures as SVG into web/icons/: the home-screen icon (with rounded
corners, and a full-bleed "maskable" one whose picture keeps inside the circle a launcher may cut
out) and the "turn your phone" picture the page shows over a game held sideways.

Usage: tools/art/make_icons.py [--png RASTERISER]
  --png  also draws the icons as PNG through SDL_image, as the game draws its art
         (RASTERISER is build/release/linklings-rasterise): icon-192.png, icon-512.png,
         icon-maskable-512.png.
"""

import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from monsters import draw_monster  # noqa: E402
from palette import INK, SKY  # noqa: E402
from svg import Svg, f  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
OUT = os.path.join(ROOT, "web", "icons")
PNGS = (("icon.svg", "icon-192.png", 192), ("icon.svg", "icon-512.png", 512),
        ("icon-maskable.svg", "icon-maskable-512.png", 512))


def monster_at(svg, x, y, size, colour, selected=False):
    """A monster of a colour centred on (x, y), size units across."""
    s = size / 100
    svg.open(transform=f"translate({f(x - 50 * s)} {f(y - 54 * s)}) scale({f(s)})")
    draw_monster(svg, colour, selected)
    svg.close()


def chain_picture(svg, scale):
    """Three blue monsters linked by the chain's beam, in a 100-box scaled about its centre."""
    svg.open(transform=f"translate(50 50) scale({f(scale)}) translate(-50 -50)")
    cells = ((26, 70), (50, 42), (76, 66))
    beam = " ".join(("M" if i == 0 else "L") + f"{f(x)} {f(y)}" for i, (x, y) in enumerate(cells))
    svg.path(beam, fill="none", stroke="#FFFFFF", stroke_width=9, stroke_linecap="round",
             stroke_linejoin="round", opacity=0.45)
    svg.path(beam, fill="none", stroke="#FFF7B0", stroke_width=4, stroke_linecap="round", stroke_linejoin="round")
    for i, (x, y) in enumerate(cells):
        monster_at(svg, x, y, 36, 0, selected=i == len(cells) - 1)
    svg.close()


def sky_fill(svg):
    return svg.linear([(0, SKY[0]), (0.6, SKY[1]), (1, SKY[2])], 0, 0, 0, 100)


def icon():
    svg = Svg(512, 512, (0, 0, 100, 100))
    svg.rect(0, 0, 100, 100, 22, fill=sky_fill(svg))
    svg.ellipse(30, 22, 26, 12, fill="#FFFFFF", opacity=0.25)
    chain_picture(svg, 1.0)
    return svg


def maskable_icon():
    # A launcher may cut any shape out of the middle 80 %: the background fills the square and
    # the picture keeps inside that circle.
    svg = Svg(512, 512, (0, 0, 100, 100))
    svg.rect(0, 0, 100, 100, 0, fill=sky_fill(svg))
    svg.ellipse(34, 26, 22, 10, fill="#FFFFFF", opacity=0.25)
    chain_picture(svg, 0.78)
    return svg


def phone(svg, cx, cy, w, h, angle, opacity=1.0):
    svg.open(transform=f"rotate({f(angle)} {f(cx)} {f(cy)})", opacity=opacity)
    svg.rect(cx - w / 2, cy - h / 2, w, h, w * 0.16, fill="#FFFFFF", stroke=INK, stroke_width=2.5)
    svg.rect(cx - w / 2 + 3, cy - h / 2 + 6, w - 6, h - 12, w * 0.08, fill=sky_fill(svg))
    svg.circle(cx, cy + h / 2 - 3, 1.2, fill=INK)
    svg.close()


def turn_phone():
    """A phone lying on its side, an arrow turning it, and the phone upright with a monster."""
    svg = Svg(240, 240, (0, 0, 100, 100))
    phone(svg, 50, 50, 34, 60, -90, opacity=0.35)
    svg.path("M22 30 A34 34 0 0 1 70 16", fill="none", stroke="#FFFFFF", stroke_width=5, stroke_linecap="round")
    svg.path("M64 8 L75 16 L64 25 Z", fill="#FFFFFF", stroke="#FFFFFF", stroke_width=2, stroke_linejoin="round")
    phone(svg, 50, 50, 34, 60, 0)
    monster_at(svg, 50, 50, 24, 0)
    return svg


def main():
    args = sys.argv[1:]
    rasteriser = None
    if args[:1] == ["--png"] and len(args) == 2:
        rasteriser = args[1]
    elif args:
        raise SystemExit(__doc__)
    os.makedirs(OUT, exist_ok=True)
    for name, svg in (("icon.svg", icon()), ("icon-maskable.svg", maskable_icon()),
                      ("turn-phone.svg", turn_phone())):
        with open(os.path.join(OUT, name), "w", encoding="utf-8") as fh:
            fh.write(svg.text())
    if rasteriser:
        for source, png, size in PNGS:
            subprocess.run([rasteriser, os.path.join(OUT, png), str(size), os.path.join(OUT, source)], check=True)
    print(f"the app's pictures in {OUT}")


if __name__ == "__main__":
    main()
