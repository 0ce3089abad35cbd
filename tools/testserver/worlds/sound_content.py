#!/usr/bin/env python3
"""The default world's sounds: every effect the client can ask for by name,
the farm's ambience and the music loop, synthesised here from tones, chirps
and noise bursts (no outside recordings), and the sound table the game
settings carry as "audios_info".

Each sound is written as bundle-src/audio/<name>.mp3 (mono, 22050 Hz, a low
constant bit rate, encoded by `lame` from a pipe) beside its side file
<name>.audio.json (its real length, frequency and channels); the start sound
goes to the client's built-in resources/Audio/ instead. The names are
those of the client's sound calls and, for the sounds the client composes
from data ("used_" + a tool, "added_" + a counter, "collected_" + a kind,
"mine_" + a mine tool, an animal's own name, "placed_" + a category), those
of the world's catalogue. WorldNames (app_tests) walks the same names from
the client's side and fails on any without its clip.

Synthesis is seeded and pure Python, and lame runs with fixed options and no
tag carrying a date, so writing again gives the same bytes: pack_bundles.py
(which calls write_world) stays reproducible and --check catches a clip
edited by hand.

Usage: sound_content.py [--world DIR] [--check]
  --check  writes nothing; exits 1 and names the files that would change.
"""

import argparse
import json
import math
import random
import shutil
import subprocess
import sys
from array import array
from pathlib import Path

HERE = Path(__file__).resolve().parent
# The start sound plays at the cold start, long before any bundle is in, so
# it is built into the client (resources/Audio/) rather than the world.
BUILT_IN = ("game_start",)
BUILT_IN_FOLDER = HERE.parents[2] / "resources/Audio"
RATE = 22050
# Effects are short: a low rate keeps the audio bundle (which every farm
# test downloads) small. The loops get a little more.
EFFECT_KBPS = 24
LOOP_KBPS = 32
TAU = 2.0 * math.pi


# --- synthesis ------------------------------------------------------------------------------------

class Track:
    """A mono buffer of float samples that parts are mixed into."""

    def __init__(self, seconds: float):
        self.s = [0.0] * max(1, int(round(seconds * RATE)))

    def add(self, at: float, samples, gain: float = 1.0):
        start = int(round(at * RATE))
        s = self.s
        end = min(len(s), start + len(samples))
        for i in range(max(0, start), end):
            s[i] += samples[i - start] * gain
        return self

    def seconds(self) -> float:
        return len(self.s) / RATE


def envelope(n: int, attack: float, decay: float, release: float = 0.01):
    """Linear attack, exponential decay (time constant `decay`, 0: held),
    linear release at the end, so every part starts and ends at zero."""
    a = max(1, int(attack * RATE))
    r = max(1, int(release * RATE))
    out = [0.0] * n
    for i in range(n):
        v = min(1.0, i / a)
        if decay > 0:
            v *= math.exp(-(i / RATE) / decay)
        if i >= n - r:
            v *= (n - i) / r
        out[i] = v
    return out


def wave(kind: str, phase: float) -> float:
    p = phase - math.floor(phase)
    if kind == "sine":
        return math.sin(TAU * p)
    if kind == "square":
        return 1.0 if p < 0.5 else -1.0
    if kind == "tri":
        return 4.0 * p - 1.0 if p < 0.5 else 3.0 - 4.0 * p
    if kind == "saw":
        return 2.0 * p - 1.0
    raise ValueError(kind)


def tone(freq, seconds, kind="sine", to=None, attack=0.005, decay=0.0, release=0.02, vibrato=(0.0, 0.0),
         harmonics=()):
    """A note gliding from `freq` to `to` (exponentially), with optional
    vibrato (rate Hz, depth as a fraction) and extra sine partials
    [(multiple, gain)]."""
    n = max(1, int(seconds * RATE))
    env = envelope(n, attack, decay, release)
    end = to if to is not None else freq
    rate, depth = vibrato
    out = [0.0] * n
    phase = 0.0
    partials = [0.0] * len(harmonics)
    for i in range(n):
        t = i / n
        f = freq * (end / freq) ** t
        if depth:
            f *= 1.0 + depth * math.sin(TAU * rate * i / RATE)
        phase += f / RATE
        v = wave(kind, phase)
        for k, (multiple, gain) in enumerate(harmonics):
            partials[k] += f * multiple / RATE
            v += gain * math.sin(TAU * partials[k])
        out[i] = v * env[i]
    return out


