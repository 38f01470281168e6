"""Small helpers that write SVG the game's reader draws: shapes, paths, gradients in user space.

No filters, masks, clip paths, <use> or text: the reader ignores them (glows and shadows are
extra shapes; repeated shapes are written out again).
"""

import math


def f(v):
    """A number, short."""
    s = f"{v:.2f}".rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


def attrs(**kw):
    out = []
    for k, v in kw.items():
        if v is None:
            continue
        name = k.rstrip("_").replace("_", "-")
        out.append(f'{name}="{f(v) if isinstance(v, (int, float)) else v}"')
    return " ".join(out)


def mix(a, b, t):
    """Blend colour a toward b by t (0..1); colours as #RRGGBB."""
    ca = [int(a[i:i + 2], 16) for i in (1, 3, 5)]
    cb = [int(b[i:i + 2], 16) for i in (1, 3, 5)]
    return "#" + "".join(f"{round(x + (y - x) * t):02X}" for x, y in zip(ca, cb))


def lighter(c, t):
    return mix(c, "#FFFFFF", t)


def darker(c, t):
    return mix(c, "#000000", t)


class Svg:
    """One picture: a viewBox, a size in reference pixels, defs and a body."""

    def __init__(self, width_px, height_px, view=(0, 0, 100, 100)):
        self.width_px, self.height_px, self.view = width_px, height_px, view
        self.defs, self.body, self._ids = [], [], 0

    def uid(self, stem):
        self._ids += 1
        return f"{stem}{self._ids}"

    def linear(self, stops, x1, y1, x2, y2):
        gid = self.uid("l")
        st = "".join(f'<stop offset="{f(o * 100)}%" stop-color="{c}" stop-opacity="{f(a)}"/>' for o, c, a in _stops(stops))
        self.defs.append(f'<linearGradient id="{gid}" gradientUnits="userSpaceOnUse" '
                         f'{attrs(x1=x1, y1=y1, x2=x2, y2=y2)}>{st}</linearGradient>')
        return f"url(#{gid})"

    def radial(self, stops, cx, cy, r, fx=None, fy=None):
        gid = self.uid("r")
        st = "".join(f'<stop offset="{f(o * 100)}%" stop-color="{c}" stop-opacity="{f(a)}"/>' for o, c, a in _stops(stops))
        self.defs.append(f'<radialGradient id="{gid}" gradientUnits="userSpaceOnUse" '
                         f'{attrs(cx=cx, cy=cy, r=r, fx=fx, fy=fy)}>{st}</radialGradient>')
        return f"url(#{gid})"

    def add(self, tag, **kw):
        self.body.append(f"<{tag} {attrs(**kw)}/>")

    def open(self, **kw):
        self.body.append(f"<g {attrs(**kw)}>")

    def close(self):
        self.body.append("</g>")

    def path(self, d, **kw):
        self.add("path", d=d, **kw)

    def circle(self, cx, cy, r, **kw):
        self.add("circle", cx=cx, cy=cy, r=r, **kw)

    def ellipse(self, cx, cy, rx, ry, **kw):
        self.add("ellipse", cx=cx, cy=cy, rx=rx, ry=ry, **kw)

    def rect(self, x, y, w, h, rx=0, **kw):
        self.add("rect", x=x, y=y, width=w, height=h, rx=rx, ry=rx, **kw)

    def text(self):
        vb = " ".join(f(v) for v in self.view)
        defs = f"<defs>{''.join(self.defs)}</defs>" if self.defs else ""
        return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{f(self.width_px)}" height="{f(self.height_px)}" '
                f'viewBox="{vb}">{defs}\n' + "\n".join(self.body) + "\n</svg>\n")


def _stops(stops):
    for s in stops:
        if len(s) == 2:
            yield s[0], s[1], 1.0
        else:
            yield s


def smooth_closed(points, tension=1.0):
    """A closed Catmull-Rom curve through points, as cubic Beziers."""
    n = len(points)
    d = [f"M{f(points[0][0])} {f(points[0][1])}"]
    for i in range(n):
        p0, p1, p2, p3 = points[i - 1], points[i], points[(i + 1) % n], points[(i + 2) % n]
        c1 = (p1[0] + (p2[0] - p0[0]) / 6 * tension, p1[1] + (p2[1] - p0[1]) / 6 * tension)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6 * tension, p2[1] - (p3[1] - p1[1]) / 6 * tension)
        d.append(f"C{f(c1[0])} {f(c1[1])} {f(c2[0])} {f(c2[1])} {f(p2[0])} {f(p2[1])}")
    return " ".join(d) + "Z"


def polar(cx, cy, radius_at, count, start=-math.pi / 2):
    """Points around (cx, cy); radius_at(angle) gives (rx, ry) or r."""
    pts = []
    for i in range(count):
        a = start + 2 * math.pi * i / count
        r = radius_at(a)
        rx, ry = r if isinstance(r, tuple) else (r, r)
        pts.append((cx + rx * math.cos(a), cy + ry * math.sin(a)))
    return pts


def rounded_polygon(points, radius):
    """A polygon whose corners are rounded with quadratic curves of the given radius."""
    n = len(points)
    d = []
    for i in range(n):
        prev, cur, nxt = points[i - 1], points[i], points[(i + 1) % n]
        r = radius[i] if isinstance(radius, (list, tuple)) else radius
        a = _toward(cur, prev, r)
        b = _toward(cur, nxt, r)
        d.append(("M" if i == 0 else "L") + f"{f(a[0])} {f(a[1])}")
        d.append(f"Q{f(cur[0])} {f(cur[1])} {f(b[0])} {f(b[1])}")
    return " ".join(d) + "Z"


def _toward(p, q, dist):
    dx, dy = q[0] - p[0], q[1] - p[1]
    length = math.hypot(dx, dy) or 1.0
    t = min(dist / length, 0.5)
    return (p[0] + dx * t, p[1] + dy * t)


def star_points(cx, cy, outer, inner, count=5, start=-math.pi / 2):
    pts = []
    for i in range(count * 2):
        r = outer if i % 2 == 0 else inner
        a = start + math.pi * i / count
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def poly(points):
    return "M" + " L".join(f"{f(x)} {f(y)}" for x, y in points) + "Z"
