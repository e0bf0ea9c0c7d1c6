#!/usr/bin/env python3
"""Generates the UI's shape sprites: white shapes with soft edges whose alpha carries the shape
and whose brightness carries a little shading, so a form's Image colour tints them into
buttons, panels, bars and the joystick. The output is committed (Assets/GameMain/UI/UISprites);
run this again only to change a shape. Needs nothing beyond Python's standard library."""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from pngwrite import write_png  # noqa: E402

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "Assets", "GameMain", "UI", "UISprites")


def clamp01(v):
    return 0.0 if v < 0.0 else 1.0 if v > 1.0 else v


def rounded_box_distance(x, y, width, height, radius):
    """Signed distance (pixels, negative inside) from a pixel centre to a rounded rectangle."""
    hx, hy = width / 2.0 - radius, height / 2.0 - radius
    px, py = abs(x - width / 2.0) - hx, abs(y - height / 2.0) - hy
    outside = math.hypot(max(px, 0.0), max(py, 0.0))
    return outside + min(max(px, py), 0.0) - radius


def render(width, height, shade):
    """shade(x, y) -> (brightness 0..1, alpha 0..1) at a pixel centre."""
    rows = []
    for j in range(height):
        row = []
        for i in range(width):
            brightness, alpha = shade(i + 0.5, j + 0.5)
            level = int(round(clamp01(brightness) * 255))
            row.append((level, level, level, int(round(clamp01(alpha) * 255))))
        rows.append(row)
    return rows


def button(width, height, radius, border):
    """A rounded button: a lighter rim, a face brighter at the top than at the bottom."""

    def shade(x, y):
        d = rounded_box_distance(x, y, width, height, radius)
        alpha = clamp01(0.5 - d)
        face = 1.0 - 0.22 * (y / height)
        rim = clamp01(d + border + 0.5)  # 1 on the rim, 0 inside it
        return face * (1.0 - rim) + 0.78 * rim, alpha

    return render(width, height, shade)


def panel(width, height, radius, border):
    """A dialog or card: a flat face with a bright thin frame."""

    def shade(x, y):
        d = rounded_box_distance(x, y, width, height, radius)
        alpha = clamp01(0.5 - d)
        rim = clamp01(d + border + 0.5)
        return 0.82 + 0.18 * rim, alpha

    return render(width, height, shade)


def disc(size, rim):
    """A filled circle with a slightly darker edge band and a soft highlight near the top."""
    r = size / 2.0

    def shade(x, y):
        d = math.hypot(x - r, y - r) - (r - 1.0)
        alpha = clamp01(0.5 - d)
        edge = clamp01(d + rim + 0.5)
        light = 1.0 - 0.18 * ((y - r) / r + 1.0) / 2.0
        return light * (1.0 - 0.2 * edge), alpha

    return render(size, size, shade)


def ring(size, thickness, inner_alpha):
    """The joystick's base: a bright ring around a faint disc."""
    r = size / 2.0

    def shade(x, y):
        dist = math.hypot(x - r, y - r)
        outer = clamp01((r - 1.0) - dist + 0.5)
        on_ring = clamp01(dist - (r - 1.0 - thickness) + 0.5)
        return 1.0, outer * (inner_alpha + (1.0 - inner_alpha) * on_ring)

    return render(size, size, shade)


def vignette(width, height, inner):
    """The damage flash: clear in the middle, strongest at the screen's edges and corners."""

    def shade(x, y):
        dx, dy = (x / width - 0.5) * 2.0, (y / height - 0.5) * 2.0
        d = math.sqrt((dx * dx + dy * dy) / 2.0)  # 0 at the centre, 1 in the corners
        t = clamp01((d - inner) / (1.0 - inner))
        return 1.0, t * t * (3.0 - 2.0 * t) * 0.85 + 0.15 * t

    return render(width, height, shade)


SPRITES = {
    # Buttons, by the shape of the rectangles they fill (width : height).
    "ButtonRound": lambda: disc(128, 6),
    "ButtonSquare": lambda: button(128, 128, 26, 4),
    "ButtonWide": lambda: button(192, 120, 28, 4),  # about 1.6 : 1
    "ButtonLong": lambda: button(384, 96, 30, 4),  # about 4 : 1
    # Panels and frames.
    "Panel": lambda: panel(256, 192, 22, 3),
    "PanelLong": lambda: panel(512, 64, 14, 2),  # bars, tooltips
    # The full-screen damage flash.
    "Vignette": lambda: vignette(256, 144, 0.35),
    # The virtual joystick.
    "JoystickRing": lambda: ring(256, 10, 0.22),
    "JoystickKnob": lambda: disc(128, 8),
}


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, make in SPRITES.items():
        pixels = make()
        path = os.path.join(OUT, name + ".png")
        write_png(path, len(pixels[0]), len(pixels), pixels)
        print(f"{path}: {os.path.getsize(path)} bytes")


if __name__ == "__main__":
    main()
