#!/usr/bin/env python3
"""Writes the battle world as data: the five battle scenes (resources/Scenes/Battle*.json) with
the player rig, and the pooled objects the battle takes from the pool: a model for every gun
of the gun table (resources/Gun/gun<ID>.json), the enemy (Prefabs/Enemy/Enemy1), the road tile
(Prefabs/Enemy/Grass), the ammunition box (Prefabs/Enemy/ObsBox), the finish marker
(Prefabs/Enemy/Target) and the battle's effects (Effect/). Edit this file, then rerun:
python3 tools/gen_battle_world.py

World units; the run goes along +z, x is sideways, y is up. The player stands at y = 0.6,
road tiles at y = -2 (their top face at about -1.5), enemies at y = -1.48, boxes and the
finish marker at y = 0."""
import csv
import json
import os

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), ".."))
RES = os.path.join(ROOT, "resources")
GUN_TABLE = os.path.join(ROOT, "data", "tables", "Shop_Gun.csv")

# The tile's layers draw under whatever stands on them, bottom first; the first-person gun
# over everything.
GROUND_ORDER = -3
GRASS_ORDER = -2
ROAD_ORDER = -1
GUN_ORDER = 10

VARIANTS = ["Day", "Night", "Blue", "DongTian", "BangWan"]
SCENES = ["Battle", "Battle2", "Battle3", "Battle4", "Battle5"]

GROUND = [0.55, 0.45, 0.32]
GRASS = [0.36, 0.7, 0.28]
ROAD = [0.35, 0.35, 0.38]

GUN_STATES = ["Gun_01", "Gun_02", "Gun_03", "Gun_04", "Gun_05", "Gun_06", "Gun_07", "Gun_08"]
ENEMY_SKINS = [[0.75, 0.2, 0.2], [0.25, 0.45, 0.8], [0.3, 0.65, 0.3], [0.6, 0.35, 0.7], [0.85, 0.6, 0.2]]


def node(name, position=None, rotation=None, scale=None, components=None, children=None, active=True,
         layer=None, tag=None):
    n = {"name": name}
    if not active:
        n["active"] = False
    if layer is not None:
        n["layer"] = layer
    if tag:
        n["tag"] = tag
    if position:
        n["position"] = list(position)
    if rotation:
        n["rotation"] = list(rotation)
    if scale:
        n["scale"] = list(scale)
    if components:
        n["components"] = components
    if children:
        n["children"] = children
    return n


def mesh(kind, color, lit=True, order=0):
    m = {"type": "MeshRenderer", "mesh": kind, "color": list(color) + [1], "lit": lit}
    if order:
        m["sortingOrder"] = order
    return [m]


def shape(name, kind, color, position=None, scale=None, rotation=None, extra=None, children=None, active=True,
          order=0):
    return node(name, position, rotation, scale, mesh(kind, color, order=order) + (extra or []), children, active)


# The variant's materials by resource path (written by the model generator), one per variant.
def materials(prefix):
    return ["Materials/%s_%s" % (prefix, v) for v in VARIANTS]


def animator(states, default, transitions=None):
    c = {"type": "Animator", "states": states, "defaultState": default}
    if transitions:
        c["transitions"] = transitions
    return c


def pooled(auto=False, seconds=2):
    c = {"type": "PoolItemInfo", "poolTime": seconds}
    if auto:
        c["isAutoPool"] = True
    return c


def burst(count, lifetime, speed, size, gravity=0.0, loop=False, duration=None):
    return {"type": "ParticleEmitter", "burstCount": count, "lifetime": lifetime,
            "duration": duration if duration is not None else lifetime, "loop": loop, "playOnAwake": True,
            "startSpeed": speed, "startSize": size, "gravityModifier": gravity}


# --- the player rig

