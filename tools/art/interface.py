"""The interface: buttons and their icons, popup panels, banners, result stars, marks, HUD frame."""

import math

import pieces
from monsters import draw_monster
from palette import BUTTONS, GOLD, INK, PANEL, RIBBON, STAR_EMPTY
from svg import Svg, darker, f, lighter, poly, rounded_polygon, star_points


# ---------------------------------------------------------------- icons (white, dark outline, 100-box)

def icon_shapes(kind):
    """(path, fill-rule) pairs of an icon in a 100-box."""
    if kind == "Pause":
        return [("M28 20 L42 20 L42 80 L28 80Z", None), ("M58 20 L72 20 L72 80 L58 80Z", None)]
    if kind == "Resume":
        return [(rounded_polygon([(32, 18), (82, 50), (32, 82)], 6), None)]
    if kind == "Next":
        return [(rounded_polygon([(20, 20), (54, 50), (20, 80)], 5), None),
                (rounded_polygon([(48, 20), (82, 50), (48, 80)], 5), None)]
    if kind == "Restart":
        # An arc of three quarters with its arrow head.
        arc = "M50 16 A34 34 0 1 1 17.6 39.5 L31 44 A20 20 0 1 0 50 30Z"
        head = "M50 4 L70 23 L50 42Z"
        return [(arc, None), (head, None)]
    if kind == "Menu":
        # A map pin.
        return [("M50 92 C34 70 20 56 20 38 A30 30 0 0 1 80 38 C80 56 66 70 50 92Z M50 26 A12 12 0 1 0 50.01 26Z",
                 "evenodd")]
    if kind == "Close":
        return [("M24 34 L34 24 L50 40 L66 24 L76 34 L60 50 L76 66 L66 76 L50 60 L34 76 L24 66 L40 50Z", None)]
    if kind == "Rate":
        return [("M50 86 C14 60 10 34 28 24 C40 18 50 28 50 34 C50 28 60 18 72 24 C90 34 86 60 50 86Z", None)]
    if kind in ("SoundOn", "SoundOff"):
        shapes = [("M14 38 L30 38 L52 18 L52 82 L30 62 L14 62Z", None)]
        if kind == "SoundOn":
            shapes.append(("M62 34 A20 20 0 0 1 62 66 L58 60 A13 13 0 0 0 58 40Z", None))
            shapes.append(("M70 22 A34 34 0 0 1 70 78 L65 71 A26 26 0 0 0 65 29Z", None))
        else:
            shapes.append(("M60 36 L66 30 L76 40 L86 30 L92 36 L82 46 L92 56 L86 62 L76 52 L66 62 L60 56 L70 46Z",
                           None))
        return shapes
    raise ValueError(kind)


def draw_icon(svg, kind, cx, cy, size, fill="#FFFFFF", outline=INK):
    s = size / 100
    svg.open(transform=f"translate({f(cx - 50 * s)} {f(cy - 50 * s)}) scale({f(s)})")
    for d, rule in icon_shapes(kind):
        svg.path(d, fill="none", stroke=outline, stroke_width=10, stroke_linejoin="round", opacity=0.55,
                 transform="translate(0 3)")
    for d, rule in icon_shapes(kind):
        svg.path(d, fill=fill, stroke=outline, stroke_width=5, stroke_linejoin="round", fill_rule=rule)
    svg.close()


def icon(kind):
    svg = Svg(40, 40, (0, 0, 100, 100))
    draw_icon(svg, kind, 50, 48, 86)
    return svg


# ---------------------------------------------------------------- buttons

def chunky(svg, x, y, w, h, r, colours, pressed=False):
    light, mid, dark = colours
    drop = 0 if pressed else 7
    svg.rect(x, y + 8, w, h, r, fill="#000000", opacity=0.18)
    svg.rect(x, y + drop, w, h - drop, r, fill=dark)
    top = y + (7 if pressed else 0)
    svg.rect(x, top, w, h - 7, r, fill=svg.linear([(0, light), (1, mid)], 0, top, 0, top + h - 7), stroke=dark,
             stroke_width=3)
    svg.rect(x + r * 0.6, top + 5, w - r * 1.2, (h - 7) * 0.34, (h - 7) * 0.17, fill="#FFFFFF", opacity=0.3)


