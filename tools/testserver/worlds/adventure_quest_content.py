"""The default adventure's story: its quests, its opening scenario, the
objects and the fog sector they need, their pictures and texts.

The islands' configuration answers carry the story beside the map
("data"."quests", "data"."scenario"); the stand-in reads rules.json's
"adventure_story" (island id -> {"quests", "dialogues", "actions",
"scenario"}; "default" for every island without one of its own).

The quests, in the configuration's form ({"id", "name", "description",
"hero", "parent_id" or "parent_sector", "tasks": [{"id", "description",
"event", "target", "count", "icon"}], "reward": [{"sname", "amount"}]}):
- two roots ("parent_id" "0"): clear two bushes (the island's bush_small,
  which fires "remove" "bush_small" when cut), and gather the two pieces of
  driftwood lying beside the start;
- a child of the bushes quest: open the sealed crate in the cove. The crate
  is reserved for it: until the bushes are cleared a tap on it is refused
  with the block notice;
- a child of the cove ("parent_sector" "sector_cove"): gather the shells in
  the cove north of the meadow, a sector of fog of its own.

The opening scenario ("adventure_start"): the camera glides to the cove,
the cove's fog clears, its quest is shown ("quest_show" starts what the
tree allows, the cove's quest among it) and the camera glides back to the
camp fire beside the character, where the island opened. Its
"adventure_start" step comes last: at a later visit with the quests under
way the load counts the scenario finished, and the walk up to that step has
put the cove's "clear_sector" among the steps replayed, so the cove stays
clear without the scenario playing again.

The objects a player taps stop the fog's clearing where they stand, so the
driftwood lies at the ends of the row of stones that already stops it, and
the crate stands in the cove, which the opening clears whole.
"""
from pathlib import Path

from adventure_objects_content import _cell_subtiles, _sector_positions

ISLANDS = None  # every island shares the default adventure
OBJECTS_ATLAS = "adventure_objects"

# The HUD's quest button (the client's AdventureHUD::kQuestSprite).
QUEST_BUTTON_SPRITE = "adventure_hud_quests"

CAMP = "camp_fire"
DRIFTWOOD = "driftwood"
CRATE = "sealed_crate"
SHELLS = "shell_heap"

# The camp's fire on the start cell's left quarter, beside the character;
# the opening's last glide ends over the character, the fire's offset away.
CAMP_SPOT = [-0.5, 0.0]
CAMP_CAMERA_OFFSET = [1.0, 0.0, 0.0]
# Sub-tile centres: the driftwood beside the start, in the meadow the start
# clears, at the two ends of the row of loose stones south of it, whose
# shade in the fog they share; the crate in the cove beside the shells
# (cell (10, 6)), in sight once the opening has cleared the cove.
DRIFTWOOD_SPOTS = ([-2.0, -1.75], [3.0, -1.75])
CRATE_SPOT = [4.5, 8.0]
# The cove: cells (x, y) of the ground's grid, both ends included, on the
# north shore beyond the meadow's rim; the shells lie inside it.
COVE_CELLS = ((8, 12), (6, 8))
SHELL_CELLS = ((10, 7), (11, 8))
COVE_SECTOR = "sector_cove"


def templates():
    """Free objects (type 0), each a chain of two states: gathered, the
    driftwood leaves its mark in the sand, the crate stands open, the shells
    leave a few chips."""
    return [
        {"id": CAMP, "type": 6, "label": "Camp fire", "tap_ignore": True, "state": "burning",
         "move_camera_offset": list(CAMP_CAMERA_OFFSET),
         "states": {"burning": {"sprite": "adv_camp_fire", "next": ""}}},
        {"id": DRIFTWOOD, "type": 0, "label": "Driftwood", "state": "lying",
         "states": {"lying": {"sprite": "adv_driftwood", "next": "gathered",
                              "fire_events": [["remove", DRIFTWOOD, 1]],
                              "reward": [{"sname": "coins", "amount": 2}, {"sname": "xp", "amount": 1}]},
                    "gathered": {"sprite": "adv_driftwood_mark", "next": ""}}},
        {"id": CRATE, "type": 0, "label": "Sealed crate", "state": "sealed",
         "states": {"sealed": {"sprite": "adv_crate_sealed", "next": "opened",
                               "fire_events": [["open", CRATE, 1]],
                               "reward": [{"sname": "coins", "amount": 10}, {"sname": "xp", "amount": 3}]},
                    "opened": {"sprite": "adv_crate_opened", "next": ""}}},
        {"id": SHELLS, "type": 0, "label": "Shells", "state": "heap",
         "states": {"heap": {"sprite": "adv_shell_heap", "next": "picked",
                             "fire_events": [["remove", SHELLS, 1]],
                             "reward": [{"sname": "coins", "amount": 3}]},
                    "picked": {"sprite": "adv_shell_chips", "next": ""}}},
    ]