def noise(rng, seconds, smooth=0.0, attack=0.002, decay=0.0, release=0.02, band=0.0):
    """White noise, low-passed by `smooth` (0..1, higher is darker) and, with
    `band` > 0, high-passed too (a hiss or a crack rather than a rumble)."""
    n = max(1, int(seconds * RATE))
    env = envelope(n, attack, decay, release)
    out = [0.0] * n
    low = 0.0
    slow = 0.0
    for i in range(n):
        x = rng.uniform(-1.0, 1.0)
        low = low * smooth + x * (1.0 - smooth)
        v = low
        if band:
            slow = slow * band + low * (1.0 - band)
            v = (low - slow) * 2.0
        out[i] = v * env[i]
    return out


def am(samples, rate, depth):
    """Tremolo: the amplitude swings by `depth` at `rate` Hz."""
    return [v * (1.0 - depth * 0.5 * (1.0 + math.sin(TAU * rate * i / RATE))) for i, v in enumerate(samples)]


def normalised(track: Track, peak: float):
    top = max(1e-9, max(abs(v) for v in track.s))
    k = peak / top
    return [v * k for v in track.s]


NOTE = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}


def hz(name: str) -> float:
    """"A4" -> 440, "C#5", "Bb3"."""
    semis = NOTE[name[0]]
    rest = name[1:]
    if rest[0] == "#":
        semis, rest = semis + 1, rest[1:]
    elif rest[0] == "b":
        semis, rest = semis - 1, rest[1:]
    return 440.0 * 2.0 ** ((semis + 12 * (int(rest) - 4)) / 12.0)


# --- the families -----------------------------------------------------------------------------------

def arpeggio(notes, step, length, kind="tri", decay=0.25, harmonics=((2, 0.3),), tail=0.3):
    t = Track(step * (len(notes) - 1) + length + tail)
    for k, n in enumerate(notes):
        t.add(step * k, tone(hz(n), length, kind, decay=decay, harmonics=harmonics))
    return t


def chord(notes, at, length, track, kind="tri", gain=0.5, decay=0.4):
    for n in notes:
        track.add(at, tone(hz(n), length, kind, decay=decay, harmonics=((2, 0.25),)), gain)


def ping(freq, length=0.25, decay=0.08):
    """A coin or bell: a bright partial set dying fast."""
    return tone(freq, length, "sine", decay=decay, harmonics=((2.76, 0.5), (5.4, 0.25)))


def pop(freq, length=0.12, to_ratio=0.45):
    return tone(freq, length, "sine", to=freq * to_ratio, decay=length / 3)


def thud(rng, freq, length=0.22):
    t = Track(length + 0.02)
    t.add(0, tone(freq, length, "sine", to=freq * 0.5, decay=length / 4))
    t.add(0, noise(rng, 0.05, smooth=0.6, decay=0.015), 0.5)
    return t


def clank(rng, freq, count=1, gap=0.12):
    t = Track(gap * count + 0.3)
    for k in range(count):
        t.add(gap * k, noise(rng, 0.04, smooth=0.1, decay=0.01, band=0.7), 0.6)
        t.add(gap * k, tone(freq * (1 + 0.07 * k), 0.25, "sine", decay=0.06, harmonics=((2.4, 0.6), (3.9, 0.3))))
    return t


def chop(rng, freq, count=2, gap=0.22):
    t = Track(gap * count + 0.2)
    for k in range(count):
        t.add(gap * k, noise(rng, 0.09, smooth=0.35, decay=0.025, band=0.9))
        t.add(gap * k, tone(freq, 0.1, "sine", to=freq * 0.6, decay=0.03), 0.7)
    return t


def whoosh(rng, seconds, rising=True):
    n = noise(rng, seconds, smooth=0.8, attack=seconds * (0.7 if rising else 0.2), decay=0.0, release=seconds * 0.3)
    return Track(seconds + 0.02).add(0, n)


def sparkle(rng, seconds, low, high, count):
    t = Track(seconds + 0.3)
    for _ in range(count):
        t.add(rng.uniform(0, seconds), ping(rng.uniform(low, high), 0.2, 0.05), 0.6)
    return t


def boom(rng, seconds=0.9):
    t = Track(seconds + 0.05)
    t.add(0, noise(rng, seconds, smooth=0.95, attack=0.004, decay=seconds / 4))
    t.add(0, tone(70, seconds, "sine", to=35, decay=seconds / 4), 0.8)
    t.add(0, noise(rng, 0.06, smooth=0.2, decay=0.02, band=0.6), 0.5)
    return t