def wide_button(colours, width=180):
    # The face alone is 61 pixels tall: 44 points and more on the smallest phone.
    svg = Svg(width, 78, (0, 0, width, 78))
    chunky(svg, 3, 2, width - 6, 68, 24, colours)
    return svg


def round_button(colours, kind):
    svg = Svg(72, 72, (0, 0, 100, 100))
    light, mid, dark = colours
    svg.circle(50, 56, 44, fill="#000000", opacity=0.18)
    svg.circle(50, 53, 44, fill=dark)
    svg.circle(50, 47, 43, fill=svg.linear([(0, light), (1, mid)], 0, 4, 0, 90), stroke=dark, stroke_width=3.5)
    svg.ellipse(50, 24, 28, 11, fill="#FFFFFF", opacity=0.3)
    if kind:
        draw_icon(svg, kind, 50, 47, 52)
    return svg


# ---------------------------------------------------------------- panels and banners

def ribbon(svg, cx, cy, w, h, colours):
    light, mid, dark = colours
    tail = h * 0.55
    for side in (-1, 1):
        x0 = cx + side * (w / 2 - 10)
        x1 = cx + side * (w / 2 + tail)
        pts = [(x0, cy - h / 2 + 12), (x1, cy - h / 2 + 12), (x1 - side * tail * 0.45, cy + 6), (x1, cy + h / 2 + 12),
               (x0, cy + h / 2 + 12)]
        svg.path(poly(pts), fill=darker(mid, 0.12), stroke=dark, stroke_width=3, stroke_linejoin="round")
        svg.path(poly([(x0, cy + h / 2), (x0 + side * 14, cy + h / 2 + 12), (x0, cy + h / 2 + 12)]),
                 fill=darker(dark, 0.2))
    svg.path(f"M{f(cx - w / 2)} {f(cy - h / 2)} Q{f(cx)} {f(cy - h / 2 - 10)} {f(cx + w / 2)} {f(cy - h / 2)} "
             f"L{f(cx + w / 2)} {f(cy + h / 2)} Q{f(cx)} {f(cy + h / 2 - 10)} {f(cx - w / 2)} {f(cy + h / 2)}Z",
             fill=svg.linear([(0, light), (1, mid)], 0, cy - h / 2, 0, cy + h / 2), stroke=dark, stroke_width=3.5,
             stroke_linejoin="round")
    svg.path(f"M{f(cx - w / 2 + 12)} {f(cy - h / 2 + 8)} Q{f(cx)} {f(cy - h / 2 - 2)} {f(cx + w / 2 - 12)} "
             f"{f(cy - h / 2 + 8)}", fill="none", stroke="#FFFFFF", stroke_width=4, opacity=0.35,
             stroke_linecap="round")


def panel(w, h, ribbon_y=None, ribbon_w=None):
    """A cream panel with rounded corners; with ribbon_y, a title ribbon at that height (from the top)."""
    extra = 40 if ribbon_w else 0
    W = w + 2 * extra
    svg = Svg(W, h + 10, (0, 0, W, h + 10))
    light, mid, dark = PANEL
    svg.rect(extra + 4, 12, w - 8, h - 8, 34, fill="#000000", opacity=0.22)
    svg.rect(extra + 4, 4, w - 8, h - 8, 34, fill=svg.linear([(0, light), (1, mid)], 0, 0, 0, h), stroke=dark,
             stroke_width=5)
    svg.rect(extra + 16, 16, w - 32, h - 32, 24, fill="none", stroke=lighter(dark, 0.45), stroke_width=2.5,
             stroke_dasharray="2 10", stroke_linecap="round")
    if ribbon_y is not None:
        ribbon(svg, W / 2, ribbon_y, ribbon_w, 64, RIBBON)
    return svg


