#!/usr/bin/env python3
"""Draws the tutorial pages of the HUD (Assets/GameMain/UI/UISprites/GuidePage1-6.png) in the
look of the HUD itself (the last two: the keyboard and the pad, their keys in the colours of the buttons they press): the ring joystick, the round buttons in their colours, the creature, its
prey, an item, a wife and a monster. Pictures only; the captions are texts of the form. The output
is committed; run this again only to change a page. Needs nothing beyond Python's standard
library (the PNG writer of make-ui-sprites.py)."""

import importlib.util
import math
import os

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "Assets", "GameMain", "UI", "UISprites")
_spec = importlib.util.spec_from_file_location("ui_sprites", os.path.join(HERE, "make-ui-sprites.py"))
ui_sprites = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(ui_sprites)

W, H = 570, 300  # shown at 760 x 400 by the tutorial panel


def hex_rgb(text):
    text = text.lstrip("#")
    return tuple(int(text[i:i + 2], 16) / 255.0 for i in (0, 2, 4))


class Canvas:
    def __init__(self, top, bottom):
        a, b = hex_rgb(top), hex_rgb(bottom)
        self.px = [[tuple(a[k] + (b[k] - a[k]) * y / (H - 1) for k in range(3)) for _ in range(W)] for y in range(H)]

    def shape(self, box, distance, colour, alpha=1.0):
        """Blends colour where distance(x, y) (pixels, negative inside) covers a pixel."""
        rgb = hex_rgb(colour)
        x0, y0, x1, y1 = (max(0, int(box[0]) - 2), max(0, int(box[1]) - 2), min(W, int(box[2]) + 3),
                          min(H, int(box[3]) + 3))
        for y in range(y0, y1):
            row = self.px[y]
            for x in range(x0, x1):
                cover = 0.5 - distance(x + 0.5, y + 0.5)
                if cover <= 0.0:
                    continue
                a = min(cover, 1.0) * alpha
                old = row[x]
                row[x] = (old[0] + (rgb[0] - old[0]) * a, old[1] + (rgb[1] - old[1]) * a,
                          old[2] + (rgb[2] - old[2]) * a)

    def circle(self, cx, cy, r, colour, alpha=1.0):
        self.shape((cx - r, cy - r, cx + r, cy + r), lambda x, y: math.hypot(x - cx, y - cy) - r, colour, alpha)

    def ring(self, cx, cy, r, width, colour, alpha=1.0):
        self.shape((cx - r, cy - r, cx + r, cy + r),
                   lambda x, y: abs(math.hypot(x - cx, y - cy) - (r - width / 2)) - width / 2, colour, alpha)

    def ellipse(self, cx, cy, rx, ry, colour, alpha=1.0, angle=0.0):
        c, s = math.cos(angle), math.sin(angle)

        def d(x, y):
            u, v = (x - cx) * c + (y - cy) * s, -(x - cx) * s + (y - cy) * c
            k = math.hypot(u / rx, v / ry)
            return (k - 1.0) * min(rx, ry)

        r = max(rx, ry)
        self.shape((cx - r, cy - r, cx + r, cy + r), d, colour, alpha)

    def rect(self, x0, y0, x1, y1, radius, colour, alpha=1.0):
        w, h = x1 - x0, y1 - y0
        self.shape((x0, y0, x1, y1),
                   lambda x, y: ui_sprites.rounded_box_distance(x - x0, y - y0, w, h, radius), colour, alpha)

    def polygon(self, points, colour, alpha=1.0):
        """A convex polygon, its points in either winding."""
        n = len(points)
        area = sum(points[i][0] * points[(i + 1) % n][1] - points[(i + 1) % n][0] * points[i][1] for i in range(n))
        sign = 1.0 if area > 0 else -1.0
        edges = []
        for i in range(n):
            (ax, ay), (bx, by) = points[i], points[(i + 1) % n]
            length = math.hypot(bx - ax, by - ay)
            edges.append((ax, ay, (by - ay) / length * sign, -(bx - ax) / length * sign))

        def d(x, y):
            return max((x - ax) * nx + (y - ay) * ny for ax, ay, nx, ny in edges)

        xs, ys = [p[0] for p in points], [p[1] for p in points]
        self.shape((min(xs), min(ys), max(xs), max(ys)), d, colour, alpha)

    def line(self, ax, ay, bx, by, width, colour, alpha=1.0):
        def d(x, y):
            vx, vy = bx - ax, by - ay
            t = max(0.0, min(1.0, ((x - ax) * vx + (y - ay) * vy) / (vx * vx + vy * vy)))
            return math.hypot(x - ax - vx * t, y - ay - vy * t) - width / 2

        self.shape((min(ax, bx) - width, min(ay, by) - width, max(ax, bx) + width, max(ay, by) + width), d, colour,
                   alpha)

    def arrow(self, ax, ay, bx, by, colour, width=8):
        angle = math.atan2(by - ay, bx - ax)
        head = 3.2 * width
        tip = (bx, by)
        back = (bx - head * math.cos(angle), by - head * math.sin(angle))
        self.line(ax, ay, back[0], back[1], width, colour)
        left = (back[0] + head * 0.6 * math.sin(angle), back[1] - head * 0.6 * math.cos(angle))
        right = (back[0] - head * 0.6 * math.sin(angle), back[1] + head * 0.6 * math.cos(angle))
        self.polygon([tip, left, right], colour)

    def fish(self, cx, cy, length, body, facing=1, fin=None, eye="#0a0d12", belly="#e8eef0"):
        """The creature seen from the side, head toward facing (+1 right, -1 left)."""
        fin = fin or body
        half = length / 2
        f = facing
        self.polygon([(cx - f * half * 0.6, cy - length * 0.07), (cx - f * half * 0.6, cy + length * 0.07),
                      (cx - f * half * 0.95, cy)], fin)  # tail stalk
        self.polygon([(cx - f * half * 0.8, cy + length * 0.02), (cx - f * half * 1.12, cy - length * 0.3),
                      (cx - f * half * 0.98, cy + length * 0.02)], fin)  # upper lobe
        self.polygon([(cx - f * half * 0.8, cy - length * 0.02), (cx - f * half * 1.08, cy + length * 0.2),
                      (cx - f * half * 0.96, cy - length * 0.02)], fin)  # lower lobe
        self.polygon([(cx - f * half * 0.1, cy - length * 0.12), (cx + f * half * 0.15, cy - length * 0.12),
                      (cx - f * half * 0.2, cy - length * 0.34)], fin)  # dorsal fin
        self.ellipse(cx, cy, half * 0.82, length * 0.17, body)
        self.ellipse(cx + f * half * 0.1, cy + length * 0.09, half * 0.55, length * 0.055, belly)
        self.circle(cx + f * half * 0.58, cy - length * 0.04, max(2.0, length * 0.03), eye)

    def button(self, cx, cy, r, colour, glyph=None):
        self.circle(cx, cy + 3, r, "#061018", 0.35)
        self.circle(cx, cy, r, colour)
        self.ring(cx, cy, r, max(3, r * 0.1), "#ffffff", 0.25)
        if glyph == "up":
            self.polygon([(cx, cy - r * 0.45), (cx - r * 0.42, cy + r * 0.3), (cx + r * 0.42, cy + r * 0.3)], "#eaf6ff")
        elif glyph == "down":
            self.polygon([(cx, cy + r * 0.45), (cx - r * 0.42, cy - r * 0.3), (cx + r * 0.42, cy - r * 0.3)], "#eaf6ff")
        elif glyph == "bite":  # jaws: two rows of teeth
            for k in range(-2, 3):
                x = cx + k * r * 0.22
                self.polygon([(x - r * 0.1, cy - r * 0.25), (x + r * 0.1, cy - r * 0.25), (x, cy + r * 0.02)], "#eaf6ff")
                self.polygon([(x - r * 0.1, cy + r * 0.3), (x + r * 0.1, cy + r * 0.3), (x, cy + r * 0.05)], "#eaf6ff")

    def heart(self, cx, cy, size, colour):
        self.circle(cx - size * 0.25, cy - size * 0.1, size * 0.28, colour)
        self.circle(cx + size * 0.25, cy - size * 0.1, size * 0.28, colour)
        self.polygon([(cx - size * 0.52, cy - size * 0.02), (cx + size * 0.52, cy - size * 0.02), (cx, cy + size * 0.5)],
                     colour)

    def bar(self, x, y, w, fill, colour):
        self.rect(x, y, x + w, y + 16, 7, "#0d2431")
        self.rect(x + 3, y + 3, x + 3 + (w - 6) * fill, y + 13, 4, colour)

    def seabed(self):
        self.rect(-20, H - 46, W + 20, H + 20, 0, "#17323f")
        for x in range(20, W, 70):  # road dashes
            self.rect(x, H - 26, x + 34, H - 20, 3, "#b8a95a", 0.6)

    def save(self, name):
        rows = [[tuple(int(round(max(0.0, min(1.0, c)) * 255)) for c in p) + (255,) for p in row] for row in self.px]
        path = os.path.join(OUT, name + ".png")
        ui_sprites.write_png(path, W, H, rows)
        print(f"{path}: {os.path.getsize(path)} bytes")


