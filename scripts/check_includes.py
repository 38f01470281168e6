#!/usr/bin/env python3
"""Fails when a layer includes a layer above it, or game code includes a device library.

Layers, lowest first (docs/architecture.md): platform; level and audio; ads; the
pieces/effects/HUD floor; board; bot (plans on the board's model); daily (makes the day's puzzle
with the bot); play; scenes; game (the scene builders); sim (the simulator's machinery); window (the windowed app, which also runs scripts). A file may include its own layer and any below. Within the floor the
three folders call each other only from .cpp files, so a floor header never includes another
floor folder. Only the SDL backend (platform/sdl) includes SDL headers.

    scripts/check_includes.py [FILE...]     (no files: the whole tree)
"""
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
RANK = {
    "platform": 0,
    "level": 1, "audio": 1,
    "ads": 2,
    "pieces": 3, "effects": 3, "hud": 3,
    "board": 4,
    "bot": 5,
    "daily": 6,
    "play": 7,
    "scenes": 8,
    "game": 9,
    "sim": 10,
    "window": 11,
}
FLOOR = {"pieces", "effects", "hud"}
SOURCE_SUFFIXES = {".h", ".hpp", ".cpp"}
PROJECT_INCLUDE = re.compile(r'^\s*#\s*include\s+"([a-z_]+)/')
DEVICE_INCLUDE = re.compile(r'^\s*#\s*include\s+[<"](SDL2?/|SDL[_.])')


def layer_of(path: pathlib.Path):
    parts = path.relative_to(ROOT).parts
    return parts[0] if len(parts) > 1 and parts[0] in RANK else None


def problems_in(path: pathlib.Path):
    layer = layer_of(path)
    if layer is None or path.suffix not in SOURCE_SUFFIXES:
        return
    in_sdl_backend = path.relative_to(ROOT).parts[:2] == ("platform", "sdl")
    for number, line in enumerate(path.read_text(errors="replace").splitlines(), 1):
        where = f"{path.relative_to(ROOT)}:{number}"
        if DEVICE_INCLUDE.match(line) and not in_sdl_backend:
            yield f"{where}: only platform/sdl may include SDL headers: {line.strip()}"
        match = PROJECT_INCLUDE.match(line)
        if not match or match.group(1) not in RANK:
            continue
        target = match.group(1)
        if RANK[target] > RANK[layer]:
            yield f"{where}: {layer} includes {target}, a layer above it: {line.strip()}"
        elif path.suffix != ".cpp" and layer in FLOOR and target in FLOOR and target != layer:
            yield f"{where}: a {layer} header includes {target}; within the floor only .cpp files may: {line.strip()}"


def main(arguments):
    if arguments:
        files = [pathlib.Path(a).resolve() for a in arguments]
        files = [f for f in files if f.is_file() and ROOT in f.parents]
    else:
        files = sorted(p for layer in RANK for p in (ROOT / layer).rglob("*") if p.is_file())
    found = [problem for f in files for problem in problems_in(f)]
    for problem in found:
        print(problem, file=sys.stderr)
    if found:
        print(f"check_includes: {len(found)} include(s) point the wrong way", file=sys.stderr)
        return 1
    print(f"check_includes: {len(files)} files, every include points down")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
