#!/usr/bin/env python3
"""Draws the default world's pictures: ground tiles, buildings, decorations,
icons, avatars, window backgrounds and characters, as simple shapes of our own,
and the farm map's bundle (farm_map): one flat isometric picture per kind the
farm table (farm_content.py) names, crops, zone grass, hurdles, chests,
visitors, shadows, the zone sign, the selection frame, and a template per
category.

Pure Python (zlib only) and deterministic: drawing again writes the same
bytes, so pack_bundles.py (which calls draw_world) stays reproducible and its
--check mode catches a picture edited by hand. Sizes are those the world's
atlas side files cut.

Usage: draw_pictures.py [--world DIR] [--check]
"""

import argparse
import json
import math
import struct
import sys
import zlib
from pathlib import Path

import competition_characters_content
import competition_windows_content
import coop_chat_content
import bank_delivery_content
import coop_event_results_content
import coop_info_content
import fishing_content
import fortune_wheel_content
from skeleton_sheet import cut, opaque_box
import storybook_content
import sanctuary_island_content
import sanctuary_walkers_content
import coop_req_content
import adventure_buildings_content
import adventure_bundles_content
import adventure_list_content
import fortune_wheel_window_content
import storybook_window_content
import sanctuary_animal_orders_content
import holiday_gift_content
import season_finish_content
import draw_icons
import event_hint_content
import coop_event_miles_content
import coop_task_cell_content
import coop_task_board_content
import bank_content
import offer_pack_window_content
import offers_timed_content
import offers_random_content
import farm_content
import outmap_buildings_content
import club_content
import sanctuary_orders_content
import sanctuary_book_content
import season_content
import offer_packs_content
import sanctuary_travel_content

HERE = Path(__file__).resolve().parent


class Canvas:
    """RGBA pixels, row 0 at the top, drawn with source-over blending."""

    def __init__(self, w, h, fill=(0, 0, 0, 0)):
        self.w, self.h = w, h
        self.px = bytearray(bytes(fill) * (w * h))

    def blend(self, x, y, c):
        if not (0 <= x < self.w and 0 <= y < self.h):
            return
        i = (y * self.w + x) * 4
        a = c[3] / 255.0
        if a >= 1.0:
            self.px[i:i + 4] = bytes(c)
            return
        da = self.px[i + 3] / 255.0
        oa = a + da * (1 - a)
        if oa <= 0:
            return
        for k in range(3):
            self.px[i + k] = int(round((c[k] * a + self.px[i + k] * da * (1 - a)) / oa))
        self.px[i + 3] = int(round(oa * 255))

    def shape(self, inside, c, box=None):
        x0, y0, x1, y1 = box or (0, 0, self.w, self.h)
        for y in range(max(0, y0), min(self.h, y1)):
            for x in range(max(0, x0), min(self.w, x1)):
                if inside(x + 0.5, y + 0.5):
                    self.blend(x, y, c)

    def rect(self, x, y, w, h, c):
        self.shape(lambda px, py: True, c, (x, y, x + w, y + h))

    def round_rect(self, x, y, w, h, r, c):
        def inside(px, py):
            cx = min(max(px, x + r), x + w - r)
            cy = min(max(py, y + r), y + h - r)
            return (px - cx) ** 2 + (py - cy) ** 2 <= r * r
        self.shape(inside, c, (x, y, x + w, y + h))

    def ellipse(self, cx, cy, rx, ry, c):
        self.shape(lambda px, py: ((px - cx) / rx) ** 2 + ((py - cy) / ry) ** 2 <= 1.0, c,
                   (int(cx - rx) - 1, int(cy - ry) - 1, int(cx + rx) + 2, int(cy + ry) + 2))

    def polygon(self, points, c):
        def inside(px, py):
            hit = False
            j = len(points) - 1
            for i in range(len(points)):
                xi, yi = points[i]
                xj, yj = points[j]
                if (yi > py) != (yj > py) and px < (xj - xi) * (py - yi) / (yj - yi) + xi:
                    hit = not hit
                j = i
            return hit
        xs = [p[0] for p in points]
        ys = [p[1] for p in points]
        self.shape(inside, c, (int(min(xs)), int(min(ys)), int(max(xs)) + 1, int(max(ys)) + 1))

    def speckle(self, seed, c, density, box=None):
        x0, y0, x1, y1 = box or (0, 0, self.w, self.h)
        state = seed
        for y in range(y0, y1):
            for x in range(x0, x1):
                state = (state * 1103515245 + 12345) & 0x7FFFFFFF
                if (state >> 8) % 1000 < density and self.px[(y * self.w + x) * 4 + 3] > 0:
                    self.blend(x, y, c)

    def paste(self, other, ox, oy):
        for y in range(other.h):
            for x in range(other.w):
                i = (y * other.w + x) * 4
                self.blend(ox + x, oy + y, tuple(other.px[i:i + 4]))

    def png(self):
        raw = b"".join(b"\x00" + bytes(self.px[y * self.w * 4:(y + 1) * self.w * 4]) for y in range(self.h))

        def chunk(kind, data):
            return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
        return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", self.w, self.h, 8, 6, 0, 0, 0)) +
                chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def json_bytes(value):
    """A side file, a template or a list as the world keeps them: indented,
    with a closing newline."""
    return (json.dumps(value, indent=2) + "\n").encode()


def stripes(rect, x, y, w, h, colours, count, **style):
    """`count` bands `w` wide side by side from x, in `colours` by turns (an
    awning, a barrier), drawn by `rect`: a Canvas's, or an icon's with its
    `style` (its rim)."""
    for k in range(count):
        rect(x + k * w, y, w, h, colours[k % len(colours)], **style)


# --- the pictures ------------------------------------------------------------

def grass(w=32, h=32):
    c = Canvas(w, h, (96, 168, 64, 255))
    c.speckle(7, (72, 140, 48, 255), 180)
    c.speckle(11, (130, 196, 86, 255), 90)
    return c


def path_tile():
    c = Canvas(32, 32, (196, 164, 112, 255))
    c.speckle(5, (170, 136, 90, 255), 200)
    c.speckle(9, (222, 196, 150, 255), 80)
    return c


def grass_tuft():
    c = Canvas(16, 16)
    for i, x in enumerate((4, 7, 10, 12)):
        c.polygon([(x - 2, 15), (x + 1, 15), (x + (i % 2) * 2 - 1, 3 + i)], (58, 130 + i * 12, 40, 255))
    return c


def shadow(w, h):
    c = Canvas(w, h)
    c.ellipse(w / 2, h * 0.62, w * 0.45, h * 0.28, (0, 0, 0, 90))
    return c


def user_icon():
    c = Canvas(32, 32)
    c.ellipse(16, 16, 15, 15, (90, 150, 220, 255))
    c.ellipse(16, 12, 6, 6, (250, 224, 190, 255))
    c.ellipse(16, 27, 10, 7, (250, 224, 190, 255))
    return c


def window_background():
    # A parchment panel with a wooden frame; 16 px borders for slicing.
    c = Canvas(64, 64)
    c.round_rect(0, 0, 64, 64, 14, (120, 72, 36, 255))
    c.round_rect(4, 4, 56, 56, 11, (170, 110, 58, 255))
    c.round_rect(8, 8, 48, 48, 8, (250, 236, 200, 255))
    return c


def button():
    c = Canvas(64, 32)
    c.round_rect(0, 0, 64, 32, 10, (40, 110, 30, 255))
    c.round_rect(2, 2, 60, 26, 9, (100, 190, 60, 255))
    c.round_rect(6, 4, 52, 8, 4, (160, 226, 120, 255))
    return c


def slide_farm():
    # Sky over green hills with a red barn: the first slide of the tutorial.
    c = Canvas(96, 54, (150, 200, 240, 255))
    c.ellipse(24, 60, 50, 26, (90, 170, 70, 255))
    c.ellipse(76, 62, 46, 24, (110, 186, 80, 255))
    c.rect(58, 24, 20, 16, (176, 52, 40, 255))
    c.polygon([(56, 25), (68, 14), (80, 25)], (120, 40, 30, 255))
    c.ellipse(14, 10, 6, 6, (252, 226, 90, 255))
    return c


def slide_harbor():
    # A quay with a boat on blue water: the second slide.
    c = Canvas(96, 54, (180, 214, 236, 255))
    c.rect(0, 30, 96, 24, (50, 110, 170, 255))
    c.rect(0, 26, 36, 8, (150, 110, 70, 255))
    c.polygon([(48, 34), (80, 34), (74, 42), (54, 42)], (236, 236, 226, 255))
    c.rect(63, 18, 2, 16, (90, 60, 40, 255))
    c.polygon([(65, 18), (65, 32), (76, 32)], (250, 250, 250, 255))
    return c


def slide_1():
    # The first run's own first slide: a sunrise over ripe wheat rows.
    c = Canvas(96, 54, (246, 196, 140, 255))
    c.ellipse(48, 30, 12, 12, (252, 236, 120, 255))
    c.rect(0, 30, 96, 24, (120, 170, 70, 255))
    for row in range(4):
        c.rect(0, 34 + row * 5, 96, 2, (236, 200, 80, 255))
    c.rect(8, 20, 14, 10, (190, 60, 46, 255))
    c.polygon([(6, 21), (15, 13), (24, 21)], (130, 44, 32, 255))
    return c


def slide_2():
    # Its second: a hen beside a truck by the road, the farm's day ahead.
    c = Canvas(96, 54, (170, 216, 244, 255))
    c.rect(0, 34, 96, 20, (104, 170, 74, 255))
    c.rect(0, 40, 96, 6, (150, 130, 110, 255))
    c.rect(52, 28, 30, 12, (60, 120, 200, 255))
    c.rect(76, 22, 10, 18, (60, 120, 200, 255))
    c.ellipse(58, 42, 4, 4, (40, 40, 40, 255))
    c.ellipse(80, 42, 4, 4, (40, 40, 40, 255))
    c.ellipse(24, 34, 8, 7, (250, 250, 246, 255))
    c.ellipse(30, 27, 4, 4, (250, 250, 246, 255))
    c.polygon([(33, 26), (37, 27), (33, 29)], (240, 170, 40, 255))
    c.ellipse(30, 23, 2, 2, (220, 50, 40, 255))
    return c


def slide_steam():
    # Soft puffs drawn over a slide.
    c = Canvas(32, 32)
    for cx, cy, r in ((10, 22, 7), (17, 14, 8), (23, 7, 6)):
        c.ellipse(cx, cy, r, r, (255, 255, 255, 140))
    return c


