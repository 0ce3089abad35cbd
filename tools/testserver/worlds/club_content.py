"""The captains club in the default world: its prices and order (the game
settings' "outmap_captains_club"), the text asset "TextAssets/captains_club_config"
(bundle "farm_start": each decoration's template, object name, place on the
outer map and effect offset, and the help pages), the bundle "captains_club"
with the window's body "CaptainsClubWindowUI", the decorations' templates
and our own pictures of them, and the texts.

The advanced player (100020, level 21, the club's level 12 met, in a co-op)
starts with 70 co-op points and the anchor bought (rules.json's
"captains_club"."players"), so the club opens on a list with one item bought, the
lighthouse buyable and the ship's wheel, though within the points, held
back until the lighthouse is bought. The stand-in takes an item's "cost"
from the points, in the list's order, once an item.

The body finds its parts by name (CaptainsClubPrefabUIBehaviour.h); its
rows are made from the template block's "row". The lighthouse and the
ship's wheel move in their rows: the text asset gives them a skeletal
configuration ("position_in_window") whose skeletons lie in the club's
bundle (SpineImages/outmaps/<object>/); the other items show their still
picture.
"""
import copy
import json
from pathlib import Path

import skeleton_sheet
from held_files import held, held_texts
from template_nodes import node, rect

BUNDLE = "captains_club"
PREFAB = "CaptainsClubWindowUI"
TEXT_ASSET = "bundle-src/farm_start/TextAssets/captains_club_config.txt"

# The club building stands on tile (55, 3); its decorations stand down the
# road beside it, in world units of the outer map.
CLUB_TILE = (55, 3)

# key -> (sort, cost, object name, title, place on the map, effect offset)
ITEMS = {
    "anchor": (1, 20, "captains_club_anchor", "Old anchor", [0.0, 0.0, 0.0], [0.0, 0.8, 0.0]),
    "lighthouse": (2, 40, "captains_club_lighthouse", "Little lighthouse", [0.0, 0.0, 0.0], [0.0, 1.6, 0.0]),
    "ship_wheel": (3, 60, "captains_club_ship_wheel", "Ship's wheel", [0.0, 0.0, 0.0], [0.0, 0.9, 0.0]),
    "buoy": (4, 90, "captains_club_buoy", "Striped buoy", [0.0, 0.0, 0.0], [0.0, 0.7, 0.0]),
    "mast": (5, 120, "captains_club_mast", "Flag mast", [0.0, 0.0, 0.0], [0.0, 1.8, 0.0]),
}

# The world's player who meets the club's level and sails with a co-op.
CAPTAIN = "100020"
START = {"players": {CAPTAIN: {"points": 70, "bought": ["anchor"]}}}

# The co-op mate's farm (100003) shows his own decorations: the value 1
# alone stands for one on the map, so his buoy stays away.
MATE = "100003"
MATE_BOUGHT = {"anchor": 1, "lighthouse": 1, "buoy": 2}

HELP = [
    {"title": "CAPTAINS_CLUB_HELP_TITLE_1", "desc": "CAPTAINS_CLUB_HELP_DESC_1"},
    {"title": "CAPTAINS_CLUB_HELP_TITLE_2", "desc": "CAPTAINS_CLUB_HELP_DESC_2"},
    {"title": "CAPTAINS_CLUB_HELP_TITLE_3", "desc": "CAPTAINS_CLUB_HELP_DESC_3"},
]

TEXTS = {
    "CAPTAINS_CLUB_WINDOW_TITLE": "Captains club",
    "CAPTAINS_CLUB_POINTS": "Co-op points",
    "CAPTAINS_CLUB_HELP_TITLE_1": "Co-op points",
    "CAPTAINS_CLUB_HELP_DESC_1": "Your co-op earns points in the weekly regatta. They are yours to spend here.",
    "CAPTAINS_CLUB_HELP_TITLE_2": "One after another",
    "CAPTAINS_CLUB_HELP_DESC_2": "The decorations are bought in their order: each one opens the next.",
    "CAPTAINS_CLUB_HELP_TITLE_3": "On your farm",
    "CAPTAINS_CLUB_HELP_DESC_3": "A bought decoration stands by the club for good, and your visitors see it too.",
}
TEXTS.update({name: title for (_, _, name, title, _, _) in ITEMS.values()})


