"""The adventure buildings of the outer map as the world's player sees them:
the flagpole flying his chosen adventure flag and the trophy stand with the
places he has won in adventure competitions.

- The bundle "adventure_collections": the pole's picture
  "Images/Outmaps/outmap_adventure_collections_flagpole", the flag table
  "TextAssets/adventure_collections" ("flags": id, offset, size) and each
  flag's logo "Images/AdventureFlags/<id>" (the whole cloth, drawn here).
- The flagpole building carries its pole ("Flagpole") and its cloth ("Flag",
  a mesh the client splits finely) as children of its own template; the
  building's picture is the stone plinth alone, so a pole without a flag
  leaves the plinth standing.
- The trophy stand's display "Prefabs/outmap_adventure_competition_reward_prefab"
  (farm map bundle, loaded at start): three places, each a trophy picture and
  a count written in the map's digit pictures "outmap_trophy_digit_0".."9".
- The competition building's notice shield: its template and place in the
  building's template ("outmapAdventureCompetition"), its picture
  "outmap_adventure_competition_shield" in the farm map's bundle.
- The blank logo "Images/null_sprite" of the main bundle "farm_objects": the
  cloth of a flag without a picture shows it (fully transparent, so the bare
  cloth shows).
- The player: his chosen flag in his settings record (the visited neighbour
  has his own), his places in the profile's
  "adventure_competition"."place"; adventures open at level 3
  ("adventure"."unlock_level"), the world's own player's level, and so does
  the competition ("adventure_competition_event"."level").
- Texts of the taps.

draw_pictures.py calls adventure_files; farm_content.py calls
add_adventure_buildings_world; outmap_buildings_content.py asks building_parts
for the two buildings' extra children.
"""
import json
import math
from pathlib import Path

from held_files import held, held_texts

BUNDLE = "adventure_collections"
FLAGPOLE = "outmap_adventure_collections_flagpole"
REWARD_PREFAB = "outmap_adventure_competition_reward_prefab"
MAP_PPU = 32

# The world's player flies the sunflower and has won one first and two
# second places.
PLAYER_FLAG = "flag_sunflower"
# The neighbours fly a flag of their own: the one the stand-in's guest rules
# serve (a friend outside the co-op) and any other.
FRIEND_FLAG = "flag_anchor"
FLAG_FRIEND = "100004"
PLAYER_PLACES = {"place1": 1, "place2": 2, "place3": 0}
COMPETITION_LEVEL = 3
# Adventures (and so the flagpole and the HUD's adventure button) open at the
# world's own player's level: he plays them, the new player does not yet.
ADVENTURE_LEVEL = 3
COMPETITION_SHIELD = "outmap_adventure_competition_shield"
NULL_LOGO_BUNDLE = "farm_objects"

# id -> cloth colour and emblem.
FLAGS = {
    "flag_sunflower": ((50, 110, 200, 255), "sunflower"),
    "flag_anchor": ((200, 60, 50, 255), "anchor"),
    "flag_star": ((60, 150, 80, 255), "star"),
}

TEXTS = {
    "ADVENTURE_COMPETITION_BLOCK_TEXT": "The next adventure competition has not started yet",
    "UNLOCK_INFO_ADVENTURE_FLAGS_REQUIRE_TEXT": "Complete an adventure to win flags for your flagpole!",
}

# The pole's picture shares the building's canvas and pivot, so it stands
# on the plinth where it is placed at the building's picture.
POLE_CANVAS = (80, 120)
POLE_PIVOT = [0.5, 0.06]
# The cloth in the pole picture's pixels (left, top, width, height).
CLOTH = (42, 12, 34, 26)
# The skeletal picture of the building sits this high over the building.
PICTURE_RISE = 0.05


def _pivot_px(canvas, pivot):
    return canvas[0] * pivot[0], canvas[1] * (1 - pivot[1])


