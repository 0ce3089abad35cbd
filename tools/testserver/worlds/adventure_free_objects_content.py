"""The default adventure's free objects, scenery and idle characters (template
types 0, 6 and 9), in the map format the client reads, with their pictures.

- Free objects (type 0) change at a tap. The supply crate opens (coins and an
  island plank), then stands empty: its last state, which a tap no longer
  pays. The berry bush is picked (experience and berries, and it fires a
  "collect" event and a "clear_sector" for what waits for it), then cleared
  away with a last berry: a removing state. The crate announces the
  bush and itself as "found" when first seen ("on_unlock"), glides the
  camera a little above itself in a scenario ("move_camera_offset") and the
  bush names the crate as the one a scenario's arrow points at
  ("scenario"). One state's "sound" is empty (silent), another's absent.
- Scenery (type 6): a stepping-stone path ("tilepath", drawn on the
  decoration layer whatever its "layer" says, never tapped but stopping the
  fog: "fog_ignore" true, which the client takes as the fog flag as it
  stands), a flower bed (tap_ignore, letting the fog through) and an oak
  drawn by the island's swaying tree mesh ("shader": "SG_Tree"), scenery
  the fog passes too.
- An idle character (type 9): the fisherman, who lets the fog pass, with his
  own clips in every island's main bundle (`main_bundle_files`).

Some stand in sight of the start; the others farther out under the fog.

`templates()` and `objects()` are added to the island's map by
adventure_map_content; `adventure_pictures` adds the pictures to every
island's objects atlas (adventure_bundles_content.PROVIDERS). The entries
stand on land sub-tiles near the start that no other object of the map takes.
"""

ISLANDS = None  # every island shares the default adventure
OBJECTS_ATLAS = "adventure_objects"

CRATE = "crate_supply"
BERRY_BUSH = "bush_berry"
STONE_PATH = "tilepath_stones"
FLOWER_BED = "flower_bed"
OAK = "tree_oak"
FISHER = "character_fisher"
# The island items these objects give, with icons of their own.
BERRY = "adv_berry"
PLANK = "adv_plank"
# Icons are drawn as the island's other reward icons (adventure_rewards_content).
ICON_PIXELS_PER_UNIT = 96


def templates():
    """The templates of the island's free objects, scenery and idle character."""
    return [
        {"id": CRATE, "type": 0, "label": "Supply crate", "state": "closed",
         "character_work_position": "R",
         "move_camera_offset": [0.5, 1.0],
         "on_unlock": {"fire_events": [["found", CRATE], ["found", BERRY_BUSH], ["found", BERRY_BUSH]]},
         "states": {
             "closed": {"sprite": "adv_crate_supply_closed", "next": "empty", "sound": "",
                        "reward": [{"sname": "coins", "amount": 4}, {"sname": PLANK, "amount": 1}],
                        "fire_events": [["open", CRATE, 1]]},
             "empty": {"sprite": "adv_crate_supply_empty"}}},
        {"id": BERRY_BUSH, "type": 0, "label": "Berry bush", "state": "ripe",
         "scenario": {"show_arrow_to_map_object_id": f"{CRATE}_1", "show_arrow_count": 2},
         "states": {
             "ripe": {"sprite": "adv_bush_berry_ripe", "next": "picked", "particle_type": 1,
                      "reward": [{"sname": "xp", "amount": 2}, {"sname": BERRY, "amount": 3}],
                      "fire_events": [["collect", BERRY_BUSH, 1], ["clear_sector", BERRY_BUSH, 0]]},
             "picked": {"sprite": "adv_bush_berry_picked", "next_state_is_removed": True,
                        "reward": [{"sname": BERRY, "amount": 1}],
                        "fire_events": [["remove", BERRY_BUSH, 1]]}}},
        {"id": STONE_PATH, "type": 6, "label": "Stepping stones", "tap_ignore": True, "fog_ignore": True,
         "layer": "Default", "state": "laid", "states": {"laid": {"sprite": "adv_tilepath_stones"}}},
        {"id": FLOWER_BED, "type": 6, "label": "Flower bed", "tap_ignore": True, "state": "bloom",
         "states": {"bloom": {"sprite": "adv_flower_bed"}}},
        {"id": OAK, "type": 6, "label": "Oak", "shader": "SG_Tree", "tap_ignore": True, "state": "leafy",
         "states": {"leafy": {"sprite": "adv_tree_oak"}}},
        {"id": FISHER, "type": 9, "label": "Fisherman", "tap_ignore": True, "state": "idle",
         "states": {"idle": {"sprite": "adv_character_fisher"}}},
    ]


# --- where they stand ----------------------------------------------------------------------------

