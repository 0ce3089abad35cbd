"""The holiday gifts: the game settings' "holiday_gift_config" (two window
bodies, two gifts, the first of them before the offers), the bodies in the
bundle "holiday_gift" and their texts.

The gifts are for the farms from level 22 up, and the world's players have
taken both (the profile's "holiday" names them), so the farms the tests open
start without a gift window in the way, after a level-up too. One player
meets them: "holly" (players_content.py), at level 22 with none taken, whose
farm opens on the winter gift. Both run from a day before the server's now
to thirty days after it, so the first one is due then; the second waits for
the start after it.
"""
import copy
import json
from pathlib import Path

from held_files import held, held_texts

BUNDLE = "holiday_gift"
WINTER = "HolidayGiftWinter"
HARVEST = "HolidayGiftHarvest"


def text_layout(x, y, w, h, size, colour):
    return {"pos": [x, y], "size": [w, h], "font_size": size, "color_text": colour}


PREFABS = {
    WINTER: {
        "text_configs": [text_layout(0, 300, 900, 90, 64, "#7A3A12"),
                         text_layout(0, 195, 960, 100, 34, "#4C3017")],
        "text_locales": ["HOLIDAY_GIFT_WINTER_TITLE", "HOLIDAY_GIFT_WINTER_TEXT", "HOLIDAY_GIFT_TAKE_BUTTON"],
        "text_strings": [],
        "min_screen_size": 720,
        "window_scale": 0.85,
        "is_before_offers": True,
        "bonus_animation_time": 1.2,
    },
    HARVEST: {
        "text_configs": [text_layout(0, 300, 900, 90, 64, "#6B4A10"),
                         text_layout(0, 195, 960, 100, 34, "#4C3017")],
        "text_locales": ["HOLIDAY_GIFT_HARVEST_TITLE", "", "HOLIDAY_GIFT_TAKE_BUTTON"],
        "text_strings": ["", "A basket from the neighbours for a good season.", ""],
        "min_screen_size": 720,
        "window_scale": 0.85,
        "is_before_offers": False,
        "bonus_animation_time": 1.0,
    },
}

GIFTS = [
    {"gift_id": "winter_gift", "ts": "${NOW_S-86400}", "ts_end": "${NOW_S+2592000}",
     "show_from_level": 22, "show_to_level": 200,
     "bonus_items": [{"name": "coins", "count": 500}, {"name": "ruby", "count": 5},
                     {"name": "material_egg", "count": 3}]},
    {"gift_id": "harvest_gift", "ts": "${NOW_S-86400}", "ts_end": "${NOW_S+2592000}",
     "show_from_level": 22, "show_to_level": 200,
     "bonus_items": [{"name": "coins", "count": 300}, {"name": "material_milk", "count": 2}]},
]

CONFIG = {
    "prefabs": PREFABS,
    "gifts_to_prefab": {"winter_gift": WINTER, "harvest_gift": HARVEST},
    "gifts": GIFTS,
}

TEXTS = {
    "HOLIDAY_GIFT_WINTER_TITLE": "A winter gift!",
    "HOLIDAY_GIFT_WINTER_TEXT": "The farm folk wish you warm days. Take your present!",
    "HOLIDAY_GIFT_HARVEST_TITLE": "A harvest gift!",
    "HOLIDAY_GIFT_TAKE_BUTTON": "Take",
}


def add_holiday_gift_world(world: Path, files: dict, load):
    """The gifts' settings and their texts, and the gifts taken by the
    world's player (so by the players begun from his farm after this)."""
    held(world, files, load, "endpoints/game_settings.php")["holiday_gift_config"] = copy.deepcopy(CONFIG)
    texts = held_texts(world, files, load)
    for key, text in TEXTS.items():
        texts.setdefault(key, text)
    held(world, files, load, "flags/data.json")["profile"]["holiday"] = taken_all()


