"""The random offer: the pop-up that greets a player once a run with one of
the bank's discounted target offers or target packs, picked at random.

The game settings carry its two layouts ("offer_random_ui_config"): a
meadow card, and a sunset card with a badge ("discount") and a wider card
for an offer of two or more items ("offer_big"), its first item large and a
plus after it. Every layout places every part of the window: a record a
layout leaves out moves its part to its anchor. The start packs
("offer_random_start_pack_id_list") get their own description. The settings
show it from level 23, once an hour at most: above the world's other
players (the advanced player is at 21, holly at 22), whose farms open quiet
as the tests expect them; a player who levels up to it is greeted on his
next start. "linden" is the world's farm at level 23 with neither a timed
offer nor a timed pack, so his farm opens on the random offer. The offers and packs it picks from are
the bank's (bank_content.py: the offers with a discount, the packs). The
pictures are the layouts' window backgrounds, drawn here."""
import copy
import json
from pathlib import Path

from held_files import held, held_texts

SETTINGS = {"random_offer_show_level": 23, "random_offer_show_interval": 3600}

START_PACK_IDS = ["promo_ruby_1"]

# The player the random offer greets: the world's farm at its level.
PLAYER_NAME = "linden"
PLAYER_UID = "100074"
PLAYER_TEMPLATE = "linden_player"
PLAYER_FARM_NAME = "Linden Row"
PLAYER_LEVEL = SETTINGS["random_offer_show_level"]
PLAYER_SHOWS = (f"{PLAYER_FARM_NAME}: the world's farm at level {PLAYER_LEVEL} with no timed offer or pack, so the "
                "farm opens on the random offer, one of the bank's discounted offers in one of its two layouts")

TEXTS = {
    "OFFER_RANDOM_WINDOW_DESCRIPTION": "A special offer picked just for you. Grab it while it lasts!",
    "OFFER_RANDOM_WINDOW_DESCRIPTION_START_PACK": "Everything a young farm needs to get going, at a friendly price!",
}

INK = "#4A2E12"


def slots(xs, size, first=None):
    """One row of item slots at `xs`, each with its card (the first one's
    own when given): the slot's record skins the card, and the layout's
    item background record, applied after it, leaves the picture alone."""
    row = []
    for n, x in enumerate(xs):
        entry = {"pos": [x, 0], "size": size, "sprite": "offer_random_item"}
        if n == 0 and first:
            entry.update(first)
        row.append(entry)
    return row


# The item rows of a normal card: one to four slots, centred.
ROWS = {
    "1": slots([0], [240, 260]),
    "2": slots([-135, 135], [240, 260]),
    "3": slots([-260, 0, 260], [240, 260]),
    "4": slots([-375, -125, 125, 375], [230, 250]),
}

COUNT_TEXT = {"pos": [0, -80], "size": [210, 62], "font_size": 44, "color_text": "#FFFFFF",
              "color_stroke": INK, "stroke_size": 3}

MEADOW = {
    "background_image": {"pos": [0, 0], "size": [1100, 720], "sprite": "offer_random_meadow"},
    "title_panel": {"pos": [0, 330], "size": [760, 130], "sprite": "offer_random_ribbon_green"},
    "title_text": {"pos": [0, 10], "size": [620, 84], "font_size": 56, "color_text": "#FFFFFF",
                   "color_stroke": "#2E5A1C", "stroke_size": 3},
    "description_text": {"pos": [0, 205], "size": [940, 80], "font_size": 34, "color_text": INK},
    "buy_button": {"pos": [0, -282], "size": [380, 110]},
    "buy_button_text": {"font_size": 48},
    "close_button": {"pos": [515, 325], "size": [96, 96]},
    "items": {
        "background_image": {"pos": [0, 0]},
        "count_text": COUNT_TEXT,
        "pack": ROWS,
        "offer": ROWS,
    },
}

# The big card: the first item large on the left, a plus, the rest after.
BIG_ROWS = {
    "1": slots([0], [240, 260]),
    "2": slots([-290, 80], [240, 260], {"size": [320, 330], "sprite": "offer_random_item_big"}),
    "3": slots([-290, 80, 330], [240, 260], {"size": [320, 330], "sprite": "offer_random_item_big"}),
    "4": slots([-330, 10, 230, 450], [210, 240], {"size": [300, 320], "sprite": "offer_random_item_big"}),
}