def victory_banner():
    # Narrower than the result popup, which covers it when it opens.
    svg = Svg(400, 120, (0, 0, 400, 120))
    ribbon(svg, 200, 56, 300, 72, ("#FFD96A", "#F5A21B", "#A8600E"))
    for x, y, r in ((22, 22, 8), (378, 26, 7), (50, 104, 5), (352, 102, 6)):
        svg.path(poly(star_points(x, y, r, r * 0.35, 4)), fill="#FFFFFF")
    return svg


def result_star(px, filled):
    svg = Svg(px, px, (0, 0, 100, 100))
    light, mid, dark = GOLD if filled else STAR_EMPTY
    d = rounded_polygon(star_points(50, 54, 46, 21), 5)
    svg.path(d, fill="#000000", opacity=0.2, transform="translate(0 4)")
    svg.path(d, fill=svg.linear([(0, light), (1, mid)], 30, 16, 70, 96), stroke=dark, stroke_width=5,
             stroke_linejoin="round")
    if filled:
        inner = rounded_polygon(star_points(50, 54, 30, 14), 3)
        svg.path(inner, fill="none", stroke="#FFFFFF", stroke_width=2.5, opacity=0.5)
        svg.ellipse(38, 36, 9, 5, fill="#FFFFFF", opacity=0.7, transform="rotate(-30 38 36)")
    return svg


def mark(passed):
    svg = Svg(32, 32, (0, 0, 100, 100))
    colours = BUTTONS["Green"] if passed else BUTTONS["Red"]
    light, mid, dark = colours
    svg.circle(50, 53, 44, fill="#000000", opacity=0.2)
    svg.circle(50, 50, 44, fill=svg.linear([(0, light), (1, mid)], 0, 6, 0, 94), stroke=dark, stroke_width=5)
    d = "M26 52 L42 68 L74 34" if passed else "M32 32 L68 68 M68 32 L32 68"
    svg.path(d, fill="none", stroke=INK, stroke_width=19, stroke_linecap="round", stroke_linejoin="round",
             opacity=0.5)
    svg.path(d, fill="none", stroke="#FFFFFF", stroke_width=12, stroke_linecap="round", stroke_linejoin="round")
    return svg


def objective_icon(resource):
    if resource < 5:
        svg = Svg(48, 48, (-4, -4, 108, 108))
        draw_monster(svg, resource)
        return svg
    if resource == 5:
        svg = Svg(48, 48, (0, 0, 100, 100))
        light, mid, dark = GOLD
        svg.circle(50, 54, 42, fill="#000000", opacity=0.18)
        svg.circle(50, 50, 42, fill=svg.linear([(0, light), (1, mid)], 20, 10, 80, 90), stroke=dark, stroke_width=5)
        svg.circle(50, 50, 32, fill="none", stroke=dark, stroke_width=2.5, opacity=0.5)
        svg.path(rounded_polygon(star_points(50, 52, 24, 11), 2), fill="#FFFFFF", stroke=dark, stroke_width=3)
        return svg
    # The board's own pictures; the crystal's colour is the level's (the game picks among the
    # board's crystals), blue, the most common, when none is known.
    inner = {6: pieces.crystal(0), 7: pieces.egg(), 8: pieces.ice(3)}[resource]
    inner.width_px = inner.height_px = 48
    inner.view = (-4, -4, 108, 108)
    return inner


def objective_crystal(colour):
    # The crystal objective's icon in the colour of the level's crystals, as the board draws them.
    inner = pieces.crystal(colour)
    inner.width_px = inner.height_px = 48
    inner.view = (-4, -4, 108, 108)
    return inner


def hud_frame():
    # A bar across the top of the window, stretched to its width: it changes only downwards.
    svg = Svg(480, 140, (0, 0, 480, 140))
    svg.rect(-10, 132, 500, 8, 0, fill=svg.linear([(0, "#000000", 0.22), (1, "#000000", 0)], 0, 132, 0, 140))
    svg.rect(-10, -10, 500, 142, 0, fill=svg.linear([(0, "#3F5BB8"), (1, "#2A3F8F")], 0, 0, 0, 132))
    svg.rect(-10, 128, 500, 4, 0, fill="#1C2A66")
    svg.rect(-10, 117, 500, 2, 0, fill="#FFFFFF", opacity=0.15)
    return svg