def moo(seconds=0.9):
    return Track(seconds + 0.05).add(0, tone(118, seconds, "saw", to=96, attack=0.08, decay=0.0, release=0.2,
                                             vibrato=(5.0, 0.02), harmonics=((1.5, 0.3),)), 0.6)


def cluck(rng):
    t = Track(0.55)
    for k, f in enumerate((820, 700, 980)):
        t.add(k * 0.15, tone(f, 0.07, "square", to=f * 0.7, decay=0.03), 0.4)
        t.add(k * 0.15, noise(rng, 0.03, smooth=0.2, decay=0.01, band=0.5), 0.3)
    return t


def baa(seconds=0.7):
    return Track(seconds + 0.05).add(0, am(tone(270, seconds, "saw", to=240, attack=0.04, release=0.15,
                                                  harmonics=((2, 0.4),)), 9.0, 0.7), 0.6)


def bark(rng):
    t = Track(0.5)
    for k in range(2):
        t.add(k * 0.22, tone(330, 0.12, "saw", to=210, attack=0.004, decay=0.05), 0.6)
        t.add(k * 0.22, noise(rng, 0.1, smooth=0.5, decay=0.04), 0.5)
    return t


def neigh():
    return Track(1.0).add(0, tone(780, 0.9, "saw", to=380, attack=0.03, release=0.2, vibrato=(11.0, 0.06),
                                  harmonics=((1.5, 0.3),)), 0.5)


def squeak():
    t = Track(0.35)
    for k in range(2):
        t.add(k * 0.14, tone(1900, 0.08, "sine", to=2500, decay=0.05), 0.7)
    return t


def horn(freqs, seconds, to_ratio=1.0, kind="square", attack=0.02):
    t = Track(seconds + 0.05)
    for f in freqs:
        t.add(0, tone(f, seconds, kind, to=f * to_ratio, attack=attack, release=0.08), 0.4)
    return t


def engine_loop(rng, seconds, base, pulse, grit):
    """A loop whose partials all complete whole cycles in `seconds`, so its
    end meets its start."""
    n = int(seconds * RATE)
    out = [0.0] * n
    grain = noise(rng, seconds, smooth=0.85, attack=0.0, release=0.0)
    for i in range(n):
        t = i / RATE
        v = wave("saw", base * t) * 0.6 + math.sin(TAU * base * 2 * t) * 0.3
        v *= 0.65 + 0.35 * math.sin(TAU * pulse * t)
        out[i] = v + grain[i] * grit
    # Whole cycles meet at the seam; the noise's short ramps keep it from clicking.
    fade = int(0.005 * RATE)
    for i in range(fade):
        out[i] *= i / fade
        out[n - 1 - i] *= i / fade
    return Track(seconds).add(0, out)


