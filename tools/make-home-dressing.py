#!/usr/bin/env python3
"""Generates Assets/GameMain/Scenes/HomeDressing.template, the furnishing of the creature's home
room that the play scene includes: a woven nest around each of the nine resting places (where
wives and eggs lie), a rug, lit windows and shelves on the walls, kelp in the corners and a
frame around each of the two doors. Nothing here has a collider, so the dressing changes the
look and never the game. Run this again only to change the furnishing."""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from dressing import group, obj, write_template  # noqa: E402

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "Assets", "GameMain", "Scenes",
                   "HomeDressing.template")

# The home room of the play scene: floor top at y 12, walls at x +-15.5 and z 104.5 / 135.5,
# the resting places on a 3 x 3 grid, the exit door in the north wall, the entry door at z 78.
FLOOR_Y = 12.0
REST = [(x, z) for x in (-8, 0, 8) for z in (114, 120, 126)]


nests = []
for x, z in REST:
    nests.append(obj("Lining", "sphere", "#c9a66b", [x, FLOOR_Y + 0.1, z], [2.6, 0.35, 2.6]))
    for k in range(8):
        a = 2 * math.pi * k / 8
        nests.append(obj("Twig", "capsule", "#8a6a3f" if k % 2 else "#9c7a48",
                         [x + 1.35 * math.cos(a), FLOOR_Y + 0.3, z + 1.35 * math.sin(a)],
                         [0.35, 0.7, 0.35], [90, -math.degrees(a), 0]))

furniture = [
    obj("Rug", "box", "#7b3f4a", [0, FLOOR_Y + 0.02, 120], [22, 0.04, 18]),
    obj("RugBorder", "box", "#c9a66b", [0, FLOOR_Y + 0.01, 120], [23, 0.03, 19]),
]
for z in (110, 120, 130):  # windows on the side walls, lit from the water outside
    furniture.append(obj("Window", "box", "#7fd0e8", [-14.95, 19, z], [0.1, 3.2, 3.6]))
    furniture.append(obj("WindowFrame", "box", "#5a4330", [-14.9, 19, z], [0.1, 3.8, 4.2]))
    furniture.append(obj("Window", "box", "#7fd0e8", [14.95, 19, z], [0.1, 3.2, 3.6]))
    furniture.append(obj("WindowFrame", "box", "#5a4330", [14.9, 19, z], [0.1, 3.8, 4.2]))
for x in (-9, 9):  # shelves on the south wall with a few keepsakes
    furniture.append(obj("Shelf", "box", "#6b4d33", [x, 16.5, 105.3], [6, 0.3, 1.2]))
    furniture.append(obj("Jar", "cylinder", "#d98b5f", [x - 1.5, 17.2, 105.3], [0.6, 0.5, 0.6]))
    furniture.append(obj("Shell", "sphere", "#f2d7c4", [x + 1.2, 17.0, 105.3], [0.9, 0.5, 0.7]))
for x, z in ((-13.5, 106.5), (13.5, 106.5), (-13.5, 133.5), (13.5, 133.5)):  # kelp in the corners
    for k, h in enumerate((4.5, 6.0, 3.5)):
        furniture.append(obj("Kelp", "capsule", ("#2f7d4f", "#3f9a5a", "#4d8a3a")[k],
                             [x + 0.5 * math.cos(k * 2.1), FLOOR_Y + h / 2, z + 0.5 * math.sin(k * 2.1)],
                             [0.35, h, 0.35], [6 * (k - 1), 0, 5 * (1 - k)]))
furniture.append(obj("Lamp", "sphere", "#ffe3a0", [0, 23.4, 120], [1.6, 1.0, 1.6]))
furniture.append(obj("LampCord", "cylinder", "#3c3a36", [0, 24.0, 120], [0.08, 0.5, 0.08]))

frames = []
# The exit door stands in the north wall (z 134.4, 1.8 wide, 5 tall, centre y 14.5); the entry door
# at the gatehouse (z 78, centre y 2.5).
for name, y, z in (("ExitDoorFrame", 14.5, 134.2), ("EntryDoorFrame", 2.5, 77.8)):
    frames.append(group(name, [
        obj("Post", "box", "#4a3322", [-1.2, y, z], [0.5, 5.4, 0.6]),
        obj("Post", "box", "#4a3322", [1.2, y, z], [0.5, 5.4, 0.6]),
        obj("Lintel", "box", "#4a3322", [0, y + 2.85, z], [2.9, 0.5, 0.6]),
        obj("Sign", "box", "#f0b429", [0, y + 3.5, z - 0.1], [1.6, 0.6, 0.1]),
    ]))

write_template(OUT, "HomeDressing", [group("Nests", nests), group("Furniture", furniture),
                                      group("DoorFrames", frames)])
print(OUT, len(nests), len(furniture), len(frames))
