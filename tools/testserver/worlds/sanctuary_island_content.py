"""The sanctuary island's picture and its hurdles in the default world.

The bundle "sanctuary_island" gets:
- the island picture's template "Prefabs/SanctuaryIslandPrefab.prefab": four
  sprite renderers on the ground layer, one per quarter of the island, that
  the client fills with the pictures "Images/Map/map_sanctuary_1" to "_4" in
  hierarchy order. The pictures are drawn from the same tile map the grid
  reads (sanctuary_content.tile_type), so the land, shore, lake and rocks
  drawn are where the grid has them; the template stands at the world
  position of tile (-2, 2), the island's middle;
- the hurdles' template "Prefabs/wildhurdle.prefab" (a hurdle is the
  island's grid and hurdle components beside a picture);
- the hurdles' pictures: the atlas "Images/Sanctuary/SanctuaryHurdles"
  (rocks, a log and a bush) and the single picture
  "Images/Sanctuary/sanctuary_palm";
- the landing effect's template "Prefabs/SanctuaryAnimalLanding.prefab": a
  puff of dust under an animal that has just landed.

The game settings get "sanctuary_data"."hurdles" (placed in key order: the
rocks over the rock tiles, a palm and a bush near the keeper's path, a log
by the lake) and "shadows"."wildanimals" (the animals' shadow shapes).
"""
import json
import math
from pathlib import Path

import sanctuary_content
from held_files import held

BUNDLE = sanctuary_content.BUNDLE
ISLAND_PREFAB = "SanctuaryIslandPrefab"
HURDLE_PREFAB = "wildhurdle"
LANDING_PREFAB = "SanctuaryAnimalLanding"
HURDLE_ATLAS = "SanctuaryHurdles"
HURDLE_FOLDER = "Sanctuary"

# The island's middle tile: the picture's template is drawn there, at the
# world position the client's grid gives it (its tiles start at
# TILES_OFFSET; tile (X, Y) lies Y - X across and (X + Y) / 2 up from it).
MIDDLE_TILE = (-2, 2)
TILES_OFFSET = (-5.4, -405.3)
MIDDLE_POSITION = (round(TILES_OFFSET[0] + (MIDDLE_TILE[1] - MIDDLE_TILE[0]) * 1.0, 4),
                   round(TILES_OFFSET[1] + (MIDDLE_TILE[0] + MIDDLE_TILE[1]) * 0.5, 4))
# The island picture's reach around the middle in world units (the land's
# oval is 80 by 64, sanctuary_content.LAND_HALF, with its shore and a
# margin of sea), and its resolution: coarse, since it is ground seen from
# afar, and small enough to draw in pure Python.
HALF = (48.0, 38.0)
ISLAND_PPU = 8

# The hurdles, by sprite name: "pos" the bottom tile, "size" the footprint.
HURDLES = {
    "sanctuary_rocks": {"atlas_name": HURDLE_ATLAS, "sprite_folder": HURDLE_FOLDER, "pos": [2, -15], "size": [3, 2]},
    "sanctuary_palm": {"pos": [-9, 8]},
    "sanctuary_bush": {"atlas_name": HURDLE_ATLAS, "pos": [6, -4], "size": [1, 1]},
    "sanctuary_log": {"atlas_name": HURDLE_ATLAS, "pos": [-3, 14], "size": [2, 1]},
}
ATLAS_SPRITES = ("sanctuary_rocks", "sanctuary_bush", "sanctuary_log")

# The wild animals' shadows: squat ovals under their feet.
WILDANIMAL_SHADOWS = [
    {"server_name_id": "wildanimal_zebra", "shadow_name": "default", "scale_x": 1.6, "scale_y": 1.0,
     "pos_x": 0.0, "pos_y": 0.1, "rotation": 0},
    {"server_name_id": "wildanimal_giraffe", "shadow_name": "default", "scale_x": 1.8, "scale_y": 1.1,
     "pos_x": 0.0, "pos_y": 0.1, "rotation": 0},
]

