"""The front end: loading pictures, the home screen, the tutorial cards, the level map and its
buttons, the marker, and the ad stand-in's pictures."""

import math
import random

from monsters import draw_monster
from palette import BUTTONS, GOLD, MONSTERS, PANEL, SKY, STAR_EMPTY
from svg import Svg, darker, f, lighter, mix, poly, rounded_polygon, star_points
import board
import interface


def sky(svg, x, y, w, h, colours):
    top, mid, bottom = colours
    svg.rect(x, y, w, h, 0, fill=svg.linear([(0, top), (0.55, mid), (1, bottom)], 0, y, 0, y + h))


def clouds(svg, spots, opacity=0.35):
    for cx, cy, s in spots:
        for dx, dy, r in ((-40, 10, 34), (0, -8, 44), (44, 8, 32), (10, 18, 36)):
            svg.circle(cx + dx * s, cy + dy * s, r * s, fill="#FFFFFF", opacity=opacity)


def hills(svg, x0, x1, layers):
    for base, colour, amp, phase, freq in layers:
        pts = " ".join(f"L{f(x)} {f(base - amp * math.sin(x / freq + phase) - amp)}" for x in range(x0, x1 + 1, 16))
        svg.path(f"M{x0} 800 " + pts + f" L{x1} 800Z", fill=colour)


def flowers(svg, rnd, count, x0, x1, y0, y1):
    for _ in range(count):
        x, y = rnd.uniform(x0, x1), rnd.uniform(y0, y1)
        colour = rnd.choice(["#FFFFFF", "#FFE36B", "#FF9AD5", "#FFB36B"])
        for k in range(5):
            a = 2 * math.pi * k / 5
            svg.circle(x + 4 * math.cos(a), y + 4 * math.sin(a), 3, fill=colour, opacity=0.9)
        svg.circle(x, y, 2.4, fill="#FFC21A")


def home_background():
    # Wide, as the game's backdrop: the middle 480 is the phone's screen.
    svg = board.wide_svg()
    x0, x1 = board.WIDE_LEFT, board.WIDE_LEFT + board.WIDE_WIDTH
    sky(svg, x0, 0, board.WIDE_WIDTH, 800, SKY)
    svg.circle(380, 110, 150, fill=svg.radial([(0, "#FFFFFF", 0.6), (1, "#FFFFFF", 0)], 380, 110, 150))
    clouds(svg, ((90, 130, 0.9), (400, 330, 0.7), (230, 40, 0.55), (-250, 160, 1.0), (-380, 380, 0.7),
                 (700, 120, 0.9), (850, 300, 0.75)))
    hills(svg, x0, x1, ((560, "#9FE39A", 40, 0.4, 90), (640, "#6FCF85", 34, 2.0, 70), (720, "#4DB878", 26, 1.0, 60)))
    flowers(svg, random.Random(4), 26, 10, 470, 640, 790)
    flowers(svg, random.Random(5), 30, x0 + 10, -10, 620, 790)
    flowers(svg, random.Random(6), 30, 490, x1 - 10, 620, 790)
    return svg


def loading_picture(index):
    svg = board.wide_svg()
    x0, x1, w = board.WIDE_LEFT, board.WIDE_LEFT + board.WIDE_WIDTH, board.WIDE_WIDTH
    palettes = [SKY, ("#FFC98A", "#FF9A7A", "#C86BA8"), ("#4B3C8F", "#6B5BC2", "#3E7FB8")]
    sky(svg, x0, 0, w, 800, palettes[index])
    rnd = random.Random(10 + index)
    if index == 2:
        for _ in range(150):
            x, y, r = rnd.uniform(x0, x1), rnd.uniform(0, 520), rnd.uniform(1, 3)
            svg.path(poly(star_points(x, y, r * 2, r * 0.6, 4)), fill="#FFFFFF", opacity=rnd.uniform(0.4, 0.9))
        svg.circle(370, 130, 46, fill="#FFF6D0", opacity=0.9)
        svg.circle(390, 118, 40, fill=palettes[2][0])
    else:
        svg.circle(380 if index == 0 else 240, 150 if index == 0 else 470, 150,
                   fill=svg.radial([(0, "#FFFFFF", 0.6), (1, "#FFFFFF", 0)], 380 if index == 0 else 240,
                                   150 if index == 0 else 470, 150))
        clouds(svg, ((100, 120, 0.9), (390, 360, 0.7), (-260, 200, 0.9), (760, 160, 0.8)),
               0.3 if index == 0 else 0.22)
    ground = [("#9FE39A", "#6FCF85", "#4DB878"), ("#C9D977", "#93C267", "#5FA65C"),
              ("#3E6F9A", "#2F5B86", "#234870")][index]
    hills(svg, x0, x1, ((580, ground[0], 36, 0.4 + index, 90), (660, ground[1], 30, 2.0, 70),
                        (740, ground[2], 24, 1.0 + index, 60)))
    # Monsters at play on the hills, the main ones in the middle that every screen shows.
    # Kept clear of the band at 680-720 where the loading line is written.
    spots = [[(70, 600, 1.2, 0), (220, 590, 1.5, 1), (370, 610, 1.3, 3), (430, 770, 0.8, 4), (60, 770, 0.8, 2)],
             [(90, 610, 1.4, 4), (250, 580, 1.6, 2), (400, 620, 1.3, 0), (40, 770, 0.8, 3), (440, 770, 0.8, 1)],
             [(80, 620, 1.2, 2), (230, 590, 1.5, 0), (380, 610, 1.4, 1), (50, 770, 0.8, 4), (430, 770, 0.8, 3)]][index]
    sides = [(-300, 620, 1.1, (index + 1) % 5), (-120, 700, 0.9, (index + 2) % 5), (640, 610, 1.2, (index + 3) % 5),
             (820, 700, 0.9, (index + 4) % 5)]
    for x, y, s, colour in spots + sides:
        svg.open(transform=f"translate({f(x - 50 * s * 0.6)} {f(y - 60 * s * 0.6)}) scale({f(s * 0.6)})")
        draw_monster(svg, colour)
        svg.close()
    return svg