TOP, BOTTOM = "#1f5a72", "#0c2432"
CREATURE, CREATURE_FIN = "#3a7bd5", "#2a5fa8"


def page_steer():
    c = Canvas(TOP, BOTTOM)
    c.seabed()
    c.circle(140, 150, 92, "#e6f3ff", 0.18)
    c.ring(140, 150, 92, 8, "#e6f3ff", 0.75)
    c.circle(140 + 38, 150 - 38, 40, "#061018", 0.3)
    c.circle(140 + 36, 150 - 40, 40, "#eef7ff", 0.95)
    c.arrow(140, 150, 140 + 70, 150 - 70, "#ffd54a", 7)
    c.fish(400, 140, 190, CREATURE, 1, CREATURE_FIN)
    for k, y in enumerate((112, 140, 168)):  # wake lines behind it
        c.line(250 - k * 8, y, 290 - k * 8, y, 5, "#bfe3f2", 0.5)
    c.save("GuidePage1")


def page_attack():
    c = Canvas(TOP, BOTTOM)
    c.seabed()
    c.fish(200, 140, 200, CREATURE, 1, CREATURE_FIN)
    c.fish(350, 150, 70, "#f2e05a", -1, "#d9b936")
    for x, y, r in ((398, 122, 6), (412, 136, 4), (404, 166, 5)):  # the bite's sparks
        c.circle(x, y, r, "#ffd98a")
    c.button(490, 200, 56, "#e0463c", "bite")
    c.bar(40, 30, 150, 0.8, "#f0b429")
    c.bar(40, 54, 150, 0.45, "#2fb3e0")
    c.arrow(196, 38, 240, 38, "#f0b429", 5)
    c.save("GuidePage2")