TILE_HALF_W, TILE_HALF_H = 1.0, 0.5

GROUND = {
    sanctuary_content.LAND: (118, 176, 78),
    sanctuary_content.SHORE: (232, 212, 150),
    sanctuary_content.LAKE: (88, 160, 214),
    sanctuary_content.BLOCK: (128, 122, 112),
    sanctuary_content.SEA: (52, 116, 180),
}


def _tile_at(world_x: float, world_y: float):
    """The tile under a point, relative to the middle tile's position."""
    # world x = (Y - X) * 1, world y = (X + Y) * 0.5, around the middle tile.
    across = world_x / TILE_HALF_W
    up = world_y / TILE_HALF_H
    x = MIDDLE_TILE[0] + (up - across) / 2.0
    y = MIDDLE_TILE[1] + (up + across) / 2.0
    return math.floor(x + 0.5), math.floor(y + 0.5)


def _island_picture():
    """The whole island, sea to its edges, as rows of RGBA bytes."""
    w, h = int(2 * HALF[0] * ISLAND_PPU), int(2 * HALF[1] * ISLAND_PPU)
    pixels = bytearray(w * h * 4)
    for row in range(h):
        world_y = HALF[1] - (row + 0.5) / ISLAND_PPU
        for column in range(w):
            world_x = -HALF[0] + (column + 0.5) / ISLAND_PPU
            tx, ty = _tile_at(world_x, world_y)
            kind = sanctuary_content.tile_type(tx, ty)
            r, g, b = GROUND[kind]
            # A lighter checker on land, so the tiles can be told apart.
            if kind == sanctuary_content.LAND and (tx + ty) % 2 == 0:
                r, g, b = r + 8, g + 8, b + 6
            # Surf along the shore's outer edge.
            if kind == sanctuary_content.SEA and any(
                    sanctuary_content.tile_type(tx + dx, ty + dy) == sanctuary_content.SHORE
                    for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1))):
                r, g, b = 120, 176, 220
            at = (row * w + column) * 4
            pixels[at:at + 4] = bytes((r, g, b, 255))
    return w, h, pixels


def _island_pieces(Canvas):
    """The island in four quarters, left to right, top to bottom, each with
    its place relative to the middle."""
    w, h, pixels = _island_picture()
    half_w, half_h = w // 2, h // 2
    pieces = []
    for top in (0, half_h):
        for left in (0, half_w):
            c = Canvas(half_w, half_h)
            for row in range(half_h):
                source = ((top + row) * w + left) * 4
                c.px[row * half_w * 4:(row + 1) * half_w * 4] = pixels[source:source + half_w * 4]
            centre = ((left + half_w / 2) / ISLAND_PPU - HALF[0], HALF[1] - (top + half_h / 2) / ISLAND_PPU)
            pieces.append((c, centre))
    return pieces


def island_template(pieces):
    children = []
    for number, (_, centre) in enumerate(pieces, start=1):
        children.append({"name": f"Piece{number}", "components": ["SpriteRenderer"],
                         "place": {"position": [round(centre[0], 4), round(centre[1], 4), 0.0]},
                         "outmapSprite": {"sortingLayer": "Ground", "sortingOrder": -1000}})
    return {"name": ISLAND_PREFAB, "tag": "Sanctuary",
            "place": {"position": [MIDDLE_POSITION[0], MIDDLE_POSITION[1], 0.0]}, "children": children}


def hurdle_template():
    return {"name": HURDLE_PREFAB, "tag": "Sanctuary", "components": ["BaseMapObjectBehaviour"],
            "children": [
                {"name": "MapObject", "components": ["SanctuaryMapObjectBehaviour", "SanctuaryHurdleBehaviour"]},
                {"name": "Sprite", "components": ["SpriteRenderer"]},
                {"name": "SelectionFrame", "children": [{"name": "Selection", "components": ["SpriteRenderer"]}]},
                {"name": "TapAreaFrame", "children": [{"name": "TapArea", "components": ["BoxCollider2D"]}]}]}


