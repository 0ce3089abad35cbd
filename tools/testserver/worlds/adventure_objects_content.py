"""The default adventure's objects, in the map format the client reads.

`templates()` and `templates_special()` answer the map's "templates" and
"templates_special" arrays: one object per template, {"id", "type", "layer",
"state", "states": {state id: {"sprite", "next", ...}}}; a template of
"templates_special" with an id already in "templates" replaces it.
`objects()` answers "objects": {"id", "template", "position": [x, y],
"rotation"} entries standing on sub-tile centres of the island's ground
(adventure_ground_content.ground()). `clouds()` answers "clouds": a cloud
picture name -> the [x, y] points where a cloud of that picture floats.

Every "sprite" and cloud name is a picture of the island's "adventure_objects"
atlas, drawn here (adventure_pictures) and packed by
adventure_bundles_content; the client only ever looks such names up in its
atlases and bundle manifests.

The templates cover the kinds the first island shows: free objects (0),
energy-paid ones (1), item-paid ones (3), a chest (5) and scenery (6): path
and grass decorations on the "DecorationTiles" layer and rocks in the sea,
which are seen from the start, and an old fence, which waits for the fog
like everything else.
"""

ISLANDS = None  # every island shares the default adventure
OBJECTS_ATLAS = "adventure_objects"
DECORATION_LAYER = "DecorationTiles"
# Where the character starts (adventure_map_content): no object stands on
# the cells around it.
START_CELL_CLEARANCE = 2


def _state(sprite, next_id="", **more):
    state = {"sprite": sprite, "next": next_id}
    state.update(more)
    return state


def templates():
    """The island's object templates, a dozen of the kinds 0, 1, 3, 5 and 6."""
    return [
        {"id": "bush_small", "type": 0, "label": "Bush", "state": "grown",
         "states": {"grown": _state("adv_bush_small", "cut", fire_events=[["remove", "bush_small", 1]]),
                    "cut": _state("adv_bush_cut")}},
        {"id": "flowers_wild", "type": 0, "label": "Wild flowers", "state": "bloom",
         "states": {"bloom": _state("adv_flowers_wild")}},
        {"id": "mushroom_red", "type": 0, "label": "Mushroom", "state": "grown",
         "states": {"grown": _state("adv_mushroom_red")}},
        {"id": "tree_palm", "type": 1, "label": "Palm", "state": "tall",
         "character_animation": "axe",
         "states": {"tall": _state("adv_tree_palm", "stump", energy=6, can_be_bombed=True),
                    "stump": _state("adv_tree_stump")}},
        {"id": "stone_big", "type": 1, "label": "Boulder", "state": "whole",
         "states": {"whole": _state("adv_stone_big", "", energy=9, can_be_bombed=True)}},
        {"id": "log_pile", "type": 1, "label": "Logs", "state": "pile",
         "states": {"pile": _state("adv_log_pile", "", energy=4)}},
        {"id": "crate_broken", "type": 3, "label": "Broken crate", "state": "broken",
         "states": {"broken": _state("adv_crate_broken", "", need=[{"sname": "adv_axe", "amount": 1}])}},
        {"id": "barrel_wreck", "type": 3, "label": "Barrel", "state": "wreck",
         "states": {"wreck": _state("adv_barrel_wreck", "", need=[{"sname": "adv_rope", "amount": 1}])}},
        {"id": "chest_wooden", "type": 5, "label": "Chest", "state": "closed",
         "states": {"closed": _state("adv_chest_closed", "open"),
                    "open": _state("adv_chest_open")}},
        {"id": "tilepath_sand", "type": 6, "label": "Sand path", "tap_ignore": True, "state": "laid",
         "states": {"laid": _state("adv_tilepath_sand")}},
        {"id": "deco_grass_tuft", "type": 6, "label": "Grass", "layer": DECORATION_LAYER, "tap_ignore": True,
         "state": "idle", "states": {"idle": _state("adv_grass_tuft")}},
        {"id": "rock_in_sea", "type": 6, "label": "Sea rock", "tap_ignore": True, "state": "idle",
         "states": {"idle": _state("adv_rock_sea")}},
        {"id": "fence_old", "type": 6, "label": "Old fence", "state": "standing",
         "states": {"standing": _state("adv_fence_old")}},
    ]


def templates_special():
    """This island's own versions: its chest opens to a richer picture."""
    return [
        {"id": "chest_wooden", "type": 5, "label": "Chest", "state": "closed",
         "states": {"closed": _state("adv_chest_closed", "open"), "open": _state("adv_chest_open_gold")}},
    ]


