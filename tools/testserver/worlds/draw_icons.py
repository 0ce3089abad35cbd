"""The default world's icons, drawn by draw_pictures.py: one flat picture
per thing the farm names (catalogue items, goods, recipes, tools, the radial
menus' actions), the HUD's buttons, the shop's tabs and the tool panel's
actions.

Every icon is 64 x 64 pixels of our own simple shapes, each kind in its own
colours and outline, so two things never look alike. Both tables go to the
ui_icons start bundle under Images/Icons/<name>: a start bundle is in before
the farm shows, so the HUD and the first menus find their pictures at once.
Icons the other bundles already hold (the goods of farm_icons, the partition
icons of shop_icons) are not drawn again here.
"""

import math

S = 64          # the icon's side
OUTLINE = (60, 40, 28, 255)


def rgba(colour, alpha=255):
    return tuple(colour[:3]) + (alpha,)


def darker(colour, factor=0.7):
    return tuple(max(0, min(255, int(c * factor))) for c in colour[:3]) + (255,)


class Icon:
    """Shapes on a Canvas, each with a dark rim one or two pixels wide."""

    def __init__(self, canvas_type):
        self.c = canvas_type(S, S)

    def ellipse(self, cx, cy, rx, ry, colour, rim=2):
        if rim:
            self.c.ellipse(cx, cy, rx + rim, ry + rim, darker(colour, 0.55))
        self.c.ellipse(cx, cy, rx, ry, rgba(colour))

    def rect(self, x, y, w, h, colour, rim=2):
        x, y, w, h = (int(round(v)) for v in (x, y, w, h))
        if rim:
            self.c.rect(x - rim, y - rim, w + 2 * rim, h + 2 * rim, darker(colour, 0.55))
        self.c.rect(x, y, w, h, rgba(colour))

    def round_rect(self, x, y, w, h, r, colour, rim=2):
        x, y, w, h = (int(round(v)) for v in (x, y, w, h))
        if rim:
            self.c.round_rect(x - rim, y - rim, w + 2 * rim, h + 2 * rim, r + rim, darker(colour, 0.55))
        self.c.round_rect(x, y, w, h, r, rgba(colour))

    def polygon(self, points, colour, rim=2):
        if rim:
            cx = sum(p[0] for p in points) / len(points)
            cy = sum(p[1] for p in points) / len(points)
            grown = []
            for x, y in points:
                dx, dy = x - cx, y - cy
                d = math.hypot(dx, dy) or 1.0
                grown.append((x + dx / d * rim * 1.4, y + dy / d * rim * 1.4))
            self.c.polygon(grown, darker(colour, 0.55))
        self.c.polygon(points, rgba(colour))

    def line(self, x0, y0, x1, y1, width, colour):
        dx, dy = x1 - x0, y1 - y0
        d = math.hypot(dx, dy) or 1.0
        nx, ny = -dy / d * width / 2, dx / d * width / 2
        self.c.polygon([(x0 + nx, y0 + ny), (x1 + nx, y1 + ny), (x1 - nx, y1 - ny), (x0 - nx, y0 - ny)], rgba(colour))

    def star(self, cx, cy, r, colour, points=5, inner=0.45, rim=2):
        pts = []
        for k in range(points * 2):
            rr = r if k % 2 == 0 else r * inner
            a = -math.pi / 2 + k * math.pi / points
            pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
        self.polygon(pts, colour, rim)


# --- pieces shared by several icons -------------------------------------------------

def house(i, wall, roof, door=(110, 70, 40), top=18, chimney=False):
    """A building front: a roof over a wall with a door."""
    if chimney:
        i.rect(42, top - 4, 6, 12, (150, 70, 60))
    i.rect(12, top + 14, 40, 30, wall)
    i.polygon([(6, top + 16), (32, top - 2), (58, top + 16)], roof)
    i.rect(27, top + 28, 10, 16, door, rim=1)


def sack(i, colour, label=None):
    i.polygon([(16, 22), (48, 22), (54, 56), (10, 56)], colour)
    i.rect(22, 14, 20, 9, darker(colour, 0.85)[:3])
    if label:
        i.ellipse(32, 40, 8, 8, label, rim=1)


def bowl(i, colour, filling):
    i.ellipse(32, 34, 22, 9, filling)
    i.polygon([(10, 34), (54, 34), (46, 52), (18, 52)], colour)


def plate(i):
    i.ellipse(32, 46, 26, 9, (236, 236, 240))


# --- crops, trees and goods ---------------------------------------------------------

def seed_bag(crop_drawer):
    def draw(i):
        sack(i, (214, 186, 130))
        crop_drawer(i, small=True)
    return draw


def wheat_ears(i, small=False):
    k = 0.6 if small else 1.0
    ox, oy = (32, 38) if small else (32, 30)
    for dx in (-9, 0, 9):
        i.line(ox + dx * k, oy - 8 * k, ox + dx * k * 0.4, oy + 26 * k, 3, (150, 120, 40))
        for n in range(4):
            i.ellipse(ox + dx * k, oy - 20 * k + n * 6 * k, 3.5 * k, 4.5 * k, (236, 196, 70), rim=1)


def corn_cob(i, small=False):
    k = 0.6 if small else 1.0
    ox, oy = (32, 38) if small else (32, 32)
    i.polygon([(ox - 16 * k, oy + 26 * k), (ox - 4 * k, oy - 6 * k), (ox, oy + 22 * k)], (90, 170, 60))
    i.polygon([(ox + 16 * k, oy + 26 * k), (ox + 4 * k, oy - 6 * k), (ox, oy + 22 * k)], (90, 170, 60))
    i.ellipse(ox, oy - 4 * k, 8 * k, 20 * k, (250, 210, 60))


def rice_grains(i, small=False):
    k = 0.6 if small else 1.0
    ox, oy = (32, 38) if small else (32, 30)
    i.line(ox, oy + 26 * k, ox - 10 * k, oy - 18 * k, 3, (120, 150, 60))
    for n in range(5):
        i.ellipse(ox - 10 * k + n * 4 * k, oy - 18 * k + n * 7 * k, 3 * k, 5 * k, (246, 240, 220), rim=1)
    i.line(ox, oy + 26 * k, ox + 12 * k, oy - 12 * k, 3, (120, 150, 60))
    for n in range(4):
        i.ellipse(ox + 12 * k - n * 3 * k, oy - 12 * k + n * 7 * k, 3 * k, 5 * k, (246, 240, 220), rim=1)


def pumpkin_ball(i, small=False):
    k = 0.65 if small else 1.0
    ox, oy = (32, 40) if small else (32, 36)
    i.ellipse(ox, oy, 24 * k, 18 * k, (240, 130, 30))
    i.ellipse(ox, oy, 8 * k, 18 * k, (250, 160, 60), rim=0)
    i.rect(ox - 3 * k, oy - 26 * k, 6 * k, 10 * k, (90, 130, 50), rim=1)


def tree(crown, fruit):
    def draw(i):
        i.rect(28, 36, 8, 22, (120, 80, 45))
        i.ellipse(32, 26, 24, 20, crown)
        for x, y in ((22, 20), (38, 16), (30, 30), (44, 28), (18, 32)):
            i.ellipse(x, y, 4, 4, fruit, rim=1)
    return draw


def plank(i):
    for n, y in enumerate((14, 28, 42)):
        i.round_rect(8 + n * 2, y, 46, 10, 3, (196, 146, 90))
        i.rect(14 + n * 2, y + 4, 30, 1, (150, 104, 60), rim=0)


def wood_logs(i):
    # Three logs stacked, their cut ends towards the viewer.
    for x, y in ((20, 40), (44, 40), (32, 22)):
        i.round_rect(x - 12, y - 10, 24, 20, 6, (150, 100, 55))
        i.ellipse(x + 6, y, 7, 9, (222, 184, 128))
        i.ellipse(x + 6, y, 3, 4, (180, 130, 80), rim=0)


def nail(i):
    for dx in (-10, 6):
        i.rect(24 + dx, 10, 16, 5, (150, 150, 160))
        i.polygon([(29 + dx, 15), (35 + dx, 15), (33 + dx, 54), (31 + dx, 54)], (170, 170, 180))


def axe(i):
    i.line(18, 56, 42, 12, 6, (150, 100, 50))
    i.polygon([(34, 8), (56, 14), (52, 30), (40, 24)], (170, 176, 186))


def pickaxe(i):
    i.line(32, 58, 32, 18, 6, (150, 100, 50))
    i.polygon([(8, 22), (32, 10), (56, 22), (32, 18)], (150, 156, 166))


def lure(i):
    i.line(32, 4, 32, 22, 2, (90, 90, 90))
    i.ellipse(32, 36, 12, 16, (230, 60, 60))
    i.ellipse(32, 30, 12, 6, (250, 250, 250), rim=0)
    i.polygon([(28, 50), (36, 50), (38, 60), (26, 60)], (250, 200, 40))


def sickle(i):
    """The harvest: a sickle's crescent blade on a wooden handle."""
    i.line(16, 60, 28, 40, 7, (150, 100, 50))
    outer = [(30 + 22 * math.cos(math.radians(a)), 26 - 20 * math.sin(math.radians(a))) for a in range(200, -21, -10)]
    inner = [(34 + 14 * math.cos(math.radians(a)), 24 - 12 * math.sin(math.radians(a))) for a in range(-10, 191, 10)]
    i.polygon(outer + inner, (190, 196, 206))


def paw_token(i):
    i.ellipse(32, 32, 26, 26, (120, 180, 230))
    i.ellipse(32, 38, 9, 8, (250, 250, 255), rim=0)
    for x, y in ((20, 26), (27, 19), (37, 19), (44, 26)):
        i.ellipse(x, y, 4, 5, (250, 250, 255), rim=0)


def bread(i):
    i.ellipse(32, 38, 26, 16, (210, 150, 70))
    for x in (22, 32, 42):
        i.line(x - 4, 30, x + 4, 44, 3, (240, 200, 130))


def cookie(i):
    i.ellipse(32, 32, 24, 24, (220, 170, 100))
    for x, y in ((24, 24), (40, 28), (30, 40), (42, 42), (20, 36)):
        i.ellipse(x, y, 3.5, 3.5, (90, 50, 30), rim=0)


