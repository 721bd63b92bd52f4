#!/usr/bin/env python3
"""Seeds the designer tables data/tables/*.csv once, from the balance formulas below.

The CSVs are the single source: designers edit them, the build compiles them into the
game's binary tables, and they are committed. This script only wrote their first version,
so it refuses to touch a folder that already holds any of them:
    python3 tools/gen_tables.py [--out DIR]          seed an empty folder
    python3 tools/gen_tables.py --force [--out DIR]  overwrite, losing every hand edit

The balance in short:
- a gun of level n+1 earns 2.2x and costs 2.15x a gun of level n, so merging two guns into
  one always raises the board's income, and a purchase pays back a little faster each level;
- by battle level L the player is expected to carry gun level gun_at(L);
- enemy health is what the weakest gun the player may carry by then clears with a margin,
  and every level is checked for rate of fire and ammunition before anything is written.
"""
import argparse
import math
import os
import sys

GUN_LEVELS = 60
BATTLE_LEVELS = 100
TASKS = 100
RUN_SPEED = 5.0          # player forward speed, units per second
ENEMY_FIRST_DIS = 12.0   # distance before the first enemy and the first ammunition box
KILL_MARGIN = 1.5        # the weakest expected gun kills enemies this much faster than they come
AMMO_MARGIN = 1.3        # ... and has this much more ammunition than the kills need
INT32_MAX = 2**31 - 1

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data", "tables")


def sig3(x):
    """x rounded to three significant digits, as whole-number text (amounts are decimal text)."""
    if x < 1000:
        return str(int(round(x)))
    digits = int(math.floor(math.log10(x))) - 2
    return str(int(round(x / 10**digits)) * 10**digits)


def num(x, places=2):
    """A float cell in the shortest form the table tool writes back ("1.15", "5")."""
    text = f"{x:.{places}f}".rstrip("0").rstrip(".")
    return "0" if text in ("", "-0") else text


def lerp(a, b, t):
    return a + (b - a) * t


# ---------------------------------------------------------------- guns

GUN_ROOTS = ["Rookie", "Scout", "Ranger", "Hunter", "Striker", "Raider", "Viper", "Cobra", "Falcon", "Hawk",
             "Wolf", "Panther", "Tiger", "Rhino", "Titan", "Thunder", "Storm", "Inferno", "Phantom", "Legend"]
# weapType: 0 pistol, 1 automatic rifle, 2 spread gun. The three kinds take turns by level.
KINDS = [
    # word, sentence, damage vs. the pistol, seconds between shots at level 1 and 60,
    # clip at level 1 and 60, reload seconds at level 1 and 60
    ("Pistol", "A trusty sidearm: precise single shots.", 1.0, (0.35, 0.22), (8, 20), (1.2, 0.9)),
    ("Rifle", "An automatic rifle: hold the trigger and sweep the road.", 0.45, (0.14, 0.08), (30, 60), (2.0, 1.5)),
    ("Shotgun", "A spread gun: every blast also hits the enemies around the target.", 1.4, (0.75, 0.5), (6, 14), (2.4, 1.8)),
]


def pistol_damage(n):
    """Damage of one pistol shot at gun level n; the other kinds scale it."""
    return 10 * 1.085 ** (n - 1)


def gun(n):
    kind = (n - 1) % 3
    word, sentence, dmg, interval, clip, reload = KINDS[kind]
    t = (n - 1) / (GUN_LEVELS - 1)
    tier = (n - 1) // 3 + 1
    return {
        "ID": n,
        "describe": f"{sentence} Tier {tier} of {len(GUN_ROOTS)}.",
        "nameIndex": f"{GUN_ROOTS[(n - 1) // 3]} {word}",
        "secGold": sig3(4 * 2.2 ** (n - 1)),
        "costType": 1,
        "cost": sig3(100 * 2.15 ** (n - 1)),
        "diamondcost": str(int(round(5 * 1.06 ** (n - 1)))),
        "costScale": num(lerp(1.1, 1.2, t)),
        "clip": int(round(lerp(*clip, t))),
        "atk": int(math.floor(pistol_damage(n) * dmg)),  # the battle truncates damage anyway
        "atkInteral": num(lerp(*interval, t)),           # faster with every level
        "recoilForce": num(lerp([1.0, 0.6, 2.0][kind], [0.6, 0.4, 1.4][kind], t)),
        "stability": num(lerp(0.5, 0.95, t)),
        "bulletSpeed": int(round(lerp(100, 300, t))),
        "weapType": kind,
        "reloadTime": num(lerp(*reload, t)),             # shorter with every level
    }