# --- where the objects stand ---------------------------------------------------------------------

def _cell_centre(x, y):
    return (x - y, (x + y) / 2.0)


# The four sub-tile centres of a cell, relative to its centre.
_SUBTILES = ((0.5, 0.0), (-0.5, 0.0), (0.0, 0.25), (0.0, -0.25))

# A fog sector lists a cell's sub-tiles left, right, up, down: _SUBTILES
# taken in this order.
_SECTOR_SUBTILE_ORDER = (1, 0, 2, 3)


def _cell_subtiles(x, y):
    """A cell's four sub-tile centres in a fog sector's order. The two on
    the cell's own column keep its whole x, as the map editor writes them."""
    cx, cy = _cell_centre(x, y)
    return [[cx + dx if dx else cx, cy + dy] for dx, dy in (_SUBTILES[i] for i in _SECTOR_SUBTILE_ORDER)]


def _sector_positions(cells):
    """The four sub-tile centres of every cell of a rectangle ((x0, x1),
    (y0, y1), both ends included), in rows."""
    (x0, x1), (y0, y1) = cells
    return [p for y in range(y0, y1 + 1) for x in range(x0, x1 + 1) for p in _cell_subtiles(x, y)]


def _ground_cells():
    """The island's cells by tile name: {(x, y): name}."""
    try:
        from adventure_ground_content import ground
    except ModuleNotFoundError:
        return {}
    cells = {}
    for entry in ground():
        for coord in entry.get("coords", []):
            cells[(coord[0], coord[1])] = entry.get("type", "")
    return cells


def _land(name):
    return not any(word in name for word in ("water", "slope", "edge"))


# Templates placed on land, in the order their spots are dealt: (template, count).
# The decorations come first, so they stand nearest the start.
_ON_LAND = (
    ("deco_grass_tuft", 3), ("tilepath_sand", 3), ("tree_palm", 7), ("bush_small", 6), ("stone_big", 4),
    ("log_pile", 3), ("flowers_wild", 3), ("mushroom_red", 2), ("crate_broken", 2), ("barrel_wreck", 2),
    ("chest_wooden", 1), ("fence_old", 2),
)
_IN_SEA = ("rock_in_sea", 2)


