#!/usr/bin/env python3
"""Muzzle Run sprite generator (standard library only).

    python3 tools/gen_art.py                  # writes resources/Texture/**
    python3 tools/gen_art.py --sheet /tmp/s.png   # also a contact sheet of everything

Every sprite is drawn from signed-distance shapes (anti-aliased by distance, so edges are
smooth at any size) and written as 8-bit RGBA PNG with zlib level 9.

House rules, so new art matches:
- One outline colour for everything (OUTLINE, deep indigo), about 2.5 % of the sprite size.
- Light comes from above: a light band along the top of a part, a dark rim along its bottom.
- Soft drop shadow straight down, indigo at low alpha; never a hard black.
- Flat colour bands rather than smooth ramps where it reads the same: the files stay small.
- Nine-slice sprites keep their corners inside the borders written to UI/nineslice.json.

Palette (RGB):
  outline 38,34,60 | metal 84,92,110 (light 132,142,160, dark 54,58,72) | cream 255,248,236
  tiers: grey 176,184,196 | green 92,200,92 | blue 70,150,240 | purple 160,96,230
         orange 255,150,40 | red 236,64,72 | gold 255,204,40   (each with a light and dark)
  buttons: green 110,214,80 | orange 255,168,40 | blue 72,170,250 | gray 176,182,194
  sky 120,214,255 -> 64,120,228 (board backdrop)
"""
import argparse, json, math, os, struct, sys, zlib
from multiprocessing import Pool


def gun_type(level):
    """Weapon type of gun level n (1-based): 0 pistol, 1 automatic rifle, 2 spread gun.
    Matches the gun table's `weapType` column, which cycles the three types."""
    return (level - 1) % 3


def gun_tier(level):
    """Colour tier of gun level n: each tier holds one gun of every type."""
    return (level - 1) // 3


GUN_LEVELS = range(1, 81)
OUTLINE = (38, 34, 60)
SHADOW = (38, 34, 60)
WHITE = (255, 255, 255)
METAL = ((84, 92, 110), (132, 142, 160), (54, 58, 72))  # base, light, dark
DARK = ((60, 62, 80), (96, 100, 122), (36, 36, 52))
TIERS = [  # base, light, dark: grey, green, blue, purple, orange, red, gold
    ((176, 184, 196), (226, 232, 240), (120, 128, 142)),
    ((92, 200, 92), (170, 240, 140), (44, 138, 64)),
    ((70, 150, 240), (150, 206, 255), (40, 90, 180)),
    ((160, 96, 230), (210, 164, 255), (102, 54, 168)),
    ((255, 150, 40), (255, 206, 120), (212, 94, 20)),
    ((236, 64, 72), (255, 140, 136), (166, 30, 52)),
    ((255, 204, 40), (255, 240, 150), (204, 138, 18)),
]
GOLD = TIERS[6]
BUTTONS = {"green": TIERS[1], "orange": TIERS[4], "blue": TIERS[2], "gray": TIERS[0]}

# ---------------------------------------------------------------------------- PNG


def write_png(path, w, h, rgba):
    """rgba: bytes of w*h*4. Tries the None/Sub/Up filters image-wide, keeps the smallest."""
    stride = w * 4
    rows = [rgba[y * stride:(y + 1) * stride] for y in range(h)]
    best = None
    for ftype in (0, 1, 2):
        out = bytearray()
        prev = bytes(stride)
        for row in rows:
            out.append(ftype)
            if ftype == 0:
                out += row
            elif ftype == 1:
                out += bytes(row[:4]) + bytes((a - b) & 255 for a, b in zip(row[4:], row))
            else:
                out += bytes((a - b) & 255 for a, b in zip(row, prev))
            prev = row
        data = zlib.compress(bytes(out), 9)
        if best is None or len(data) < len(best):
            best = data

    def chunk(tag, body):
        return struct.pack(">I", len(body)) + tag + body + struct.pack(">I", zlib.crc32(tag + body))
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
                + chunk(b"IDAT", best) + chunk(b"IEND", b""))

# ---------------------------------------------------------------------------- shapes
# A shape has .d(x, y) -> signed distance in pixels (negative inside) and .bbox.


class Circle:
    def __init__(s, cx, cy, r): s.c, s.r, s.bbox = (cx, cy), r, (cx - r, cy - r, cx + r, cy + r)
    def d(s, x, y): return math.hypot(x - s.c[0], y - s.c[1]) - s.r


class Box:
    """Rounded rectangle from (x0, y0) to (x1, y1), corner radius r."""
    def __init__(s, x0, y0, x1, y1, r=0.0):
        s.cx, s.cy, s.hx, s.hy = (x0 + x1) / 2, (y0 + y1) / 2, abs(x1 - x0) / 2, abs(y1 - y0) / 2
        s.r = min(r, s.hx, s.hy)
        s.bbox = (min(x0, x1), min(y0, y1), max(x0, x1), max(y0, y1))

    def d(s, x, y):
        qx = abs(x - s.cx) - s.hx + s.r
        qy = abs(y - s.cy) - s.hy + s.r
        if qx > 0 and qy > 0:
            return math.sqrt(qx * qx + qy * qy) - s.r
        return max(qx, qy) - s.r


class Poly:
    """Any simple polygon; r > 0 grows it with rounded corners."""
    def __init__(s, pts, r=0.0):
        s.p, s.r = [(float(a), float(b)) for a, b in pts], r
        xs, ys = [p[0] for p in s.p], [p[1] for p in s.p]
        s.bbox = (min(xs) - r, min(ys) - r, max(xs) + r, max(ys) + r)

    def d(s, x, y):
        v = s.p
        best, sign, j = 1e18, 1.0, len(v) - 1
        for i in range(len(v)):
            vix, viy = v[i]
            ex, ey = v[j][0] - vix, v[j][1] - viy
            wx, wy = x - vix, y - viy
            t = (wx * ex + wy * ey) / (ex * ex + ey * ey or 1e-9)
            t = 0.0 if t < 0 else 1.0 if t > 1 else t
            bx, by = wx - ex * t, wy - ey * t
            dd = bx * bx + by * by
            if dd < best:
                best = dd
            c1, c2, c3 = y >= viy, y < v[j][1], ex * wy > ey * wx
            if (c1 and c2 and c3) or not (c1 or c2 or c3):
                sign = -sign
            j = i
        return sign * math.sqrt(best) - s.r


class Seg:
    """Capsule: a segment with round ends, radius r."""
    def __init__(s, ax, ay, bx, by, r):
        s.a, s.b, s.r = (ax, ay), (bx, by), r
        s.bbox = (min(ax, bx) - r, min(ay, by) - r, max(ax, bx) + r, max(ay, by) + r)

    def d(s, x, y):
        (ax, ay), (bx, by) = s.a, s.b
        ex, ey, wx, wy = bx - ax, by - ay, x - ax, y - ay
        t = max(0.0, min(1.0, (wx * ex + wy * ey) / (ex * ex + ey * ey or 1e-9)))
        return math.hypot(wx - ex * t, wy - ey * t) - s.r


class Grow:  # grow (or shrink, negative) by n pixels; also used for outlines
    def __init__(s, sh, n):
        s.sh, s.n = sh, n
        b = sh.bbox
        s.bbox = (b[0] - n, b[1] - n, b[2] + n, b[3] + n)
    def d(s, x, y): return s.sh.d(x, y) - s.n


