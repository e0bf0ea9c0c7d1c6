#!/usr/bin/env python3
"""Writes Assets/GameMain/DataTables/PlayerInfo.txt: the creature's stats for levels 1 to 99.

The numbers follow from how play uses them:
  - stamina drains 2 every 10 seconds (0.2 per second) whatever the level;
  - a prey gives 3 stamina and 20 experience, and good play catches about one every 20 seconds;
    a game spreads at least 30 prey, and a new game starts again at 0 experience;
  - AutoAddExp arrives every 3 seconds of play;
  - a monster strike takes a tenth of the maximum hit points (plus 1), so hit points set no
    difficulty: ten strikes kill at every level.

From these we first choose how long a level should take with good play, then derive the
experience that takes that long, and the stamina that lasts it:
  - seconds per level: 55 + 0.3 * (level - 1)^2, so levels 1 to 10 take about nine minutes and
    the way to 99 about 27 hours of play (at the top one level is about 48 minutes);
  - experience: what the automatic grant and the prey of that time give, counting at most 30
    prey per level so that one game can always carry a level;
  - stamina: 30 plus one and a half times what that time drains beyond the prey eaten (while
    prey remain the drain outruns eating by 0.05 per second, after that by the full 0.2), so a
    level-1 creature that eats nothing starves in about three minutes, while one that hunts
    well can always finish its level in one life;
  - hit points: 500 at level 1, 50 more per level, a sense of growth on the HUD;
  - a rewarded video gives a quarter of the level's experience: help, never a substitute.

Run it from anywhere; it rewrites the table in the source tree:
  tools/generate_player_info.py
"""

import math
import pathlib

MAX_LEVEL = 99
DRAIN_PER_SECOND = 2 / 10
PREY_EXP = 20
PREY_SP = 3
SECONDS_PER_PREY = 20
PREY_PER_LEVEL_CAP = 30
AUTO_EXP_PERIOD = 3


def seconds_per_level(level):
    return 55 + 0.3 * (level - 1) ** 2


def auto_add_exp(level):
    return 1 + (level - 1) // 10


def round_to(value, step):
    return int(step * round(value / step))


def exp_to_leave(level):
    seconds = seconds_per_level(level)
    prey = min(seconds / SECONDS_PER_PREY, PREY_PER_LEVEL_CAP)
    auto = seconds / AUTO_EXP_PERIOD * auto_add_exp(level)
    return round_to(prey * PREY_EXP + auto, 5)


def max_sp(level):
    seconds = seconds_per_level(level)
    hunting_seconds = min(seconds, PREY_PER_LEVEL_CAP * SECONDS_PER_PREY)
    net_while_hunting = DRAIN_PER_SECOND - PREY_SP / SECONDS_PER_PREY
    shortfall = net_while_hunting * hunting_seconds + DRAIN_PER_SECOND * (seconds - hunting_seconds)
    return 30 + math.ceil(1.5 * shortfall)


def max_hp(level):
    return 500 + 50 * (level - 1)


def pay_add_exp(level):
    return max(20, round_to(exp_to_leave(level) / 4, 5))


HEADER = """\
# Why these numbers: written by tools/generate_player_info.py, which explains them. In short: a level takes 55 + 0.3*(level-1)^2 seconds of good play (levels 1-10 about nine minutes, 1-99 about 27 hours); Exp is what the 3-second grant and about one prey per 20 s (at most 30 per level) bring in that time; Sp is 30 plus 1.5 times the stamina that time drains beyond what the prey give back (level 1: 35, starving in about three minutes); Hp starts at 500 and grows 50 a level (a strike takes a tenth of it, so it is growth you see, not difficulty); a video is a quarter level.
#\t玩家等级属性表 (player stats per level)
#\tId\t\tHp\tSp\tExp\tAutoAddExp\tPayAddExp
#\tint\t\tint\tint\tint\tint\tint
#\t10000+等级\t策划备注\t最大生命\t最大体力\t升级所需经验\t每3秒自动经验\t看视频获得经验
"""


def main():
    lines = [HEADER]
    for level in range(1, MAX_LEVEL + 1):
        cells = [10000 + level, f"Lv{level}", max_hp(level), max_sp(level), exp_to_leave(level),
                 auto_add_exp(level), pay_add_exp(level)]
        lines.append("\t" + "\t".join(str(c) for c in cells) + "\n")
    target = pathlib.Path(__file__).resolve().parent.parent / "Assets/GameMain/DataTables/PlayerInfo.txt"
    target.parent.mkdir(parents=True, exist_ok=True)
    target.write_text("".join(lines), encoding="utf-8")


if __name__ == "__main__":
    main()
