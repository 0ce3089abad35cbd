"""What the default adventure's objects give, and the icons those gains fly
with.

`with_rewards(templates)` answers the templates with each state's "reward"
(an array of {"sname", "amount"}) filled from REWARDS where the state has
none of its own: the island's palms and logs give wood, its boulders and loose stones stone,
its bushes a little experience and its chest coins. The client flies each
gain from the object to the HUD (one icon per unit up to the item's slice
count) and puts it into the backpack.

`adventure_pictures` adds the icons of the island's reward items to every
island's objects atlas, where the client finds an item's icon on the island
(the dropped icon on the map and the flying one over the HUD).
"""

# (template id, state id) -> the state's reward.
REWARDS = {
    ("tree_palm", "tall"): [{"sname": "adv_wood", "amount": 3}],
    ("log_pile", "pile"): [{"sname": "adv_wood", "amount": 2}],
    ("stone_big", "whole"): [{"sname": "adv_stone", "amount": 2}],
    # The bomb's loose stones: a blast that clears them flies their stone home.
    ("stone_loose", "heap"): [{"sname": "adv_stone", "amount": 1}],
    ("bush_small", "grown"): [{"sname": "xp", "amount": 1}],
    ("chest_wooden", "closed"): [{"sname": "coins", "amount": 5}, {"sname": "xp", "amount": 2}],
}


def with_rewards(templates):
    for template in templates:
        for state_id, state in template.get("states", {}).items():
            reward = REWARDS.get((template.get("id"), state_id))
            if reward is not None and "reward" not in state:
                state["reward"] = [dict(item) for item in reward]
    return templates


def _wood(i):
    # three logs stacked, their cut ends showing rings
    for x, y in ((10, 34), (30, 34), (20, 16)):
        i.round_rect(x, y, 24, 16, 6, (170, 110, 60))
        i.ellipse(x + 6, y + 8, 5, 6, (230, 190, 130), rim=1)
        i.ellipse(x + 6, y + 8, 2, 3, (170, 120, 70), rim=0)


def _stone(i):
    # a grey lump with a lighter facet
    i.polygon([(10, 44), (16, 20), (34, 10), (52, 22), (56, 44), (40, 54), (20, 54)], (140, 140, 150))
    i.polygon([(20, 24), (34, 16), (44, 26), (30, 32)], (190, 190, 200), rim=0)


def _energy(i):
    # a yellow bolt on a green disc
    i.ellipse(32, 32, 26, 26, (80, 170, 90))
    i.polygon([(36, 8), (18, 36), (30, 36), (26, 56), (46, 26), (34, 26)], (250, 220, 60))


def _xp(i):
    # a gold star
    i.star(32, 32, 27, (250, 205, 60))


def reward_icons():
    """The island's reward items, and the farm's coins and experience, whose
    farm icons the island's scene does not load."""
    from draw_icons import coin
    return {"adv_wood": _wood, "adv_stone": _stone, "energy": _energy, "coins": coin, "xp": _xp}


# Icons are drawn 64 pixels wide: about two thirds of a map unit.
ICON_PIXELS_PER_UNIT = 96


def adventure_pictures(canvas_class):
    from adventure_bundles_content import add_pictures
    from draw_icons import Icon
    pictures = {}
    for name, draw in reward_icons().items():
        icon = Icon(canvas_class)
        draw(icon)
        pictures[name] = (icon.c, {"pivot": [0.5, 0.5], "pixels_per_unit": ICON_PIXELS_PER_UNIT})
    add_pictures(None, "adventure_objects", pictures)
