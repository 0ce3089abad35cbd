"""The default adventure's objects paid with items (template types 3, 2 and
12), in the map format the client reads, with their pictures.

- A tumbledown hut (type 2) is rebuilt with island planks and then finished
  with stones: its first change plays the dust cloud in every island's main
  bundle ("Prefabs/adv_build_dust.prefab"), its second names a cloud the
  bundles do not hold, so the rebuild effect stands in for it.
- A heap of rubble (type 3) is cleared while planks are held: they are only
  shown, never taken; it stays in its last look.
- A gate (type 12) opens in place for a stone, with no animation.
- A wrecked cart (type 2) is paid to go away and leaves a rope behind.

Each state with needs has its "ui" texts, the world's texts
(`add_adventure_resource_world`). `templates()` and `objects()` are added to
the island's map by adventure_map_content; `adventure_pictures` adds the
pictures to every island's objects atlas (adventure_bundles_content.PROVIDERS).
"""

import json

ISLANDS = None  # every island shares the default adventure
OBJECTS_ATLAS = "adventure_objects"

HUT = "ruin_hut"
RUBBLE = "rubble_heap"
GATE = "gate_wooden"
CART = "cart_wreck"
PLANK = "adv_plank"
STONE = "adv_stone"
ROPE = "adv_rope"
DUST = "adv_build_dust"
MISSING_DUST = "adv_build_dust_large"

TEXTS = {
    "ADVENTURE_HUT_REBUILD_TITLE": "Rebuild the hut",
    "ADVENTURE_HUT_FINISH_TITLE": "Finish the hut",
    "ADVENTURE_GATE_TITLE": "Mend the gate",
    "ADVENTURE_CART_TITLE": "Clear the wrecked cart",
    "ADVENTURE_BUTTON_BUILD": "Build",
    "ADVENTURE_BUTTON_OPEN": "Open",
    "ADVENTURE_BUTTON_CLEAR": "Clear",
    "ADVENTURE_USE_RESOURCE_WINDOW_USE_BUTTON": "Use",
    "Rubble": "Rubble",
}


def _ui(title, button):
    return {"window_title_text": title, "window_description_text": "", "window_button_text": button}


def templates():
    """The templates of the island's objects paid with items."""
    return [
        {"id": HUT, "type": 2, "label": "Tumbledown hut", "state": "ruin",
         "states": {
             "ruin": {"sprite": "adv_ruin_hut_ruin", "next": "walls",
                      "need": [{"sname": PLANK, "amount": 2}],
                      "ui": _ui("ADVENTURE_HUT_REBUILD_TITLE", "ADVENTURE_BUTTON_BUILD"),
                      "has_external_change_state_animation": True,
                      "external_change_state_animation_prefab_name": DUST,
                      "external_change_state_animation_time": 1.2,
                      "external_change_state_animation_visual_change_delay": 0.6,
                      "fire_events": [["repair", HUT, 1]]},
             "walls": {"sprite": "adv_ruin_hut_walls", "next": "done",
                       "need": [{"sname": STONE, "amount": 1}],
                       "ui": _ui("ADVENTURE_HUT_FINISH_TITLE", "ADVENTURE_BUTTON_BUILD"),
                       "has_external_change_state_animation": True,
                       "external_change_state_animation_prefab_name": MISSING_DUST,
                       "reward": [{"sname": "xp", "amount": 5}],
                       "fire_events": [["repair", HUT, 1]]},
             "done": {"sprite": "adv_ruin_hut_done"}}},
        {"id": RUBBLE, "type": 3, "label": "Rubble", "state": "heap",
         "states": {
             "heap": {"sprite": "adv_rubble_heap", "next": "cleared", "need": [{"sname": PLANK, "amount": 1}],
                      "fire_events": [["clear", RUBBLE, 1]]},
             "cleared": {"sprite": "adv_rubble_cleared"}}},
        {"id": GATE, "type": 12, "label": "Wooden gate", "state": "shut",
         "states": {
             "shut": {"sprite": "adv_gate_shut", "next": "open", "need": [{"sname": STONE, "amount": 1}],
                      "ui": _ui("ADVENTURE_GATE_TITLE", "ADVENTURE_BUTTON_OPEN")},
             "open": {"sprite": "adv_gate_open"}}},
        {"id": CART, "type": 2, "label": "Wrecked cart", "state": "wreck",
         "states": {
             "wreck": {"sprite": "adv_cart_wreck", "next_state_is_removed": True,
                       "need": [{"sname": PLANK, "amount": 1}],
                       "ui": _ui("ADVENTURE_CART_TITLE", "ADVENTURE_BUTTON_CLEAR"),
                       "has_external_change_state_animation": True,
                       "external_change_state_animation_prefab_name": DUST,
                       "reward": [{"sname": ROPE, "amount": 1}],
                       "fire_events": [["remove", CART, 1]]}}},
    ]