def building_parts(name):
    """The children the two buildings' templates carry beside the usual ones."""
    if name == "outmap_adventure_collections":
        px, py = _pivot_px(POLE_CANVAS, POLE_PIVOT)
        left, top, w, h = CLOTH
        return [
            {"name": "Flagpole", "components": ["SpriteRenderer"], "active": False,
             "place": {"position": [0.0, PICTURE_RISE, -0.001]}},
            {"name": "Flag", "components": ["MeshRenderer"], "active": False,
             "place": {"position": [round((left - px) / MAP_PPU, 4),
                                             round((py - (top + h)) / MAP_PPU + PICTURE_RISE, 4), -0.002]},
             "outmapFlag": {"size": [w / MAP_PPU, h / MAP_PPU], "pivot": [0, 0], "color": [1, 1, 1, 1]}},
        ]
    if name == "outmap_adventure_competition_trophy_stand":
        return [{"name": "PrefabContainer", "place": {"position": [0.0, 0.0, -0.01]}}]
    return []


def kind_blocks(name):
    """The blocks the building's kind component reads from its template."""
    if name == "outmap_adventure_perk_store":
        # Over the tent's flag, above the farm as the other buildings' bubbles.
        shield = {"name": "Shield", "components": ["SpriteRenderer"],
                  "outmapSprite": {"sprite": COMPETITION_SHIELD, "sortingLayer": "Sky", "sortingOrder": 0}}
        return {"outmapAdventureCompetition": {"shieldPrefab": shield, "shieldPosition": [0.0, 3.1]}}
    return {}


# --- the trophy display ------------------------------------------------------------
STAND_CANVAS = (104, 96)
STAND_PIVOT = [0.5, 0.08]
# Each place: its trophy's centre and its count's centre on the podium, in
# the stand picture's pixels.
PLACES = (
    ("Place1", "outmap_trophy_gold", (52, 28), (52, 76)),
    ("Place2", "outmap_trophy_silver", (21, 42), (21, 82)),
    ("Place3", "outmap_trophy_bronze", (83, 50), (83, 85)),
)


def reward_template():
    px, py = _pivot_px(STAND_CANVAS, STAND_PIVOT)

    def at(x, y):
        return [round((x - px) / MAP_PPU, 4), round((py - y) / MAP_PPU, 4), 0.0]

    places = []
    for name, picture, trophy, count in PLACES:
        tx, ty = trophy
        cx, cy = count
        places.append({
            "name": name, "components": ["OutmapAdventureCompetitionTrophyPrefab"],
            "place": {"position": at(tx, ty)},
            "children": [
                {"name": "Trophy", "components": ["SpriteRenderer"], "outmapSprite": {"sprite": picture}},
                {"name": "Count", "place": {"position": [round((cx - tx) / MAP_PPU, 4),
                                                                      round((ty - cy) / MAP_PPU, 4), -0.001]}},
            ]})
    return {"name": "TrophyDisplay", "components": ["OutmapAdventureCompetitionTrophyStandPrefab"],
            "children": places}


# --- pictures ----------------------------------------------------------------------
GOLD = (250, 200, 60, 255)
SILVER = (205, 205, 215, 255)
BRONZE = (200, 125, 60, 255)


def plinth(draw):
    """The flagpole building's own picture: the stone plinth the pole stands in."""
    c = draw.Canvas(*POLE_CANVAS)
    c.polygon([(16, 116), (24, 100), (56, 100), (64, 116)], (150, 150, 160, 255))
    c.rect(20, 96, 40, 6, (110, 110, 125, 255))
    c.rect(34, 90, 12, 7, (110, 110, 125, 255))
    return c


def pole(Canvas):
    c = Canvas(*POLE_CANVAS)
    c.rect(38, 8, 4, 86, (200, 200, 205, 255))
    c.rect(41, 8, 1, 86, (160, 160, 170, 255))
    c.ellipse(40, 7, 4, 4, GOLD)
    return c