SUNSET = {
    "background_image": {"pos": [0, 0], "size": [1100, 720], "sprite": "offer_random_sunset"},
    # The ribbon tucked behind the card's top edge.
    "title_panel": {"pos": [0, 405], "size": [800, 140], "sprite": "offer_random_ribbon_gold", "under": 1},
    "title_text": {"pos": [0, 14], "size": [640, 84], "font_size": 58, "color_text": "#FFFFFF",
                   "color_stroke": "#8A4A0A", "stroke_size": 3},
    "description_text": {"pos": [0, 250], "size": [760, 80], "font_size": 34, "color_text": "#4A1E08"},
    "buy_button": {"pos": [0, -290], "size": [400, 116]},
    "close_button": {"pos": [560, 330], "size": [96, 96]},
    "discount": {
        # The badge on the card's top left corner, clear of the close button.
        "mask": {"pos": [-470, 285], "size": [230, 150], "sprite": "offer_random_badge_frame"},
        "panel": {"pos": [0, 0], "size": [210, 130]},
        "image": {"pos": [0, 0], "size": [200, 120], "sprite": "offer_random_badge"},
        "text": {"pos": [0, 2], "size": [170, 72], "font_size": 46, "color_text": "#FFFFFF",
                 "color_stroke": "#7A1020", "stroke_size": 3},
    },
    "items": {
        "background_image": {"pos": [0, 0]},
        "count_text": COUNT_TEXT,
        "count_text_offer_big": COUNT_TEXT,
        "count_text_offer_big_first": {"pos": [0, -100], "size": [280, 76], "font_size": 58,
                                       "color_text": "#FFF4A0", "color_stroke": INK, "stroke_size": 4},
        "pack": ROWS,
        "offer": BIG_ROWS,
    },
    "offer_big": {
        "background_image": {"pos": [0, 0], "size": [1240, 740], "sprite": "offer_random_big"},
        "plus_image": {"pos": [-85, 0], "size": [90, 90], "sprite": "offer_random_plus"},
        "discount_mask_offer_big": {"pos": [-540, 290], "size": [230, 150], "sprite": "offer_random_badge_frame"},
    },
}

LAYOUTS = [MEADOW, SUNSET]


def add_offer_random_world(world: Path, files: dict, load):
    """The layouts, the start packs, the settings and the texts."""
    settings = held(world, files, load, "endpoints/game_settings.php")
    settings["offer_random_ui_config"] = copy.deepcopy(LAYOUTS)
    settings["offer_random_start_pack_id_list"] = list(START_PACK_IDS)
    settings.setdefault("settings", {}).update(SETTINGS)
    texts = held_texts(world, files, load)
    for key, text in TEXTS.items():
        texts.setdefault(key, text)


# --- pictures ---------------------------------------------------------------
# Drawn at a quarter of their size on screen; each layout stretches its own.

def add_offer_random_player(world: Path, files: dict, current, level_profile, levels: dict):
    """The random offer's player: the world's farm at the offer's level,
    his own uid and name."""
    template = world / PLAYER_TEMPLATE
    data = copy.deepcopy(current("flags/data.json"))
    profile = data["profile"]
    profile["uid"] = PLAYER_UID
    level_profile(profile, levels, PLAYER_LEVEL)
    settings = json.loads(profile.get("settings") or "{}")
    settings["farm_name"] = PLAYER_FARM_NAME
    profile["settings"] = json.dumps(settings, separators=(",", ":"))
    files[template / "flags/data.json"] = data
    sync = copy.deepcopy(current("commands/Sync/start.json"))
    for key in ("uid", "exp", "exp_max", "level"):
        sync["profile"][key] = profile[key]
    files[template / "commands/Sync/start.json"] = sync
    files[template / "commands/Sklad/get_sklad.json"] = copy.deepcopy(current("commands/Sklad/get_sklad.json"))
    files[template / "endpoints/get_user.php"] = {"uid": PLAYER_UID, "farm_name": PLAYER_FARM_NAME,
                                                  "level": PLAYER_LEVEL}


