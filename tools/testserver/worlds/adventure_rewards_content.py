"""What the default adventure's objects give, and the icons those gains fly
with.

`with_rewards(templates)` answers the templates with each state's "reward"
(an array of {"sname", "amount"}) filled from REWARDS where the state has
none of its own: the island's palms and logs give wood, its boulders and loose stones stone,
its bushes a little experience, its chest coins and experience and its
wrecked barrels the farm's nails. The
client flies each gain from the object to the HUD (one icon per unit up to
the item's slice count) and puts it into the backpack. ICON_RULES gives a
state its own way of flying them: the chest drops its gains two units an
icon, one after another on a ring round it; the log pile's wood, which has
its own object in the island's bundles ("Prefabs/adv_wood.prefab",
`main_bundle_files`), flies over the interface straight from the pile.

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
    # A farm material: the wreck's nails go home to the farm's barn.
    ("barrel_wreck", "wreck"): [{"sname": "material_nail", "amount": 2}],
}


# (template id, state id) -> how the state's reward flies.
ICON_RULES = {
    ("chest_wooden", "closed"): {"reward_type": "count_per_icon", "reward_count_per_icon": 2,
                                 "reward_count_per_icon_by_queue": True,
                                 "reward_count_per_icon_queue_interval": 0.12,
                                 "reward_count_per_icon_is_circle": True,
                                 "reward_count_per_icon_circle_radius": 0.6},
    ("log_pile", "pile"): {"reward_with_prefabs": True},
}

# The reward items with an object of their own in every island's main bundle.
ITEM_PREFABS = ("adv_wood",)


def with_rewards(templates):
    for template in templates:
        for state_id, state in template.get("states", {}).items():
            key = (template.get("id"), state_id)
            reward = REWARDS.get(key)
            if reward is not None and "reward" not in state:
                state["reward"] = [dict(item) for item in reward]
            for field, value in ICON_RULES.get(key, {}).items():
                state.setdefault(field, value)
    return templates


def main_bundle_files() -> dict:
    """The reward items' own objects, by inner path: a sprite object each."""
    import json
    out = {}
    for name in ITEM_PREFABS:
        body = {"name": name, "components": ["SpriteRenderer"]}
        out[f"Prefabs/{name}.prefab"] = (json.dumps(body, indent=2) + "\n").encode()
    return out


def _energy(i):
    # a yellow bolt on a green disc
    i.ellipse(32, 32, 26, 26, (80, 170, 90))
    i.polygon([(36, 8), (18, 36), (30, 36), (26, 56), (46, 26), (34, 26)], (250, 220, 60))


def _xp(i):
    # a gold star
    i.star(32, 32, 27, (250, 205, 60))


def reward_icons():
    """The island's reward items, and the farm's coins, experience and
    nails, whose farm icons the island's scene does not load, with the
    rubies and tools the offer packs shown on the island hold."""
    # The farm's own pictures of wood and stone: an item looks the same on
    # the island and on the farm.
    # The workshop's products too: they stand beside it on the map and fly
    # home when collected.
    from draw_icons import WORKSHOP_PRODUCTS, axe, coin, nail, pickaxe, ruby_gem, stone_chunk, wood_logs
    return {"adv_wood": wood_logs, "adv_stone": stone_chunk, "energy": _energy, "coins": coin, "xp": _xp,
            "material_nail": nail, "ruby": ruby_gem, "material_axe": axe, "material_pickaxe": pickaxe,
            **WORKSHOP_PRODUCTS}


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