def page_fly_and_carry():
    c = Canvas(TOP, BOTTOM)
    c.seabed()
    c.button(70, 95, 42, "#1e88b4", "up")
    c.button(70, 200, 42, "#1e88b4", "down")
    c.fish(250, 150, 170, CREATURE, 1, CREATURE_FIN)
    c.arrow(250, 100, 250, 40, "#eaf6ff", 6)
    c.arrow(250, 200, 250, 250, "#eaf6ff", 6)
    c.rect(350, 210, 398, 254, 6, "#c8553d")  # an item on the street
    c.line(350, 232, 398, 232, 4, "#8a3a28")
    c.line(374, 210, 374, 254, 4, "#8a3a28")
    c.arrow(410, 226, 458, 200, "#ffd54a", 6)
    c.polygon([(470, 150), (520, 110), (570, 150)], "#ffd54a")  # home
    c.rect(480, 148, 560, 214, 4, "#c9b48f")
    c.rect(508, 170, 532, 214, 3, "#7a4b2a")
    c.save("GuidePage3")


def page_wife_and_danger():
    c = Canvas(TOP, BOTTOM)
    c.seabed()
    c.fish(130, 160, 150, CREATURE, 1, CREATURE_FIN)
    c.fish(275, 160, 120, "#f4a6c1", -1, "#d97fa0")
    c.heart(205, 80, 62, "#ff3b6b")
    c.fish(455, 150, 170, "#5b6470", -1, "#464d57", eye="#e02020")
    c.polygon([(455, 40), (420, 100), (490, 100)], "#f0b429")  # warning sign
    c.rect(451, 58, 459, 84, 3, "#10222e")
    c.circle(455, 92, 4.5, "#10222e")
    c.save("GuidePage4")