def pie(i):
    plate(i)
    i.polygon([(10, 40), (54, 40), (48, 30), (16, 30)], (200, 130, 60))
    i.ellipse(32, 30, 16, 5, (210, 40, 60), rim=0)
    i.star(32, 22, 7, (250, 220, 70), rim=1)


def butter(i):
    plate(i)
    i.polygon([(14, 42), (40, 46), (52, 38), (26, 34)], (250, 230, 120))
    i.polygon([(14, 42), (40, 46), (40, 36), (14, 32)], (240, 214, 90))


def clay_pot(i):
    i.polygon([(18, 14), (46, 14), (54, 36), (44, 58), (20, 58), (10, 36)], (200, 110, 70))
    i.rect(16, 10, 32, 6, (170, 90, 56))


def feed(colour):
    def draw(i):
        sack(i, colour, label=(250, 250, 240))
    return draw


def hammer(i):
    i.line(30, 58, 30, 22, 6, (150, 100, 50))
    i.rect(14, 10, 34, 14, (130, 134, 146))


def toolbox(i):
    i.rect(8, 24, 48, 30, (200, 50, 40))
    i.rect(22, 14, 20, 4, (90, 90, 100))
    i.rect(8, 32, 48, 3, (150, 30, 24), rim=0)


# --- animals ------------------------------------------------------------------------

def cow(i):
    i.ellipse(32, 34, 22, 20, (245, 245, 240))
    i.ellipse(22, 28, 6, 7, (50, 45, 40), rim=0)
    i.ellipse(42, 40, 5, 6, (50, 45, 40), rim=0)
    i.ellipse(32, 46, 13, 8, (240, 170, 170))
    i.polygon([(10, 16), (18, 22), (12, 26)], (230, 220, 190))
    i.polygon([(54, 16), (46, 22), (52, 26)], (230, 220, 190))
    i.ellipse(25, 30, 2.5, 2.5, (20, 20, 20), rim=0)
    i.ellipse(39, 30, 2.5, 2.5, (20, 20, 20), rim=0)


def chicken(i):
    i.ellipse(32, 38, 20, 18, (250, 250, 250))
    i.polygon([(28, 14), (32, 8), (36, 14), (40, 10), (40, 20), (26, 20)], (230, 50, 40))
    i.polygon([(50, 36), (62, 40), (50, 44)], (250, 170, 40))
    i.ellipse(42, 32, 2.5, 2.5, (20, 20, 20), rim=0)


def sheep(i):
    for x, y in ((20, 26), (32, 20), (44, 26), (18, 40), (46, 40), (32, 44), (32, 32)):
        i.ellipse(x, y, 11, 10, (240, 238, 228), rim=1)
    i.ellipse(32, 36, 9, 11, (70, 64, 60))
    i.ellipse(28, 34, 2, 2, (250, 250, 250), rim=0)
    i.ellipse(36, 34, 2, 2, (250, 250, 250), rim=0)


def dog(i):
    i.ellipse(32, 34, 19, 18, (200, 150, 90))
    i.ellipse(14, 30, 7, 14, (130, 90, 50))
    i.ellipse(50, 30, 7, 14, (130, 90, 50))
    i.ellipse(32, 44, 9, 7, (240, 220, 190))
    i.ellipse(32, 40, 4, 3, (30, 24, 20), rim=0)
    i.ellipse(25, 30, 2.5, 2.5, (20, 20, 20), rim=0)
    i.ellipse(39, 30, 2.5, 2.5, (20, 20, 20), rim=0)


def horse(i):
    i.polygon([(20, 58), (18, 30), (26, 12), (38, 8), (48, 26), (50, 46), (42, 58)], (150, 100, 60))
    i.polygon([(26, 12), (22, 40), (18, 30)], (70, 44, 30), rim=0)
    i.polygon([(30, 10), (34, 2), (38, 10)], (150, 100, 60))
    i.ellipse(44, 50, 7, 6, (120, 80, 50), rim=0)
    i.ellipse(40, 24, 2.5, 2.5, (20, 20, 20), rim=0)


def rabbit(i):
    i.ellipse(24, 16, 5, 14, (230, 226, 220))
    i.ellipse(40, 16, 5, 14, (230, 226, 220))
    i.ellipse(24, 16, 2, 9, (240, 180, 190), rim=0)
    i.ellipse(40, 16, 2, 9, (240, 180, 190), rim=0)
    i.ellipse(32, 40, 18, 16, (230, 226, 220))
    i.ellipse(32, 44, 3, 2, (230, 120, 140), rim=0)
    i.ellipse(26, 38, 2.5, 2.5, (20, 20, 20), rim=0)
    i.ellipse(38, 38, 2.5, 2.5, (20, 20, 20), rim=0)


def kennel(animal_colour, roof):
    def draw(i):
        house(i, (200, 160, 110), roof, door=(60, 40, 30), top=14)
        i.ellipse(32, 50, 8, 5, animal_colour, rim=1)
    return draw


# --- buildings ----------------------------------------------------------------------

def bakery(i):
    house(i, (240, 220, 190), (210, 120, 60), chimney=True)
    i.ellipse(20, 44, 6, 4, (210, 150, 70), rim=1)


def dairy(i):
    house(i, (236, 236, 240), (90, 140, 200))
    i.rect(42, 38, 6, 10, (250, 250, 255), rim=1)


def feed_mill(i):
    house(i, (220, 200, 160), (150, 110, 70))
    for a in range(4):
        r = math.radians(a * 90 + 45)
        i.line(46, 22, 46 + 16 * math.cos(r), 22 + 16 * math.sin(r), 5, (240, 240, 230))
    i.ellipse(46, 22, 3, 3, (90, 70, 50), rim=0)


def workshop(i):
    house(i, (190, 160, 120), (110, 110, 130))
    i.line(16, 40, 24, 32, 3, (150, 100, 50))
    i.rect(14, 30, 8, 4, (130, 134, 146), rim=0)


def pottery(i):
    house(i, (230, 190, 160), (170, 80, 50))
    i.polygon([(16, 40), (22, 40), (24, 46), (20, 50), (14, 46)], (200, 110, 70), rim=1)


def silo(i):
    i.rect(18, 18, 28, 40, (200, 200, 214))
    for y in (26, 34, 42, 50):
        i.rect(18, y, 28, 1, (150, 150, 166), rim=0)
    i.ellipse(32, 18, 14, 10, (90, 120, 170))


def barn(i):
    i.rect(10, 26, 44, 32, (180, 40, 36))
    i.polygon([(4, 28), (32, 6), (60, 28)], (110, 70, 50))
    i.rect(24, 38, 16, 20, (240, 230, 210), rim=1)
    i.line(24, 38, 40, 58, 2, (180, 40, 36))
    i.line(40, 38, 24, 58, 2, (180, 40, 36))


def field_plot(i):
    i.polygon([(32, 10), (60, 32), (32, 54), (4, 32)], (140, 96, 56))
    for k in (-12, 0, 12):
        i.line(18 + k + 14, 18 + k * -0.1 + 4, 4 + k + 14, 44 + 0, 2, (100, 66, 36))
    i.polygon([(26, 24), (32, 18), (38, 24), (32, 30)], (110, 190, 70), rim=0)


# --- decorations --------------------------------------------------------------------

def bench(i):
    i.rect(8, 22, 48, 8, (160, 110, 66))
    i.rect(8, 34, 48, 8, (160, 110, 66))
    for x in (12, 48):
        i.rect(x, 42, 5, 14, (100, 66, 40))


def bird_bath(i):
    i.ellipse(32, 22, 24, 8, (150, 200, 230))
    i.polygon([(26, 26), (38, 26), (34, 50), (30, 50)], (180, 180, 186))
    i.rect(20, 50, 24, 6, (160, 160, 166))
    i.ellipse(44, 14, 5, 4, (120, 90, 200), rim=1)


def campfire(i):
    i.line(12, 54, 52, 46, 6, (120, 80, 50))
    i.line(12, 46, 52, 54, 6, (120, 80, 50))
    i.polygon([(18, 48), (32, 10), (46, 48)], (240, 120, 30))
    i.polygon([(24, 48), (32, 24), (40, 48)], (255, 220, 80), rim=0)


def flowerbed(i):
    i.ellipse(32, 42, 26, 14, (110, 76, 44))
    for n, (x, y) in enumerate(((18, 36), (32, 30), (46, 36), (24, 46), (40, 46))):
        i.ellipse(x, y, 6, 6, ((230, 60, 90), (250, 210, 60), (180, 90, 220))[n % 3], rim=1)
        i.ellipse(x, y, 2, 2, (255, 250, 220), rim=0)


def fountain(i):
    i.ellipse(32, 48, 26, 9, (160, 170, 186))
    i.ellipse(32, 46, 20, 6, (110, 170, 230), rim=0)
    i.rect(28, 24, 8, 22, (180, 186, 196))
    i.ellipse(32, 20, 14, 5, (160, 170, 186))
    for dx in (-8, 0, 8):
        i.ellipse(32 + dx, 12 - abs(dx) * 0.3, 2.5, 4, (110, 170, 230), rim=0)


def hammock(i):
    i.rect(6, 14, 5, 44, (120, 84, 50))
    i.rect(53, 14, 5, 44, (120, 84, 50))
    i.polygon([(10, 22), (54, 22), (44, 40), (20, 40)], (220, 120, 80))
    i.line(18, 30, 46, 30, 2, (250, 240, 220))


def hay_cart(i):
    i.ellipse(32, 26, 24, 14, (230, 200, 90))
    i.rect(8, 30, 48, 12, (150, 100, 50))
    i.ellipse(18, 46, 8, 8, (90, 60, 40))
    i.ellipse(46, 46, 8, 8, (90, 60, 40))


def pet_bowl(i):
    bowl(i, (220, 60, 60), (170, 110, 60))
    i.ellipse(32, 44, 6, 3, (250, 250, 250), rim=0)


def sunflowers(i):
    for x, y in ((20, 24), (40, 18)):
        i.line(x, y, x, 58, 3, (80, 140, 50))
        for a in range(0, 360, 40):
            r = math.radians(a)
            i.ellipse(x + 9 * math.cos(r), y + 9 * math.sin(r), 4, 4, (250, 210, 40), rim=0)
        i.ellipse(x, y, 6, 6, (120, 80, 40), rim=1)