def podium(draw):
    """The trophy stand's own picture: the three steps; the trophies come with the display."""
    c = draw.Canvas(*STAND_CANVAS)
    c.rect(36, 56, 32, 38, (70, 120, 200, 255))
    c.rect(6, 68, 30, 26, (90, 140, 210, 255))
    c.rect(68, 74, 30, 20, (110, 160, 220, 255))
    c.rect(36, 56, 32, 3, (120, 165, 230, 255))
    c.rect(6, 68, 30, 3, (130, 175, 235, 255))
    c.rect(68, 74, 30, 3, (150, 190, 240, 255))
    return c


def trophy(Canvas, colour):
    c = Canvas(24, 26)
    dark = tuple(max(0, v - 60) for v in colour[:3]) + (255,)
    c.ellipse(12, 8, 10, 8, colour)
    c.rect(2, 0, 20, 8, colour)
    c.ellipse(2, 5, 2, 4, dark)
    c.ellipse(21, 5, 2, 4, dark)
    c.rect(10, 14, 4, 6, colour)
    c.rect(5, 20, 14, 5, dark)
    c.ellipse(9, 5, 2, 2, (255, 255, 255, 200))
    return c


# Seven segments: a top, b top-right, c bottom-right, d bottom, e bottom-left,
# f top-left, g middle.
SEGMENTS = {"0": "abcdef", "1": "bc", "2": "abdeg", "3": "abcdg", "4": "bcfg", "5": "acdfg", "6": "acdefg",
            "7": "abc", "8": "abcdefg", "9": "abcdfg"}


def digit(Canvas, d):
    c = Canvas(10, 14)
    ink, rim = (255, 255, 255, 255), (30, 50, 100, 255)
    bars = {"a": (2, 1, 6, 2), "b": (7, 2, 2, 5), "c": (7, 7, 2, 5), "d": (2, 11, 6, 2), "e": (1, 7, 2, 5),
            "f": (1, 2, 2, 5), "g": (2, 6, 6, 2)}
    for s in SEGMENTS[d]:
        x, y, w, h = bars[s]
        c.rect(x - 1, y - 1, w + 2, h + 2, rim)
    for s in SEGMENTS[d]:
        c.rect(*bars[s], ink)
    return c


def competition_shield(Canvas):
    """A round badge with the gold cup, on a point towards the tent."""
    c = Canvas(44, 52)
    white = (255, 255, 255, 255)
    c.ellipse(22, 22, 20, 20, white)
    c.polygon([(16, 38), (28, 38), (22, 50)], white)
    c.ellipse(22, 22, 16, 16, (235, 130, 40, 255))
    cup = trophy(Canvas, GOLD)
    for y in range(cup.h):
        for x in range(cup.w):
            i = (y * cup.w + x) * 4
            if cup.px[i + 3]:
                c.blend(10 + x, 9 + y, tuple(cup.px[i:i + 4]))
    return c


def flag_logo(Canvas, colour, emblem):
    """A whole cloth at twice the size it flies at, its emblem at the middle."""
    w, h = CLOTH[2] * 2, CLOTH[3] * 2
    c = Canvas(w, h, colour)
    edge = tuple(max(0, v - 50) for v in colour[:3]) + (255,)
    c.rect(0, 0, w, 3, edge)
    c.rect(0, h - 3, w, 3, edge)
    cx, cy = w // 2, h // 2
    if emblem == "sunflower":
        for k in range(8):
            a = k * math.pi / 4
            c.ellipse(cx + 10 * math.cos(a), cy + 10 * math.sin(a), 5, 5, GOLD)
        c.ellipse(cx, cy, 7, 7, (120, 70, 30, 255))
    elif emblem == "anchor":
        white = (250, 250, 250, 255)
        c.rect(cx - 2, cy - 14, 4, 26, white)
        c.rect(cx - 9, cy - 8, 18, 3, white)
        c.ellipse(cx, cy - 16, 4, 4, white)
        c.polygon([(cx - 16, cy + 4), (cx, cy + 16), (cx + 16, cy + 4), (cx + 12, cy + 4), (cx, cy + 12),
                   (cx - 12, cy + 4)], white)
    else:
        points = []
        for k in range(10):
            r = 16 if k % 2 == 0 else 7
            a = -math.pi / 2 + k * math.pi / 5
            points.append((cx + r * math.cos(a), cy + r * math.sin(a)))
        c.polygon(points, GOLD)
    return c


