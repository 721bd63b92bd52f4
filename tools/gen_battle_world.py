#!/usr/bin/env python3
"""Writes the battle world as data: the five battle scenes (resources/Scenes/Battle*.json) with
the player rig, and the pooled objects the battle takes from the pool: a model for every gun
of the gun table (resources/Gun/gun<ID>.json), the enemy (Prefabs/Enemy/Enemy1), the road tile
(Prefabs/Enemy/Grass), the ammunition box (Prefabs/Enemy/ObsBox), the finish marker
(Prefabs/Enemy/Target), the thrown grenade (Item/Bomb) and the battle's effects (Effect/). Edit this file, then rerun:
python3 tools/gen_battle_world.py

World units; the run goes along +z, x is sideways, y is up. The player stands at y = 0.6,
road tiles at y = -2 (their top face at about -1.5), enemies at y = -1.48, boxes and the
finish marker at y = 0."""
import csv
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import gen_models  # noqa: E402  the guns' fire points come from their models

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), ".."))
RES = os.path.join(ROOT, "resources")
GUN_TABLE = os.path.join(ROOT, "data", "tables", "Shop_Gun.csv")

# The tile's layers draw under whatever stands on them, bottom first; the first-person gun
# over everything.
GUN_ORDER = 10

VARIANTS = ["Day", "Night", "Blue", "DongTian", "BangWan"]
SCENES = ["Battle", "Battle2", "Battle3", "Battle4", "Battle5"]


GUN_STATES = ["Gun_01", "Gun_02", "Gun_03", "Gun_04", "Gun_05", "Gun_06", "Gun_07", "Gun_08"]
ENEMY_SKIN_COUNT = 6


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


def model(name, path, position=None, material=None, order=0, extra=None, children=None, active=True):
    m = {"type": "MeshRenderer", "mesh": path}
    if material:
        m["material"] = material
    if order:
        m["sortingOrder"] = order
    return node(name, position, components=[m] + (extra or []), children=children, active=active)


