"""The default world's season: the harvest fair's two exchange stands.

The stand-in's rules ("season_events" of rules.json) run a type-1 and a
type-2 event for the world's player, dated from when the stand-in first
meets him: both began an hour before and run a week. The type-1 stand
trades the fair's two materials (ribbons from board orders, candles from
trees) for prizes in order, one place left empty; the type-2 stand trades
goods: the fair's own pie, a recipe the bakery offers only while the fair
runs, and corn.

The game settings' "season_event" names the stands' tiles, the two types'
configuration, the season texts' keys and the finish windows' layouts. The
season quest chain's part ("type_3") is added to the same node afterwards by
farm_content.py's quest settings. farm_content.py merges all of it into the
world; draw_pictures.py draws the pictures through season_picture_files.
"""

import copy
import json
from pathlib import Path

EVENT_ID = "harvest_fair"
TYPE_1_EID = "harvest_fair_stand_1"
TYPE_2_EID = "harvest_fair_stand_2"
HOUR = 3600
DAY = 86400
# The world's player is at level 3: both stands are open to him.
EVENT_LEVEL = 3

# The fair's own recipe: hidden in the catalogue, baked while the fair runs.
# No hidden crop of the fair's: the farm's open land holds three plots of
# each crop of the catalogue and no more (the developer's plants tool fills
# it), so the fair's second prize asks for corn.
FAIR_RECIPE = "recipe_festive_pie"

# Prizes: type 1 for ribbons ("cost") and candles ("cost_2"), the second
# place empty; type 2 for the fair's goods.
SEASON_EVENT_RULES = {
    "type_1": {"eid": TYPE_1_EID, "start": -HOUR, "end": 7 * DAY, "level": EVENT_LEVEL, "candles_per_tree": 2,
               "prizes": {"1": {"name": "decoration_fountain", "count": 1, "cost": 2, "cost_2": 2},
                          "2": {"name": "-", "count": 0},
                          "3": {"name": "ruby", "count": 5, "cost": 4, "cost_2": 6},
                          "4": {"name": "decoration_birdhouse", "count": 1, "cost": 8, "cost_2": 10}}},
    "type_2": {"eid": TYPE_2_EID, "start": -HOUR, "end": 7 * DAY, "level": EVENT_LEVEL,
               "prizes": {"1": {"name": "decoration_sunflowers", "count": 1,
                                "require": [{"name": FAIR_RECIPE, "count": 1}]},
                          "2": {"name": "coins", "count": 150,
                                "require": [{"name": "material_corn", "count": 3}, {"name": FAIR_RECIPE, "count": 2}]}}},
}

# The stands' tiles in server coordinates, clear of the farm and of the
# outer map's other buildings: client tiles (44, -1) and (70, -1) of a
# stand three tiles square, the first clear of the airship and of the
# wheel, the second beyond the trophy stand, where it hides no building.
MAP_OBJECTS = {"outmap_season_event_type_1": {"x": 16, "y": 60},
               "outmap_season_event_type_2": {"x": 16, "y": 86}}

PRIZES = ("decoration_fountain", "decoration_birdhouse", "decoration_sunflowers")


def image(sprite, pos, size, image_type="WindowBackgrounds"):
    return {"sprite": sprite, "image_type": image_type, "pos": list(pos), "size": list(size)}


def element(pos, size):
    return {"pos": list(pos), "size": list(size)}


def text(pos, size, font_size):
    return {"pos": list(pos), "size": list(size), "font_size": font_size}