ATTACK, PICKUP, WIFE, FLY, PAUSE = "#e0463c", "#3c9a5f", "#c0508e", "#1e88b4", "#8aa4b2"


def key(c, x, y, w, colour=None):
    """A key cap 34 pixels high and w wide at (x, y); grey unless it presses a control."""
    c.rect(x, y + 3, x + w, y + 37, 6, "#061018", 0.45)
    c.rect(x, y, x + w, y + 34, 6, colour or "#3a4c58")
    c.rect(x + 4, y + 3, x + w - 4, y + 14, 4, "#ffffff", 0.14)


def page_keyboard():
    c = Canvas(TOP, BOTTOM)
    c.rect(20, 40, W - 20, 262, 16, "#0d1c26")
    # Rows of a keyboard: Esc on top, then the letters the game binds where they sit.
    key(c, 40, 56, 44, PAUSE)
    rows = (
        (100, 58, "QWERTYUIOP", {"W": "#eaf6ff"}),
        (142, 72, "ASDFGHJKL", {"A": "#eaf6ff", "S": "#eaf6ff", "D": "#eaf6ff", "J": ATTACK, "K": PICKUP,
                                "L": WIFE}),
        (184, 92, "ZXCVBNM", {"C": FLY}),
    )
    for y, x0, letters, bound in rows:
        for i, letter in enumerate(letters):
            key(c, x0 + i * 46, y, 40, bound.get(letter))
    key(c, 160, 226, 240, FLY)  # the space bar
    # The arrow keys drive the creature and the menus too.
    for x, y in ((470, 184), (424, 226), (470, 226), (516, 226)):
        key(c, x, y, 40, "#eaf6ff")
    c.save("GuidePage5")


def page_pad():
    c = Canvas(TOP, BOTTOM)
    # The pad's body and grips.
    c.ellipse(150, 190, 90, 70, "#24333d")
    c.ellipse(420, 190, 90, 70, "#24333d")
    c.rect(130, 110, 440, 230, 50, "#24333d")
    c.rect(150, 84, 230, 104, 8, FLY)  # the shoulders: down and up
    c.rect(340, 84, 420, 104, 8, FLY)
    # Left stick and d-pad: the creature, and the menus.
    c.circle(170, 150, 30, "#0d1c26")
    c.circle(170, 150, 22, "#eaf6ff")
    for dx, dy in ((0, -22), (0, 22), (-22, 0), (22, 0)):
        c.rect(230 + dx - 10, 200 + dy - 10, 230 + dx + 10, 200 + dy + 10, 3, "#eaf6ff")
    # Face buttons where they sit: Y top, X left, B right, A bottom.
    c.button(400, 125, 17, WIFE)
    c.button(370, 155, 17, PICKUP)
    c.button(430, 155, 17, PAUSE)
    c.button(400, 185, 17, ATTACK)
    c.rect(300, 140, 326, 152, 5, PAUSE)  # Start
    c.save("GuidePage6")


if __name__ == "__main__":
    page_steer()
    page_attack()
    page_fly_and_carry()
    page_wife_and_danger()
    page_keyboard()
    page_pad()