def sound_effects():
    """name -> Track, every effect of the world."""
    rng = random.Random(65)
    fx = {}

    # The user interface.
    fx["ui_click"] = Track(0.06).add(0, tone(1800, 0.035, "square", decay=0.01), 0.5)
    fx["ui_show"] = Track(0.16).add(0, tone(420, 0.14, "tri", to=900, decay=0.1))
    fx["ui_hide"] = Track(0.16).add(0, tone(900, 0.14, "tri", to=420, decay=0.1))
    fx["ui_moving"] = whoosh(rng, 0.22)
    fx["ui_production"] = arpeggio(["E5", "B5"], 0.06, 0.08, "square", decay=0.04, harmonics=(), tail=0.05)

    # Coins and trade.
    coins = Track(0.9)
    for k in range(7):
        coins.add(0.08 * k + rng.uniform(0, 0.03), ping(rng.uniform(2100, 3100)), 0.7)
    fx["spread_coins"] = coins
    fx["added_coins"] = Track(0.35).add(0, ping(2637)).add(0.07, ping(3136))
    order = arpeggio(["C5", "E5", "G5"], 0.09, 0.25, decay=0.2)
    order.add(0.3, ping(2800), 0.5)
    fx["complete_order"] = order
    deal = Track(0.6).add(0, noise(rng, 0.05, smooth=0.1, decay=0.015, band=0.6), 0.6)
    deal.add(0.06, ping(1760, 0.4, 0.12)).add(0.12, ping(2637, 0.4, 0.12))
    fx["dealed"] = deal
    fx["put_goods"] = thud(rng, 260, 0.16)

    # Pops: what lands in the storage, the collections, the counters.
    fx["add_to_inventory"] = Track(0.15).add(0, pop(720))
    fx["add_to_collections"] = Track(0.3).add(0, pop(980)).add(0.05, ping(3520, 0.2, 0.04), 0.5)
    fx["added_xp"] = arpeggio(["G5", "C6", "E6"], 0.05, 0.12, "sine", decay=0.06, harmonics=(), tail=0.05)
    fx["collected_fruit"] = Track(0.2).add(0, tone(660, 0.16, "tri", to=990, decay=0.05))
    rustle = Track(0.3).add(0, noise(rng, 0.18, smooth=0.3, attack=0.03, decay=0.06, band=0.85), 0.6)
    fx["collected_agro"] = rustle.add(0.12, pop(560), 0.8)
    fx["collected"] = Track(0.15).add(0, pop(640))
    fx["production_drop_product"] = Track(0.16).add(0, pop(480, 0.14))
    fx["animal_drop_product"] = Track(0.18).add(0, pop(380, 0.16, 0.6))
    fx["drag_ingredients"] = Track(0.2).add(0, noise(rng, 0.16, smooth=0.5, attack=0.05, band=0.9))
    fx["production_fly"] = whoosh(rng, 0.3).add(0.2, pop(900, 0.1, 1.6), 0.6)
    fx["production_add"] = Track(0.2).add(0, tone(1400, 0.03, "square", decay=0.01), 0.4).add(0.03, pop(600))
    fx["shiporder_drop"] = thud(rng, 190, 0.2)
    fx["fishing_drop"] = Track(0.4).add(0, noise(rng, 0.3, smooth=0.55, decay=0.08)).add(0, pop(420, 0.2, 0.4), 0.6)

    # Animals, each by its own name.
    fx["animal_cow"] = moo()
    fx["animal_chicken"] = cluck(rng)
    fx["animal_sheep"] = baa()
    fx["rareanimal_dog"] = bark(rng)
    fx["rareanimal_horse"] = neigh()
    fx["rareanimal_rabbit"] = squeak()
    fx["ws_get_animal"] = Track(0.45).add(0, squeak().s, 0.7).add(0.15, pop(700), 0.8)
    fx["animal_land"] = thud(rng, 150, 0.25)
    fx["animal_statue_bonus"] = Track(1.3).add(0, tone(196, 1.2, "sine", decay=0.5, harmonics=((2.0, 0.4), (2.9, 0.3))))
    fx["growed_up_fair"] = arpeggio(["C6", "D6", "E6", "G6", "C7"], 0.05, 0.2, "sine", decay=0.1, harmonics=())

    # The truck, the ship and the airship.
    fx["truck_engine"] = engine_loop(rng, 1.0, 46.0, 8.0, 0.25)
    fx["truck_horn"] = horn([349.2, 440.0], 0.45)
    arrive = Track(0.8).add(0, tone(52, 0.6, "saw", to=38, decay=0.3), 0.5)
    fx["truck_arrive"] = arrive.add(0.35, noise(rng, 0.4, smooth=0.1, attack=0.02, decay=0.15, band=0.6), 0.35)
    fx["ship_arrive"] = horn([110.0, 164.8], 1.2, kind="saw", attack=0.1)
    fx["ship_leave"] = horn([110.0, 164.8], 1.2, to_ratio=0.84, kind="saw", attack=0.1)
    fx["dirigible"] = engine_loop(rng, 2.0, 31.0, 12.0, 0.12)

    # Tools, hurdles and the mine.
    fx["used"] = clank(rng, 900)
    fx["used_recipe_axe"] = chop(rng, 300)
    fx["used_material_axe"] = chop(rng, 360, 3, 0.18)
    fx["used_material_pickaxe"] = clank(rng, 1250, 2)
    fx["mine"] = clank(rng, 1100)
    fx["mine_material_pickaxe"] = clank(rng, 1400, 3, 0.1)
    fx["mine_material_dynamite"] = boom(rng)
    # The mine's own tools draw from a generator of their own, so the sounds
    # after them stay as they were.
    mine_rng = random.Random(2116)
    fx["mine_recipe_hammer"] = clank(mine_rng, 1300, 4, 0.12)
    fx["mine_recipe_toolbox"] = clank(mine_rng, 1000, 3, 0.15)
    fx["tree_fall"] = Track(1.1).add(0, tone(140, 0.5, "saw", to=90, attack=0.2, release=0.1,
                                             vibrato=(23.0, 0.08)), 0.25).add(0.5, thud(rng, 90, 0.5).s)
    fx["fishing"] = Track(0.6).add(0, [v for k in range(8) for v in
                                      (tone(2400, 0.02, "square", decay=0.006) + [0.0] * int(0.05 * RATE))], 0.3)

    # Placing things: each kind of thing lands with a sound of its own.
    fx.update(placement_sounds(random.Random(2115)))
    # The placement sounds draw from a stream of their own; the shared one moves
    # on as far as it always has here, so the sounds after them stay as they were.
    for _ in range(PLACEMENT_DRAWS):
        rng.random()

    # Fanfares and rewards.
    fx["leveled_up"] = level_up()
    fx["quest_completed"] = arpeggio(["G4", "C5", "E5", "G5"], 0.12, 0.5, decay=0.3)
    chord(["C5", "E5", "G5"], 0.5, 0.7, fx["quest_completed"], gain=0.3)
    fx["task_completed"] = arpeggio(["E5", "A5"], 0.1, 0.3, "sine", decay=0.12)
    fx["production_completed"] = Track(0.7).add(0, ping(1318, 0.6, 0.2)).add(0.12, ping(1760, 0.5, 0.2), 0.7)
    fx["land_unlocked"] = arpeggio(["C5", "E5", "G5", "C6"], 0.1, 0.4, "square", decay=0.2, harmonics=())
    fx["unlock_outmap"] = sparkle(rng, 0.5, 1800, 4200, 10).add(0, tone(520, 0.5, "tri", to=1040, decay=0.3), 0.6)
    fw = Track(1.6)
    for k in range(3):
        at = 0.4 * k
        fw.add(at, whoosh(rng, 0.25).s, 0.4)
        fw.add(at + 0.25, noise(rng, 0.08, smooth=0.3, decay=0.02), 0.9)
        fw.add(at + 0.3, sparkle(rng, 0.5, 2500, 6000, 6).s, 0.3)
    fx["fireworks"] = fw
    chest = Track(0.9).add(0, tone(220, 0.35, "saw", to=330, attack=0.05, release=0.1, vibrato=(30.0, 0.05)), 0.2)
    fx["chest_opened"] = chest.add(0.3, sparkle(rng, 0.4, 2000, 4000, 8).s)
    hammer = Track(1.0)
    for k in range(3):
        hammer.add(0.15 * k, clank(rng, 700 + 90 * k).s, 0.6)
    fx["storage_upgrade"] = hammer.add(0.5, ping(1568, 0.5, 0.2))
    fx["game_start"] = arpeggio(["C5", "G5", "E5", "C6"], 0.12, 0.35, decay=0.2)
    fx["island_unchained"] = Track(0.7)
    for k in range(6):
        fx["island_unchained"].add(0.07 * k, clank(rng, rng.uniform(1800, 2600)).s, 0.5)
    keys = Track(0.5)
    for k in range(4):
        keys.add(0.06 * k + rng.uniform(0, 0.02), ping(rng.uniform(3200, 4200), 0.2, 0.05), 0.5)
    fx["island_key_exchange"] = keys
    fx["island_reputation_upgrade"] = arpeggio(["D5", "A5", "D6"], 0.12, 0.45, "square", decay=0.22, harmonics=())
    fx["adventure_energy"] = Track(0.3).add(0, tone(300, 0.25, "saw", to=1200, decay=0.15), 0.5)
    fx["adventure_bomb"] = boom(rng, 0.7)
    # An adventure object rebuilt: a few hammer blows and a settling thud,
    # on its own draws so the sounds before it stay as they were.
    build_rng = random.Random(2570)
    construction = Track(0.8)
    for k in range(3):
        construction.add(0.16 * k, knock(build_rng, 520 - 40 * k).s, 0.7)
    fx["anim_construction"] = construction.add(0.5, thud(build_rng, 140).s, 0.6)
    # The island's character at work, looped while it works: an axe in
    # wood, a pick on stone, a shovel in earth; on their own draws.
    work_rng = random.Random(7211)
    axe = Track(0.6)
    axe.add(0.4, knock(work_rng, 330).s, 0.8)
    fx["anim_axe"] = axe
    pick = Track(0.7)
    pick.add(0.45, clank(work_rng, 2300).s, 0.6)
    fx["anim_pick"] = pick
    shovel = Track(0.8)
    shovel.add(0.3, noise(work_rng, 0.3, smooth=0.6, attack=0.02, decay=0.12, band=0.2), 0.5)
    fx["anim_shovel"] = shovel
    # The island's bomb going off: a long boom with a crack on top, on its
    # own draws too.
    blast_rng = random.Random(4093)
    blast = boom(blast_rng, 1.2)
    fx["bomb_explosion"] = blast.add(0.0, noise(blast_rng, 0.12, smooth=0.1, decay=0.05, band=0.4), 0.6)
    return fx