# The tutorial panel's step pictures, left to right.
def tutorial_steps(names):
    count = len(names)
    return [image(name, (-260 * (count - 1) // 2 + 260 * i, 40), (220, 220)) for i, name in enumerate(names)]


def tutorial_window(names):
    return {"description_panel": element((0, -190), (760, 150)),
            "speech_mask": element((-300, -190), (160, 160)),
            "description_text": text((60, -190), (600, 130), 34),
            "arrow_image": image("season_tutorial_arrow", (0, 40), (60, 60)),
            "image_list": tutorial_steps(names),
            "next_button": element((0, -320), (260, 90))}


# The exchange window's top: a stand's awning along the panel's top edge
# (positions count down from that edge) and the fair's banner behind the
# title.
TOP_POS, TOP_SIZE = (0, -8), (1384, 170)
BANNER_POS, BANNER_SIZE = (0, -12), (640, 100)
# A prize picture fills its slot: the slot's middle is at (80, -245) and a
# full picture 480 units square, as the window lays out a prize without an
# entry of its own.
PRIZE_SLOT_MIDDLE = (80, -245)
# The prize's count beside its picture, in the cards' ink (a text layout
# without a colour writes white, unread on the card's paper).
COUNT_TEXT = dict(text((105, 90), (120, 50), 36), color_text="#6b3a1f")


def prize_picture(sname, side):
    return {"sname": sname, "pos": list(PRIZE_SLOT_MIDDLE), "size": [side, side]}


TYPE_1 = {
    "tutorial_character_sname": "olivia_season_event",
    "icon_name": "outmap_season_event_type_1",
    "drop_icon_from_order_board_scale": 0.8,
    "drop_icon_from_tree_scale": 0.8,
    "top_back_image_1": image("season_exchange_top_1", TOP_POS, TOP_SIZE),
    "top_over_image_1": image("season_exchange_banner_1", BANNER_POS, BANNER_SIZE),
    "show_1_count": False,
    "count_text_format": "x{0}",
    "reward_size_in_window": [prize_picture("ruby", 340)],
    "decoration_size_in_window": [prize_picture(name, 440) for name in PRIZES[:2]],
    "reward_count_text_in_window_default": COUNT_TEXT,
    "tutorial": tutorial_steps(["season_tutorial_board", "season_tutorial_trees", "season_tutorial_stand_1"]),
}
TYPE_2 = {
    "tutorial_character_sname": "ben_season_event",
    "icon_name": "outmap_season_event_type_2",
    "top_back_image_1": image("season_exchange_top_2", TOP_POS, TOP_SIZE),
    "top_over_image_1": image("season_exchange_banner_2", BANNER_POS, BANNER_SIZE),
    "count_text_format": "x{0}",
    "reward_size_in_window": [prize_picture("coins", 340)],
    "decoration_size_in_window": [prize_picture(PRIZES[2], 440)],
    "reward_count_text_in_window_default": COUNT_TEXT,
    "recipe_list": [FAIR_RECIPE],
    "tutorial_window_2": tutorial_window(["season_tutorial_bakery", "season_tutorial_stand_2"]),
}

# The season texts' keys the settings name beside their defaults: the two
# materials by their own names (the tutorial shows them under their icons,
# the exchange window's prices and help by them), and type 2's own button,
# mark and notice (their defaults are type 1's).
LOCALES = {
    "type_1_tutorial_window_step_1_material_from_board_orders_text": "SEASON_EVENT_MATERIAL_FROM_BOARD_ORDERS_NAME",
    "type_1_tutorial_window_step_1_material_from_trees_text": "SEASON_EVENT_MATERIAL_FROM_TREES_NAME",
    "type_2_window_node_exchange_button": "SEASON_EVENT_TYPE_2_WINDOW_NODE_EXCHANGE_BUTTON",
    "type_2_window_node_collected_text": "SEASON_EVENT_TYPE_2_WINDOW_NODE_COLLECTED_TEXT",
    "type_2_ready_to_exchange_text": "SEASON_EVENT_TYPE_2_READY_TO_EXCHANGE_TEXT",
}


def finish_window(background, character):
    return {"backgroundImageName": background,
            "backgroundImage": element((0, 0), (900, 640)),
            "titleText": text((0, 250), (700, 80), 48),
            # Right of the character; the text sits in the panel, placed
            # from the panel's middle.
            "descriptionPanel": element((130, -10), (560, 300)),
            "descriptionText": text((0, 0), (520, 260), 36),
            "characterMask": element((-290, -40), (280, 420)),
            "okButton": element((0, -260), (280, 100)),
            "character": {"sname": character, "pos_x": -300, "pos_y": -40, "size_x": 300, "size_y": 420}}


def season_event_settings():
    config = {"type_1": copy.deepcopy(TYPE_1), "type_2": copy.deepcopy(TYPE_2), "locales": dict(LOCALES)}
    return {"id": EVENT_ID,
            "map_objects": copy.deepcopy(MAP_OBJECTS),
            "config_by_type": config,
            "window_success": finish_window("season_finish_success", "olivia_season_event"),
            "window_fail": finish_window("season_finish_fail", "ben_season_event")}


# Every season text the default world shows: the keys of the season texts'
# table as the settings leave or name them, the materials, prizes and crop.
TEXTS = {
    "SEASON_EVENT_TYPE_1_HOUSE_LOCKED_WAIT_START_TEXT": "The harvest fair opens soon. Come back then!",
    "SEASON_EVENT_TYPE_1_EXCHANGE_WINDOW_TITLE": "Harvest fair",
    "SEASON_EVENT_TYPE_2_EXCHANGE_WINDOW_TITLE": "Fair bake stand",
    "SEASON_EVENT_TYPE_1_WINDOW_NODE_EXCHANGE_BUTTON": "Trade",
    "SEASON_EVENT_TYPE_2_WINDOW_NODE_EXCHANGE_BUTTON": "Hand over",
    "SEASON_EVENT_TYPE_1_WINDOW_NODE_COLLECTED_TEXT": "Taken",
    "SEASON_EVENT_TYPE_2_WINDOW_NODE_COLLECTED_TEXT": "Handed over",
    "SEASON_EVENT_TYPE_1_READY_TO_EXCHANGE_TEXT": "A fair prize is ready for you!",
    "SEASON_EVENT_TYPE_2_READY_TO_EXCHANGE_TEXT": "The bake stand can take your goods!",
    "SEASON_EVENT_ALL_DECORATIONS_COLLECTED_WINDOW_TITLE": "All prizes taken!",
    "SEASON_EVENT_ALL_DECORATIONS_COLLECTED_WINDOW_TEXT": "You took every prize of the harvest fair. Well done!",
    "SEASON_EVENT_IS_OVER_WINDOW_TITLE": "The fair is over",
    "SEASON_EVENT_IS_OVER_WINDOW_TEXT": "The harvest fair has closed. See you at the next one!",
    "SEASON_EVENT_MATERIAL_FROM_BOARD_ORDERS_NAME": "Fair ribbons",
    "SEASON_EVENT_MATERIAL_FROM_TREES_NAME": "Fair candles",
    "outmap_season_event_type_1": "Harvest fair",
    "outmap_season_event_type_2": "Fair bake stand",
    "material_season_event_from_board_orders": "Fair ribbon",
    "material_season_event_from_trees": "Fair candle",
}


# The world's players have met this season already: its tutorials are marked
# as seen in their stored settings, so their farms open on a free screen. The
# mark's time is the earliest a mark can have, before any season answer.
SEEN_SEASON = {"season_event_type_1_start_eid": TYPE_1_EID, "season_event_type_1_start_ts": 1,
               "season_event_type_2_start_eid": TYPE_2_EID, "season_event_type_2_start_ts": 1,
               "season_event_type_3_start_eid": EVENT_ID, "season_event_type_3_start_ts": 1}


def add_season_world(world: Path, files: dict, load):
    """The stand-in's season rules, the settings node and the season texts."""
    rules = files.setdefault(world / "rules.json", load(world / "rules.json"))
    rules["season_events"] = copy.deepcopy(SEASON_EVENT_RULES)
    path = world / "endpoints/game_settings.php"
    settings = files.get(path) or load(path)
    settings["season_event"] = season_event_settings()
    files[path] = settings
    locale = world / "commands/Settings/locale.json"
    if locale not in files:
        files[locale] = load(locale)
    files[locale]["locale"].update(TEXTS)


# --- pictures ----------------------------------------------------------------
def _side(canvas):
    return {"width": canvas.w, "height": canvas.h, "pixels_per_unit": 100}


def _panel(Canvas, w, h, fill, rim):
    c = Canvas(w, h)
    c.round_rect(0, 0, w, h, 24, rim)
    c.round_rect(8, 8, w - 16, h - 16, 18, fill)
    return c


def _stand(c, x, y, awning):
    c.rect(x, y + 40, 120, 70, (200, 160, 110, 255))
    for i in range(6):
        c.rect(x - 10 + 24 * i, y, 24, 40, awning if i % 2 == 0 else (250, 250, 250, 255))
    c.rect(x + 30, y + 60, 60, 14, (150, 100, 60, 255))


def _tutorial_board(Canvas):
    c = _panel(Canvas, 220, 220, (250, 240, 214, 255), (150, 110, 70, 255))
    c.rect(50, 50, 120, 90, (170, 120, 70, 255))
    c.rect(62, 62, 44, 30, (250, 250, 240, 255))
    c.rect(114, 62, 44, 30, (250, 250, 240, 255))
    c.rect(100, 140, 20, 50, (120, 84, 48, 255))
    c.polygon([(150, 150), (190, 150), (180, 200), (160, 200)], (220, 60, 80, 255))
    return c


def _tutorial_trees(Canvas):
    c = _panel(Canvas, 220, 220, (228, 244, 220, 255), (90, 140, 70, 255))
    c.rect(70, 110, 20, 70, (120, 84, 48, 255))
    c.ellipse(80, 90, 50, 45, (70, 150, 60, 255))
    c.rect(150, 120, 20, 60, (250, 236, 190, 255))
    c.ellipse(160, 112, 6, 10, (250, 180, 40, 255))
    return c


def _tutorial_stand(Canvas, awning):
    c = _panel(Canvas, 220, 220, (240, 236, 250, 255), (110, 100, 150, 255))
    _stand(c, 50, 50, awning)
    return c


def _tutorial_bakery(Canvas):
    c = _panel(Canvas, 220, 220, (252, 236, 220, 255), (170, 110, 80, 255))
    c.rect(40, 80, 140, 100, (200, 120, 90, 255))
    c.polygon([(30, 80), (110, 30), (190, 80)], (150, 60, 50, 255))
    c.ellipse(110, 150, 30, 14, (230, 170, 90, 255))
    c.ellipse(110, 146, 22, 8, (190, 30, 60, 255))
    return c


def _arrow(Canvas):
    c = Canvas(60, 60)
    c.polygon([(4, 22), (36, 22), (36, 6), (58, 30), (36, 54), (36, 38), (4, 38)], (250, 200, 40, 255))
    return c


# Drawn at the size the window shows them, so nothing stretches.
def _top(Canvas, awning):
    w, h = TOP_SIZE
    c = Canvas(w, h, (250, 240, 214, 255))
    stripe = 64
    for i in range(0, w, stripe):
        colour = awning if (i // stripe) % 2 == 0 else (250, 250, 250, 255)
        c.rect(i, 0, stripe, 40, colour)
        # The awning's scalloped edge.
        c.ellipse(i + stripe // 2, 40, stripe // 2, 14, colour)
    c.rect(0, h - 10, w, 10, (150, 110, 70, 255))
    return c


def _banner(Canvas, cloth, edge):
    w, h = BANNER_SIZE
    c = Canvas(w, h)
    c.polygon([(0, 8), (w, 8), (w - 30, h // 2), (w, h - 8), (0, h - 8), (30, h // 2)], edge)
    c.polygon([(12, 16), (w - 12, 16), (w - 40, h // 2), (w - 12, h - 16), (12, h - 16), (40, h // 2)], cloth)
    return c


def _finish(Canvas, sky, awning):
    c = Canvas(900, 640, sky)
    c.rect(0, 470, 900, 170, (112, 178, 84, 255))
    _stand(c, 560, 360, awning)
    for x in range(40, 900, 90):
        c.ellipse(x, 60 + (x * 7) % 50, 12, 12, (250, 220, 90, 255))
    return c





def season_picture_files(src: Path, Canvas, draw_icons):
    """The tutorial steps, the exchange windows' tops and the finish
    windows' backgrounds, among farm_start's window pictures."""
    pictures = {
        "season_tutorial_board": _tutorial_board(Canvas),
        "season_tutorial_trees": _tutorial_trees(Canvas),
        "season_tutorial_stand_1": _tutorial_stand(Canvas, (220, 80, 60, 255)),
        "season_tutorial_bakery": _tutorial_bakery(Canvas),
        "season_tutorial_stand_2": _tutorial_stand(Canvas, (70, 130, 210, 255)),
        "season_tutorial_arrow": _arrow(Canvas),
        "season_exchange_top_1": _top(Canvas, (220, 80, 60, 255)),
        "season_exchange_top_2": _top(Canvas, (70, 130, 210, 255)),
        # Light cloth under the window's dark title, edged in the stand's colour.
        "season_exchange_banner_1": _banner(Canvas, (252, 228, 160, 255), (200, 60, 50, 255)),
        "season_exchange_banner_2": _banner(Canvas, (214, 232, 250, 255), (50, 100, 180, 255)),
        "season_finish_success": _finish(Canvas, (150, 206, 240, 255), (220, 80, 60, 255)),
        "season_finish_fail": _finish(Canvas, (120, 110, 150, 255), (70, 130, 210, 255)),
    }
    out = {}
    folder = src / "farm_start/Images/WindowBackgrounds"
    for name, canvas in pictures.items():
        out[folder / f"{name}.png"] = canvas.png()
        out[folder / f"{name}.sprite.json"] = _json_bytes(_side(canvas))
    return out


def _json_bytes(value):
    return (json.dumps(value, indent=2) + "\n").encode()