# The hut stands on the north meadow, in the open from the first visit, so a
# player meets a ruin to rebuild before any fog is cleared.
HUT_SPOT = [1.0, 7.25]


def objects():
    """One of each: the hut at HUT_SPOT, the others on free land sub-tiles
    out from the start (other spots than the free objects' far ones)."""
    import adventure_free_objects_content as free
    spots = free._free_spots()[2::5]
    entries = []
    for template in (HUT, RUBBLE, GATE, CART):
        if not spots:
            break
        spot = spots.pop(0)
        if template == HUT:
            spot = list(HUT_SPOT)
        entries.append({"id": f"{template}_1", "template": template, "position": spot, "rotation": False})
    return entries


def _pictures(C):
    shadow = (0, 0, 0, 60)
    wood = (168, 118, 64, 255)
    dark_wood = (112, 74, 38, 255)
    stone = (150, 150, 158, 255)
    roof = (170, 60, 40, 255)
    pics = {}

    def hut(stage):
        c = C(48, 44)
        c.ellipse(24, 41, 20, 3, shadow)
        if stage == 0:
            for (x, y, w, h) in ((6, 30, 14, 8), (22, 26, 8, 12), (32, 32, 12, 6)):
                c.rect(x, y, w, h, dark_wood)
            c.polygon([(10, 30), (30, 18), (34, 22), (14, 32)], wood)
            return c
        c.rect(8, 20, 32, 20, wood if stage == 1 else stone)
        c.rect(20, 28, 8, 12, dark_wood)
        if stage == 2:
            c.polygon([(4, 21), (44, 21), (24, 4)], roof)
            c.rect(12, 24, 5, 5, (240, 220, 120, 255))
        return c

    pics["adv_ruin_hut_ruin"] = hut(0)
    pics["adv_ruin_hut_walls"] = hut(1)
    pics["adv_ruin_hut_done"] = hut(2)

    c = C(40, 26)
    c.ellipse(20, 23, 17, 3, shadow)
    for (x, y, r) in ((10, 18, 6), (20, 14, 8), (30, 18, 6), (16, 20, 4), (26, 21, 5)):
        c.ellipse(x, y, r, r - 1, stone)
    pics["adv_rubble_heap"] = c
    c = C(40, 26)
    c.ellipse(20, 22, 14, 3, (120, 100, 70, 120))
    pics["adv_rubble_cleared"] = c

    def gate(opened):
        c = C(44, 36)
        c.ellipse(22, 33, 19, 3, shadow)
        c.rect(3, 6, 5, 28, dark_wood)
        c.rect(36, 6, 5, 28, dark_wood)
        if opened:
            c.rect(8, 10, 4, 22, wood)
            c.rect(32, 10, 4, 22, wood)
        else:
            for x in range(8, 36, 5):
                c.rect(x, 10, 4, 22, wood)
            c.rect(8, 16, 28, 3, dark_wood)
        return c

    pics["adv_gate_shut"] = gate(False)
    pics["adv_gate_open"] = gate(True)

    c = C(46, 30)
    c.ellipse(23, 27, 20, 3, shadow)
    c.polygon([(4, 12), (40, 8), (42, 20), (6, 22)], wood)
    c.ellipse(12, 23, 5, 5, dark_wood)
    c.ellipse(36, 20, 3, 5, dark_wood)
    pics["adv_cart_wreck"] = c
    return pics


def _dust_picture(C):
    c = C(48, 32)
    for (x, y, r) in ((12, 20, 10), (24, 14, 12), (36, 20, 10), (24, 24, 9)):
        c.ellipse(x, y, r, r - 2, (215, 200, 170, 170))
    return c


def adventure_pictures(canvas_class):
    """Adds the pictures of these templates and the dust cloud's to every
    island's objects atlas."""
    from adventure_bundles_content import add_pictures
    pics = _pictures(canvas_class)
    pics[DUST] = _dust_picture(canvas_class)
    add_pictures(ISLANDS, OBJECTS_ATLAS, pics)


def main_bundle_files() -> dict:
    """The dust cloud the hut's first change and the cart's removal play,
    by inner path, in every island's main bundle; the hut's second cloud is
    left out on purpose."""
    body = {"name": DUST, "components": ["SpriteRenderer"]}
    return {f"Prefabs/{DUST}.prefab": (json.dumps(body, indent=2) + "\n").encode()}


def sprite_names():
    """Every picture name the templates use."""
    return {state["sprite"] for template in templates() for state in template["states"].values()}


def add_adventure_resource_world(world, files: dict, load):
    """The texts of the use-resource windows."""
    from held_files import held_texts
    held_texts(world, files, load).update(TEXTS)


if __name__ == "__main__":
    print(json.dumps({"templates": templates(), "objects": objects()}, indent=1))