class Shell:  # a ring of width w along the shape's edge
    def __init__(s, sh, w):
        s.sh, s.w = sh, w / 2
        b = sh.bbox
        s.bbox = (b[0] - s.w, b[1] - s.w, b[2] + s.w, b[3] + s.w)
    def d(s, x, y): return abs(s.sh.d(x, y)) - s.w


class Move:
    def __init__(s, sh, dx, dy):
        s.sh, s.dx, s.dy = sh, dx, dy
        b = sh.bbox
        s.bbox = (b[0] + dx, b[1] + dy, b[2] + dx, b[3] + dy)
    def d(s, x, y): return s.sh.d(x - s.dx, y - s.dy)


class Union:
    def __init__(s, *shs):
        s.shs = shs
        s.bbox = (min(h.bbox[0] for h in shs), min(h.bbox[1] for h in shs),
                  max(h.bbox[2] for h in shs), max(h.bbox[3] for h in shs))
    def d(s, x, y): return min(h.d(x, y) for h in s.shs)


class Inter:  # a inside b; bbox of a
    def __init__(s, a, b): s.a, s.b, s.bbox = a, b, a.bbox
    def d(s, x, y): return max(s.a.d(x, y), s.b.d(x, y))


class Sub:  # a minus b
    def __init__(s, a, b): s.a, s.b, s.bbox = a, b, a.bbox
    def d(s, x, y): return max(s.a.d(x, y), -s.b.d(x, y))


class Xform:
    """Shape drawn in local units, placed by uniform scale k, rotation deg, offset (tx, ty)."""
    def __init__(s, sh, k, deg, tx, ty):
        s.sh, s.k, s.tx, s.ty = sh, k, tx, ty
        s.c, s.s = math.cos(math.radians(deg)), math.sin(math.radians(deg))
        b = sh.bbox
        pts = [s.fwd(x, y) for x in (b[0], b[2]) for y in (b[1], b[3])]
        s.bbox = (min(p[0] for p in pts), min(p[1] for p in pts),
                  max(p[0] for p in pts), max(p[1] for p in pts))

    def fwd(s, x, y):
        return (s.tx + s.k * (x * s.c - y * s.s), s.ty + s.k * (x * s.s + y * s.c))

    def d(s, x, y):
        x, y = (x - s.tx) / s.k, (y - s.ty) / s.k
        return s.sh.d(x * s.c + y * s.s, -x * s.s + y * s.c) * s.k


def star(cx, cy, ro, ri, n=5, rot=-90, r=0.0):
    pts = []
    for i in range(2 * n):
        a = math.radians(rot + i * 180 / n)
        rr = ro if i % 2 == 0 else ri
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    return Poly(pts, r)


def arc(cx, cy, r, w, a0, a1):
    """Ring segment between angles a0..a1 (degrees, clockwise from +x, a1 - a0 < 180)."""
    far = r * 3
    pts = [(cx, cy)] + [(cx + far * math.cos(math.radians(a)), cy + far * math.sin(math.radians(a)))
                        for a in (a0, (a0 + a1) / 2, a1)]
    return Inter(Shell(Circle(cx, cy, r), w), Poly(pts))

# ---------------------------------------------------------------------------- canvas


def vgrad(y0, c0, y1, c1, steps=0):
    """Vertical gradient paint; steps > 0 makes flat bands (smaller files)."""
    def paint(x, y):
        t = max(0.0, min(1.0, (y - y0) / ((y1 - y0) or 1)))
        if steps:
            t = round(t * steps) / steps
        return tuple(a + (b - a) * t for a, b in zip(c0, c1))
    return paint


class Canvas:
    """Premultiplied RGBA floats: colour 0..255 times alpha, alpha 0..1."""
    def __init__(s, w, h):
        s.w, s.h, s.buf = w, h, [0.0] * (w * h * 4)

    def fill(s, sh, paint, alpha=1.0, soft=1.0):
        """Composite `paint` (RGB tuple or f(x, y) -> RGB) over the shape; soft = edge width."""
        x0, y0, x1, y1 = s._clip(sh.bbox, soft)
        buf, w, d, inv = s.buf, s.w, sh.d, 1.0 / soft
        const = not callable(paint)
        r, g, b = paint if const else (0, 0, 0)
        for y in range(y0, y1):
            py, i = y + 0.5, (y * w + x0) * 4
            for x in range(x0, x1):
                t = d(x + 0.5, py) * inv
                if t < 0.5:
                    k = alpha if t <= -0.5 else alpha * (0.5 - t)
                    if not const:
                        r, g, b = paint(x + 0.5, py)
                    m = 1.0 - k
                    buf[i] = r * k + buf[i] * m
                    buf[i + 1] = g * k + buf[i + 1] * m
                    buf[i + 2] = b * k + buf[i + 2] * m
                    buf[i + 3] = k + buf[i + 3] * m
                i += 4

    def silhouette(s, shapes, colour, alpha=1.0, grow=0.0, soft=1.0, dx=0.0, dy=0.0):
        """One flat layer covering the union of shapes (no doubled alpha where they overlap)."""
        mask = {}
        for sh in shapes:
            g = Move(Grow(sh, grow), dx, dy)
            x0, y0, x1, y1 = s._clip(g.bbox, soft)
            for y in range(y0, y1):
                for x in range(x0, x1):
                    t = g.d(x + 0.5, y + 0.5) / soft
                    if t < 0.5:
                        c = 1.0 if t <= -0.5 else 0.5 - t
                        key = y * s.w + x
                        if c > mask.get(key, 0.0):
                            mask[key] = c
        r, g, b = colour
        buf = s.buf
        for key, c in mask.items():
            k, i = c * alpha, key * 4
            m = 1.0 - k
            buf[i] = r * k + buf[i] * m
            buf[i + 1] = g * k + buf[i + 1] * m
            buf[i + 2] = b * k + buf[i + 2] * m
            buf[i + 3] = k + buf[i + 3] * m

    def paste(s, src, ox, oy, size=None):
        """Premultiplied "over" of another canvas at (ox, oy), scaled to `size` px wide."""
        f = src.w / (size or src.w)
        tw, th = int(src.w / f), int(src.h / f)
        for y in range(max(0, -oy), min(th, s.h - oy)):
            srow = int(y * f) * src.w
            for x in range(max(0, -ox), min(tw, s.w - ox)):
                si, di = (srow + int(x * f)) * 4, ((oy + y) * s.w + ox + x) * 4
                a = src.buf[si + 3]
                if a:
                    for k in range(4):
                        s.buf[di + k] = src.buf[si + k] + s.buf[di + k] * (1 - a)

    def _clip(s, b, soft):
        pad = soft + 1
        return (max(0, int(b[0] - pad)), max(0, int(b[1] - pad)),
                min(s.w, int(b[2] + pad) + 1), min(s.h, int(b[3] + pad) + 1))

    def rgba(s):
        out = bytearray(s.w * s.h * 4)
        buf = s.buf
        for i in range(0, len(buf), 4):
            a = buf[i + 3]
            if a > 0.002:
                out[i] = min(255, int(buf[i] / a + 0.5))
                out[i + 1] = min(255, int(buf[i + 1] / a + 0.5))
                out[i + 2] = min(255, int(buf[i + 2] / a + 0.5))
                out[i + 3] = min(255, int(a * 255 + 0.5))
        return bytes(out)


