"""The sanctuary island's tile map in the default world: the text asset
"TextAssets/sanctuary_map_tiles" of the bundle "sanctuary_island" (a partition
bundle, loaded when the island is first visited).

The asset is one JSON object whose "map" holds a row of digits per X, from
"x_min" on, and a digit per Y in each row, from "y_min" on: 0 Block, 1 Land,
2 Sea, 3 Lake, 4 Shore. The island spans the client's default bounds (X from
-90 to 94, Y from -85 to 99, -114 <= X + Y <= 134, -68 <= X - Y <= 57: 15,680
tiles), which the asset repeats.

On the screen a tile (X, Y) lies Y - X tiles to the right of tile (0, 0) and
(X + Y) / 2 up, so the island is drawn in those units: an oval of land with a
wavy coast, 80 wide and 64 high, around tile (-2, 2), where the camera looks
on arrival; a ring of shore around it; a lake in its north-east; a cluster of
six rocks (Block) in its south-west; sea to every edge. Tiles outside the
diagonal bounds are written as sea too; the client makes none of them.

Named tiles the client's tests look at (checked here as the map is made):
"""
import copy
import math
from pathlib import Path

from held_files import held, held_texts

BUNDLE = "sanctuary_island"
ASSET = f"bundle-src/{BUNDLE}/TextAssets/sanctuary_map_tiles.txt"
CHECK = f"bundle-src/{BUNDLE}/TextAssets/check_bundle.txt"

BLOCK, LAND, SEA, LAKE, SHORE = 0, 1, 2, 3, 4

X_MIN, X_MAX = -90, 95
Y_MIN, Y_MAX = -85, 100
BORDER_BOTTOM, BORDER_TOP = -114, 134
BORDER_RIGHT, BORDER_LEFT = -68, 57

# The island's middle on the screen (Y - X, X + Y) and its half sizes in
# screen units (one unit across is one tile's half width).
CENTRE = (4.0, 0.0)
LAND_HALF = (40.0, 32.0)
# How far past the coast the shore reaches, as a share of the coast's reach.
SHORE_SHARE = 1.08
LAKE_CENTRE = (18.0, 10.0)
LAKE_HALF = (8.0, 5.0)
ROCKS = [(3, -15), (4, -15), (5, -15), (2, -14), (3, -14), (4, -14)]

# Tile -> the type it must have: the island's middle, the lake's, a rock, the
# shore on the east coast and the sea in the grid's far corners.
NAMED = {
    (-2, 2): LAND,
    (1, 19): LAKE,
    (3, -15): BLOCK,
    (-24, 24): SHORE,
    (-90, -24): SEA,
    (94, 37): SEA,
}
__doc__ += "".join(f"  ({x}, {y}) {['Block', 'Land', 'Sea', 'Lake', 'Shore'][t]}\n"
                   for (x, y), t in NAMED.items())


def coast(angle: float) -> float:
    """The coast's reach in a direction, as a share of the oval's."""
    return 1.0 + 0.08 * math.sin(3 * angle) + 0.05 * math.cos(5 * angle)


def tile_type(x: int, y: int) -> int:
    if (x, y) in ROCKS:
        return BLOCK
    across, up = y - x, (x + y) / 2.0
    lake = ((across - LAKE_CENTRE[0]) / LAKE_HALF[0]) ** 2 + ((up - LAKE_CENTRE[1]) / LAKE_HALF[1]) ** 2
    if lake <= 1.0:
        return LAKE
    dx, dy = (across - CENTRE[0]) / LAND_HALF[0], (up - CENTRE[1]) / LAND_HALF[1]
    reach = math.hypot(dx, dy) / coast(math.atan2(dy, dx))
    if reach <= 1.0:
        return LAND
    if reach <= SHORE_SHARE:
        return SHORE
    return SEA


def generated(x: int, y: int) -> bool:
    return BORDER_BOTTOM <= x + y <= BORDER_TOP and BORDER_RIGHT <= x - y <= BORDER_LEFT


def map_rows():
    return ["".join(str(tile_type(x, y) if generated(x, y) else SEA) for y in range(Y_MIN, Y_MAX))
            for x in range(X_MIN, X_MAX)]


def map_asset():
    rows = map_rows()
    for (x, y), wanted in NAMED.items():
        if not generated(x, y) or int(rows[x - X_MIN][y - Y_MIN]) != wanted:
            raise ValueError(f"sanctuary map: tile ({x}, {y}) is not of type {wanted}")
    count = sum(1 for x in range(X_MIN, X_MAX) for y in range(Y_MIN, Y_MAX) if generated(x, y))
    if count != 15680:
        raise ValueError(f"sanctuary map: {count} tiles within the bounds, not 15680")
    return {"map": "\n".join(rows), "x_min": X_MIN, "x_max": X_MAX, "y_min": Y_MIN, "y_max": Y_MAX,
            "border_bottom": BORDER_BOTTOM, "border_top": BORDER_TOP, "border_left": BORDER_LEFT,
            "border_right": BORDER_RIGHT}


# The land zone (number: key + 1) bought with pinecones; farm_content's PINECONE_ZONE.
PINECONE_ZONE_NUMBER = 8

# "sanctuary_data" of the game settings: the animals' walk and landing
# records, the zones opened with pinecones and the island HUD buttons' icons
# (the interface icons of the bundle ui_icons, loaded at the start), each
# in the middle of its 140-pixel button, whose corner is its pivot.
SETTINGS = {
    "hud_icon_leo_orders": {"sprite_name": "hud_orders", "sprite_folder": "Icons", "size": [120, 120], "pos": [70, 70]},
    "hud_icon_cards": {"sprite_name": "hud_collections", "sprite_folder": "Icons", "size": [120, 120], "pos": [70, 70]},
    "wildanimal_info": {"min_walk_distance": 2, "max_walk_distance": 6, "speed": 1.5,
                        "landing_time": 4, "landing_time_water": 2, "sway_time": 1.5},
    "zone_pinecone_list": [PINECONE_ZONE_NUMBER],
}

# The stand-in's sanctuary (the ship's level and price are its outer map
# unlock's): the four animals' card costs and their orders' pinecone bonus.
RULES = {
    "animals_cost": {"giraffe": 6, "zebra": 4, "fox": 8, "panda": 10},
    "animals_settings": {"bonus_cone": {"giraffe": 1, "zebra": 1, "fox": 2, "panda": 2}, "orders_period": 3600},
    "leo_settings": {"slots": 3, "cancel_period": 600},
}

TEXTS = {
    "WILD_SANCTUARY_TITLE": "Wild sanctuary",
    "WILD_SANCTUARY_COLLECTION_TITLE": "Animal cards",
    "WILD_SANCTUARY_PINECONES": "Pinecones",
}


def add_sanctuary_world(world: Path, files: dict, load):
    """The island's map and the bundle's check text, the settings, the
    stand-in's rules and the texts."""
    files[world / ASSET] = map_asset()
    files[world / CHECK] = {"check": "SUCCESS"}
    settings = held(world, files, load, "endpoints/game_settings.php")
    settings["sanctuary_data"] = copy.deepcopy(SETTINGS)
    files.setdefault(world / "rules.json", {})["sanctuary"] = copy.deepcopy(RULES)
    held_texts(world, files, load).update(TEXTS)