def title_ribbon():
    svg = Svg(440, 120, (0, 0, 440, 120))
    interface.ribbon(svg, 220, 56, 330, 80, ("#FF9AD5", "#E0509E", "#9A2464"))
    for x, y, r in ((36, 24, 9), (406, 30, 8), (60, 104, 6), (384, 102, 7)):
        svg.path(poly(star_points(x, y, r, r * 0.35, 4)), fill="#FFFFFF")
    return svg


def tutorial_page(index):
    """The card behind the pieces of a tutorial page; the pieces sit on it, 70 pixels apart."""
    svg = Svg(340, 120, (0, 0, 340, 120))
    svg.rect(4, 8, 332, 108, 22, fill="#000000", opacity=0.12)
    svg.rect(4, 4, 332, 108, 22, fill="#1B2A5C", opacity=0.55, stroke="#8FB6FF", stroke_width=2, stroke_opacity=0.5)
    if index == 0:
        # The beam that links the first three pieces.
        svg.path("M65 58 L205 58", stroke="#6FE3FF", stroke_width=12, stroke_linecap="round", opacity=0.6)
        svg.path("M65 58 L205 58", stroke="#FFFFFF", stroke_width=4, stroke_linecap="round")
    elif index == 1:
        for cx in (100, 170, 240):
            svg.circle(cx, 58, 46, fill=svg.radial([(0, "#FFE27A", 0.6), (1, "#FFE27A", 0)], cx, 58, 46))
    elif index == 2:
        for cx in (100, 170, 240):
            svg.path(poly(star_points(cx + 26, 26, 7, 2, 4)), fill="#FFFFFF")
    elif index == 3:
        for x in (134, 204):
            svg.path(f"M{x - 8} 58 L{x + 8} 58 M{x} 50 L{x} 66", stroke="#FFFFFF", stroke_width=4,
                     stroke_linecap="round")
    else:
        for x in (100, 240):
            svg.path(f"M{x} 96 L{x - 8} 86 M{x} 96 L{x + 8} 86", stroke="#FFFFFF", stroke_width=4,
                     stroke_linecap="round", fill="none")
    return svg


# Map tiles stack upward: tile 0 at the bottom. Each tile's bottom colour is its lower neighbour's
# top colour, so the stack has no seams.
MAP_BANDS = ["#A6E58A", "#7FD28E", "#8ED0C8", "#CBE8FF"]


def map_background(index):
    # Wide, as the other backdrops: the middle 480 is the phone's screen, the sides cover a tablet
    # or a desktop window without stretching the picture.
    svg = board.wide_svg()
    x0, w = board.WIDE_LEFT, board.WIDE_WIDTH
    top, bottom = MAP_BANDS[index + 1], MAP_BANDS[index]
    svg.rect(x0 - 2, -2, w + 4, 804, 0, fill=svg.linear([(0, top), (1, bottom)], 0, 0, 0, 800))
    rnd = random.Random(30 + index)
    # Soft patches of a lighter tone.
    for _ in range(18):
        x, y = rnd.uniform(x0 + 40, x0 + w - 40), rnd.uniform(120, 680)
        svg.ellipse(x, y, rnd.uniform(60, 120), rnd.uniform(30, 60), fill="#FFFFFF", opacity=0.12)
    if index == 0:
        flowers(svg, rnd, 120, x0 + 10, x0 + w - 10, 40, 760)
    elif index == 1:
        for _ in range(48):
            x, y, s = rnd.uniform(x0 + 20, x0 + w - 20), rnd.uniform(60, 740), rnd.uniform(0.7, 1.2)
            if 150 < x < 330:
                x = x - 150 if x < 240 else x + 150
            svg.ellipse(x, y + 30 * s, 22 * s, 6 * s, fill="#000000", opacity=0.12)
            svg.rect(x - 4 * s, y + 8 * s, 8 * s, 22 * s, 2, fill="#8A5A36")
            svg.circle(x, y, 24 * s, fill="#3FA65E")
            svg.circle(x - 8 * s, y - 6 * s, 10 * s, fill="#5CC27A")
    else:
        for x, y, wd, h in ((90, 250, 150, 160), (380, 200, 170, 190), (240, 120, 140, 130), (-300, 220, 200, 200),
                            (-120, 160, 150, 150), (640, 240, 180, 190), (860, 170, 160, 170)):
            svg.path(poly([(x - wd / 2, y + h / 2), (x, y - h / 2), (x + wd / 2, y + h / 2)]), fill="#9FB7D6",
                     opacity=0.7)
            svg.path(poly([(x - wd * 0.16, y - h * 0.18), (x, y - h / 2), (x + wd * 0.16, y - h * 0.18),
                           (x + wd * 0.05, y - h * 0.1), (x - wd * 0.06, y - h * 0.16)]), fill="#FFFFFF", opacity=0.9)
        clouds(svg, ((120, 560, 0.8), (380, 640, 0.7), (-250, 600, 0.8), (720, 580, 0.75)), 0.4)
    return svg