def shade(cv, sh, col, rim=0.18, light=True, size=None):
    """Cel-shaded part: base colour, a dark rim along the bottom, a light band along the top.
    col = (base, light, dark); size = the part's height in pixels (rim and band scale with it)."""
    base, lite, dark = col
    h = size or (sh.bbox[3] - sh.bbox[1])
    cv.fill(sh, base)
    cv.fill(Sub(sh, Move(sh, 0, -max(2.0, h * rim))), dark)
    if light and h > 8:
        band = Sub(Grow(sh, -max(1.5, h * 0.08)), Move(sh, 0, max(2.0, h * 0.22)))
        cv.fill(band, lite)


def sticker(cv, parts, ow, shadow=True):
    """Outline + drop shadow around a list of (shape, colour-triple or callable) parts, then
    the parts themselves, in order. Callables draw themselves: f(cv)."""
    shapes = [p[0] for p in parts if p[0] is not None]
    if shadow:
        cv.silhouette(shapes, SHADOW, alpha=0.28, grow=ow, soft=ow * 0.9, dy=ow * 1.1)
    cv.silhouette(shapes, OUTLINE, grow=ow)
    for sh, col in parts:
        if callable(col):
            col(cv)
        elif isinstance(col[0], tuple):
            shade(cv, sh, col)
        else:
            cv.fill(sh, col)

# ---------------------------------------------------------------------------- guns
# A gun is a list of (shape, colour) in local units: muzzle to +x, y down, about 250 wide.


def gun_parts(kind, tier):
    body = TIERS[tier % 7]
    rank = tier // 7  # 0 plain, 1 stripe, 2 + scope and glow, 3 + gems and sparkles
    trim = GOLD if body is not GOLD else TIERS[5]
    P = []
    if kind == 0:  # pistol: slide over frame, angled grip, round trigger guard
        P += [(Poly([(-52, 0), (-16, 0), (-24, 66), (-62, 66)], 6), DARK),
              (Shell(Box(-22, -2, 14, 34, 14), 6), METAL),
              (Box(-56, -14, 52, 8, 4), METAL),
              (Box(56, -32, 76, -14, 3), DARK),
              (Box(-66, -38, -52, -24, 3), DARK),
              (Box(-62, -36, 64, -8, 6), body),
              (Box(46, -44, 56, -34, 1.5), DARK)]
        P += [(Box(-54 + 7 * i, -32, -50 + 7 * i, -14, 1.5), DARK[0]) for i in range(4)]
        if rank >= 1:
            P += [(Box(-30, -26, 52, -20, 3), trim[0])]
        if rank >= 2:
            P += [(Box(-8, -58, 30, -42, 7), DARK), (Circle(30, -50, 7), TIERS[2][1])]
        if rank >= 3:
            P += [(Poly([(-38, 30), (-32, 24), (-26, 30), (-32, 38)], 1.5), trim[1])]
    elif kind == 1:  # automatic rifle: stock, receiver, handguard, long barrel, curved mag
        P += [(Poly([(-126, -26), (-70, -32), (-70, 8), (-110, 30), (-128, 24)], 6), body),
              (Poly([(-8, 4), (22, 4), (28, 30), (40, 58), (14, 70), (2, 36)], 4), DARK),
              (Poly([(-56, 2), (-32, 2), (-38, 44), (-62, 42)], 4), DARK),
              (Box(88, -22, 128, -10, 2), METAL),
              (Box(122, -26, 136, -6, 2), DARK),
              (Box(-74, -34, 44, 8, 7), body),
              (Box(40, -30, 96, 0, 6), DARK),
              (Box(-40, -44, 18, -34, 2), DARK)]
        P += [(Box(50 + 12 * i, -22, 56 + 12 * i, -8, 2), DARK[1]) for i in range(4)]
        if rank >= 1:
            P += [(Box(-68, -20, 38, -13, 3), trim[0]), (Box(-116, -14, -78, -7, 3), trim[0])]
        if rank >= 2:
            P += [(Box(-46, -72, 24, -50, 10), DARK), (Circle(24, -61, 9), TIERS[2][1]),
                  (Box(-24, -52, -14, -42, 2), DARK)]
        if rank >= 3:
            P += [(Poly([(-96, 2), (-88, -6), (-80, 2), (-88, 12)], 1.5), trim[1])]
    else:  # spread gun: heavy stock, thick barrel over a tube, pump, flared muzzle
        P += [(Poly([(-124, -18), (-64, -26), (-64, 10), (-112, 34), (-128, 26)], 7), body),
              (Poly([(-60, 4), (-36, 4), (-44, 44), (-68, 40)], 4), DARK),
              (Box(4, -4, 100, 8, 5), METAL),
              (Box(4, -30, 110, -8, 4), METAL),
              (Poly([(104, -30), (132, -44), (132, 10), (104, -2)], 3), DARK),
              (Box(-68, -30, 12, 10, 8), body),
              (Box(30, -12, 82, 14, 7), DARK)]
        P += [(Box(38 + 11 * i, -10, 43 + 11 * i, 12, 2), DARK[1]) for i in range(4)]
        if rank >= 1:
            P += [(Box(-62, -16, 6, -10, 3), trim[0])]
            P += [(Box(-106 + 12 * i, -4, -98 + 12 * i, 14, 3), TIERS[5]) for i in range(3)]
        if rank >= 2:
            P += [(Box(-40, -52, 0, -36, 6), DARK), (Circle(0, -44, 6), TIERS[2][1])]
        if rank >= 3:
            P += [(Poly([(-30, -2), (-22, -10), (-14, -2), (-22, 8)], 1.5), trim[1])]
    return P


def draw_gun(level, size=256, tilt=True):
    kind, tier = gun_type(level), gun_tier(level)
    rank, lite = tier // 7, TIERS[tier % 7][1]
    parts = gun_parts(kind, tier)
    # fit: bigger and bolder as the tier rises; the board icon is tilted to fill its square
    deg = -28 if tilt else 0
    grow = 0.80 + 0.16 * min(tier, 26) / 26
    probe = [Xform(sh, 1, deg, 0, 0) for sh, _ in parts]
    x0 = min(p.bbox[0] for p in probe); x1 = max(p.bbox[2] for p in probe)
    y0 = min(p.bbox[1] for p in probe); y1 = max(p.bbox[3] for p in probe)
    ow = size * 0.022
    k = (size - 4 * ow) * grow / max(x1 - x0, y1 - y0)
    tx, ty = size / 2 - k * (x0 + x1) / 2, size / 2 - k * (y0 + y1) / 2 - ow * 0.5
    cv = Canvas(size, size)
    if rank >= 2:  # stepped halo behind high tiers
        c = size / 2
        for r, a in ((0.48, 0.16), (0.40, 0.22), (0.30, 0.3)):
            cv.fill(Circle(c, c, size * r), lite, alpha=a, soft=2)
        if rank >= 3:
            for i in range(8):
                a = math.radians(i * 45 + 22)
                cv.fill(Poly([(c, c), (c + c * math.cos(a - .12), c + c * math.sin(a - .12)),
                              (c + c * math.cos(a + .12), c + c * math.sin(a + .12))]),
                        WHITE, alpha=0.18, soft=2)
    placed = [(Xform(sh, k, deg, tx, ty), col) for sh, col in parts]
    sticker(cv, placed, ow)
    # a white gloss line along the body from the first colour tier upward
    if tier >= 3:
        ln = {0: (-48, -30, 50, -30), 1: (-66, -27, 36, -27), 2: (-60, -24, 6, -24)}[kind]
        cv.fill(Xform(Seg(*ln, 1.6), k, deg, tx, ty), WHITE, alpha=0.7)
    if rank >= 3:  # sparkles
        for sx, sy, sr in ((0.18, 0.2, 0.07), (0.84, 0.78, 0.05), (0.8, 0.16, 0.04)):
            sp = star(size * sx, size * sy, size * sr, size * sr * 0.25, 4, 0)
            cv.silhouette([sp], OUTLINE, grow=ow * 0.6)
            cv.fill(sp, (255, 250, 200))
    return cv