def lantern(i):
    i.rect(30, 24, 4, 34, (60, 60, 70), rim=1)
    i.rect(22, 8, 20, 20, (250, 230, 120))
    i.polygon([(20, 10), (32, 2), (44, 10)], (60, 60, 70))
    i.rect(22, 54, 20, 4, (60, 60, 70))


def scarecrow(i):
    i.rect(30, 24, 4, 34, (120, 90, 60))
    i.rect(10, 30, 44, 4, (120, 90, 60))
    i.ellipse(32, 18, 9, 9, (230, 200, 140))
    i.polygon([(18, 12), (46, 12), (38, 4), (26, 4)], (150, 110, 60))
    i.polygon([(20, 34), (44, 34), (40, 48), (24, 48)], (70, 120, 200))


def snow_tile(i):
    i.polygon([(32, 12), (58, 32), (32, 52), (6, 32)], (240, 246, 255))
    for a in range(0, 180, 60):
        r = math.radians(a)
        i.line(32 - 12 * math.cos(r), 32 - 12 * math.sin(r), 32 + 12 * math.cos(r), 32 + 12 * math.sin(r), 2,
               (120, 160, 220))


def fence_piece(post, rail):
    def draw(i):
        for x in (10, 28, 46):
            i.polygon([(x, 56), (x + 8, 56), (x + 8, 18), (x + 4, 12), (x, 18)], post)
        i.rect(6, 26, 52, 5, rail, rim=1)
        i.rect(6, 40, 52, 5, rail, rim=1)
    return draw


def gate(i):
    fence_piece((250, 250, 250), (230, 230, 230))(i)
    i.line(14, 26, 46, 46, 3, (200, 200, 200))


def gnome(i):
    i.polygon([(20, 26), (32, 2), (44, 26)], (220, 40, 40))
    i.ellipse(32, 32, 10, 8, (250, 220, 190))
    i.polygon([(22, 36), (42, 36), (32, 52)], (250, 250, 250))
    i.rect(22, 48, 20, 10, (60, 110, 200))


def birdhouse(i):
    i.rect(30, 40, 4, 18, (120, 84, 50))
    i.rect(18, 20, 28, 22, (200, 120, 60))
    i.polygon([(14, 22), (32, 8), (50, 22)], (170, 50, 40))
    i.ellipse(32, 30, 4, 4, (60, 36, 20), rim=0)


def gift_chest(body, band):
    def draw(i):
        i.rect(10, 26, 44, 28, body)
        i.polygon([(10, 26), (54, 26), (50, 14), (14, 14)], darker(body, 0.85)[:3])
        i.rect(28, 14, 8, 40, band, rim=1)
        i.rect(10, 30, 44, 4, band, rim=0)
    return draw


def mystery_chest(i):
    gift_chest((140, 80, 200), (250, 220, 80))(i)
    i.ellipse(32, 40, 5, 5, (255, 255, 255), rim=1)


def dynamite(i):
    i.rect(16, 24, 32, 28, (200, 40, 40))
    i.rect(16, 32, 32, 3, (120, 20, 20), rim=0)
    i.line(32, 24, 36, 10, 3, (90, 80, 70))
    i.star(38, 8, 6, (255, 200, 40), rim=1)


def lemonade(i):
    i.rect(22, 16, 20, 40, (250, 220, 60))
    i.rect(25, 20, 14, 32, (255, 240, 150), rim=0)
    i.line(34, 4, 30, 20, 3, (230, 90, 60))


def well(i):
    i.ellipse(32, 44, 24, 12, (126, 126, 136))
    i.ellipse(32, 42, 16, 7, (120, 170, 220), rim=0)
    i.rect(8, 12, 5, 30, (150, 104, 60))
    i.rect(51, 12, 5, 30, (150, 104, 60))
    i.polygon([(4, 14), (32, 2), (60, 14)], (170, 60, 50))


def coin(i):
    i.ellipse(32, 32, 24, 24, (250, 200, 50))
    i.ellipse(32, 32, 16, 16, (255, 220, 90), rim=0)
    i.rect(29, 20, 6, 24, (210, 160, 30), rim=0)


# --- the HUD's buttons --------------------------------------------------------------

def cart(i):
    """The shop: a market cart full of goods."""
    i.polygon([(8, 18), (56, 18), (50, 42), (16, 42)], (80, 170, 60))
    i.line(2, 12, 12, 18, 4, (90, 90, 100))
    i.ellipse(20, 50, 6, 6, (60, 60, 70))
    i.ellipse(46, 50, 6, 6, (60, 60, 70))
    i.ellipse(24, 16, 6, 6, (230, 60, 60), rim=1)
    i.ellipse(38, 14, 6, 6, (250, 200, 40), rim=1)


def chest(i):
    """The inventory: a treasure chest."""
    i.rect(8, 28, 48, 26, (170, 110, 50))
    i.polygon([(8, 28), (56, 28), (52, 12), (12, 12)], (200, 140, 70))
    i.rect(8, 26, 48, 4, (220, 180, 60), rim=0)
    i.rect(28, 24, 8, 12, (250, 210, 60), rim=1)


def gear(i):
    teeth = []
    for k in range(16):
        r = 26 if k % 2 == 0 else 19
        a = k * math.pi / 8
        teeth.append((32 + r * math.cos(a), 32 + r * math.sin(a)))
    i.polygon(teeth, (150, 156, 170))
    i.ellipse(32, 32, 8, 8, (70, 74, 86), rim=0)


def plus(i):
    i.ellipse(32, 32, 26, 26, (80, 190, 70))
    i.rect(28, 14, 8, 36, (255, 255, 255), rim=0)
    i.rect(14, 28, 36, 8, (255, 255, 255), rim=0)


def newspaper(i):
    i.rect(10, 12, 44, 42, (240, 240, 236))
    i.rect(16, 18, 32, 8, (90, 90, 100), rim=0)
    for y in (32, 40, 48):
        i.rect(16, y, 32, 3, (160, 160, 170), rim=0)


def scroll(i):
    """The quests: a checklist."""
    i.rect(14, 8, 36, 50, (246, 236, 200))
    for y in (18, 30, 42):
        i.line(18, y, 22, y + 4, 3, (60, 160, 60))
        i.line(22, y + 4, 28, y - 4, 3, (60, 160, 60))
        i.rect(32, y, 14, 3, (150, 120, 90), rim=0)


def book(i):
    i.polygon([(6, 16), (32, 20), (32, 56), (6, 52)], (240, 230, 210))
    i.polygon([(58, 16), (32, 20), (32, 56), (58, 52)], (226, 214, 190))
    i.rect(30, 18, 4, 38, (140, 80, 180), rim=0)


def people(i):
    for x, colour in ((22, (90, 160, 230)), (42, (230, 120, 90))):
        i.ellipse(x, 20, 8, 8, (250, 224, 190))
        i.round_rect(x - 11, 30, 22, 24, 8, colour)


def bubble(i):
    i.round_rect(6, 10, 52, 34, 10, (250, 250, 250))
    i.polygon([(14, 42), (26, 42), (12, 56)], (250, 250, 250))
    for x in (20, 32, 44):
        i.ellipse(x, 27, 3.5, 3.5, (90, 90, 100), rim=0)


def cross(i):
    i.ellipse(32, 32, 26, 26, (220, 60, 60))
    i.line(20, 20, 44, 44, 7, (255, 255, 255))
    i.line(44, 20, 20, 44, 7, (255, 255, 255))


def tick(i):
    i.ellipse(32, 32, 26, 26, (80, 190, 70))
    i.line(18, 32, 28, 42, 7, (255, 255, 255))
    i.line(28, 42, 46, 22, 7, (255, 255, 255))


def turn(i):
    i.ellipse(32, 32, 26, 26, (250, 170, 40))
    for a in range(30, 320, 10):
        r, r2 = math.radians(a), math.radians(a + 12)
        i.line(32 + 14 * math.cos(r), 32 + 14 * math.sin(r), 32 + 14 * math.cos(r2), 32 + 14 * math.sin(r2), 5,
               (255, 255, 255))
    i.polygon([(40, 12), (50, 22), (38, 26)], (255, 255, 255), rim=0)


def sell(i):
    i.ellipse(32, 32, 26, 26, (250, 200, 50))
    i.ellipse(32, 32, 17, 17, (255, 225, 100), rim=0)
    i.rect(29, 18, 6, 28, (200, 150, 30), rim=0)
    i.line(24, 24, 40, 24, 4, (200, 150, 30))


def to_inventory(i):
    chest(i)
    i.polygon([(24, 2), (40, 2), (40, 10), (46, 10), (32, 22), (18, 10), (24, 10)], (80, 190, 70))


def home(i):
    house(i, (240, 230, 200), (90, 140, 200), top=16)


def balloon(i):
    i.ellipse(32, 24, 18, 20, (230, 70, 80))
    i.line(32, 44, 30, 60, 2, (90, 90, 90))
    i.polygon([(28, 42), (36, 42), (32, 48)], (200, 50, 60), rim=0)


def envelope(i):
    i.rect(8, 16, 48, 32, (250, 250, 246))
    i.polygon([(8, 16), (56, 16), (32, 36)], (226, 226, 220))


def gift(i):
    i.rect(12, 26, 40, 30, (230, 80, 150))
    i.rect(8, 18, 48, 10, (240, 110, 170))
    i.rect(28, 18, 8, 38, (250, 220, 80), rim=1)
    i.ellipse(24, 14, 7, 5, (250, 220, 80))
    i.ellipse(40, 14, 7, 5, (250, 220, 80))


def season(i):
    i.star(32, 32, 26, (250, 190, 40))
    i.ellipse(32, 34, 8, 8, (255, 240, 150), rim=0)


def treasure(i):
    chest(i)
    i.star(46, 14, 9, (255, 230, 90), rim=1)


def orders(i):
    i.rect(10, 8, 44, 50, (200, 150, 90))
    i.rect(16, 14, 32, 38, (250, 240, 210), rim=0)
    for y in (20, 30, 40):
        i.rect(20, y, 24, 3, (150, 110, 70), rim=0)