def objects():
    entries = [{"id": f"{CAMP}_1", "template": CAMP, "position": list(CAMP_SPOT), "rotation": False}]
    entries += [{"id": f"{DRIFTWOOD}_{n}", "template": DRIFTWOOD, "position": list(p), "rotation": n == 2}
               for n, p in enumerate(DRIFTWOOD_SPOTS, start=1)]
    entries.append({"id": f"{CRATE}_1", "template": CRATE, "position": list(CRATE_SPOT), "rotation": False})
    for n, (x, y) in enumerate(SHELL_CELLS, start=1):
        entries.append({"id": f"{SHELLS}_{n}", "template": SHELLS, "position": _cell_subtiles(x, y)[n % 4],
                        "rotation": False})
    return entries


def fog_sectors():
    """The cove: no object opens it; the opening scenario clears it."""
    return [{"id": COVE_SECTOR, "label": "Cove", "positions": _sector_positions(COVE_CELLS), "depends": []}]


def _task(task_id, text, event, target, count):
    return {"id": task_id, "description": text, "event": event, "target": target, "count": count}


def quests():
    return [
        {"id": "quest_bushes", "hero": "player", "name": "Clear the way",
         "description": "Bushes crowd the meadow. Cut two of them.", "parent_id": "0",
         "tasks": [_task("task_bushes", "Cut bushes", "remove", "bush_small", 2)],
         "reward": [{"sname": "coins", "amount": 20}, {"sname": "xp", "amount": 5}]},
        {"id": "quest_driftwood", "hero": "player", "name": "Washed ashore",
         "description": "The tide left driftwood beside the camp. Gather it.", "parent_id": "0",
         "tasks": [_task("task_driftwood", "Gather driftwood", "remove", DRIFTWOOD, 2)],
         "reward": [{"sname": "coins", "amount": 10}]},
        {"id": "quest_crate", "hero": "player", "name": "The sealed crate",
         "description": "With the way clear, see what the sealed crate holds.", "parent_id": "quest_bushes",
         "tasks": [_task("task_crate", "Open the crate", "open", CRATE, 1)],
         "reward": [{"sname": "coins", "amount": 15}, {"sname": "xp", "amount": 5}]},
        {"id": "quest_cove", "hero": "player", "name": "Shells of the cove",
         "description": "The fog has lifted from the cove. Gather its shells.", "parent_sector": COVE_SECTOR,
         "tasks": [_task("task_cove", "Gather shells", "remove", SHELLS, 2)],
         "reward": [{"sname": "coins", "amount": 12}]},
    ]


def scenarios():
    return [[
        {"type": "move_camera", "id": f"{SHELLS}_1"},
        {"type": "clear_sector", "id": COVE_SECTOR},
        {"type": "quest_show", "id": "quest_cove"},
        {"type": "move_camera", "id": f"{CAMP}_1"},
        {"type": "adventure_start", "id": ""},
    ]]


def story():
    return {"quests": quests(), "dialogues": [], "actions": [], "scenario": scenarios()}


TEXTS = {
    "ADVENTURE_QUESTS": "Quests",
    "ADVENTURE_BLOCK_BY_QUEST_WINDOW_TITLE": "Not yet",
    "ADVENTURE_BLOCK_BY_QUEST_WINDOW_DESC": "This is kept for a later quest. Finish your current quests first.",
    "ADVENTURE_BLOCK_BY_QUEST_WINDOW_BUTTON": "Show quest",
}


# --- pictures -------------------------------------------------------------------------------------