# What the placement sounds once took from the shared stream.
PLACEMENT_DRAWS = 16 * int(0.05 * RATE) + 3 * int(0.03 * RATE)


def knock(rng, freq, count=1, gap=0.09, decay=0.025):
    """Wood struck: a short pitched body under a dry crack."""
    t = Track(gap * (count - 1) + 0.2)
    for k in range(count):
        t.add(gap * k, tone(freq * (1 - 0.06 * k), 0.12, "tri", decay=decay, harmonics=((2.3, 0.4), (4.1, 0.15))), 0.8)
        t.add(gap * k, noise(rng, 0.02, smooth=0.2, decay=0.006, band=0.6), 0.5)
    return t


def placement_sounds(rng):
    """"placed" and "placed_<category>": soft earth for crops and fields, a
    woody knock for trees and fences, a hollow thump for the buildings that
    house or work, metal for machines and storages, a bright tick for
    decorations, a chime for the gift chest."""
    fx = {"placed": thud(rng, 220)}
    # Earth: a dark rustle and a soft plop; a field is raked in, a crop patted down twice.
    earth = Track(0.3).add(0, noise(rng, 0.22, smooth=0.92, attack=0.01, decay=0.07), 0.9)
    fx["placed_field"] = earth.add(0.03, noise(rng, 0.16, smooth=0.5, attack=0.04, decay=0.05, band=0.8), 0.3) \
        .add(0.1, tone(140, 0.15, "sine", to=90, decay=0.04), 0.6)
    crop = Track(0.32)
    for k, f in enumerate((230, 190)):
        crop.add(0.13 * k, noise(rng, 0.1, smooth=0.9, decay=0.03), 0.7)
        crop.add(0.13 * k, tone(f, 0.1, "sine", to=f * 0.55, decay=0.03), 0.5)
    fx["placed_agro"] = crop
    # Wood: a tree's trunk knocks low twice, a fence's slats tap high three times.
    fx["placed_tree"] = knock(rng, 260, 2, 0.13, 0.035)
    fx["placed_fence"] = knock(rng, 720, 3, 0.07)
    # Animals land on straw and say something.
    straw = noise(rng, 0.12, smooth=0.6, decay=0.04, band=0.85)
    fx["placed_animal"] = Track(0.65).add(0, straw, 0.5).add(0, pop(240, 0.15), 0.5).add(0.1, cluck(rng).s, 0.5)
    fx["placed_rareanimal"] = Track(0.45).add(0, straw, 0.5).add(0, pop(300, 0.15), 0.5).add(0.1, squeak().s, 0.5)
    # Hollow wood: a low body with the uneven partials of a box, then a smaller second bump.
    house = Track(0.42)
    house.add(0, tone(110, 0.35, "sine", to=95, decay=0.09, harmonics=((1.52, 0.45), (2.71, 0.25))))
    house.add(0, noise(rng, 0.04, smooth=0.5, decay=0.012), 0.4)
    fx["placed_animalhouse"] = house.add(0.16, tone(150, 0.18, "sine", to=120, decay=0.05, harmonics=((1.52, 0.4),)), 0.5)
    outmap = Track(0.5).add(0, tone(80, 0.45, "sine", to=60, decay=0.12, harmonics=((1.48, 0.5), (2.6, 0.3))))
    fx["placed_outmap"] = outmap.add(0, noise(rng, 0.3, smooth=0.9, decay=0.08), 0.5)
    # Metal: a workshop clanks twice, a machine whirs up into a clank, a storage
    # drops a heavy iron clang onto the ground.
    fx["placed_production"] = clank(rng, 520, 2, 0.1)
    machine = Track(0.45).add(0, am(tone(180, 0.2, "saw", to=420, attack=0.03, release=0.03), 40.0, 0.6), 0.35)
    fx["placed_autobuilding"] = machine.add(0.18, clank(rng, 980).s, 0.8)
    store = Track(0.5).add(0, tone(95, 0.3, "sine", to=60, decay=0.07), 0.8)
    fx["placed_storage"] = store.add(0.02, tone(310, 0.45, "square", decay=0.1, harmonics=((2.9, 0.5), (4.3, 0.3))), 0.25) \
        .add(0.02, noise(rng, 0.05, smooth=0.1, decay=0.015, band=0.7), 0.5)
    # Bright: a decoration ticks, a lasting one ticks up a fifth, a tile taps like stone.
    fx["placed_decoration"] = Track(0.25).add(0, noise(rng, 0.015, smooth=0.0, decay=0.004, band=0.3), 0.6) \
        .add(0, ping(2350, 0.2, 0.04), 0.8)
    fx["placed_decorationlifetime"] = Track(0.35).add(0, ping(1760, 0.2, 0.05), 0.7).add(0.09, ping(2637, 0.22, 0.06), 0.7)
    tile = Track(0.25)
    for k in range(2):
        tile.add(0.08 * k, noise(rng, 0.03, smooth=0.3, decay=0.008, band=0.5), 0.8)
        tile.add(0.08 * k, tone(1150 - 150 * k, 0.05, "square", decay=0.01), 0.25)
    fx["placed_decorationtile"] = tile
    # The gift chest: a little three-note chime.
    chime = Track(0.5)
    for k, n in enumerate(("E6", "G6", "C7")):
        chime.add(0.07 * k, ping(hz(n), 0.3, 0.1), 0.6)
    fx["placed_chestgift"] = chime
    return fx