def collections(i):
    for x, y, colour in ((20, 20, (230, 90, 90)), (44, 20, (90, 160, 230)), (20, 44, (120, 200, 100)),
                         (44, 44, (250, 200, 60))):
        i.round_rect(x - 10, y - 10, 20, 20, 4, colour)


def bug(i):
    i.ellipse(32, 36, 14, 18, (90, 160, 90))
    i.ellipse(32, 16, 8, 7, (60, 110, 60))
    for y in (28, 38, 48):
        i.line(10, y - 4, 22, y, 3, (50, 50, 50))
        i.line(54, y - 4, 42, y, 3, (50, 50, 50))


def ruby_gem(i):
    i.polygon([(32, 6), (58, 26), (32, 58), (6, 26)], (200, 20, 60))
    i.polygon([(32, 6), (44, 26), (32, 36), (20, 26)], (250, 90, 120), rim=0)


def level_star(i):
    i.star(32, 32, 28, (250, 200, 50), inner=0.5)


def token(i):
    i.ellipse(32, 32, 24, 24, (110, 200, 230))
    i.star(32, 32, 14, (255, 255, 255), rim=0)


def pinecone(i):
    i.ellipse(32, 34, 16, 22, (150, 96, 50))
    for y in (22, 32, 42):
        i.line(18, y, 46, y + 4, 3, (110, 70, 36))
    i.line(32, 8, 32, 14, 4, (90, 130, 50))


def adventure(i):
    i.ellipse(32, 32, 26, 26, (90, 160, 210))
    i.polygon([(32, 10), (40, 32), (32, 54), (24, 32)], (240, 70, 60), rim=0)
    i.ellipse(32, 32, 4, 4, (250, 250, 250), rim=0)


def clock(i):
    i.ellipse(32, 32, 24, 24, (250, 250, 246))
    i.line(32, 32, 32, 16, 4, (60, 60, 70))
    i.line(32, 32, 44, 36, 4, (60, 60, 70))


def lightning(i):
    """A speed-up: a bolt."""
    i.polygon([(36, 4), (14, 36), (30, 36), (24, 60), (50, 24), (34, 24), (42, 4)], (250, 200, 40))


def visit_energy(i):
    """A co-op mate's visit energy: a white bolt on a gold disc, ringed in
    green like the panel it stands on."""
    i.ellipse(32, 32, 27, 27, (40, 120, 40))
    i.ellipse(32, 32, 22, 22, (250, 196, 50))
    i.polygon([(35, 12), (20, 36), (31, 36), (27, 54), (44, 28), (33, 28), (39, 12)], (255, 255, 255))


def social_logo(i):
    """A social-network friend: a blue tile with a white mark."""
    i.round_rect(6, 6, 52, 52, 10, (60, 100, 200))
    i.rect(30, 16, 8, 38, (255, 255, 255), rim=0)
    i.rect(22, 26, 22, 7, (255, 255, 255), rim=0)


def help_mark(i):
    """A farm asking for help: a red disc with an exclamation mark."""
    i.ellipse(32, 32, 26, 26, (220, 60, 50))
    i.rect(28, 14, 8, 24, (255, 255, 255), rim=0)
    i.ellipse(32, 46, 5, 5, (255, 255, 255), rim=0)


def padlock(i):
    i.rect(14, 28, 36, 28, (240, 180, 40))
    for a in range(180, 361, 15):
        r, r2 = math.radians(a), math.radians(a + 15)
        i.line(32 + 12 * math.cos(r), 28 + 14 * math.sin(r), 32 + 12 * math.cos(r2), 28 + 14 * math.sin(r2), 5,
               (150, 150, 160))
    i.ellipse(32, 40, 4, 4, (90, 60, 20), rim=0)


def video(i):
    i.round_rect(6, 14, 52, 36, 8, (220, 60, 60))
    i.polygon([(26, 22), (42, 32), (26, 42)], (255, 255, 255), rim=0)


def paw(i):
    i.ellipse(32, 40, 12, 10, (150, 100, 60))
    for x, y in ((16, 28), (26, 18), (38, 18), (48, 28)):
        i.ellipse(x, y, 5, 6, (150, 100, 60))


def radial_board(i):
    """The radial menu's board behind its actions: a soft half ring."""
    i.c = type(i.c)(128, 64)

    def ring(inner, outer):
        return lambda x, y: inner * inner <= (x - 64) ** 2 + (y - 64) ** 2 <= outer * outer
    i.c.shape(ring(16, 64), (120, 72, 36, 220))
    i.c.shape(ring(20, 61), (250, 236, 200, 230))


def tutorial_arrow(i):
    """The tutorial pointer's arrow, pointing down with its tip on the bottom row: the client turns it to
    face its target from any side."""
    i.rect(21, 2, 22, 32, (255, 150, 30))
    i.polygon([(4, 30), (60, 30), (32, 62)], (255, 150, 30))
    i.rect(26, 6, 6, 24, (255, 210, 120), rim=0)


def tutorial_hand(i):
    """The tutorial pointer's hand, its index finger pointing down with the fingertip on the bottom row."""
    skin = (250, 214, 170)
    i.rect(16, 0, 32, 7, (70, 130, 220))
    i.round_rect(14, 6, 36, 30, 10, skin)
    i.ellipse(49, 22, 6, 9, skin)
    for x in (18, 27, 36):
        i.line(x + 4, 28, x + 4, 35, 2, (200, 150, 110))
    i.round_rect(26, 28, 12, 34, 6, skin)
    i.ellipse(32, 56, 3, 2, (255, 236, 220), rim=0)


def pennant(colour):
    def draw(i):
        i.rect(14, 6, 5, 54, (110, 80, 50))
        i.polygon([(19, 8), (54, 20), (19, 34)], colour)
        i.star(30, 21, 5, (255, 255, 255), rim=0)
    return draw


# --- the island windows -------------------------------------------------------------------

def island_reputation(i):
    """The trader's favour: a gold medal with a red ribbon."""
    i.polygon([(20, 4), (30, 4), (36, 26), (26, 26)], (200, 50, 50))
    i.polygon([(44, 4), (34, 4), (28, 26), (38, 26)], (220, 70, 60))
    i.ellipse(32, 40, 18, 18, (240, 180, 40))
    i.star(32, 40, 10, (255, 236, 150), rim=0)


def market_arrow(i):
    i.polygon([(6, 24), (38, 24), (38, 12), (58, 32), (38, 52), (38, 40), (6, 40)], (100, 180, 60))


def island_key(colour):
    """An island's treasure key: a ring, a shaft and a bit, in the island's colour."""
    def draw(i):
        i.ellipse(20, 22, 14, 14, colour)
        i.ellipse(20, 22, 6, 6, (255, 255, 255), rim=0)
        i.rect(30, 19, 28, 7, colour)
        i.rect(46, 26, 5, 12, colour)
        i.rect(54, 26, 4, 9, colour)
    return draw


def island_jug(colour):
    def draw(i):
        i.ellipse(30, 40, 16, 16, colour)
        i.rect(24, 10, 12, 18, colour)
        i.line(44, 22, 50, 40, 4, darker(colour))
    return draw


def worktop(colour):
    def draw(i):
        i.rect(6, 20, 52, 10, colour)
        i.rect(10, 30, 6, 24, darker(colour))
        i.rect(48, 30, 6, 24, darker(colour))
    return draw


def chair(colour):
    def draw(i):
        i.rect(18, 8, 6, 46, colour)
        i.rect(18, 32, 28, 6, colour)
        i.rect(40, 38, 6, 16, colour)
    return draw


def wheel_cart(colour):
    def draw(i):
        i.rect(8, 20, 48, 18, colour)
        i.ellipse(18, 46, 9, 9, darker(colour))
        i.ellipse(46, 46, 9, 9, darker(colour))
    return draw


def glass_pane(colour):
    def draw(i):
        i.rect(12, 8, 40, 48, (170, 120, 70))
        for x, y in ((16, 12), (34, 12), (16, 34), (34, 34)):
            i.rect(x, y, 14, 18, colour, rim=0)
    return draw


def glass_statue(colour):
    def draw(i):
        i.ellipse(32, 18, 10, 10, colour)
        i.polygon([(20, 54), (26, 28), (38, 28), (44, 54)], colour)
    return draw


def collection_done(i):
    i.ellipse(32, 32, 26, 26, (100, 180, 60))
    i.line(18, 32, 28, 44, 6, (255, 255, 255))
    i.line(28, 44, 46, 20, 6, (255, 255, 255))


# --- the tables --------------------------------------------------------------------------

