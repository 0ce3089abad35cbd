"""The taken sanctuary animals' orders in the default world.

The stand-in's rules (rules.json "sanctuary"): each animal's cycle of orders
("animal_orders"."<card>": the goods it asks for and the rewards it pays,
pinecones first) and its order settings ("animals_settings"."orders_period":
the rubies that end a wait and the wait in hours before its next order).
The game settings' "sanctuary_data"."complete_order_animation_params" gives
the rewards' flight time. The orders window lays out its own body; its
pictures are the animals' portraits "wildanimal_<card>_order" (folder
"Sanctuary" of the bundle "sanctuary_island") and the pinecone's icon
(farm_icons), drawn here, beside the window's texts.
"""
import copy
from pathlib import Path

from held_files import held, held_texts

BUNDLE = "sanctuary_island"

ANIMALS = ("zebra", "giraffe", "fox", "panda")

ORDER_SETTINGS = {
    "zebra": {"speedup": 5, "period": 1},
    "giraffe": {"speedup": 6, "period": 2},
    "fox": {"speedup": 8, "period": 2},
    "panda": {"speedup": 10, "period": 3},
}


def _goods(*pairs):
    return [{"sname": sname, "amount": amount} for sname, amount in pairs]


# Every animal's orders in turn; each pays pinecones, most coins and
# experience, some an item besides.
ANIMAL_ORDERS = {
    "zebra": [
        {"order": _goods(("material_wheat", 3)),
         "bonus": {"exp": 10, "material_nail": 1, "coins": 40, "pinecone": 2}},
        {"order": _goods(("material_corn", 2), ("material_wheat", 2)), "bonus": {"pinecone": 3, "coins": 50, "exp": 12}},
    ],
    "giraffe": [
        {"order": _goods(("material_corn", 3), ("material_egg", 1)), "bonus": {"coins": 60, "pinecone": 3, "exp": 14}},
        {"order": _goods(("recipe_bread", 1)), "bonus": {"pinecone": 4, "exp": 16}},
    ],
    "fox": [
        {"order": _goods(("material_egg", 2), ("material_milk", 1)), "bonus": {"pinecone": 4, "coins": 80, "exp": 18}},
        {"order": _goods(("recipe_cookie", 1), ("material_egg", 2)),
         "bonus": {"material_plank": 1, "exp": 20, "coins": 90, "pinecone": 5}},
    ],
    "panda": [
        {"order": _goods(("material_milk", 2), ("recipe_bread", 1)), "bonus": {"pinecone": 5, "coins": 100, "exp": 24}},
        {"order": _goods(("material_wheat", 4), ("material_corn", 4), ("material_egg", 2)),
         "bonus": {"coins": 120, "pinecone": 6, "exp": 28}},
    ],
}

# The rewards' flight to the HUD, seconds.
ANIMATION_PARAMS = {"animal_order_animation_time_xp_coins_fly_to_interface": 1.1}

TEXTS = {
    "SANCTUARY_ORDERS_WINDOW_WAIT_TEXT": "Next order in",
    "WINDOW_REWARD_PANEL_TEXT": "Reward",
    "ORDER_SHIP_SPEEDUP_WINDOW_SPEEDUP_BUTTON_TEXT": "Speed up",
    "BUY_AND_COMPLETE_WINDOW_DESC": "Buy the missing goods and deliver the order?",
    "BUY_AND_COMPLETE_WINDOW_BUY_BUTTON": "Buy and deliver",
    "SANCTUARY_ANIMAL_ORDERS_WINDOW_DELIVER": "Deliver",
    "SANCTUARY_ANIMAL_ORDERS_WINDOW_CANCEL": "Another one",
    "wildanimal_zebra": "Zebra",
    "wildanimal_giraffe": "Giraffe",
    "wildanimal_fox": "Fox",
    "wildanimal_panda": "Panda",
}


def add_sanctuary_animal_orders_world(world: Path, files: dict, load):
    """The animals' orders and settings in the stand-in's rules, the flight
    time in the game settings and the window's texts; after the sanctuary's
    own content, whose records this completes."""
    rules = files.setdefault(world / "rules.json", {}).setdefault("sanctuary", {})
    settings = rules.setdefault("animals_settings", {})
    settings["orders_period"] = copy.deepcopy(ORDER_SETTINGS)
    rules["animal_orders"] = copy.deepcopy(ANIMAL_ORDERS)
    game = held(world, files, load, "endpoints/game_settings.php")
    data = game.setdefault("sanctuary_data", {})
    data.setdefault("complete_order_animation_params", {}).update(ANIMATION_PARAMS)
    texts = held_texts(world, files, load)
    for key, text in TEXTS.items():
        texts.setdefault(key, text)


# --- our own pictures: each animal's head in a round frame --------------------

