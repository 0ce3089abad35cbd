"""The default adventure's workshop: a production building (template type 4)
that the player repairs in two stages with items from the backpack and that
then crafts in three slots.

Its recipes show each rule of the recipe tables: a rope of 60 s that gives
itself, tools that may be made twice on an island, a lamp kept for the crate
quest, a snack that gives energy (no self reward, no speed-up) and a basket
whose "reward_self" false leaves only the shells it lists. The workshop
stands on the north meadow by the birches, clear of the fog from the start
and reached across it: anything tappable inside the start's first look
stops that look and would leave the stones, the driftwood and the bushes
behind it under the fog. Its pictures (a ruin, a timber frame, the mended workshop and
the same with smoke from its chimney) are drawn here; its products' are drawn
with the other item icons.
"""

WORKSHOP = "workshop"
WORKSHOP_SPOT = [2.5, 6.5]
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
                 "ruin": {"sprite": "adv_workshop_ruin", "next": "frame",
                          "need": [{"sname": "adv_wood", "amount": 2}],
                          "ui": {"window_title_text": "ADVENTURE_WORKSHOP_TITLE",
                                 "window_description_text": "ADVENTURE_WORKSHOP_REPAIR",
                                 "window_button_text": "ADVENTURE_WORKSHOP_BUILD"}},
                 "frame": {"sprite": "adv_workshop_frame", "next": "repaired",
                           "need": [{"sname": "adv_plank", "amount": 1}],
                           "ui": {"window_title_text": "ADVENTURE_WORKSHOP_TITLE",
                                  "window_description_text": "ADVENTURE_WORKSHOP_REPAIR",
                                  "window_button_text": "ADVENTURE_WORKSHOP_BUILD"}},
                 "repaired": {"sprite": "adv_workshop_repaired", "next": ""},
                 "production": {"sprite": "adv_workshop_production", "next": ""},
             }}]


def objects():
    return [{"id": f"{WORKSHOP}_1", "template": WORKSHOP, "position": list(WORKSHOP_SPOT), "rotation": False}]


TEXTS = {
    "ADVENTURE_WORKSHOP_TITLE": "Workshop",
    "ADVENTURE_PRODUCTION_TITLE": "Workshop",
    "ADVENTURE_PRODUCTION_RECIPES": "Recipes",
    "ADVENTURE_PRODUCTION_SLOTS": "In the workshop",
    "ADVENTURE_PRODUCTION_START": "Make",
    "ADVENTURE_PRODUCTION_READY": "Ready: tap to take",
    "ADVENTURE_PRODUCTION_WAITING": "Waiting",
    "ADVENTURE_PRODUCTION_EMPTY": "Free slot",
    "ADVENTURE_PRODUCTION_SPEEDUP": "Finish now",
    "ADVENTURE_PRODUCTION_LIMIT": "Made {0} of {1}",
    "ADVENTURE_PRODUCTION_LIMIT_REACHED": "No more on this island",
    "ADVENTURE_PRODUCTION_LOCKED": "Opens with a quest",
    "ADVENTURE_PRODUCTION_NO_SLOT": "Every slot is busy",
    "ADVENTURE_PRODUCTION_MISSING": "Not enough to make it",
    "ADVENTURE_PRODUCTION_REFUSED": "The workshop could not start it",
    "ADVENTURE_PRODUCTION_NO_RUBIES": "Not enough rubies",
    "adv_rope": "Rope",
    "adv_tools": "Tools",
    "adv_lamp": "Lamp",
    "adv_snack": "Snack",
    "adv_basket": "Basket",
    # The items the island's repairs and recipes ask for, named where a
    # need is shown.
    "adv_wood": "Wood",
    "adv_plank": "Plank",
    "adv_stone": "Stone",
    "adv_axe": "Axe",
    "ADVENTURE_WORKSHOP_REPAIR": "Bring what the workshop needs to mend it",
    "ADVENTURE_WORKSHOP_BUILD": "Mend",
}


ISLANDS = None  # every island shares the default adventure
OBJECTS_ATLAS = "adventure_objects"


def _workshop(C, stage):
    """The workshop in its four looks: 0 a ruin, 1 a timber frame, 2 mended,
    3 mended and working, smoke over the chimney."""
    shadow = (0, 0, 0, 60)
    wood = (176, 122, 66, 255)
    dark = (104, 68, 36, 255)
    stone = (148, 146, 150, 255)
    roof = (70, 110, 150, 255)
    c = C(72, 64)
    c.ellipse(36, 60, 32, 4, shadow)
    if stage == 0:
        for (x, y, w, h) in ((8, 46, 18, 12), (30, 40, 10, 18), (44, 50, 20, 8)):
            c.rect(x, y, w, h, stone)
        c.polygon([(12, 46), (40, 30), (44, 34), (16, 48)], dark)
        c.polygon([(46, 50), (62, 38), (64, 42), (50, 52)], wood)
        return c
    for x in (8, 34, 60):
        c.rect(x, 26, 5, 32, dark)
    c.rect(8, 24, 57, 4, dark)
    if stage == 1:
        c.polygon([(6, 26), (36, 8), (66, 26), (60, 26), (36, 13), (12, 26)], dark)
        c.rect(13, 52, 21, 6, wood)
        return c
    c.rect(10, 28, 52, 30, wood)
    for y in (36, 44, 52):
        c.rect(10, y, 52, 1, dark)
    c.polygon([(4, 28), (36, 6), (68, 28)], roof)
    c.rect(50, 6, 7, 14, stone)
    c.rect(28, 40, 14, 18, dark)
    c.rect(14, 34, 9, 8, (250, 220, 120, 255) if stage == 3 else (60, 70, 90, 255))
    c.rect(50, 34, 9, 8, (250, 220, 120, 255) if stage == 3 else (60, 70, 90, 255))
    if stage == 3:
        for (x, y, r) in ((54, 3, 3), (58, 0, 2)):
            c.ellipse(x, y, r, r, (225, 225, 230, 200))
    return c


def adventure_pictures(canvas_class):
    """The workshop's looks, in every island's objects atlas; its products'
    icons are drawn with the other item icons (draw_icons.WORKSHOP_PRODUCTS)."""
    from adventure_bundles_content import add_pictures
    pictures = {f"adv_workshop_{name}": _workshop(canvas_class, stage)
                for stage, name in enumerate(("ruin", "frame", "repaired", "production"))}
    add_pictures(ISLANDS, OBJECTS_ATLAS, pictures)


def sprite_names():
    return {state["sprite"] for template in templates() for state in template["states"].values()}


def add_adventure_production_world(world, files, load):
    """The workshop's window texts."""
    from held_files import held_texts
    held_texts(world, files, load).update(TEXTS)