ITEM_ICONS = {
    # crops (their seeds) and fields
    "agro_wheat": seed_bag(wheat_ears), "agro_corn": seed_bag(corn_cob), "agro_rice": seed_bag(rice_grains),
    "agro_pumpkin": seed_bag(pumpkin_ball), "field": field_plot,
    # the goods the crops give
    "material_rice": rice_grains, "material_pumpkin": pumpkin_ball,
    # trees
    "tree_apple": tree((70, 150, 60), (220, 30, 40)), "tree_cherry": tree((200, 90, 120), (150, 10, 40)),
    "material_apple": lambda i: i.ellipse(32, 34, 20, 20, (220, 30, 40)),
    "material_cherry": lambda i: (i.ellipse(22, 42, 10, 10, (150, 10, 40)), i.ellipse(42, 42, 10, 10, (150, 10, 40)),
                                  i.line(22, 32, 34, 8, 2, (80, 120, 40)), i.line(42, 32, 34, 8, 2, (80, 120, 40))),
    # animals as the shop sells them, their homes and the pets
    "animal_cow_adult": cow, "animal_chicken_adult": chicken, "animal_sheep_adult": sheep,
    "animal_cow": cow, "animal_chicken": chicken, "animal_sheep": sheep,
    "rareanimal_dog": dog, "rareanimal_horse": horse, "rareanimal_rabbit": rabbit,
    "animalhouse_dog": kennel((200, 150, 90), (170, 60, 50)),
    "animalhouse_horse": kennel((150, 100, 60), (110, 80, 50)),
    "animalhouse_rabbit": kennel((230, 226, 220), (90, 160, 90)),
    "material_wool": lambda i: [i.ellipse(x, y, 12, 11, (240, 238, 228)) for x, y in ((22, 30), (42, 30), (32, 42))],
    # production buildings and storages
    "production_bakery": bakery, "production_dairy": dairy, "production_feed_mill": feed_mill,
    "production_workshop": workshop, "production_pottery": pottery,
    "storage_silo": silo, "storage_barn": barn,
    # recipes (what the buildings make)
    "recipe_bread": bread, "recipe_cookie": cookie, "recipe_festive_pie": pie, "recipe_butter": butter,
    "recipe_pot": clay_pot, "recipe_chicken_feed": feed((230, 190, 80)), "recipe_cow_feed": feed((120, 170, 70)),
    "recipe_axe": axe,
    # decorations, fences and gift chests
    "decoration_bench": bench, "decoration_bird_bath": bird_bath,
    "decoration_flowerbed": flowerbed, "decoration_fountain": fountain, "decoration_hammock": hammock,
    "decoration_hay_cart": hay_cart, "decoration_pet_bowl": pet_bowl, "decoration_sunflowers": sunflowers,
    "decoration_gnome": gnome, "decorationlifetime_lantern": lantern, "decorationlifetime_scarecrow": scarecrow,
    "decorationtile_snow": snow_tile, "fence_wooden": fence_piece((200, 160, 110), (170, 130, 80)),
    "fence_white": fence_piece((250, 250, 250), (230, 230, 230)), "fence_white_gate": gate,
    "chestgift_wooden": gift_chest((170, 110, 50), (220, 60, 60)),
    "chestgift_golden": gift_chest((240, 200, 40), (200, 60, 60)), "chestgift_mystery": mystery_chest,
    # tools and materials
    "material_plank": plank, "material_nail": nail, "material_axe": axe, "material_pickaxe": pickaxe,
    "material_lure_all": lure, "material_pinecone": pinecone, "material_wood": wood_logs,
    # the radial menus' own actions
    "harvest": sickle, "island_harvest": sickle, "pet_token": paw_token, "island_pet_token": paw_token,
    "action_request_chop_tree": axe, "speedup": lightning,
    # the season event's two currencies: a ribbon from the order board, a leaf from the trees
    "material_season_event_from_board_orders": lambda i: (i.ellipse(32, 24, 14, 14, (220, 50, 60)),
                                                          i.polygon([(24, 32), (32, 30), (26, 58), (18, 54)], (200, 40, 50)),
                                                          i.polygon([(40, 32), (32, 30), (38, 58), (46, 54)], (200, 40, 50))),
    "material_season_event_from_trees": lambda i: (i.ellipse(32, 30, 16, 24, (230, 150, 40)),
                                                   i.line(32, 10, 32, 58, 2, (150, 90, 30))),
    # the competitions' points: the balloon seller's ticket, the postman's stamp
    "material_balloon_seller_point": lambda i: (i.rect(8, 20, 48, 28, (250, 220, 120)),
                                                i.ellipse(32, 31, 8, 9, (230, 70, 80)),
                                                i.line(32, 40, 32, 46, 1, (120, 90, 60))),
    "material_postman_point": lambda i: (i.rect(12, 12, 40, 40, (250, 250, 246)),
                                         i.rect(18, 18, 28, 28, (90, 150, 220)),
                                         i.polygon([(18, 24), (46, 24), (32, 36)], (60, 110, 190), rim=0)),
    # the airship's bonus flags, one per production upgrade kind
    "flag_violet": pennant((150, 80, 200)), "flag_yellow": pennant((240, 200, 50)), "flag_blue": pennant((60, 130, 230)),
}

# The client looks the competitions' points up without their "material_"
# prefix: the same ticket and stamp under those names.
ITEM_ICONS["balloon_seller_point"] = ITEM_ICONS["material_balloon_seller_point"]
ITEM_ICONS["postman_point"] = ITEM_ICONS["material_postman_point"]
# The balloon seller's windows show its points as a balloon.
ITEM_ICONS["material_balloon"] = balloon


# The catalogue's catch, the mine's ore and the mine itself, as the shop and
# the storage name them.
def perch(i):
    i.polygon([(8, 34), (40, 18), (52, 34), (40, 48)], (110, 150, 90))
    i.polygon([(46, 34), (60, 22), (60, 46)], (90, 130, 70))
    for x in (22, 30, 38):
        i.line(x, 24, x, 44, 2, (60, 90, 50))
    i.ellipse(16, 32, 2, 2, (20, 20, 20), rim=0)


def silver_ore(i):
    i.polygon([(10, 46), (20, 20), (44, 14), (56, 40), (40, 54)], (120, 116, 110))
    for x, y in ((24, 30), (38, 24), (42, 42), (28, 44)):
        i.ellipse(x, y, 4, 3, (226, 230, 236), rim=1)


def mine_entrance(i):
    i.polygon([(4, 58), (20, 14), (44, 10), (60, 58)], (140, 120, 100))
    i.round_rect(22, 30, 20, 28, 8, (40, 30, 24))
    i.rect(20, 28, 24, 4, (150, 104, 60), rim=1)
    i.rect(20, 28, 4, 30, (150, 104, 60), rim=1)
    i.rect(40, 28, 4, 30, (150, 104, 60), rim=1)


# The co-op race's goal icons: a pig and a goat as their groups show them,
# a shoal for "catch fish" and a laden ship for the ship orders.
def pig(i):
    i.ellipse(32, 34, 22, 19, (246, 180, 186))
    i.polygon([(12, 12), (22, 18), (14, 26)], (236, 150, 160))
    i.polygon([(52, 12), (42, 18), (50, 26)], (236, 150, 160))
    i.ellipse(32, 42, 10, 7, (226, 130, 140))
    i.ellipse(28, 42, 2, 2.5, (120, 50, 60), rim=0)
    i.ellipse(36, 42, 2, 2.5, (120, 50, 60), rim=0)
    i.ellipse(24, 29, 2.5, 2.5, (20, 20, 20), rim=0)
    i.ellipse(40, 29, 2.5, 2.5, (20, 20, 20), rim=0)


def goat(i):
    i.line(24, 16, 14, 4, 4, (150, 130, 100))
    i.line(40, 16, 50, 4, 4, (150, 130, 100))
    i.ellipse(32, 30, 16, 18, (236, 228, 210))
    i.polygon([(14, 24), (6, 30), (16, 32)], (220, 210, 190))
    i.polygon([(50, 24), (58, 30), (48, 32)], (220, 210, 190))
    i.polygon([(26, 46), (32, 62), (38, 46)], (200, 190, 170))
    i.ellipse(32, 40, 7, 5, (210, 170, 160), rim=0)
    i.ellipse(26, 28, 2.5, 2.5, (20, 20, 20), rim=0)
    i.ellipse(38, 28, 2.5, 2.5, (20, 20, 20), rim=0)


def fish_group(i):
    for x, y, colour in ((22, 18, (80, 150, 210)), (36, 34, (230, 140, 60)), (20, 48, (110, 170, 90))):
        i.polygon([(x - 14, y), (x + 6, y - 9), (x + 16, y), (x + 6, y + 9)], colour)
        i.polygon([(x + 14, y), (x + 24, y - 8), (x + 24, y + 8)], darker(colour, 0.85))
        i.ellipse(x - 8, y - 1, 1.5, 1.5, (20, 20, 20), rim=0)


def ship_orders(i):
    i.rect(4, 52, 56, 8, (90, 150, 210), rim=0)
    i.polygon([(6, 40), (58, 40), (50, 54), (14, 54)], (150, 90, 50))
    i.line(32, 40, 32, 6, 3, (110, 70, 40))
    i.polygon([(34, 8), (54, 30), (34, 32)], (250, 248, 236))
    i.rect(12, 30, 10, 10, (210, 170, 100), rim=1)
    i.rect(22, 32, 8, 8, (190, 150, 80), rim=1)


ITEM_ICONS["fish_perch"] = perch
ITEM_ICONS["animal_pig_adult"] = pig
ITEM_ICONS["animal_goat_adult"] = goat
ITEM_ICONS["group_fish"] = fish_group
ITEM_ICONS["outmap_ship_orders"] = ship_orders
ITEM_ICONS["material_silver_ore"] = silver_ore
ITEM_ICONS["outmap_mine"] = mine_entrance

def snowman(i):
    i.ellipse(32, 46, 18, 15, (244, 248, 255))
    i.ellipse(32, 24, 13, 13, (244, 248, 255))
    i.ellipse(27, 22, 2, 2.5, (40, 40, 50), rim=0)
    i.ellipse(37, 22, 2, 2.5, (40, 40, 50), rim=0)
    i.polygon([(32, 25), (42, 28), (32, 29)], (240, 140, 40))
    i.round_rect(18, 34, 28, 6, 3, (210, 50, 50))
    i.rect(20, 9, 24, 4, (40, 40, 50))
    i.round_rect(24, 0, 16, 11, 2, (40, 40, 50))


def season_quest_icon(i):
    # the HUD's season quest button: a scroll with a snowflake seal
    i.rect(14, 8, 36, 48, (250, 242, 214))
    for y in (18, 28, 38):
        i.rect(20, y, 24, 3, (160, 130, 90), rim=0)
    i.ellipse(44, 46, 11, 11, (70, 130, 210))
    i.rect(43, 38, 2, 16, (240, 248, 255), rim=0)
    i.rect(36, 45, 16, 2, (240, 248, 255), rim=0)