def level_up():
    t = arpeggio(["C5", "E5", "G5", "C6", "E6"], 0.1, 0.35, "square", decay=0.2, harmonics=(), tail=1.0)
    chord(["C5", "E5", "G5", "C6"], 0.5, 1.1, t, kind="tri", gain=0.35, decay=0.5)
    return t


# --- the loops ----------------------------------------------------------------------------------------

def music():
    """Sixteen seconds at 120 beats a minute: C, A minor, F, G twice, a
    plucked bass, soft chords and a triangle tune; every note dies before the
    loop ends, so its end meets its start."""
    beat = 0.5
    t = Track(16.0)
    bars = [("C3", ["C4", "E4", "G4"]), ("A2", ["A3", "C4", "E4"]), ("F2", ["F3", "A3", "C4"]), ("G2", ["G3", "B3", "D4"])]
    tune = [["E5", "G5", "C6", "G5"], ["A5", "E5", "C5", "E5"], ["F5", "A5", "C6", "A5"], ["G5", "B5", "D6", "B5"],
            ["E5", "D5", "C5", "E5"], ["C5", "E5", "A5", "G5"], ["F5", "E5", "D5", "C5"], ["D5", "G5", "B4", "D5"]]
    for bar in range(8):
        bass, notes = bars[bar % 4]
        at = bar * 4 * beat
        for k in range(4):
            t.add(at + k * beat, tone(hz(bass), 0.45, "tri", decay=0.15), 0.5)
        chord(notes, at, 1.9, t, gain=0.12, decay=0.9)
        for k, note in enumerate(tune[bar]):
            length = 0.45 if bar < 7 or k < 3 else 0.4
            t.add(at + k * beat, tone(hz(note), length, "tri", attack=0.01, decay=0.3, release=0.08), 0.3)
    return t


