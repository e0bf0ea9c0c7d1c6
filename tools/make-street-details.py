#!/usr/bin/env python3
"""Generates Assets/GameMain/Scenes/StreetDetails.template, the dressing of the flooded streets that
the play scene includes: dashed centre lines and kerbs on every street, wrecked cars, kelp and
coral growing from the road, rubble, barrels and the dead street lamps. Nothing here has a
collider, so the dressing changes the look and never the game. The placement is seeded, so a
run gives the same file; run this again only to change the dressing."""

import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from dressing import group, obj, r, write_template  # noqa: E402

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "Assets", "GameMain", "Scenes",
                   "StreetDetails.template")
rnd = random.Random(7)
# The "plane" mesh is 10 x 10, so a dash of 3.2 x 0.35 is scaled by a tenth of that.
# The street grid of the play scene: streets 10 wide along both axes at these coordinates.
CROSS = [-64, -32, 0, 32, 64]

marks, kerbs = [], []
for c in CROSS:
    for t in range(-66, 67, 8):
        if min(abs(t - k) for k in CROSS) < 7: continue
        marks.append(obj("Dash", "plane", "#b8a95a", [t, 0.06, c], [0.32, 1, 0.035]))
        marks.append(obj("Dash", "plane", "#b8a95a", [c, 0.07, t], [0.035, 1, 0.32]))
    for mid in (-48, -16, 16, 48):
        for side in (-5.3, 5.3):
            kerbs.append(obj("Kerb", "box", "#7d959a", [mid, 0.18, c + side], [21.2, 0.36, 0.6]))
            kerbs.append(obj("Kerb", "box", "#7d959a", [c + side, 0.18, mid], [0.6, 0.36, 21.2]))

def street_spot(lane):
    c = rnd.choice(CROSS)
    t = rnd.choice([-48, -16, 16, 48]) + rnd.uniform(-8, 8)
    off = lane * rnd.choice([-1, 1])
    return ([t, c + off], 0) if rnd.random() < 0.5 else ([c + off, t], 90)

cars = []
CAR = ["#7a3b36", "#4f6a7a", "#8a7f5a", "#3d5c4a", "#6b6f78", "#845a3a"]
for i in range(9):
    (x, z), yaw = street_spot(2.6)
    yaw += rnd.uniform(-12, 12)
    tilt = rnd.choice([0, 0, 0, 9, -7])
    col = CAR[i % len(CAR)]
    body = obj("Body", "box", col, [0, 0.7, 0], [4.2, 1.1, 1.9])
    cabin = obj("Cabin", "box", "#1b2a33", [-0.3, 1.6, 0], [2.3, 0.8, 1.7])
    car = {"name": "WreckedCar", "position": [r(x), 0, r(z)], "rotation": [0, r(yaw), tilt], "components": [], "children": [body, cabin]}
    cars.append(car)

plants = []
KELP = ["#2f7d4f", "#3f9a5a", "#4d8a3a", "#2a6b5a"]
for i in range(14):
    (x, z), _ = street_spot(4.0)
    for j in range(rnd.randint(3, 5)):
        h = rnd.uniform(2.5, 6.5)
        plants.append(obj("Kelp", "capsule", rnd.choice(KELP), [x + rnd.uniform(-0.8, 0.8), h / 2, z + rnd.uniform(-0.6, 0.6)],
                          [0.3, h, 0.3], [rnd.uniform(-12, 12), 0, rnd.uniform(-12, 12)]))
for i in range(10):  # coral heads on the kerbs
    (x, z), _ = street_spot(4.4)
    plants.append(obj("Coral", "sphere", rnd.choice(["#d9725b", "#e39a6b", "#c25f86"]), [x, 0.4, z], [1.2, 0.8, 1.2]))

debris = []
for i in range(14):
    (x, z), _ = street_spot(rnd.uniform(0, 4))
    s = rnd.uniform(0.8, 2.0)
    debris.append(obj("Rubble", "box", rnd.choice(["#596569", "#6d6458", "#4e5a5e"]), [x, s * 0.25, z], [s, s * 0.5, s * 0.8],
                      [rnd.uniform(-15, 15), rnd.uniform(0, 90), rnd.uniform(-15, 15)]))
for i in range(6):
    (x, z), _ = street_spot(3.5)
    debris.append(obj("Barrel", "cylinder", "#9a5a2e", [x, 0.45, z], [0.9, 0.6, 0.9], [90, rnd.uniform(0, 180), 0]))

lamps = []
for c in (-32, 32):
    for t in (-48, -16, 16, 48):
        x, z = t, c - 5.0
        lamps.append({"name": "StreetLamp", "position": [x, 0, z], "components": [], "children": [
            obj("Pole", "cylinder", "#3c4a50", [0, 3, 0], [0.25, 3, 0.25]),
            obj("Arm", "box", "#3c4a50", [0, 6, 0.7], [0.2, 0.2, 1.6]),
            obj("Lamp", "sphere", "#ffe3a0", [0, 5.8, 1.4], [0.7, 0.5, 0.7])]})

write_template(OUT, "StreetDetails", [group("RoadMarkings", marks), group("Kerbs", kerbs),
                                       group("WreckedCars", cars), group("Plants", plants),
                                       group("Debris", debris), group("StreetLamps", lamps)])
print(OUT, len(marks), len(kerbs), len(cars), len(plants), len(debris), len(lamps))