def player_rig():
    camera_root = node("CameraRoot", rotation=[4, 0, 0], components=[animator(
        [{"name": "shakeIdle", "duration": 2, "loop": True}, {"name": "shakeleft", "duration": 0.3},
         {"name": "shakeright", "duration": 0.3}, {"name": "die", "duration": 1}], "shakeIdle",
        [{"from": "shakeleft", "to": "shakeIdle", "onFinish": True},
         {"from": "shakeright", "to": "shakeIdle", "onFinish": True}])], children=[
        node("Main Camera", tag="MainCamera", components=[
            {"type": "Camera", "fieldOfView": 60, "nearClipPlane": 0.3, "farClipPlane": 200},
            {"type": "Skybox", "color": [0.45, 0.7, 0.95, 1], "horizonColor": [0.85, 0.92, 0.98, 1]},
            {"type": "CameraAdjust", "isOnAwake": True, "depath": 10},
            {"type": "CameraViewCropping", "mapDis": 60, "map100Dis": 100}], children=[
            node("BombPoint", position=[0.3, -0.3, 0.8]),
            node("GunRoot", position=[0.5, -0.38, 0.85], children=[node("gunTypes")]),
        ]),
    ])
    rig = {"type": "PlayerRig", "BombPoint": "CameraRoot/Main Camera/BombPoint", "mCamera": "CameraRoot/Main Camera",
           "far": "far", "z_speed": 5, "x_speed": 2, "RotateEase": "OutQuad", "isInfiniteBullet": False,
           "gunTypes": "CameraRoot/Main Camera/GunRoot/gunTypes", "rain": "rain", "snow": "snow",
           "cameraAnim": "CameraRoot", "skyBox": "CameraRoot/Main Camera",
           "skyScene": materials("Sky"), "grassScene": materials("Grass"),
           "groundScene": materials("Ground"), "grassStateScene": materials("GrassStatic")}
    return node("Player", position=[0, 0.6, 0], components=[rig], children=[
        camera_root,
        # Enemies appear and the finish is placed relative to this point ahead of the player.
        node("far", position=[0, 0, 30]),
        node("rain", position=[0, 5, 9], components=[dict(burst(30, 0.7, 9, 0.03, loop=True, duration=0.1),
                                                           color=[0.75, 0.82, 0.95, 0.7], boxSize=[16, 1, 18],
                                                           direction=[0.05, -1, 0], stretch=0.04)]),
        node("snow", position=[0, 5, 9], active=False,
             components=[dict(burst(12, 4, 1.2, 0.08, loop=True, duration=0.3), color=[1, 1, 1, 0.9],
                              boxSize=[16, 1, 18], direction=[0.1, -1, 0])]),
    ])


def battle_scene(name):
    return node(name, children=[player_rig()])


# --- pooled objects

def gun_rows():
    with open(GUN_TABLE, newline="", encoding="utf-8") as f:
        return [row for row in csv.DictReader(f)]