SIZE = 256
FRAME = (150, 100, 52, 255)
BACK = (206, 232, 190, 255)
BLACK = (40, 36, 34, 255)
WHITE = (250, 248, 244, 255)


def _frame(Canvas):
    c = Canvas(SIZE, SIZE)
    c.ellipse(128, 128, 126, 126, FRAME)
    c.ellipse(128, 128, 116, 116, BACK)
    c.ellipse(128, 214, 92, 26, (150, 196, 120, 255))
    return c


def _eyes(c, y, gap, colour=BLACK):
    for x in (128 - gap, 128 + gap):
        c.ellipse(x, y, 9, 10, WHITE)
        c.ellipse(x, y + 1, 5, 6, colour)


def _zebra(Canvas):
    c = _frame(Canvas)
    for x in (92, 164):
        c.polygon([(x - 14, 70), (x + 14, 70), (x, 30)], WHITE)
    c.rect(112, 40, 32, 24, BLACK)
    c.ellipse(128, 124, 58, 66, WHITE)
    for y in (80, 102, 146):
        c.rect(74, y, 26, 8, BLACK)
        c.rect(156, y, 26, 8, BLACK)
    c.rect(116, 66, 24, 8, BLACK)
    c.ellipse(128, 172, 40, 28, (70, 66, 64, 255))
    c.ellipse(114, 172, 6, 5, BLACK)
    c.ellipse(142, 172, 6, 5, BLACK)
    _eyes(c, 118, 26)
    return c


def _giraffe(Canvas):
    c = _frame(Canvas)
    yellow, spot = (240, 196, 84, 255), (176, 108, 44, 255)
    c.rect(104, 150, 48, 90, yellow)
    for x in (108, 148):
        c.rect(x - 3, 34, 6, 30, spot)
        c.ellipse(x, 34, 8, 8, spot)
    c.ellipse(128, 112, 52, 56, yellow)
    for x, y in ((92, 96), (160, 92), (112, 150), (142, 190), (116, 214)):
        c.ellipse(x, y, 11, 9, spot)
    c.ellipse(128, 150, 34, 24, (250, 220, 150, 255))
    c.ellipse(118, 150, 4, 4, spot)
    c.ellipse(138, 150, 4, 4, spot)
    _eyes(c, 106, 24)
    return c


def _fox(Canvas):
    c = _frame(Canvas)
    orange, light = (230, 118, 40, 255), (252, 240, 228, 255)
    for x in (84, 172):
        c.polygon([(x - 24, 96), (x + 24, 96), (x + (12 if x < 128 else -12), 36)], orange)
    c.polygon([(60, 100), (196, 100), (128, 196)], orange)
    c.ellipse(128, 110, 66, 40, orange)
    c.polygon([(70, 126), (128, 126), (128, 190)], light)
    c.polygon([(186, 126), (128, 126), (128, 190)], light)
    c.ellipse(128, 192, 9, 7, BLACK)
    _eyes(c, 112, 28, (90, 56, 20, 255))
    return c


def _panda(Canvas):
    c = _frame(Canvas)
    for x in (82, 174):
        c.ellipse(x, 64, 24, 24, BLACK)
    c.ellipse(128, 128, 70, 64, WHITE)
    for x in (100, 156):
        c.ellipse(x, 122, 20, 24, BLACK)
        c.ellipse(x, 120, 7, 8, WHITE)
        c.ellipse(x + 1, 121, 4, 5, BLACK)
    c.ellipse(128, 160, 14, 10, BLACK)
    c.rect(126, 166, 4, 14, BLACK)
    return c


PORTRAITS = {"zebra": _zebra, "giraffe": _giraffe, "fox": _fox, "panda": _panda}


def _pinecone(Canvas):
    """The sanctuary's currency the orders pay: a brown cone of overlapping
    scales on a short stalk."""
    c = Canvas(128, 128)
    dark, mid, light = (96, 58, 28, 255), (150, 92, 44, 255), (196, 134, 72, 255)
    c.rect(60, 6, 8, 18, (90, 120, 50, 255))
    c.ellipse(64, 70, 38, 52, dark)
    for row, y in enumerate(range(30, 116, 14)):
        half = 30 - abs(row - 3) * 5
        start = 64 - half + (8 if row % 2 else 0)
        for n, x in enumerate(range(start, 64 + half + 1, 17)):
            c.ellipse(x, y, 10, 8, mid if (n + row) % 2 else light)
    return c


def animal_order_files(src: Path, Canvas):
    """The animals' order portraits in the island's bundle, and the pinecone's
    icon among the farm's item icons."""
    base = src / BUNDLE / "Images/Sanctuary"
    out = {base / f"wildanimal_{card}_order.png": draw(Canvas).png() for card, draw in PORTRAITS.items()}
    out[src / "farm_icons/Images/Icons/pinecone.png"] = _pinecone(Canvas).png()
    return out
