"""The default adventure's dialogues, trigger actions and the way stone that
waits for what happens around it.

- "dialogues": the welcome, attached to the island's "start" (it opens when
  a new island begins without an opening scenario, as Misty Reef,
  "campaign_2", does: its story is the default's without the opening
  scenario and without the welcome's action), its speakers on both
  sides and its last line read from the texts ("locale_text"); and the
  crate's dialogue, which an action opens.
- "actions": the first quest starting opens the welcome (the default island
  has an opening scenario, so its "start" never comes); the crate's quest
  starting opens the crate's dialogue; both pieces of driftwood gathered
  (each fires a "remove" of the driftwood) start the way stone's quest,
  which follows the driftwood's.
- The speakers' portraits (drawn here, in the objects atlas) and their
  placements in the dialogue window ("TextAssets/character_positions",
  "character_position_in_dialogue", in every island's main bundle).
- The way stone (type 8) sleeps until the crate is opened once and both
  pieces of driftwood are gathered, then wakes ("anim_trigger" "complete"),
  waits for two shell heaps to be gathered, pays and sinks out of sight
  ("stop"), telling the way stone's quest it is done ("sink"). The stone
  counts only what happens while it waits, so the cove's shells stay closed
  to taps (a blocker over them, "blocker_cove_shells") until its waking
  fires "clear_sector": no order of play can gather them while it sleeps
  and leave it waiting for shells that are gone. Its own clips ("Animations/adventure_character_way_stone/...",
  in every island's main bundle) replace its animator's "idle", "idle_2"
  and "complete": it glows softly, and rises with a shudder on waking.
"""
from pathlib import Path

from adventure_objects_content import _cell_subtiles
from adventure_quest_content import CRATE, DRIFTWOOD, SHELL_CELLS, SHELLS

WAYSTONE = "way_stone"
# A sub-tile centre in the cove's corner (cell (12, 8)), which the opening
# clears whole; in the meadow it would stop the start's clearing.
WAYSTONE_SPOT = [4.5, 10.0]
# Follows the driftwood's quest in the tree; the driftwood's action starts
# it the moment the last piece is gathered, before the driftwood's quest
# has handed out its reward.
WAYSTONE_QUEST = "quest_way_stone"
PORTRAIT_BEN = "dialogue_ben"
PORTRAIT_NORA = "dialogue_nora"
PORTRAIT_SIZE = (220, 260)


def templates():
    return [
        {"id": WAYSTONE, "type": 8, "label": "ADVENTURE_WAYSTONE", "state": "sleeping",
         "states": {
             "sleeping": {"sprite": "adv_stone_big", "next": "awake",
                          "fire_events": [["clear_sector", WAYSTONE, 1]],
                          "wait_event": [{"target": CRATE, "action": "open", "amount": 1},
                                         {"target": DRIFTWOOD, "action": "remove", "amount": 2}],
                          "ui": {"window_title_text": "ADVENTURE_WAYSTONE",
                                 "window_description_text": "ADVENTURE_WAYSTONE_SLEEPING"}},
             "awake": {"sprite": "adv_stone_big", "next": "sunk", "anim_trigger": "complete",
                       "wait_event": [{"target": SHELLS, "action": "remove", "amount": 2}],
                       "reward": [{"sname": "coins", "amount": 8}],
                       "fire_events": [["sink", WAYSTONE, 1]],
                       "ui": {"window_title_text": "ADVENTURE_WAYSTONE",
                              "window_description_text": "ADVENTURE_WAYSTONE_AWAKE"}},
             "sunk": {"sprite": "adv_stone_big", "next": "", "anim_trigger": "stop"}}},
    ]


def objects():
    return [{"id": f"{WAYSTONE}_1", "template": WAYSTONE, "position": list(WAYSTONE_SPOT), "rotation": False}]


# The blocker that keeps the cove's shells for the awake stone.
COVE_SHELLS_BLOCKER = "blocker_cove_shells"