def ambience(rng):
    """Twelve seconds of the farm: wind that swells twice and birds."""
    seconds = 12.0
    t = Track(seconds)
    n = len(t.s)
    # The wind runs on past the end by a second, and that second is faded into
    # the start, so the loop's end flows into its beginning; the swell makes
    # two whole cycles.
    cross = RATE
    raw = noise(rng, seconds + 1.0, smooth=0.97, attack=0.0, release=0.0)
    wind = raw[:n]
    for i in range(cross):
        k = i / cross
        wind[i] = raw[i] * k + raw[n + i] * (1.0 - k)
    t.add(0, [v * (0.6 + 0.4 * math.sin(TAU * i / (RATE * 6.0))) for i, v in enumerate(wind)], 1.6)
    for _ in range(14):
        at = rng.uniform(0.3, seconds - 1.0)
        base = rng.uniform(2600, 4200)
        for k in range(rng.randint(2, 4)):
            t.add(at + 0.11 * k, tone(base, 0.08, "sine", to=base * rng.uniform(1.2, 1.5), attack=0.01, decay=0.03), 0.25)
    return t


# --- files -------------------------------------------------------------------------------------------

def all_sounds():
    """name -> (samples, kbps)."""
    out = {name: (normalised(track, 0.7), EFFECT_KBPS) for name, track in sound_effects().items()}
    out["music"] = (normalised(music(), 0.5), LOOP_KBPS)
    out["ambience"] = (normalised(ambience(random.Random(2113)), 0.45), LOOP_KBPS)
    for samples, _ in out.values():
        # Every clip starts and ends on silence: a few milliseconds, too short to hear as a dip.
        edge = min(64, len(samples) // 2)
        for i in range(edge):
            samples[i] *= i / edge
            samples[-1 - i] *= i / edge
    return out


def pcm16(samples) -> bytes:
    data = array("h", (max(-32767, min(32767, int(round(v * 32767)))) for v in samples))
    if sys.byteorder != "little":
        data.byteswap()
    return data.tobytes()


def mp3(samples, kbps: int) -> bytes:
    lame = shutil.which("lame")
    if lame is None:
        raise RuntimeError("lame is not installed (scripts/setup installs it)")
    done = subprocess.run([lame, "--quiet", "-r", "-s", "22.05", "--bitwidth", "16", "--signed", "--little-endian",
                           "--resample", "22.05", "-m", "m", "--cbr", "-b", str(kbps), "-q", "5", "--noreplaygain", "-", "-"],
                          input=pcm16(samples), capture_output=True, check=False)
    if done.returncode != 0 or not done.stdout:
        raise RuntimeError("lame failed: " + done.stderr.decode(errors="replace"))
    return done.stdout


def side(samples) -> bytes:
    return (json.dumps({"length": round(len(samples) / RATE, 4), "frequency": RATE, "channels": 1}) + "\n").encode()


def audio_files(world: Path):
    folder = world / "bundle-src/audio"
    files = {}
    sounds = all_sounds()
    seen = {}
    for name, (samples, _) in sorted(sounds.items()):
        # Two names that sound the same would tell the player nothing apart.
        key = pcm16(samples)
        if key in seen:
            raise RuntimeError(f"{name} sounds the same as {seen[key]}")
        seen[key] = name
    for name, (samples, kbps) in sorted(sounds.items()):
        if name in BUILT_IN:
            if world != HERE / "default":
                continue  # the client's own; written once, with the default world
            target = BUILT_IN_FOLDER
        else:
            target = folder
        files[target / f"{name}.mp3"] = mp3(samples, kbps)
        files[target / f"{name}.audio.json"] = side(samples)
    return files


def sound_names():
    return sorted(set(sound_effects()) | {"music", "ambience"})


# --- the sound table ------------------------------------------------------------------------------------

def audios_info():
    """The game settings' "audios_info": the fanfares duck the background
    loop around themselves; the loop plays under the effects, and the sounds
    that repeat often (taps, counters, engines) sit below the rest. Every
    sound starts when it is asked for: the callers time them to what shows."""
    volumes = {"ambience": 0.6, "ui_click": 0.7, "added_coins": 0.6, "added_xp": 0.6, "spread_coins": 0.8,
               "add_to_inventory": 0.8, "add_to_collections": 0.8, "production_fly": 0.7, "truck_engine": 0.5,
               "dirigible": 0.5}
    audios = [{"name_id": name, "delay": 0, "volume": volume} for name, volume in volumes.items()]
    return {"transitions": ["leveled_up", "quest_completed", "land_unlocked"], "audios": audios}


def write_world(world: Path, check: bool):
    """Writes every clip that differs; gives the paths that differ (or would)."""
    files = audio_files(world)
    folder = world / "bundle-src/audio"
    keep = set(files) | {p for p in folder.glob("textassets/**/*")} | {p for p in folder.glob("TextAssets/**/*")}
    stale = sorted(p for p in folder.glob("*.*") if p.is_file() and p not in keep)
    if world == HERE / "default":
        stale += sorted(p for p in BUILT_IN_FOLDER.glob("*.*") if p.is_file() and p not in keep)
    changed = [p for p, data in files.items() if not p.is_file() or p.read_bytes() != data] + stale
    if check:
        return changed
    for path, data in files.items():
        if path in changed:
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_bytes(data)
    for path in stale:
        path.unlink()
    return changed


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--world", type=Path, default=HERE / "default")
    parser.add_argument("--check", action="store_true")
    args = parser.parse_args()
    try:
        changed = write_world(args.world.resolve(), args.check)
    except RuntimeError as error:
        print(f"sound_content: {error}", file=sys.stderr)
        return 2
    for path in changed:
        print(("out of date: " if args.check else "written: ") + str(path))
    return 1 if args.check and changed else 0


if __name__ == "__main__":
    sys.exit(main())