# Models stand on y = 0; the ground's surface is at -1.48, where enemies stand, while boxes
# and the finish marker are placed at y = 0.
GROUND_Y = -1.48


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
            {"type": "Skybox", "material": "Materials/Sky_Day"},
            {"type": "CameraAdjust", "isOnAwake": True, "depath": 10},
            {"type": "CameraViewCropping", "mapDis": 60, "map100Dis": 100}], children=[
            node("BombPoint", position=[0.3, -0.3, 0.8]),
            node("GunRoot", position=[0.5, -0.38, 0.85], children=[node("gunTypes"), laser_sight()]),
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


def laser_sight():
    """The red beam from about the muzzle straight ahead, and the dot where it lands."""
    beam = {"type": "LineRenderer", "startWidth": 0.01, "endWidth": 0.01, "startColor": [1, 0.1, 0.1, 0.8],
            "endColor": [1, 0.1, 0.1, 0.2], "useWorldSpace": True}
    dot = model("redPoint", "Primitive/Sphere", material=None, order=GUN_ORDER, active=False)
    dot["scale"] = [0.12, 0.12, 0.12]
    dot["components"][0]["color"] = [1, 0.15, 0.15]
    dot["components"][0]["lit"] = False
    return node("Infrared", position=[-0.05, 0.1, 0.5], components=[
        {"type": "Infrared", "StartPoint": "StartPoint", "redPoint": "redPoint", "lineLength": 1000}, beam],
        children=[node("StartPoint"), dot])


def battle_scene(name):
    return node(name, children=[player_rig()])


# --- pooled objects

def gun_rows():
    with open(GUN_TABLE, newline="", encoding="utf-8") as f:
        return [row for row in csv.DictReader(f)]


def gun(row):
    gid = int(row["ID"])
    _, fire = gen_models.gun(gid)
    states = [{"name": s, "duration": d, "loop": loop} for s, d, loop in [
        ("Gun_01", 0.6, True), ("Gun_02", 0.1, False), ("Gun_03", 0.2, False), ("Gun_04", 1.5, True),
        ("Gun_05", 0.5, False), ("Gun_06", 0.5, False), ("Gun_07", 0.3, False), ("Gun_08", 0.3, False)]]
    back = [{"from": s, "to": "Gun_01", "onFinish": True} for s in ("Gun_02", "Gun_03", "Gun_07", "Gun_08")]
    # The magazine comes out as the empty pose (and a long reload) begins and goes in as the
    # refill does; the shot and reload sounds themselves are played by the player.
    sounds = [{"type": "AudioSource", "playOnAwake": False},
              {"type": "PlaySoundScript", "state": "Gun_05", "soundClip": "Sound/ClipOut"},
              {"type": "PlaySoundScript", "state": "Gun_06", "soundClip": "Sound/ClipIn"}]
    return node("gun%d" % gid, components=[animator(states, "Gun_04", back)] + sounds, children=[
        model("Model", "Models/Gun_%d" % gid, order=GUN_ORDER),
        model("Hands", "Models/Hands", order=GUN_ORDER),
        node("FirePoint", position=[round(c, 4) for c in fire]),
    ])


def enemy():
    skins = [model("Skin%d" % i, "Models/Enemy1_Skin%d" % i, active=(i == 0),
                   extra=[{"type": "CapsuleCollider", "center": [0, 0.9, 0], "radius": 0.35, "height": 1.8},
                          {"type": "Rigidbody", "mass": 5, "isKinematic": True}])
             for i in range(ENEMY_SKIN_COUNT)]
    body = node("Body", rotation=[0, 180, 0], components=[animator(
        [{"name": "idle", "duration": 1.5, "loop": True}, {"name": "walk", "duration": 0.6, "loop": True},
         {"name": "walk02", "duration": 0.9, "loop": True}, {"name": "atk1", "duration": 1.0}], "idle",
        [{"from": "atk1", "to": "idle", "onFinish": True}])], children=[
        node("Hips", position=[0, 0.9, 0], components=[{"type": "BoxCollider", "size": [0.6, 0.4, 0.4]},
                                                        {"type": "Rigidbody", "mass": 5, "isKinematic": True}]),
    ] + skins)
    # The enemy's node faces +z, the body turned to the player: the bomb hangs on the body's side.
    bomb = model("Boom", "Models/Bomb", active=False)
    bomb["rotation"] = [0, 180, 0]
    return node("Enemy1", components=[{"type": "Enemy1"}], children=[bomb, body])


def grass_tile():
    # Column 0 carries the road: the tile shows it and leaves the road's strip out of its ground.
    return node("Grass", layer=10, components=[{"type": "GrassItem", "grass": "grass", "ground": "ground", "road": "road",
                                                "groundMesh": "Models/Ground",
                                                "roadsideMesh": "Models/GroundRoadside"}], children=[
        model("ground", "Models/Ground", material="Materials/Ground_Day", order=-1),
        model("road", "Models/Road", material="Materials/Road", order=-1),
        model("grass", "Models/Grass", material="Materials/GrassStatic_Day"),
    ])


def ammo_box():
    return node("ObsBox", components=[{"type": "ObsBox"}, pooled()], children=[
        model("Crate", "Models/ObsBox", position=[0, GROUND_Y, 0])])


def finish_marker():
    return node("Target", components=[{"type": "ObsTarget"}, pooled()], children=[
        model("Gate", "Models/Target", position=[0, GROUND_Y, 0])])


def grenade():
    # The flight and the fuse take 0.7 s; the grenade lies there a moment after it blows.
    return node("Bomb", components=[{"type": "BombItem", "MoveDuration": 0.6, "Distance": 10, "ease": "Linear"},
                                    pooled(True, 1.2)], children=[model("Grenade", "Models/Grenade")])


def effects():
    return {
        "Blood": node("Blood", components=[dict(burst(14, 0.5, 2.5, 0.15, gravity=1), color=[0.7, 0.05, 0.05, 1]),
                                           pooled(True, 1)]),
        "FTEM_Explosion03": node("FTEM_Explosion03", components=[
            dict(burst(40, 0.8, 6, 0.6, gravity=-0.1), color=[1, 0.55, 0.15, 1]), pooled(True, 1.5)]),
        "eff_shoot": node("eff_shoot", components=[dict(burst(6, 0.08, 3, 0.08), color=[1, 0.9, 0.5, 1]),
                                                   pooled(True, 0.2)]),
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
    write("Item/Bomb", grenade())
    for name, tree in effects().items():
        write("Effect/" + name, tree)


if __name__ == "__main__":
    main()