def card(Canvas, w, h, sky, ground, rim):
    c = Canvas(w, h)
    c.round_rect(0, 0, w, h, 14, rim)
    c.round_rect(4, 4, w - 8, h - 8, 11, sky)
    # Rolling hills along the bottom and a sun or a haze in the sky.
    c.ellipse(w * 0.25, h + 10, w * 0.45, h * 0.42, ground[0])
    c.ellipse(w * 0.8, h + 16, w * 0.5, h * 0.36, ground[1])
    c.round_rect(12, int(h * 0.30), w - 24, int(h * 0.46), 10, (255, 250, 236, 150))
    return c


def meadow(Canvas):
    c = card(Canvas, 276, 180, (150, 206, 240, 255), [(110, 178, 80, 255), (92, 160, 66, 255)],
             (120, 78, 40, 255))
    for x, y in ((30, 22), (60, 30), (240, 26)):
        c.ellipse(x, y, 10, 5, (255, 255, 255, 220))
    return c


def sunset(Canvas, w=276, h=180):
    c = card(Canvas, w, h, (246, 168, 96, 255), [(160, 96, 60, 255), (136, 78, 52, 255)], (110, 52, 30, 255))
    c.ellipse(w * 0.82, h * 0.2, 16, 16, (255, 226, 120, 255))
    return c


def ribbon(Canvas, colour, dark):
    c = Canvas(190, 34)
    c.polygon([(0, 6), (22, 6), (22, 30), (10, 30), (16, 18)], dark)
    c.polygon([(190, 6), (168, 6), (168, 30), (180, 30), (174, 18)], dark)
    c.round_rect(14, 0, 162, 28, 6, colour)
    c.rect(14, 22, 162, 3, dark)
    return c


def item_card(Canvas, big=False):
    c = Canvas(60, 66)
    c.round_rect(0, 0, 60, 66, 10, (150, 96, 48, 255) if not big else (200, 140, 30, 255))
    c.round_rect(3, 3, 54, 60, 8, (248, 234, 200, 255) if not big else (255, 240, 180, 255))
    c.round_rect(4, 40, 52, 22, 6, (140, 96, 56, 255))
    return c


def plus(Canvas):
    c = Canvas(32, 32)
    c.ellipse(16, 16, 15, 15, (255, 255, 255, 255))
    c.ellipse(16, 16, 13, 13, (80, 170, 60, 255))
    c.rect(7, 13, 18, 6, (255, 255, 255, 255))
    c.rect(13, 7, 6, 18, (255, 255, 255, 255))
    return c


def badge(Canvas):
    c = Canvas(64, 40)
    c.polygon([(0, 4), (64, 4), (56, 20), (64, 36), (0, 36), (8, 20)], (214, 40, 70, 255))
    c.rect(8, 8, 48, 3, (255, 120, 140, 255))
    return c


def badge_frame(Canvas):
    c = Canvas(58, 38)
    c.round_rect(0, 0, 58, 38, 8, (250, 206, 70, 255))
    c.round_rect(3, 3, 52, 32, 6, (255, 236, 150, 255))
    return c


def offer_random_files(src: Path, Canvas) -> dict:
    """The layouts' window backgrounds, in the farm's start bundle."""
    folder = src / "farm_start/Images/WindowBackgrounds"
    pictures = {
        "offer_random_meadow": meadow(Canvas),
        "offer_random_sunset": sunset(Canvas),
        "offer_random_big": sunset(Canvas, 310, 186),
        "offer_random_ribbon_green": ribbon(Canvas, (86, 168, 64, 255), (54, 116, 40, 255)),
        "offer_random_ribbon_gold": ribbon(Canvas, (200, 120, 20, 255), (150, 80, 10, 255)),
        "offer_random_item": item_card(Canvas),
        "offer_random_item_big": item_card(Canvas, True),
        "offer_random_plus": plus(Canvas),
        "offer_random_badge": badge(Canvas),
        "offer_random_badge_frame": badge_frame(Canvas),
    }
    return {folder / f"{name}.png": canvas.png() for name, canvas in pictures.items()}