UI_ICONS = {
    "hud_shop": cart, "hud_inventory": chest, "hud_settings": gear, "hud_plus": plus, "hud_news": newspaper,
    "hud_quests": scroll, "hud_storybook": book, "hud_social": people, "hud_chat": bubble, "hud_refuse": cross,
    "hud_home": home, "hud_balloon": balloon, "hud_postman": envelope, "hud_offer": gift, "hud_season": season,
    "hud_season_quest": season_quest_icon,
    "hud_treasure": treasure, "hud_orders": orders, "hud_collections": collections, "hud_debug": bug,
    "hud_level": level_star, "hud_coins": coin, "hud_ruby": ruby_gem, "hud_token": token, "hud_pinecone": pinecone,
    "hud_adventure": adventure, "hud_avatar": lambda i: people(i),
    # the visit energy panel of a co-op mate's farm
    "hud_visit_energy": visit_energy,
    # the shop's tabs
    "shop_tab_crops": wheat_ears, "shop_tab_trees": tree((70, 150, 60), (220, 30, 40)), "shop_tab_animals": cow,
    "shop_tab_production": bakery, "shop_tab_decorations": flowerbed, "shop_tab_pets": dog, "shop_tab_resources": plank,
    # the tool panel and the radial panel
    "tool_apply": tick, "tool_rotate": turn, "tool_sell": sell, "tool_inventory": to_inventory, "tool_cancel": cross,
    "tutorial_arrow": tutorial_arrow, "tutorial_hand": tutorial_hand,
    "ui_close": cross, "ui_radial": radial_board, "ui_clock": clock, "ui_speedup": lightning, "ui_lock": padlock, "ui_video": video, "ui_paw": paw,
    # the neighbours window's rows
    "ui_community_friend_icon": people, "ui_fb_logo": social_logo, "ui_need_help_mark": help_mark,
    "ui_friend_gift": gift, "ui_gift_sent": lambda i: with_badge(gift, tick_badge)(i),
    # the avatar choice: the current avatar's mark
    "ui_check_mark": tick,
    # the envelopes: the currency's icon
    "envelop": envelope,
}


# --- the quests' pictures ----------------------------------------------------------------
# The quest characters' portraits and the task icons the client's icon table
# names (a kind, a target or both), with the picture a task shows while its
# own icon is missing. They go to farm_icons, beside the goods they stand with.

def portrait(skin, hair, shirt, hat=None):
    def draw(i):
        i.round_rect(12, 44, 40, 22, 10, shirt)
        i.ellipse(32, 30, 15, 16, skin)
        i.ellipse(26, 28, 2, 2.5, (50, 40, 30), rim=0)
        i.ellipse(38, 28, 2, 2.5, (50, 40, 30), rim=0)
        i.line(27, 37, 37, 37, 2, (170, 80, 70))
        if hat:
            i.rect(12, 14, 40, 5, hat)
            i.round_rect(20, 4, 24, 12, 4, hat)
        else:
            i.polygon([(16, 26), (18, 14), (32, 10), (46, 14), (48, 26), (40, 18), (24, 18)], hair)
            i.ellipse(48, 34, 5, 10, hair)
            i.ellipse(16, 34, 5, 10, hair)
    return draw


def paper_with(mark_colour):
    def draw(i):
        i.rect(14, 8, 36, 48, (250, 242, 214))
        for y in (18, 28, 38):
            i.rect(20, y, 24, 3, (160, 130, 90), rim=0)
        i.ellipse(44, 46, 9, 9, mark_colour)
    return draw


def board_icon(i):
    i.rect(28, 40, 8, 20, (130, 90, 50))
    i.rect(6, 8, 52, 36, (190, 140, 80))
    for x in (12, 28, 44):
        i.rect(x, 14, 10, 14, (250, 242, 214), rim=1)


def found_material(board):
    def draw(i):
        if board:
            i.rect(10, 14, 34, 26, (190, 140, 80))
            i.rect(16, 18, 10, 12, (250, 242, 214), rim=1)
        else:
            field_plot(i)
        i.star(46, 46, 13, (250, 210, 60))
    return draw


def stall(i, colour):
    i.rect(10, 30, 44, 26, (200, 150, 90))
    for n, x in enumerate(range(8, 56, 8)):
        i.rect(x, 12, 8, 14, colour if n % 2 == 0 else (250, 250, 246), rim=1)


def with_badge(drawer, badge):
    def draw(i):
        drawer(i)
        badge(i)
    return draw


def coin_badge(i):
    i.ellipse(48, 48, 10, 10, (250, 200, 50))


def arrow_badge(i):
    i.polygon([(40, 40), (58, 48), (40, 56)], (80, 190, 70))


def tick_badge(i):
    i.ellipse(48, 48, 12, 12, (80, 190, 70), rim=1)
    i.line(42, 48, 47, 53, 4, (255, 255, 255))
    i.line(47, 53, 56, 42, 4, (255, 255, 255))


def heart_badge(i):
    i.ellipse(44, 46, 6, 6, (230, 70, 90), rim=1)
    i.ellipse(54, 46, 6, 6, (230, 70, 90), rim=1)
    i.polygon([(38, 48), (60, 48), (49, 60)], (230, 70, 90), rim=0)


def moved(i):
    i.rect(18, 22, 28, 24, (200, 150, 90))
    for dx, dy in ((0, -1), (0, 1), (-1, 0), (1, 0)):
        x, y = 32 + dx * 22, 34 + dy * 22
        i.polygon([(x + dy * 6, y - dx * 6), (x - dy * 6, y + dx * 6), (x + dx * 8, y + dy * 8)], (80, 160, 230))


def flag_on_land(i):
    i.ellipse(32, 48, 26, 10, (120, 190, 90))
    i.line(30, 46, 30, 10, 3, (110, 80, 50))
    i.polygon([(31, 10), (52, 18), (31, 26)], (230, 70, 60))


def stone_chicken(i):
    i.rect(14, 46, 36, 10, (150, 150, 156))
    i.ellipse(32, 32, 16, 14, (180, 180, 186))
    i.ellipse(42, 20, 8, 8, (180, 180, 186))
    i.polygon([(48, 20), (56, 22), (48, 24)], (140, 140, 146), rim=0)


def withered_tree(i):
    i.rect(28, 30, 8, 26, (120, 90, 60))
    i.line(32, 30, 18, 14, 4, (120, 90, 60))
    i.line(32, 30, 46, 12, 4, (120, 90, 60))
    i.line(40, 20, 50, 22, 3, (120, 90, 60))


def fruit_basket(i):
    i.polygon([(10, 32), (54, 32), (46, 56), (18, 56)], (190, 140, 80))
    for x, colour in ((22, (220, 30, 40)), (32, (150, 10, 40)), (42, (220, 30, 40))):
        i.ellipse(x, 28, 7, 7, colour)


def animal_group(i):
    i.ellipse(22, 38, 14, 12, (250, 250, 246))
    i.ellipse(44, 34, 12, 11, (230, 200, 150))
    i.ellipse(44, 20, 6, 6, (230, 200, 150))
    i.ellipse(20, 22, 6, 6, (250, 250, 246))


def crop_group(i):
    i.rect(6, 40, 52, 16, (150, 100, 60))
    for x in (16, 32, 48):
        i.line(x, 42, x, 18, 3, (90, 160, 60))
        i.ellipse(x, 16, 4, 7, (230, 200, 80))


def visitors_icon(i):
    people(i)
    i.star(50, 12, 8, (250, 210, 60), rim=1)


def blank_user(i):
    i.round_rect(4, 4, 56, 56, 10, (200, 206, 214))
    i.ellipse(32, 26, 11, 12, (240, 242, 246), rim=0)
    i.round_rect(14, 40, 36, 20, 10, (240, 242, 246), rim=0)


QUEST_ICONS = {
    "quest_icon_ben": portrait((250, 214, 176), (120, 80, 40), (70, 130, 200), hat=(190, 150, 70)),
    "quest_icon_olivia": portrait((246, 206, 170), (200, 90, 40), (200, 80, 140)),
    # the season quests' hero: a snowman in a red scarf and a black hat
    "quest_icon_snowman": snowman,
    "quest_find_material_plot": found_material(False),
    "quest_find_material_order_board": found_material(True),
    "quest_market_stand_any": lambda i: stall(i, (90, 160, 230)),
    "quest_market_stand_sell": with_badge(lambda i: stall(i, (230, 90, 80)), coin_badge),
    "quest_friend_market_buy": with_badge(lambda i: stall(i, (120, 190, 90)), heart_badge),
    "outmap_newspaper": newspaper,
    "outmap_orders_board": board_icon,
    "quest_collect_fruits": fruit_basket,
    "quest_move": moved,
    "quest_open_territory": flag_on_land,
    "quest_friend_visit": with_badge(people, arrow_badge),
    "quest_friend_help": with_badge(people, heart_badge),
    "quest_friend_gift": with_badge(gift, heart_badge),
    "visitors": visitors_icon,
    "animal_chicken_stone": stone_chicken,
    "tree_apple_withered": withered_tree,
    "quest_group_animal": animal_group,
    "group_agro": crop_group,
    "tree_apple": tree((70, 150, 60), (220, 30, 40)),
    "agro_plot": field_plot,
    "boardorder_complete": paper_with((80, 190, 70)),
    "default_user_icon": blank_user,
}


def draw_all(canvas_type, table):
    out = {}
    for name, drawer in table.items():
        icon = Icon(canvas_type)
        drawer(icon)
        out[name] = icon.c
    return out


# The order board's customers, as the board window shows the one whose order
# is selected (Images/Characters/visitor_<hero> in farm_start): each with a
# look of their own, so the player tells them apart at a glance.
HERO_PORTRAITS = {
    "visitor_maria": portrait((248, 212, 178), (90, 50, 30), (220, 70, 60)),
    "visitor_kevin": portrait((236, 196, 160), (60, 40, 30), (60, 150, 90), hat=(60, 90, 170)),
    "visitor_grace": portrait((250, 220, 190), (230, 190, 80), (150, 90, 200)),
    "visitor_abby": portrait((200, 150, 110), (40, 30, 25), (240, 170, 40)),
}
# The virtual neighbour's avatar in the neighbours' lists is the hero's face.
UI_ICONS["avatar_virtual_neighbor"] = HERO_PORTRAITS["visitor_kevin"]
# A slot the server's virtual buyers bought shows the buyer's face, the icon
# named by the buyer's uid.
for _buyer in ("Abby", "Kevin", "Maria", "Grace"):
    UI_ICONS[_buyer] = HERO_PORTRAITS[f"visitor_{_buyer.lower()}"]


# The face a player's avatar shows until his own has come (and a task's icon
# without one of its own): a plain figure in greys, nobody in particular.
def default_user(i):
    i.round_rect(12, 42, 40, 22, 10, (150, 158, 170))
    i.ellipse(32, 28, 14, 15, (205, 210, 218))


UI_ICONS["default_user_icon"] = default_user