def _pictures(C):
    pics = {}
    shadow = (0, 0, 0, 60)
    # The camp fire: logs crossed under a flame.
    c = C(30, 30)
    c.ellipse(15, 26, 12, 3, shadow)
    c.polygon([(4, 25), (8, 21), (26, 27), (22, 29)], (110, 75, 40, 255))
    c.polygon([(26, 25), (22, 21), (4, 27), (8, 29)], (130, 88, 48, 255))
    c.polygon([(15, 4), (22, 18), (19, 24), (11, 24), (8, 18)], (240, 120, 30, 255))
    c.polygon([(15, 11), (19, 19), (15, 23), (11, 19)], (255, 220, 80, 255))
    pics["adv_camp_fire"] = c
    wood = (150, 118, 80, 255)
    pale = (196, 170, 128, 255)
    c = C(44, 22)
    c.ellipse(22, 19, 18, 3, shadow)
    c.polygon([(4, 15), (36, 7), (40, 12), (8, 20)], wood)
    c.polygon([(8, 16), (34, 9), (36, 11), (10, 18)], pale)
    c.ellipse(38, 9, 3, 3, (120, 92, 60, 255))
    pics["adv_driftwood"] = c
    c = C(40, 16)
    c.ellipse(20, 9, 16, 4, (150, 130, 95, 90))
    c.ellipse(24, 8, 6, 2, (120, 100, 70, 110))
    pics["adv_driftwood_mark"] = c

    def crate(opened):
        c = C(36, 34)
        c.ellipse(18, 31, 15, 3, shadow)
        c.round_rect(3, 11, 30, 19, 2, (120, 86, 48, 255))
        for y in (15, 23):
            c.rect(3, y, 30, 2, (84, 58, 32, 255))
        if opened:
            c.polygon([(3, 11), (33, 11), (28, 2), (8, 2)], (84, 58, 32, 255))
            c.ellipse(18, 12, 10, 3, (250, 210, 60, 255))
        else:
            c.rect(3, 8, 30, 4, (84, 58, 32, 255))
            # The seal: a red wax disc on a cord.
            c.rect(17, 8, 2, 14, (200, 190, 160, 255))
            c.ellipse(18, 18, 4, 4, (190, 40, 40, 255))
        return c

    pics["adv_crate_sealed"] = crate(False)
    pics["adv_crate_opened"] = crate(True)
    c = C(34, 22)
    c.ellipse(17, 19, 14, 3, shadow)
    for (x, y, col) in ((10, 14, (250, 220, 200, 255)), (20, 15, (240, 190, 170, 255)), (15, 9, (255, 240, 225, 255))):
        c.ellipse(x, y, 6, 5, col)
        c.rect(x - 1, y - 4, 2, 8, (210, 160, 140, 255))
    pics["adv_shell_heap"] = c
    c = C(30, 14)
    for (x, y) in ((8, 8), (15, 10), (22, 7)):
        c.ellipse(x, y, 3, 2, (235, 205, 190, 255))
    pics["adv_shell_chips"] = c
    # The HUD's quest button: a scroll on a blue tile.
    c = C(64, 64)
    c.round_rect(0, 0, 64, 64, 10, (60, 100, 150, 255))
    c.round_rect(14, 12, 36, 40, 4, (245, 232, 200, 255))
    c.round_rect(10, 8, 44, 8, 4, (210, 180, 130, 255))
    c.round_rect(10, 48, 44, 8, 4, (210, 180, 130, 255))
    for y in (22, 30, 38):
        c.rect(20, y, 24, 2, (120, 90, 60, 255))
    c.ellipse(46, 44, 7, 7, (250, 205, 60, 255))
    pics[QUEST_BUTTON_SPRITE] = c
    return pics


def adventure_pictures(canvas_class):
    from adventure_bundles_content import add_pictures
    add_pictures(ISLANDS, OBJECTS_ATLAS, _pictures(canvas_class))


def sprite_names():
    names = set()
    for template in templates():
        names.update(state["sprite"] for state in template["states"].values())
    return names


def add_adventure_quest_world(world: Path, files: dict, load):
    """The story every island tells, and its texts."""
    from held_files import held_texts
    rules = files.setdefault(world / "rules.json", {})
    rules["adventure_story"] = {"default": story()}
    texts = held_texts(world, files, load)
    texts.update(TEXTS)


if __name__ == "__main__":
    import json

    print(json.dumps({"templates": templates(), "objects": objects(), "sector": fog_sectors(), **story()}, indent=1))