def render_gun(level):
    return level, draw_gun(level, tilt=True).rgba(), draw_gun(level, tilt=False).rgba()

# ---------------------------------------------------------------------------- icons (128)


def icon_canvas(size=128):
    return Canvas(size, size), size * 0.035


def coin(cv, cx, cy, r, ow):
    sticker(cv, [(Circle(cx, cy, r), GOLD), (Shell(Circle(cx, cy, r * 0.7), r * 0.1), GOLD[2]),
                 (star(cx, cy, r * 0.45, r * 0.2, 5, -90, r * 0.04), GOLD[1])], ow)


def icon_coin():
    cv, ow = icon_canvas(); coin(cv, 64, 62, 50, ow); return cv


def icon_diamond():
    cv, ow = icon_canvas()
    cyan = ((80, 210, 255), (190, 245, 255), (40, 140, 220))
    outer = Poly([(22, 46), (42, 22), (86, 22), (106, 46), (64, 108)], 2)
    facets = [(Poly([(22, 46), (106, 46), (64, 108)]), cyan[0]),
              (Poly([(42, 46), (86, 46), (64, 108)]), cyan[2]),
              (Poly([(42, 22), (86, 22), (76, 46), (52, 46)]), cyan[1]),
              (Poly([(30, 44), (42, 28), (48, 44)]), WHITE)]
    sticker(cv, [(outer, cyan[0][:3])] + facets, ow)
    return cv


def icon_bolt():
    cv, ow = icon_canvas()
    bolt = Poly([(74, 8), (26, 70), (58, 70), (46, 120), (102, 52), (68, 52), (86, 8)], 3)
    sticker(cv, [(bolt, GOLD), (Poly([(70, 18), (40, 62), (52, 62)]), GOLD[1])], ow)
    return cv


def crate(cv, x0, y0, x1, y1, ow):
    wood = ((236, 150, 60), (255, 196, 110), (180, 96, 40))
    w = x1 - x0
    parts = [(Box(x0, y0, x1, y1, w * 0.08), wood),
             (Box(x0 - w * 0.04, y0 - w * 0.06, x1 + w * 0.04, y0 + w * 0.16, w * 0.06), TIERS[2]),
             (Box(x0 + w * 0.42, y0 - w * 0.06, x0 + w * 0.58, y1, w * 0.03), METAL)]
    for cx in (x0 + w * 0.1, x1 - w * 0.1):
        parts.append((Circle(cx, y1 - w * 0.1, w * 0.05), METAL[1]))
    parts.append((star(x0 + w / 2, y0 + (y1 - y0) * 0.58, w * 0.2, w * 0.09, 5, -90, 1), GOLD))
    sticker(cv, parts, ow)


def icon_box():
    cv, ow = icon_canvas(); crate(cv, 18, 30, 110, 112, ow); return cv


def icon_settings():
    cv, ow = icon_canvas()
    teeth = [Xform(Box(-9, -50, 9, -30, 4), 1, i * 45, 64, 64) for i in range(8)]
    cog = Sub(Union(Circle(64, 64, 36), *teeth), Circle(64, 64, 14))
    sticker(cv, [(cog, TIERS[0]), (Shell(Circle(64, 64, 24), 5), TIERS[0][2])], ow)
    return cv


def icon_shop():
    cv, ow = icon_canvas()
    cloth = Union(Box(14, 16, 114, 44, 8), *[Circle(26.5 + 25 * i, 44, 12.5) for i in range(4)])
    awning = [(Inter(cloth, Box(14 + 25 * i, 0, 39 + 25 * i, 128)),
               TIERS[5] if i % 2 == 0 else (WHITE, WHITE, (214, 218, 232))) for i in range(4)]
    sticker(cv, [(Box(22, 40, 106, 112, 8), ((255, 236, 200), WHITE, (220, 190, 150))),
                 (Box(50, 70, 78, 112, 4), TIERS[2])] + awning, ow)
    return cv


def icon_wheel():
    cv, ow = icon_canvas()
    cx, cy, r = 64, 68, 48
    wedges = []
    for i in range(8):
        a0, a1 = math.radians(i * 45 - 90), math.radians(i * 45 - 45)
        pts = [(cx, cy)] + [(cx + r * math.cos(a0 + (a1 - a0) * t / 4),
                             cy + r * math.sin(a0 + (a1 - a0) * t / 4)) for t in range(5)]
        wedges.append((Inter(Poly(pts), Circle(cx, cy, r - 1)), TIERS[[5, 6, 1, 2][i % 4]][0]))
    sticker(cv, [(Circle(cx, cy, r), WHITE)] + wedges +
            [(Circle(cx, cy, 10), GOLD), (Poly([(52, 8), (76, 8), (64, 30)], 3), TIERS[5])], ow)
    return cv


def icon_weapon():
    return draw_gun(11, 128, tilt=True)


def icon_task():
    cv, ow = icon_canvas()
    lines = [(Box(46, 50 + 18 * i, 92, 58 + 18 * i, 4), TIERS[0][2]) for i in range(3)]
    checks = [(Seg(32, 54 + 18 * i, 38, 54 + 18 * i, 4), TIERS[1][0]) for i in range(3)]
    sticker(cv, [(Box(20, 18, 108, 118, 10), ((255, 248, 236), WHITE, (220, 200, 170))),
                 (Box(44, 10, 84, 30, 6), TIERS[2])] + lines + checks, ow)
    return cv


def icon_close():
    cv, ow = icon_canvas()
    sticker(cv, [(Circle(64, 64, 50), TIERS[5]), (Seg(44, 44, 84, 84, 9), WHITE),
                 (Seg(84, 44, 44, 84, 9), WHITE)], ow)
    return cv


def speaker(on):
    cv, ow = icon_canvas()
    parts = [(Poly([(20, 48), (40, 48), (66, 24), (66, 104), (40, 80), (20, 80)], 5), TIERS[2])]
    if on:
        parts += [(arc(62, 64, 22, 8, -45, 45), WHITE), (arc(62, 64, 40, 8, -45, 45), WHITE)]
    else:
        parts += [(Seg(80, 48, 108, 80, 6), TIERS[5][0]), (Seg(108, 48, 80, 80, 6), TIERS[5][0])]
    sticker(cv, parts, ow)
    return cv