def map_path_dot():
    svg = Svg(16, 16, (0, 0, 20, 20))
    svg.circle(10, 11.5, 7, fill="#000000", opacity=0.18)
    svg.circle(10, 10, 6.5, fill="#FFF8E6", stroke="#B98B52", stroke_width=1.8)
    return svg


def level_button(locked):
    svg = Svg(70, 70, (0, 0, 100, 100))
    light, mid, dark = STAR_EMPTY if locked else BUTTONS["Orange"]
    svg.circle(50, 56, 44, fill="#000000", opacity=0.2)
    svg.circle(50, 53, 44, fill=dark)
    svg.circle(50, 47, 43, fill=svg.linear([(0, light), (1, mid)], 0, 4, 0, 90), stroke=dark, stroke_width=4)
    svg.circle(50, 47, 33, fill="none", stroke="#FFFFFF", stroke_width=2.5, opacity=0.35)
    svg.ellipse(50, 24, 26, 10, fill="#FFFFFF", opacity=0.35)
    return svg


def level_lock():
    svg = Svg(30, 30, (0, 0, 100, 100))
    svg.path("M30 46 L30 32 A20 20 0 0 1 70 32 L70 46", fill="none", stroke="#4A5064", stroke_width=16,
             stroke_linecap="round")
    svg.path("M30 46 L30 32 A20 20 0 0 1 70 32 L70 46", fill="none", stroke="#C9CCD8", stroke_width=8,
             stroke_linecap="round")
    light, mid, dark = GOLD
    svg.rect(16, 42, 68, 50, 12, fill=svg.linear([(0, light), (1, mid)], 0, 42, 0, 92), stroke=dark, stroke_width=5)
    svg.circle(50, 62, 7, fill=dark)
    svg.rect(46, 64, 8, 14, 3, fill=dark)
    return svg


def map_marker():
    # Small enough to stand on its button's top rim without hiding the next button's face.
    svg = Svg(52, 62, (0, 0, 100, 118))
    svg.ellipse(50, 112, 16, 5, fill="#000000", opacity=0.25)
    pin = "M50 110 C36 88 8 72 8 44 A42 42 0 0 1 92 44 C92 72 64 88 50 110Z"
    svg.path(pin, fill=svg.linear([(0, "#FF8A78"), (1, "#DD3B3B")], 0, 0, 0, 110), stroke="#962020", stroke_width=4)
    svg.circle(50, 44, 33, fill="#FFFFFF")
    svg.open(transform="translate(19 12) scale(0.62)")
    draw_monster(svg, 0)
    svg.close()
    return svg


def ad_banner():
    svg = Svg(480, 50, (0, 0, 480, 50))
    svg.rect(0, 0, 480, 50, 0, fill=svg.linear([(0, "#3B3F5C"), (1, "#23263A")], 0, 0, 0, 50))
    svg.rect(0, 0, 480, 2, 0, fill="#FFFFFF", opacity=0.25)
    return svg


def ad_interstitial():
    # Wide enough for its lines at the size every text is drawn.
    svg = Svg(440, 300, (0, 0, 440, 300))
    svg.rect(4, 4, 432, 292, 28, fill=svg.linear([(0, "#FFD96A"), (1, "#F5A21B")], 0, 0, 0, 300), stroke="#A8600E",
             stroke_width=5)
    for i, colour in enumerate((0, 1, 2, 3, 4)):
        x = 55 + i * 82
        svg.open(transform=f"translate({x - 30} 18) scale(0.6)")
        draw_monster(svg, colour)
        svg.close()
    return svg


def sprites():
    yield "HomeBackground", home_background()
    for i in range(3):
        yield f"LoadingPicture-{i}", loading_picture(i)
        yield f"MapBackground-{i}", map_background(i)
    yield "TitleRibbon", title_ribbon()
    for i in range(5):
        yield f"TutorialPage-{i}", tutorial_page(i)
    yield "MapPathDot", map_path_dot()
    yield "LevelButton", level_button(False)
    yield "LevelButtonLocked", level_button(True)
    yield "LevelLock", level_lock()
    yield "MapMarker", map_marker()
    yield "AdBanner", ad_banner()
    yield "AdInterstitial", ad_interstitial()