def landing_template():
    return {"name": LANDING_PREFAB, "tag": "Sanctuary", "children": [
        {"name": "Dust", "components": ["SpriteRenderer"],
         "outmapSprite": {"sprite": "sanctuary_landing_dust", "sortingOrder": 30000}}]}


# --- our own pictures ------------------------------------------------------------

def _iso(Canvas, w, d, height, ppu):
    """A canvas for a footprint of w by d tiles with room above, its corner
    function and its side file (pivot: the footprint's middle)."""
    half = ppu // 2
    ground = (w + d) * half
    c = Canvas((w + d) * ppu, ground + height)

    def at(u, v, lift=0):
        return ((u - v + d) * ppu, ground + height - (u + v) * half - lift)
    side = {"width": c.w, "height": c.h, "pixels_per_unit": ppu, "pivot": [0.5, round((ground / 2) / c.h, 6)]}
    return c, at, side


def _rocks(Canvas, ppu):
    c, at, side = _iso(Canvas, 3, 2, 40, ppu)
    c.ellipse(*at(1.5, 1.0), 70, 22, (0, 0, 0, 60))
    for (u, v, r), colour in (((0.8, 1.2, 22), (120, 116, 108, 255)), ((2.0, 1.3, 26), (138, 132, 122, 255)),
                              ((1.4, 0.5, 20), (150, 144, 134, 255))):
        x, y = at(u, v)
        c.ellipse(x, y - r * 0.6, r, r * 0.8, colour)
        c.ellipse(x - r * 0.3, y - r, r * 0.35, r * 0.25, (186, 180, 170, 255))
    return c, side


def _bush(Canvas, ppu):
    c, at, side = _iso(Canvas, 1, 1, 30, ppu)
    x, y = at(0.5, 0.5)
    c.ellipse(x, y, 24, 9, (0, 0, 0, 60))
    for dx, dy, r, colour in ((-10, -14, 14, (54, 120, 50, 255)), (10, -14, 14, (60, 132, 54, 255)),
                              (0, -24, 16, (72, 150, 62, 255))):
        c.ellipse(x + dx, y + dy, r, r * 0.9, colour)
    c.ellipse(x - 4, y - 30, 3, 3, (220, 60, 70, 255))
    c.ellipse(x + 8, y - 20, 3, 3, (220, 60, 70, 255))
    return c, side


def _log(Canvas, ppu):
    c, at, side = _iso(Canvas, 2, 1, 20, ppu)
    (x0, y0), (x1, y1) = at(0.2, 0.5), at(1.8, 0.5)
    c.ellipse((x0 + x1) / 2, (y0 + y1) / 2, 50, 10, (0, 0, 0, 60))
    bark, cut = (120, 80, 44, 255), (214, 176, 120, 255)
    c.polygon([(x0, y0 - 18), (x1, y1 - 18), (x1, y1 - 2), (x0, y0 - 2)], bark)
    c.ellipse(x1, y1 - 10, 7, 9, cut)
    c.ellipse(x1, y1 - 10, 3, 4, (170, 130, 80, 255))
    return c, side


def _palm(Canvas, ppu):
    c, at, side = _iso(Canvas, 1, 1, 110, ppu)
    x, y = at(0.5, 0.5)
    c.ellipse(x, y, 22, 8, (0, 0, 0, 60))
    for k in range(9):
        c.ellipse(x + k * 1.2, y - 8 - k * 10, 6, 6, (150, 104, 60, 255))
    top = (x + 10, y - 96)
    for angle in (-150, -110, -70, -30, 10, 200):
        a = math.radians(angle)
        tip = (top[0] + 30 * math.cos(a), top[1] + 16 * math.sin(a) + 8)
        c.polygon([top, (tip[0], tip[1] - 5), (tip[0] + 4, tip[1] + 3)], (48, 140, 60, 255))
    c.ellipse(top[0], top[1] + 4, 5, 5, (110, 70, 40, 255))
    return c, side


