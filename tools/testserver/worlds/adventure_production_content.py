"""The default adventure's workshop: a production building (template type 4)
that the player repairs in two stages with items from the backpack and that
then crafts in three slots.

Its recipes show each rule of the recipe tables: a rope of 60 s that gives
itself, tools that may be made twice on an island, a lamp kept for the crate
quest, a snack that gives energy (no self reward, no speed-up) and a basket
whose "reward_self" false leaves only the shells it lists. The workshop
stands south of the start beside the tumbledown hut, under the fog until a
clear reaches it: anything tapped stops a clear's spread, and the ground
the start and the first taps clear stays free of it.
"""

WORKSHOP = "workshop"
WORKSHOP_SPOT = [-2.5, -6.0]
SLOTS = 3

RECIPE_ROPE = "adv_rope"
RECIPE_TOOLS = "adv_tools"
RECIPE_LAMP = "adv_lamp"
RECIPE_SNACK = "adv_snack"
RECIPE_BASKET = "adv_basket"
TOOLS_LIMIT = 2
LAMP_QUEST = "quest_crate"


def recipes():
    return [
        {"id": RECIPE_ROPE, "time": 60, "need": [{"sname": "adv_wood", "amount": 1}]},
        {"id": RECIPE_TOOLS, "time": 30, "limit": TOOLS_LIMIT, "need": [{"sname": "adv_plank", "amount": 1}]},
        {"id": RECIPE_LAMP, "time": 120, "unlock_quest_id": LAMP_QUEST},
        {"id": RECIPE_SNACK, "time": 45, "reward": [{"sname": "energy", "amount": 10}]},
        {"id": RECIPE_BASKET, "time": 90, "reward_self": False, "reward": [{"sname": "adv_shell", "amount": 2}]},
    ]


def templates():
    """Two repair stages, then "repaired", which shows "production" while it works."""
    return [{"id": WORKSHOP, "type": 4, "label": "Workshop", "state": "ruin",
             "craft_slots_amount": SLOTS, "craft_products_list": recipes(),
             "states": {
                 "ruin": {"sprite": "adv_crate_sealed", "next": "frame",
                          "need": [{"sname": "adv_wood", "amount": 2}],
                          "ui": {"window_title_text": "ADVENTURE_WORKSHOP_TITLE",
                                 "window_description_text": "ADVENTURE_WORKSHOP_REPAIR",
                                 "window_button_text": "ADVENTURE_WORKSHOP_BUILD"}},
                 "frame": {"sprite": "adv_crate_opened", "next": "repaired",
                           "need": [{"sname": "adv_plank", "amount": 1}],
                           "ui": {"window_title_text": "ADVENTURE_WORKSHOP_TITLE",
                                  "window_description_text": "ADVENTURE_WORKSHOP_REPAIR",
                                  "window_button_text": "ADVENTURE_WORKSHOP_BUILD"}},
                 "repaired": {"sprite": "adv_crate_opened", "next": ""},
                 "production": {"sprite": "adv_crate_opened", "next": ""},
             }}]


def objects():
    return [{"id": f"{WORKSHOP}_1", "template": WORKSHOP, "position": list(WORKSHOP_SPOT), "rotation": False}]


TEXTS = {
    "ADVENTURE_WORKSHOP_TITLE": "Workshop",
    "ADVENTURE_WORKSHOP_REPAIR": "Bring what the workshop needs to mend it",
    "ADVENTURE_WORKSHOP_BUILD": "Mend",
}


def add_adventure_production_world(world, files, load):
    """The workshop's window texts."""
    from held_files import held_texts
    held_texts(world, files, load).update(TEXTS)