def phone(on):
    cv, ow = icon_canvas()
    parts = [(Box(42, 18, 86, 110, 10), TIERS[2]), (Box(48, 28, 80, 92, 4), (200, 236, 255))]
    if on:  # buzz lines either side
        parts += [(Seg(64 + sx * off, 46, 64 + sx * off, 82, 3.5), WHITE)
                  for sx in (1, -1) for off in (34, 46)]
    else:
        parts.append((Seg(28, 24, 100, 104, 7), TIERS[5][0]))
    sticker(cv, parts, ow)
    return cv


def icon_delete():
    cv, ow = icon_canvas()
    ribs = [(Box(46 + 14 * i, 50, 54 + 14 * i, 100, 4), TIERS[0][2]) for i in range(3)]
    sticker(cv, [(Poly([(30, 38), (98, 38), (90, 114), (38, 114)], 5), TIERS[0]),
                 (Box(22, 24, 106, 38, 5), TIERS[0][1]), (Box(50, 12, 78, 26, 5), TIERS[0][2])]
            + ribs, ow)
    return cv


def icon_auto_merge():
    cv, ow = icon_canvas()
    green = TIERS[1]
    parts = [(arc(64, 64, 38, 14, 200, 340), green), (Poly([(96, 46), (116, 76), (84, 78)], 2), green),
             (arc(64, 64, 38, 14, 20, 160), TIERS[2]), (Poly([(32, 82), (12, 52), (44, 50)], 2), TIERS[2]),
             (star(64, 64, 20, 9, 4, -90, 1), GOLD)]
    sticker(cv, parts, ow)
    return cv


def icon_double_income():
    cv, ow = icon_canvas()
    coin(cv, 50, 76, 36, ow); coin(cv, 70, 56, 36, ow)
    sticker(cv, [(Poly([(96, 6), (122, 36), (106, 36), (106, 60), (86, 60), (86, 36), (70, 36)], 2),
                  TIERS[1])], ow)
    return cv


def icon_video():
    cv, ow = icon_canvas()
    sticker(cv, [(Box(12, 28, 116, 104, 16), TIERS[3]),
                 (Poly([(52, 46), (86, 66), (52, 86)], 4), WHITE)], ow)
    return cv


def icon_lock():
    cv, ow = icon_canvas()
    sticker(cv, [(Shell(Box(38, 14, 90, 74, 26), 12), METAL),
                 (Box(24, 54, 104, 118, 14), GOLD),
                 (Union(Circle(64, 80, 9), Box(60, 82, 68, 100, 3)), OUTLINE)], ow)
    return cv


def icon_arrow_down():
    cv, ow = icon_canvas()
    sticker(cv, [(Poly([(44, 10), (84, 10), (84, 56), (110, 56), (64, 118), (18, 56), (44, 56)], 5),
                  TIERS[6])], ow)
    return cv


def icon_star(col):
    cv, ow = icon_canvas()
    sticker(cv, [(star(64, 68, 56, 26, 5, -90, 5), col),
                 (star(56, 56, 14, 5, 4, 0), col[1])], ow)
    return cv


def icon_face(happy):
    """The rating panel's faces: a gold smile for "like", a blue frown for "dislike"."""
    cv, ow = icon_canvas()
    dark = (60, 40, 30)
    mouth = arc(64, 62, 30, 8, 20, 160) if happy else arc(64, 112, 30, 8, -160, -20)
    sticker(cv, [(Circle(64, 64, 54), GOLD if happy else TIERS[2]), (Circle(44, 52, 8), dark),
                 (Circle(84, 52, 8), dark), (mouth, dark)], ow)
    return cv


def icon_finger():
    """Guide pointer: a white glove hand, index finger up-left toward the target."""
    cv, ow = Canvas(160, 160), 5
    skin = ((255, 255, 255), (255, 255, 255), (214, 220, 236))
    hand = [(Seg(52, 32, 74, 82, 13), skin),
            (Box(58, 70, 128, 140, 26), skin),
            (Seg(92, 80, 96, 96, 12), skin), (Seg(112, 86, 116, 102, 11), skin),
            (Seg(68, 104, 44, 88, 12), skin),
            (Box(70, 132, 128, 156, 8), TIERS[2])]
    sticker(cv, hand, ow)
    return cv


def icon_gun_item():
    cv = Canvas(256, 256)
    sticker(cv, [(Circle(128, 128, 112), TIERS[2])], 6)
    cv.paste(draw_gun(20, 256, tilt=True), 28, 24, 200)
    return cv

# ---------------------------------------------------------------------------- UI kit
# (canvas, nine-slice borders or None)


def panel(dark=False, size=256):
    cv, r, ow = Canvas(size, size), 44, 6
    face = ((58, 66, 118), (92, 104, 170), (40, 44, 84)) if dark else \
        ((255, 248, 236), (255, 255, 255), (236, 214, 186))
    body = Box(ow + 2, ow + 2, size - ow - 2, size - ow - 10, r)
    cv.silhouette([body], SHADOW, alpha=0.3, grow=ow, soft=4, dy=8)
    cv.silhouette([body], OUTLINE, grow=ow)
    cv.fill(body, face[2])
    cv.fill(Grow(Move(body, 0, -6), -2), face[0])
    cv.fill(Shell(Grow(Move(body, 0, -6), -10), 4), face[1], alpha=0.8)
    b = r + ow + 12
    return cv, [b, b, b, b + 8]


def button(colour, w=360, h=140):
    """Raised button: lip below, face with flat gradient bands, gloss along the top."""
    base, lite, dark = colour
    cv, r, ow = Canvas(w, h), 46, 5
    lip = Box(ow + 2, ow + 12, w - ow - 2, h - ow - 4, r)
    face = Box(ow + 2, ow + 2, w - ow - 2, h - ow - 16, r)
    cv.silhouette([lip], SHADOW, alpha=0.3, grow=ow, soft=4, dy=4)
    cv.silhouette([face, lip], OUTLINE, grow=ow)
    cv.fill(lip, dark)
    cv.fill(face, vgrad(face.bbox[1], lite, face.bbox[3], base, 4))
    cv.fill(Box(ow + 26, ow + 10, w - ow - 26, ow + 30, 10), WHITE, alpha=0.45)
    return cv, [r + ow + 8, r + ow + 4, r + ow + 8, r + ow + 16]


def button_round(size=160):
    cv, ow = Canvas(size, size), 5
    c = size / 2
    lip, face = Circle(c, c + 5, c - ow - 8), Circle(c, c - 3, c - ow - 8)
    cv.silhouette([lip], SHADOW, alpha=0.3, grow=ow, soft=4, dy=4)
    cv.silhouette([face, lip], OUTLINE, grow=ow)
    cv.fill(lip, TIERS[2][2])
    cv.fill(face, vgrad(face.bbox[1], TIERS[2][1], face.bbox[3], TIERS[2][0], 4))
    cv.fill(Inter(Circle(c, c - 3, c - ow - 20), Box(0, 0, size, c - 18)), WHITE, alpha=0.35)
    return cv, None