def blockers():
    """The shells' cells, closed to taps until the stone wakes; a tap there
    points at the stone."""
    positions = [p for x, y in SHELL_CELLS for p in _cell_subtiles(x, y)]
    return [{"id": COVE_SHELLS_BLOCKER, "positions": positions, "depends": [f"{WAYSTONE}_1"]}]


def quests():
    return [{"id": WAYSTONE_QUEST, "hero": "player", "name": "The old stone",
             "description": "The driftwood hid an old mark: the way stone stirs. See it sink back to rest.",
             "parent_id": "quest_driftwood",
             "tasks": [{"id": "task_way_stone", "description": "Let the way stone rest", "event": "sink",
                        "target": WAYSTONE, "count": 1}],
             "reward": [{"sname": "coins", "amount": 6}]}]


def dialogues():
    return [
        {"id": "dlg_welcome", "attach_to": "start", "stages": [
            {"sprite": PORTRAIT_BEN, "name": "Ben", "text": "Land at last! Let us have a look around.",
             "position": 0},
            {"sprite": PORTRAIT_NORA, "name": "Nora",
             "text": "Mind the bushes, and keep an eye on that old stone.", "position": 1},
            {"sprite": PORTRAIT_BEN, "name": "Ben", "text": "", "locale_text": "ADVENTURE_DLG_WELCOME_LAST",
             "position": 0}]},
        {"id": "dlg_crate", "attach_to": "", "stages": [
            {"sprite": PORTRAIT_NORA, "name": "Nora",
             "text": "The way is clear. That crate in the cove looks sealed tight.", "position": 1},
            {"sprite": PORTRAIT_BEN, "name": "Ben", "text": "Then let us open it.", "position": 0}]},
    ]


def actions():
    return [
        {"id": "act_welcome_dialogue",
         "triggers": [{"target": "quest_bushes", "action": "questStart", "amount": 0}],
         "subactions": [{"target": "dlg_welcome", "action": "startDialogue"}]},
        {"id": "act_crate_dialogue",
         "triggers": [{"target": "quest_crate", "action": "questStart", "amount": 0}],
         "subactions": [{"target": "dlg_crate", "action": "startDialogue"}]},
        {"id": "act_driftwood_waystone",
         "triggers": [{"target": DRIFTWOOD, "action": "remove", "amount": 2}],
         "subactions": [{"target": WAYSTONE_QUEST, "action": "startQuest"}]},
    ]


TEXTS = {
    "ADVENTURE_WAYSTONE": "Way stone",
    "ADVENTURE_WAYSTONE_SLEEPING": "It sleeps until the crate is opened and the driftwood gathered.",
    "ADVENTURE_WAYSTONE_AWAKE": "Awake now, it waits for the cove's shells.",
    "ADVENTURE_DLG_WELCOME_LAST": "Right. Bushes first.",
}


def _keys(*points):
    return [{"time": t, "value": v, "in": 0, "out": 0} for t, v in points]


def waystone_clips():
    """The way stone's own clips: a slow glow while it waits, a shudder, and
    the rise when it wakes. Only the height, the tilt and the light move:
    its place is the map's."""
    return {
        "idle": {"length": 3.0, "loop": True, "curves": [
            {"path": "", "property": "color.g", "keys": _keys((0, 1.0), (1.5, 0.86), (3.0, 1.0))}]},
        "idle_2": {"length": 0.8, "loop": False, "curves": [
            {"path": "", "property": "localEulerAngles.z", "keys": _keys((0, 0), (0.2, 3), (0.5, -3), (0.8, 0))}]},
        "complete": {"length": 1.2, "loop": False, "curves": [
            {"path": "", "property": "localScale.y", "keys": _keys((0, 0.8), (0.6, 1.1), (1.2, 1.0))},
            {"path": "", "property": "localEulerAngles.z", "keys": _keys((0, 0), (0.3, -4), (0.6, 4), (1.2, 0))}]},
    }


def main_bundle_files() -> dict:
    """The way stone's clips and the dialogue placements, by inner path, in
    every island's main bundle (the farm's start bundle has a placements
    asset of its own, for its windows)."""
    import json
    files = {f"Animations/adventure_character_{WAYSTONE}/{name}.anim": (json.dumps(clip) + "\n").encode()
             for name, clip in waystone_clips().items()}
    files["TextAssets/character_positions.txt"] = (json.dumps(
        {"character_position_in_dialogue": dialogue_positions()}, indent=1) + "\n").encode()
    return files