def _side(canvas, pivot):
    side = {"width": canvas.w, "height": canvas.h, "pivot": pivot, "pixels_per_unit": MAP_PPU}
    return (json.dumps(side, indent=2) + "\n").encode()


def adventure_files(src: Path, Canvas):
    """The bundle's files and the trophy display with its pictures in the farm map's."""
    base = src / BUNDLE
    out = {base / "TextAssets/check_bundle.txt": b'{"check":"SUCCESS"}',
           base / "TextAssets/adventure_collections.txt": (json.dumps(
               {"flags": [{"id": flag_id, "offset": [0, 0], "size": 1} for flag_id in FLAGS]}, indent=2)
               + "\n").encode()}
    picture = pole(Canvas)
    out[base / f"Images/Outmaps/{FLAGPOLE}.png"] = picture.png()
    out[base / f"Images/Outmaps/{FLAGPOLE}.sprite.json"] = _side(picture, POLE_PIVOT)
    for flag_id, (colour, emblem) in FLAGS.items():
        out[base / f"Images/AdventureFlags/{flag_id}.png"] = flag_logo(Canvas, colour, emblem).png()
    farm_map = src / "farm_map"
    out[farm_map / f"Prefabs/{REWARD_PREFAB}.prefab"] = (json.dumps(reward_template(), indent=2) + "\n").encode()
    for name, colour in (("outmap_trophy_gold", GOLD), ("outmap_trophy_silver", SILVER),
                         ("outmap_trophy_bronze", BRONZE)):
        picture = trophy(Canvas, colour)
        out[farm_map / f"Images/Outmaps/{name}.png"] = picture.png()
        out[farm_map / f"Images/Outmaps/{name}.sprite.json"] = _side(picture, [0.5, 0.5])
    picture = competition_shield(Canvas)
    out[farm_map / f"Images/Outmaps/{COMPETITION_SHIELD}.png"] = picture.png()
    out[farm_map / f"Images/Outmaps/{COMPETITION_SHIELD}.sprite.json"] = _side(picture, [0.5, 0.0])
    out[src / NULL_LOGO_BUNDLE / "Images/null_sprite.png"] = Canvas(8, 8).png()
    for d in SEGMENTS:
        picture = digit(Canvas, d)
        out[farm_map / f"Images/Outmaps/outmap_trophy_digit_{d}.png"] = picture.png()
        out[farm_map / f"Images/Outmaps/outmap_trophy_digit_{d}.sprite.json"] = _side(picture, [0.5, 0.5])
    return out


# --- the world's settings, player and texts ------------------------------------------
def add_adventure_buildings_world(world: Path, files: dict, load, add_player_marks):
    settings = held(world, files, load, "endpoints/game_settings.php")
    settings.setdefault("adventure_competition_event", {})["level"] = COMPETITION_LEVEL
    settings.setdefault("adventure", {})["unlock_level"] = ADVENTURE_LEVEL
    add_player_marks(world, files, {"adventure_collections_selected_flag": PLAYER_FLAG})
    visit = held(world, files, load, "commands/Guest/visit_friend.json")
    guests = files.setdefault(world / "rules.json", {}).get("guest", {}).get("farms", {})
    for owner in [visit.get("FriendProfile")] + [farm.get("FriendProfile") for uid, farm in guests.items()
                                                 if uid == FLAG_FRIEND]:
        if isinstance(owner, dict):
            record = json.loads(owner.get("settings") or "{}")
            record["adventure_collections_selected_flag"] = FRIEND_FLAG
            owner["settings"] = json.dumps(record, separators=(",", ":"))
    data = held(world, files, load, "flags/data.json")
    data["profile"].setdefault("adventure_competition", {})["place"] = dict(PLAYER_PLACES)
    texts = held_texts(world, files, load)
    for key, text in TEXTS.items():
        texts.setdefault(key, text)