GUNS = [gun(n) for n in range(1, GUN_LEVELS + 1)]
for low, high in zip(GUNS, GUNS[1:]):
    assert int(high["secGold"]) > 2 * int(low["secGold"]), "a merge must raise the income"
    assert int(high["cost"]) > int(low["cost"]) and int(high["diamondcost"]) >= int(low["diamondcost"])


def shots_per_kill(g, hp, big):
    """Average shots of gun row g per enemy of hp health, `big` in 1000 of them half again as tough."""
    p = big / 1000
    return (1 - p) * math.ceil(hp / g["atk"]) + p * math.ceil(int(1.5 * hp) / g["atk"])


def shot_rate(g):
    """Shots per second kept up over several clips, reloads included."""
    return g["clip"] / (g["clip"] * float(g["atkInteral"]) + float(g["reloadTime"]))


# ---------------------------------------------------------------- levels

def gun_at(level):
    """The gun level a player is expected to carry on battle level `level`."""
    return min(GUN_LEVELS, 1 + int((level - 1) * 0.55))


def level(L):
    t = (L - 1) / (BATTLE_LEVELS - 1)
    length = 5 * round(lerp(60, 300, t) / 5)
    # Enemies arrive ever faster; more of them share a band as the bands grow long.
    arrival = lerp(0.25, 0.8, t)                                  # enemies per second of running
    per_band = 1 if L <= 20 else 2 if L <= 60 else 3
    spacing = round(per_band * RUN_SPEED / arrival, 1)
    big = 0 if L <= 3 else int(round(lerp(20, 200, t)))
    bomb = 0 if L <= 5 else int(round(lerp(10, 80, t)))
    idle = int(round(2 * (1 - t)))
    run = int(round(7 * t))
    walk = 10 - idle - run
    # Health: the weakest of the last three guns (one of each kind) clears the enemies
    # KILL_MARGIN times as fast as they arrive; big enemies count with their extra health.
    candidates = [GUNS[n - 1] for n in range(max(1, gun_at(L) - 2), gun_at(L) + 1)]
    arrival = per_band * RUN_SPEED / spacing
    big_factor = 1 + 0.5 * big / 1000
    # Each gun affords a whole number of shots per kill; health is the smallest such budget.
    hp = int(min(g["atk"] * math.floor(shot_rate(g) / (arrival * KILL_MARGIN * big_factor)) for g in candidates))
    if L == 1:
        hp = GUNS[0]["atk"]                                         # the first lesson: one shot each
    reward = 120 * float(GUNS[gun_at(L) - 1]["secGold"]) * 3        # two minutes of three top guns
    scenes = "0" if L <= 5 else "0,1" if L <= 15 else "0,1,2" if L <= 30 else "1,2,3" if L <= 50 else \
        "2,3,4" if L <= 70 else ""                                  # empty: any of the five
    row = {
        "ID": L,
        "Describe": f"Level {L}",
        "team": (L - 1) // 10 + 1,
        "type": 2 if L % 10 == 0 else 1,
        "reward": sig3(reward),
        "rewarddiamond": 2 + L // 10 + (5 if L % 10 == 0 else 0),
        "Hp": hp,
        "EnemyDistance": num(spacing, 1),
        "EnemyNum": per_band,
        "LevelComplete": length,
        "BehaviorType": f"{idle},{walk},{run}",
        "Bomb": bomb,
        "Big": big,
        "BulletDistance": num(round(lerp(40, 30, t))),
        "EnemyIndexRange": "0,2" if L <= 20 else "0,3" if L <= 50 else "0,4",
        "ScenenIndexRange": scenes,
    }
    check_level(row, candidates)
    return row


def check_level(row, candidates):
    """Every level can be won with each gun the player may carry by then."""
    spacing = float(row["EnemyDistance"])
    enemies = row["EnemyNum"] * int(row["LevelComplete"] / spacing)
    assert enemies > 0, row
    boxes = sum(1 for k in range(1, 100)
                if ENEMY_FIRST_DIS + float(row["BulletDistance"]) * k < row["LevelComplete"])
    arrival = row["EnemyNum"] * RUN_SPEED / spacing
    assert row["Hp"] > 0, (row["ID"], "no gun the player may carry keeps up with this density")
    for g in candidates:
        per_kill = shots_per_kill(g, row["Hp"], row["Big"])
        assert shot_rate(g) / per_kill >= arrival * 1.2, (row["ID"], g["ID"], "too slow")
        shots = enemies * per_kill
        ammo = g["clip"] * (2 + boxes)
        assert ammo >= shots * AMMO_MARGIN, (row["ID"], g["ID"], "short of ammunition", ammo, shots)


