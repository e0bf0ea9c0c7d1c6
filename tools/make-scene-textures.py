#!/usr/bin/env python3
"""Writes the small pictures the scene scripts animate: the home door's flip-book frames and the
tileable wave pattern scrolled over the water surface. Deterministic, standard library only.

    tools/make-scene-textures.py [asset root]   (default: Assets next to this folder)
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from pngwrite import write_png  # noqa: E402


def clamp(value):
    return max(0, min(255, int(round(value))))


def door_frame(frame, frames, width=32, height=64):
    """Light planks with a glowing band that climbs the door over the frames (the door's colour
    tints it), so the flip-book reads as light rippling over the entrance."""
    rows = []
    band = (frame + 0.5) / frames
    for y in range(height):
        v = 1.0 - (y + 0.5) / height  # 0 at the bottom
        row = []
        for x in range(width):
            plank = 0.86 if (x // 8) % 2 == 0 else 0.78
            seam = 0.55 if x % 8 == 0 else 1.0
            grain = 0.04 * math.sin(x * 1.7 + y * 0.35)
            glow = math.exp(-((v - band) ** 2) / 0.012)
            level = plank * seam + grain
            r = 255 * (level + 0.25 * glow)
            g = 255 * (level + 0.30 * glow)
            b = 255 * (level * 0.92 + 0.40 * glow)
            row.append((clamp(r), clamp(g), clamp(b), 255))
        rows.append(row)
    return rows


def waves(size=64):
    """Crossed ripples with whole periods across the tile, so it repeats without a seam."""
    rows = []
    tau = 2.0 * math.pi
    for y in range(size):
        row = []
        for x in range(size):
            u, v = x / size, y / size
            h = (math.sin(tau * (2 * u + v)) + math.sin(tau * (3 * v - u)) * 0.7 +
                 math.sin(tau * (5 * u + 4 * v)) * 0.3)
            crest = max(0.0, h) ** 2 / 4.0
            level = 0.68 + 0.22 * h / 2.0  # troughs dark enough to read under the ambient light
            r = 255 * (level + 0.35 * crest)
            g = 255 * (level + 0.35 * crest)
            b = 255 * min(1.0, level + 0.2 + 0.3 * crest)
            a = 255 * (0.75 + 0.25 * min(1.0, crest))
            row.append((clamp(r), clamp(g), clamp(b), clamp(a)))
        rows.append(row)
    return rows


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "Assets")
    folder = os.path.join(root, "GameMain", "Textures", "Scene")
    os.makedirs(folder, exist_ok=True)
    frames = 4
    for frame in range(frames):
        write_png(os.path.join(folder, f"HomeDoor{frame}.png"), 32, 64, door_frame(frame, frames))
    write_png(os.path.join(folder, "WaterWaves.png"), 64, 64, waves())


if __name__ == "__main__":
    main()