def field():
    """The field as the map draws it under its crop and alone once it is
    harvested: ploughed soil on its 2 x 2 tiles with dark furrows along one
    side, so that an empty field stands out from the grass around it."""
    w = d = 2
    c, at, side = iso_frame(w, d, 0, MAP_PPU)
    c.polygon([at(0, 0), at(w, 0), at(w, d), at(0, d)], (140, 96, 56, 255))
    for k in range(1, 8):
        v = d * k / 8
        a, b = at(0.12, v), at(w - 0.12, v)
        c.polygon([(a[0], a[1] - 1), (b[0], b[1] - 1), (b[0], b[1] + 2), (a[0], a[1] + 2)], (96, 62, 34, 255))
    # Taps go by the soil drawn, not by the picture's box: the box's empty
    # lower corners lie over the fields in front, its upper ones over the
    # field behind, and a stroke through a field's middle must find it.
    side["outline"] = [[[0, c.h // 2], [c.w // 2, 0], [c.w, c.h // 2], [c.w // 2, c.h]]]
    return c, side


def barn():
    c = Canvas(64, 64)
    c.rect(10, 28, 44, 32, (180, 40, 36, 255))
    c.polygon([(4, 30), (32, 6), (60, 30)], (110, 70, 50, 255))
    c.polygon([(10, 30), (32, 11), (54, 30)], (140, 90, 60, 255))
    c.rect(24, 40, 16, 20, (240, 230, 210, 255))
    c.rect(26, 42, 12, 18, (120, 30, 26, 255))
    c.polygon([(26, 42), (29, 42), (38, 57), (38, 60), (35, 60), (26, 45)], (240, 230, 210, 255))
    c.polygon([(35, 42), (38, 42), (38, 45), (29, 60), (26, 60), (26, 57)], (240, 230, 210, 255))
    c.rect(14, 34, 8, 6, (250, 240, 160, 255))
    c.rect(42, 34, 8, 6, (250, 240, 160, 255))
    return c


def silo():
    c = Canvas(48, 48)
    c.rect(14, 14, 20, 32, (200, 200, 210, 255))
    for y in range(18, 46, 6):
        c.rect(14, y, 20, 1, (150, 150, 165, 255))
    c.ellipse(24, 14, 10, 8, (90, 120, 170, 255))
    c.rect(22, 2, 4, 6, (70, 90, 130, 255))
    return c


# --- the silo and the barn at their size on the map ----------------------------
# A 3 x 3 footprint, 32 pixels a world unit like the farm map's pictures,
# pivoted at the footprint's centre: the barn a red box under a gable roof
# with its white-crossed door, the silo a tall striped tin with a blue dome.
STORAGE_PPU = 32


def iso_frame(w, d, height, ppu=STORAGE_PPU):
    half = ppu // 2
    ground = (w + d) * half
    c = Canvas((w + d) * ppu, ground + height)

    def at(u, v, lift=0):
        return ((u - v + d) * ppu, ground + height - (u + v) * half - lift)
    side = {"width": c.w, "height": c.h, "pixels_per_unit": ppu, "pivot": [0.5, round((ground / 2) / c.h, 6)]}
    return c, at, side


def barn_on_map():
    w = d = 3
    wall, ridge = 60, 56
    c, at, side = iso_frame(w, d, wall + ridge)
    red, shade_red, roof, roof_dark = (190, 44, 38, 255), (150, 32, 30, 255), (120, 76, 54, 255), (96, 60, 42, 255)
    c.polygon([at(0, d, wall), at(w, d, wall), at(w, d / 2, wall + ridge), at(0, d / 2, wall + ridge)], roof_dark)
    c.polygon([at(0, d, 0), at(0, 0, 0), at(0, 0, wall), at(0, d, wall)], shade_red)
    c.polygon([at(0, 0, 0), at(w, 0, 0), at(w, 0, wall), at(0, 0, wall)], red)
    c.polygon([at(0, 0, wall), at(0, d, wall), at(0, d / 2, wall + ridge)], shade_red)
    c.polygon([at(0, 0, wall), at(w, 0, wall), at(w, d / 2, wall + ridge), at(0, d / 2, wall + ridge)], roof)
    # The door on the front wall, white-framed with its cross.
    white = (245, 236, 220, 255)
    c.polygon([at(1.0, 0, 0), at(2.0, 0, 0), at(2.0, 0, 44), at(1.0, 0, 44)], white)
    c.polygon([at(1.1, 0, 3), at(1.9, 0, 3), at(1.9, 0, 41), at(1.1, 0, 41)], (130, 30, 26, 255))
    for a, b in (((1.1, 3), (1.9, 41)), ((1.9, 3), (1.1, 41))):
        p0, p1 = at(a[0], 0, a[1]), at(b[0], 0, b[1])
        c.polygon([(p0[0] - 2, p0[1]), (p0[0] + 2, p0[1]), (p1[0] + 2, p1[1]), (p1[0] - 2, p1[1])], white)
    # A hay loft window on the gable.
    c.polygon([at(0, 1.2, wall + 12), at(0, 1.8, wall + 12), at(0, 1.8, wall + 30), at(0, 1.2, wall + 30)],
              (250, 230, 150, 255))
    return c, side


def silo_on_map():
    w = d = 3
    height = 150
    c, at, side = iso_frame(w, d, height)
    cx, base = at(w / 2, d / 2, 0)
    rx, ry, tall = 52, 26, 104
    tin, tin_dark = (206, 206, 220, 255), (160, 160, 176, 255)
    c.ellipse(cx, base, rx + 4, ry + 2, (0, 0, 0, 60))
    c.ellipse(cx, base, rx, ry, tin_dark)
    c.rect(int(cx - rx), int(base - tall), 2 * rx, tall, tin)
    c.rect(int(cx - rx), int(base - tall), rx // 2, tall, (226, 226, 236, 255))
    c.rect(int(cx + rx * 0.6), int(base - tall), int(rx * 0.4), tall, tin_dark)
    for y in range(int(base - tall) + 14, int(base), 16):
        c.rect(int(cx - rx), y, 2 * rx, 3, (140, 140, 156, 255))
    c.ellipse(cx, base - tall, rx, ry, (90, 124, 180, 255))
    c.ellipse(cx, base - tall - 14, rx * 0.8, ry + 8, (110, 146, 200, 255))
    c.rect(int(cx - 5), int(base - tall - 44), 10, 16, (70, 90, 130, 255))
    return c, side


# The silo's fill gauge: a gold bar drawn stretched to the fill's height
# from the footprint's centre up, 8 pixels wide at the silo's scale.
def silo_fill():
    c = Canvas(8, 32)
    c.rect(0, 0, 8, 32, (206, 160, 48, 255))
    c.rect(2, 0, 4, 32, (240, 204, 86, 255))
    side = {"width": 8, "height": 32, "pixels_per_unit": STORAGE_PPU, "pivot": [0.5, 0.0]}
    return c, side


def zebra():
    c = Canvas(48, 48)
    c.ellipse(22, 26, 14, 9, (245, 245, 245, 255))
    c.ellipse(37, 16, 6, 5, (245, 245, 245, 255))
    for x in range(12, 34, 5):
        c.rect(x, 18, 2, 16, (30, 30, 30, 255))
    for x in (12, 18, 27, 32):
        c.rect(x, 32, 3, 12, (245, 245, 245, 255))
        c.rect(x, 42, 3, 2, (30, 30, 30, 255))
    c.ellipse(40, 15, 1.5, 1.5, (20, 20, 20, 255))
    return c


def fence():
    c = Canvas(32, 32)
    for x in (4, 14, 24):
        c.polygon([(x, 28), (x + 4, 28), (x + 4, 10), (x + 2, 7), (x, 10)], (200, 160, 110, 255))
    c.rect(2, 13, 28, 3, (170, 130, 80, 255))
    c.rect(2, 21, 28, 3, (170, 130, 80, 255))
    return c


def bench():
    c = Canvas(32, 32)
    c.rect(3, 14, 26, 4, (150, 100, 60, 255))
    c.rect(3, 8, 26, 3, (150, 100, 60, 255))
    for x in (5, 25):
        c.rect(x, 18, 2, 10, (80, 60, 50, 255))
    return c


def flowerbed():
    c = Canvas(32, 32)
    c.ellipse(16, 20, 14, 9, (100, 70, 40, 255))
    for i, (x, y) in enumerate(((9, 18), (16, 15), (23, 18), (12, 23), (20, 23))):
        colour = ((230, 60, 90, 255), (250, 210, 60, 255), (180, 90, 220, 255))[i % 3]
        c.ellipse(x, y, 3, 3, colour)
        c.ellipse(x, y, 1, 1, (255, 250, 220, 255))
    return c


def lamp():
    c = Canvas(32, 32)
    c.rect(15, 10, 2, 20, (60, 60, 70, 255))
    c.ellipse(16, 9, 5, 5, (255, 230, 130, 255))
    c.rect(12, 28, 8, 3, (60, 60, 70, 255))
    return c


def wheat():
    c = Canvas(32, 32)
    for dx in (-6, 0, 6):
        c.rect(15 + dx // 2, 14, 2, 16, (150, 120, 40, 255))
        for k in range(4):
            c.ellipse(16 + dx, 6 + k * 3, 2.5, 2, (236, 196, 70, 255))
    return c


def corn():
    c = Canvas(32, 32)
    c.polygon([(6, 30), (14, 12), (16, 28)], (90, 170, 60, 255))
    c.polygon([(26, 30), (18, 12), (16, 28)], (90, 170, 60, 255))
    c.ellipse(16, 14, 5, 11, (250, 210, 60, 255))
    return c


def egg():
    c = Canvas(32, 32)
    # A brown rim, so the shell shows on a white animal or a white window.
    c.ellipse(16, 18, 11, 14, (150, 110, 70, 255))
    c.ellipse(16, 18, 9, 12, (250, 244, 230, 255))
    c.ellipse(13, 13, 3, 4, (255, 255, 255, 255))
    return c


def coins():
    c = Canvas(32, 32)
    c.ellipse(16, 16, 13, 13, (200, 150, 30, 255))
    c.ellipse(16, 16, 10, 10, (250, 210, 60, 255))
    c.rect(14, 9, 4, 14, (200, 150, 30, 255))
    return c


def ruby():
    c = Canvas(32, 32)
    c.polygon([(16, 3), (29, 13), (16, 29), (3, 13)], (200, 20, 60, 255))
    c.polygon([(16, 3), (22, 13), (16, 18), (10, 13)], (250, 90, 120, 255))
    return c


def star():
    c = Canvas(32, 32)
    points = []
    for k in range(10):
        r = 14 if k % 2 == 0 else 6
        a = -math.pi / 2 + k * math.pi / 5
        points.append((16 + r * math.cos(a), 16 + r * math.sin(a)))
    c.polygon(points, (90, 200, 250, 255))
    return c


def avatar(k):
    c = Canvas(32, 32)
    colours = ((230, 120, 90), (90, 160, 230), (120, 200, 120), (220, 180, 80), (170, 110, 210), (240, 150, 180),
               (100, 200, 200), (200, 100, 100), (150, 150, 150),
               # the start avatars of the world's other players, 4 to 7
               (240, 200, 60), (80, 120, 200), (190, 140, 90), (60, 170, 130),
               # the island's mariner and the balloon seller's winner
               (40, 110, 160), (230, 90, 150))
    r, g, b = colours[k % len(colours)]
    c.round_rect(1, 1, 30, 30, 6, (r, g, b, 255))
    c.ellipse(16, 13, 6, 6, (250, 224, 190, 255))
    c.ellipse(16, 28, 10, 7, (250, 224, 190, 255))
    return c


def unlock_info_fishing():
    # A pier over a pond under a bright sky inside a wooden frame; 8 px borders for slicing.
    c = Canvas(96, 64, (120, 72, 36, 255))
    c.rect(4, 4, 88, 56, (126, 192, 238, 255))
    c.rect(4, 38, 88, 22, (46, 112, 176, 255))
    c.ellipse(78, 14, 6, 6, (252, 226, 90, 255))
    c.rect(10, 34, 40, 5, (150, 104, 60, 255))
    for x in (14, 28, 42):
        c.rect(x, 39, 3, 10, (110, 74, 40, 255))
    return c


def unlock_info_storybook():
    # An open book under an evening sky inside a wooden frame; 8 px borders for slicing.
    c = Canvas(96, 64, (120, 72, 36, 255))
    c.rect(4, 4, 88, 56, (92, 70, 150, 255))
    c.ellipse(20, 14, 5, 5, (246, 240, 210, 255))
    c.polygon([(26, 44), (48, 38), (48, 54), (26, 58)], (244, 236, 214, 255))
    c.polygon([(70, 44), (48, 38), (48, 54), (70, 58)], (232, 222, 196, 255))
    return c


# --- The season quest window's top pictures ---------------------------------------
# Two garland strips behind the window's top edge and four ornaments over it:
# a snowflake, a star, a bell and a fir sprig, in the season's blues and golds.
def season_quest_garland(lights):
    c = Canvas(140, 24)
    c.round_rect(0, 6, 140, 12, 6, (52, 120, 84, 255))
    for k in range(7):
        c.ellipse(10 + k * 20, 18, 4, 5, lights[k % len(lights)])
    return c


def season_quest_ornament(kind):
    c = Canvas(48, 48)
    if kind == "snowflake":
        c.ellipse(24, 24, 21, 21, (70, 130, 210, 255))
        for dx, dy in ((1, 0), (0, 1), (0.7, 0.7), (0.7, -0.7)):
            c.polygon([(24 - 16 * dx - dy, 24 - 16 * dy + dx), (24 - 16 * dx + dy, 24 - 16 * dy - dx),
                       (24 + 16 * dx + dy, 24 + 16 * dy - dx), (24 + 16 * dx - dy, 24 + 16 * dy + dx)],
                      (240, 248, 255, 255))
    elif kind == "star":
        points = []
        for k in range(10):
            r = 21 if k % 2 == 0 else 9
            a = -math.pi / 2 + k * math.pi / 5
            points.append((24 + r * math.cos(a), 25 + r * math.sin(a)))
        c.polygon(points, (250, 206, 60, 255))
    elif kind == "bell":
        c.polygon([(10, 38), (16, 14), (24, 8), (32, 14), (38, 38)], (236, 180, 50, 255))
        c.ellipse(24, 41, 5, 4, (180, 120, 30, 255))
        c.rect(21, 4, 6, 5, (200, 60, 60, 255))
    else:
        c.polygon([(24, 4), (40, 30), (8, 30)], (40, 120, 70, 255))
        c.polygon([(24, 16), (44, 44), (4, 44)], (52, 140, 84, 255))
        c.ellipse(24, 20, 3, 3, (220, 60, 60, 255))
    return c


SEASON_QUEST_PICTURES = {
    "season_quest_top_back_1": lambda: season_quest_garland([(250, 206, 60, 255), (230, 70, 70, 255)]),
    "season_quest_top_back_2": lambda: season_quest_garland([(120, 190, 250, 255), (250, 206, 60, 255)]),
    "season_quest_top_over_1": lambda: season_quest_ornament("snowflake"),
    "season_quest_top_over_2": lambda: season_quest_ornament("star"),
    "season_quest_top_over_3": lambda: season_quest_ornament("bell"),
    "season_quest_top_over_4": lambda: season_quest_ornament("sprig"),
}


def season_quest_pictures(src: Path):
    folder = src / "farm_start/Images/WindowBackgrounds"
    return {folder / f"{name}.png": draw() for name, draw in SEASON_QUEST_PICTURES.items()}


def character(dress, hat=None):
    # A standing figure facing the player: hair or hat, face, dress, feet.
    c = Canvas(48, 64)
    c.round_rect(12, 26, 24, 30, 6, dress)
    c.rect(8, 28, 4, 16, dress)
    c.rect(36, 28, 4, 16, dress)
    c.ellipse(24, 16, 9, 10, (250, 224, 190, 255))
    if hat:
        c.ellipse(24, 8, 16, 4, hat)
        c.rect(16, 1, 16, 8, hat)
    else:
        c.ellipse(24, 9, 10, 5, (120, 70, 40, 255))
    c.ellipse(20, 16, 1.5, 1.5, (40, 30, 30, 255))
    c.ellipse(28, 16, 1.5, 1.5, (40, 30, 30, 255))
    c.rect(16, 56, 6, 7, (80, 60, 50, 255))
    c.rect(26, 56, 6, 7, (80, 60, 50, 255))
    return c


# Each visitor's dress, hair and hat (none for a bare head).
VISITOR_LOOKS = {
    "visitor_maria": ((220, 70, 60, 255), (90, 50, 30, 255), None),
    "visitor_kevin": ((60, 150, 90, 255), (60, 40, 30, 255), (60, 90, 170, 255)),
    "visitor_grace": ((150, 90, 200, 255), (230, 190, 80, 255), None),
    "visitor_abby": ((240, 170, 40, 255), (40, 30, 25, 255), None),
}
# The visitor's clips: name, length in seconds, looping, and the figure's
# pose over time as (time, height scale, lean in degrees). Every clip drives
# both, so each state starts from its own pose whatever played before; the
# figure stands on its feet (its pivot), so the height bobs and the lean
# rocks it there.
VISITOR_CLIPS = [
    # Breathing.
    ("idle", 2.0, True, [(0.0, 1.0, 0.0), (1.0, 1.015, 0.0), (2.0, 1.0, 0.0)]),
    # A step on each foot: down on the footfall, a waddle to its side.
    ("walk", 0.8, True, [(0.0, 1.0, 0.0), (0.2, 0.94, 4.0), (0.4, 1.0, 0.0), (0.6, 0.94, -4.0), (0.8, 1.0, 0.0)]),
    # Up on the toes, rocking hello.
    ("greet", 1.2, False, [(0.0, 1.0, 0.0), (0.3, 1.04, 7.0), (0.6, 1.04, -7.0), (0.9, 1.04, 7.0), (1.2, 1.0, 0.0)]),
    # The wide wave: bigger swings, feet flat.
    ("greet_wave", 1.2, False, [(0.0, 1.0, 0.0), (0.24, 1.0, 12.0), (0.48, 1.0, -12.0), (0.72, 1.0, 12.0),
                                (0.96, 1.0, -12.0), (1.2, 1.0, 0.0)]),
    # Two nods over the bargain.
    ("deal", 1.5, False, [(0.0, 1.0, 0.0), (0.35, 0.95, -10.0), (0.7, 1.0, 0.0), (1.05, 0.95, -10.0),
                          (1.5, 1.0, 0.0)]),
]


def visitor_clip(length, loop, poses):
    def curve(prop, column):
        return {"path": "Sprite", "property": prop,
                "keys": [{"time": pose[0], "value": pose[column]} for pose in poses]}
    return {"length": length, "loop": loop,
            "curves": [curve("localScale.y", 1), curve("localEulerAngles.z", 2)]}


def visitor_figure(dress, hair, hat):
    """A walking neighbour: a figure with a bag, in its own colours."""
    c = Canvas(48, 66)
    c.round_rect(12, 27, 24, 30, 6, dress)
    c.rect(8, 29, 4, 16, dress)
    c.rect(36, 29, 4, 16, dress)
    c.ellipse(24, 17, 9, 10, (250, 224, 190, 255))
    if hat:
        c.ellipse(24, 9, 16, 4, hat)
        c.rect(16, 2, 16, 8, hat)
    else:
        c.ellipse(24, 10, 10, 5, hair)
        c.rect(14, 10, 4, 10, hair)
        c.rect(30, 10, 4, 10, hair)
    c.ellipse(20, 17, 1.5, 1.5, (40, 30, 30, 255))
    c.ellipse(28, 17, 1.5, 1.5, (40, 30, 30, 255))
    c.rect(21, 22, 6, 1, (170, 80, 70, 255))
    # The shopping bag on the arm.
    c.round_rect(36, 40, 10, 12, 2, (190, 150, 90, 255))
    c.rect(16, 57, 6, 8, (80, 60, 50, 255))
    c.rect(26, 57, 6, 8, (80, 60, 50, 255))
    return c


def visitor_ready_mark():
    c = Canvas(24, 24)
    c.ellipse(12, 12, 11, 11, (60, 150, 40, 255))
    c.polygon([(5, 12), (8, 9), (11, 13), (17, 5), (20, 8), (11, 18)], (255, 255, 255, 255))
    return c, {"width": 24, "height": 24, "pixels_per_unit": MAP_PPU, "pivot": [0.5, 0.5]}


def atlas(size, cells):
    """cells: (x, y_from_bottom, picture) with the atlas' bottom-left origin."""
    c = Canvas(*size)
    for x, y, picture in cells:
        c.paste(picture, x, size[1] - y - picture.h)
    return c


def avatar_atlas(folder):
    side = json.loads((folder / "avatar_icons.atlas.json").read_text())
    cells = []
    for k, sprite in enumerate(side["sprites"]):
        x, y, _, _ = sprite["rect"]
        cells.append((int(x), int(y), avatar(k)))
    return atlas((side["width"], side["height"]), cells)


# --- the farm map ------------------------------------------------------------

MAP_PPU = 32          # a tile, 2 world units wide, is 64 pixels
GRASS_PPU = 16        # zone covers are large; half the detail is enough


def shade(colour, factor):
    return tuple(max(0, min(255, int(c * factor))) for c in colour[:3]) + (255,)


def iso_box(w, d, wall, colours, ppu=MAP_PPU):
    """A box standing on a w x d footprint; its pivot is the footprint centre.

    In tile-corner units (u along X, v along Y) a corner lies at screen
    x = u - v, y = (u + v) / 2 upwards; the picture spans x from -d to w.
    """
    half = ppu // 2
    width = (w + d) * ppu
    ground = (w + d) * half
    c = Canvas(width, ground + wall)

    def at(u, v, lift):
        return ((u - v + d) * ppu, ground + wall - (u + v) * half - lift)
    top, left, right = colours
    if wall > 0:
        c.polygon([at(0, d, 0), at(0, 0, 0), at(0, 0, wall), at(0, d, wall)], tuple(left) + (255,))
        c.polygon([at(0, 0, 0), at(w, 0, 0), at(w, 0, wall), at(0, 0, wall)], tuple(right) + (255,))
    c.polygon([at(0, 0, wall), at(w, 0, wall), at(w, d, wall), at(0, d, wall)], tuple(top) + (255,))
    return c, {"width": width, "height": ground + wall, "pixels_per_unit": ppu,
               "pivot": [0.5, round((ground / 2) / (ground + wall), 6)]}


def iso_flat(w, d, colour, ppu=MAP_PPU, alpha=255):
    half = ppu // 2
    c = Canvas((w + d) * ppu, (w + d) * half)

    def at(u, v):
        return ((u - v + d) * ppu, (w + d) * half - (u + v) * half)
    c.polygon([at(0, 0), at(w, 0), at(w, d), at(0, d)], tuple(colour[:3]) + (alpha,))
    return c, {"width": c.w, "height": c.h, "pixels_per_unit": ppu, "pivot": [0.5, 0.5]}


def iso_outline(w, d, colour, ppu=MAP_PPU, thickness=3):
    outer, side = iso_flat(w, d, colour, ppu)
    inner, _ = iso_flat(w, d, (0, 0, 0), ppu)
    # Clear the inside, leaving a rim of `thickness` pixels.
    k = thickness
    c = Canvas(outer.w, outer.h)
    for y in range(outer.h):
        for x in range(outer.w):
            i = (y * outer.w + x) * 4
            if outer.px[i + 3] == 0:
                continue
            edge = any(not (0 <= x + dx < outer.w and 0 <= y + dy < outer.h) or
                       outer.px[((y + dy) * outer.w + x + dx) * 4 + 3] == 0
                       for dx, dy in ((-k, 0), (k, 0), (0, -k // 2 - 1), (0, k // 2 + 1)))
            if edge:
                c.px[i:i + 4] = bytes(tuple(colour[:3]) + (255,))
    return c, side


def crop_picture(colour):
    c, side = iso_flat(2, 2, (0, 0, 0), alpha=0)
    for cx in range(24, c.w - 16, 14):
        for cy in range(14, c.h - 8, 10):
            if abs(cx - c.w / 2) / (c.w / 2) + abs(cy - c.h / 2) / (c.h / 2) < 0.8:
                c.rect(cx, cy - 8, 2, 10, (90, 150, 50, 255))
                c.ellipse(cx + 1, cy - 9, 3, 4, tuple(colour) + (255,))
    return c, side


# --- fields and crops: a crop's three stage pictures and the plant's art ------
def crop_stage_picture(colour, stage):
    """1 sprouts, 2 green stalks half grown, 3 the grown crop in its colour."""
    c, side = iso_flat(2, 2, (0, 0, 0), alpha=0)
    height = {1: 4, 2: 10, 3: 16}[stage]
    for cx in range(24, c.w - 16, 14):
        for cy in range(14 + height, c.h - 4, 10):
            if abs(cx - c.w / 2) / (c.w / 2) + abs(cy - c.h / 2) / (c.h / 2) < 0.8:
                c.rect(cx, cy - height, 2, height + 2, (70, 160, 50, 255))
                if stage == 2:
                    c.ellipse(cx + 1, cy - height, 3, 3, (120, 190, 70, 255))
                elif stage == 3:
                    c.ellipse(cx + 1, cy - height, 4, 5, tuple(colour) + (255,))
    return c, side


def field_art(base: Path, pictures: dict, texts: dict):
    for name, colour in farm_content.CROPS.items():
        for stage in (1, 2, 3):
            pictures[base / f"Images/MapObjects/{name}_{stage}.png"] = crop_stage_picture(colour, stage)
    plant = {"name": "plant", "children": [{"name": "Crop", "tag": "Field", "components": ["PlantBehaviour", "SpriteRenderer"]}]}
    texts[base / "Prefabs/plant.prefab"] = (json.dumps(plant, indent=2) + "\n").encode()
    effect = {"name": "plant_effect", "children": [{"name": "Icon", "components": ["SpriteRenderer"]}]}
    texts[base / "Prefabs/plant_effect.prefab"] = (json.dumps(effect, indent=2) + "\n").encode()
    shine = {"name": "plant_shine", "components": ["ParticleSystem", "ParticleSystemRenderer"]}
    texts[base / "Prefabs/plant_shine.prefab"] = (json.dumps(shine, indent=2) + "\n").encode()


def shadow_picture(w, d):
    c = Canvas((w + d) * MAP_PPU, (w + d) * MAP_PPU // 2)
    c.ellipse(c.w / 2, c.h / 2, c.w * 0.45, c.h * 0.42, (0, 0, 0, 80))
    return c, {"width": c.w, "height": c.h, "pixels_per_unit": MAP_PPU, "pivot": [0.5, 0.5]}


# Locked land is wild: a darker, untended meadow under tall yellowed tufts
# and shrubs, fenced off by a row of stakes along its rim, so that nobody
# takes it for the mown grass of the open farm.
LOCKED_ZONE_GROUND = (58, 104, 44)
LOCKED_ZONE_TUFT = (176, 170, 84)
LOCKED_ZONE_SHRUB = (34, 70, 30)
LOCKED_ZONE_STAKE = (120, 84, 48)


def locked_zone_picture(w, d, index):
    shade_step = (index * 5) % 12
    ground = (LOCKED_ZONE_GROUND[0] + shade_step, LOCKED_ZONE_GROUND[1] + shade_step, LOCKED_ZONE_GROUND[2])
    c, side = iso_flat(w, d, ground, GRASS_PPU)

    def inside(x, y, margin):
        return all(0 <= x + dx < c.w and 0 <= y + dy < c.h and c.px[((y + dy) * c.w + x + dx) * 4 + 3] > 0
                   for dx, dy in ((-margin, 0), (margin, 0), (0, -margin // 2), (0, margin // 2)))
    # The row of stakes along the cover's edge.
    rim, _ = iso_outline(w, d, (255, 255, 255), GRASS_PPU, 3)
    for y in range(c.h):
        for x in range(c.w):
            if rim.px[(y * c.w + x) * 4 + 3] > 0 and (x // 3) % 3 == 0:
                c.blend(x, y, LOCKED_ZONE_STAKE + (255,))
    # Tufts and shrubs on a staggered grid.
    for row, y in enumerate(range(8, c.h - 4, 9)):
        for col, x in enumerate(range(6 + (row % 2) * 7, c.w - 6, 14)):
            if not inside(x, y, 8):
                continue
            if (row * 3 + col + index) % 5 == 0:
                c.ellipse(x, y - 2, 5, 3, LOCKED_ZONE_SHRUB + (255,))
            else:
                for k, dx in enumerate((-3, 0, 3)):
                    c.polygon([(x + dx - 1, y + 1), (x + dx + 1, y + 1), (x + dx + (k - 1) * 2, y - 6)],
                              LOCKED_ZONE_TUFT + (255,))
    return c, side


def sign_picture(colour):
    c = Canvas(32, 48)
    c.rect(15, 20, 3, 26, (110, 76, 44, 255))
    c.round_rect(4, 4, 24, 18, 4, tuple(colour) + (255,))
    c.rect(8, 11, 16, 3, (250, 250, 240, 255))
    return c, {"width": 32, "height": 48, "pixels_per_unit": MAP_PPU, "pivot": [0.5, 0.1]}


def chest_picture(balloon):
    kind = farm_content.KINDS["chest"]
    box, side = iso_box(1, 1, kind["wall"], kind["colours"])
    if not balloon:
        return box, side
    c = Canvas(box.w, box.h + 40)
    c.paste(box, 0, 40)
    c.rect(box.w // 2, 20, 1, 24, (80, 80, 80, 255))
    c.ellipse(box.w / 2, 14, 10, 13, (230, 70, 80, 255))
    side = dict(side, height=c.h, pivot=[0.5, round(side["pivot"][1] * box.h / c.h, 6)])
    return c, side


# The tag each category's root carries: the client tells kinds apart by it
# (taps, the snapshot before an adventure, locked land, chests).
CATEGORY_TAGS = {"field": "Field", "tree": "Tree", "animal": "Animal", "rareanimal": "RareAnimal",
                 "production": "Production", "decoration": "Decoration", "decorationtile": "Decoration",
                 "decorationlifetime": "Decoration", "fence": "Decoration", "chestgift": "ChestGift",
                 "storage": "Storage", "animalhouse": "AnimalHouse", "autobuilding": "AutoBuilding",
                 "grass": "Grass", "hurdle": "Hurdle", "chest": "Chest", "visitor": "Visitor", "sign": "Sign"}


def template(category):
    """The category's template, as the client's map object components wire it."""
    kind = farm_content.CATEGORY_COMPONENTS[category]
    components = ["MapObjectBehaviour"] + ([kind] if isinstance(kind, str) else list(kind or []))
    components += MAP_OBJECT_ANIMATED_PARTS.get(category, {}).get("components", [])
    return {"name": category, "tag": CATEGORY_TAGS.get(category, "Untagged"), "components": ["BaseMapObjectBehaviour"],
            "children": [
                {"name": "MapObject", "components": components},
                {"name": "Sprite", "components": ["SpriteRenderer"]},
                {"name": "Shadow", "components": ["SpriteRenderer"]},
                {"name": "SelectionFrame", "children": [{"name": "Selection", "components": ["SpriteRenderer"]}]},
                {"name": "TapAreaFrame", "children": [{"name": "TapArea", "components": ["BoxCollider2D"]}]}]
            + MAP_OBJECT_ANIMATED_PARTS.get(category, {}).get("children", [])}


# Categories whose objects take a shadow named after their name id.
SHADOW_CATEGORIES = {"production", "storage", "animalhouse", "autobuilding", "decoration", "decorationlifetime",
                     "chestgift", "tree", "fence", "animal", "hurdle", "chest"}


# --- Decorations, hurdles and chests: the pictures and templates they add --
def lantern_picture():
    """A lantern on its tile: a dark post on a foot, a glass lamp lit yellow
    under a pointed cap."""
    c, at, side = iso_frame(1, 1, 70, MAP_PPU)
    cx, foot = at(0.5, 0.5)
    iron, iron_dark = (64, 64, 76, 255), (44, 44, 54, 255)
    c.ellipse(cx, foot, 12, 6, iron_dark)
    foot = int(foot)
    c.rect(int(cx - 3), foot - 48, 6, 48, iron)
    c.rect(int(cx - 3), foot - 48, 2, 48, (90, 90, 104, 255))
    c.ellipse(cx, foot - 56, 14, 14, (255, 236, 150, 90))
    c.rect(int(cx - 9), foot - 66, 18, 18, iron_dark)
    c.rect(int(cx - 7), foot - 64, 14, 14, (255, 226, 110, 255))
    c.rect(int(cx - 3), foot - 62, 6, 10, (255, 250, 214, 255))
    c.polygon([(cx - 12, foot - 66), (cx + 12, foot - 66), (cx, foot - 70)], iron)
    return c, side


def fire_picture():
    c = Canvas(24, 32)
    c.ellipse(12, 20, 8, 11, (250, 140, 30, 230))
    c.ellipse(12, 22, 5, 7, (255, 220, 80, 255))
    return c, {"width": 24, "height": 32, "pixels_per_unit": MAP_PPU, "pivot": [0.5, 0.1]}


def opened_chest(colours, balloon=False):
    box, side = iso_box(1, 1, 8, [shade(colours[0], 0.6)[:3]] + list(colours[1:]))
    return (chest_picture(True) if balloon else (box, side))


def friend_gift_balloon():
    """A friend's gift: a wrapped box under a red heart balloon on a string."""
    c = Canvas(64, 112)
    c.ellipse(32, 24, 23, 23, (230, 70, 90, 255))
    c.ellipse(24, 16, 6, 6, (250, 170, 180, 255))
    c.polygon([(27, 46), (37, 46), (32, 54)], (200, 50, 70, 255))
    c.rect(31, 54, 2, 24, (90, 90, 90, 255))
    c.rect(12, 78, 40, 32, (70, 140, 220, 255))
    c.rect(12, 78, 40, 6, (50, 110, 190, 255))
    c.rect(28, 78, 8, 32, (250, 210, 60, 255))
    c.rect(12, 90, 40, 6, (250, 210, 60, 255))
    return c, {"width": c.w, "height": c.h, "pixels_per_unit": MAP_PPU, "pivot": [0.5, 0.05]}


def friend_gift_template():
    """The gift balloon: tagged so a tap finds it, with its tap area."""
    return {"name": "FriendGiftMapObject", "tag": "FriendGift", "components": ["BaseMapObjectBehaviour", "Animator"],
            "children": [
                {"name": "MapObject", "components": ["MapObjectBehaviour", "FriendGiftBehaviour"]},
                {"name": "Sprite", "components": ["SpriteRenderer"]},
                {"name": "TapAreaFrame", "children": [{"name": "TapArea", "components": ["BoxCollider2D"]}]},
                {"name": "Ava", "components": ["SpriteRenderer"]}]}


def object_pictures(base: Path):
    """Pictures (canvas, side file) and templates of the simple kinds' extras."""
    pictures, texts = {}, {}
    pictures[base / "Images/Map/fire.png"] = fire_picture()
    pictures[base / "Images/Map/chest_open.png"] = opened_chest(farm_content.KINDS["chest"]["colours"])
    pictures[base / "Images/Map/chest_balloon_open.png"] = opened_chest(farm_content.KINDS["chest"]["colours"], True)
    pictures[base / "Images/Map/chestgift_open.png"] = opened_chest(farm_content.KINDS["chestgift_wooden"]["colours"])
    fire = {"name": "fire", "children": [{"name": "FireSprite", "components": ["SpriteRenderer"]}]}
    texts[base / "Prefabs/fire.prefab"] = (json.dumps(fire, indent=2) + "\n").encode()
    pictures[base / "Images/Outmaps/friend_gift_balloon.png"] = friend_gift_balloon()
    texts[base / "Prefabs/FriendGiftMapObject.prefab"] = (json.dumps(friend_gift_template(), indent=2) + "\n").encode()
    texts[base / "Animations/FriendGiftMapObject/sway.anim"] = (json.dumps(friend_gift_sway()) + "\n").encode()
    return pictures, texts


def friend_gift_sway():
    """The balloon rocks on its box: a slow tilt each way and back."""
    keys = [(0.0, 0.0), (0.8, 4.0), (1.6, 0.0), (2.4, -4.0), (3.2, 0.0)]
    return {"length": 3.2, "loop": True,
            "curves": [{"path": "", "property": "localEulerAngles.z",
                        "keys": [{"time": t, "value": v} for t, v in keys]}]}


# --- production buildings under construction ----------------------------------
# A construction site stands on a foundation: the site is one of seven
# scaffolds for a 4-wide building (base_1 .. base_7) and its own for a
# 3-wide one (base_0); the foundation is a flat slab of the footprint. The
# pieces' templates: the site, the foundation, the completed model (with
# the layers the queue shows particles and products on) and the figure.
def production_site(w, number):
    wood = (176 - number * 6, 128 - number * 4, 72)
    c, side = iso_box(w, w, 14 + number * 2, [wood, shade(wood, 0.7)[:3], shade(wood, 0.85)[:3]])
    # Red and white warning bands across the site, on the site only.
    for y in range(6, c.h - 6):
        if (y // 6) % 4 != 0:
            continue
        colour = bytes((220, 60, 50, 255)) if (y // 24) % 2 else bytes((245, 245, 240, 255))
        for x in range(c.w):
            i = (y * c.w + x) * 4
            if c.px[i + 3]:
                c.px[i:i + 4] = colour
    return c, side


def production_site_pictures(base: Path):
    pictures, texts = {}, {}
    pictures[base / "Images/MapObjects/base_0.png"] = production_site(3, 0)
    for n in range(1, 8):
        pictures[base / f"Images/MapObjects/base_{n}.png"] = production_site(4, n)
    slab = (150, 150, 156)
    pictures[base / "Images/Grounds/foundation_base_3.png"] = iso_flat(3, 3, slab)
    pictures[base / "Images/Grounds/foundation_base_4.png"] = iso_flat(4, 4, slab)
    pictures[base / "Images/Grounds/foundation_production_workshop.png"] = iso_flat(4, 4, (130, 120, 110))
    piece = {"components": ["SpriteRenderer"]}
    templates = {
        "production_basement": dict(piece, name="Basement"),
        "production_ground": dict(piece, name="Ground"),
        "production_completed": {"name": "Completed", "children": [{"name": "ParticlesLayer"}, {"name": "ProductsLayer"}]},
        "production_skeleton": {"name": "Skeleton", "components": ["SkeletonAnimation", "Animator", "SkeletonCullingBehaviour"]},
    }
    for name, made in templates.items():
        texts[base / f"Prefabs/{name}.prefab"] = (json.dumps(made, indent=2) + "\n").encode()
    # The recipe queue sits beside the building's component, and the
    # building's own object holds the spot its products show at: a tap on a
    # building reaches its products through that object's children.
    building = template("production")
    own = building["children"][0]
    if "BaseProductionBehaviour" not in own["components"]:
        own["components"].insert(own["components"].index("ProductionBehaviour") + 1, "BaseProductionBehaviour")
    own["children"] = [{"name": "ProductsSpot"}]
    texts[base / "Prefabs/production.prefab"] = (json.dumps(building, indent=2) + "\n").encode()
    # The feed mill turns its wheel once built: a figure of its own.
    spine = "SpineImages/productions/production_feed_mill"
    texts[base / f"{spine}/production_feed_mill_SkeletonData.asset"] = (
        json.dumps({"animations": {"idle": {"duration": 1.0}}}) + "\n").encode()
    texts[base / f"{spine}/idle.anim"] = b'{"length": 1.0, "loop": true}\n'
    return pictures, texts


# --- fences ---------------------------------------------------------------------
# A fence is drawn from three pieces: 1 the post on its bottom tile, 2 the
# rails between its end tiles, 3 the post on its top tile. The client hides
# an end post where a joined fence already draws it. The whole-object picture
# is left out: the pieces are the fence.
FENCE_PIECES = 3


def fence_post(colour):
    c = Canvas(12, 44)
    edge = shade(colour, 0.55)
    c.rect(2, 4, 8, 40, edge)
    c.rect(3, 5, 6, 38, tuple(colour[:3]) + (255,))
    c.rect(3, 5, 6, 3, shade(colour, 1.1))
    return c, {"width": c.w, "height": c.h, "pixels_per_unit": MAP_PPU, "pivot": [0.5, round(3 / c.h, 6)]}


def fence_rails(w, colour):
    """Two rails from the bottom tile's centre to the top tile's, along the
    footprint's width (one tile: 32 pixels right, 16 up)."""
    dx, dy = max(w - 1, 0) * MAP_PPU, max(w - 1, 0) * (MAP_PPU // 2)
    pad = 10 if w > 1 else 16
    c = Canvas(dx + 2 * pad, dy + 48)
    base = c.h - 8
    edge = shade(colour, 0.55)
    for lift in (12, 26):
        x0, y0 = pad - (0 if w > 1 else 8), base - lift
        x1, y1 = pad + dx + (0 if w > 1 else 8), base - lift - dy
        c.polygon([(x0, y0 - 1), (x1, y1 - 1), (x1, y1 + 6), (x0, y0 + 6)], edge)
        c.polygon([(x0, y0), (x1, y1), (x1, y1 + 5), (x0, y0 + 5)], tuple(colour[:3]) + (255,))
    pivot = [round((pad + dx / 2) / c.w, 6), round((8 + dy / 2) / c.h, 6)]
    return c, {"width": c.w, "height": c.h, "pixels_per_unit": MAP_PPU, "pivot": pivot}


def fence_template():
    """The pieces hang under the object with the grid component, so a tap on
    a piece finds its fence as a tap on the object does."""
    made = template("fence")
    made["children"][0]["children"] = [
        {"name": f"Piece{k}", "components": ["SpriteRenderer"]} for k in range(1, FENCE_PIECES + 1)]
    return made


def fence_pictures(base: Path, pictures: dict, texts: dict):
    for name, kind in farm_content.KINDS.items():
        if farm_content.category(name) != "fence":
            continue
        pictures.pop(base / f"Images/Map/{name}.png", None)
        top, left, right = kind["colours"]
        pictures[base / f"Images/Map/{name}_1.png"] = fence_post(right)
        pictures[base / f"Images/Map/{name}_2.png"] = fence_rails(kind["size"][0], top)
        pictures[base / f"Images/Map/{name}_3.png"] = fence_post(left)
    texts[base / "Prefabs/fence.prefab"] = (json.dumps(fence_template(), indent=2) + "\n").encode()



# --- the chef: his figure, the caps of completed orders, the ready mark, his
# shadow and his template (the grid component with the chef beside it; no
# shadow of the map object's own, the chef makes his).
def chef_cap():
    c = Canvas(24, 20)
    c.ellipse(12, 8, 11, 7, (250, 250, 250, 255))
    c.rect(5, 10, 14, 8, (240, 240, 240, 255))
    return c


def chef_mark():
    c = Canvas(24, 32)
    c.round_rect(9, 2, 6, 18, 3, (250, 200, 40, 255))
    c.ellipse(12, 27, 3.5, 3.5, (250, 200, 40, 255))
    return c


def chef_template():
    return {"name": "outmap_chef", "tag": "Outmap", "components": ["BaseMapObjectBehaviour"],
            "children": [
                {"name": "MapObject", "components": ["MapObjectBehaviour", "ChefBehaviour"]},
                {"name": "Sprite", "components": ["SpriteRenderer"]},
                {"name": "SelectionFrame", "children": [{"name": "Selection", "components": ["SpriteRenderer"]}]},
                {"name": "TapAreaFrame", "children": [{"name": "TapArea", "components": ["BoxCollider2D"]}]}]}


def chef_pictures(base: Path, pictures: dict, texts: dict):
    figure = character((250, 250, 250, 255), (255, 255, 255, 255))
    pictures[base / "Images/Outmaps/outmap_chef.png"] = (figure, {"width": figure.w, "height": figure.h,
                                                                  "pivot": [0.5, 0.1], "pixels_per_unit": MAP_PPU})
    for name, picture in (("chef_cap", chef_cap()), ("chef_mark", chef_mark())):
        pictures[base / f"Images/Outmaps/{name}.png"] = (picture, {"width": picture.w, "height": picture.h,
                                                                   "pixels_per_unit": MAP_PPU})
    pictures[base / "Images/Shadows/outmap_chef.png"] = shadow_picture(1, 1)
    texts[base / "Prefabs/outmap_chef.prefab"] = (json.dumps(chef_template(), indent=2) + "\n").encode()


# --- the order board and its truck: the board on two posts, the papers of its
# orders (plain, marked when the goods are held, torn-off while the order
# waits), the truck's two looks and the gold it brings back. The truck's gold
# and departing look are children its feature finds by name.
def orders_board():
    c = Canvas(96, 100)
    for x in (16, 74):
        c.rect(x, 20, 7, 80, (120, 80, 45, 255))
    c.round_rect(8, 16, 80, 62, 5, (150, 100, 55, 255))
    c.round_rect(12, 20, 72, 54, 4, (190, 140, 85, 255))
    c.rect(8, 14, 80, 5, (110, 70, 40, 255))
    return c


def board_paper(kind):
    c = Canvas(15, 16)
    paper = (250, 246, 230, 255)
    if kind == "torn":
        c.polygon([(0, 0), (15, 0), (15, 8), (11, 11), (7, 8), (3, 12), (0, 9)], (205, 196, 170, 255))
    else:
        c.rect(0, 0, 15, 16, paper)
        for y in (5, 8, 11):
            c.rect(3, y, 9, 1, (150, 150, 150, 255))
    if kind == "marked":
        c.ellipse(11, 4, 3.5, 3.5, (60, 190, 70, 255))
    c.ellipse(7.5, 1.5, 1.5, 1.5, (200, 40, 40, 255))
    return c


def truck_look(leaving):
    c = Canvas(112, 80)
    body, cab = (60, 120, 200, 255), (230, 70, 50, 255)
    c.round_rect(10, 22, 62, 34, 3, body)
    c.round_rect(70, 34, 32, 22, 4, cab)
    c.rect(76, 38, 16, 9, (190, 225, 250, 255))
    for x in (26, 86):
        c.ellipse(x, 60, 9, 9, (40, 40, 40, 255))
        c.ellipse(x, 60, 4, 4, (170, 170, 170, 255))
    if leaving:
        flipped = Canvas(112, 80)
        for y in range(c.h):
            for x in range(c.w):
                i, j = (y * c.w + x) * 4, (y * c.w + c.w - 1 - x) * 4
                flipped.px[i:i + 4] = c.px[j:j + 4]
        return flipped
    return c


def truck_gold():
    c = Canvas(112, 80)
    for x, y in ((28, 20), (40, 17), (52, 20), (34, 12), (46, 12)):
        c.ellipse(x, y, 7, 5, (250, 200, 40, 255))
        c.ellipse(x - 1, y - 1, 4, 2.5, (255, 235, 120, 255))
    return c


def board_template():
    return {"name": "outmap_orders_board", "tag": "Outmap", "components": ["BaseMapObjectBehaviour"],
            "children": [
                {"name": "MapObject", "components": ["MapObjectBehaviour", "OrderBoardBehaviour"]},
                {"name": "Sprite", "components": ["SpriteRenderer"]},
                {"name": "SelectionFrame", "children": [{"name": "Selection", "components": ["SpriteRenderer"]}]},
                {"name": "TapAreaFrame", "children": [{"name": "TapArea", "components": ["BoxCollider2D"]}]}]}


def truck_template():
    # The root's clip player plays the truck's idle clip (Animations/outmap_truck).
    return {"name": "outmap_truck", "tag": "Outmap", "components": ["BaseMapObjectBehaviour", "Animation"],
            "children": [
                {"name": "MapObject", "components": ["MapObjectBehaviour", "TruckBehaviour"]},
                {"name": "Sprite", "components": ["SpriteRenderer"]},
                {"name": "Leaved", "active": False, "components": ["SpriteRenderer"]},
                {"name": "Gold", "active": False, "components": ["SpriteRenderer"]},
                {"name": "SelectionFrame", "children": [{"name": "Selection", "components": ["SpriteRenderer"]}]},
                {"name": "TapAreaFrame", "children": [{"name": "TapArea", "components": ["BoxCollider2D"]}]}]}


def orders_pictures(base: Path, pictures: dict, texts: dict):
    def put(name, picture, pivot):
        pictures[base / f"Images/Outmaps/{name}.png"] = (picture, {"width": picture.w, "height": picture.h,
                                                                   "pivot": pivot, "pixels_per_unit": MAP_PPU})
    put("outmap_orders_board", orders_board(), [0.5, 0.1])
    for kind, name in (("plain", "outmap_orders_board_paper"), ("marked", "outmap_orders_board_paper_marked"),
                       ("torn", "outmap_orders_board_paper_torn")):
        put(name, board_paper(kind), [0.5, 0.5])
    put("outmap_truck", truck_look(False), [0.5, 0.15])
    put("outmap_truck_leaved", truck_look(True), [0.5, 0.15])
    put("outmap_truck_gold", truck_gold(), [0.5, 0.15])
    pictures[base / "Images/Shadows/outmap_orders_board.png"] = shadow_picture(2, 2)
    pictures[base / "Images/Shadows/outmap_truck.png"] = shadow_picture(2, 2)
    texts[base / "Prefabs/outmap_orders_board.prefab"] = (json.dumps(board_template(), indent=2) + "\n").encode()
    texts[base / "Prefabs/outmap_truck.prefab"] = (json.dumps(truck_template(), indent=2) + "\n").encode()
    texts[base / "Animations/outmap_truck/truck_idle.anim"] = b'{"length": 1.0, "loop": true}\n'


# --- the airship: its envelope over a gondola, the board its order papers
# hang on (plain, marked when the goods are held, torn-off in delivery or
# while cooling), the bonus box it brings back (its "Star" child shows the
# flag) and the star stand beside it. The anchors are children the airship
# finds by name; its clips give the flight its length.
def airship():
    c = Canvas(200, 170)
    c.rect(96, 96, 4, 34, (90, 70, 50, 255))
    c.rect(62, 96, 4, 34, (90, 70, 50, 255))
    c.round_rect(50, 124, 66, 26, 6, (150, 95, 50, 255))
    for x in (58, 76, 94):
        c.rect(x, 130, 10, 8, (190, 225, 250, 255))
    c.ellipse(100, 62, 86, 44, (120, 150, 200, 255))
    c.ellipse(92, 50, 60, 20, (170, 195, 230, 255))
    for x in (60, 100, 140):
        c.rect(x, 22, 3, 82, (95, 120, 170, 255))
    c.polygon([(176, 62), (198, 34), (198, 90)], (200, 70, 60, 255))
    return c


def airship_shadow():
    # One unit by a half: the airship scales it to its size on the ground.
    c = Canvas(MAP_PPU, MAP_PPU // 2)
    c.ellipse(c.w / 2, c.h / 2, c.w * 0.48, c.h * 0.45, (0, 0, 0, 90))
    return c


def airship_board():
    c = Canvas(80, 70)
    for x in (12, 62):
        c.rect(x, 14, 6, 56, (110, 80, 50, 255))
    c.round_rect(4, 6, 72, 46, 4, (70, 100, 150, 255))
    c.round_rect(8, 10, 64, 38, 3, (140, 170, 210, 255))
    return c


def airship_paper(kind):
    c = Canvas(15, 16)
    if kind == "torn":
        c.polygon([(0, 0), (15, 0), (15, 8), (11, 11), (7, 8), (3, 12), (0, 9)], (190, 196, 210, 255))
    else:
        c.rect(0, 0, 15, 16, (245, 248, 255, 255))
        for y in (5, 8, 11):
            c.rect(3, y, 9, 1, (140, 150, 170, 255))
    if kind == "marked":
        c.ellipse(11, 4, 3.5, 3.5, (60, 190, 70, 255))
    c.ellipse(7.5, 1.5, 1.5, 1.5, (40, 90, 200, 255))
    return c


def airship_box():
    c = Canvas(48, 40)
    c.rect(2, 8, 44, 30, (170, 120, 60, 255))
    c.rect(2, 8, 44, 5, (130, 85, 40, 255))
    for x in (4, 40):
        c.rect(x, 8, 4, 30, (130, 85, 40, 255))
    return c


def airship_stars():
    c = Canvas(70, 90)
    c.rect(32, 30, 6, 60, (110, 80, 50, 255))
    c.round_rect(4, 4, 62, 34, 5, (70, 100, 150, 255))
    for x, colour in ((16, (150, 80, 200, 255)), (35, (240, 200, 50, 255)), (54, (60, 130, 230, 255))):
        c.ellipse(x, 21, 8, 8, colour)
    return c


def airship_template():
    # The root's clip player plays the flight's clips (Animations/outmap_dirigible);
    # its animator keeps the flight's parameters.
    return {"name": "outmap_dirigible", "tag": "Outmap", "components": ["BaseMapObjectBehaviour", "Animation", "Animator"],
            "children": [
                {"name": "MapObject", "components": ["MapObjectBehaviour", "DirigibleBehaviour"]},
                {"name": "Shadow", "components": ["SpriteRenderer"]},
                {"name": "Sprite", "components": ["SpriteRenderer"]},
                {"name": "BoxAnchor"},
                {"name": "StarAnchor"},
                {"name": "SelectionFrame", "children": [{"name": "Selection", "components": ["SpriteRenderer"]}]},
                {"name": "TapAreaFrame", "children": [{"name": "TapArea", "components": ["BoxCollider2D"]}]}]}


def airship_stars_template():
    return {"name": "outmap_dirigible_stars", "tag": "Outmap", "components": ["BaseMapObjectBehaviour"],
            "children": [
                {"name": "MapObject", "components": ["MapObjectBehaviour"]},
                {"name": "Sprite", "components": ["SpriteRenderer"]},
                {"name": "SelectionFrame", "children": [{"name": "Selection", "components": ["SpriteRenderer"]}]},
                {"name": "TapAreaFrame", "children": [{"name": "TapArea", "components": ["BoxCollider2D"]}]}]}


# --- the achievements building: a small hall of honour with a cup over its
# door; its badge is a round bubble with a gold cup, shown while a tier waits.
def achievements_hall():
    c = Canvas(76, 96)
    c.rect(10, 38, 56, 54, (200, 170, 120, 255))
    c.polygon([(4, 40), (38, 12), (72, 40)], (170, 60, 50, 255))
    for x in (14, 28, 42, 56):
        c.rect(x, 44, 6, 48, (235, 225, 200, 255))
    c.round_rect(31, 66, 14, 26, 3, (110, 70, 40, 255))
    c.ellipse(38, 29, 7, 6, (240, 190, 50, 255))
    c.rect(35, 34, 6, 4, (240, 190, 50, 255))
    return c


def achievements_badge():
    c = Canvas(44, 52)
    c.ellipse(22, 22, 20, 20, (255, 255, 255, 255))
    c.polygon([(16, 38), (28, 38), (22, 50)], (255, 255, 255, 255))
    c.ellipse(22, 22, 16, 16, (220, 50, 60, 255))
    c.polygon([(14, 12), (30, 12), (28, 24), (16, 24)], (250, 205, 60, 255))
    c.rect(20, 24, 4, 5, (250, 205, 60, 255))
    c.rect(16, 29, 12, 4, (250, 205, 60, 255))
    return c


def achievements_template():
    # The shield stands on the top edge of the hall's picture, centred, over
    # everything of the farm as the other buildings' bubbles.
    shield = {"name": "Shield", "components": ["SpriteRenderer"],
              "outmapSprite": {"sprite": "outmap_achievements_shield", "sortingLayer": "Sky", "sortingOrder": 0}}
    return {"name": "outmap_achievements", "tag": "Outmap", "components": ["BaseOutmapMapObjectBehaviour"],
            "children": [
                {"name": "MapObject", "components": ["MapObjectBehaviour", "OutmapAchievementsBehaviour"],
                 "outmapAchievements": {"shieldPrefab": shield, "shieldPosition": [0.0, 3.7]}},
                {"name": "Sprite", "components": ["SpriteRenderer"]},
                {"name": "SelectionFrame", "children": [{"name": "Selection", "components": ["SpriteRenderer"]}]},
                {"name": "TapAreaFrame", "children": [{"name": "TapArea", "components": ["BoxCollider2D"]}]}]}


def airship_pictures(base: Path, pictures: dict, texts: dict):
    def put(name, picture, pivot):
        pictures[base / f"Images/Outmaps/{name}.png"] = (picture, {"width": picture.w, "height": picture.h,
                                                                   "pivot": pivot, "pixels_per_unit": MAP_PPU})
    put("outmap_dirigible", airship(), [0.5, 0.05])
    put("outmap_dirigible_board", airship_board(), [0.5, 0.1])
    for kind, name in (("plain", "outmap_dirigible_paper"), ("marked", "outmap_dirigible_paper_marked"),
                       ("torn", "outmap_dirigible_paper_torn")):
        put(name, airship_paper(kind), [0.5, 0.5])
    put("outmap_dirigible_box", airship_box(), [0.5, 0.1])
    put("outmap_dirigible_stars", airship_stars(), [0.5, 0.1])
    put("outmap_dirigible_shadow", airship_shadow(), [0.5, 0.5])
    pictures[base / "Images/Shadows/outmap_dirigible.png"] = shadow_picture(3, 3)
    pictures[base / "Images/Shadows/outmap_dirigible_stars.png"] = shadow_picture(2, 2)
    texts[base / "Prefabs/outmap_dirigible.prefab"] = (json.dumps(airship_template(), indent=2) + "\n").encode()
    texts[base / "Prefabs/outmap_dirigible_stars.prefab"] = (json.dumps(airship_stars_template(), indent=2)
                                                             + "\n").encode()
    texts[base.parent / "outmap_dirigible/TextAssets/check_bundle.txt"] = b'{"check":"SUCCESS"}'
    for name, length, loop in (("dirigible_idle", 2.0, True), ("dirigible_disappear", 3.0, False),
                               ("dirigible_appear", 3.0, False)):
        clip = {"length": length, "loop": loop}
        if not loop:
            clip["curves"] = airship_flight_curves(length, name == "dirigible_appear")
        # The clips are a bundle of their own, fetched when the airship is placed.
        texts[base.parent / f"outmap_dirigible/Animations/outmap_dirigible/{name}.anim"] = (json.dumps(clip)
                                                                                            + "\n").encode()


def airship_flight_curves(length: float, reverse: bool):
    """The airship's picture leaving: it leans into the wind, shrinks with
    the distance as it climbs away and fades out; arriving is the same flight
    backwards. The picture's place is the map's (its footprint's centre), so
    the flight moves it by its size and lean alone and ends where it began."""
    def curve(prop, points, path="Sprite"):
        keys = [(t, v) for t, v in points]
        if reverse:
            keys = [(length - t, v) for t, v in reversed(keys)]
        return {"path": path, "property": prop,
                "keys": [{"time": round(t, 3), "value": v} for t, v in keys]}
    return [
        curve("localEulerAngles.z", [(0.0, 0.0), (0.6, -6.0), (length, -10.0)]),
        curve("localScale.x", [(0.0, 1.0), (0.4, 1.0), (length, 0.35)]),
        curve("localScale.y", [(0.0, 1.0), (0.4, 1.0), (length, 0.35)]),
        curve("color.a", [(0.0, 1.0), (length * 0.5, 1.0), (length, 0.0)]),
        # The shadow on the ground shrinks as the airship climbs away
        # (from its resting size, three by two).
        curve("localScale.x", [(0.0, 3.0), (0.4, 3.0), (length, 1.0)], "Shadow"),
        curve("localScale.y", [(0.0, 2.0), (0.4, 2.0), (length, 0.6)], "Shadow"),
    ]


# --- the pirate of the island keys: a sailor in a long red coat and a black
# hat, a key on his belt, beside a chest he keeps the keys in.
def pirate_drake():
    c = Canvas(96, 120)
    # the chest beside him
    c.round_rect(58, 84, 34, 26, 3, (120, 75, 40, 255))
    c.rect(58, 92, 34, 4, (90, 55, 30, 255))
    c.rect(72, 94, 6, 8, (240, 190, 50, 255))
    # legs and boots
    c.rect(22, 88, 9, 22, (60, 45, 35, 255))
    c.rect(35, 88, 9, 22, (60, 45, 35, 255))
    c.round_rect(19, 106, 13, 8, 2, (30, 25, 25, 255))
    c.round_rect(34, 106, 13, 8, 2, (30, 25, 25, 255))
    # the coat, its belt and the key
    c.round_rect(14, 46, 38, 46, 6, (190, 40, 45, 255))
    c.rect(30, 46, 6, 46, (240, 220, 180, 255))
    c.rect(14, 72, 38, 5, (40, 30, 25, 255))
    c.ellipse(44, 80, 4, 4, (240, 190, 50, 255))
    c.rect(43, 83, 2, 8, (240, 190, 50, 255))
    # arms
    c.round_rect(6, 50, 9, 28, 4, (170, 35, 40, 255))
    c.round_rect(51, 50, 9, 28, 4, (170, 35, 40, 255))
    c.ellipse(10, 80, 5, 5, (235, 195, 160, 255))
    c.ellipse(55, 80, 5, 5, (235, 195, 160, 255))
    # head, beard, eye patch
    c.ellipse(33, 32, 13, 14, (235, 195, 160, 255))
    c.ellipse(33, 42, 11, 7, (110, 70, 40, 255))
    c.rect(22, 27, 22, 2, (20, 20, 20, 255))
    c.ellipse(28, 30, 4, 3, (20, 20, 20, 255))
    c.ellipse(39, 30, 2, 2, (20, 20, 20, 255))
    # the hat
    c.polygon([(10, 22), (56, 22), (46, 8), (20, 8)], (25, 25, 30, 255))
    c.ellipse(33, 13, 4, 4, (245, 245, 245, 255))
    return c


def pirate_template():
    return {"name": "outmap_pirate_drake", "tag": "Outmap", "components": ["BaseMapObjectBehaviour"],
            "children": [
                {"name": "MapObject", "components": ["MapObjectBehaviour"]},
                {"name": "Sprite", "components": ["SpriteRenderer"]},
                {"name": "SelectionFrame", "children": [{"name": "Selection", "components": ["SpriteRenderer"]}]},
                {"name": "TapAreaFrame", "children": [{"name": "TapArea", "components": ["BoxCollider2D"]}]}]}


def pirate_pictures(base: Path, pictures: dict, texts: dict):
    picture = pirate_drake()
    pictures[base / "Images/Outmaps/outmap_pirate_drake.png"] = (picture, {"width": picture.w, "height": picture.h,
                                                                            "pivot": [0.5, 0.08],
                                                                            "pixels_per_unit": MAP_PPU})
    pictures[base / "Images/Shadows/outmap_pirate_drake.png"] = shadow_picture(2, 2)
    texts[base / "Prefabs/outmap_pirate_drake.prefab"] = (json.dumps(pirate_template(), indent=2) + "\n").encode()


# --- the islands' harbour: a short jetty on the shore with a sailing boat
# moored beside it. Closed (stage 0) the boat's sail is furled and a rope
# closes the jetty; open (stage 1) the sail is up and a flag flies.
# The pivot keeps the jetty's shore end on the tile; the picture is kept low
# (a short mast) so it stays clear of the order board beside it.
HARBOUR_PIVOT = [0.3, 0.24]


def harbour_look(stage=1):
    c = Canvas(150, 100)
    wood, deck, seam = (95, 65, 40, 255), (175, 125, 75, 255), (140, 95, 55, 255)
    # the water under the boat
    c.ellipse(100, 72, 44, 14, (120, 180, 225, 160))
    # the jetty: piles and a plank deck running from the shore (left) out
    for x in (14, 40, 66):
        c.rect(x, 64, 5, 22, wood)
    c.polygon([(6, 66), (74, 52), (80, 60), (12, 76)], deck)
    for k in range(1, 6):
        x = 6 + k * 12
        c.polygon([(x, 66 - k * 2.4), (x + 2, 66 - k * 2.4), (x + 8, 76 - k * 2.4), (x + 6, 76 - k * 2.4)], seam)
    # the boat: hull, gunwale, mast
    c.polygon([(70, 64), (140, 64), (128, 82), (82, 82)], (40, 90, 160, 255))
    c.rect(70, 61, 70, 5, (235, 225, 205, 255))
    c.rect(103, 14, 4, 48, wood)
    if stage == 0:
        c.round_rect(96, 42, 18, 8, 3, (230, 225, 210, 255))
        # the rope across the jetty's shore end
        c.rect(8, 46, 3, 22, wood)
        c.rect(30, 42, 3, 22, wood)
        c.polygon([(10, 48), (32, 44), (32, 47), (10, 51)], (200, 60, 50, 255))
    else:
        c.polygon([(108, 16), (108, 56), (136, 56)], (245, 242, 230, 255))
        c.polygon([(101, 20), (101, 56), (78, 56)], (235, 230, 215, 255))
        c.polygon([(107, 2), (122, 6), (107, 10)], (220, 60, 50, 255))
        c.rect(103, 0, 4, 16, wood)
    return c


def harbour_template():
    return {"name": "outmap_island_adventures_main", "tag": "Outmap", "components": ["BaseMapObjectBehaviour"],
            "children": [
                {"name": "MapObject", "components": ["MapObjectBehaviour"]},
                {"name": "Sprite", "components": ["SpriteRenderer"]},
                {"name": "SelectionFrame", "children": [{"name": "Selection", "components": ["SpriteRenderer"]}]},
                {"name": "TapAreaFrame", "children": [{"name": "TapArea", "components": ["BoxCollider2D"]}]}]}


def harbour_pictures(base: Path, pictures: dict, texts: dict):
    name = "outmap_island_adventures_main"
    picture = harbour_look()
    pictures[base / f"Images/Outmaps/{name}.png"] = (picture, {"width": picture.w, "height": picture.h,
                                                               "pivot": HARBOUR_PIVOT, "pixels_per_unit": MAP_PPU})
    for stage in (0, 1):
        picture = harbour_look(stage)
        pictures[base / f"Images/MapObjects/{name}_{stage}.png"] = (
            picture, {"width": picture.w, "height": picture.h, "pivot": HARBOUR_PIVOT, "pixels_per_unit": MAP_PPU})
    pictures[base / f"Images/Shadows/{name}.png"] = shadow_picture(2, 2)
    texts[base / f"Prefabs/{name}.prefab"] = (json.dumps(harbour_template(), indent=2) + "\n").encode()


# --- the sanctuary ship: a green-hulled ship with a leaf on its sail, moored
# on the shore, that sails to the wild animals' island once it is bought.
def sanctuary_ship_look():
    c = Canvas(120, 110)
    c.ellipse(60, 96, 56, 10, (120, 180, 225, 160))
    c.polygon([(6, 70), (114, 70), (98, 96), (22, 96)], (50, 120, 70, 255))
    c.rect(10, 66, 100, 6, (230, 220, 200, 255))
    c.rect(57, 10, 5, 58, (90, 60, 35, 255))
    c.polygon([(62, 14), (104, 58), (62, 58)], (245, 240, 215, 255))
    c.polygon([(56, 20), (20, 58), (56, 58)], (235, 230, 205, 255))
    c.ellipse(80, 44, 8, 5, (70, 150, 60, 255))
    c.polygon([(62, 8), (80, 12), (62, 16)], (70, 150, 60, 255))
    for x in (30, 50, 70, 90):
        c.ellipse(x, 82, 4, 4, (250, 220, 120, 255))
    return c


def sanctuary_ship_template():
    return {"name": "outmap_sanctuary_ship", "tag": "Outmap", "components": ["BaseMapObjectBehaviour"],
            "children": [
                {"name": "MapObject", "components": ["MapObjectBehaviour"]},
                {"name": "Sprite", "components": ["SpriteRenderer"]},
                {"name": "SelectionFrame", "children": [{"name": "Selection", "components": ["SpriteRenderer"]}]},
                {"name": "TapAreaFrame", "children": [{"name": "TapArea", "components": ["BoxCollider2D"]}]}]}


def sanctuary_ship_pictures(base: Path, pictures: dict, texts: dict):
    name = "outmap_sanctuary_ship"
    picture = sanctuary_ship_look()
    pictures[base / f"Images/Outmaps/{name}.png"] = (picture, {"width": picture.w, "height": picture.h,
                                                               "pivot": [0.5, 0.15], "pixels_per_unit": MAP_PPU})
    pictures[base / f"Images/Shadows/{name}.png"] = shadow_picture(2, 2)
    texts[base / f"Prefabs/{name}.prefab"] = (json.dumps(sanctuary_ship_template(), indent=2) + "\n").encode()


def achievements_pictures(base: Path, pictures: dict, texts: dict):
    for name, picture, pivot in (("outmap_achievements", achievements_hall(), [0.5, 0.1]),
                                 ("outmap_achievements_shield", achievements_badge(), [0.5, 0.0])):
        pictures[base / f"Images/Outmaps/{name}.png"] = (picture, {"width": picture.w, "height": picture.h,
                                                                   "pivot": pivot, "pixels_per_unit": MAP_PPU})
    pictures[base / "Images/Shadows/outmap_achievements.png"] = shadow_picture(2, 2)
    texts[base / "Prefabs/outmap_achievements.prefab"] = (json.dumps(achievements_template(), indent=2) + "\n").encode()


# --- the market stand: a wooden counter under a striped awning; its parts
# (a crate of fruits while goods are on sale, a coin bag once something sold,
# the scales while nothing waits to be collected) stand on the counter.
def market_stand():
    c = Canvas(84, 96)
    c.rect(12, 30, 6, 62, (120, 80, 45, 255))
    c.rect(66, 30, 6, 62, (120, 80, 45, 255))
    for i, x in enumerate(range(6, 78, 12)):
        c.polygon([(x, 18), (x + 12, 18), (x + 12, 34), (x, 34)],
                  (210, 60, 60, 255) if i % 2 == 0 else (245, 240, 225, 255))
    c.polygon([(4, 20), (42, 6), (80, 20)], (190, 50, 50, 255))
    c.rect(8, 58, 68, 14, (160, 110, 60, 255))
    c.rect(8, 72, 68, 20, (135, 90, 50, 255))
    return c


def market_stand_part(kind):
    c = Canvas(24, 20)
    if kind == "fruits":
        c.rect(2, 10, 20, 10, (150, 100, 50, 255))
        for x, colour in ((6, (220, 40, 40, 255)), (12, (250, 170, 40, 255)), (18, (120, 190, 60, 255))):
            c.ellipse(x, 8, 4, 4, colour)
    elif kind == "bag":
        c.ellipse(12, 13, 9, 7, (200, 170, 90, 255))
        c.rect(9, 3, 6, 5, (200, 170, 90, 255))
        c.ellipse(12, 13, 3, 3, (250, 205, 60, 255))
    else:
        c.rect(11, 4, 2, 14, (90, 90, 100, 255))
        c.rect(2, 4, 20, 2, (90, 90, 100, 255))
        c.ellipse(4, 12, 4, 2, (170, 170, 180, 255))
        c.ellipse(20, 12, 4, 2, (170, 170, 180, 255))
        c.rect(6, 17, 12, 3, (90, 90, 100, 255))
    return c


def market_stand_template():
    # Its parts come from a template of their own (outmap_market_stand_parts),
    # made under the stand when it has no skeletal animation.
    return {"name": "outmap_market_stand", "tag": "Outmap", "components": ["BaseMapObjectBehaviour"],
            "children": [
                {"name": "MapObject", "components": ["MapObjectBehaviour", "MarketStandBehaviour"]},
                {"name": "Sprite", "components": ["SpriteRenderer"]},
                {"name": "SelectionFrame", "children": [{"name": "Selection", "components": ["SpriteRenderer"]}]},
                {"name": "TapAreaFrame", "children": [{"name": "TapArea", "components": ["BoxCollider2D"]}]}]}


def market_stand_parts_template():
    # Each part plays its own clips (Animations/outmap_market_stand, "fruits_idle",
    # "fruits_hover" and so on) through its animator.
    def part(name):
        return {"name": name, "components": ["SpriteRenderer", "Animator"]}
    return {"name": "outmap_market_stand_parts", "children": [part("Fruits"), part("Bag"), part("Scales")]}


def market_stand_part_clip(kind, hover):
    """The parts' clips, each on its own animator: the fruits bob in their
    crate, the coin bag swells, the scales rock; on hover each does it once,
    stronger and quicker."""
    def curve(prop, points):
        return {"path": "", "property": prop, "keys": [{"time": t, "value": v} for t, v in points]}
    if kind == "fruits":
        length, prop, rest, peak = 1.2, "localScale.y", 1.0, 1.12
    elif kind == "bag":
        length, prop, rest, peak = 1.6, "localScale.x", 1.0, 1.15
    else:
        length, prop, rest, peak = 2.0, "localEulerAngles.z", 0.0, 7.0
    if hover:
        length, peak = length / 2, rest + (peak - rest) * 1.6
    return {"length": length, "loop": not hover,
            "curves": [curve(prop, [(0.0, rest), (length / 2, peak), (length, rest)])]}


def post_office():
    """A small red-roofed post office with a letter box."""
    c = Canvas(80, 88)
    c.rect(10, 36, 60, 48, (236, 222, 190, 255))
    c.polygon([(4, 40), (40, 8), (76, 40)], (196, 64, 52, 255))
    c.rect(30, 56, 20, 28, (130, 86, 50, 255))
    c.rect(14, 46, 12, 12, (150, 200, 236, 255))
    c.rect(54, 46, 12, 12, (150, 200, 236, 255))
    # The sign: an envelope over the door.
    c.rect(28, 40, 24, 14, (252, 252, 246, 255))
    c.polygon([(28, 40), (52, 40), (40, 48)], (214, 214, 206, 255))
    return c


def parcel_template():
    return {"name": "outmap_parcel", "tag": "Outmap", "components": ["BaseMapObjectBehaviour"],
            "children": [
                {"name": "MapObject", "components": ["MapObjectBehaviour"]},
                {"name": "Sprite", "components": ["SpriteRenderer"]},
                {"name": "SelectionFrame", "children": [{"name": "Selection", "components": ["SpriteRenderer"]}]},
                {"name": "TapAreaFrame", "children": [{"name": "TapArea", "components": ["BoxCollider2D"]}]}]}


def parcel_pictures(base: Path, pictures: dict, texts: dict):
    picture = post_office()
    pictures[base / "Images/Outmaps/outmap_parcel.png"] = (picture, {"width": picture.w, "height": picture.h,
                                                                     "pivot": [0.5, 0.1], "pixels_per_unit": MAP_PPU})
    pictures[base / "Images/Shadows/outmap_parcel.png"] = shadow_picture(2, 2)
    texts[base / "Prefabs/outmap_parcel.prefab"] = (json.dumps(parcel_template(), indent=2) + "\n").encode()


def market_stand_pictures(base: Path, pictures: dict, texts: dict):
    entries = [("outmap_market_stand", market_stand(), [0.5, 0.1])]
    entries += [(f"outmap_market_stand_{kind}", market_stand_part(kind), [0.5, 0.0])
                for kind in ("fruits", "bag", "scales")]
    for name, picture, pivot in entries:
        pictures[base / f"Images/Outmaps/{name}.png"] = (picture, {"width": picture.w, "height": picture.h,
                                                                   "pivot": pivot, "pixels_per_unit": MAP_PPU})
    pictures[base / "Images/Shadows/outmap_market_stand.png"] = shadow_picture(2, 2)
    texts[base / "Prefabs/outmap_market_stand.prefab"] = json_bytes(market_stand_template())
    texts[base / "Prefabs/outmap_market_stand_parts.prefab"] = json_bytes(market_stand_parts_template())
    for kind in ("fruits", "bag", "scales"):
        for clip, hover in (("idle", False), ("hover", True)):
            texts[base / f"Animations/outmap_market_stand/{kind}_{clip}.anim"] = (
                json.dumps(market_stand_part_clip(kind, hover)) + "\n").encode()


# --- the co-op house: a timber lodge on the outer map with a bare board on its
# gable where the co-op's logo sign hangs, and its two templates (the logo
# sign, drawn leaning with the board, and the attention shield over the roof)
# carried in the house's own template. The places are the house's, in world
# units from its picture's pivot at the foot of its front wall.
COOP_HOUSE_SIZE = (3, 3)


def coop_house():
    c = Canvas(160, 150)
    wall, dark, roof = (196, 150, 96, 255), (150, 108, 66, 255), (120, 62, 48, 255)
    c.rect(18, 70, 124, 72, wall)
    for y in range(76, 140, 10):
        c.rect(18, y, 124, 2, dark)
    c.polygon([(6, 74), (80, 8), (154, 74)], roof)
    c.polygon([(22, 70), (80, 20), (138, 70)], (210, 168, 112, 255))
    # The board the logo sign covers, a shade darker than the gable.
    c.rect(54, 32, 52, 38, (160, 116, 72, 255))
    c.rect(66, 100, 28, 42, (110, 70, 40, 255))
    c.ellipse(89, 122, 2, 2, (250, 205, 60, 255))
    for x in (28, 112):
        c.rect(x, 90, 20, 18, (150, 200, 236, 255))
        c.rect(x + 9, 90, 2, 18, dark)
    c.rect(10, 140, 140, 6, (120, 90, 60, 255))
    return c


def coop_house_shield():
    """The attention bubble over the house: white with an orange "!"."""
    c = Canvas(40, 48)
    c.ellipse(20, 20, 19, 19, (60, 60, 70, 255))
    c.ellipse(20, 20, 17, 17, (255, 255, 255, 255))
    for row in range(8):
        c.rect(20 - (8 - row) // 2, 38 + row, 8 - row, 1, (60, 60, 70, 255))
    c.round_rect(17, 7, 6, 18, 3, (236, 120, 30, 255))
    c.ellipse(20, 30, 3, 3, (236, 120, 30, 255))
    return c


def coop_house_template():
    def node(name):
        return {"name": name, "components": ["SpriteRenderer"]}
    return {"name": "outmap_coop_house", "tag": "Outmap", "components": ["BaseMapObjectBehaviour"],
            "children": [
                {"name": "MapObject", "components": ["MapObjectBehaviour", "CoopHouseBehaviour"],
                 "coopHouse": {"coopIconPrefab": node("CoopIcon"), "shieldPrefab": node("MessageShield"),
                               "coopIconPosition": [0.0, 2.9], "coopIconScale": 2.4,
                               "shieldPosition": [1.9, 4.2]}},
                {"name": "Sprite", "components": ["SpriteRenderer"]},
                {"name": "SelectionFrame", "children": [{"name": "Selection", "components": ["SpriteRenderer"]}]},
                {"name": "TapAreaFrame", "children": [{"name": "TapArea", "components": ["BoxCollider2D"]}]}]}


def coop_house_pictures(base: Path, pictures: dict, texts: dict):
    picture = coop_house()
    pictures[base / "Images/Outmaps/outmap_coop_house.png"] = (picture, {"width": picture.w, "height": picture.h,
                                                                         "pivot": [0.5, 0.04],
                                                                         "pixels_per_unit": MAP_PPU})
    shield = coop_house_shield()
    pictures[base / "Images/Outmaps/outmap_coop_house_shield.png"] = (shield, {"width": shield.w, "height": shield.h,
                                                                               "pivot": [0.5, 0.0],
                                                                               "pixels_per_unit": MAP_PPU})
    pictures[base / "Images/Shadows/outmap_coop_house.png"] = shadow_picture(*COOP_HOUSE_SIZE)
    texts[base / "Prefabs/outmap_coop_house.prefab"] = (json.dumps(coop_house_template(), indent=2)
                                                        + "\n").encode()


# --- the newspaper kiosk: a green booth under a round roof, the day's paper
# pinned to its front and a stack of papers on its counter.
def newspaper_kiosk():
    c = Canvas(72, 100)
    c.rect(10, 34, 52, 60, (60, 130, 90, 255))
    c.rect(14, 40, 44, 24, (245, 244, 236, 255))
    c.rect(18, 44, 36, 5, (60, 60, 70, 255))
    for y in (52, 56, 60):
        c.rect(18, y, 36, 2, (150, 150, 160, 255))
    c.rect(8, 66, 56, 6, (120, 80, 45, 255))
    for x in (16, 24, 32):
        c.rect(x, 60, 6, 6, (235, 232, 220, 255))
    c.polygon([(4, 36), (36, 10), (68, 36)], (40, 100, 70, 255))
    c.ellipse(36, 10, 5, 5, (250, 205, 60, 255))
    c.rect(10, 92, 52, 6, (45, 95, 65, 255))
    return c


def newspaper_template():
    return {"name": "outmap_newspaper", "tag": "Outmap", "components": ["BaseMapObjectBehaviour"],
            "children": [
                {"name": "MapObject", "components": ["MapObjectBehaviour"]},
                {"name": "Sprite", "components": ["SpriteRenderer"]},
                {"name": "SelectionFrame", "children": [{"name": "Selection", "components": ["SpriteRenderer"]}]},
                {"name": "TapAreaFrame", "children": [{"name": "TapArea", "components": ["BoxCollider2D"]}]}]}


def newspaper_pictures(base: Path, pictures: dict, texts: dict):
    picture = newspaper_kiosk()
    pictures[base / "Images/Outmaps/outmap_newspaper.png"] = (picture, {"width": picture.w, "height": picture.h,
                                                                        "pivot": [0.5, 0.06],
                                                                        "pixels_per_unit": MAP_PPU})
    pictures[base / "Images/Shadows/outmap_newspaper.png"] = shadow_picture(2, 2)
    texts[base / "Prefabs/outmap_newspaper.prefab"] = (json.dumps(newspaper_template(), indent=2) + "\n").encode()


# --- the ship orders: the pier on its piles, the ship's wake (the ship object's
# own picture, under the ship and alone while it is away), the ship itself as
# the animated picture its feature loads by name, and the help bubble over the
# pier. The ship's picture is a baked picture with an animator; its sprite
# child is drawn with the ship's look.
# The pier's picture, and its pivot at the middle of its shore end: the
# pier stands on the shore and its deck runs out over the water.
PIER_SIZE = (184, 136)
PIER_PIVOT = [28 / 184, 1 - 30 / 136]


def pier_look(stage=1):
    """The pier from the shore (upper left) out into the water (lower right):
    piles, a plank deck and a lantern at its end. Locked (stage 0) it lacks
    two planks, its lantern is out and a barrier closes its shore end; open
    (stage 1) its lantern burns and a pennant flies."""
    c = Canvas(*PIER_SIZE)
    wood, deck, seam = (95, 65, 40, 255), (170, 120, 70, 255), (140, 95, 55, 255)
    ax, ay, bx, by, lx, ly = 8, 40, 48, 20, 128, 64

    def at(edge, t):
        x0, y0 = (ax, ay) if edge == 0 else (bx, by)
        return x0 + lx * t, y0 + ly * t

    missing = {5, 6} if stage == 0 else set()
    for t in (0.3, 0.6, 0.92):
        for edge in (1, 0):
            x, y = at(edge, t)
            c.rect(int(x) - 3, int(y) - 2, 6, 28, wood)
    planks = 12
    for i in range(planks):
        if i in missing:
            continue
        t0, t1, t2 = i / planks, (i + 0.72) / planks, (i + 1) / planks
        c.polygon([at(0, t0), at(1, t0), at(1, t2), at(0, t2)], deck)
        c.polygon([at(0, t1), at(1, t1), at(1, t2), at(0, t2)], seam)
    px, py = at(1, 0.92)
    c.rect(int(px) - 2, int(py) - 34, 4, 34, wood)
    if stage == 0:
        c.ellipse(int(px), int(py) - 36, 5, 5, (120, 120, 120, 255))
        # The barrier across the shore end, red and white.
        for edge in (0, 1):
            x, y = at(edge, 0.06)
            c.rect(int(x) - 2, int(y) - 20, 4, 22, wood)
        (x0, y0), (x1, y1) = at(0, 0.06), at(1, 0.06)
        for k in range(4):
            u0, u1 = k / 4, (k + 1) / 4
            colour = (220, 50, 50, 255) if k % 2 == 0 else (245, 245, 240, 255)
            c.polygon([(x0 + (x1 - x0) * u0, y0 + (y1 - y0) * u0 - 16), (x0 + (x1 - x0) * u1, y0 + (y1 - y0) * u1 - 16),
                       (x0 + (x1 - x0) * u1, y0 + (y1 - y0) * u1 - 11), (x0 + (x1 - x0) * u0, y0 + (y1 - y0) * u0 - 11)],
                      colour)
    else:
        c.ellipse(int(px), int(py) - 36, 5, 5, (250, 210, 90, 255))
        c.polygon([(px + 2, py - 30), (px + 20, py - 25), (px + 2, py - 20)], (60, 160, 80, 255))
    return c


def ship_wake():
    c = Canvas(120, 40)
    c.ellipse(60, 22, 56, 14, (210, 235, 250, 150))
    c.ellipse(60, 22, 44, 9, (120, 180, 220, 0))
    return c


def ship_look():
    c = Canvas(120, 110)
    c.polygon([(6, 70), (114, 70), (98, 96), (22, 96)], (150, 60, 40, 255))
    c.rect(10, 66, 100, 6, (230, 220, 200, 255))
    c.rect(57, 10, 5, 58, (90, 60, 35, 255))
    c.polygon([(62, 14), (104, 58), (62, 58)], (245, 245, 235, 255))
    c.polygon([(56, 20), (20, 58), (56, 58)], (235, 235, 225, 255))
    c.polygon([(62, 8), (80, 12), (62, 16)], (220, 50, 50, 255))
    for x in (30, 50, 70, 90):
        c.ellipse(x, 82, 4, 4, (250, 220, 120, 255))
    return c


def ship_cargo_look():
    # The goods a full ship carries on deck, on the ship's own canvas so the
    # two lie one over the other: crates astern, a barrel by the mast, sacks
    # at the bow.
    c = Canvas(120, 110)
    for x, y in ((14, 52), (30, 52), (22, 38)):
        c.rect(x, y, 15, 14, (196, 140, 70, 255))
        c.rect(x, y, 15, 2, (120, 80, 40, 255))
        c.rect(x, y + 12, 15, 2, (120, 80, 40, 255))
        c.rect(x + 6, y, 3, 14, (120, 80, 40, 255))
    c.rect(66, 48, 12, 18, (150, 95, 50, 255))
    c.rect(66, 52, 12, 2, (80, 80, 90, 255))
    c.rect(66, 61, 12, 2, (80, 80, 90, 255))
    for x, y in ((86, 56), (100, 56), (93, 46)):
        c.ellipse(x, y, 7, 8, (236, 214, 160, 255))
        c.rect(x - 2, y - 9, 4, 3, (170, 130, 80, 255))
    return c


def ship_help_bubble():
    c = Canvas(40, 44)
    c.ellipse(20, 18, 18, 17, (255, 255, 255, 255))
    c.polygon([(14, 30), (26, 30), (20, 42)], (255, 255, 255, 255))
    c.ellipse(20, 18, 14, 13, (90, 170, 240, 255))
    c.rect(18, 9, 4, 11, (255, 255, 255, 255))
    c.rect(18, 23, 4, 4, (255, 255, 255, 255))
    return c


def pier_template():
    return {"name": "outmap_ship_orders", "tag": "Outmap", "components": ["BaseMapObjectBehaviour"],
            "children": [
                {"name": "MapObject", "components": ["MapObjectBehaviour", "ShipOrdersBehaviour"]},
                {"name": "Sprite", "components": ["SpriteRenderer"]},
                {"name": "SelectionFrame", "children": [{"name": "Selection", "components": ["SpriteRenderer"]}]},
                {"name": "TapAreaFrame", "children": [{"name": "TapArea", "components": ["BoxCollider2D"]}]}]}


def ship_template():
    # The mover (the root's animator) sails the hull: the wake, and the
    # ship's picture once it is loaded under it.
    return {"name": "outmap_ship_orders_boat", "tag": "Outmap", "components": ["ShipBehaviour", "Animator"],
            "children": [{"name": "Hull", "children": [{"name": "Wake", "components": ["SpriteRenderer"]}]}]}


# The ship's sailing: the hull comes in from the away place, out on the water
# (the away place less the moorings, in the map's units), fast at first and
# easing into its moorings behind the pier's deck; the leave plays it backwards.
SHIP_SAIL_SECONDS = 3.0
SHIP_AWAY_FROM_MOORINGS = (11.0, -8.5)


def ship_sail_clip():
    length = SHIP_SAIL_SECONDS

    def curve(prop, start):
        # Hermite from `start` to 0, leaving at twice the mean speed and
        # arriving at rest: a quadratic easing in, never turning back.
        return {"path": "Hull", "property": prop,
                "keys": [{"time": 0.0, "value": start, "out": round(-2.0 * start / length, 4)},
                         {"time": length, "value": 0.0, "in": 0.0}]}
    x, y = SHIP_AWAY_FROM_MOORINGS
    return {"length": length, "loop": False,
            "curves": [curve("localPosition.x", x), curve("localPosition.y", y)]}


def ship_picture_template():
    # The goods on deck show while the ship is full: the animator's full
    # look ("stageI" 1) switches them on, the empty one off.
    return {"name": "Baked", "components": ["Animator"],
            "children": [{"name": "Ship", "components": ["SpriteRenderer"]},
                         {"name": "Cargo", "active": False, "components": ["SpriteRenderer"]}]}


def ship_cargo_clip(shown):
    value = 1.0 if shown else 0.0
    return {"length": 0.1, "loop": True,
            "curves": [{"path": "Cargo", "property": "active",
                        "keys": [{"time": 0.0, "value": value}, {"time": 0.1, "value": value}]}]}


def ship_pictures(base: Path, pictures: dict, texts: dict):
    def put(name, picture, pivot):
        pictures[base / f"Images/Outmaps/{name}.png"] = (picture, {"width": picture.w, "height": picture.h,
                                                                   "pivot": pivot, "pixels_per_unit": MAP_PPU})
    put("outmap_ship_orders", pier_look(), PIER_PIVOT)
    # The build stages' looks, where map objects keep their stage pictures.
    for stage in (0, 1):
        picture = pier_look(stage)
        pictures[base / f"Images/MapObjects/outmap_ship_orders_{stage}.png"] = (
            picture, {"width": picture.w, "height": picture.h, "pivot": PIER_PIVOT, "pixels_per_unit": MAP_PPU})
    put("outmap_ship_orders_boat", ship_wake(), [0.5, 0.5])
    put("outmap_ship_orders_ship", ship_look(), [0.5, 0.15])
    put("outmap_ship_orders_ship_cargo", ship_cargo_look(), [0.5, 0.15])
    put("outmap_ship_orders_help", ship_help_bubble(), [0.5, 0.0])
    pictures[base / "Images/Shadows/outmap_ship_orders.png"] = shadow_picture(2, 2)
    texts[base / "Prefabs/outmap_ship_orders.prefab"] = (json.dumps(pier_template(), indent=2) + "\n").encode()
    texts[base / "Prefabs/outmap_ship_orders_boat.prefab"] = (json.dumps(ship_template(), indent=2) + "\n").encode()
    texts[base / "Animations/outmap_ship_orders_boat/ship_arrive.anim"] = (json.dumps(ship_sail_clip()) + "\n").encode()
    texts[base / "SpineImages/outmaps/outmap_ship_orders_ship/Baked/outmap_ship_orders_ship.prefab"] = (
        json.dumps(ship_picture_template()) + "\n").encode()
    for clip, shown in (("ship_empty", False), ("ship_full", True)):
        texts[base / f"Animations/outmap_ship_orders_ship/{clip}.anim"] = (
            json.dumps(ship_cargo_clip(shown)) + "\n").encode()


# The decorations farm_objects' atlas (Images/MapObjects/Atlases/farm_decor) draws.
ATLAS_DECORATIONS = ("decoration_bench", "decoration_flowerbed")


def farm_map(world: Path):
    """Pictures (canvas, side file) and text files of the farm_map bundle."""
    base = world / "bundle-src/farm_map"
    pictures, texts = {}, {}
    for name, kind in farm_content.KINDS.items():
        w, d = kind["size"]
        cat = farm_content.category(name)
        if cat in ("hurdle", "chest", "visitor"):
            continue
        if name == "decorationlifetime_lantern":
            pictures[base / f"Images/Map/{name}.png"] = lantern_picture()
        elif kind["wall"] > 0:
            pictures[base / f"Images/Map/{name}.png"] = iso_box(w, d, kind["wall"], kind["colours"])
        else:
            pictures[base / f"Images/Map/{name}.png"] = iso_flat(w, d, kind["colours"][0])
        pictures[base / f"Images/Grasses/grass_{name}.png"] = iso_flat(w, d, (100, 172, 66), alpha=200)
        if cat in SHADOW_CATEGORIES:
            pictures[base / f"Images/Shadows/{name}.png"] = shadow_picture(w, d)
    # A decoration's kind sets its picture from the map cache, which holds the
    # bundles' Images/MapObjects: the decorations the farm_objects atlas does
    # not draw keep theirs there too.
    for name in farm_content.KINDS:
        if (farm_content.category(name) in ("decoration", "decorationtile", "decorationlifetime")
                and name not in ATLAS_DECORATIONS):
            pictures[base / f"Images/MapObjects/{name}.png"] = pictures[base / f"Images/Map/{name}.png"]
    # The turned bench has a shadow of its own; the fallback serves the rest.
    pictures[base / "Images/Shadows/decoration_bench_r.png"] = shadow_picture(1, 2)
    pictures[base / "Images/Shadows/default.png"] = shadow_picture(1, 1)
    for kind in farm_content.HURDLE_KINDS:
        name = "hurdle_" + kind
        k = farm_content.KINDS[name]
        pictures[base / f"Images/Grasses/{name}.png"] = iso_box(*k["size"], k["wall"], k["colours"])
        pictures[base / f"Images/Shadows/{name}.png"] = shadow_picture(*k["size"])
    # Every chest has the plain picture; a balloon chest shows the template's
    # balloon in its place.
    for index, _ in enumerate(farm_content.CHESTS):
        pictures[base / f"Images/Map/chest_{index}.png"] = chest_picture(False)
    pictures[base / "Images/Map/chest_balloon.png"] = chest_picture(True)
    pictures[base / "Images/Shadows/chest.png"] = shadow_picture(1, 1)
    # The visitors: a figure each, standing on its tile, their clips, and the
    # mark over the bubble that says the player holds what they want.
    for name in farm_content.VISITOR_NAMES:
        figure = visitor_figure(*VISITOR_LOOKS[name])
        pictures[base / f"Images/Map/{name}.png"] = (figure, {"width": figure.w, "height": figure.h,
                                                              "pivot": [0.5, 0.12], "pixels_per_unit": MAP_PPU})
        for clip, length, loop, poses in VISITOR_CLIPS:
            texts[base / f"Animations/{name}/{clip}.anim"] = (
                json.dumps(visitor_clip(length, loop, poses)) + "\n").encode()
    pictures[base / "Images/Map/visitor_ready.png"] = visitor_ready_mark()
    for name, colour in farm_content.CROPS.items():
        pictures[base / f"Images/Map/{name}.png"] = crop_picture(colour)
    for index, (x, y, w, h) in enumerate(farm_content.ZONES):
        if index in farm_content.DEFAULT_ZONES:
            continue
        # Client footprint of a zone: width = server height, depth = server width.
        pictures[base / f"Images/Map/grass_{index}.png"] = locked_zone_picture(h, w, index)
        # The outline a pressed zone shows: the cover's rim in white, which
        # the client tints in the zones' selection colour.
        pictures[base / f"Images/Map/grass_{index}_selection.png"] = iso_outline(h, w, (255, 255, 255), GRASS_PPU, 4)
    pictures[base / "Images/Grasses/outmap_zone_sign.png"] = sign_picture((200, 150, 80))
    pictures[base / "Images/Grasses/outmap_zone_sign_pinecone.png"] = sign_picture((110, 80, 50))
    # Each locked zone's sign is a map object named after its zone (sign_<index>);
    # the zone opened with pinecones has a sign template of its own.
    for index in range(len(farm_content.ZONES)):
        if index not in farm_content.DEFAULT_ZONES:
            colour = (110, 80, 50) if index == farm_content.PINECONE_ZONE else (200, 150, 80)
            pictures[base / f"Images/Map/sign_{index}.png"] = sign_picture(colour)
    texts[base / "Prefabs/sign_pinecone.prefab"] = (json.dumps(dict(template("sign"), name="sign_pinecone"), indent=2)
                                                     + "\n").encode()
    # White, so that the client tints it in the colour of a free or a taken place.
    pictures[base / "Images/Map/selection.png"] = iso_outline(1, 1, (255, 255, 255))
    pictures[base / "Images/Grounds/ground_tile.png"] = iso_flat(1, 1, (96, 168, 64))
    pictures[base / "Images/Grounds/ground_border.png"] = iso_flat(1, 1, (70, 130, 180))
    for cat in farm_content.CATEGORY_COMPONENTS:
        texts[base / f"Prefabs/{cat}.prefab"] = (json.dumps(template(cat), indent=2) + "\n").encode()
    texts[base / "TextAssets/check_bundle.txt"] = b'{"check":"SUCCESS"}'
    fence_pictures(base, pictures, texts)
    chef_pictures(base, pictures, texts)
    competition_characters_content.character_files(base, pictures, texts, sys.modules[__name__])
    orders_pictures(base, pictures, texts)
    airship_pictures(base, pictures, texts)
    achievements_pictures(base, pictures, texts)
    market_stand_pictures(base, pictures, texts)
    newspaper_pictures(base, pictures, texts)
    coop_house_pictures(base, pictures, texts)
    parcel_pictures(base, pictures, texts)
    pirate_pictures(base, pictures, texts)
    harbour_pictures(base, pictures, texts)
    sanctuary_ship_pictures(base, pictures, texts)
    outmap_buildings_content.building_files(base, pictures, texts, sys.modules[__name__])
    ship_pictures(base, pictures, texts)
    coop_event_pictures(base, pictures, texts)
    field_art(base, pictures, texts)
    extra_pictures, extra_texts = object_pictures(base)
    pictures.update(extra_pictures)
    pictures.update(tree_pictures(base))
    texts.update(extra_texts)
    pictures[base / "Images/Map/shield.png"] = shield_picture()
    building_pictures, building_texts = production_site_pictures(base)
    pictures.update(building_pictures)
    texts.update(building_texts)
    return pictures, texts


# --- map object content: one object of each kind of look --------------------
# A still sprite with stage pictures, a sprite animation (clips over a still
# sprite), a skeletal animation (data, clips, mask images, a stage variant)
# and a baked animation (a template with its own animator, a stage variant),
# and the class-level configuration of the map objects' visual component.
# Decorations animate: an animator beside the grid component, and a skeletal
# figure with the animator that drives it.
MAP_OBJECT_ANIMATED_PARTS = {
    "decoration": {"components": ["Animator"],
                   "children": [{"name": "Spine", "components": ["SkeletonAnimation", "Animator"]}]},
    # Chests open on their animator's trigger; a balloon chest hangs from the
    # balloon, hidden until the map says so.
    "chest": {"children": [{"name": "Balloon", "active": False, "components": ["SpriteRenderer"]},
                           {"name": "Opening", "components": ["Animator"]}]},
    "chestgift": {"children": [{"name": "Opening", "components": ["Animator"]}]},
    # The silo's fill gauge, hidden until the silo sets it up (the barn never
    # does), with the clip player its hover plays.
    "storage": {"children": [{"name": "Fill", "active": False, "components": ["Animation"],
                              "children": [{"name": "FillSprite", "components": ["SpriteRenderer"]}]}]},
}
# --- Animal houses and automatic buildings: an automatic building carries its
# product bubble (the shield: the bubble and the product's icon in it), shown
# over the building while a product waits.
MAP_OBJECT_ANIMATED_PARTS["autobuilding"] = {
    "children": [{"name": "Shield", "components": ["SpriteRenderer"],
                  "children": [{"name": "Icon", "components": ["SpriteRenderer"]}]}]}


def shield_picture():
    """The bubble: a white disc with a dark rim and a point below it."""
    c = Canvas(40, 48)
    c.ellipse(20, 20, 19, 19, (60, 60, 70, 255))
    c.ellipse(20, 20, 17, 17, (255, 255, 255, 255))
    for row in range(8):
        c.rect(20 - (8 - row) // 2, 38 + row, 8 - row, 1, (60, 60, 70, 255))
    return c, {"width": 40, "height": 48, "pixels_per_unit": MAP_PPU, "pivot": [0.5, 0.0]}

MAP_OBJECT_CONTENT = {
    "still": "decoration_scarecrow",
    "sprite_animation": "decoration_windmill",
    "skeletal": "decoration_fountain",
    "baked": "decoration_carousel",
}


def map_object_content(world: Path):
    """Pictures (canvas, side file) and text files of the four content kinds."""
    base = world / "bundle-src/farm_map"
    pictures, texts = {}, {}
    still = MAP_OBJECT_CONTENT["still"]
    pictures[base / f"Images/Map/{still}.png"] = iso_box(1, 1, 30, [(200, 170, 60), (150, 120, 40), (120, 96, 30)])
    pictures[base / f"Images/Map/{still}_1.png"] = iso_box(1, 1, 40, [(90, 160, 220), (60, 120, 170), (40, 90, 130)])
    pictures[base / f"Images/Map/{still}_2.png"] = iso_box(1, 1, 50, [(220, 90, 90), (170, 60, 60), (130, 40, 40)])
    animated = MAP_OBJECT_CONTENT["sprite_animation"]
    pictures[base / f"Images/Map/{animated}.png"] = iso_box(1, 1, 36, [(180, 180, 190), (130, 130, 140), (100, 100, 110)])
    texts[base / f"Animations/{animated}/hover.anim"] = b'{"length": 0.5, "loop": false}\n'
    texts[base / f"Animations/{animated}/idle.anim"] = b'{"length": 2.0, "loop": true}\n'
    texts[base / f"Animations/{animated}/hover_2.anim"] = b'{"length": 0.75, "loop": false}\n'
    skeletal = MAP_OBJECT_CONTENT["skeletal"]
    spine = f"SpineImages/decorations/{skeletal}"
    skeleton = {"animations": {"idle": {"duration": 1.0, "events": [{"name": "splash", "time": 0.5}]},
                               "hover": {"duration": 0.5}}}
    texts[base / f"{spine}/{skeletal}_SkeletonData.asset"] = (json.dumps(skeleton) + "\n").encode()
    texts[base / f"{spine}/idle.anim"] = b'{"length": 1.0, "loop": true}\n'
    texts[base / f"{spine}/hover.anim"] = b'{"length": 0.5, "loop": false}\n'
    texts[base / f"SpineImages/decorations/{skeletal}_2/{skeletal}_2_SkeletonData.asset"] = (
        json.dumps({"animations": {"idle": {"duration": 2.0}}}) + "\n").encode()
    pictures[base / f"MapObjectMaskImages/decoration/{skeletal}.png"] = iso_flat(1, 1, (255, 255, 255))
    pictures[base / f"MapObjectMaskImages/decoration/{skeletal}_1.png"] = iso_flat(2, 2, (255, 255, 255))
    baked = MAP_OBJECT_CONTENT["baked"]
    instance = {"name": "Baked", "components": ["Animator"],
                "children": [{"name": "Mesh", "components": ["MeshRenderer"]}]}
    texts[base / f"SpineImages/decorations/{baked}/Baked/{baked}.prefab"] = (json.dumps(instance) + "\n").encode()
    texts[base / f"SpineImages/decorations/{baked}_1/Baked/{baked}_1.prefab"] = (
        json.dumps(dict(instance, name="Baked1")) + "\n").encode()
    pictures[base / f"MapObjectMaskImages/decoration/{baked}.png"] = iso_flat(2, 1, (255, 255, 255))
    # The one-shot effects played on map objects.
    for effect in ("effect_smoke", "effect_upgrade", "effect_island_upgrade", "effect_ship_order_upgrade",
                   "effect_speedup"):
        texts[base / f"Prefabs/{effect}.prefab"] = (json.dumps(
            {"name": effect, "components": ["ParticleSystem", "ParticleSystemRenderer"]}) + "\n").encode()
    # Meshes of the baked object are lit on their shared materials.
    configs = {"name_id_list_ignore_highlight_materials": [baked, baked], "other_key": 1}
    texts[base / "TextAssets/map_object_configs.txt"] = (json.dumps(configs) + "\n").encode()
    return pictures, texts


# --- Fruit trees: the pictures of each stage -----------------------------------
# "_1" the tree as its map picture, "_2" blossom and "_3" ripe fruit drawn on
# a clear picture of the tree's size (they lie over the tree), "_4" the
# withered tree, bare and grey-brown.
TREE_BLOSSOM = (250, 200, 220)
TREE_FRUIT = {"tree_apple": (220, 30, 40), "tree_cherry": (150, 10, 60)}
TREE_WITHERED = [(128, 112, 86), (96, 78, 58), (82, 66, 48)]


def tree_dots(w, d, wall, colour, radius, step):
    c, side = iso_box(w, d, wall, [(0, 0, 0)] * 3)
    c = Canvas(c.w, c.h)
    ground = (w + d) * (MAP_PPU // 2)
    cx, cy = c.w / 2, ground / 2
    for x in range(int(step / 2), c.w, step):
        for y in range(int(step / 4), ground, step // 2):
            if abs(x - cx) / (c.w / 2) + abs(y - cy) / (ground / 2) < 0.7:
                c.ellipse(x, y, radius, radius, tuple(colour) + (255,))
    return c, side


def tree_pictures(base: Path):
    pictures = {}
    for name, kind in farm_content.KINDS.items():
        if farm_content.category(name) != "tree":
            continue
        w, d = kind["size"]
        pictures[base / f"Images/Map/{name}_1.png"] = iso_box(w, d, kind["wall"], kind["colours"])
        pictures[base / f"Images/Map/{name}_2.png"] = tree_dots(w, d, kind["wall"], TREE_BLOSSOM, 3, 20)
        pictures[base / f"Images/Map/{name}_3.png"] = tree_dots(w, d, kind["wall"], TREE_FRUIT.get(name, (220, 30, 40)), 6, 28)
        pictures[base / f"Images/Map/{name}_4.png"] = iso_box(w, d, kind["wall"] // 2, TREE_WITHERED)
    return pictures

# --- animals: the product, the food bubble, the statue and their pictures --
# The product hangs one level below its own object (which takes the
# animal's tag and a tap box); its picture carries a particle effect. The
# bubble's first child shows the food; the statue is one picture.
def bubble_picture():
    c = Canvas(40, 44)
    c.ellipse(20, 18, 18, 17, (90, 80, 70, 255))
    c.ellipse(20, 18, 16, 15, (255, 255, 255, 245))
    c.polygon([(14, 32), (26, 32), (20, 43)], (255, 255, 255, 245))
    return c, {"width": 40, "height": 44, "pixels_per_unit": MAP_PPU, "pivot": [0.5, 0.0]}


def statue_picture(w, d, wall):
    stone = [(176, 176, 184), (120, 120, 128), (146, 146, 154)]
    return iso_box(w, d, wall, stone)


def feed_icon(colour):
    c = Canvas(32, 32)
    c.round_rect(6, 8, 20, 22, 4, shade(colour, 0.6))
    c.round_rect(8, 10, 16, 18, 3, tuple(colour) + (255,))
    c.speckle(7, shade(colour, 0.4), 0.2, (8, 10, 16, 18))
    return c


def milk_icon():
    c = Canvas(32, 32)
    c.rect(10, 10, 12, 19, (240, 244, 250, 255))
    c.polygon([(10, 10), (16, 3), (22, 10)], (90, 140, 220, 255))
    c.rect(10, 16, 12, 5, (90, 140, 220, 255))
    return c


def bone_icon():
    c = Canvas(32, 32)
    c.rect(9, 14, 14, 5, (246, 240, 222, 255))
    for x, y in ((8, 13), (8, 19), (24, 13), (24, 19)):
        c.ellipse(x, y, 4, 4, (246, 240, 222, 255))
    return c


ANIMAL_TEMPLATES = {
    "animal_product": {"name": "animal_product", "components": ["BoxCollider2D"], "children": [
        {"name": "Product", "components": ["AnimalProductBehaviour"], "children": [
            {"name": "Picture", "components": ["SpriteRenderer"], "children": [
                {"name": "Particles", "components": ["ParticleSystem", "ParticleSystemRenderer"]}]}]}]},
    "animal_food_shield": {"name": "animal_food_shield", "components": ["SpriteRenderer"], "children": [
        {"name": "Food", "components": ["SpriteRenderer"]}]},
    "animal_statue": {"name": "animal_statue", "components": ["SpriteRenderer"]},
}


def animal_pictures(world: Path):
    """Pictures (canvas, side file) and templates of the farm_map bundle's
    animal parts, and the icons of the foods and products."""
    base = world / "bundle-src/farm_map"
    pictures, texts = {}, {}
    pictures[base / "Images/Map/animal_food_shield.png"] = bubble_picture()
    for name in ("animal_chicken", "animal_cow"):
        k = farm_content.KINDS[name]
        pictures[base / f"Images/Statue/{name}.png"] = statue_picture(*k["size"], k["wall"] + 10)
    for name, made in ANIMAL_TEMPLATES.items():
        texts[base / f"Prefabs/{name}.prefab"] = (json.dumps(made, indent=2) + "\n").encode()
    icons = world / "bundle-src/farm_icons/Images/Icons"
    plain = {icons / "material_chicken_feed.png": feed_icon((230, 190, 80)),
             icons / "material_cow_feed.png": feed_icon((120, 170, 70)),
             icons / "material_dog_food.png": feed_icon((170, 100, 60)),
             icons / "material_milk.png": milk_icon(), icons / "material_bone.png": bone_icon()}
    # The foods show inside the bubble: a map unit wide.
    for name in ("material_chicken_feed", "material_cow_feed", "material_dog_food"):
        texts[icons / f"{name}.sprite.json"] = (json.dumps(
            {"width": 32, "height": 32, "pixels_per_unit": MAP_PPU, "pivot": [0.5, 0.5]}, indent=2) + "\n").encode()
    # The products lie on the ground at the animal's front corner: a map unit
    # wide too, standing on that corner.
    for name in ("material_egg", "material_milk", "material_bone"):
        texts[icons / f"{name}.sprite.json"] = (json.dumps(
            {"width": 32, "height": 32, "pixels_per_unit": MAP_PPU, "pivot": [0.5, 0.1]}, indent=2) + "\n").encode()
    return pictures, texts, plain


# --- The production window's recipe icons -----------------------------------
def hammer():
    c = Canvas(32, 32)
    c.rect(14, 10, 4, 20, (150, 100, 50, 255))
    c.rect(7, 4, 18, 8, (120, 125, 135, 255))
    c.rect(7, 4, 18, 2, (170, 175, 185, 255))
    return c


def toolbox():
    c = Canvas(32, 32)
    c.rect(4, 12, 24, 16, (200, 50, 40, 255))
    c.rect(4, 12, 24, 3, (230, 90, 70, 255))
    c.rect(11, 6, 10, 3, (90, 90, 100, 255))
    c.rect(11, 6, 2, 7, (90, 90, 100, 255))
    c.rect(19, 6, 2, 7, (90, 90, 100, 255))
    return c


def production_window_icons(src: Path):
    return {src / "farm_icons/Images/Icons/recipe_hammer.png": hammer(),
            src / "farm_icons/Images/Icons/recipe_toolbox.png": toolbox()}
# --- Currency and automatic-building icons ------------------------------------
# The item widget and the automatic buildings' bubbles ask for icons by the
# client's own names: "coins", "ruby", "xp" (the server's "exp"), and a
# building by its client name id (a random building's bubble shows it).
def lemonade_icon():
    c = Canvas(32, 32)
    c.rect(11, 8, 10, 20, (250, 220, 60, 255))
    c.rect(13, 10, 6, 16, (255, 240, 150, 255))
    c.rect(15, 3, 2, 7, (230, 90, 60, 255))
    return c


def well_icon():
    c = Canvas(32, 32)
    c.ellipse(16, 20, 13, 9, (126, 126, 136, 255))
    c.ellipse(16, 20, 9, 6, (120, 170, 220, 255))
    c.rect(5, 5, 3, 15, (150, 104, 60, 255))
    c.rect(24, 5, 3, 15, (150, 104, 60, 255))
    c.rect(5, 4, 22, 3, (170, 60, 50, 255))
    return c


def item_icons(icons: Path):
    return {icons / "coins.png": coins(), icons / "ruby.png": ruby(), icons / "xp.png": star(),
            icons / "autobuilding_lemonade_stand.png": lemonade_icon(),
            icons / "autobuilding_wishing_well.png": well_icon()}


def pictures(world: Path):
    src = world / "bundle-src"
    return {
        src / "farm_start/Images/Grounds/ground_grass.png": grass(),
        src / "farm_start/Images/Grounds/ground_path.png": path_tile(),
        src / "farm_start/Images/Grasses/grass_tuft.png": grass_tuft(),
        src / "farm_start/Images/Shadows/shadow_small.png": shadow(16, 16),
        src / "farm_start/Images/Icons/default_user_icon.png": user_icon(),
        src / "farm_start/Images/Windows/window_background.png": window_background(),
        src / "farm_start/Images/Windows/button_green.png": button(),
        src / "farm_start/Images/WindowBackgrounds/unlock_info_fishing.png": unlock_info_fishing(),
        src / "farm_start/Images/WindowBackgrounds/unlock_info_storybook.png": unlock_info_storybook(),
        **season_quest_pictures(src),
        src / "farm_start/Images/Characters/mary.png": character((200, 60, 140, 255)),
        src / "farm_start/Images/Characters/john.png": character((60, 140, 70, 255), (226, 196, 96, 255)),
        src / "farm_objects/Images/MapObjects/field.png": field()[0],
        src / "farm_objects/Images/MapObjects/storage_barn.png": barn_on_map()[0],
        src / "farm_objects/Images/MapObjects/storage_silo.png": silo_on_map()[0],
        src / "farm_objects/Images/MapObjects/storage_silo_fill.png": silo_fill()[0],
        src / "farm_objects/Images/Shadows/storage_barn.png": shadow_picture(3, 3)[0],
        src / "farm_objects/Images/MapObjects/Atlases/farm_decor.png":
            atlas((64, 64), [(0, 32, fence()), (32, 32, bench()), (0, 0, flowerbed()), (32, 0, lamp())]),
        src / "farm_icons/Images/Icons/material_wheat.png": wheat(),
        src / "farm_icons/Images/Icons/material_corn.png": corn(),
        src / "farm_icons/Images/Icons/material_egg.png": egg(),
        **item_icons(src / "farm_icons/Images/Icons"),
        src / "wildanimal_zebra/Images/Sanctuary/wildanimal_zebra.png": zebra(),
        src / "tutorial_main/Images/Slides/slide_farm.png": slide_farm(),
        src / "tutorial_main/Images/Slides/slide_harbor.png": slide_harbor(),
        src / "tutorial_main/Images/Slides/slide_steam.png": slide_steam(),
        src / "tutorial_main/Images/Slides/slide_1.png": slide_1(),
        src / "tutorial_main/Images/Slides/slide_2.png": slide_2(),
        src / "avatar_icons/Images/Avatars/avatar_icons.png": avatar_atlas(src / "avatar_icons/Images/Avatars"),
    }


# --- The shop's partition icons --------------------------------------------------
# The birdhouse's, the campfire's and the dynamite's icons, in a partition
# bundle that only loads when asked for: the shop's cards, the inventory's
# and the barn's rows wait for them over frames.
def birdhouse_icon():
    c = Canvas(32, 32)
    c.rect(15, 18, 2, 12, (120, 84, 50, 255))
    c.rect(8, 10, 16, 10, (200, 120, 60, 255))
    c.polygon([(6, 11), (16, 3), (26, 11)], (170, 50, 40, 255))
    c.ellipse(16, 15, 3, 3, (60, 36, 20, 255))
    return c


def campfire_icon():
    c = Canvas(32, 32)
    c.rect(6, 24, 20, 4, (110, 70, 40, 255))
    c.polygon([(9, 24), (16, 6), (23, 24)], (240, 120, 30, 255))
    c.polygon([(12, 24), (16, 13), (20, 24)], (255, 220, 80, 255))
    return c


def dynamite_icon():
    c = Canvas(32, 32)
    c.rect(8, 12, 16, 14, (200, 40, 40, 255))
    c.rect(8, 16, 16, 2, (120, 20, 20, 255))
    c.rect(15, 5, 2, 8, (90, 80, 70, 255))
    c.ellipse(16, 5, 2, 2, (255, 200, 40, 255))
    return c


def shop_icon_files(src: Path):
    """The shop_icons bundle: its pictures and its check text."""
    return ({src / "shop_icons/Images/Icons/decoration_birdhouse.png": birdhouse_icon(),
             src / "shop_icons/Images/Icons/decoration_campfire.png": campfire_icon(),
             src / "shop_icons/Images/Icons/material_dynamite.png": dynamite_icon()},
            {src / "shop_icons/TextAssets/check_bundle.txt": b'{"check":"SUCCESS"}'})


def treasure_island_icon():
    c = Canvas(32, 32)
    c.ellipse(16, 20, 13, 7, (230, 200, 120, 255))
    c.rect(15, 6, 2, 14, (120, 80, 40, 255))
    c.polygon([(17, 6), (26, 10), (17, 13)], (60, 160, 70, 255))
    return c


ISLAND_COLOURS = [(226, 160, 60), (150, 150, 160), (70, 140, 80), (160, 90, 60), (190, 200, 230), (120, 200, 190)]
ISLAND_PPU = 16


def sprite_side(canvas, ppu, pivot):
    return json_bytes({"width": canvas.w, "height": canvas.h, "pixels_per_unit": ppu, "pivot": pivot})


def island_water():
    c = Canvas(800, 480, (70, 150, 200, 255))
    for y in range(12, 480, 24):
        for x in range((y * 7) % 40, 800, 40):
            c.rect(x, y, 16, 2, (120, 190, 230, 255))
    return c


def island_ground(colour):
    c = Canvas(400, 220)
    c.ellipse(200, 114, 196, 104, (230, 210, 150, 255))
    c.ellipse(200, 106, 170, 84, tuple(v // 2 + 60 for v in colour) + (255,))
    c.speckle(len(colour) + colour[0], tuple(v // 2 + 40 for v in colour) + (255,), 0.02, (40, 30, 320, 150))
    return c


def island_sign():
    c = Canvas(48, 64)
    c.rect(21, 24, 6, 40, (110, 70, 40, 255))
    c.round_rect(2, 4, 44, 24, 4, (170, 120, 70, 255))
    c.rect(6, 12, 36, 3, (110, 70, 40, 255))
    return c


def island_stone(colour):
    c = Canvas(64, 48)
    c.ellipse(32, 28, 30, 19, (120, 120, 128, 255))
    c.ellipse(26, 22, 16, 10, (160, 160, 168, 255))
    c.rect(28, 26, 10, 4, colour + (255,))
    return c


def island_market(colour):
    c = Canvas(160, 140)
    c.polygon([(16, 92), (80, 124), (144, 92), (80, 60)], (150, 105, 60, 255))
    c.rect(24, 40, 8, 60, (110, 70, 40, 255))
    c.rect(128, 40, 8, 60, (110, 70, 40, 255))
    stripes(c.rect, 12, 22, 23, 26, ((245, 245, 240, 255), colour + (255,)), 6)
    c.rect(48, 70, 64, 14, (200, 160, 90, 255))
    return c


def island_treasure(colour):
    c = Canvas(64, 56)
    c.round_rect(6, 18, 52, 34, 4, (140, 90, 40, 255))
    c.round_rect(6, 8, 52, 16, 6, (170, 110, 50, 255))
    c.rect(28, 18, 8, 12, (240, 200, 60, 255))
    c.rect(6, 30, 52, 3, colour + (255,))
    return c


def island_ship():
    c = Canvas(128, 112)
    c.polygon([(8, 80), (120, 80), (100, 108), (24, 108)], (120, 70, 40, 255))
    c.rect(62, 8, 5, 74, (90, 60, 30, 255))
    c.polygon([(68, 12), (112, 64), (68, 70)], (245, 240, 225, 255))
    c.polygon([(60, 20), (20, 68), (60, 72)], (230, 225, 210, 255))
    return c


def island_trader(colour):
    c = Canvas(48, 80)
    c.ellipse(24, 16, 11, 12, (240, 200, 160, 255))
    c.round_rect(10, 28, 28, 36, 6, colour + (255,))
    c.rect(14, 62, 8, 18, (70, 50, 40, 255))
    c.rect(26, 62, 8, 18, (70, 50, 40, 255))
    c.rect(8, 4, 32, 6, (60, 40, 30, 255))
    return c


def shadow_ellipse(w, h):
    c = Canvas(w, h)
    c.ellipse(w // 2, h // 2, w // 2 - 1, h // 2 - 1, (0, 0, 0, 70))
    return c


def treasure_island_files(src: Path):
    """The treasure_islands bundle, fetched once island adventures open: the
    water, each island's ground and objects, the ship and the traders."""
    base = src / "treasure_islands"
    pictures = {base / "Images/Icons/island_treasure.png": treasure_island_icon()}
    texts = {base / "TextAssets/check_bundle.txt": b'{"check":"SUCCESS"}'}

    def put(folder, name, canvas, ppu, pivot):
        pictures[base / f"Images/{folder}/{name}.png"] = canvas
        texts[base / f"Images/{folder}/{name}.sprite.json"] = sprite_side(canvas, ppu, pivot)

    put("Outmaps", "outmap_island_water", island_water(), ISLAND_PPU, [0.5, 0.5])
    put("Outmaps", "outmap_island_sign", island_sign(), MAP_PPU, [0.5, 0.0])
    put("Outmaps", "outmap_island_ship", island_ship(), MAP_PPU, [0.5, 0.1])
    put("Shadows", "island_trader", shadow_ellipse(40, 16), MAP_PPU, [0.5, 0.5])
    for n, (name, colour) in enumerate(zip(["amber", "granite", "pine", "sequoia", "quartz", "opal"], ISLAND_COLOURS), 1):
        put("Outmaps", f"outmap_island_{name}", island_ground(colour), ISLAND_PPU, [0.5, 0.5])
        put("Shadows", f"outmap_island_sign_{n}", shadow_ellipse(56, 24), MAP_PPU, [0.5, 0.5])
        ground, _ = iso_flat(1, 1, tuple(v // 3 + 120 for v in colour))
        put("Grounds", f"outmap_island_sign_{n}", ground, MAP_PPU, [0.5, 0.5])
        put("Outmaps", f"outmap_island_stone_{n}", island_stone(colour), MAP_PPU, [0.5, 0.1])
        put("Outmaps", f"outmap_island_market_stand_{n}", island_market(colour), MAP_PPU, [0.6, 0.0])
        put("Outmaps", f"outmap_island_treasure_{n}", island_treasure(colour), MAP_PPU, [0.5, 0.1])
        put("Characters", f"character_island_{name}", island_trader(colour), MAP_PPU, [0.5, 0.0])
        # The trader breathes standing and waddles walking, as the visitors do.
        for clip, length, loop, poses in VISITOR_CLIPS:
            if clip in ("idle", "walk"):
                texts[base / f"Animations/character_island_{name}/{clip}.anim"] = (
                    json.dumps(visitor_clip(length, loop, poses)) + "\n").encode()
    return pictures, texts


def island_container_template(src: Path):
    """The farm scene's island object: the water, the island's ground and the
    objects a visit dresses (each a map object's root with its object below)."""
    def picture(name):
        return {"name": name, "components": ["SpriteRenderer"]}

    # The objects a player taps carry the outer map's tag: the tap router hands
    # them to the outer map's reactions; the sign and the stone are scenery.
    def island_object(name, own=(), extra=(), tapped=True, data=None):
        inner = {"name": "object", "components": ["IslandObjectBehaviour", *own], "children": [picture("Sprite")]}
        inner.update(data or {})
        return {"name": name, "tag": "Outmap" if tapped else "Untagged", "components": ["BaseMapObjectBehaviour"],
                "children": [inner, *extra]}

    # The trader's shadow: the shadows' template, an ellipse at his feet.
    trader = {"islandTrader": {
        "shadowParam": {"shadow_name": "island_trader", "scale_x": 1.0, "scale_y": 1.0,
                        "pos_x": 0.0, "pos_y": 0.0, "rotation": 0.0},
        "shadowPrefab": {"name": "TraderShadow", "components": ["SpriteRenderer"]}}}

    made = {"name": "IslandContainer", "components": ["IslandContainerBehaviour", "BoxCollider2D"],
            "children": [picture("Water"), picture("Island"),
                         island_object("island_sign", extra=[picture("SignShadow"), picture("SignGround")], tapped=False),
                         island_object("island_stone", tapped=False), island_object("outmap_island_market"),
                         island_object("outmap_island_treasure"), island_object("outmap_island_adventures_island"),
                         island_object("island_trader", own=["IslandTraderBehaviour"], data=trader)]}
    return {src / "farm_objects/Prefabs/IslandContainer.prefab": (json.dumps(made, indent=2) + "\n").encode()}


# The six islands' own colours, in the islands' order (amber, granite, pine,
# sequoia, quartz, opal).
ISLAND_COLOURS = ((232, 160, 60), (140, 142, 152), (70, 140, 80), (176, 86, 52), (206, 196, 232), (110, 196, 206))


def island_market_background(colour):
    """A trader's market: sky, sea, the island's sand and its coloured hills;
    drawn small, the window stretches it."""
    c = Canvas(300, 188, (150, 205, 235, 255))
    c.rect(0, 96, 300, 92, (70, 150, 200, 255))
    c.ellipse(150, 150, 170, 52, (240, 214, 150, 255))
    c.ellipse(70, 112, 60, 34, colour + (255,))
    c.ellipse(230, 108, 70, 40, tuple(int(k * 0.8) for k in colour) + (255,))
    c.ellipse(60, 30, 22, 10, (250, 250, 255, 230))
    c.ellipse(210, 22, 30, 11, (250, 250, 255, 230))
    # the market's awning
    stripes(c.rect, 110, 118, 10, 12, ((250, 240, 220, 255), (200, 60, 50, 255)), 8)
    c.rect(114, 130, 72, 26, (170, 110, 58, 255))
    return c


def island_chart_sea():
    c = Canvas(320, 176, (92, 168, 210, 255))
    for y in range(12, 176, 24):
        for x in range((y // 24 % 2) * 16, 320, 32):
            c.rect(x, y, 10, 2, (140, 200, 232, 255))
    return c


def island_chart_island(colour):
    c = Canvas(140, 110)
    c.ellipse(70, 78, 64, 26, (240, 214, 150, 255))
    c.ellipse(54, 58, 34, 30, colour + (255,))
    c.ellipse(88, 62, 30, 24, tuple(int(k * 0.8) for k in colour) + (255,))
    c.rect(96, 22, 3, 32, (110, 70, 36, 255))
    c.polygon([(99, 22), (118, 30), (99, 38)], (220, 60, 50, 255))
    return c


def island_chart_chain():
    c = Canvas(96, 16)
    for x in range(0, 96, 16):
        c.round_rect(x, 2, 20, 12, 6, (90, 92, 104, 255))
    # each link's hole: blending cannot clear pixels, so they are cleared by hand
    for x in range(0, 96, 16):
        for y in range(6, 10):
            for xx in range(x + 6, x + 14):
                if 0 <= xx < 96:
                    i = (y * 96 + xx) * 4
                    c.px[i:i + 4] = b"\x00\x00\x00\x00"
    return c


ISLAND_IDS = ("amber", "granite", "pine", "sequoia", "quartz", "opal")


def relic(item, colour):
    """Item n of an island's collection: a vase, a coin, a crown, a shell, a star."""
    c = Canvas(64, 64)
    dark = tuple(int(k * 0.7) for k in colour) + (255,)
    light = colour + (255,)
    if item == 1:
        c.ellipse(32, 40, 18, 18, light)
        c.rect(24, 8, 16, 16, dark)
    elif item == 2:
        c.ellipse(32, 32, 26, 26, dark)
        c.ellipse(32, 32, 19, 19, light)
    elif item == 3:
        c.polygon([(6, 52), (10, 14), (22, 32), (32, 8), (42, 32), (54, 14), (58, 52)], light)
        c.rect(6, 46, 52, 8, dark)
    elif item == 4:
        c.polygon([(32, 6), (60, 44), (4, 44)], light)
        c.ellipse(32, 46, 28, 12, dark)
    else:
        c.polygon([(32, 4), (40, 24), (60, 24), (44, 38), (50, 60), (32, 47), (14, 60), (20, 38), (4, 24), (24, 24)], light)
    return c


def piece_of(whole, piece):
    """Piece p (1..4: top left, top right, bottom left, bottom right) of a
    whole item, on the whole item's canvas so that the pieces cover it."""
    c = Canvas(64, 64)
    x0 = 0 if piece in (1, 3) else 32
    y0 = 0 if piece in (1, 2) else 32
    for y in range(y0, y0 + 32):
        for x in range(x0, x0 + 32):
            i = (y * 64 + x) * 4
            c.px[i:i + 4] = whole.px[i:i + 4]
    return c


def collection_atlas():
    """Every island's collection items and their pieces in one atlas, named
    as the collection window and the flying pieces ask for them."""
    cells, sprites, k = [], [], 0
    columns, side = 15, 64
    rows = (len(ISLAND_IDS) * 25 + columns - 1) // columns
    for island, colour in zip(ISLAND_IDS, ISLAND_COLOURS):
        for item in range(1, 6):
            whole = relic(item, colour)
            for piece in range(0, 5):
                name = f"collection_treasure_island_{island}_{item}" + (f"_{piece}" if piece else "")
                x, y = (k % columns) * side, (rows - 1 - k // columns) * side
                cells.append((x, y, whole if piece == 0 else piece_of(whole, piece)))
                sprites.append({"name": name, "rect": [x, y, side, side], "pivot": [0.5, 0.5]})
                k += 1
    size = (columns * side, rows * side)
    return atlas(size, cells), {"width": size[0], "height": size[1], "sprites": sprites}


def island_window_files(src: Path):
    """The island windows' pictures: each island's market, the chart of the
    islands with its sea, its islands and their chains, and the collections."""
    folder = src / "farm_start/Images/WindowBackgrounds"
    out = {folder / f"uiIslandMarketWindowBkg{n}.png": island_market_background(colour).png()
           for n, colour in enumerate(ISLAND_COLOURS, start=1)}
    out.update({folder / f"uiIslandListIsland{n}.png": island_chart_island(colour).png()
                for n, colour in enumerate(ISLAND_COLOURS, start=1)})
    out[folder / "uiIslandListSea.png"] = island_chart_sea().png()
    out[folder / "uiIslandListChain.png"] = island_chart_chain().png()
    picture, side = collection_atlas()
    out[src / "farm_icons/Images/Collections/collections.png"] = picture.png()
    out[src / "farm_icons/Images/Collections/collections.atlas.json"] = (json.dumps(side, indent=2) + "\n").encode()
    return out


# Side files of the pictures that need more than the whole-picture default.
SIDE_FILES = {
    "farm_objects/Images/MapObjects/field.sprite.json": field()[1],
    "farm_objects/Images/MapObjects/storage_barn.sprite.json": barn_on_map()[1],
    "farm_objects/Images/MapObjects/storage_silo.sprite.json": silo_on_map()[1],
    "farm_objects/Images/MapObjects/storage_silo_fill.sprite.json": silo_fill()[1],
    "farm_objects/Images/Shadows/storage_barn.sprite.json": shadow_picture(3, 3)[1],
    "farm_start/Images/Windows/window_background.sprite.json":
        {"width": 64, "height": 64, "border": [16, 16, 16, 16], "pixels_per_unit": 100},
    "farm_start/Images/Windows/button_green.sprite.json":
        {"width": 64, "height": 32, "border": [12, 12, 12, 12], "pixels_per_unit": 100},
    "farm_start/Images/WindowBackgrounds/unlock_info_fishing.sprite.json":
        {"width": 96, "height": 64, "border": [8, 8, 8, 8], "pixels_per_unit": 100},
    "farm_start/Images/WindowBackgrounds/unlock_info_storybook.sprite.json":
        {"width": 96, "height": 64, "border": [8, 8, 8, 8], "pixels_per_unit": 100},
}


# --- The rating windows' pictures ------------------------------------------------
# The rating and thanks windows' background "PLEASE_RATE_US_IMAGE" (a farm
# under a sky with a big star, inside a wooden frame) and the rating
# window's star, empty at rest and lit under the finger.
def rate_star(fill, edge):
    c = Canvas(48, 48)
    for colour, big, small in ((edge, 23, 10), (fill, 19, 8)):
        points = []
        for k in range(10):
            r = big if k % 2 == 0 else small
            a = -math.pi / 2 + k * math.pi / 5
            points.append((24 + r * math.cos(a), 25 + r * math.sin(a)))
        c.polygon(points, colour)
    return c


def please_rate_us():
    c = Canvas(128, 64, (120, 72, 36, 255))
    c.rect(4, 4, 120, 56, (140, 200, 242, 255))
    c.ellipse(30, 70, 60, 26, (104, 178, 74, 255))
    c.ellipse(104, 72, 50, 24, (86, 160, 62, 255))
    c.rect(16, 36, 18, 12, (196, 58, 46, 255))
    c.polygon([(14, 37), (25, 28), (36, 37)], (120, 40, 30, 255))
    c.rect(23, 41, 5, 7, (250, 236, 200, 255))
    for x in (88, 96, 104):
        c.rect(x, 44, 4, 8, (232, 196, 70, 255))
    c.paste(rate_star((252, 210, 60, 255), (200, 130, 20, 255)), 40, 6)
    for x, y in ((92, 12), (108, 22), (114, 40)):
        c.ellipse(x, y, 2, 2, (255, 250, 220, 255))
    return c


def rating_window_files(src: Path):
    """The rating windows' pictures and their side files."""
    start = src / "farm_start/Images"
    pictures = {start / "WindowBackgrounds/PLEASE_RATE_US_IMAGE.png": please_rate_us(),
                start / "Windows/rate_star_full.png": rate_star((252, 210, 60, 255), (200, 130, 20, 255)),
                start / "Windows/rate_star_empty.png": rate_star((236, 226, 200, 255), (170, 140, 100, 255))}
    sides = {start / "WindowBackgrounds/PLEASE_RATE_US_IMAGE.sprite.json":
             {"width": 128, "height": 64, "border": [8, 8, 8, 8], "pixels_per_unit": 100}}
    return pictures, sides


# --- The HUD's adventure templates ---------------------------------------------
# The adventure button and the icons of two adventure events and of the
# competition (the generic one, and one island's own), carried by the farm's
# main bundle until the adventure bundles come. The HUD gives them their look.
HUD_ADVENTURE_EVENTS = ("adv_spring", "adv_summer", "limited_1")
HUD_COMPETITION_ISLANDS = ("island_2",)


def hud_adventure_templates(src: Path):
    base = src / "farm_objects/Prefabs"
    button = {"name": "HUDAdventureButton", "components": ["RectTransform", "Image", "Button"], "children": [
        {"name": "AdventureArrow", "active": False, "components": ["RectTransform", "Image"]},
        {"name": "Background", "components": ["RectTransform"],
         "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5], "anchoredPosition": [0, 0],
                  "sizeDelta": [0, 0]}, "children": [
            # The new-island badge: a red disc at the compass's top right corner.
            {"name": "Indicator", "active": False, "components": ["RectTransform", "Image"],
             "rect": {"anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [0.5, 0.5], "anchoredPosition": [-10, -10],
                      "sizeDelta": [44, 44]},
             "image": {"color": [0.86, 0.16, 0.30, 1.0], "raycastTarget": False}, "children": [
                {"name": "Text", "components": ["RectTransform", "Text"],
                 "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5], "anchoredPosition": [0, 0],
                          "sizeDelta": [0, 0]},
                 "text": {"fontSize": 30, "color": [1, 1, 1, 1], "alignment": "MiddleCenter",
                          "raycastTarget": False}}]}]}]}
    made = {base / "HUDAdventureButton.prefab": button}
    # The event icons are 140 wide and take 150 of the HUD's bottom-right row.
    icon = {"rect": {"sizeDelta": [140, 140]}, "eventIcon": {"margin": 150}}
    for event in HUD_ADVENTURE_EVENTS:
        name = f"HUDAdventureEventButton_{event}"
        made[base / f"{name}.prefab"] = {
            "name": name, "components": ["RectTransform", "Image", "Button", "AdventureEventIconUIBehaviour"], **icon,
            # The time left on a dark strip along the icon's bottom.
            "children": [{"name": "Time", "components": ["RectTransform", "Image"],
                          "rect": {"anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0.5, 0],
                                   "anchoredPosition": [0, 0], "sizeDelta": [0, 36]},
                          "image": {"color": [0.1, 0.12, 0.22, 0.85], "raycastTarget": False},
                          "children": [{"name": "Text", "components": ["RectTransform", "Text"],
                                        "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5],
                                                 "anchoredPosition": [0, 0], "sizeDelta": [0, 0]},
                                        "text": {"fontSize": 24, "color": [1, 1, 1, 1],
                                                 "alignment": "MiddleCenter", "raycastTarget": False}}]}]}
    for island in ("",) + tuple("_" + i for i in HUD_COMPETITION_ISLANDS):
        name = f"HUDAdventureCompetitionEventButton{island}"
        made[base / f"{name}.prefab"] = {
            "name": name, "components": ["RectTransform", "Image", "Button", "AdventureCompetitionEventIconUI"],
            **icon}
    return {path: (json.dumps(value, indent=2) + "\n").encode() for path, value in made.items()}


def lists_bundle(world: Path, sname: str) -> bool:
    table = world / "bundle-src/bundles.json"
    if not table.is_file():
        return False
    return any(row.get("sname") == sname for row in json.loads(table.read_text()).get("bundles", []))


def ui_icon_files(src: Path):
    """The ui_icons bundle: every icon of draw_icons and its check text."""
    out = {src / f"ui_icons/Images/Icons/{name}.png": canvas.png()
           for name, canvas in draw_icons.draw_all(Canvas, {**draw_icons.ITEM_ICONS, **draw_icons.UI_ICONS}).items()}
    out[src / "ui_icons/TextAssets/check_bundle.txt"] = b'{"check":"SUCCESS"}'
    return out


def lists_farm_map(world: Path) -> bool:
    table = world / "bundle-src/bundles.json"
    if not table.is_file():
        return False
    return any(row.get("sname") == "farm_map" for row in json.loads(table.read_text()).get("bundles", []))


# --- The tutorial window ------------------------------------------------------
# The tutorial's characters as the window shows them, waist up and larger
# than the screen's lower edge (their feet go off the bottom): Olivia, who
# guides the player, in a pose for each kind of text, Ben the old farmer and
# the chef. 150 x 290 pixels, the window's 600 x 1160 units.
SKIN = (250, 222, 188, 255)
INK = (50, 36, 30, 255)


def limb(c, x0, y0, x1, y1, width, colour):
    # A thick stroke with round ends: an arm.
    dx, dy = x1 - x0, y1 - y0
    length = math.hypot(dx, dy) or 1.0
    nx, ny = -dy / length * width / 2, dx / length * width / 2
    c.polygon([(x0 + nx, y0 + ny), (x1 + nx, y1 + ny), (x1 - nx, y1 - ny), (x0 - nx, y0 - ny)], colour)
    c.ellipse(x0, y0, width / 2, width / 2, colour)
    c.ellipse(x1, y1, width / 2, width / 2, colour)


def tutorial_figure(dress, hair, arms, hat=None, beard=None, extra=None):
    c = Canvas(150, 290)
    # Legs and boots, then the body.
    c.rect(52, 226, 18, 64, (70, 80, 120, 255))
    c.rect(80, 226, 18, 64, (70, 80, 120, 255))
    c.round_rect(36, 108, 78, 130, 18, dress)
    c.rect(62, 100, 26, 14, SKIN)
    # The arms: (shoulder, hand) pairs.
    for (x0, y0, x1, y1) in arms:
        limb(c, x0, y0, x1, y1, 16, dress)
        c.ellipse(x1, y1, 9, 9, SKIN)
    # Head, hair, face.
    if hair:
        c.ellipse(75, 56, 36, 40, hair)
    c.ellipse(75, 62, 30, 34, SKIN)
    if hair:
        c.round_rect(44, 26, 62, 20, 10, hair)
    c.ellipse(64, 60, 3.5, 4.5, INK)
    c.ellipse(86, 60, 3.5, 4.5, INK)
    c.polygon([(63, 78), (87, 78), (82, 86), (68, 86)], (190, 70, 70, 255))
    c.ellipse(58, 72, 6, 4, (246, 170, 160, 255))
    c.ellipse(92, 72, 6, 4, (246, 170, 160, 255))
    if beard:
        c.round_rect(52, 76, 46, 26, 12, beard)
        c.rect(64, 80, 22, 5, (190, 70, 70, 255))
    if hat:
        hat(c)
    if extra:
        extra(c)
    return c


def straw_hat(c):
    c.ellipse(75, 34, 52, 10, (226, 190, 96, 255))
    c.round_rect(50, 6, 50, 28, 10, (236, 204, 112, 255))
    c.rect(50, 24, 50, 6, (180, 60, 50, 255))


def pirate_hat(c):
    # A black tricorn with a white skull spot, and an eye patch.
    c.polygon([(30, 34), (75, 2), (120, 34), (75, 26)], (30, 28, 34, 255))
    c.ellipse(75, 18, 6, 6, (245, 245, 245, 255))
    c.ellipse(86, 60, 7, 7, (20, 20, 24, 255))
    c.rect(56, 52, 38, 3, (20, 20, 24, 255))


def chef_hat(c):
    c.round_rect(52, 20, 46, 18, 4, (250, 250, 250, 255))
    for x in (56, 75, 94):
        c.ellipse(x, 12, 16, 14, (250, 250, 250, 255))
    c.rect(52, 34, 46, 3, (210, 210, 214, 255))


def ranger_hat(c):
    # A wide-brimmed khaki hat with a green band: the sanctuary keeper's.
    c.ellipse(75, 32, 56, 10, (150, 130, 80, 255))
    c.round_rect(52, 8, 46, 26, 8, (170, 150, 95, 255))
    c.rect(52, 24, 46, 5, (60, 120, 60, 255))


def basket(c):
    c.round_rect(88, 150, 48, 34, 8, (170, 110, 50, 255))
    c.rect(92, 156, 40, 4, (130, 80, 36, 255))
    c.ellipse(100, 148, 8, 8, (220, 60, 50, 255))
    c.ellipse(116, 146, 8, 8, (240, 190, 40, 255))


def question_mark(c):
    c.round_rect(112, 6, 30, 36, 10, (80, 140, 220, 255))
    c.rect(122, 12, 10, 14, (255, 255, 255, 255))
    c.rect(124, 30, 6, 6, (255, 255, 255, 255))


def sparkle(c):
    c.polygon([(126, 16), (131, 30), (145, 34), (131, 38), (126, 52), (121, 38), (107, 34), (121, 30)],
              (250, 210, 60, 255))


OLIVIA_DRESS = (70, 160, 90, 255)
OLIVIA_HAIR = (200, 90, 40, 255)
# Shoulders at (44, 118) and (106, 118); each pose moves the hands.
OLIVIA_POSES = {
    "olivia": [(44, 118, 34, 196), (106, 118, 116, 196)],
    "olivia_1": [(44, 118, 34, 196), (106, 118, 136, 60)],
    "olivia_2": [(44, 118, 34, 196), (106, 118, 146, 126)],
    "olivia_3": [(44, 118, 14, 56), (106, 118, 136, 56)],
    "olivia_4": [(44, 118, 22, 160), (106, 118, 128, 160), (22, 160, 46, 190), (128, 160, 104, 190)],
    "olivia_5": [(44, 118, 34, 196), (106, 118, 100, 150), (100, 150, 84, 96)],
    "olivia_6": [(44, 118, 34, 196), (106, 118, 110, 160)],
    "olivia_7": [(44, 118, 34, 196), (106, 118, 132, 150), (132, 150, 132, 108)],
}
OLIVIA_EXTRAS = {"olivia_5": question_mark, "olivia_6": basket, "olivia_7": sparkle}


def tutorial_characters():
    pictures = {name: tutorial_figure(OLIVIA_DRESS, OLIVIA_HAIR, arms, extra=OLIVIA_EXTRAS.get(name))
                for name, arms in OLIVIA_POSES.items()}
    pictures["ben"] = tutorial_figure((60, 100, 170, 255), (220, 220, 220, 255),
                                      [(44, 118, 30, 196), (106, 118, 120, 196)], hat=straw_hat,
                                      beard=(235, 235, 235, 255))
    pictures["chef"] = tutorial_figure((245, 245, 248, 255), (60, 40, 30, 255),
                                       [(44, 118, 30, 170), (106, 118, 136, 90)], hat=chef_hat)
    pictures["pirate_drake"] = tutorial_figure((150, 30, 40, 255), (40, 30, 26, 255),
                                               [(44, 118, 24, 180), (106, 118, 134, 100)], hat=pirate_hat,
                                               beard=(40, 30, 26, 255))
    # The season events' hosts in their fair clothes, and the postman with his cap.
    pictures["olivia_season_event"] = tutorial_figure((200, 60, 60, 255), OLIVIA_HAIR,
                                                      [(44, 118, 34, 196), (106, 118, 136, 60)], extra=sparkle)
    pictures["ben_season_event"] = tutorial_figure((40, 70, 140, 255), (220, 220, 220, 255),
                                                   [(44, 118, 30, 196), (106, 118, 136, 60)], hat=straw_hat,
                                                   beard=(235, 235, 235, 255))
    pictures["postman"] = tutorial_figure((60, 90, 160, 255), (90, 60, 40, 255),
                                          [(44, 118, 30, 196), (106, 118, 120, 170)], hat=postman_cap)
    pictures["leo"] = tutorial_figure((120, 140, 70, 255), (150, 90, 40, 255),
                                      [(44, 118, 30, 196), (106, 118, 130, 150)], hat=ranger_hat)
    # The adventures' introduction: Olivia looks out to the islands through a
    # spyglass, Ben holds up the compass the HUD's button shows.
    pictures["olivia_unlock_adventure"] = tutorial_figure(OLIVIA_DRESS, OLIVIA_HAIR,
                                                          [(44, 118, 34, 196), (106, 118, 116, 60)],
                                                          hat=explorer_scarf, extra=spyglass)
    pictures["ben_unlock_adventure"] = tutorial_figure((60, 100, 170, 255), (220, 220, 220, 255),
                                                       [(44, 118, 30, 196), (106, 118, 124, 96)], hat=straw_hat,
                                                       beard=(235, 235, 235, 255), extra=held_compass)
    # The balloon seller in his striped waistcoat, his balloons held up high.
    pictures["balloon_seller"] = tutorial_figure((200, 60, 110, 255), (70, 50, 40, 255),
                                                 [(44, 118, 30, 196), (106, 118, 126, 70)], hat=boater,
                                                 extra=balloons)
    return pictures


def explorer_scarf(c):
    # A sailor's red scarf knotted at the neck.
    c.rect(56, 98, 38, 10, (200, 50, 50, 255))
    c.polygon([(84, 104), (98, 122), (88, 126), (80, 108)], (180, 40, 40, 255))


def spyglass(c):
    # A brass spyglass at the eye, drawn out in three widening tubes
    # towards the islands; the raised hand holds its middle.
    limb(c, 90, 58, 108, 53, 8, (150, 110, 40, 255))
    limb(c, 108, 53, 126, 47, 11, (190, 150, 60, 255))
    limb(c, 126, 47, 142, 42, 15, (215, 175, 70, 255))
    c.rect(104, 48, 4, 10, (120, 80, 30, 255))
    c.rect(122, 41, 4, 12, (120, 80, 30, 255))
    c.ellipse(143, 42, 3, 7, (120, 190, 230, 255))
    c.ellipse(116, 56, 9, 9, SKIN)


def held_compass(c):
    # A round compass held up in the hand: brass rim, white face, red needle.
    c.ellipse(126, 84, 20, 20, (200, 160, 60, 255))
    c.ellipse(126, 84, 15, 15, (250, 248, 236, 255))
    c.polygon([(126, 70), (131, 84), (126, 88), (121, 84)], (210, 50, 50, 255))
    c.polygon([(126, 98), (131, 84), (126, 80), (121, 84)], (60, 60, 70, 255))
    c.ellipse(126, 84, 3, 3, (70, 50, 40, 255))


def boater(c):
    c.ellipse(75, 32, 50, 9, (240, 226, 170, 255))
    c.round_rect(52, 10, 46, 24, 6, (246, 234, 184, 255))
    c.rect(52, 24, 46, 5, (200, 60, 110, 255))


def balloons(c):
    # Three balloons on strings from the raised hand.
    for (x, y, colour) in ((112, 20, (230, 70, 70, 255)), (134, 34, (70, 150, 230, 255)),
                           (124, 8, (250, 200, 60, 255))):
        limb(c, 126, 70, x, y + 12, 2, (80, 60, 50, 255))
        c.ellipse(x, y, 11, 13, colour)


def postman_cap(c):
    c.round_rect(44, 0, 62, 22, 8, (40, 60, 120, 255))
    c.rect(40, 18, 70, 8, (30, 45, 95, 255))
    c.rect(66, 6, 18, 8, (240, 200, 60, 255))


# --- The event characters' figures ---------------------------------------------
# The balloon seller and the postman as skeletons: each layer of the still
# picture above (legs, body, arms, head, the seller's balloons) drawn alone,
# cut to its box and packed into one picture per figure, so one texture
# serves the figure. The skeleton's space is the still picture's at four
# times its pixels (the windows' 600 x 1160 units) with the origin at the
# picture's centre, so a placement that puts the picture puts the figure.
FIGURE_SCALE = 4
FIGURE_SIZE = (150, 290)


def figure_layers(dress, hair, arms, hat=None, extra_arm=None):
    """The still picture's layers in drawing order, each on a canvas of the
    picture's size: (part, bone, canvas)."""
    def layer():
        return Canvas(*FIGURE_SIZE)

    legs = layer()
    legs.rect(52, 226, 18, 64, (70, 80, 120, 255))
    legs.rect(80, 226, 18, 64, (70, 80, 120, 255))
    body = layer()
    body.round_rect(36, 108, 78, 130, 18, dress)
    body.rect(62, 100, 26, 14, SKIN)
    out = [("legs", "root", legs), ("body", "torso", body)]
    for side, (x0, y0, x1, y1) in zip(("arm_left", "arm_right"), arms):
        arm = layer()
        limb(arm, x0, y0, x1, y1, 16, dress)
        arm.ellipse(x1, y1, 9, 9, SKIN)
        out.append((side, side, arm))
    head = layer()
    head.ellipse(75, 56, 36, 40, hair)
    head.ellipse(75, 62, 30, 34, SKIN)
    head.round_rect(44, 26, 62, 20, 10, hair)
    head.ellipse(64, 60, 3.5, 4.5, INK)
    head.ellipse(86, 60, 3.5, 4.5, INK)
    head.polygon([(63, 78), (87, 78), (82, 86), (68, 86)], (190, 70, 70, 255))
    head.ellipse(58, 72, 6, 4, (246, 170, 160, 255))
    head.ellipse(92, 72, 6, 4, (246, 170, 160, 255))
    if hat:
        hat(head)
    out.append(("head", "head", head))
    if extra_arm:
        extra = layer()
        extra_arm(extra)
        out.append(("balloons", "balloons", extra))
    return out


def figure_point(x, y):
    """A point of the still picture in the skeleton's space (y up)."""
    return [FIGURE_SCALE * (x - FIGURE_SIZE[0] / 2), FIGURE_SCALE * (FIGURE_SIZE[1] / 2 - y)]


def figure_files(name, layers, joints, motion):
    """The figure's picture, its cut and its skeleton: (picture, atlas side, skeleton)."""
    boxes = [opaque_box(canvas) for _, _, canvas in layers]
    gap = 2
    width = sum(b[2] - b[0] for b in boxes) + gap * (len(boxes) - 1)
    height = max(b[3] - b[1] for b in boxes)
    sheet = Canvas(width, height)
    sprites, attachments = [], {}
    x = 0
    for (part, bone, canvas), box in zip(layers, boxes):
        piece = cut(canvas, box)
        sheet.paste(piece, x, 0)
        # Atlas rects count from the picture's bottom-left corner.
        sprites.append({"name": f"{name}_{part}", "rect": [x, height - piece.h, piece.w, piece.h]})
        centre = figure_point((box[0] + box[2]) / 2, (box[1] + box[3]) / 2)
        origin = joints[bone][1]
        attachments[part] = {part: {"path": f"{name}_{part}", "x": round(centre[0] - origin[0], 2),
                                    "y": round(centre[1] - origin[1], 2),
                                    "width": FIGURE_SCALE * piece.w, "height": FIGURE_SCALE * piece.h}}
        x += piece.w + gap
    bones = []
    for bone, (parent, at) in joints.items():
        record = {"name": bone}
        if parent:
            record["parent"] = parent
            above = joints[parent][1]
            record["x"], record["y"] = round(at[0] - above[0], 2), round(at[1] - above[1], 2)
        bones.append(record)
    skeleton = {
        "skeleton": {"width": FIGURE_SCALE * FIGURE_SIZE[0], "height": FIGURE_SCALE * FIGURE_SIZE[1]},
        "bones": bones,
        "slots": [{"name": part, "bone": bone, "attachment": part} for part, bone, _ in layers],
        "skins": [{"name": "default", "attachments": attachments}],
        "animations": {animation: {"bones": {bone: {"rotate": [{"time": t, "value": v} for t, v in keys]}
                                             for bone, keys in bones_keys.items() if bone in joints}}
                       for animation, bones_keys in motion.items()},
    }
    side = {"width": width, "height": height, "sprites": sprites}
    return sheet, side, skeleton


def figure_joints(arms, balloons_at=None):
    """Each bone's parent and its place in the skeleton's space: the figure
    sways from the hips, the head turns at the neck, the arms at the
    shoulders and the balloons at the raised hand."""
    joints = {"root": (None, [0.0, 0.0]), "torso": ("root", figure_point(75, 226)),
              "head": ("torso", figure_point(75, 108)),
              "arm_left": ("torso", figure_point(arms[0][0], arms[0][1])),
              "arm_right": ("torso", figure_point(arms[1][0], arms[1][1]))}
    if balloons_at:
        joints["balloons"] = ("arm_right", figure_point(*balloons_at))
    return joints


def event_character_figures():
    """The figures by character: (layers, joints)."""
    seller_arms = [(44, 118, 30, 196), (106, 118, 126, 70)]
    postman_arms = [(44, 118, 30, 196), (106, 118, 120, 170)]
    return {
        "balloon_seller": (figure_layers((200, 60, 110, 255), (70, 50, 40, 255), seller_arms, hat=boater,
                                         extra_arm=balloons),
                           figure_joints(seller_arms, balloons_at=(126, 70))),
        "postman": (figure_layers((60, 90, 160, 255), (90, 60, 40, 255), postman_arms, hat=postman_cap),
                    figure_joints(postman_arms)),
    }


def event_character_figure_files(src: Path):
    """Each event character's skeleton ("character_<name>") and its picture
    in the folder the skeleton loader asks, in the event's bundle."""
    out = {}
    for name, (layers, joints) in event_character_figures().items():
        bundle = event_hint_content.FIGURE_BUNDLES[name]
        skeleton_name = f"character_{name}"
        folder = src / f"{bundle}/SpineImages/characters/{skeleton_name}"
        sheet, side, skeleton = figure_files(name, layers, joints, event_hint_content.figure_motion(name))
        out[folder / f"{skeleton_name}.png"] = sheet.png()
        out[folder / f"{skeleton_name}.atlas.json"] = (json.dumps(side, indent=2) + "\n").encode()
        out[folder / f"{skeleton_name}_SkeletonData.asset"] = (json.dumps(skeleton, indent=1) + "\n").encode()
    return out


def speech_bubble():
    # A white bubble with a dark rim; 20 px borders for slicing.
    c = Canvas(64, 64)
    c.round_rect(0, 0, 64, 64, 18, (70, 50, 40, 255))
    c.round_rect(4, 4, 56, 56, 15, (255, 255, 255, 255))
    return c


# Where each character stands in the tutorial window; the bubble's tail
# comes out at the panel's middle (speech_y 160 on a 1080-high canvas).
def tutorial_window_positions():
    olivia = {"pos": [350, 240], "size": [600, 1160], "speech_y": 160}
    positions = {name: dict(olivia) for name in OLIVIA_POSES}
    positions["ben"] = {"pos": [330, 240], "size": [600, 1160], "speech_y": 160}
    positions["chef"] = {"pos": [350, 240], "size": [600, 1160], "speech_y": 160}
    positions["pirate_drake"] = {"pos": [340, 240], "size": [600, 1160], "speech_y": 160}
    for name in ("olivia_season_event", "ben_season_event"):
        positions[name] = {"pos": [350, 240], "size": [600, 1160], "speech_y": 160}
    # The adventures' introduction: Olivia on the left, Ben on the right
    # (his texts' keys stand on the right side; the window mirrors him there).
    positions["olivia_unlock_adventure"] = dict(olivia)
    positions["ben_unlock_adventure"] = {"pos": [330, 240], "size": [600, 1160], "speech_y": 160}
    # The event characters stand the same in their help panels.
    positions.update(event_hint_content.character_positions())
    # The keeper's figure (sanctuary_walkers_content) stands where his portrait does.
    positions["leo"] = {"pos": [340, 240], "size": [600, 1160], "speech_y": 160,
                        "sg_pos": [340, 240], "sg_scale": [1.0, 1.0], "sg_animation": "idle"}
    return positions


# The pictures of the adventure tutorial texts' strips.
ADVENTURE_TUTORIAL_STRIPS = {
    "TUTORIAL_ADVENTURE_BACKPACK_TEXT": {
        "active": True, "image_panel_width": 960,
        "images": {str(i): {"sprite": name, "image_type": "Icons", "size": [170, 170], "pos": [230 * i - 345, 0]}
                   for i, name in enumerate(["material_wheat", "material_corn", "material_egg", "material_milk"])},
    },
}


def tutorial_window_files(src: Path):
    outputs = {src / f"farm_start/Images/Characters/{name}.png": canvas.png()
               for name, canvas in tutorial_characters().items()}
    outputs[src / "farm_start/Images/Windows/tutorial_speech_bubble.png"] = speech_bubble().png()
    outputs[src / "farm_start/Images/Windows/tutorial_speech_bubble.sprite.json"] = (json.dumps(
        {"width": 64, "height": 64, "border": [20, 20, 20, 20], "pixels_per_unit": 100}, indent=2) + "\n").encode()
    positions_path = src / "farm_start/TextAssets/character_positions.txt"
    positions = json.loads(positions_path.read_text(encoding="utf-8"))
    positions["character_position_in_window"] = tutorial_window_positions()
    outputs[positions_path] = (json.dumps(positions, indent=2) + "\n").encode()
    outputs[src / "farm_start/TextAssets/adventure_tutorial.txt"] = (json.dumps(
        {"tutorial_step_config": ADVENTURE_TUTORIAL_STRIPS}, indent=2) + "\n").encode()
    return outputs


# --- the avatar choice window --------------------------------------------------
# The window's body, fetched with the bundle "avatar_window" the first time the
# window opens: a parchment panel with the grid of pictures on the left and the
# selected picture's panel on the right. The body finds its parts by name.
def avatar_window_template():
    ink = [0.30, 0.19, 0.09, 1]
    title_ink = [0.45, 0.24, 0.08, 1]

    def rect(x, y, w, h):
        return {"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "pivot": [0.5, 0.5],
                "anchoredPosition": [x, y], "sizeDelta": [w, h]}

    def text(name, x, y, w, h, size, colour):
        return {"name": name, "components": ["RectTransform", "Text"], "rect": rect(x, y, w, h),
                "text": {"fontSize": size, "color": colour, "alignment": "MiddleCenter",
                         "resizeTextForBestFit": True, "resizeTextMinSize": size // 2, "resizeTextMaxSize": size,
                         "raycastTarget": False}}

    def button(name, x, y, w, h, colour):
        return {"name": name, "components": ["RectTransform", "Image", "Button"], "rect": rect(x, y, w, h),
                "image": {"color": colour},
                "children": [text("Caption", 0, 0, w - 20, h - 12, 40, [1, 1, 1, 1])]}

    return {"name": "ChooseAvatarWindowUI", "components": ["RectTransform", "ChooseAvatarWindowPrefabUIBehaviour"],
            "rect": rect(0, 0, 1500, 900),
            "children": [
                {"name": "MainPanel", "components": ["RectTransform", "Image"], "rect": rect(0, 0, 1500, 900),
                 "image": {"color": [0.98, 0.92, 0.78, 1]},
                 "children": [
                     text("Title", 0, 380, 1100, 90, 60, title_ink),
                     {"name": "GridPaper", "components": ["RectTransform", "Image"], "rect": rect(-290, -40, 860, 700),
                      "image": {"color": [0.93, 0.84, 0.66, 1], "raycastTarget": False}},
                     {"name": "Avatars", "components": ["RectTransform"], "rect": rect(-290, -40, 840, 680)},
                     {"name": "SelectedFrame", "components": ["RectTransform", "Image"], "rect": rect(440, 150, 300, 300),
                      "image": {"color": title_ink, "raycastTarget": False},
                      "children": [{"name": "SelectedImage", "components": ["RectTransform", "RawImage"],
                                    "rect": rect(0, 0, 276, 276)}]},
                     text("Description", 440, -70, 480, 110, 38, ink),
                     text("TaskComplete", 440, -160, 480, 60, 34, title_ink),
                     button("UseButton", 440, -300, 320, 100, [0.40, 0.74, 0.24, 1]),
                     button("ShowButton", 440, -300, 320, 100, [0.30, 0.56, 0.86, 1]),
                 ]},
                {"name": "CloseButton", "components": ["RectTransform", "Image", "Button"], "rect": rect(720, 420, 110, 110),
                 "image": {"color": [0.86, 0.16, 0.30, 1]},
                 "children": [text("Cross", 0, 0, 90, 90, 64, [1, 1, 1, 1])]},
            ]}


def avatar_window_files(src: Path):
    base = src / "avatar_window"
    template = avatar_window_template()
    template["children"][1]["children"][0]["text"]["text"] = "X"
    return {base / "Prefabs/ChooseAvatarWindowUI.prefab": (json.dumps(template, indent=2) + "\n").encode(),
            base / "TextAssets/check_bundle.txt": b'{"check":"SUCCESS"}'}


# --- the co-op chat's rows ------------------------------------------------------
# The speech bubbles a chat row sits on, sliced at 20 px: parchment for another
# member's line, sky blue for the player's own, gold-rimmed for a line by the
# co-op's owner and a green ribbon for an event note; and the barn and silo
# marks beside the player's stock of a requested item.
def chat_bubble(rim, face, trim=None):
    c = Canvas(64, 64)
    c.round_rect(0, 0, 64, 64, 18, rim)
    if trim is not None:
        c.round_rect(3, 3, 58, 58, 16, trim)
    c.round_rect(5, 5, 54, 54, 14, face)
    return c


def coop_chat_row_files(src: Path):
    folder = src / "farm_start/Images/WindowBackgrounds"
    bubbles = {
        "coop_chat_message_normal": chat_bubble((150, 110, 70, 255), (250, 238, 210, 255)),
        "coop_chat_message_own": chat_bubble((70, 110, 160, 255), (214, 234, 250, 255)),
        "coop_chat_message_leader": chat_bubble((150, 110, 70, 255), (252, 242, 200, 255), (235, 185, 50, 255)),
        "coop_chat_message_special": chat_bubble((70, 130, 70, 255), (206, 236, 196, 255)),
    }
    out = {}
    for name, canvas in bubbles.items():
        out[folder / f"{name}.png"] = canvas.png()
        out[folder / f"{name}.sprite.json"] = (json.dumps(
            {"width": 64, "height": 64, "border": [20, 20, 20, 20], "pixels_per_unit": 100}, indent=2) + "\n").encode()
    icons = src / "farm_icons/Images/Icons"
    out[icons / "coop_chat_barn.png"] = barn().png()
    out[icons / "coop_chat_silo.png"] = silo().png()
    return out


# --- Names the client's code asks for by themselves ------------------------
# The start screen's background (also behind the connection windows), the two
# season stalls' icons, the railway's barrier and the north-east hill of the
# outer map, and the small templates the farm's objects build their effects
# and parts from (the fireworks of an opened zone, a grass piece, a rice
# field's water, a crop's wind sway, a production's product).
def preloader_background():
    c = Canvas(320, 180, (150, 206, 240, 255))
    c.ellipse(262, 40, 18, 18, (252, 228, 120, 255))
    c.ellipse(70, 196, 150, 80, (112, 178, 84, 255))
    c.ellipse(250, 206, 170, 90, (92, 160, 70, 255))
    c.rect(0, 150, 320, 30, (84, 146, 62, 255))
    for x in range(14, 320, 40):
        c.rect(x, 146, 4, 14, (150, 110, 70, 255))
    c.rect(0, 150, 320, 3, (150, 110, 70, 255))
    return c


# The travel window's picture: the farm's ship under sail on the open sea,
# the island it makes for on the horizon; the deep water at the bottom is
# where the window's bar and its line stand.
def travel_adventure_background():
    c = Canvas(320, 180, (124, 194, 236, 255))
    for i, y in enumerate(range(0, 90, 15)):
        c.rect(0, y, 320, 15, (124 + i * 6, 194 + i * 4, 236, 255))
    c.ellipse(58, 36, 16, 16, (252, 228, 120, 255))
    c.ellipse(150, 24, 26, 7, (250, 250, 252, 230))
    c.ellipse(168, 20, 16, 6, (250, 250, 252, 230))
    c.ellipse(252, 44, 30, 8, (250, 250, 252, 220))
    # The island on the horizon, with its palm.
    c.ellipse(254, 92, 44, 12, (226, 204, 140, 255))
    c.ellipse(254, 88, 30, 9, (96, 168, 76, 255))
    c.rect(262, 64, 3, 22, (120, 84, 50, 255))
    for dx, dy in ((-10, -2), (10, -2), (-6, -6), (7, -6)):
        c.ellipse(263 + dx, 64 + dy, 9, 3, (60, 140, 60, 255))
    # The sea, darker towards the viewer.
    for i, y in enumerate(range(90, 180, 10)):
        c.rect(0, y, 320, 10, (46 - i * 3, 126 - i * 8, 190 - i * 10, 255))
    for y in range(100, 140, 9):
        for x in range((y // 9 % 2) * 14, 320, 28):
            c.rect(x, y, 10, 2, (200, 230, 246, 180))
    # The ship: a green hull, a white rail, two sails and a flag.
    c.polygon([(92, 118), (196, 118), (180, 140), (108, 140)], (50, 120, 70, 255))
    c.rect(96, 114, 96, 5, (236, 228, 210, 255))
    for x in (116, 136, 156, 176):
        c.ellipse(x, 129, 3, 3, (250, 220, 120, 255))
    c.rect(142, 52, 4, 64, (96, 64, 38, 255))
    c.polygon([(148, 58), (186, 108), (148, 108)], (248, 244, 228, 255))
    c.polygon([(140, 64), (104, 108), (140, 108)], (240, 236, 220, 255))
    c.polygon([(146, 44), (164, 48), (146, 52)], (220, 70, 60, 255))
    c.ellipse(144, 142, 60, 4, (200, 230, 246, 160))
    return c


def railway_barrier():
    c = Canvas(64, 32)
    c.rect(4, 8, 4, 24, (90, 90, 96, 255))
    c.rect(56, 8, 4, 24, (90, 90, 96, 255))
    stripes(c.rect, 2, 8, 10, 6, ((220, 40, 40, 255), (250, 250, 250, 255)), 6)
    return c


def hill_north_east():
    c = Canvas(160, 80)
    c.ellipse(80, 80, 78, 60, (84, 140, 64, 255))
    c.ellipse(64, 70, 40, 30, (104, 164, 76, 255))
    c.ellipse(116, 52, 10, 10, (60, 110, 50, 255))
    return c


def season_stall_icon(awning):
    def draw(i):
        i.rect(12, 30, 40, 24, (200, 160, 110))
        stripes(i.rect, 10, 18, 11, 10, (awning, (250, 250, 250)), 4, rim=1)
        i.rect(20, 38, 24, 6, (150, 100, 60), rim=1)
    return draw


SEASON_STALL_ICONS = {
    "outmap_season_event_type_1": season_stall_icon((220, 80, 60)),
    "outmap_season_event_type_2": season_stall_icon((70, 130, 210)),
}


def named_in_code_files(src: Path):
    outputs = {}
    for path, canvas, side in (
            ("farm_start/Images/WindowBackgrounds/appPreloaderBkg", preloader_background(),
             {"width": 320, "height": 180, "pixels_per_unit": 100}),
            ("farm_start/Images/WindowBackgrounds/uiTravelAdventureBkg", travel_adventure_background(),
             {"width": 320, "height": 180, "pixels_per_unit": 100}),
            ("farm_map/Images/Outmaps/outmap_railway_barrier", railway_barrier(),
             {"width": 64, "height": 32, "pivot": [0.5, 0.0], "pixels_per_unit": MAP_PPU}),
            ("farm_map/Images/Outmaps/outmap_hill_NE", hill_north_east(),
             {"width": 160, "height": 80, "pivot": [0.5, 0.0], "pixels_per_unit": MAP_PPU})):
        outputs[src / f"{path}.png"] = canvas.png()
        outputs[src / f"{path}.sprite.json"] = json_bytes(side)
    outputs.update({src / f"farm_icons/Images/Icons/{name}.png": canvas.png()
                    for name, canvas in draw_icons.draw_all(Canvas, SEASON_STALL_ICONS).items()})
    templates = {
        "fireworks": {"name": "fireworks", "components": ["ParticleSystem", "ParticleSystemRenderer"]},
        "grass_extra": {"name": "grass_extra", "components": ["SpriteRenderer"]},
        "plant_water": {"name": "plant_water", "children": [{"name": "Water", "components": ["SpriteRenderer"]}]},
        "plant_wind": {"name": "plant_wind", "children": [{"name": "Wind", "components": ["SpriteRenderer"]}]},
        # The product the production windows list, as the client builds it without one.
        "product": {"name": "product", "children": [
            {"name": "Icon", "components": ["SpriteRenderer", "ProductBehaviour"],
             "children": [{"name": "Shine", "active": False, "components": ["SpriteRenderer"]}]}]},
    }
    for name, tree in templates.items():
        outputs[src / f"farm_map/Prefabs/{name}.prefab"] = json_bytes(tree)
    return outputs


def draw_world(world: Path, check: bool):
    """Writes every picture that differs; gives the paths that differ."""
    outputs = {path: canvas.png() for path, canvas in pictures(world).items()}
    outputs.update({path: canvas.png() for path, canvas in production_window_icons(world / "bundle-src").items()})
    outputs.update(hud_adventure_templates(world / "bundle-src"))
    shop_pictures, shop_texts = shop_icon_files(world / "bundle-src")
    outputs.update({path: canvas.png() for path, canvas in shop_pictures.items()})
    outputs.update(shop_texts)
    if lists_bundle(world, "treasure_islands"):
        island_pictures, island_texts = treasure_island_files(world / "bundle-src")
        outputs.update({path: canvas.png() for path, canvas in island_pictures.items()})
        outputs.update(island_texts)
    outputs.update(island_container_template(world / "bundle-src"))
    outputs.update(tutorial_window_files(world / "bundle-src"))
    if lists_bundle(world, "event_marius") and lists_bundle(world, "event_archie"):
        outputs.update(event_character_figure_files(world / "bundle-src"))
    if lists_bundle(world, "avatar_window"):
        outputs.update(avatar_window_files(world / "bundle-src"))
    if lists_bundle(world, holiday_gift_content.BUNDLE):
        outputs.update(holiday_gift_content.holiday_gift_files(world / "bundle-src"))
    if lists_bundle(world, fortune_wheel_window_content.BUNDLE):
        outputs.update(fortune_wheel_window_content.fortune_wheel_files(world / "bundle-src", Canvas, MAP_PPU))
    if lists_bundle(world, sanctuary_animal_orders_content.BUNDLE):
        outputs.update(sanctuary_animal_orders_content.animal_order_files(world / "bundle-src", Canvas))
    if lists_bundle(world, storybook_window_content.BUNDLE):
        outputs.update(storybook_window_content.storybook_window_files(world / "bundle-src", Canvas))
    if lists_bundle(world, adventure_buildings_content.BUNDLE):
        outputs.update(adventure_buildings_content.adventure_files(world / "bundle-src", Canvas))
    if lists_bundle(world, adventure_list_content.START_BUNDLE):
        outputs.update(adventure_list_content.adventure_list_files(world / "bundle-src"))
    if lists_bundle(world, adventure_bundles_content.main_sname(adventure_bundles_content.ISLANDS[0])):
        outputs.update(adventure_bundles_content.adventure_bundle_files(world / "bundle-src", Canvas))
    if lists_bundle(world, club_content.BUNDLE):
        outputs.update(club_content.club_files(world / "bundle-src", Canvas, MAP_PPU))
    if lists_bundle(world, sanctuary_orders_content.BUNDLE):
        outputs.update(sanctuary_orders_content.sanctuary_orders_files(world / "bundle-src", Canvas))
    if lists_bundle(world, sanctuary_book_content.BUNDLE):
        outputs.update(sanctuary_book_content.sanctuary_book_files(world / "bundle-src", Canvas))
    if lists_bundle(world, sanctuary_island_content.BUNDLE):
        outputs.update(sanctuary_island_content.island_files(world / "bundle-src", Canvas, MAP_PPU))
        outputs.update(sanctuary_walkers_content.walker_files(world / "bundle-src", sys.modules[__name__]))
    outputs.update(season_finish_content.season_finish_files(world / "bundle-src", Canvas))
    outputs.update(sanctuary_travel_content.travel_files(world / "bundle-src", Canvas))
    outputs.update(island_window_files(world / "bundle-src"))
    outputs.update(coop_chat_row_files(world / "bundle-src"))
    outputs.update(coop_chat_content.coop_chat_template_files(world / "bundle-src"))
    outputs.update(competition_characters_content.icon_files(world / "bundle-src", Canvas, draw_icons))
    outputs.update(coop_info_content.coop_info_files(world / "bundle-src", Canvas))
    outputs.update(fortune_wheel_content.fortune_wheel_quest_files(world / "bundle-src", Canvas))
    outputs.update(storybook_content.storybook_icon_files(world / "bundle-src", Canvas, draw_icons))
    outputs.update(coop_event_results_content.coop_event_results_files(world / "bundle-src", Canvas))
    outputs.update(bank_delivery_content.bank_delivery_files(world / "bundle-src"))
    # The timed offer pack window's body, gift and bought mark.
    outputs.update(offer_pack_window_content.offer_pack_window_files(world / "bundle-src", Canvas))
    outputs.update(competition_windows_content.competition_window_files(world / "bundle-src", Canvas, draw_icons))
    outputs.update(bank_content.bank_picture_files(world / "bundle-src", Canvas, draw_icons))
    outputs.update(offers_timed_content.offers_timed_files(world / "bundle-src", Canvas, draw_icons))
    outputs.update(offers_random_content.offer_random_files(world / "bundle-src", Canvas))
    outputs.update({world / f"bundle-src/farm_icons/Images/Icons/{name}.png": canvas.png()
                    for name, canvas in draw_icons.draw_all(Canvas, draw_icons.ISLAND_WINDOW_ICONS).items()})
    outputs.update(named_in_code_files(world / "bundle-src"))
    outputs.update(season_content.season_picture_files(world / "bundle-src", Canvas, draw_icons))
    outputs.update(offer_packs_content.offer_packs_picture_files(world / "bundle-src", Canvas, draw_icons))
    rating_pictures, rating_sides = rating_window_files(world / "bundle-src")
    outputs.update({path: canvas.png() for path, canvas in rating_pictures.items()})
    outputs.update({path: (json.dumps(side, indent=2) + "\n").encode() for path, side in rating_sides.items()})
    if lists_bundle(world, "ui_icons"):
        outputs.update(ui_icon_files(world / "bundle-src"))
    # The quests' portraits and task icons.
    outputs.update({world / f"bundle-src/farm_icons/Images/Icons/{name}.png": canvas.png()
                    for name, canvas in draw_icons.draw_all(Canvas, draw_icons.QUEST_ICONS).items()})
    # The achievements' trophies and activity icons.
    outputs.update({world / f"bundle-src/farm_icons/Images/Icons/{name}.png": canvas.png()
                    for name, canvas in draw_icons.draw_all(Canvas, draw_icons.ACHIEVEMENT_ICONS).items()})
    # The co-op logos, their sign boards and their tapestries.
    outputs.update({world / f"bundle-src/farm_icons/Images/Icons/{name}.png": canvas.png()
                    for name, canvas in draw_icons.draw_all(Canvas, draw_icons.COOP_LOGO_ICONS).items()})
    # The ship windows' thank-you picture.
    outputs.update({world / f"bundle-src/farm_icons/Images/Icons/{name}.png": canvas.png()
                    for name, canvas in draw_icons.draw_all(Canvas, draw_icons.SHIP_ICONS).items()})
    # The co-op member actions' pictures.
    outputs.update({world / f"bundle-src/farm_icons/Images/Icons/{name}.png": canvas.png()
                    for name, canvas in draw_icons.draw_all(Canvas, draw_icons.COOP_MEMBER_ACTION_ICONS).items()})
    # What a co-op member may ask his co-op for.
    outputs.update({world / f"bundle-src/farm_icons/Images/Icons/{name}.png": canvas.png()
                    for name, canvas in draw_icons.draw_all(Canvas, coop_req_content.ICONS).items()})
    # The fishing spots' rakes and the carp.
    outputs.update({world / f"bundle-src/farm_icons/Images/Icons/{name}.png": canvas.png()
                    for name, canvas in draw_icons.draw_all(Canvas, fishing_content.ICONS).items()})
    # The co-op race's cups.
    outputs.update({world / f"bundle-src/farm_icons/Images/Icons/{name}.png": canvas.png()
                    for name, canvas in draw_icons.draw_all(Canvas, draw_icons.COOP_CUP_ICONS).items()})
    # The co-op race's boats and milestone buoys, and its lanes' water.
    outputs.update({world / f"bundle-src/farm_icons/Images/Icons/{name}.png": canvas.png()
                    for name, canvas in draw_icons.draw_all(Canvas, draw_icons.COOP_RACE_ICONS).items()})
    outputs.update(coop_race_lane_files(world / "bundle-src"))
    # The co-op window's race marks of its member rows.
    outputs.update({world / f"bundle-src/farm_icons/Images/Icons/{name}.png": canvas.png()
                    for name, canvas in draw_icons.draw_all(Canvas, draw_icons.COOP_WINDOW_ICONS).items()})
    # The co-op event window's points, ranking, help and league pictures.
    outputs.update({world / f"bundle-src/farm_icons/Images/Icons/{name}.png": canvas.png()
                    for name, canvas in draw_icons.draw_all(Canvas, draw_icons.COOP_EVENT_WINDOW_ICONS).items()})
    # The world leaderboard's stats button.
    outputs.update({world / f"bundle-src/farm_icons/Images/Icons/{name}.png": canvas.png()
                    for name, canvas in draw_icons.draw_all(Canvas, draw_icons.COOP_EVENT_BOARD_ICONS).items()})
    # The co-op event window's milestones tab and help pages, the board's
    # waiting and removed task cells, and the task board itself.
    event_window_icons = {**coop_event_miles_content.ICONS, **coop_task_cell_content.ICONS,
                          **coop_task_board_content.ICONS}
    outputs.update({world / f"bundle-src/farm_icons/Images/Icons/{name}.png": canvas.png()
                    for name, canvas in draw_icons.draw_all(Canvas, event_window_icons).items()})
    # The leagues' emblems and the league status tab's chart.
    outputs.update({world / f"bundle-src/farm_icons/Images/Icons/{name}.png": canvas.png()
                    for name, canvas in draw_icons.draw_all(Canvas, draw_icons.COOP_LEAGUE_ICONS).items()})
    # The order board's customers' portraits.
    outputs.update({world / f"bundle-src/farm_start/Images/Characters/{name}.png": canvas.png()
                    for name, canvas in draw_icons.draw_all(Canvas, draw_icons.HERO_PORTRAITS).items()})
    # The same faces as the visitor window names them, by the hero alone.
    outputs.update({world / f"bundle-src/farm_start/Images/Characters/{name[len('visitor_'):]}.png": canvas.png()
                    for name, canvas in draw_icons.draw_all(Canvas, draw_icons.HERO_PORTRAITS).items()})
    for relative, side in SIDE_FILES.items():
        outputs[world / "bundle-src" / relative] = json_bytes(side)
    if lists_farm_map(world):
        farm_pictures, farm_texts = farm_map(world)
        content_pictures, content_texts = map_object_content(world)
        farm_pictures.update(content_pictures)
        farm_texts.update(content_texts)
        animal_map_pictures, animal_texts, animal_icons = animal_pictures(world)
        farm_pictures.update(animal_map_pictures)
        farm_texts.update(animal_texts)
        outputs.update({path: canvas.png() for path, canvas in animal_icons.items()})
        for path, (canvas, side) in farm_pictures.items():
            outputs[path] = canvas.png()
            outputs[path.with_suffix(".sprite.json")] = json_bytes(side)
        outputs.update(farm_texts)
    changed = [p for p, data in outputs.items() if not p.is_file() or p.read_bytes() != data]
    if not check:
        for path in changed:
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_bytes(outputs[path])
    return changed


# --- the co-op event pier: a white-railed regatta pier with a flag of blue
# and white squares, the schooner moored at its end, the cup the co-op sails
# for (set on the deck while the race runs and while its reward waits) and the
# reward shield over the schooner's mast. The pier carries the three templates
# in its own; the places are in world units from the pier's pivot at its
# shore end.
COOP_EVENT_SIZE = (2, 2)
COOP_EVENT_PIER_SIZE = (184, 150)
COOP_EVENT_PIER_PIVOT = [28 / 184, 1 - 30 / 150]


def coop_event_pier():
    c = Canvas(*COOP_EVENT_PIER_SIZE)
    pile, deck, seam, rail = (70, 80, 96, 255), (214, 200, 170, 255), (176, 160, 128, 255), (250, 250, 250, 255)
    ax, ay, bx, by, lx, ly = 8, 54, 48, 34, 128, 64

    def at(edge, t):
        x0, y0 = (ax, ay) if edge == 0 else (bx, by)
        return x0 + lx * t, y0 + ly * t
    for t in (0.3, 0.6, 0.92):
        for edge in (1, 0):
            x, y = at(edge, t)
            c.rect(int(x) - 3, int(y) - 2, 6, 30, pile)
    planks = 12
    for i in range(planks):
        t0, t1, t2 = i / planks, (i + 0.7) / planks, (i + 1) / planks
        c.polygon([at(0, t0), at(1, t0), at(1, t2), at(0, t2)], deck)
        c.polygon([at(0, t1), at(1, t1), at(1, t2), at(0, t2)], seam)
    # The white rail along the far edge.
    for i in range(7):
        x, y = at(1, i / 6)
        c.rect(int(x) - 1, int(y) - 12, 3, 12, rail)
    (x0, y0), (x1, y1) = at(1, 0.0), at(1, 1.0)
    c.polygon([(x0, y0 - 13), (x1, y1 - 13), (x1, y1 - 10), (x0, y0 - 10)], rail)
    # The regatta flag: a pole at the shore end, blue and white squares.
    px, py = at(0, 0.12)
    c.rect(int(px) + 8, int(py) - 52, 3, 52, (90, 60, 35, 255))
    for row in range(3):
        for col in range(4):
            colour = (40, 90, 200, 255) if (row + col) % 2 == 0 else (250, 250, 250, 255)
            c.rect(int(px) + 11 + col * 6, int(py) - 52 + row * 6, 6, 6, colour)
    return c


def coop_event_schooner():
    """A two-masted schooner with a navy hull and a gold stripe."""
    c = Canvas(150, 130)
    c.polygon([(4, 88), (146, 88), (126, 118), (22, 118)], (36, 60, 120, 255))
    c.rect(8, 86, 136, 5, (236, 190, 60, 255))
    for mast, top in ((54, 10), (96, 22)):
        c.rect(mast, top, 5, 78, (90, 60, 35, 255))
    c.polygon([(59, 16), (92, 80), (59, 80)], (248, 246, 236, 255))
    c.polygon([(101, 28), (136, 80), (101, 80)], (240, 238, 226, 255))
    c.polygon([(52, 24), (16, 80), (52, 80)], (232, 230, 218, 255))
    c.polygon([(56, 4), (76, 8), (56, 12)], (40, 90, 200, 255))
    c.polygon([(98, 16), (114, 20), (98, 24)], (250, 250, 250, 255))
    for x in (30, 56, 82, 108):
        c.ellipse(x, 102, 4, 4, (250, 220, 120, 255))
    return c


def coop_event_cup():
    """The race's golden cup on a dark base."""
    c = Canvas(44, 52)
    gold, shade_ = (240, 192, 40, 255), (196, 146, 24, 255)
    c.ellipse(8, 14, 6, 8, (0, 0, 0, 0))
    c.round_rect(2, 8, 10, 14, 5, shade_)
    c.round_rect(32, 8, 10, 14, 5, shade_)
    c.round_rect(6, 4, 32, 26, 12, gold)
    c.rect(6, 4, 32, 6, gold)
    c.rect(18, 30, 8, 8, shade_)
    c.rect(10, 38, 24, 6, gold)
    c.rect(6, 44, 32, 7, (80, 50, 30, 255))
    c.rect(12, 8, 4, 16, (255, 236, 150, 255))
    return c


def coop_event_shield():
    """The reward bubble over the schooner: a white disc with a blue star."""
    c = Canvas(40, 48)
    c.ellipse(20, 20, 19, 19, (60, 60, 70, 255))
    c.ellipse(20, 20, 17, 17, (255, 255, 255, 255))
    for row in range(8):
        c.rect(20 - (8 - row) // 2, 38 + row, 8 - row, 1, (60, 60, 70, 255))
    c.polygon([(20, 6), (24, 16), (34, 16), (26, 22), (29, 32), (20, 26), (11, 32), (14, 22), (6, 16), (16, 16)],
              (40, 90, 200, 255))
    return c


def coop_event_skeleton():
    return {"skins": [{"name": "default"}], "animations": {"idle": {"duration": 2.0}}}


def coop_event_template():
    def place(x, y):
        return {"position": [x, y]}
    # The schooner stands five units over the pier's foot; its picture lies
    # back on the water at the deck's end.
    schooner = {"name": "Schooner", "components": ["SkeletonAnimation"],
                "children": [{"name": "Picture", "components": ["SpriteRenderer"],
                              "place": place(3.4, -7.2)}]}
    cup = {"name": "Cup", "components": ["SpriteRenderer"]}
    shield = {"name": "RewardShield", "components": ["SpriteRenderer"]}
    return {"name": "outmap_coop_event", "tag": "Outmap", "components": ["BaseMapObjectBehaviour"],
            "children": [
                {"name": "MapObject", "components": ["MapObjectBehaviour", "CoopEventBehaviour"],
                 "coopEvent": {"pierSpinePrefab": schooner, "cupSpinePrefab": cup, "shieldPrefab": shield,
                               "cupPosition": [1.3, -0.9], "shieldPosition": [3.2, 1.0]}},
                {"name": "Sprite", "components": ["SpriteRenderer"]},
                {"name": "SelectionFrame", "children": [{"name": "Selection", "components": ["SpriteRenderer"]}]},
                {"name": "TapAreaFrame", "children": [{"name": "TapArea", "components": ["BoxCollider2D"]}]}]}


def coop_event_pictures(base: Path, pictures: dict, texts: dict):
    def put(folder, name, picture, pivot):
        pictures[base / f"Images/{folder}/{name}.png"] = (picture, {"width": picture.w, "height": picture.h,
                                                                   "pivot": pivot, "pixels_per_unit": MAP_PPU})
    put("Outmaps", "outmap_coop_event", coop_event_pier(), COOP_EVENT_PIER_PIVOT)
    put("Outmaps", "outmap_coop_schooner", coop_event_schooner(), [0.5, 0.1])
    put("Outmaps", "outmap_coop_event_shield", coop_event_shield(), [0.5, 0.0])
    put("MapObjects", "outmap_coop_cup", coop_event_cup(), [0.5, 0.0])
    pictures[base / "Images/Shadows/outmap_coop_event.png"] = shadow_picture(*COOP_EVENT_SIZE)
    texts[base / "Prefabs/outmap_coop_event.prefab"] = (json.dumps(coop_event_template(), indent=2)
                                                        + "\n").encode()
    texts[base / "SpineImages/outmaps/outmap_coop_schooner/outmap_coop_schooner_SkeletonData.asset"] = (
        json.dumps(coop_event_skeleton()) + "\n").encode()


# The co-op race's lanes: a strip of water with wave crests, the player's own
# lane a warmer, lighter blue so it stands out among the others.
def coop_race_lane(water, crest):
    c = Canvas(256, 64)
    c.rect(0, 0, 256, 64, water)
    for row, y in enumerate((14, 34, 52)):
        for x in range(-16 + row * 11, 256, 40):
            c.rect(x, y, 18, 3, crest)
    return c


def coop_race_lane_files(src: Path):
    images = src / "farm_icons/Images/UIAssets"
    return {images / "ui_coop_event_derby_line_bg.png": coop_race_lane((92, 176, 220, 255), (210, 240, 252, 255)).png(),
            images / "ui_coop_event_derby_line_bg_other.png": coop_race_lane((52, 120, 176, 255), (150, 200, 230, 255)).png()}


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--world", type=Path, default=HERE / "default")
    parser.add_argument("--check", action="store_true")
    args = parser.parse_args()
    changed = draw_world(args.world.resolve(), args.check)
    for path in changed:
        print(("out of date: " if args.check else "drawn: ") + str(path))
    return 1 if args.check and changed else 0


if __name__ == "__main__":
    sys.exit(main())

