#!/usr/bin/env python3
"""Writes the game's short sound effects as 16-bit mono WAV files into resources/Sound/.

Each effect is a few synthesized layers (noise bursts, swept tones, clicks) shaped by an
envelope; the noise is seeded per effect, so the files are the same on every run.
Usage: tools/gen_sounds.py [OUTPUT_DIR]   (default: resources/Sound next to this folder)
"""
import math
import random
import struct
import sys
import wave
from pathlib import Path

RATE = 22050


def envelope(t, attack, decay):
    """Linear rise over `attack` seconds, then exponential fall with time constant `decay`."""
    if t < attack:
        return t / attack
    return math.exp(-(t - attack) / decay)


def tone(seconds, f0, f1, attack=0.002, decay=0.05, shape="sine"):
    """A tone sweeping exponentially from f0 to f1 Hz."""
    out, phase, n = [], 0.0, int(seconds * RATE)
    for i in range(n):
        t = i / RATE
        f = f0 * (f1 / f0) ** (i / max(n - 1, 1))
        phase += 2 * math.pi * f / RATE
        wave_value = math.sin(phase) if shape == "sine" else (1.0 if math.sin(phase) >= 0 else -1.0) * 0.6
        out.append(wave_value * envelope(t, attack, decay))
    return out


def noise(seconds, rng, attack=0.001, decay=0.04, smooth=0.0):
    """White noise, optionally low-passed (smooth close to 1 = darker)."""
    out, last = [], 0.0
    for i in range(int(seconds * RATE)):
        t = i / RATE
        last = smooth * last + (1 - smooth) * rng.uniform(-1, 1)
        out.append(last * envelope(t, attack, decay))
    return out


def mix(*layers, at=None):
    """Sums layers, each (gain, samples) starting at its offset in seconds."""
    at = at or [0.0] * len(layers)
    length = max(int(o * RATE) + len(s) for (g, s), o in zip(layers, at))
    out = [0.0] * length
    for (gain, samples), offset in zip(layers, at):
        start = int(offset * RATE)
        for i, v in enumerate(samples):
            out[start + i] += gain * v
    return out


def effects():
    rng = random.Random(20260101)
    return {
        "Fire": mix((0.9, noise(0.12, rng, decay=0.025)), (0.5, tone(0.10, 180, 60, decay=0.03))),
        "ShouQiangFire": mix((0.8, noise(0.10, rng, decay=0.018)), (0.5, tone(0.08, 420, 120, decay=0.02))),
        "PenZiFire": mix((0.9, noise(0.25, rng, decay=0.06, smooth=0.4)), (0.6, tone(0.2, 120, 40, decay=0.05))),
        "Reload": mix((0.6, noise(0.03, rng, decay=0.006)), (0.7, tone(0.05, 1800, 1400, decay=0.01, shape="square")),
                      (0.6, noise(0.03, rng, decay=0.006)), (0.7, tone(0.05, 2200, 1700, decay=0.01, shape="square")),
                      at=[0.0, 0.0, 0.18, 0.18]),
        "Boom": mix((1.0, noise(0.9, rng, attack=0.005, decay=0.25, smooth=0.85)), (0.8, tone(0.8, 90, 30, decay=0.2))),
        "Click": tone(0.05, 1200, 900, decay=0.012),
        "Walk": mix((0.5, noise(0.06, rng, decay=0.015, smooth=0.7)), (0.5, noise(0.06, rng, decay=0.015, smooth=0.7)),
                    at=[0.0, 0.25]),
        "ByAttack": mix((0.8, noise(0.2, rng, decay=0.05, smooth=0.6)), (0.6, tone(0.2, 300, 90, decay=0.06, shape="square"))),
        "CloneGun": mix((0.6, tone(0.08, 660, 660, decay=0.04)), (0.6, tone(0.12, 990, 990, decay=0.06)), at=[0.0, 0.07]),
        "DragGun": tone(0.09, 500, 800, decay=0.03),
        "MergeGun": mix((0.5, tone(0.1, 523, 523, decay=0.05)), (0.5, tone(0.1, 659, 659, decay=0.05)),
                        (0.6, tone(0.25, 784, 784, decay=0.1)), at=[0.0, 0.08, 0.16]),
        # Last, so that the noise of the effects above stays the same.
        "ClipOut": mix((0.7, noise(0.04, rng, decay=0.01, smooth=0.3)), (0.6, tone(0.06, 900, 600, decay=0.015, shape="square"))),
        "ClipIn": mix((0.6, noise(0.03, rng, decay=0.008)), (0.8, tone(0.05, 1500, 1100, decay=0.012, shape="square")),
                      (0.5, tone(0.04, 2400, 2000, decay=0.01, shape="square")), at=[0.0, 0.0, 0.06]),
    }


def write(path, samples):
    peak = max(1e-9, max(abs(v) for v in samples))
    scale = 0.9 * 32767 / peak
    with wave.open(str(path), "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(b"".join(struct.pack("<h", int(v * scale)) for v in samples))


def main():
    target = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).resolve().parent.parent / "resources" / "Sound"
    target.mkdir(parents=True, exist_ok=True)
    for name, samples in effects().items():
        write(target / f"{name}.wav", samples)
        print(f"{target / name}.wav  {len(samples) / RATE:.2f} s")


if __name__ == "__main__":
    main()
