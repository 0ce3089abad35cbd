"""What the default adventure's map build has to show: a random-position
group, hidden objects that wait for their area, how fast reward icons
start, and an island whose random choice is kept.

- `add_to_map(island_map)` (adventure_map_content.island_map calls it) adds:
  - the template "treasure_mound" ("is_random_position": a free object that
    goes when dug and pays 8 coins, one icon a coin) and its three entries,
    one group (the same "show_button_order"), in the island's east end:
    every load builds one of them, a competition island
    the one its save recorded ("objects_random");
  - five more chests (the hidden template "chest_wooden" of
    adventure_objects_content.HIDDEN_TEMPLATES) on new "safe_positions" of
    the east area (adventure_areas_content) and two more on its other
    ground: when the plateau's fog clears during play the safe six stand
    first, four in the first frame and two in the next, then the others
    two a frame.
- `add_adventure_generation_world(world, files, load)` (farm_content.py
  calls it after the maps) sets the game settings' "adventure"
  "drop_icons_by_frame" (3: at most three reward icons start in one frame)
  and names the competition island "competition_1", served by
  "AdventuresCompetitions" with the default map.
- `adventure_pictures` draws the mound into every island's objects atlas.
"""
from pathlib import Path

from held_files import held

MOUND_TEMPLATE = "treasure_mound"
MOUND_SPRITE = "adv_treasure_mound"
# Coins of one dig: below the coins' slice count, so eight icons fly.
MOUND_COINS = 8
# The group's cells (x, y) of the ground's grid and the sub-tile each stands
# on: in the island's east end, under the fog at first, away from the ground
# the start opens.
MOUND_CELLS = (((11, 0), 0), ((11, 1), 1), ((12, 1), 2))

# The east area's new chests: on safe sub-tiles, and elsewhere in it.
EAST_SAFE_CHESTS = (((11, -3), 0), ((11, -2), 1), ((11, -1), 2), ((12, -3), 3), ((12, -2), 0))
EAST_OTHER_CHESTS = (((12, -1), 1), ((10, 2), 2))
EAST_AREA_ID = "area_east"
HIDDEN_CHEST_TEMPLATE = "chest_wooden"
# Numbers after the world's own chests (chest_wooden_1 to _3).
FIRST_CHEST_NUMBER = 4

DROP_ICONS_BY_FRAME = 3
COMPETITION_ISLAND = "competition_1"


def _subtile(cell, quarter):
    from adventure_objects_content import _SUBTILES, _cell_centre
    cx, cy = _cell_centre(*cell)
    dx, dy = _SUBTILES[quarter]
    return [cx + dx, cy + dy]


def mound_template():
    return {"id": MOUND_TEMPLATE, "type": 0, "label": "Mound", "is_random_position": True, "state": "mound",
            "states": {"mound": {"sprite": MOUND_SPRITE, "next": "", "next_state_is_removed": True,
                                 "reward": [{"sname": "coins", "amount": MOUND_COINS}]}}}


def mound_entries():
    return [{"id": f"{MOUND_TEMPLATE}_{n}", "template": MOUND_TEMPLATE, "position": _subtile(cell, quarter),
             "rotation": n == 2, "show_button_order": 1}
            for n, (cell, quarter) in enumerate(MOUND_CELLS, start=1)]


def east_chest_entries():
    cells = EAST_SAFE_CHESTS + EAST_OTHER_CHESTS
    return [{"id": f"{HIDDEN_CHEST_TEMPLATE}_{FIRST_CHEST_NUMBER + i}", "template": HIDDEN_CHEST_TEMPLATE,
             "position": _subtile(cell, quarter), "rotation": i % 2 == 1}
            for i, (cell, quarter) in enumerate(cells)]


def add_to_map(island_map: dict) -> dict:
    island_map["templates"].append(mound_template())
    island_map["objects"].extend(mound_entries())
    island_map["objects"].extend(east_chest_entries())
    for area in island_map.get("area_hidden_objects", []):
        if area.get("id") == EAST_AREA_ID:
            area.setdefault("safe_positions", []).extend(_subtile(c, q) for c, q in EAST_SAFE_CHESTS)
    return island_map


def add_adventure_generation_world(world: Path, files: dict, load):
    settings = held(world, files, load, "endpoints/game_settings.php")
    settings.setdefault("adventure", {})["drop_icons_by_frame"] = DROP_ICONS_BY_FRAME
    rules = files.setdefault(world / "rules.json", {})
    rules.setdefault("adventure_islands", {})[COMPETITION_ISLAND] = {"controller": "AdventuresCompetitions",
                                                                    "level": 3}


# --- pictures -------------------------------------------------------------------------------------

def _mound(canvas_class):
    c = canvas_class(36, 24)
    c.ellipse(18, 20, 15, 3, (0, 0, 0, 60))
    c.ellipse(18, 15, 15, 7, (150, 105, 60, 255))
    c.ellipse(14, 12, 8, 4, (185, 140, 90, 255))
    c.speckle(17, (110, 75, 40, 255), 90)
    # A cross scratched on top: something lies under it.
    c.polygon([(15, 9), (17, 9), (23, 15), (21, 15)], (235, 215, 150, 255))
    c.polygon([(21, 9), (23, 9), (17, 15), (15, 15)], (235, 215, 150, 255))
    return c


def adventure_pictures(canvas_class):
    from adventure_bundles_content import OBJECTS_ATLAS, add_pictures
    add_pictures(None, OBJECTS_ATLAS, {MOUND_SPRITE: _mound(canvas_class)})


if __name__ == "__main__":
    import json

    print(json.dumps({"templates": [mound_template()], "objects": mound_entries() + east_chest_entries()},
                     indent=1))