def _dust(Canvas):
    c = Canvas(64, 32)
    for dx, dy, r in ((-18, 4, 10), (18, 4, 10), (-6, -2, 13), (8, -3, 12), (0, 6, 12)):
        c.ellipse(32 + dx, 18 + dy, r, r * 0.7, (230, 220, 200, 170))
    return c, {"width": 64, "height": 32, "pixels_per_unit": 32, "pivot": [0.5, 0.3]}


def _atlas(Canvas, pictures):
    """The pictures side by side in one atlas (bottom-left origin rects)."""
    width = sum(p.w for p, _ in pictures.values())
    height = max(p.h for p, _ in pictures.values())
    sheet = Canvas(width, height)
    sprites, x = [], 0
    for name, (picture, side) in pictures.items():
        sheet.paste(picture, x, height - picture.h)
        sprites.append({"name": name, "rect": [x, 0, picture.w, picture.h], "pivot": side["pivot"],
                        "pixels_per_unit": side["pixels_per_unit"]})
        x += picture.w
    return sheet, {"width": width, "height": height, "sprites": sprites}


def _json(value):
    return (json.dumps(value, indent=2) + "\n").encode()


def island_files(src: Path, Canvas, map_ppu):
    """The island's templates and pictures in its bundle."""
    base = src / BUNDLE
    pieces = _island_pieces(Canvas)
    out = {base / f"Prefabs/{ISLAND_PREFAB}.prefab": _json(island_template(pieces)),
           base / f"Prefabs/{HURDLE_PREFAB}.prefab": _json(hurdle_template()),
           base / f"Prefabs/{LANDING_PREFAB}.prefab": _json(landing_template())}
    for number, (picture, _) in enumerate(pieces, start=1):
        out[base / f"Images/Map/map_sanctuary_{number}.png"] = picture.png()
        out[base / f"Images/Map/map_sanctuary_{number}.sprite.json"] = _json(
            {"width": picture.w, "height": picture.h, "pixels_per_unit": ISLAND_PPU, "pivot": [0.5, 0.5]})
    drawn = {"sanctuary_rocks": _rocks(Canvas, map_ppu), "sanctuary_bush": _bush(Canvas, map_ppu),
             "sanctuary_log": _log(Canvas, map_ppu)}
    sheet, side = _atlas(Canvas, {name: drawn[name] for name in ATLAS_SPRITES})
    out[base / f"Images/{HURDLE_FOLDER}/{HURDLE_ATLAS}.png"] = sheet.png()
    out[base / f"Images/{HURDLE_FOLDER}/{HURDLE_ATLAS}.atlas.json"] = _json(side)
    palm, palm_side = _palm(Canvas, map_ppu)
    out[base / f"Images/{HURDLE_FOLDER}/sanctuary_palm.png"] = palm.png()
    out[base / f"Images/{HURDLE_FOLDER}/sanctuary_palm.sprite.json"] = _json(palm_side)
    dust, dust_side = _dust(Canvas)
    out[base / "Images/Outmaps/sanctuary_landing_dust.png"] = dust.png()
    out[base / "Images/Outmaps/sanctuary_landing_dust.sprite.json"] = _json(dust_side)
    return out


def add_sanctuary_island_world(world: Path, files: dict, load):
    """The hurdles and the wild animals' shadows in the game settings."""
    settings = held(world, files, load, "endpoints/game_settings.php")
    settings.setdefault("sanctuary_data", {})["hurdles"] = json.loads(json.dumps(HURDLES))
    settings.setdefault("shadows", {})["wildanimals"] = json.loads(json.dumps(WILDANIMAL_SHADOWS))