def _spots(cells):
    """Sub-tile centres on land, spread over the island from the start
    outwards: land cells by their distance from the start, every few of
    them, one sub-tile each, none on the cells around the start."""
    start = (0, 0)

    def far(c):
        return max(abs(c[0] - start[0]), abs(c[1] - start[1]))

    land = sorted((c for c, name in cells.items() if _land(name) and far(c) > START_CELL_CLEARANCE),
                  key=lambda c: (far(c), c))
    step = max(1, len(land) // 44)
    spots = []
    for i, (x, y) in enumerate(land[::step]):
        cx, cy = _cell_centre(x, y)
        dx, dy = _SUBTILES[i % 4]
        spots.append([cx + dx, cy + dy])
    return spots


def _sea_spots(cells):
    """Sub-tile centres of sea cells next to the coast."""
    near = []
    for (x, y) in sorted(cells):
        for nx, ny in ((x + 1, y), (x, y + 1), (x - 1, y), (x, y - 1)):
            if (nx, ny) not in cells and (nx, ny) not in near:
                near.append((nx, ny))
    return [list(_cell_centre(x, y)) for (x, y) in near[::7]]


def objects():
    """The island's 40 dealt object entries, in map order (fewer only when
    the ground has no room for them), then the fog's fences."""
    cells = _ground_cells()
    spots = _spots(cells)
    sea = _sea_spots(cells)
    entries = []
    at = 0
    for template, count in _ON_LAND:
        for n in range(1, count + 1):
            if at >= len(spots):
                break
            entries.append({"id": f"{template}_{n}", "template": template, "position": spots[at],
                            "rotation": (at % 5) == 2})
            at += 1
    template, count = _IN_SEA
    for n in range(1, min(count, len(sea)) + 1):
        entries.append({"id": f"{template}_{n}", "template": template, "position": sea[n - 1], "rotation": False})
    return entries + fog_fences()


# --- fences beside the fog's sectors ---------------------------------------------------------------

# Two old fences drawn to one side each, on the east rim of the west meadow's
# sector (adventure_map_content.FOG_SECTORS): the cells they stand on are
# fence cells of the fog.
_FOG_FENCES = (("fence_old_left_1", [-7.5, -6.0]), ("fence_old_right_1", [-6.5, -6.5]))


def fog_fences():
    """The fence entries that border a fog sector."""
    return [{"id": i, "template": "fence_old", "position": list(p), "rotation": False} for i, p in _FOG_FENCES]


def clouds():
    """The island's clouds by picture name: two in sight of the start, the
    others over the island's far corners."""
    return {"adv_cloud_big": [[-5.0, 3.0], [14.0, 9.0]], "adv_cloud_small": [[5.5, 3.5], [-16.0, -6.0]]}


# --- pictures -------------------------------------------------------------------------------------

def _pictures(canvas_class):
    C = canvas_class
    shadow = (0, 0, 0, 60)
    leaf = (70, 150, 70, 255)
    dark_leaf = (45, 110, 55, 255)
    wood = (140, 95, 50, 255)
    dark_wood = (100, 65, 35, 255)
    stone = (150, 150, 160, 255)

    def canvas(w, h):
        return C(w, h)

    pics = {}
    c = canvas(32, 28)
    c.ellipse(16, 25, 12, 3, shadow)
    c.ellipse(16, 16, 13, 10, dark_leaf)
    c.ellipse(12, 13, 8, 7, leaf)
    c.ellipse(21, 14, 7, 6, leaf)
    pics["adv_bush_small"] = c
    c = canvas(32, 16)
    c.ellipse(16, 13, 10, 3, shadow)
    for x in (8, 13, 18, 23):
        c.rect(x, 6, 2, 7, dark_leaf)
    pics["adv_bush_cut"] = c
    c = canvas(28, 20)
    c.ellipse(14, 16, 11, 3, shadow)
    c.ellipse(14, 12, 11, 6, leaf)
    for (x, y, col) in ((7, 9, (240, 90, 120, 255)), (14, 7, (250, 220, 80, 255)), (21, 10, (170, 120, 240, 255))):
        c.ellipse(x, y, 3, 3, col)
    pics["adv_flowers_wild"] = c
    c = canvas(20, 24)
    c.ellipse(10, 21, 7, 2, shadow)
    c.rect(8, 11, 5, 10, (240, 235, 220, 255))
    c.ellipse(10, 10, 9, 6, (210, 50, 50, 255))
    c.ellipse(6, 8, 2, 2, (255, 255, 255, 255))
    c.ellipse(13, 9, 2, 2, (255, 255, 255, 255))
    pics["adv_mushroom_red"] = c
    c = canvas(48, 80)
    c.ellipse(24, 76, 14, 4, shadow)
    c.polygon([(21, 76), (27, 76), (30, 20), (24, 18)], wood)
    for (x, y, rx, ry) in ((12, 18, 14, 6), (36, 18, 14, 6), (18, 10, 12, 6), (31, 11, 12, 6)):
        c.ellipse(x, y, rx, ry, leaf)
    c.ellipse(26, 16, 5, 4, dark_leaf)
    pics["adv_tree_palm"] = c
    c = canvas(32, 20)
    c.ellipse(16, 17, 11, 3, shadow)
    c.round_rect(9, 7, 14, 11, 3, wood)
    c.ellipse(16, 7, 7, 3, (200, 160, 110, 255))
    pics["adv_tree_stump"] = c
    c = canvas(44, 36)
    c.ellipse(22, 32, 18, 4, shadow)
    c.ellipse(22, 20, 19, 13, stone)
    c.ellipse(17, 15, 9, 6, (185, 185, 195, 255))
    c.speckle(5, (110, 110, 120, 255), 60)
    pics["adv_stone_big"] = c
    c = canvas(40, 26)
    c.ellipse(20, 23, 16, 3, shadow)
    for (y, x0) in ((17, 6), (17, 19), (9, 12)):
        c.round_rect(x0, y - 4, 16, 8, 4, wood)
        c.ellipse(x0 + 2, y, 3, 4, (200, 160, 110, 255))
    pics["adv_log_pile"] = c
    c = canvas(32, 30)
    c.ellipse(16, 27, 13, 3, shadow)
    c.polygon([(4, 26), (28, 26), (27, 10), (5, 12)], wood)
    c.rect(5, 17, 22, 2, dark_wood)
    c.polygon([(14, 10), (20, 11), (16, 20)], (0, 0, 0, 0))
    pics["adv_crate_broken"] = c
    c = canvas(28, 30)
    c.ellipse(14, 27, 11, 3, shadow)
    c.round_rect(5, 6, 18, 21, 6, wood)
    for y in (10, 21):
        c.rect(5, y, 18, 2, (90, 90, 100, 255))
    pics["adv_barrel_wreck"] = c

    def chest(open_lid, gold):
        c = canvas(36, 32)
        c.ellipse(18, 29, 14, 3, shadow)
        c.round_rect(4, 14, 28, 14, 2, wood)
        c.rect(4, 19, 28, 2, dark_wood)
        if open_lid:
            c.round_rect(4, 2, 28, 8, 3, dark_wood)
            if gold:
                c.ellipse(18, 14, 11, 4, (250, 210, 60, 255))
                c.ellipse(14, 12, 3, 2, (255, 245, 170, 255))
        else:
            c.round_rect(4, 8, 28, 9, 4, dark_wood)
            c.rect(16, 14, 4, 6, (230, 200, 80, 255))
        return c

    pics["adv_chest_closed"] = chest(False, False)
    pics["adv_chest_open"] = chest(True, False)
    pics["adv_chest_open_gold"] = chest(True, True)
    c = canvas(64, 32)
    c.polygon([(32, 2), (62, 16), (32, 30), (2, 16)], (225, 200, 140, 230))
    c.speckle(9, (190, 165, 110, 255), 80)
    pics["adv_tilepath_sand"] = (c, {"pivot": [0.5, 0.5]})
    c = canvas(30, 22)
    c.ellipse(15, 19, 12, 3, shadow)
    for (x, h) in ((6, 12), (10, 17), (14, 14), (18, 18), (22, 13), (25, 9)):
        c.polygon([(x - 3, 20), (x + 3, 20), (x, 20 - h)], (45, 115, 45, 255))
    for (x, y) in ((9, 6), (19, 5)):
        c.ellipse(x, y, 2, 2, (250, 230, 90, 255))
    pics["adv_grass_tuft"] = c
    c = canvas(36, 24)
    c.ellipse(18, 19, 17, 5, (200, 230, 250, 200))
    c.ellipse(18, 13, 13, 9, (120, 120, 135, 255))
    c.ellipse(14, 10, 6, 4, (160, 160, 175, 255))
    pics["adv_rock_sea"] = c
    c = canvas(48, 30)
    c.ellipse(24, 27, 21, 3, shadow)
    for x in (4, 20, 36):
        c.rect(x, 6, 6, 21, wood)
    for y in (10, 18):
        c.rect(2, y, 44, 3, dark_wood)
    pics["adv_fence_old"] = c

    def cloud(w, h):
        c = canvas(w, h)
        white = (255, 255, 255, 200)
        c.ellipse(w * 0.3, h * 0.6, w * 0.22, h * 0.3, white)
        c.ellipse(w * 0.55, h * 0.45, w * 0.26, h * 0.38, white)
        c.ellipse(w * 0.75, h * 0.62, w * 0.2, h * 0.28, white)
        return (c, {"pivot": [0.5, 0.5]})

    pics["adv_cloud_big"] = cloud(160, 72)
    pics["adv_cloud_small"] = cloud(96, 44)
    return pics


# The fence's line in its picture's record, from the object's position: its
# two ends along the diamond's upper-left side, in world units.
FENCE_LINE = [[-0.75, 0.375], [0.75, -0.375]]


def adventure_pictures(canvas_class):
    """Adds the objects' and clouds' pictures to every island's objects atlas,
    the fence's with its line."""
    from adventure_bundles_content import add_pictures
    add_pictures(ISLANDS, OBJECTS_ATLAS, _pictures(canvas_class), {"adv_fence_old": {"extraPoints": FENCE_LINE}})


# The templates whose objects wait for their hidden-object area to open; an
# island without areas builds them with the rest.
HIDDEN_TEMPLATES = ["chest_wooden"]


def text_assets():
    """The hidden-object configuration, in every island's main bundle."""
    from adventure_hidden_workshop_content import HIDDEN_TEMPLATES as HIDDEN_WORKSHOPS
    return {"TextAssets/hidden_map_objects.txt": {"hidden_map_objects": list(HIDDEN_TEMPLATES) + HIDDEN_WORKSHOPS,
                                                  "tree_shader_memory_size": 1200}}


def sprite_names():
    """Every picture name the templates and clouds use."""
    names = set(clouds())
    for template in templates() + templates_special():
        names.update(state["sprite"] for state in template["states"].values())
    return names


if __name__ == "__main__":
    import json

    print(json.dumps({"templates": templates(), "templates_special": templates_special(),
                      "objects": objects(), "clouds": clouds()}, indent=1))
