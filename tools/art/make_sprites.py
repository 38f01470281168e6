#!/usr/bin/python3
"""Writes every sprite of the game as SVG into assets/sprites/.

Usage: tools/art/make_sprites.py [OUT_DIR]   (default: assets/sprites beside this repository's root)

Sizes are in reference pixels of the 480 x 800 screen; world sprites use 80 pixels per world unit
(a board cell is 0.74 units, 59 pixels). A sprite is drawn centred on its object.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import pieces  # noqa: E402
import effects  # noqa: E402
import interface  # noqa: E402
import board  # noqa: E402
import front  # noqa: E402
import feedback  # noqa: E402


def main():
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "assets", "sprites")
    os.makedirs(out, exist_ok=True)
    sprites = {}
    for module in (pieces, board, effects, interface, front, feedback):
        for name, svg in module.sprites():
            if name in sprites:
                raise SystemExit(f"two sprites named {name}")
            sprites[name] = svg
    stale = [n for n in os.listdir(out) if n.endswith(".svg") and n[:-4] not in sprites]
    for name in stale:
        os.remove(os.path.join(out, name))
    for name, svg in sorted(sprites.items()):
        with open(os.path.join(out, name + ".svg"), "w", encoding="utf-8") as fh:
            fh.write(svg.text())
    print(f"{len(sprites)} sprites in {out}")


if __name__ == "__main__":
    main()