# --- achievements: the trophy, the backgrounds of a trophy's levels (bronze,
# silver, gold past the untouched grey) and the activities' own icons.
def trophy_cup(i):
    gold = (240, 190, 50)
    i.polygon([(16, 10), (48, 10), (44, 34), (20, 34)], gold)
    i.ellipse(14, 18, 6, 7, gold)
    i.ellipse(50, 18, 6, 7, gold)
    i.rect(28, 34, 8, 12, gold)
    i.round_rect(18, 46, 28, 10, 3, (170, 120, 50))


def trophy_background(colour):
    def draw(i):
        i.star(32, 32, 30, colour, points=8, inner=0.8)
        i.ellipse(32, 32, 22, 22, tuple(min(255, c + 40) for c in colour))
    return draw


def orders_done(i):
    paper_with((80, 190, 70))(i)
    i.star(48, 14, 9, (250, 210, 60), rim=1)


ACHIEVEMENT_ICONS = {
    "trophy": trophy_cup,
    "trophie_background_0": trophy_background((170, 170, 176)),
    "trophie_background_1": trophy_background((190, 120, 70)),
    "trophie_background_2": trophy_background((180, 186, 196)),
    "trophie_background_3": trophy_background((230, 180, 40)),
    "achievement_activity_orders": orders_done,
}


# --- the ship: the picture the thank-you to a helping player rises with --
def thanks_heart(i):
    red = (230, 70, 90)
    i.ellipse(22, 26, 13, 13, red)
    i.ellipse(42, 26, 13, 13, red)
    i.polygon([(10, 30), (54, 30), (32, 56)], red, rim=0)
    i.ellipse(20, 22, 4, 4, (250, 190, 200), rim=0)



# --- the co-op window: a member row's mark for sailing in the co-op race or not.
def coop_boat(sail, hull, crossed=False):
    def draw(i):
        i.polygon([(32, 6), (32, 40), (12, 40)], sail)
        i.polygon([(35, 12), (35, 40), (52, 40)], sail)
        i.polygon([(6, 44), (58, 44), (50, 56), (14, 56)], hull)
        if crossed:
            i.line(8, 8, 56, 56, 6, (200, 40, 40))
    return draw


COOP_WINDOW_ICONS = {
    "ui_coop_member_in_event": coop_boat((250, 250, 245), (60, 120, 200)),
    "ui_coop_member_not_in_event": coop_boat((190, 190, 190), (130, 130, 140), crossed=True),
}

SHIP_ICONS = {
    "ui_ship_thanks": thanks_heart,
}

# --- the co-op chat: the send button's paper plane ----------------------------------------
def paper_plane(i):
    i.polygon([(6, 30), (58, 8), (30, 56)], (250, 250, 250))
    i.polygon([(58, 8), (24, 36), (30, 56)], (200, 214, 236), rim=0)
    i.line(58, 8, 24, 36, 3, (120, 140, 170))


UI_ICONS["coop_chat_send"] = paper_plane

# The island windows' own icons: the reputation medal, the trade arrow and the
# tick of a finished collection item.
ISLAND_WINDOW_ICONS = {
    "island_reputation": island_reputation, "island_market_arrow": market_arrow,
    "island_collection_done": collection_done,
    "island_amber_key": island_key((232, 160, 60)), "island_granite_key": island_key((140, 142, 152)),
    "island_pine_key": island_key((70, 140, 80)), "island_sequoia_key": island_key((176, 86, 52)),
    "island_quartz_key": island_key((190, 170, 230)), "island_opal_key": island_key((90, 190, 200)),
    # the islands' own goods, which their markets sell and the pirate takes for keys
    "recipe_amber_bowl": lambda i: bowl(i, (232, 160, 60), (250, 220, 150)),
    "recipe_amber_jug": island_jug((232, 160, 60)),
    "recipe_breakstone_worktop": worktop((120, 122, 132)), "recipe_granite_worktop": worktop((160, 162, 172)),
    "recipe_chair": chair((170, 120, 70)), "recipe_table": worktop((150, 100, 60)),
    "recipe_cart": wheel_cart((176, 86, 52)), "recipe_wagon": wheel_cart((140, 70, 40)),
    "recipe_pattern_glass": glass_pane((190, 170, 230)), "recipe_glass_statue": glass_statue((190, 170, 230)),
    "recipe_stained_glass": glass_pane((90, 190, 200)), "recipe_mosaic_stand_glass": glass_pane((230, 120, 150)),
}


# --- the co-op member actions' questions: a rank going up or down, a member
# kept out of the race.
def rank_arrow(colour, up):
    def draw(i):
        i.round_rect(6, 6, 52, 52, 10, (250, 236, 200))
        if up:
            i.polygon([(32, 10), (54, 34), (42, 34), (42, 54), (22, 54), (22, 34), (10, 34)], colour)
        else:
            i.polygon([(32, 54), (54, 30), (42, 30), (42, 10), (22, 10), (22, 30), (10, 30)], colour)
        i.star(32, 36 if up else 28, 6, (250, 210, 60), rim=1)
    return draw


def race_refused(i):
    i.round_rect(6, 6, 52, 52, 10, (250, 236, 200))
    i.polygon([(14, 40), (50, 40), (44, 50), (20, 50)], (150, 100, 60))
    i.rect(30, 12, 4, 28, (120, 90, 60), rim=1)
    i.polygon([(34, 12), (52, 20), (34, 28)], (90, 160, 220))
    i.line(10, 54, 54, 10, 6, (220, 40, 50))


COOP_MEMBER_ACTION_ICONS = {
    "ui_coop_action_promote": rank_arrow((80, 180, 70), True),
    "ui_coop_action_demote": rank_arrow((230, 140, 40), False),
    "ui_coop_action_regatta_refuse": race_refused,
}


# --- the co-op logos: "clan_1" ... "clan_30", each a shield of its own colour
# with an emblem of its own, "clan_<n>_sign" the same on a wooden sign board
# (the logo sign of the house and the member popup), "clan_<n>_tapestry" a
# hanging cloth in the logo's colours behind it; "clan_0" is the grey shield
# of a co-op not loaded yet.
COOP_LOGO_COLOURS = [
    (200, 60, 60), (60, 120, 200), (70, 160, 80), (230, 170, 40), (140, 80, 180),
    (40, 160, 170), (220, 110, 40), (120, 120, 130), (200, 80, 140), (100, 70, 40),
]
COOP_LOGO_EMBLEMS = ["star", "moon", "leaf"]


def coop_emblem(i, kind, cx, cy, r, ground):
    white = (250, 248, 236)
    if kind == "star":
        i.star(cx, cy, r, white, rim=1)
    elif kind == "moon":
        i.ellipse(cx, cy, r, r, white, rim=1)
        i.ellipse(cx + r * 0.45, cy - r * 0.2, r * 0.8, r * 0.8, ground, rim=0)
    else:
        i.polygon([(cx, cy - r), (cx + r * 0.7, cy), (cx, cy + r), (cx - r * 0.7, cy)], white, rim=1)
        i.line(cx, cy - r + 3, cx, cy + r - 3, 2, (90, 120, 70))


def coop_shield(i, colour, emblem, cx=32, top=8, w=44, h=48):
    x0, x1 = cx - w / 2, cx + w / 2
    body = [(x0, top), (x1, top), (x1, top + h * 0.55), (cx, top + h), (x0, top + h * 0.55)]
    i.polygon(body, colour)
    i.polygon([(x0 + 5, top + 4), (cx, top + 4), (cx, top + h - 6), (x0 + 5, top + h * 0.55 - 2)],
              darker(colour, 0.85), rim=0)
    if emblem:
        coop_emblem(i, emblem, cx, top + h * 0.42, w * 0.26, colour)