def taken_all() -> dict:
    """The profile's "holiday" of a player who took every gift."""
    return {gift["gift_id"]: 1 for gift in GIFTS}


# --- the bodies -----------------------------------------------------------------
# A parchment card with a bow on its rim and a ribbon: the title and the wish over a row of
# three cells (an item's icon over its count) and the green take button. The
# body finds its parts by name; the look's text layouts place the title and
# the wish.
def rect(x, y, w, h):
    return {"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "pivot": [0.5, 0.5],
            "anchoredPosition": [x, y], "sizeDelta": [w, h]}


def text(name, x, y, w, h, size, colour):
    return {"name": name, "components": ["RectTransform", "Text"], "rect": rect(x, y, w, h),
            "text": {"fontSize": size, "color": colour, "alignment": "MiddleCenter",
                     "resizeTextForBestFit": True, "resizeTextMinSize": size // 2, "resizeTextMaxSize": size,
                     "raycastTarget": False}}


def image(name, x, y, w, h, colour, children=None):
    node = {"name": name, "components": ["RectTransform", "Image"], "rect": rect(x, y, w, h),
            "image": {"color": colour, "raycastTarget": False}}
    if children:
        node["children"] = children
    return node


def cell(index, x):
    return {"name": f"Bonus{index}", "components": ["RectTransform"], "rect": rect(x, -40, 220, 240),
            "children": [image("Frame", 0, 10, 200, 220, [0.93, 0.84, 0.66, 1]),
                         {"name": "Icon", "components": ["RectTransform", "Image"], "rect": rect(0, 30, 150, 150),
                          "image": {"color": [1, 1, 1, 1], "raycastTarget": False, "preserveAspect": True}},
                         text("Count", 0, -75, 200, 56, 40, [0.30, 0.19, 0.09, 1])]}


def body_template(name, paper, ribbon):
    ink = [0.30, 0.19, 0.09, 1]
    return {"name": name, "components": ["RectTransform", "HolidayGiftWindowPrefabUIBehaviour"],
            "rect": rect(0, 0, 1100, 820),
            "children": [
                {"name": "MainPanel", "components": ["RectTransform"], "rect": rect(0, 0, 1100, 820),
                 "children": [
                     {"name": "ContentPanel", "components": ["RectTransform"], "rect": rect(0, 0, 1100, 820),
                      "children": [
                          image("Rim", 0, 0, 1100, 820, ribbon),
                          image("Paper", 0, 0, 1060, 780, paper),
                          image("RibbonAcross", 0, 110, 1060, 24, ribbon),
                          image("BowLeft", -60, 372, 110, 56, ribbon),
                          image("BowRight", 60, 372, 110, 56, ribbon),
                          image("Knot", 0, 372, 44, 70, ribbon),
                          text("Text0", 0, 300, 900, 90, 64, ink),
                          text("Text1", 0, 190, 900, 110, 38, ink),
                          cell(0, -260), cell(1, 0), cell(2, 260),
                          {"name": "TakeButton", "components": ["RectTransform", "Image", "Button"],
                           "rect": rect(0, -300, 360, 110), "image": {"color": [0.40, 0.74, 0.24, 1]},
                           "children": [text("Text2", 0, 0, 320, 90, 48, [1, 1, 1, 1])]},
                      ]},
                 ]},
            ]}


def holiday_gift_files(src: Path):
    base = src / BUNDLE
    bodies = {WINTER: body_template(WINTER, [0.98, 0.95, 0.88, 1], [0.78, 0.16, 0.18, 1]),
              HARVEST: body_template(HARVEST, [0.98, 0.92, 0.78, 1], [0.86, 0.55, 0.12, 1])}
    out = {base / f"Prefabs/{name}.prefab": (json.dumps(tree, indent=2) + "\n").encode() for name, tree in bodies.items()}
    out[base / "TextAssets/check_bundle.txt"] = b'{"check":"SUCCESS"}'
    return out