# Sub-tile centres in sight of the start: the crate and the bush at the fog's
# edge north of the character, where the start's first look through the fog
# ends, so that look reaches as far as it did without them; the oak, the
# fisherman and the flower bed, which the fog passes, west of it.
_NEAR = ((f"{CRATE}_1", CRATE, [-2.0, 3.75]), (f"{BERRY_BUSH}_1", BERRY_BUSH, [2.0, 3.75]),
         (f"{FISHER}_1", FISHER, [-4.0, -0.75]), (f"{OAK}_1", OAK, [-5.0, -1.25]),
         (f"{FLOWER_BED}_1", FLOWER_BED, [-2.5, 0.0]))
# (template, count) dealt farther out, under the fog, from the free spots.
_FAR = ((CRATE, 1), (BERRY_BUSH, 1), (STONE_PATH, 2), (OAK, 1))
# Cells from the start the far entries keep clear of.
_FAR_FROM = 6


def _taken():
    """The sub-tiles the rest of the map's entries stand on."""
    import adventure_areas_content
    import adventure_bomb_content
    import adventure_objects_content
    entries = (adventure_objects_content.objects() + adventure_areas_content.hidden_objects() +
               adventure_bomb_content.objects())
    return {(round(e["position"][0], 3), round(e["position"][1], 3)) for e in entries}


def _free_spots():
    """Land sub-tile centres from _FAR_FROM cells out, one a cell, on cells
    with no other entry."""
    import adventure_objects_content as objects
    cells = objects._ground_cells()
    taken = _taken()

    def far(c):
        return max(abs(c[0]), abs(c[1]))

    land = sorted((c for c, name in cells.items() if objects._land(name) and far(c) >= _FAR_FROM),
                  key=lambda c: (far(c), c))
    spots = []
    for (x, y) in land:
        cx, cy = objects._cell_centre(x, y)
        quarters = [(round(cx + dx, 3), round(cy + dy, 3)) for dx, dy in objects._SUBTILES]
        if any(q in taken for q in quarters):
            continue
        spots.append(list(quarters[len(spots) % 4]))
    return spots


def objects():
    """The entries, in map order: those in sight of the start, then the far
    ones (each second one of a template mirrored)."""
    entries = [{"id": i, "template": t, "position": list(p), "rotation": False} for i, t, p in _NEAR]
    spots = _free_spots()[::5]
    counts = {}
    for template, count in _FAR:
        for _ in range(count):
            if not spots:
                return entries
            counts[template] = counts.get(template, sum(1 for _, t, _ in _NEAR if t == template)) + 1
            n = counts[template]
            entries.append({"id": f"{template}_{n}", "template": template, "position": spots.pop(0),
                            "rotation": n % 2 == 0})
    return entries


# --- pictures -------------------------------------------------------------------------------------

def _pictures(C):
    shadow = (0, 0, 0, 60)
    wood = (168, 118, 64, 255)
    dark_wood = (112, 74, 38, 255)
    leaf = (64, 140, 64, 255)
    dark_leaf = (40, 100, 50, 255)
    pics = {}

    def crate(opened):
        c = C(34, 32)
        c.ellipse(17, 29, 15, 3, shadow)
        c.rect(4, 10, 26, 18, wood)
        for x in (4, 15, 26):
            c.rect(x, 10, 4, 18, dark_wood)
        c.rect(4, 18, 26, 2, dark_wood)
        if opened:
            c.rect(6, 11, 22, 6, (60, 40, 20, 255))
            c.polygon([(4, 10), (30, 10), (33, 4), (7, 4)], (190, 140, 80, 255))
        else:
            c.rect(3, 7, 28, 4, (190, 140, 80, 255))
            c.rect(14, 12, 6, 5, (230, 200, 80, 255))
        return c

    pics["adv_crate_supply_closed"] = crate(False)
    pics["adv_crate_supply_empty"] = crate(True)

    def bush(berries):
        c = C(34, 28)
        c.ellipse(17, 25, 14, 3, shadow)
        c.ellipse(17, 16, 15, 10, dark_leaf)
        c.ellipse(11, 13, 8, 7, leaf)
        c.ellipse(23, 13, 8, 7, leaf)
        for (x, y) in berries:
            c.ellipse(x, y, 2, 2, (150, 30, 120, 255))
        return c

    pics["adv_bush_berry_ripe"] = bush([(9, 12), (14, 17), (20, 10), (25, 16), (17, 21), (11, 20)])
    pics["adv_bush_berry_picked"] = bush([])

    c = C(64, 32)
    for (x, y) in ((14, 16), (30, 12), (46, 18), (24, 22), (40, 24)):
        c.ellipse(x, y, 7, 4, (170, 170, 178, 255))
        c.ellipse(x - 1, y - 1, 4, 2, (205, 205, 212, 255))
    pics["adv_tilepath_stones"] = (c, {"pivot": [0.5, 0.5]})

    c = C(36, 20)
    c.ellipse(18, 14, 16, 5, (110, 80, 50, 255))
    for (x, y, col) in ((8, 10, (240, 90, 120, 255)), (15, 8, (250, 220, 80, 255)), (22, 9, (240, 240, 250, 255)),
                        (28, 11, (170, 120, 240, 255)), (12, 13, (250, 150, 60, 255)), (24, 14, (240, 90, 120, 255))):
        c.ellipse(x, y, 3, 3, col)
    pics["adv_flower_bed"] = c

    c = C(56, 84)
    c.ellipse(28, 80, 16, 4, shadow)
    c.polygon([(24, 80), (32, 80), (31, 40), (25, 40)], dark_wood)
    c.ellipse(28, 30, 26, 24, dark_leaf)
    c.ellipse(20, 24, 14, 13, leaf)
    c.ellipse(36, 26, 13, 12, leaf)
    c.ellipse(28, 14, 12, 10, (90, 170, 80, 255))
    pics["adv_tree_oak"] = c

    c = C(30, 48)
    c.ellipse(15, 45, 10, 3, shadow)
    c.round_rect(8, 20, 14, 22, 5, (40, 90, 150, 255))
    c.ellipse(15, 13, 7, 7, (236, 196, 156, 255))
    c.polygon([(5, 10), (25, 10), (15, 2)], (220, 190, 60, 255))
    c.rect(23, 4, 2, 38, dark_wood)
    pics["adv_character_fisher"] = c
    return pics


