#!/usr/bin/env python3
"""Muzzle Run low-poly model generator (standard library only).

    python3 tools/gen_models.py            # writes resources/Models/*.json, resources/Materials/*.json
    python3 tools/gen_models.py --list     # prints every model name and its triangle count

Every model is built from convex parts (boxes, prisms, cylinders, cones) with one flat colour
a part, and written in the mesh format the engine loads (docs/models.md): vertices, a palette,
and faces clockwise seen from the front. Faces are turned outward from their part's centre,
so a part's corners may be listed in any order.

House rules, so new models match:
- Units are metres; y up; a model faces +z; guns point along +z with the firing hand at the
  origin; characters and props stand on y = 0.
- Few triangles: an enemy about 150, a gun 40 to 120; thirty enemies must draw in a frame.
- Colours come from the palette below (the sprite generator's tiers for guns), so the board's
  gun icons and the guns in the hand agree.
- Ground and grass are near white: the scene variant's material gives them their colour.
"""
import argparse, json, math, os, random

OUT_MODELS = os.path.join(os.path.dirname(__file__), "..", "resources", "Models")
OUT_MATERIALS = os.path.join(os.path.dirname(__file__), "..", "resources", "Materials")

# The gun tiers of the sprite generator (base colour of each), cycled by tier.
TIER_COLORS = [(176, 184, 196), (92, 200, 92), (70, 150, 240), (160, 96, 230), (255, 150, 40), (236, 64, 72),
               (255, 204, 40)]
GUN_METALS = [(54, 58, 72), (132, 142, 160), (176, 136, 72)]  # gunmetal, steel, bronze: per seven tiers
WOOD = (128, 82, 46)
BLACK = (30, 30, 36)
SKIN = (232, 180, 140)
SKIN_DARK = (176, 118, 80)
WHITE = (245, 245, 245)

GUN_IDS = range(1, 61)
TYPE_NAMES = ["Pistol", "Rifle", "Shotgun"]


def gun_type(gun_id):
    """0 pistol, 1 automatic rifle, 2 spread gun: the gun table's weapType cycles the three."""
    return (gun_id - 1) % 3


def gun_tier(gun_id):
    return (gun_id - 1) // 3


# ---------------------------------------------------------------------------- geometry


def rotate(p, euler):
    """Euler angles in degrees applied z, then x, then y, as the engine does."""
    x, y, z = p
    rx, ry, rz = (math.radians(a) for a in euler)
    x, y = x * math.cos(rz) - y * math.sin(rz), x * math.sin(rz) + y * math.cos(rz)
    y, z = y * math.cos(rx) - z * math.sin(rx), y * math.sin(rx) + z * math.cos(rx)
    x, z = x * math.cos(ry) + z * math.sin(ry), -x * math.sin(ry) + z * math.cos(ry)
    return (x, y, z)


def sub(a, b):
    return (a[0] - b[0], a[1] - b[1], a[2] - b[2])


def cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def dot(a, b):
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]


