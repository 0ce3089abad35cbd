"""The sanctuary keeper's orders in the default world: the stand-in's
slots and their orders (rules.json's "sanctuary_orders"), the keeper's
settings beside the animals' ("sanctuary"."leo_settings": three slots, the
cancel's wait and the speed-up's rubies), the order windows' timings in
"sanctuary_data" and their texts.

The first deal fills the three slots with the list's first three orders;
the third waits "first_wait" seconds. A delivered slot is dealt the list's
next order at once; a cancelled one a new order that waits the cancel
period. The orders ask for farm goods and pay coins, experience and, all
but one, a card of the world's animals.
"""
import copy
from pathlib import Path

from held_files import held, held_texts

LEO_SETTINGS = {"slots": 3, "cancel_period": 600, "speedup": 5}

ORDERS = {
    "first_wait": 1800,
    "orders": [
        {"bonus": {"giraffe": 1, "xp": 12, "coins": 40},
         "list": [{"sname": "material_wheat", "amount": 3}, {"sname": "material_egg", "amount": 2}]},
        {"bonus": {"coins": 60, "exp": 15, "zebra": 1},
         "list": [{"sname": "material_corn", "amount": 4}]},
        {"bonus": {"xp": 20, "coins": 80, "fox": 2},
         "list": [{"sname": "material_wheat", "amount": 5}, {"sname": "material_corn", "amount": 2},
                  {"sname": "material_egg", "amount": 1}]},
        {"bonus": {"coins": 30, "xp": 10},
         "list": [{"sname": "material_egg", "amount": 3}]},
        {"bonus": {"coins": 50, "xp": 14, "panda": 1},
         "list": [{"sname": "material_corn", "amount": 3}, {"sname": "material_wheat", "amount": 2}]},
    ],
}

# "sanctuary_data"."complete_order_animation_params": the card's flight.
ANIMATION = {
    "animation_time_xp_coins_fly_to_interface": 0.75,
    "animation_time_card_fly_to_center": 0.75,
    "animation_time_card_change": 0.5,
    "animation_time_card_pause": 1,
    "animation_time_card_fly_to_interface": 0.75,
    "animation_time_shadow_remove": 0.3,
    "animation_time_order_change": 0.3,
    "animation_card_particle_scale": 130,
}

TEXTS = {
    "SANCTUARY_ORDERS_WINDOW_TITLE": "Leo's orders",
    "SANCTUARY_ORDERS_WINDOW_WAIT_TEXT": "A new order comes in",
    "WINDOW_REWARD_PANEL_TEXT": "Reward",
    "ORDER_SHIP_SPEEDUP_WINDOW_SPEEDUP_BUTTON_TEXT": "Hurry",
    "SANCTUARY_ORDERS_BUY_AND_COMPLETE_WINDOW_TITLE": "Goods are missing",
    "BUY_AND_COMPLETE_WINDOW_DESC": "Buy what is missing and deliver the order",
    "BUY_AND_COMPLETE_WINDOW_BUY_BUTTON": "Buy and deliver",
    "SANCTUARY_ORDERS_WINDOW_DELIVER": "Deliver",
    "SANCTUARY_ORDERS_WINDOW_CANCEL": "Cancel",
}


def add_sanctuary_orders_world(world: Path, files: dict, load):
    """The stand-in's keeper slots, the windows' timings and the texts."""
    rules = files.setdefault(world / "rules.json", {})
    rules.setdefault("sanctuary", {})["leo_settings"] = copy.deepcopy(LEO_SETTINGS)
    rules["sanctuary_orders"] = copy.deepcopy(ORDERS)
    settings = held(world, files, load, "endpoints/game_settings.php")
    settings.setdefault("sanctuary_data", {})["complete_order_animation_params"] = copy.deepcopy(ANIMATION)
    texts = held_texts(world, files, load)
    for key, text in TEXTS.items():
        texts.setdefault(key, text)


# --- our own pictures -----------------------------------------------------------

BUNDLE = "sanctuary_island"


def _card_back(Canvas):
    """The unknown card: a green back with a paw print in a gold ring."""
    c = Canvas(100, 140)
    c.round_rect(0, 0, 100, 140, 10, (120, 78, 40, 255))
    c.round_rect(5, 5, 90, 130, 8, (62, 128, 74, 255))
    c.round_rect(11, 11, 78, 118, 6, (84, 156, 92, 255))
    c.shape(lambda px, py: 26 <= ((px - 50) ** 2 + (py - 70) ** 2) ** 0.5 <= 31, (236, 196, 90, 255))
    c.ellipse(50, 80, 13, 11, (250, 240, 210, 255))
    for x, y in ((34, 62), (44, 54), (56, 54), (66, 62)):
        c.ellipse(x, y, 5, 6, (250, 240, 210, 255))
    return c


def sanctuary_orders_files(src: Path, Canvas):
    """The card back in the island's bundle, and as the reward's icon."""
    back = _card_back(Canvas).png()
    return {src / BUNDLE / "Images/Sanctuary/wildanimal_card.png": back,
            src / "farm_icons/Images/Icons/wildanimal_card.png": back}