LEVELS = [level(L) for L in range(1, BATTLE_LEVELS + 1)]
# Health never falls from one level to the next: each level takes the lowest budget of
# itself and every later level, which keeps every level within its own budget.
for lv, later in zip(reversed(LEVELS[:-1]), reversed(LEVELS[1:])):
    lv["Hp"] = min(lv["Hp"], later["Hp"])

# ---------------------------------------------------------------- tasks

def tasks():
    """Goals in the order a player meets them, by the battle level at which each comes due."""
    goals = []
    for L in [1, 2, 3, 4, 5, 6, 7, 8, 9, 10] + list(range(12, 101, 2)):
        goals.append((L, 1, L))                                   # pass level L
    for g in range(2, GUN_LEVELS + 1, 1 if GUN_LEVELS <= 40 else 2):
        goals.append(((g - 1) / 0.55 + 1, 3, g))                  # reach gun level g
    kills, total = [], 0
    for L in range(1, BATTLE_LEVELS + 1):
        total += LEVELS[L - 1]["EnemyNum"] * int(LEVELS[L - 1]["LevelComplete"] / float(LEVELS[L - 1]["EnemyDistance"]))
        kills.append(total)
    for L in range(4, BATTLE_LEVELS + 1, 6):
        goals.append((L + 0.5, 2, round(kills[L - 1], -1) or 10))  # cumulative kills
    goals.sort(key=lambda goal: goal[0])
    goals = goals[:TASKS]
    rows = []
    for i, (due, kind, limit) in enumerate(goals, start=1):
        # Gold worth a finished level at that point, as long as it fits a 32-bit amount;
        # every third task, and any task beyond that, pays diamonds.
        gold = float(LEVELS[min(BATTLE_LEVELS, int(due)) - 1]["reward"])
        if i % 3 == 0 or gold > INT32_MAX:
            reward = f"2.{5 + i // 10 * 2}"
        else:
            reward = f"1.{sig3(gold)}"
        text = {1: f"pass mission {limit}", 2: f"kill {limit} enemies", 3: f"unlock the {limit}th level gun"}[kind]
        rows.append({"ID": i, "describe": text, "type": kind, "limit": int(limit), "rewards": reward})
    assert len(rows) == TASKS
    return rows


# ---------------------------------------------------------------- the small tables

SHOP_POINTS = [
    {"ID": 1, "describe": "Remove ads", "androidIDs": "com.muzzlerun.removeads", "iosIDs": "com.muzzlerun.ios.removeads",
     "price": "2.99", "priceIndex": 1, "type": 4, "priceAll": "2.99"},
    {"ID": 2, "describe": "Pile of diamonds", "androidIDs": "com.muzzlerun.diamonds100", "iosIDs": "com.muzzlerun.ios.diamonds100",
     "price": "0.99", "priceIndex": 2, "type": 2, "priceAll": "0.99"},
    {"ID": 3, "describe": "Sack of diamonds", "androidIDs": "com.muzzlerun.diamonds600", "iosIDs": "com.muzzlerun.ios.diamonds600",
     "price": "4.99", "priceIndex": 3, "type": 2, "priceAll": "4.99"},
    {"ID": 4, "describe": "Chest of diamonds", "androidIDs": "com.muzzlerun.diamonds1500", "iosIDs": "com.muzzlerun.ios.diamonds1500",
     "price": "9.99", "priceIndex": 4, "type": 2, "priceAll": "9.99"},
]