def tile_position(tile):
    """The world position of a tile's centre (TerrainManager's grid)."""
    i, j = tile
    depth = float(i + j + 48)
    return [float(i - j), depth * 0.5 - 23.5, depth]


def decoration_places():
    """A row of places on the open ground before the club and the buildings
    up the road from it, three tiles out and two tiles apart."""
    places = {}
    for n, key in enumerate(ITEMS):
        x, y, z = tile_position((CLUB_TILE[0] + 2 * n, CLUB_TILE[1] - 3))
        places[key] = [x, y, z]
    return places


def settings_node():
    return {"objects": {key: {"sort": sort, "cost": cost} for key, (sort, cost, *_rest) in ITEMS.items()}}


def window_figure(name):
    """An item's skeletal configuration: its figure and still picture where
    the row's picture stands, both from the club's bundle."""
    return {"sname": name, "folder_name": "Outmaps", "sg_data_name": name, "sg_folder_name": "outmap",
            "sg_animation": "idle", "bundle_name": BUNDLE, "pos": list(PICTURE_AT), "size": list(PICTURE_SIZE),
            "sg_pos": list(PICTURE_AT), "sg_scale": [1, 1]}


def config_asset():
    places = decoration_places()
    items = {}
    for key, (_sort, _cost, name, _title, _place, effect) in ITEMS.items():
        items[key] = {"position_on_map": places[key], "prefab_name": f"{name}_prefab", "object_name": name,
                      "place_effect_offset": effect}
        if name in FIGURES:
            items[key]["position_in_window"] = window_figure(name)
    # The building's own place, where its tile puts it, and turned as the
    # asset's authors turn it.
    building = {"position_on_map": tile_position(CLUB_TILE), "rotated": True}
    return {"items": items, "outmap_captains_club": building, "help": copy.deepcopy(HELP)}


def add_club_world(world: Path, files: dict, load):
    """The settings, the text asset, the players' start and the texts."""
    held(world, files, load, "endpoints/game_settings.php")["outmap_captains_club"] = settings_node()
    files[world / TEXT_ASSET] = config_asset()
    rules = files.setdefault(world / "rules.json", {})
    rules["captains_club"] = copy.deepcopy(START)
    mate = rules.get("guest", {}).get("farms", {}).get(MATE, {}).get("FriendProfile", {})
    if isinstance(mate.get("coop"), dict):
        mate["coop"]["captainclub"] = dict(MATE_BOUGHT)
    texts = held_texts(world, files, load)
    for key, text in TEXTS.items():
        texts.setdefault(key, text)


# --- the bundle ------------------------------------------------------------------

WHITE = [1, 1, 1, 1]
INK = [0.16, 0.20, 0.36, 1]
NAVY = [0.16, 0.24, 0.46, 1]
PAPER = [0.97, 0.95, 0.89, 1]
ROW = [0.90, 0.92, 0.96, 1]
GOLD = [0.96, 0.76, 0.22, 1]
GREEN = [0.35, 0.70, 0.30, 1]
ROW_SIZE = [1040, 150]
ROWS_SHOWN = 4
# Where a row shows its item's picture or figure.
PICTURE_AT = [-ROW_SIZE[0] / 2 + 90, 0]
PICTURE_SIZE = [116, 116]




def box(name, position, size, colour, raycast=False, components=(), children=None, active=True):
    return node(name, position, size, ("RectTransform", "Image", *components), children, active,
                image={"color": colour, "raycastTarget": raycast, "preserveAspect": False})


def picture(name, position, size):
    return node(name, position, size, ("RectTransform", "Image"),
                image={"color": WHITE, "raycastTarget": False, "preserveAspect": True})