def cell(highlight=False, size=200):
    cv, r = Canvas(size, size), 32
    slot = Box(8, 8, size - 8, size - 8, r)
    cv.fill(slot, (30, 52, 120), alpha=0.42)
    cv.fill(Sub(slot, Move(slot, 0, 8)), (20, 30, 80), alpha=0.35)  # inner shadow at the top
    cv.fill(Shell(slot, 4), WHITE, alpha=0.55)
    if highlight:
        cv.fill(slot, (255, 230, 90), alpha=0.28)
        cv.fill(Shell(Grow(slot, 1), 9), (255, 220, 60))
        cv.fill(Shell(Grow(slot, 1), 3), WHITE, alpha=0.9)
    return cv, [r + 12] * 4


def bar(fill, w=320, h=48, fill_col=None):
    cv, ow = Canvas(w, h), 4
    rr = h / 2 - ow - 1
    body = Box(ow + 1, ow + 1, w - ow - 1, h - ow - 1, rr)
    if not fill:
        cv.silhouette([body], OUTLINE, grow=ow)
        cv.fill(body, (40, 46, 92))
        cv.fill(Sub(body, Move(body, 0, 6)), (24, 26, 60))
    else:
        top, bottom = (fill_col[1], fill_col[0]) if fill_col else ((160, 245, 110), (60, 180, 60))
        cv.fill(body, vgrad(body.bbox[1], top, body.bbox[3], bottom, 3))
        cv.fill(Box(ow + 12, ow + 5, w - ow - 12, ow + 11, 3), WHITE, alpha=0.55)
    b = int(h / 2)
    return cv, [b, b, b, b]


def header_bg(w=512, h=160):
    cv, ow = Canvas(w, h), 6
    band = Box(ow + 2, -60, w - ow - 2, h - ow - 10, 48)
    cv.silhouette([band], SHADOW, alpha=0.3, soft=4, grow=ow, dy=6)
    cv.silhouette([band], OUTLINE, grow=ow)
    cv.fill(band, vgrad(0, (70, 96, 190), h, (44, 60, 140), 4))
    cv.fill(Box(ow + 30, h - ow - 30, w - ow - 30, h - ow - 22, 4), WHITE, alpha=0.15)
    return cv, [64, 24, 64, 72]


def toggle(on, w=160, h=80):
    cv, ow = Canvas(w, h), 4
    track = Box(ow + 2, ow + 6, w - ow - 2, h - ow - 6, 40)
    knob_x = w - h / 2 - 2 if on else h / 2 + 2
    knob = Circle(knob_x, h / 2, h / 2 - ow - 4)
    cv.silhouette([track, knob], OUTLINE, grow=ow)
    shade(cv, track, TIERS[1] if on else TIERS[0], light=False)
    cv.fill(knob, WHITE)
    cv.fill(Sub(knob, Move(knob, 0, -6)), (210, 216, 232))
    return cv, None


def tips_bg(w=512, h=120):
    cv = Canvas(w, h)
    b = Box(4, 4, w - 4, h - 4, 36)
    cv.fill(b, (28, 26, 52), alpha=0.78)
    cv.fill(Shell(Grow(b, -3), 3), WHITE, alpha=0.25)
    return cv, [44, 44, 44, 44]