# `type` is the ItemType bought: 4 removes the ads, 2 diamonds, 5 energy.
SHOP_CONFIG = [
    {"ID": 1, "describe": "Remove all ads", "nameIndex": 101, "descIndex": 201, "type": 4, "getWay": 1,
     "showPosition": 1, "cost": "2.99", "pointID": 1, "rewardID": "4.1", "sortIndex": 1, "icon": "Texture/Shop/NoAds", "isSuper": 1},
    {"ID": 2, "describe": "100 diamonds", "nameIndex": 102, "descIndex": 202, "type": 2, "getWay": 1,
     "showPosition": 2, "cost": "0.99", "pointID": 2, "rewardID": "2.100", "sortIndex": 2, "icon": "Texture/Shop/Diamond1", "isSuper": 0},
    {"ID": 3, "describe": "600 diamonds", "nameIndex": 103, "descIndex": 203, "type": 2, "getWay": 1,
     "showPosition": 2, "cost": "4.99", "pointID": 3, "rewardID": "2.600", "sortIndex": 3, "icon": "Texture/Shop/Diamond2", "isSuper": 0},
    {"ID": 4, "describe": "1500 diamonds", "nameIndex": 104, "descIndex": 204, "type": 2, "getWay": 1,
     "showPosition": 2, "cost": "9.99", "pointID": 4, "rewardID": "2.1500", "sortIndex": 4, "icon": "Texture/Shop/Diamond3", "isSuper": 1},
    {"ID": 5, "describe": "Refill energy", "nameIndex": 105, "descIndex": 205, "type": 5, "getWay": 2,
     "showPosition": 3, "cost": "0", "pointID": 0, "rewardID": "5.10", "sortIndex": 5, "icon": "Texture/Shop/Energy", "isSuper": 0},
]

ENEMIES = [{"ID": i, "Describe": d, "hp": hp, "model": f"Enemy{i}", "ai": ai} for i, (d, hp, ai) in enumerate([
    ("Shambler", 10, 1), ("Runner", 8, 2), ("Brute", 20, 1), ("Stalker", 12, 2), ("Bomber", 10, 1),
    ("Soldier", 14, 1), ("Sprinter", 9, 2), ("Tank", 30, 1), ("Ghoul", 16, 2)], start=1)]

BOSS_BEHAVIOURS = [
    {"ID": 1, "Describe": "Charges straight at the player", "BossBehavior": "run,atk"},
    {"ID": 2, "Describe": "Walks, stops, then charges", "BossBehavior": "walk,idle,run,atk"},
    {"ID": 3, "Describe": "Weaves from side to side", "BossBehavior": "walk,walk,run,atk"},
]

CHALLENGE_REWARDS = [
    {"ID": i, "Describe": f"Challenge {i}", "ItemID": item, "Num": n, "ItemName": name, "TaskType": kind, "TaskNum": goal}
    for i, (item, n, name, kind, goal) in enumerate([
        (1, 2000, "Gold", 1, 5), (2, 10, "Diamonds", 2, 50), (5, 5, "Energy", 3, 6), (1, 20000, "Gold", 1, 10),
        (2, 20, "Diamonds", 2, 150), (6, 5, "Gun box", 3, 10), (1, 200000, "Gold", 1, 20),
        (2, 40, "Diamonds", 2, 400), (5, 10, "Energy", 3, 15), (2, 80, "Diamonds", 1, 40)], start=1)]

LEVELS2 = [{"ID": i, "Describe": f"Target range {i}", "team": 1, "maxNum": 5 + i, "targetNum": 3 + i,
            "speed": num(2 + 0.5 * i, 1), "interal": num(max(0.6, 2 - 0.15 * i)), "tweenPoint": "0,0;3,0;-3,0",
            "bulletNum": 10 + 2 * i, "type": 1, "reward": 100 * i, "model": 1 + i % 3, "point": 10 * i,
            "tweenModel": "line" if i % 2 else "zigzag", "sceneIndex": (i - 1) % 5} for i in range(1, 11)]

LEVELS3 = [{"ID": i, "Describe": f"Time trial {i}", "team": 1, "bulletNum": 20 + 3 * i, "limitType": "time",
            "limitTime": num(60 - 3 * i), "runSpeed": num(5 + 0.2 * i, 1), "perfectNum": 5 + i, "type": 1,
            "reward": 150 * i, "model": 1 + i % 3, "levelPool": 1 + (i - 1) // 5, "point": 15 * i,
            "sceneIndex": (i + 1) % 5} for i in range(1, 11)]

SIGNS = [{"ID": d, "Describe": f"Day {d}", "icon": icon, "type": kind, "reward": n} for d, (icon, kind, n) in enumerate([
    ("Texture/Item/Gold", 1, 2000), ("Texture/Item/Diamond", 2, 10), ("Texture/Item/Energy", 5, 5),
    ("Texture/Item/Gold", 1, 10000), ("Texture/Item/Diamond", 2, 20), ("Texture/Item/GunBox", 6, 5),
    ("Texture/Item/Diamond", 2, 50)], start=1)]