def _icons(C):
    """The berry and the plank, 64 pixels square like the island's other icons."""
    berry = C(64, 64)
    berry.ellipse(32, 36, 22, 22, (150, 30, 120, 255))
    berry.ellipse(24, 28, 7, 6, (210, 110, 190, 255))
    berry.polygon([(30, 16), (34, 16), (40, 4), (36, 4)], (60, 120, 50, 255))
    berry.ellipse(44, 10, 8, 4, (70, 150, 70, 255))
    plank = C(64, 64)
    plank.polygon([(6, 40), (46, 12), (58, 24), (18, 52)], (120, 80, 40, 255))
    plank.polygon([(8, 38), (46, 14), (54, 22), (18, 48)], (196, 146, 86, 255))
    for (x, y) in ((20, 36), (40, 22)):
        plank.ellipse(x, y, 2, 2, (90, 90, 100, 255))
    pivot = {"pivot": [0.5, 0.5], "pixels_per_unit": ICON_PIXELS_PER_UNIT}
    return {BERRY: (berry, dict(pivot)), PLANK: (plank, dict(pivot))}


def adventure_pictures(canvas_class):
    """Adds the pictures of these templates, and the icons of what they give,
    to every island's objects atlas."""
    from adventure_bundles_content import add_pictures
    add_pictures(ISLANDS, OBJECTS_ATLAS, _pictures(canvas_class))
    add_pictures(ISLANDS, OBJECTS_ATLAS, _icons(canvas_class))


def _keys(*points):
    return [{"time": t, "value": v, "in": 0, "out": 0} for t, v in points]


def fisher_clips():
    """The fisherman's own clips, which replace his animator's "idle",
    "idle_2" and "complete": he breathes, looks out over the water and gives
    a little bob. Only the height and the tilt move: his width carries the
    map's mirroring and his place is the map's."""
    return {
        "idle": {"length": 2.0, "loop": True, "curves": [
            {"path": "", "property": "localScale.y", "keys": _keys((0, 1.0), (1.0, 1.04), (2.0, 1.0))}]},
        "idle_2": {"length": 1.6, "loop": False, "curves": [
            {"path": "", "property": "localEulerAngles.z", "keys": _keys((0, 0), (0.5, 5), (1.1, -5), (1.6, 0))}]},
        "complete": {"length": 1.0, "loop": False, "curves": [
            {"path": "", "property": "localScale.y", "keys": _keys((0, 1.0), (0.3, 0.92), (0.6, 1.06), (1.0, 1.0))}]},
    }


def main_bundle_files() -> dict:
    """The idle character's clips, by inner path, in every island's main
    bundle ("Animations/adventure_character_" + template id)."""
    import json
    return {f"Animations/adventure_character_{FISHER}/{name}.anim": (json.dumps(clip) + "\n").encode()
            for name, clip in fisher_clips().items()}


def sprite_names():
    """Every picture name the templates use."""
    return {state["sprite"] for template in templates() for state in template["states"].values()}


if __name__ == "__main__":
    import json

    print(json.dumps({"templates": templates(), "objects": objects()}, indent=1))
