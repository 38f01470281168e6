#!/usr/bin/env python3
"""Lays out the web build as a site: scripts/web.sh runs it after the link.

    web/stage.py LINK_DIR ASSETS_DIR OUT_DIR [--variant TEXT]

Every file but the page (index.html), the service worker (sw.js) and the web app manifest is named
by its content (NAME.HASH.EXT), so a browser or a cache may keep it for good and a new build is a
new set of names. The page and the service worker get the build's list of files in place of their
marker; the build's version is the hash of that list. Files that compress get a .gz twin, which
web/serve.py (and most static hosts) send to a browser that accepts gzip. The site is written
beside OUT_DIR and then put in its place, so a server never shows half of one build.

--variant TEXT marks a build apart from another of the same sources (the browser test builds two).
"""
import argparse
import gzip
import hashlib
import json
import os
import pathlib
import shutil
import sys

WEB = pathlib.Path(__file__).resolve().parent
MARKER = "/*LINKLINGS_BUILD*/"
COMPRESSED = {".js", ".wasm", ".data", ".html", ".svg", ".webmanifest", ".json"}
ICONS = ("icon-192.png", "icon-512.png", "icon-maskable-512.png")


def content_name(relative, data):
    stem, dot, ext = relative.rpartition(".")
    return f"{stem}.{hashlib.sha256(data).hexdigest()[:12]}.{ext}"


class Site:
    def __init__(self, folder):
        self.folder = folder
        self.names = {}  # the name a file is known by -> its name in the site

    def put(self, relative, data, versioned=True):
        name = content_name(relative, data) if versioned else relative
        target = self.folder / name
        target.parent.mkdir(parents=True, exist_ok=True)
        target.write_bytes(data)
        if target.suffix in COMPRESSED:
            # mtime=0: the same build gives the same bytes.
            target.with_name(target.name + ".gz").write_bytes(gzip.compress(data, 9, mtime=0))
        self.names[relative] = name
        return name


def fill_marker(template, build):
    text = template.read_text(encoding="utf-8")
    if MARKER not in text:
        sys.exit(f"stage: {template} has no {MARKER}")
    head, _, rest = text.partition(MARKER)
    # The marker stands before a placeholder value that ends its line.
    line_end = rest.find("\n")
    tail = rest[line_end:] if line_end >= 0 else ""
    placeholder = rest[:line_end] if line_end >= 0 else rest
    ending = ";" if placeholder.rstrip().endswith(";") else ""
    return (head + json.dumps(build, separators=(",", ":")) + ending + tail).encode("utf-8")


def stage(link_dir, assets, out, variant):
    sounds_dir, sprites_dir = assets / "sounds", assets / "sprites"
    staging = out.with_name(out.name + ".new")
    shutil.rmtree(staging, ignore_errors=True)
    staging.mkdir(parents=True)
    site = Site(staging)

    script = (link_dir / "linklings.js").read_bytes()
    if variant:
        script += f"\n// build variant {variant}\n".encode("utf-8")
    site.put("linklings.js", script)
    site.put("linklings.wasm", (link_dir / "linklings.wasm").read_bytes())
    site.put("linklings.data", (link_dir / "linklings.data").read_bytes())
    site.put("turn-phone.svg", (WEB / "icons" / "turn-phone.svg").read_bytes())
    # The page shows the start-up picture from its first small download.
    for picture in sorted(sprites_dir.glob("LoadingPicture-*.svg")):
        site.put(picture.name, picture.read_bytes())
    for icon in ICONS:
        site.put(f"icons/{icon}", (WEB / "icons" / icon).read_bytes())

    # The sounds come after the first frame, smallest first: the effects long before the music.
    sounds = []
    files = sorted((p for p in sounds_dir.iterdir() if p.suffix in (".ogg", ".wav")), key=lambda p: (p.stat().st_size, p.name))
    for path in files:
        data = path.read_bytes()
        sounds.append({"name": path.stem, "file": path.name, "url": site.put(f"sounds/{path.name}", data),
                       "size": len(data)})

    manifest = json.loads((WEB / "manifest.webmanifest").read_text(encoding="utf-8"))
    for icon in manifest["icons"]:
        icon["src"] = site.names[icon["src"]]
    site.put("manifest.webmanifest", json.dumps(manifest, indent=2).encode("utf-8"), versioned=False)

    listing = sorted(site.names.values())
    version = hashlib.sha256("\n".join(listing).encode("utf-8")).hexdigest()[:12]
    page_build = {"version": version, "files": {k: v for k, v in site.names.items() if not k.startswith("sounds/")},
                  "sounds": sounds}
    site.put("index.html", fill_marker(WEB / "index.html", page_build), versioned=False)
    worker_build = {"version": version, "files": ["index.html"] + listing}
    site.put("sw.js", fill_marker(WEB / "sw.js", worker_build), versioned=False)

    if out.exists():
        old = out.with_name(out.name + ".old")
        shutil.rmtree(old, ignore_errors=True)
        os.replace(out, old)
        os.replace(staging, out)
        shutil.rmtree(old, ignore_errors=True)
    else:
        os.replace(staging, out)
    return version


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("link_dir", type=pathlib.Path)
    parser.add_argument("assets", type=pathlib.Path)
    parser.add_argument("out", type=pathlib.Path)
    parser.add_argument("--variant", default="")
    args = parser.parse_args()
    version = stage(args.link_dir, args.assets, args.out.resolve(), args.variant)
    print(f"web: build {version} staged in {args.out}")


if __name__ == "__main__":
    main()