def text(name, position, size, font_size, colour=INK, alignment="MiddleCenter", value=None):
    block = {"fontSize": font_size, "color": colour, "alignment": alignment, "resizeTextForBestFit": True,
             "resizeTextMinSize": max(16, font_size // 2), "resizeTextMaxSize": font_size, "raycastTarget": False}
    if value is not None:
        block["text"] = value
    return node(name, position, size, ("RectTransform", "Text"), text=block)


def button(name, position, size, colour, children=(), active=True):
    return box(name, position, size, colour, raycast=True, components=("Button",), children=list(children),
               active=active)


def row_template():
    w, h = ROW_SIZE
    # The list lays its rows out from its content's top left corner.
    return {"name": "ClubRow", "components": ["RectTransform", "CaptainsClubElementUIBehaviour"],
            "rect": rect([0, 0], ROW_SIZE, anchor=(0, 1)),
            "children": [
                box("Back", [0, 0], [w - 20, h - 14], ROW),
                box("PictureFrame", PICTURE_AT, [124, 124], WHITE),
                picture("Picture", PICTURE_AT, PICTURE_SIZE),
                # The skeleton's origin is the rect's centre.
                node("Figure", PICTURE_AT, PICTURE_SIZE, ("RectTransform", "SkeletonGraphic"), active=False),
                text("Title", [-40, 0], [560, 80], 44, INK, "MiddleLeft"),
                button("BuyButton", [w / 2 - 150, 0], [220, 96], GREEN, children=[
                    box("PointIcon", [-60, 0], [52, 52], GOLD),
                    text("Price", [24, 0], [110, 70], 44, WHITE)]),
                box("Mark", [w / 2 - 150, 0], [96, 96], GREEN, children=[text("Tick", [0, 0], [90, 90], 64, WHITE, value="\u2713")]),
            ]}


def help_panel():
    dots = [box(f"Dot{i}", [(i - 1) * 48, 0], [28, 28], WHITE) for i in range(len(HELP) + 2)]
    return node("HelpPanel", [0, -90], [1120, 720], ("RectTransform", "CaptainsClubHelpInfoPanelUIBehaviour"),
                active=False, children=[
                    box("HelpBack", [0, 0], [1120, 720], [0.20, 0.27, 0.48, 1.0], raycast=True),
                    text("Title", [0, 250], [900, 90], 56, WHITE),
                    text("Desc", [0, 30], [760, 280], 40, WHITE),
                    button("PrevButton", [-470, 30], [100, 100], GOLD,
                           children=[text("Arrow", [0, 0], [80, 80], 60, NAVY, value="<")]),
                    button("NextButton", [470, 30], [100, 100], GOLD,
                           children=[text("Arrow", [0, 0], [80, 80], 60, NAVY, value=">")]),
                    node("Dots", [0, -270], [400, 40], children=dots),
                ])


def body_template():
    height = ROW_SIZE[1] * ROWS_SHOWN
    panel = node("MainPanel", [0, 0], [1200, 960], children=[
        box("Rim", [0, 0], [1200, 960], NAVY, raycast=True),
        box("Paper", [0, -50], [1160, 820], PAPER),
        text("Header", [0, 420], [800, 90], 64, WHITE),
        button("CloseButton", [560, 420], [96, 96], [0.85, 0.28, 0.26, 1], children=[text("Cross", [0, 0], [80, 80], 56, WHITE, value="\u00d7")]),
        button("HelpButton", [-540, 420], [96, 96], GOLD, children=[text("Sign", [0, 0], [80, 80], 56, NAVY, value="?")]),
        box("PointsBack", [0, 290], [440, 80], [0.87, 0.90, 0.97, 1], children=[
            box("PointIcon", [-170, 0], [56, 56], GOLD),
            text("PointsLabel", [-20, 0], [240, 60], 34, INK),
            text("Points", [150, 0], [120, 64], 48, INK)]),
        node("ItemList", [0, -120], [1080, height], ("RectTransform", "Image", "RectMask2D"),
             image={"color": [1, 1, 1, 0], "raycastTarget": True},
             children=[node("Content", [0, 0], [1080, height])]),
        help_panel(),
    ])
    return {"name": PREFAB, "components": ["RectTransform", "CaptainsClubPrefabUIBehaviour"],
            "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5], "anchoredPosition": [0, 0],
                     "sizeDelta": [0, 0]},
            "captainsClubWindow": {"row": row_template(), "rowsShown": ROWS_SHOWN},
            "children": [panel]}


def decoration_template(name):
    """A decoration on the outer map: its visual component and its picture,
    which the club gives it from this bundle."""
    return {"name": f"{name}_prefab", "tag": "Outmap", "components": ["BaseMapObjectBehaviour"],
            "children": [{"name": "Sprite", "components": ["SpriteRenderer"],
                          "outmapSprite": {"sortingOrder": 20000}}]}


# --- our own pictures --------------------------------------------------------------

def _anchor(Canvas):
    c = Canvas(80, 96)
    metal, dark = (120, 130, 150, 255), (70, 78, 96, 255)
    c.ellipse(40, 90, 34, 6, (0, 0, 0, 60))
    c.shape(lambda px, py: 5 <= ((px - 40) ** 2 + (py - 14) ** 2) ** 0.5 <= 10, dark)
    c.rect(36, 20, 8, 58, metal)
    c.rect(22, 30, 36, 7, metal)
    c.polygon([(8, 60), (16, 56), (40, 82), (64, 56), (72, 60), (40, 92)], metal)
    c.polygon([(4, 54), (14, 52), (12, 64)], dark)
    c.polygon([(76, 54), (66, 52), (68, 64)], dark)
    return c


def _lighthouse(Canvas):
    c = Canvas(72, 140)
    c.ellipse(36, 134, 32, 6, (0, 0, 0, 60))
    c.polygon([(20, 132), (26, 34), (46, 34), (52, 132)], (240, 240, 240, 255))
    for y in (50, 82, 114):
        c.polygon([(25 - (y - 34) // 16, y), (47 + (y - 34) // 16, y), (48 + (y - 34) // 16, y + 14),
                   (24 - (y - 34) // 16, y + 14)], (210, 50, 50, 255))
    c.rect(22, 22, 28, 14, (250, 220, 90, 255))
    c.rect(20, 34, 32, 4, (60, 60, 70, 255))
    c.polygon([(18, 22), (36, 6), (54, 22)], (200, 40, 40, 255))
    c.rect(32, 122, 8, 10, (120, 80, 50, 255))
    return c


def _ship_wheel(Canvas):
    import math
    c = Canvas(96, 104)
    wood, dark = (170, 110, 60, 255), (110, 66, 30, 255)
    c.ellipse(48, 98, 30, 5, (0, 0, 0, 60))
    c.rect(44, 60, 8, 38, dark)
    for k in range(8):
        a = k * math.pi / 4
        x, y = 48 + 44 * math.cos(a), 46 + 44 * math.sin(a)
        c.polygon([(48 - 3 * math.sin(a), 46 + 3 * math.cos(a)), (48 + 3 * math.sin(a), 46 - 3 * math.cos(a)),
                   (x + 3 * math.sin(a), y - 3 * math.cos(a)), (x - 3 * math.sin(a), y + 3 * math.cos(a))], wood)
    c.shape(lambda px, py: 25 <= math.hypot(px - 48, py - 46) <= 32, dark)
    c.shape(lambda px, py: 27 <= math.hypot(px - 48, py - 46) <= 30, wood)
    c.ellipse(48, 46, 9, 9, dark)
    c.ellipse(48, 46, 5, 5, wood)
    return c


def _buoy(Canvas):
    c = Canvas(72, 96)
    c.ellipse(36, 88, 30, 7, (60, 120, 200, 200))
    c.polygon([(14, 86), (22, 30), (50, 30), (58, 86)], (230, 60, 50, 255))
    c.polygon([(18, 60), (54, 60), (56, 72), (16, 72)], (245, 245, 245, 255))
    c.polygon([(21, 38), (51, 38), (52, 48), (20, 48)], (245, 245, 245, 255))
    c.rect(34, 8, 4, 22, (70, 70, 80, 255))
    c.ellipse(36, 8, 6, 6, (250, 220, 80, 255))
    return c


def _mast(Canvas):
    c = Canvas(96, 150)
    c.ellipse(40, 144, 30, 6, (0, 0, 0, 60))
    c.rect(36, 10, 8, 134, (150, 100, 60, 255))
    c.rect(22, 136, 36, 10, (110, 70, 40, 255))
    c.polygon([(44, 14), (94, 26), (44, 40)], (40, 70, 160, 255))
    c.polygon([(44, 48), (84, 58), (44, 68)], (240, 200, 60, 255))
    c.ellipse(40, 8, 6, 6, (250, 220, 80, 255))
    return c


LOOKS = {"captains_club_anchor": _anchor, "captains_club_lighthouse": _lighthouse,
         "captains_club_ship_wheel": _ship_wheel, "captains_club_buoy": _buoy, "captains_club_mast": _mast}


def club_files(src: Path, Canvas, map_ppu):
    """The window's body and the decorations' templates and pictures in the
    club's bundle."""
    base = src / BUNDLE
    out = {base / f"Prefabs/{PREFAB}.prefab": (json.dumps(body_template(), indent=2) + "\n").encode(),
           base / "TextAssets/check_bundle.txt": b'{"check":"SUCCESS"}'}
    for name, look in LOOKS.items():
        out[base / f"Prefabs/{name}_prefab.prefab"] = (json.dumps(decoration_template(name), indent=2) + "\n").encode()
        canvas = look(Canvas)
        out[base / f"Images/Outmaps/{name}.png"] = canvas.png()
        # Smaller than the buildings they stand before.
        side = {"width": canvas.w, "height": canvas.h, "pivot": [0.5, 0.05], "pixels_per_unit": map_ppu * 1.6}
        out[base / f"Images/Outmaps/{name}.sprite.json"] = (json.dumps(side, indent=2) + "\n").encode()
    out.update(figure_files(base, Canvas))
    return out


# --- the rows' moving figures ------------------------------------------------------
# Each figure is its still picture taken apart into layers, drawn at twice
# the still's pixels and scaled into the row's 116-unit picture box.
FIGURE_DETAIL = 2


def _lighthouse_figure(Canvas):
    """The tower, the lamp's beam sweeping round, the lamp house over it and
    a gull circling by."""
    import math
    k, size, dx = FIGURE_DETAIL, (110, 140), 19
    def layer():
        c = Canvas(size[0] * k, size[1] * k)
        return c, skeleton_sheet.Scaled(c, k, dx)
    tower_c, t = layer()
    t.ellipse(36, 134, 32, 6, (0, 0, 0, 60))
    t.polygon([(20, 132), (26, 34), (46, 34), (52, 132)], (240, 240, 240, 255))
    for y in (50, 82, 114):
        t.polygon([(25 - (y - 34) // 16, y), (47 + (y - 34) // 16, y), (48 + (y - 34) // 16, y + 14),
                   (24 - (y - 34) // 16, y + 14)], (210, 50, 50, 255))
    t.rect(20, 34, 32, 4, (60, 60, 70, 255))
    t.rect(32, 122, 8, 10, (120, 80, 50, 255))
    beam_c, b = layer()
    b.polygon([(36, 27), (89, 12), (89, 46), (36, 31)], (255, 236, 120, 150))
    lamp_c, l = layer()
    l.rect(22, 22, 28, 14, (250, 220, 90, 255))
    l.rect(26, 24, 4, 10, (255, 250, 210, 255))
    l.polygon([(18, 22), (36, 6), (54, 22)], (200, 40, 40, 255))
    gull_c, g = layer()
    g.polygon([(-12, 10), (-2, 15), (-2, 18), (-12, 13)], (80, 80, 90, 255))
    g.polygon([(-2, 15), (8, 10), (8, 13), (-2, 18)], (80, 80, 90, 255))
    joints = {"root": (None, ((36 + dx) * k, 70 * k)), "beam": ("root", ((36 + dx) * k, 29 * k)),
              "lamp": ("root", ((36 + dx) * k, 29 * k)), "gull": ("root", ((-2 + dx) * k, 14 * k))}
    layers = [("tower", "root", tower_c), ("beam", "beam", beam_c), ("lamp", "lamp", lamp_c), ("gull", "gull", gull_c)]
    period = 3.0
    animations = {"idle": {"duration": period, "bones": {
        # The beam turns round the lamp: seen from the side it swings across.
        "beam": {"scale": skeleton_sheet.scale([(1, 1), (-1, 1)], period)},
        "gull": {"translate": skeleton_sheet.translate([(0, 0), (8, 5), (16, 0), (8, -5)], period)},
    }}}
    return size, k, joints, layers, animations


def _ship_wheel_figure(Canvas):
    """The post and the wheel rocking on it."""
    import math
    k, size = FIGURE_DETAIL, (96, 104)
    def layer():
        c = Canvas(size[0] * k, size[1] * k)
        return c, skeleton_sheet.Scaled(c, k)
    post_c, p = layer()
    wood, dark = (170, 110, 60, 255), (110, 66, 30, 255)
    p.ellipse(48, 98, 30, 5, (0, 0, 0, 60))
    p.rect(44, 60, 8, 38, dark)
    wheel_c, w = layer()
    for n in range(8):
        a = n * math.pi / 4
        x, y = 48 + 44 * math.cos(a), 46 + 44 * math.sin(a)
        w.polygon([(48 - 3 * math.sin(a), 46 + 3 * math.cos(a)), (48 + 3 * math.sin(a), 46 - 3 * math.cos(a)),
                   (x + 3 * math.sin(a), y - 3 * math.cos(a)), (x - 3 * math.sin(a), y + 3 * math.cos(a))], wood)
        w.ellipse(x, y, 4, 4, dark)
    w.shape(lambda px, py: 25 <= math.hypot(px - 48, py - 46) <= 32, dark)
    w.shape(lambda px, py: 27 <= math.hypot(px - 48, py - 46) <= 30, wood)
    w.ellipse(48, 46, 9, 9, dark)
    w.ellipse(48, 46, 5, 5, wood)
    joints = {"root": (None, (48 * k, 52 * k)), "wheel": ("root", (48 * k, 46 * k))}
    layers = [("post", "root", post_c), ("wheel", "wheel", wheel_c)]
    period = 4.0
    animations = {"idle": {"duration": period, "bones": {
        "wheel": {"rotate": skeleton_sheet.rotate([0, 45, 0, -45], period)}}}}
    return size, k, joints, layers, animations


FIGURES = {"captains_club_lighthouse": _lighthouse_figure, "captains_club_ship_wheel": _ship_wheel_figure}


def figure_files(base: Path, Canvas):
    """Each moving item's picture, atlas side and skeleton in the folder the
    skeleton loader asks (type "outmap")."""
    out = {}
    for name, draw in FIGURES.items():
        size, k, joints, layers, animations = draw(Canvas)
        # Tallest side to the row's picture box.
        unit = PICTURE_SIZE[1] / max(size) / k
        origin = joints["root"][1]
        figure = skeleton_sheet.Figure((size[0] * k, size[1] * k), origin, unit)
        # Joints relative to the origin bone: the root sits at the skeleton's (0, 0).
        made = figure.files(name, layers, joints, animations)
        out.update(skeleton_sheet.folder_files(base / f"SpineImages/outmaps/{name}", name, name, made))
    return out