def gun(row):
    gid = int(row["ID"])
    kind = int(row["weapType"])
    # Colour by level band, body length by type, so guns tell apart at a glance.
    hue = [[0.25, 0.25, 0.28], [0.45, 0.32, 0.2], [0.2, 0.35, 0.25], [0.55, 0.55, 0.6], [0.7, 0.55, 0.15]]
    color = hue[(gid - 1) // 12 % len(hue)]
    length = [0.28, 0.5, 0.42][kind] if 0 <= kind <= 2 else 0.3
    states = [{"name": s, "duration": d, "loop": loop} for s, d, loop in [
        ("Gun_01", 0.6, True), ("Gun_02", 0.1, False), ("Gun_03", 0.2, False), ("Gun_04", 1.5, True),
        ("Gun_05", 0.5, False), ("Gun_06", 0.5, False), ("Gun_07", 0.3, False), ("Gun_08", 0.3, False)]]
    back = [{"from": s, "to": "Gun_01", "onFinish": True} for s in ("Gun_02", "Gun_03", "Gun_07", "Gun_08")]
    return node("gun%d" % gid, components=[animator(states, "Gun_04", back)], children=[
        shape("Body", "Primitive/Box", color, position=[0, 0, length / 2], scale=[0.07, 0.1, length], order=GUN_ORDER),
        shape("Grip", "Primitive/Box", [0.15, 0.12, 0.1], position=[0, -0.1, 0.04], scale=[0.06, 0.14, 0.07],
              order=GUN_ORDER),
        shape("Barrel", "Primitive/Cylinder", [0.1, 0.1, 0.1], position=[0, 0.02, length + 0.05],
              rotation=[90, 0, 0], scale=[0.03, 0.06, 0.03], order=GUN_ORDER),
        node("FirePoint", position=[0, 0.02, length + 0.12]),
    ])


def enemy():
    skins = []
    for i, color in enumerate(ENEMY_SKINS):
        skins.append(node("Skin%d" % i, active=(i == 0),
                          components=[{"type": "CapsuleCollider", "center": [0, 0.9, 0], "radius": 0.35, "height": 1.8},
                                      {"type": "Rigidbody", "mass": 5, "isKinematic": True}],
                          children=[shape("Torso", "Primitive/Capsule", color, position=[0, 0.75, 0],
                                          scale=[0.7, 0.75, 0.45]),
                                    shape("Head", "Primitive/Sphere", [0.95, 0.8, 0.65], position=[0, 1.6, 0],
                                          scale=[0.42, 0.42, 0.42])]))
    body = node("Body", rotation=[0, 180, 0], components=[animator(
        [{"name": "idle", "duration": 1.5, "loop": True}, {"name": "walk", "duration": 0.6, "loop": True},
         {"name": "walk02", "duration": 0.9, "loop": True}, {"name": "atk1", "duration": 1.0}], "idle",
        [{"from": "atk1", "to": "idle", "onFinish": True}])], children=[
        node("Hips", position=[0, 0.9, 0], components=[{"type": "BoxCollider", "size": [0.6, 0.4, 0.4]},
                                                        {"type": "Rigidbody", "mass": 5, "isKinematic": True}]),
    ] + skins)
    bomb = shape("Boom", "Primitive/Sphere", [0.1, 0.1, 0.1], position=[0, 1.3, -0.45], scale=[0.45, 0.45, 0.45],
                 active=False, children=[shape("Fuse", "Primitive/Cylinder", [0.9, 0.5, 0.1], position=[0, 0.6, 0],
                                               scale=[0.15, 0.4, 0.15])])
    return node("Enemy1", components=[{"type": "Enemy1"}], children=[bomb, body])


def grass_tile():
    return node("Grass", layer=10, components=[{"type": "GrassItem", "grass": "grass", "ground": "ground"}], children=[
        shape("ground", "Primitive/Box", GROUND, position=[0, 0, 0], scale=[14, 1, 14], order=GROUND_ORDER),
        shape("grass", "Primitive/Plane", GRASS, position=[0, 0.51, 0], scale=[1.4, 1, 1.4], order=GRASS_ORDER),
        shape("road", "Primitive/Plane", ROAD, position=[0, 0.52, 0], scale=[0.6, 1, 1.4], order=ROAD_ORDER),
    ])


def ammo_box():
    return node("ObsBox", components=[{"type": "ObsBox"}, pooled()], children=[
        shape("Crate", "Primitive/Box", [0.55, 0.4, 0.2], position=[0, -1.2, 0], scale=[0.8, 0.6, 0.6]),
        shape("Band", "Primitive/Box", [0.9, 0.8, 0.2], position=[0, -0.9, 0], scale=[0.82, 0.08, 0.62]),
    ])


def finish_marker():
    red, white = [0.85, 0.15, 0.15], [0.95, 0.95, 0.95]
    return node("Target", components=[{"type": "ObsTarget"}, pooled()], children=[
        shape("PostLeft", "Primitive/Cylinder", white, position=[-5, 0.52, 0], scale=[0.3, 2, 0.3]),
        shape("PostRight", "Primitive/Cylinder", white, position=[5, 0.52, 0], scale=[0.3, 2, 0.3]),
        shape("Banner", "Primitive/Box", red, position=[0, 2.3, 0], scale=[10.4, 0.8, 0.15]),
        shape("Line", "Primitive/Box", white, position=[0, -1.48, 0], scale=[10, 0.04, 0.6]),
    ])


def effects():
    return {
        "Blood": node("Blood", components=[burst(14, 0.5, 2.5, 0.15, gravity=1), pooled(True, 1)]),
        "FTEM_Explosion03": node("FTEM_Explosion03", components=[burst(40, 0.8, 6, 0.6, gravity=-0.1), pooled(True, 1.5)]),
        "eff_shoot": node("eff_shoot", components=[burst(6, 0.08, 3, 0.08), pooled(True, 0.2)]),
    }


def write(path, tree):
    full = os.path.join(RES, path + ".json")
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w", encoding="utf-8") as f:
        json.dump(tree, f, indent=1)
        f.write("\n")


def main():
    for name in SCENES:
        write("Scenes/" + name, battle_scene(name))
    for row in gun_rows():
        write("Gun/gun" + row["ID"], gun(row))
    write("Prefabs/Enemy/Enemy1", enemy())
    write("Prefabs/Enemy/Grass", grass_tile())
    write("Prefabs/Enemy/ObsBox", ammo_box())
    write("Prefabs/Enemy/Target", finish_marker())
    for name, tree in effects().items():
        write("Effect/" + name, tree)


if __name__ == "__main__":
    main()