def hud_badge():
    svg = Svg(118, 86, (0, 0, 118, 86))
    svg.rect(4, 8, 110, 74, 24, fill="#000000", opacity=0.2)
    svg.rect(4, 3, 110, 74, 24, fill=svg.linear([(0, "#FFF8E6"), (1, "#F0D9A8")], 0, 3, 0, 77), stroke="#B98B52",
             stroke_width=3.5)
    return svg


def hud_pill():
    # The cream pill under a HUD caption that holds its number.
    svg = Svg(78, 48, (0, 0, 78, 48))
    svg.rect(2, 5, 74, 41, 18, fill="#000000", opacity=0.2)
    svg.rect(2, 2, 74, 41, 18, fill=svg.linear([(0, "#FFF8E6"), (1, "#F0D9A8")], 0, 2, 0, 43), stroke="#B98B52",
             stroke_width=3)
    return svg


def objective_banner():
    # The start banner's panel: the level's goals on a cream card with a blue ribbon.
    svg = Svg(440, 220, (0, 0, 440, 220))
    light, mid, dark = PANEL
    svg.rect(4, 12, 432, 200, 30, fill="#000000", opacity=0.22)
    svg.rect(4, 4, 432, 200, 30, fill=svg.linear([(0, light), (1, mid)], 0, 0, 0, 200), stroke=dark, stroke_width=5)
    # A blue band behind the goal's sentence, the icons below it on the cream.
    # Deep enough for white text on it to read as well as dark text on the cream.
    svg.path("M6.5 34 Q6.5 6.5 34 6.5 L406 6.5 Q433.5 6.5 433.5 34 L433.5 88 L6.5 88Z",
             fill=svg.linear([(0, "#2F6FC8"), (1, "#1D4E9E")], 0, 6, 0, 88))
    svg.path("M6.5 88 L433.5 88", stroke=dark, stroke_width=3)
    svg.rect(4, 4, 432, 200, 30, fill="none", stroke=dark, stroke_width=5)
    return svg


def sprites():
    yield "Button", wide_button(BUTTONS["Orange"])
    for name, colours in BUTTONS.items():
        yield f"Button{name}", wide_button(colours)
        if name in ("Green", "Blue"):
            # Room for a longer label ("How to play") at the size every label is drawn.
            yield f"Button{name}Wide", wide_button(colours, 260)
        # A round face for an icon that is its own picture on top ("Icon...", 40 pixels, at 3 up).
        yield f"RoundButton{name}", round_button(colours, None)
    kinds = ["Pause", "Resume", "Next", "Restart", "Menu", "Close", "Rate", "SoundOn", "SoundOff"]
    round_colour = {"Close": "Red", "Rate": "Red", "Pause": "Orange", "Next": "Green", "Resume": "Green"}
    for kind in kinds:
        yield f"Icon{kind}", icon(kind)
        yield f"Button{kind}", round_button(BUTTONS[round_colour.get(kind, "Blue")], kind)
    yield "PopupPanel", panel(400, 460, ribbon_y=82, ribbon_w=330)
    yield "VictoryBanner", victory_banner()
    yield "VictoryStar", result_star(80, True)
    yield "VictoryStarEmpty", result_star(80, False)
    yield "HudStar", result_star(32, True)
    yield "HudStarEmpty", result_star(32, False)
    yield "Passed", mark(True)
    yield "Failed", mark(False)
    for r in range(9):
        yield f"Objective-{r}", objective_icon(r)
    for colour in range(5):
        yield f"ObjectiveCrystal-{colour}", objective_crystal(colour)
    yield "HudFrame", hud_frame()
    yield "HudBadge", hud_badge()
    yield "HudPill", hud_pill()
    yield "ObjectiveBanner", objective_banner()