class Model:
    def __init__(self, name):
        self.name = name
        self.vertices = []
        self.palette = []
        self.faces = []

    def color(self, rgb):
        c = tuple(round(v / 255, 3) for v in rgb)
        if c not in self.palette:
            self.palette.append(c)
        return self.palette.index(c)

    def part(self, points, polygons, rgb, center=(0, 0, 0), euler=(0, 0, 0), outward=None):
        """Adds a convex part: `points` in its own space, `polygons` lists of their indices
        (any winding), placed by rotating by `euler` and moving to `center`. Each polygon is
        turned to face away from the part's middle (or along `outward` when given)."""
        k = self.color(rgb)
        placed = [tuple(c + o for c, o in zip(rotate(p, euler), center)) for p in points]
        middle = tuple(sum(p[i] for p in placed) / len(placed) for i in range(3))
        base = len(self.vertices)
        self.vertices += placed
        for poly in polygons:
            ps = [placed[i] for i in poly]
            fc = tuple(sum(p[i] for p in ps) / len(ps) for i in range(3))
            away = outward if outward else sub(fc, middle)
            n = cross(sub(ps[1], ps[0]), sub(ps[2], ps[0]))
            if dot(n, away) < 0:
                poly = list(reversed(poly))
            for i in range(1, len(poly) - 1):
                self.faces.append([base + poly[0], base + poly[i], base + poly[i + 1], k])

    def box(self, center, size, rgb, euler=(0, 0, 0), top_scale=1.0):
        """A box of `size`, its top face scaled by `top_scale` (a tapered block): one factor,
        or (x, z) factors."""
        sx, sy, sz = (s / 2 for s in size)
        tx, tz = top_scale if isinstance(top_scale, tuple) else (top_scale, top_scale)
        pts = []
        for y in (-sy, sy):
            for x, z in ((-sx, -sz), (sx, -sz), (sx, sz), (-sx, sz)):
                pts.append((x * tx, y, z * tz) if y > 0 else (x, y, z))
        polys = [[0, 1, 2, 3], [4, 5, 6, 7], [0, 1, 5, 4], [1, 2, 6, 5], [2, 3, 7, 6], [3, 0, 4, 7]]
        self.part(pts, polys, rgb, center, euler)

    def cylinder(self, center, radius, length, rgb, axis="z", sides=8, radius2=None, euler=(0, 0, 0)):
        """A prism of `sides` round `axis`, `length` long, narrowing to `radius2` at its far end
        (0: a cone)."""
        r2 = radius if radius2 is None else radius2
        pts = []
        for end, r in ((-length / 2, radius), (length / 2, r2)):
            for s in range(sides):
                a = 2 * math.pi * (s + 0.5) / sides
                u, v = r * math.cos(a), r * math.sin(a)
                pts.append({"x": (end, u, v), "y": (u, end, v), "z": (u, v, end)}[axis])
        polys = [list(range(sides)), list(range(sides, 2 * sides))]
        for s in range(sides):
            t = (s + 1) % sides
            polys.append([s, t, sides + t, sides + s])
        if r2 == 0:  # a cone: drop the collapsed cap and the slivers
            polys = [polys[0]] + [[s, (s + 1) % sides, sides + s] for s in range(sides)]
        self.part(pts, polys, rgb, center, euler)

    def quad(self, corners, rgb, outward):
        """A flat one-sided quad (markings on the ground, banners)."""
        self.part(corners, [[0, 1, 2, 3]], rgb, outward=outward)

    def triangles(self):
        return len(self.faces)

    def json(self):
        r = lambda v: round(v, 4) + 0.0
        return {
            "vertices": [[r(c) for c in v] for v in self.vertices],
            "colors": [list(c) for c in self.palette],
            "faces": self.faces,
        }


# ---------------------------------------------------------------------------- guns


def scaled(rgb, f):
    return tuple(min(255, int(c * f)) for c in rgb)