def coop_logo(n):
    colour = COOP_LOGO_COLOURS[(n - 1) % len(COOP_LOGO_COLOURS)]
    emblem = COOP_LOGO_EMBLEMS[(n - 1) // len(COOP_LOGO_COLOURS)]

    def logo(i):
        coop_shield(i, colour, emblem)

    def sign(i):
        i.round_rect(4, 6, 56, 52, 6, (176, 124, 72))
        i.rect(10, 12, 44, 40, (214, 170, 112), rim=1)
        coop_shield(i, colour, emblem, top=14, w=32, h=36)

    def tapestry(i):
        i.rect(6, 4, 52, 4, (110, 80, 50))
        i.polygon([(10, 8), (54, 8), (54, 56), (43, 50), (32, 58), (21, 50), (10, 56)], colour)
        i.polygon([(16, 8), (22, 8), (22, 52), (16, 55)], darker(colour, 0.8), rim=0)
        i.polygon([(42, 8), (48, 8), (48, 55), (42, 52)], darker(colour, 0.8), rim=0)

    return logo, sign, tapestry


def coop_logo_icons():
    icons = {"clan_0": lambda i: coop_shield(i, (170, 170, 176), None)}
    for n in range(1, 31):
        logo, sign, tapestry = coop_logo(n)
        icons[f"clan_{n}"] = logo
        icons[f"clan_{n}_sign"] = sign
        icons[f"clan_{n}_tapestry"] = tapestry
    return icons


COOP_LOGO_ICONS = coop_logo_icons()


# --- co-ops: the cups of the weekly race's first, second and third place,
# gold, silver and bronze, each with its place's number of dots on the foot.
def race_cup(colour, dots):
    def draw(i):
        i.polygon([(16, 8), (48, 8), (44, 32), (20, 32)], colour)
        i.ellipse(14, 16, 6, 7, colour)
        i.ellipse(50, 16, 6, 7, colour)
        i.rect(28, 32, 8, 10, colour)
        i.round_rect(16, 42, 32, 14, 3, darker(colour, 0.75))
        for n in range(dots):
            i.ellipse(32 + (n - (dots - 1) / 2) * 9, 49, 2.5, 2.5, (250, 250, 240), rim=0)
    return draw


COOP_CUP_ICONS = {
    "ui_coop_event_cup_1": race_cup((240, 190, 50), 1),
    "ui_coop_event_cup_2": race_cup((196, 202, 212), 2),
    "ui_coop_event_cup_3": race_cup((200, 130, 70), 3),
}


# --- the co-op event window: the co-op's points (a ship's wheel), the member
# ranking (a podium), the help (a question on a buoy) and a pennant per league,
# its colour the league's and its stripes the league's number (1 the top).
def ship_wheel(i):
    i.ellipse(32, 32, 22, 22, (176, 118, 60))
    i.ellipse(32, 32, 15, 15, (236, 200, 120), rim=1)
    for k in range(8):
        a = k * math.pi / 4
        i.line(32 + math.cos(a) * 6, 32 + math.sin(a) * 6, 32 + math.cos(a) * 28, 32 + math.sin(a) * 28, 4,
               (140, 90, 44))
    i.ellipse(32, 32, 6, 6, (140, 90, 44), rim=1)


def podium(i):
    i.rect(6, 34, 16, 22, (196, 202, 212))
    i.rect(24, 22, 16, 34, (240, 190, 50))
    i.rect(42, 40, 16, 16, (200, 130, 70))
    i.star(32, 12, 7, (250, 230, 90), rim=1)


def help_buoy(i):
    i.ellipse(32, 32, 26, 26, (250, 250, 245))
    for k in range(4):
        a = k * math.pi / 2 + math.pi / 4
        i.line(32 + math.cos(a) * 14, 32 + math.sin(a) * 14, 32 + math.cos(a) * 25, 32 + math.sin(a) * 25, 9,
               (220, 60, 50))
    i.ellipse(32, 32, 13, 13, (60, 120, 200), rim=1)
    i.line(27, 27, 32, 24, 3, (250, 250, 250))
    i.line(32, 24, 37, 28, 3, (250, 250, 250))
    i.line(37, 28, 32, 34, 3, (250, 250, 250))
    i.ellipse(32, 39, 2, 2, (250, 250, 250), rim=0)


def league_pennant(colour, stripes):
    def draw(i):
        i.rect(10, 4, 5, 56, (120, 86, 50), rim=1)
        i.polygon([(15, 8), (58, 20), (15, 34)], colour)
        for n in range(stripes):
            x = 20 + n * 7
            i.line(x, 14, x, 28, 3, (250, 248, 236))
    return draw


def stats_chart(i):
    i.rect(8, 8, 48, 48, (250, 248, 236), rim=1)
    i.rect(14, 36, 8, 16, (80, 180, 165))
    i.rect(26, 26, 8, 26, (240, 190, 50))
    i.rect(38, 18, 8, 34, (220, 90, 70))
    i.line(14, 30, 30, 20, 3, (60, 120, 200))
    i.line(30, 20, 48, 12, 3, (60, 120, 200))


# The world leaderboard's way to a co-op's weekly results.
COOP_EVENT_BOARD_ICONS = {"ui_coop_event_stats": stats_chart}


COOP_EVENT_WINDOW_ICONS = {
    "ui_coop_event_points": ship_wheel,
    "ui_coop_event_ranking": podium,
    "ui_coop_event_help": help_buoy,
    "ui_coop_event_league_1": league_pennant((239, 167, 0), 1),
    "ui_coop_event_league_2": league_pennant((129, 85, 162), 2),
    "ui_coop_event_league_3": league_pennant((80, 180, 165), 3),
    "ui_coop_event_league_4": league_pennant((127, 188, 128), 4),
}



# --- the leagues: the emblem the league-change window shows (a shield in the
# league's colour with its stars, more for a higher league) and the league
# status tab's chart, four islands climbing from the bottom league to the top.
def league_emblem(colour, stars):
    def draw(i):
        i.polygon([(8, 6), (56, 6), (56, 30), (32, 60), (8, 30)], colour)
        i.polygon([(14, 11), (50, 11), (50, 29), (32, 52), (14, 29)], darker(colour, 0.8), rim=0)
        for n in range(stars):
            x = 32 - (stars - 1) * 5 + n * 10
            i.polygon([(x, 20), (x + 4, 28), (x, 36), (x - 4, 28)], (250, 244, 210), rim=0)
    return draw


def league_chart(i):
    i.rect(0, 0, 64, 64, (120, 190, 220), rim=0)
    i.rect(0, 44, 64, 20, (80, 150, 200), rim=0)
    # Under the marks the tab stands the leagues' pennants on.
    for x, y in [(53, 29), (39, 36), (25, 42), (11, 49)]:
        i.ellipse(x, y, 7, 3, (226, 204, 150))
    i.line(11, 49, 53, 29, 1, (250, 248, 236))


COOP_LEAGUE_ICONS = {
    "coop_league_1": league_emblem((239, 167, 0), 4),
    "coop_league_2": league_emblem((129, 85, 162), 3),
    "coop_league_3": league_emblem((80, 180, 165), 2),
    "coop_league_4": league_emblem((127, 188, 128), 1),
    "ui_coop_event_league_map": league_chart,
}

# --- the co-op race: eight boats told apart by their sails (a co-op's logo
# picks one), and the milestone buoy of the player's lane, lit once passed.
def race_boat(sail, stripe, hull):
    def draw(i):
        i.rect(30, 6, 3, 40, (110, 80, 50))
        i.polygon([(29, 8), (29, 42), (8, 42)], sail)
        i.polygon([(34, 12), (34, 42), (54, 42)], sail)
        i.polygon([(29, 24), (29, 30), (17, 30)], stripe, rim=0)
        i.polygon([(34, 26), (34, 32), (46, 32)], stripe, rim=0)
        i.polygon([(4, 44), (60, 44), (52, 56), (12, 56)], hull)
        i.rect(10, 46, 44, 3, darker(hull, 0.7))
    return draw


def race_buoy(top, lit):
    def draw(i):
        i.rect(30, 8, 3, 34, (90, 70, 50))
        i.polygon([(33, 8), (54, 15), (33, 22)], top)
        i.ellipse(32, 48, 14, 9, (230, 70, 50) if lit else (200, 200, 205))
        i.rect(18, 46, 28, 4, (250, 250, 245), rim=0)
    return draw


COOP_RACE_ICONS = {
    "ui_coop_event_derby_boat_1": race_boat((250, 250, 245), (220, 60, 50), (120, 80, 50)),
    "ui_coop_event_derby_boat_2": race_boat((250, 240, 160), (60, 130, 210), (90, 60, 40)),
    "ui_coop_event_derby_boat_3": race_boat((200, 230, 250), (40, 90, 170), (60, 90, 140)),
    "ui_coop_event_derby_boat_4": race_boat((240, 200, 120), (150, 80, 30), (70, 110, 60)),
    "ui_coop_event_derby_boat_5": race_boat((250, 190, 200), (200, 60, 110), (120, 60, 80)),
    "ui_coop_event_derby_boat_6": race_boat((210, 240, 190), (60, 150, 70), (80, 80, 90)),
    "ui_coop_event_derby_boat_7": race_boat((220, 200, 250), (120, 70, 190), (60, 50, 90)),
    "ui_coop_event_derby_boat_8": race_boat((250, 220, 120), (230, 140, 30), (150, 40, 40)),
    "ui_coop_event_derby_milestone": race_buoy((200, 200, 205), False),
    "ui_coop_event_derby_milestone_reached": race_buoy((240, 190, 50), True),
}


# --- The completion bonus's backpack items ---------------------------------------

def gold_nugget(i):
    i.polygon([(14, 40), (22, 22), (38, 16), (52, 26), (50, 44), (30, 50)], (240, 196, 48))
    i.polygon([(24, 26), (36, 21), (42, 28), (30, 32)], (255, 236, 140), rim=0)


def stone_chunk(i):
    i.polygon([(10, 44), (16, 24), (34, 14), (54, 24), (56, 46), (30, 52)], (150, 150, 156))
    i.line(22, 30, 34, 38, 2, (110, 110, 118))


UI_ICONS.update({"adv_plank": plank, "adv_gold": gold_nugget, "adv_stone": stone_chunk})


# --- What the island's workshop makes ----------------------------------------------

def rope_coil(i):
    # a coil of hemp, its loose end hanging
    i.ellipse(32, 34, 22, 18, (196, 160, 96))
    i.ellipse(32, 34, 14, 11, (170, 132, 72))
    i.ellipse(32, 34, 7, 5, (120, 90, 50))
    i.line(50, 40, 56, 58, 4, (196, 160, 96))


def tool_set(i):
    # a saw and a hammer crossed
    i.polygon([(8, 46), (40, 14), (48, 22), (16, 54)], (180, 184, 196))
    i.line(40, 14, 50, 6, 7, (150, 100, 50))
    i.line(44, 56, 22, 20, 5, (150, 100, 50))
    i.rect(12, 12, 20, 10, (110, 114, 126))


def oil_lamp(i):
    # a lantern: a glass with a flame between a cap and a foot
    i.rect(18, 20, 28, 28, (250, 226, 140))
    i.ellipse(32, 34, 5, 8, (240, 140, 40), rim=0)
    i.rect(14, 14, 36, 6, (90, 80, 70))
    i.rect(14, 48, 36, 6, (90, 80, 70))
    i.line(26, 14, 32, 6, 3, (90, 80, 70))
    i.line(38, 14, 32, 6, 3, (90, 80, 70))


def snack_bun(i):
    # a round bun with a green leaf: it gives energy
    i.ellipse(32, 38, 24, 16, (222, 160, 82))
    i.ellipse(26, 32, 8, 4, (244, 196, 120), rim=0)
    i.polygon([(32, 22), (44, 8), (48, 20)], (90, 180, 80))


def wicker_basket(i):
    # a woven basket with its handle
    i.line(14, 30, 32, 8, 4, (150, 100, 50))
    i.line(32, 8, 50, 30, 4, (150, 100, 50))
    i.polygon([(8, 28), (56, 28), (50, 56), (14, 56)], (206, 160, 90))
    for y in (36, 44):
        i.line(12, y, 52, y, 2, (150, 104, 54))


def sea_shell(i):
    # a fan shell, its ribs drawn out from the hinge
    i.polygon([(32, 56), (6, 30), (12, 14), (32, 8), (52, 14), (58, 30)], (246, 196, 180))
    for x in (14, 24, 40, 50):
        i.line(32, 54, x, 14, 2, (214, 140, 124))
    i.rect(26, 52, 12, 6, (226, 160, 144))


WORKSHOP_PRODUCTS = {"adv_rope": rope_coil, "adv_tools": tool_set, "adv_lamp": oil_lamp,
                     "adv_snack": snack_bun, "adv_basket": wicker_basket, "adv_shell": sea_shell}
UI_ICONS.update(WORKSHOP_PRODUCTS)