def backdrop(w, h, top, bottom, rays=False):
    """Full-screen backdrop: banded vertical gradient, a soft pattern of rounded diamonds."""
    cv = Canvas(w, h)
    cv.fill(Box(-2, -2, w + 2, h + 2), vgrad(0, top, h, bottom, 48))
    if rays:
        cx, cy = w / 2, h * 0.42
        for i in range(12):
            a = math.radians(i * 30)
            cv.fill(Poly([(cx, cy), (cx + 3000 * math.cos(a - .12), cy + 3000 * math.sin(a - .12)),
                          (cx + 3000 * math.cos(a + .12), cy + 3000 * math.sin(a + .12))]),
                    WHITE, alpha=0.08, soft=2)
    step = 120
    for j in range(h // step + 2):
        for i in range(w // step + 2):
            x = i * step + (step / 2 if j % 2 else 0)
            cv.fill(Poly([(x, j * step - 16), (x + 16, j * step), (x, j * step + 16),
                          (x - 16, j * step)], 6), WHITE, alpha=0.09)
    return cv


def loading_bg():
    cv = backdrop(1080, 1920, (255, 196, 90), (236, 90, 110), rays=True)
    cx, cy = 540, 800
    sticker(cv, [(Circle(cx, cy, 300), TIERS[2]), (Shell(Circle(cx, cy, 250), 18), TIERS[2][1])], 14)
    cv.paste(draw_gun(53, 520, tilt=True), cx - 260, cy - 260)
    return cv


def loading_bar(fill, w=640, h=56):
    cv, b = bar(fill, w, h)
    return cv, b


# ---------------------------------------------------------------------------- meta screens


def wheel_disc(size=720):
    """The lucky wheel: six wedges with their edges at multiples of 60 degrees, so the
    wedge centres sit at 90, 30, -30 ... degrees, where the layout puts the prizes."""
    cv, ow = Canvas(size, size), 10
    c, r = size / 2, size / 2 - 26
    colours = [TIERS[5], TIERS[6], TIERS[2], TIERS[1], TIERS[4], TIERS[3]]
    wedges = []
    for i in range(6):
        a0, a1 = math.radians(i * 60), math.radians(i * 60 + 60)
        pts = [(c, c)] + [(c + (r + 4) * math.cos(a0 + (a1 - a0) * t / 8),
                           c + (r + 4) * math.sin(a0 + (a1 - a0) * t / 8)) for t in range(9)]
        wedges.append((Inter(Poly(pts), Circle(c, c, r - 14)), colours[i]))
    sticker(cv, [(Circle(c, c, r), (GOLD[0], GOLD[1], GOLD[2]))] + wedges, ow)
    for i in range(6):  # spokes between the wedges
        a = math.radians(i * 60)
        cv.fill(Seg(c, c, c + (r - 14) * math.cos(a), c + (r - 14) * math.sin(a), 4), WHITE, alpha=0.9)
    for i in range(18):  # bulbs on the rim
        a = math.radians(i * 20 + 10)
        cv.fill(Circle(c + (r - 7) * math.cos(a), c + (r - 7) * math.sin(a), 6), (255, 255, 220))
    cv.fill(Circle(c, c, 62), OUTLINE)
    cv.fill(Circle(c, c, 54), GOLD[0])
    cv.fill(Circle(c, c - 8, 34), GOLD[1], alpha=0.8)
    return cv


def wheel_pointer():
    cv, ow = Canvas(120, 150), 6
    sticker(cv, [(Poly([(20, 20), (100, 20), (60, 132)], 8), TIERS[5]),
                 (Circle(60, 44, 14), WHITE)], ow)
    return cv


def ribbon(w=640, h=150, col=TIERS[5]):
    """Title banner: a band with folded tails."""
    cv, ow = Canvas(w, h), 6
    band = Box(70, 18, w - 70, h - 40, 12)
    tails = [Poly([(12, 52), (96, 52), (96, h - 14), (12, h - 14), (44, (52 + h - 14) / 2)], 4),
             Poly([(w - 12, 52), (w - 96, 52), (w - 96, h - 14), (w - 12, h - 14), (w - 44, (52 + h - 14) / 2)], 4)]
    sticker(cv, [(t, col[2]) for t in tails] + [(band, col)], ow)
    return cv, [110, 40, 110, 50]


def glow(size=512):
    """The merge flash: soft rays and a bright core."""
    cv = Canvas(size, size)
    c = size / 2
    for i in range(12):
        a = math.radians(i * 30)
        a0, a1 = a - 0.09, a + 0.09
        cv.fill(Poly([(c, c), (c + c * math.cos(a0), c + c * math.sin(a0)), (c + c * math.cos(a1), c + c * math.sin(a1))]),
                (255, 240, 150), alpha=0.45, soft=6)
    for k, a in ((c * 0.62, 0.25), (c * 0.45, 0.45), (c * 0.3, 0.8)):
        cv.fill(Circle(c, c, k), (255, 250, 210), alpha=a, soft=8)
    return cv


def arrow_side(left):
    cv, ow = icon_canvas()
    pts = [(96, 14), (96, 114), (22, 64)] if left else [(32, 14), (32, 114), (106, 64)]
    sticker(cv, [(Poly(pts, 8), TIERS[6])], ow)
    return cv


# ---------------------------------------------------------------------------- battle HUD


def icon_heart():
    cv, ow = icon_canvas()
    heart = Union(Circle(44, 50, 28), Circle(84, 50, 28), Poly([(18, 58), (110, 58), (64, 112)], 6))
    sticker(cv, [(heart, TIERS[5]), (Circle(40, 42, 10), TIERS[5][1])], ow)
    return cv


def icon_bullet():
    cv, ow = icon_canvas()
    head = Union(Circle(64, 40, 20), Box(44, 40, 84, 62))
    sticker(cv, [(Box(44, 58, 84, 110, 4), GOLD), (head, ((214, 120, 70), (255, 176, 120), (160, 80, 44))),
                 (Box(40, 102, 88, 118, 4), GOLD[2]), (Box(50, 64, 56, 100, 3), GOLD[1])], ow)
    return cv


def icon_grenade():
    cv, ow = icon_canvas()
    body = Circle(60, 76, 38)
    ribs = [(Box(24, 66 + 16 * i, 96, 70 + 16 * i, 2), TIERS[1][2]) for i in range(-1, 2)]
    sticker(cv, [(body, TIERS[1]), (Box(46, 24, 76, 46, 5), METAL), (Seg(72, 30, 102, 70, 6), METAL[1]),
                 (Shell(Circle(94, 28, 12), 6), METAL[1])] + ribs + [(Circle(46, 62, 8), TIERS[1][1])], ow)
    return cv


def icon_reload():
    cv, ow = icon_canvas()
    col = TIERS[2]
    sticker(cv, [(arc(64, 64, 38, 14, 200, 340), col), (Poly([(96, 46), (116, 76), (84, 78)], 2), col),
                 (arc(64, 64, 38, 14, 20, 160), col), (Poly([(32, 82), (12, 52), (44, 50)], 2), col),
                 (Union(Circle(64, 52, 10), Box(54, 52, 74, 84, 3)), GOLD)], ow)
    return cv


def icon_pause():
    cv, ow = icon_canvas()
    sticker(cv, [(Box(34, 26, 58, 102, 8), (WHITE, WHITE, (214, 220, 236))),
                 (Box(70, 26, 94, 102, 8), (WHITE, WHITE, (214, 220, 236)))], ow)
    return cv


def icon_crosshair(size=160):
    cv, ow = Canvas(size, size), 5
    c = size / 2
    parts = [(Shell(Circle(c, c, size * 0.3), 12), WHITE), (Circle(c, c, 9), TIERS[5][1])]
    for dx, dy in ((0, -1), (0, 1), (-1, 0), (1, 0)):
        parts.append((Seg(c + dx * size * 0.16, c + dy * size * 0.16, c + dx * size * 0.44, c + dy * size * 0.44, 7),
                      WHITE))
    sticker(cv, parts, ow)
    return cv


def button_fire(size=300):
    """The big red shoot button: a raised disc with a lip below."""
    cv, ow = Canvas(size, size), 7
    c = size / 2
    red = TIERS[5]
    lip, face = Circle(c, c + 8, c - ow - 10), Circle(c, c - 4, c - ow - 10)
    cv.silhouette([lip], SHADOW, alpha=0.3, grow=ow, soft=5, dy=6)
    cv.silhouette([face, lip], OUTLINE, grow=ow)
    cv.fill(lip, red[2])
    cv.fill(face, vgrad(face.bbox[1], red[1], face.bbox[3], red[0], 4))
    cv.fill(Inter(Circle(c, c - 4, c - ow - 28), Box(0, 0, size, c - 30)), WHITE, alpha=0.3)
    return cv, None


def level_badge(reached, size=120):
    cv, ow = Canvas(size, size), 5
    c = size / 2
    col = GOLD if reached else TIERS[2]
    sticker(cv, [(Circle(c, c, c - ow - 6), col), (Shell(Circle(c, c, c - ow - 16), 4), col[1])], ow)
    return cv, None


def hit_side(left, w=160, h=512):
    """A red glow along one edge, fading toward the middle of the screen."""
    cv = Canvas(w, h)
    bands = 16
    for i in range(bands):
        reach = w * (1 - i / bands)
        box = Box(-20, -20, reach, h + 20) if left else Box(w - reach, -20, w + 20, h + 20)
        cv.fill(box, (236, 30, 40), alpha=0.085, soft=3)
    return cv, None


def hit_vignette(w=270, h=480):
    """The death overlay: a red frame closing in on a tinted middle."""
    cv = Canvas(w, h)
    cv.fill(Box(-2, -2, w + 2, h + 2), (160, 0, 20), alpha=0.22)
    for i in range(14):
        k = 6 + i * 6
        cv.fill(Sub(Box(-4, -4, w + 4, h + 4), Box(k, k, w - k, h - k, k)), (220, 20, 36), alpha=0.1, soft=4)
    return cv, None


def move_pad(w=560, h=460):
    """The steering pad: a glassy plate with a knob and an arrow to each side."""
    cv = Canvas(w, h)
    plate = Box(8, 8, w - 8, h - 8, 60)
    cv.fill(plate, (28, 26, 52), alpha=0.32)
    cv.fill(Shell(Grow(plate, -4), 5), WHITE, alpha=0.35)
    cx, cy = w / 2, h / 2
    cv.fill(Circle(cx, cy, 70), WHITE, alpha=0.22)
    cv.fill(Shell(Circle(cx, cy, 70), 6), WHITE, alpha=0.6)
    for side in (-1, 1):
        x = cx + side * 170
        pts = [(x + side * 60, cy), (x - side * 10, cy - 62), (x - side * 10, cy + 62)]
        cv.fill(Grow(Poly(pts, 10), 5), OUTLINE, alpha=0.5)
        cv.fill(Poly(pts, 10), (255, 224, 90))
    return cv


def ui_sprites():
    """name -> (canvas, nine-slice borders or None); paths relative to Texture/UI."""
    out = {
        "UI_Icon_01": (icon_coin(), None), "UI_Icon_JB02": (icon_diamond(), None),
        "UI_Icon_JB03": (icon_bolt(), None), "Box_01": (icon_box(), None),
        "panel": panel(), "panel_dark": panel(True),
        "button_round": button_round(), "cell": cell(), "cell_highlight": cell(True),
        "bar_bg": bar(False), "bar_fill": bar(True), "header_bg": header_bg(),
        "background": (backdrop(1080, 1920, (120, 214, 255), (64, 120, 228)), None),
        "icon_settings": (icon_settings(), None), "icon_shop": (icon_shop(), None),
        "icon_wheel": (icon_wheel(), None), "icon_weapon": (icon_weapon(), None),
        "icon_task": (icon_task(), None), "icon_close": (icon_close(), None),
        "icon_sound_on": (speaker(True), None), "icon_sound_off": (speaker(False), None),
        "icon_vibrate_on": (phone(True), None), "icon_vibrate_off": (phone(False), None),
        "icon_delete": (icon_delete(), None), "icon_auto_merge": (icon_auto_merge(), None),
        "icon_double_income": (icon_double_income(), None), "icon_video": (icon_video(), None),
        "icon_lock": (icon_lock(), None), "arrow_down": (icon_arrow_down(), None),
        "toggle_on": toggle(True), "toggle_off": toggle(False), "tips_bg": tips_bg(),
        "loading_bg": (loading_bg(), None), "loading_bar_bg": loading_bar(False),
        "loading_bar_fill": loading_bar(True), "finger": (icon_finger(), None),
        "wheel_disc": (wheel_disc(), None), "wheel_pointer": (wheel_pointer(), None), "ribbon": ribbon(),
        "glow": (glow(), None), "arrow_left": (arrow_side(True), None), "arrow_right": (arrow_side(False), None),
        "ribbon_gold": ribbon(col=TIERS[6]), "ribbon_gray": ribbon(col=((120, 128, 150), (170, 178, 196), (80, 86, 106))),
        "icon_heart": (icon_heart(), None), "icon_bullet": (icon_bullet(), None),
        "icon_grenade": (icon_grenade(), None), "icon_reload": (icon_reload(), None),
        "icon_pause": (icon_pause(), None), "icon_crosshair": (icon_crosshair(), None),
        "button_fire": button_fire(), "level_badge_on": level_badge(True), "level_badge_off": level_badge(False),
        "hit_left": hit_side(True), "hit_right": hit_side(False), "hit_vignette": hit_vignette(),
        "move_pad": (move_pad(), None), "bar_fill_red": bar(True, fill_col=TIERS[5]),
        "bar_fill_gold": bar(True, fill_col=GOLD),
    }
    for name, col in BUTTONS.items():
        out["button_" + name] = button(col)
    return out

# ---------------------------------------------------------------------------- main


def contact_sheet(path, images, cell=136, cols=16):
    """images: list of (w, h, rgba); each scaled to fit a cell, on a checked grey ground."""
    rows = (len(images) + cols - 1) // cols
    W, H = cols * cell, rows * cell
    out = bytearray(W * H * 4)
    for y in range(H):
        for x in range(W):
            v = 200 if ((x // 8) + (y // 8)) % 2 else 224
            out[(y * W + x) * 4:(y * W + x) * 4 + 4] = bytes((v, v, v + 12, 255))
    for n, (w, h, px) in enumerate(images):
        s = min((cell - 8) / w, (cell - 8) / h)
        tw, th = max(1, int(w * s)), max(1, int(h * s))
        ox, oy = (n % cols) * cell + (cell - tw) // 2, (n // cols) * cell + (cell - th) // 2
        for y in range(th):
            for x in range(tw):
                si = (int(y / s) * w + int(x / s)) * 4
                a = px[si + 3] / 255
                if a:
                    di = ((oy + y) * W + ox + x) * 4
                    for k in range(3):
                        out[di + k] = int(px[si + k] * a + out[di + k] * (1 - a))
    write_png(path, W, H, bytes(out))


def mock_screen(path, ui):
    """A rough board screen from the pieces, to judge them together (not shipped)."""
    cv = Canvas(1080, 1920)
    cv.paste(ui["background"][0], 0, 0)
    for x in range(0, 1080, 256):  # the header is a nine-slice; tiles are enough here
        cv.paste(ui["header_bg"][0], x - 40, 0)
    for i, name in enumerate(("UI_Icon_01", "UI_Icon_JB02", "UI_Icon_JB03")):
        cv.paste(ui["bar_bg"][0], 60 + i * 340, 50)
        cv.paste(ui[name][0], 40 + i * 340, 40, 72)
    cv.paste(ui["panel"][0], 60, 300, 960)
    for n in range(12):
        x, y = 110 + (n % 4) * 220, 520 + (n // 4) * 220
        cv.paste(ui["cell_highlight" if n == 5 else "cell"][0], x, y)
        if n < 10:
            cv.paste(draw_gun(1 + n * 7), x + 10, y + 10, 180)
    cv.paste(ui["button_orange"][0], 360, 1260)
    cv.paste(ui["button_green"][0], 360, 1450)
    for i, name in enumerate(("icon_shop", "icon_wheel", "icon_task", "icon_settings")):
        cv.paste(ui["button_round"][0], 40 + i * 270, 1680)
        cv.paste(ui[name][0], 56 + i * 270, 1690)
    cv.paste(ui["finger"][0], 560, 1320)
    write_png(path, 1080, 1920, cv.rgba())


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--out", default=os.path.join(os.path.dirname(__file__), "..", "resources", "Texture"))
    ap.add_argument("--sheet", help="also write a contact sheet of every sprite to this PNG")
    ap.add_argument("-j", "--jobs", type=int, default=4)
    ap.add_argument("--only", choices=("guns", "ui"), help="draw one group only")
    args = ap.parse_args()
    out, sheet = os.path.normpath(args.out), []
    if args.only != "ui":
        with Pool(args.jobs) as pool:
            for lvl, board, side in pool.imap(render_gun, GUN_LEVELS):
                write_png(os.path.join(out, "GunIcon", "gun%d.png" % lvl), 256, 256, board)
                write_png(os.path.join(out, "GunIconForward", "gun%d.png" % lvl), 256, 256, side)
                sheet += [(256, 256, board), (256, 256, side)]
                print("gun", lvl, file=sys.stderr)
    if args.only != "guns":
        item = icon_gun_item().rgba()
        write_png(os.path.join(out, "GunIcon", "1.png"), 256, 256, item)
        sheet.append((256, 256, item))
        slices, ui = {}, ui_sprites()
        for name, (cv, borders) in ui.items():
            px = cv.rgba()
            folder = out if name.startswith("star_") else os.path.join(out, "UI")
            write_png(os.path.join(folder, name + ".png"), cv.w, cv.h, px)
            sheet.append((cv.w, cv.h, px))
            if borders:
                slices[name] = borders
        faces = (("LikeFace", icon_face(True)), ("DisLikeFace", icon_face(False)))
        for name, cv in [(n, icon_star(c)) for n, c in (("star_yellow", GOLD), ("star_gray", TIERS[0]))] + list(faces):
            px = cv.rgba()
            write_png(os.path.join(out, name + ".png"), cv.w, cv.h, px)
            sheet.append((cv.w, cv.h, px))
        with open(os.path.join(out, "UI", "nineslice.json"), "w") as f:
            json.dump(dict(sorted(slices.items())), f, indent=1)
            f.write("\n")
    if args.sheet:
        contact_sheet(args.sheet, sheet)
        if args.only != "guns":
            mock_screen(os.path.splitext(args.sheet)[0] + "_mock.png", ui)


if __name__ == "__main__":
    main()