def gun(gun_id):
    """Guns grow and gain parts with their tier; the type gives the silhouette, the tier's
    colour the accents, every seventh tier a new metal."""
    kind, tier = gun_type(gun_id), gun_tier(gun_id)
    accent = TIER_COLORS[tier % 7]
    metal = GUN_METALS[min(tier // 7, 2)]
    grow = 1 + 0.015 * tier
    m = Model("Gun_%d" % gun_id)
    if kind == 0:  # pistol
        length = 0.26 * grow
        m.box((0, 0.07, 0.09), (0.06, 0.075, length), metal)
        m.box((0, 0.025, 0.1), (0.05, 0.035, length * 0.8), accent)
        m.box((0, -0.06, 0), (0.05, 0.15, 0.07), BLACK if tier < 7 else accent, euler=(15, 0, 0))
        m.box((0, -0.005, 0.05), (0.02, 0.04, 0.05), BLACK)
        muzzle = 0.09 + length / 2
        m.cylinder((0, 0.065, muzzle), 0.018, 0.03, BLACK, sides=6)
        if tier >= 3:
            m.box((0, 0.12, 0.06), (0.03, 0.03, 0.05), BLACK)
        if tier >= 10:
            m.cylinder((0, -0.005, muzzle - 0.05), 0.015, 0.08, accent, sides=6)
        if tier >= 14:
            m.cylinder((0, 0.065, muzzle + 0.05), 0.024, 0.07, metal, sides=6)
            muzzle += 0.07
        fire = (0, 0.065, muzzle + 0.015)
    elif kind == 1:  # automatic rifle
        length = 0.42 * grow
        m.box((0, 0.05, 0.12), (0.07, 0.1, length), metal)
        m.box((0, 0.03, 0.12 + length * 0.45), (0.075, 0.07, length * 0.35), accent)
        barrel = 0.3 * grow
        bz = 0.12 + length / 2 + barrel / 2
        m.cylinder((0, 0.06, bz), 0.016, barrel, BLACK, sides=6)
        m.box((0, -0.06, 0), (0.05, 0.13, 0.06), BLACK, euler=(15, 0, 0))
        m.box((0, 0.03, -0.19), (0.05, 0.1, 0.22), WOOD if tier < 7 else accent, top_scale=0.8)
        if tier >= 14:  # a drum magazine
            m.cylinder((0, -0.08, 0.17), 0.08, 0.07, metal, axis="x", sides=8)
        else:
            m.box((0, -0.08, 0.17), (0.045, 0.14, 0.06), BLACK, euler=(-10, 0, 0))
        if tier >= 3:
            m.cylinder((0, 0.14, 0.12), 0.025, 0.16, BLACK, sides=6)
            m.box((0, 0.11, 0.12), (0.02, 0.03, 0.05), BLACK)
        if tier >= 6:
            m.box((0, 0.06, bz + barrel / 2 + 0.03), (0.04, 0.04, 0.06), accent)
        if tier >= 10:
            m.box((0.045, 0.05, 0.2), (0.02, 0.03, 0.12), accent)
        if tier >= 17:
            m.box((0, 0.105, 0.12 + length * 0.2), (0.078, 0.012, length * 0.5), scaled(accent, 1.2))
        fire = (0, 0.06, bz + barrel / 2 + (0.06 if tier >= 6 else 0))
    else:  # spread gun: a short fat body, thick barrels (two side by side from tier 6), a pump
        length = 0.26 * grow
        m.box((0, 0.05, 0.08), (0.1, 0.13, length), metal)
        barrel = 0.3 * grow
        bz = 0.08 + length / 2 + barrel / 2
        barrels = [(-0.03, 0.08), (0.03, 0.08)] if tier >= 5 else [(0, 0.08)]
        for x, y in barrels:
            m.cylinder((x, y, bz), 0.034, barrel, BLACK, sides=8)
        m.box((0, 0.02, bz - barrel * 0.1), (0.1, 0.07, barrel * 0.45), accent)
        m.box((0, -0.065, 0), (0.06, 0.14, 0.07), BLACK, euler=(18, 0, 0))
        m.box((0, 0.02, -0.19), (0.075, 0.14, 0.22), WOOD if tier < 7 else accent, top_scale=0.85)
        if tier >= 3:
            m.box((0, 0.13, 0.08), (0.025, 0.03, length * 0.9), accent)
        if tier >= 10:
            m.box((0.06, 0.05, 0.08), (0.02, 0.06, 0.14), accent)
        if tier >= 14:
            m.cylinder((0, 0.08, bz + barrel / 2 + 0.03), 0.06, 0.06, metal, sides=8)
        fire = (0, 0.08, bz + barrel / 2 + (0.06 if tier >= 14 else 0))
    return m, fire


# ---------------------------------------------------------------------------- enemy


# Each skin: shirt, trousers, head gear, shoes, skin tone.
SKINS = [
    {"name": "Grunt", "shirt": (96, 120, 64), "pants": (110, 84, 58), "gear": None, "boots": (60, 44, 30), "skin": SKIN},
    {"name": "Trooper", "shirt": (60, 90, 160), "pants": (46, 60, 100), "gear": "helmet", "boots": BLACK, "skin": SKIN},
    {"name": "Bandit", "shirt": (200, 50, 50), "pants": (40, 40, 48), "gear": "bandana", "boots": BLACK, "skin": SKIN_DARK},
    {"name": "Hooded", "shirt": (120, 70, 160), "pants": (60, 44, 80), "gear": "hood", "boots": (40, 36, 44), "skin": SKIN},
    {"name": "Armored", "shirt": (48, 48, 56), "pants": (70, 70, 76), "gear": "visor", "boots": BLACK, "skin": SKIN_DARK},
    {"name": "Brute", "shirt": (230, 190, 50), "pants": (90, 60, 40), "gear": "mask", "boots": (60, 44, 30), "skin": SKIN},
]


def enemy_skin(index):
    """A man about 1.8 m tall, feet on y = 0, facing +z, arms reaching forward to grab."""
    s = SKINS[index]
    m = Model("Enemy1_Skin%d" % index)
    for side in (-1, 1):
        m.box((0.12 * side, 0.42, 0), (0.15, 0.72, 0.17), s["pants"])
        m.box((0.12 * side, 0.05, 0.03), (0.16, 0.1, 0.26), s["boots"])
        m.box((0.3 * side, 1.2, 0.14), (0.12, 0.12, 0.5), s["shirt"], euler=(-12, 0, 0))
        m.box((0.3 * side, 1.15, 0.44), (0.1, 0.1, 0.1), s["skin"])
    m.box((0, 1.12, 0), (0.5, 0.62, 0.28), s["shirt"], top_scale=1.1)
    m.box((0, 0.8, 0), (0.44, 0.08, 0.26), scaled(s["pants"], 0.7))
    m.box((0, 1.47, 0), (0.1, 0.08, 0.1), s["skin"])
    m.box((0, 1.62, 0), (0.26, 0.26, 0.26), s["skin"], top_scale=0.9)
    for side in (-1, 1):  # eyes stand out of the face rather than lie on it
        m.box((0.06 * side, 1.645, 0.14), (0.05, 0.03, 0.02), BLACK)
    gear = s["gear"]
    if gear == "helmet":
        m.box((0, 1.76, -0.01), (0.32, 0.1, 0.32), (90, 100, 80), top_scale=0.75)
    elif gear == "bandana":
        m.box((0, 1.73, 0), (0.28, 0.08, 0.28), (220, 40, 40))
        m.box((0, 1.7, -0.17), (0.06, 0.12, 0.06), (220, 40, 40))
    elif gear == "hood":
        m.box((0, 1.68, -0.03), (0.32, 0.36, 0.28), s["shirt"], top_scale=0.7)
    elif gear == "visor":
        m.box((0, 1.72, 0), (0.3, 0.16, 0.3), (40, 40, 48))
        m.box((0, 1.65, 0.145), (0.24, 0.06, 0.03), (255, 140, 40))
    elif gear == "mask":
        m.box((0, 1.56, 0.14), (0.16, 0.12, 0.06), (70, 80, 70))
        m.cylinder((0, 1.55, 0.19), 0.04, 0.05, (40, 40, 40), sides=6)
    return m


def bomb():
    """The bomb a bomb enemy carries in front of its chest: red sticks, a timer, a fuse."""
    m = Model("Bomb")
    for x in (-0.07, 0, 0.07):
        m.cylinder((x, 0, 0), 0.035, 0.3, (210, 40, 40), axis="y", sides=6)
    m.box((0, 0.02, 0.045), (0.12, 0.08, 0.03), BLACK)
    m.box((0, 0.02, 0.062), (0.08, 0.03, 0.01), (60, 255, 90))
    m.cylinder((0, 0.2, 0), 0.008, 0.1, (240, 220, 120), axis="y", sides=4)
    return m


# ---------------------------------------------------------------------------- props


def ammo_box():
    """An olive crate with brass rounds on top and a yellow band: picked up on the road.
    The band is a slice of its own between two halves of the crate, never laid over it:
    without a depth buffer, overlapping faces would fight."""
    m = Model("ObsBox")
    olive = (92, 110, 60)
    m.box((0, 0.12, 0), (1.0, 0.24, 0.7), olive)
    m.box((0, 0.3, 0), (1.04, 0.12, 0.74), (240, 200, 40))
    m.box((0, 0.48, 0), (1.0, 0.24, 0.7), olive)
    for x in (-0.3, -0.1, 0.1, 0.3):
        m.cylinder((x, 0.7, 0), 0.06, 0.2, (220, 170, 70), axis="y", sides=6)
        m.cylinder((x, 0.85, 0), 0.06, 0.1, (190, 110, 60), axis="y", sides=6, radius2=0)
    return m


def finish_gate():
    """The finish: two posts either side of the road and a chequered banner between them,
    its faces made of the squares themselves."""
    m = Model("Target")
    for x in (-6, 6):
        m.box((x, 2.2, 0), (0.4, 4.4, 0.4), (230, 230, 235))
        m.box((x, 0.15, 0), (0.7, 0.3, 0.7), (200, 60, 60))
    cells, rows = 16, 2
    x0, x1, y0, y1, half = -6.2, 6.2, 3.85, 4.65, 0.1
    w, h = (x1 - x0) / cells, (y1 - y0) / rows
    for i in range(cells):
        for row in range(rows):
            rgb = WHITE if (i + row) % 2 == 0 else (30, 30, 36)
            a, b = x0 + w * i, x0 + w * (i + 1)
            c, d = y0 + h * row, y0 + h * (row + 1)
            for z, out in ((-half, (0, 0, -1)), (half, (0, 0, 1))):
                m.quad([(a, c, z), (b, c, z), (b, d, z), (a, d, z)], rgb, out)
    dark = (30, 30, 36)
    m.quad([(x0, y1, -half), (x1, y1, -half), (x1, y1, half), (x0, y1, half)], dark, (0, 1, 0))
    m.quad([(x0, y0, -half), (x1, y0, -half), (x1, y0, half), (x0, y0, half)], dark, (0, -1, 0))
    return m


GROUND_TOP = 0.52  # the road surface above the tile's origin: where enemies stand


def ground_tile(name="Ground", road_gap=False):
    """A 14 × 14 tile of ground centred on its origin, near white in two shades of 2-metre
    cells (the run shows its speed) for the variant's ground material to colour. With
    `road_gap` it leaves out |x| < 3, where Road lies, so no pixel is drawn twice."""
    m = Model(name)
    y = GROUND_TOP
    for i in range(7):
        for j in range(7):
            x0, z0 = -7 + 2 * i, -7 + 2 * j
            rgb = (240, 240, 240) if (i + j) % 2 else (222, 222, 222)
            spans = [(x0, x0 + 2)]
            if road_gap:
                spans = [(max(a, b0), min(b1, c)) for a, c in spans for b0, b1 in ((-7, -3), (3, 7))
                         if max(a, b0) < min(b1, c)]
            for a, c in spans:
                m.quad([(a, y, z0), (c, y, z0), (c, y, z0 + 2), (a, y, z0 + 2)], rgb, (0, 1, 0))
    return m


def road_strip():
    """The asphalt down the middle of a tile, |x| < 3, with a dashed centre line, a hair
    above the ground (GroundRoadside leaves its place free). Its pieces lie side by side,
    never overlapping, so no order between them matters."""
    m = Model("Road")
    y = GROUND_TOP + 0.005
    asphalt, line = (120, 120, 128), (240, 240, 236)
    for j in range(7):
        z0, z1 = -7 + 2 * j, -5 + 2 * j
        for x0, x1 in ((-3, -1.5), (-1.5, -0.1), (0.1, 1.5), (1.5, 3)):
            m.quad([(x0, y, z0), (x1, y, z0), (x1, y, z1), (x0, y, z1)], asphalt, (0, 1, 0))
        for a, b, rgb in ((z0, z0 + 0.4, asphalt), (z0 + 0.4, z0 + 1.6, line), (z0 + 1.6, z1, asphalt)):
            m.quad([(-0.1, y, a), (0.1, y, a), (0.1, y, b), (-0.1, y, b)], rgb, (0, 1, 0))
    return m


def grass_tufts(seed=7):
    """Tufts of grass on the verges of a tile, the same on every tile."""
    rnd = random.Random(seed)
    m = Model("Grass")
    for _ in range(26):
        side = rnd.choice((-1, 1))
        x = side * rnd.uniform(3.6, 6.8)
        z = rnd.uniform(-6.8, 6.8)
        h = rnd.uniform(0.25, 0.5)
        shade = rnd.uniform(0.85, 1.0)
        m.cylinder((x, GROUND_TOP + h / 2, z), rnd.uniform(0.12, 0.2), h, scaled(WHITE, shade), axis="y", sides=3,
                   radius2=0, euler=(0, rnd.uniform(0, 120), 0))
    return m


def barrel():
    """An oil drum: red staves between two dark hoops, stacked slices rather than hoops laid
    over the drum."""
    m = Model("Barrel")
    red, hoop = (200, 70, 40), (90, 40, 30)
    for y0, y1, rgb, r in ((0, 0.18, red, 0.3), (0.18, 0.24, hoop, 0.31), (0.24, 0.66, red, 0.3),
                           (0.66, 0.72, hoop, 0.31), (0.72, 0.9, red, 0.3)):
        m.cylinder((0, (y0 + y1) / 2, 0), r, y1 - y0, rgb, axis="y", sides=10)
    return m


def barrier():
    """A concrete road barrier, 2 m long, wider at its foot, a red band round its middle."""
    m = Model("Barrier")
    m.box((0, 0.27, 0), (2.0, 0.54, 0.6), (190, 188, 180), top_scale=(1, 0.75))
    m.box((0, 0.6, 0), (2.0, 0.12, 0.45), (230, 60, 50))
    m.box((0, 0.73, 0), (2.0, 0.14, 0.42), (190, 188, 180), top_scale=(1, 0.85))
    return m


def sandbags():
    m = Model("Sandbags")
    for row, (n, y) in enumerate(((4, 0.12), (3, 0.34), (2, 0.56))):
        for i in range(n):
            x = (i - (n - 1) / 2) * 0.5
            m.box((x, y, 0), (0.48, 0.22, 0.36), (190, 170, 120) if (i + row) % 2 else (170, 150, 104), top_scale=0.85)
    return m


def rock(seed=3):
    rnd = random.Random(seed)
    m = Model("Rock")
    m.cylinder((0, 0.3, 0), 0.6, 0.6, (128, 124, 118), axis="y", sides=6, radius2=0.35,
               euler=(rnd.uniform(-8, 8), rnd.uniform(0, 60), rnd.uniform(-8, 8)))
    m.cylinder((0.35, 0.2, 0.2), 0.3, 0.4, (110, 106, 100), axis="y", sides=5, radius2=0.15)
    return m


def tree():
    m = Model("Tree")
    m.cylinder((0, 0.6, 0), 0.15, 1.2, (110, 74, 44), axis="y", sides=6)
    m.cylinder((0, 1.6, 0), 1.0, 1.4, (60, 140, 60), axis="y", sides=7, radius2=0)
    m.cylinder((0, 2.5, 0), 0.75, 1.2, (76, 160, 70), axis="y", sides=7, radius2=0)
    return m


def hands():
    """The player's forearms holding a gun at the origin: right hand on the grip, left under
    the barrel."""
    m = Model("Hands")
    sleeve = (70, 84, 60)
    m.box((0.02, -0.09, -0.02), (0.08, 0.09, 0.1), SKIN)
    m.box((0.08, -0.16, -0.22), (0.11, 0.11, 0.36), sleeve, euler=(-20, -15, 0))
    m.box((-0.01, -0.02, 0.27), (0.09, 0.06, 0.11), SKIN)
    m.box((-0.12, -0.1, 0.1), (0.11, 0.11, 0.4), sleeve, euler=(-15, 35, 0))
    return m


def grenade():
    m = Model("Grenade")
    m.cylinder((0, 0, 0), 0.06, 0.1, (84, 110, 56), axis="y", sides=8)
    m.cylinder((0, 0.065, 0), 0.05, 0.03, (84, 110, 56), axis="y", sides=8, radius2=0.03)
    m.box((0.03, 0.08, 0), (0.02, 0.02, 0.06), (160, 160, 170))
    return m


# ---------------------------------------------------------------------------- materials

# The five battle scene variants by their SceneType names: sky overhead and at the horizon,
# ground, moving grass, still grass.
VARIANTS = {
    "Day": {"sky": (92, 160, 236), "horizon": (200, 228, 250), "ground": (120, 190, 90), "grass": (96, 176, 70)},
    "Night": {"sky": (14, 20, 50), "horizon": (60, 66, 110), "ground": (60, 80, 90), "grass": (50, 80, 70)},
    "Blue": {"sky": (40, 110, 200), "horizon": (150, 200, 240), "ground": (110, 160, 180), "grass": (80, 150, 170)},
    "DongTian": {"sky": (150, 170, 200), "horizon": (225, 232, 242), "ground": (236, 240, 248),
                 "grass": (200, 214, 230)},
    "BangWan": {"sky": (90, 60, 120), "horizon": (250, 160, 90), "ground": (170, 140, 80), "grass": (150, 120, 60)},
}


def unit(rgb):
    return [round(c / 255, 3) for c in rgb]


def materials():
    out = {}
    for name, v in VARIANTS.items():
        out["Sky_" + name] = {"color": unit(v["sky"]), "horizonColor": unit(v["horizon"]), "lit": False}
        out["Ground_" + name] = {"color": unit(v["ground"]), "lit": True}
        out["Grass_" + name] = {"color": unit(v["grass"]), "lit": True}
        out["GrassStatic_" + name] = {"color": unit(scaled(v["grass"], 0.92)), "lit": True}
    out["Road"] = {"color": [1, 1, 1], "lit": True}
    return out


# ---------------------------------------------------------------------------- output


def all_models():
    models = []
    fire_points = {}
    for gun_id in GUN_IDS:
        m, fire = gun(gun_id)
        models.append(m)
        fire_points[gun_id] = fire
    models += [enemy_skin(i) for i in range(len(SKINS))]
    models += [bomb(), ammo_box(), finish_gate(), ground_tile(), ground_tile("GroundRoadside", road_gap=True), road_strip(), grass_tufts(), barrel(), barrier(), sandbags(),
               rock(), tree(), hands(), grenade()]
    return models, fire_points


def write_json(path, data):
    text = json.dumps(data, separators=(",", ":"))
    if os.path.exists(path) and open(path).read() == text:
        return
    with open(path, "w") as f:
        f.write(text)


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--list", action="store_true", help="print every model name, triangle count and gun fire point")
    args = ap.parse_args()
    models, fire_points = all_models()
    if args.list:
        for m in models:
            print("%-16s %4d" % (m.name, m.triangles()))
        for gun_id, p in fire_points.items():
            print("Gun_%d fire point %s" % (gun_id, [round(c, 3) for c in p]))
        return
    os.makedirs(OUT_MODELS, exist_ok=True)
    os.makedirs(OUT_MATERIALS, exist_ok=True)
    for m in models:
        write_json(os.path.join(OUT_MODELS, m.name + ".json"), m.json())
    for name, mat in materials().items():
        write_json(os.path.join(OUT_MATERIALS, name + ".json"), mat)


if __name__ == "__main__":
    main()