def dialogue_positions():
    """Where each portrait stands in the dialogue window, by its picture name:
    above the left end of the panel, from the panel's centre (the right side
    mirrors it). Nora stands a little taller than Ben."""
    w, h = PORTRAIT_SIZE
    return {PORTRAIT_BEN: {"sprite": {"sprite": PORTRAIT_BEN, "size": [w, h], "pos": [-370, 225]}},
            PORTRAIT_NORA: {"sprite": {"sprite": PORTRAIT_NORA, "size": [w, h + 20], "pos": [-370, 235]}}}


def _portrait(C, skin, hair, shirt, long_hair):
    w, h = PORTRAIT_SIZE
    p = C(w, h)
    p.round_rect(0, 0, w, h, 24, (250, 236, 200, 255))
    p.round_rect(6, 6, w - 12, h - 12, 20, (120, 170, 200, 255))
    # Shoulders and shirt.
    p.ellipse(w // 2, h + 10, 96, 80, shirt)
    p.rect(w // 2 - 18, h - 110, 36, 30, skin)
    if long_hair:
        p.ellipse(w // 2, 118, 74, 92, hair)
    # Head, hair on top, eyes and a smile.
    p.ellipse(w // 2, 110, 58, 66, skin)
    p.ellipse(w // 2, 66, 62, 34, hair)
    for x in (w // 2 - 22, w // 2 + 22):
        p.ellipse(x, 112, 7, 8, (40, 30, 30, 255))
        p.ellipse(x + 2, 109, 2, 2, (255, 255, 255, 255))
    p.ellipse(w // 2, 142, 18, 6, (170, 70, 60, 255))
    p.ellipse(w // 2, 139, 18, 5, skin)
    return p


def adventure_pictures(canvas_class):
    """The speakers' portraits, in every island's objects atlas."""
    from adventure_bundles_content import add_pictures
    from adventure_free_objects_content import ISLANDS, OBJECTS_ATLAS
    pivot = {"pivot": [0.5, 0.5], "pixels_per_unit": 100}
    pictures = {
        PORTRAIT_BEN: (_portrait(canvas_class, (236, 196, 160, 255), (110, 70, 40, 255), (60, 110, 70, 255), False),
                       dict(pivot)),
        PORTRAIT_NORA: (_portrait(canvas_class, (240, 206, 176, 255), (190, 90, 40, 255), (150, 60, 90, 255), True),
                        dict(pivot)),
    }
    add_pictures(ISLANDS, OBJECTS_ATLAS, pictures)


# An island of the default adventure that begins without an opening
# scenario: the quest tree itself raises "start", which opens the welcome.
QUIET_ISLAND = "campaign_2"


def quiet_story(default_story):
    """The default story without its opening scenario, and without the
    action that opens the welcome on the first quest's start: on this
    island only the island's "start" opens it."""
    import copy
    story = copy.deepcopy(default_story)
    story["scenario"] = []
    story["actions"] = [a for a in story.get("actions", []) if a["id"] != "act_welcome_dialogue"]
    return story


def add_adventure_story_world(world: Path, files: dict, load):
    """The dialogues and actions beside the story's quests, and their texts."""
    from held_files import held_texts
    rules = files.setdefault(world / "rules.json", {})
    story = rules.setdefault("adventure_story", {}).setdefault("default", {})
    story["dialogues"] = dialogues()
    story.setdefault("quests", []).extend(q for q in quests()
                                          if all(old.get("id") != q["id"] for old in story["quests"]))
    story["actions"] = actions()
    rules["adventure_story"][QUIET_ISLAND] = quiet_story(story)
    texts = held_texts(world, files, load)
    texts.update(TEXTS)


if __name__ == "__main__":
    import json

    print(json.dumps({"templates": templates(), "objects": objects(), "dialogues": dialogues(),
                      "actions": actions()}, indent=1))