# The wheel's six prizes (type as the wheel counts them: 0 box, 1 diamonds, 2 energy, 3 gold seconds).
TURNTABLE = [{"ID": i, "Describe": d, "type": kind, "reward": n} for i, (d, kind, n) in enumerate([
    ("300 seconds of income", 3, 300), ("5 diamonds", 1, 5), ("300 seconds of income", 3, 300),
    ("5 energy", 2, 5), ("600 seconds of income", 3, 600), ("Gun box of 8", 0, 8)], start=1)]

WEAPONRY_ITEMS = [{"ID": i, "describe": f"{GUNS[i - 1]['describe']}", "name": GUNS[i - 1]["nameIndex"],
                   "color": 1 + (i - 1) // 4, "icon": f"Texture/Gun/gun{i}", "model": f"Gun/gun{i}"} for i in range(1, 13)]

WEAPONRY_CONFIG = [{"ID": i, "describe": f"Upgrade {i}", "name": GUNS[i - 1]["nameIndex"], "weapID": i,
                    "atk": GUNS[i - 1]["atk"], "speed": GUNS[i - 1]["bulletSpeed"], "cost": 500 * 2 ** (i - 1),
                    "level": i, "energy": num(1 + 0.1 * i), "addBullet": (i - 1) // 3} for i in range(1, 13)]

WEAPONRY_SHOP = [{"ID": i, "describe": d, "name": name, "icon": icon, "Price": price, "ItemID": item, "ItemNum": n}
                 for i, (d, name, icon, price, item, n) in enumerate([
                     ("A handful of gold", "Gold pouch", "Texture/Item/Gold", 10, 1, 5000),
                     ("A box of guns", "Gun box", "Texture/Item/GunBox", 30, 6, 5),
                     ("Full energy", "Energy drink", "Texture/Item/Energy", 20, 5, 10),
                     ("A heap of gold", "Gold chest", "Texture/Item/Gold", 80, 1, 100000),
                     ("Two boxes of guns", "Gun crate", "Texture/Item/GunBox", 55, 6, 10),
                     ("Energy for the day", "Energy pack", "Texture/Item/Energy", 50, 5, 30)], start=1)]

TABLES = {
    "Shop_Gun": GUNS, "Level_Item": LEVELS, "Task_Item": tasks(), "Shop_Config": SHOP_CONFIG,
    "Shop_Point": SHOP_POINTS, "Enemy_Item": ENEMIES, "BossBehavior_Item": BOSS_BEHAVIOURS,
    "ChallengeReward_Item": CHALLENGE_REWARDS, "Level_Item2": LEVELS2, "Level_Item3": LEVELS3,
    "Sign_Item": SIGNS, "Turntable_Item": TURNTABLE, "Weaponry_Config": WEAPONRY_CONFIG,
    "Weaponry_Item": WEAPONRY_ITEMS, "Weaponry_Shop": WEAPONRY_SHOP,
}


def cell(value):
    """The table tool's CSV: quote only cells holding a comma, a quote or a line break."""
    text = str(value)
    if any(c in text for c in ',"\r\n'):
        return '"' + text.replace('"', '""') + '"'
    return text


def main():
    parser = argparse.ArgumentParser(description="Seed the designer tables (once).")
    parser.add_argument("--out", default=OUT, help="folder of the CSVs (default: data/tables)")
    parser.add_argument("--force", action="store_true", help="overwrite existing CSVs and their edits")
    args = parser.parse_args()
    present = [name + ".csv" for name in TABLES if os.path.exists(os.path.join(args.out, name + ".csv"))]
    if present and not args.force:
        print(f"gen_tables.py: {os.path.normpath(args.out)} already holds {len(present)} of the tables ({present[0]}, ...); the CSVs are "
              "the source designers edit, so nothing was written (--force overwrites them)", file=sys.stderr)
        return 2
    os.makedirs(args.out, exist_ok=True)
    for name, rows in TABLES.items():
        columns = list(rows[0].keys())
        with open(os.path.join(args.out, name + ".csv"), "w", newline="", encoding="utf-8") as f:
            f.write(",".join(columns) + "\n")
            for row in rows:
                assert list(row.keys()) == columns, (name, row)
                f.write(",".join(cell(row[c]) for c in columns) + "\n")
    print(f"wrote {len(TABLES)} tables to {os.path.normpath(args.out)}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
