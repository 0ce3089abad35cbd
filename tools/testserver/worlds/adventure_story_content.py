"""The default adventure's dialogues, trigger actions and the way stone that
waits for what happens around it.

- "dialogues": the welcome, attached to the island's "start" (it opens when
  a new island begins without an opening scenario), its speakers on both
  sides and its last line read from the texts ("locale_text"); and the
  crate's dialogue, which an action opens.
- "actions": the crate's quest starting opens the crate's dialogue; the way
  stone reaching its last state ("remove") starts the cove's quest.
- The way stone (type 8) sleeps until the crate is opened once and both
  pieces of driftwood are gathered, then wakes ("anim_trigger" "wake"),
  waits for two shell heaps to be gathered, pays and sinks out of sight
  ("stop").
"""
from pathlib import Path

from adventure_quest_content import CRATE, DRIFTWOOD, SHELLS

WAYSTONE = "way_stone"
# A sub-tile centre in the cove's corner (cell (12, 8)), which the opening
# clears whole; in the meadow it would stop the start's clearing.
WAYSTONE_SPOT = [4.5, 10.0]


def templates():
    return [
        {"id": WAYSTONE, "type": 8, "label": "ADVENTURE_WAYSTONE", "state": "sleeping",
         "states": {
             "sleeping": {"sprite": "adv_stone_big", "next": "awake",
                          "wait_event": [{"target": CRATE, "action": "open", "amount": 1},
                                         {"target": DRIFTWOOD, "action": "remove", "amount": 2}],
                          "ui": {"window_title_text": "ADVENTURE_WAYSTONE",
                                 "window_description_text": "ADVENTURE_WAYSTONE_SLEEPING"}},
             "awake": {"sprite": "adv_stone_big", "next": "sunk", "anim_trigger": "wake",
                       "wait_event": [{"target": SHELLS, "action": "remove", "amount": 2}],
                       "reward": [{"sname": "coins", "amount": 8}],
                       "ui": {"window_title_text": "ADVENTURE_WAYSTONE",
                              "window_description_text": "ADVENTURE_WAYSTONE_AWAKE"}},
             "sunk": {"sprite": "adv_stone_big", "next": "", "anim_trigger": "stop"}}},
    ]


def objects():
    return [{"id": f"{WAYSTONE}_1", "template": WAYSTONE, "position": list(WAYSTONE_SPOT), "rotation": False}]


def dialogues():
    return [
        {"id": "dlg_welcome", "attach_to": "start", "stages": [
            {"name": "Ben", "text": "Land at last! Let us have a look around.", "position": 0},
            {"name": "Nora", "text": "Mind the bushes, and keep an eye on that old stone.", "position": 1},
            {"name": "Ben", "text": "", "locale_text": "ADVENTURE_DLG_WELCOME_LAST", "position": 0}]},
        {"id": "dlg_crate", "attach_to": "", "stages": [
            {"name": "Nora", "text": "The way is clear. That crate in the cove looks sealed tight.", "position": 1},
            {"name": "Ben", "text": "Then let us open it.", "position": 0}]},
    ]


def actions():
    return [
        {"id": "act_crate_dialogue",
         "triggers": [{"target": "quest_crate", "action": "questStart", "amount": 0}],
         "subactions": [{"target": "dlg_crate", "action": "startDialogue"}]},
        {"id": "act_waystone_cove",
         "triggers": [{"target": f"{WAYSTONE}_1", "action": "remove", "amount": 0}],
         "subactions": [{"target": "quest_cove", "action": "startQuest"}]},
    ]


TEXTS = {
    "ADVENTURE_WAYSTONE": "Way stone",
    "ADVENTURE_WAYSTONE_SLEEPING": "It sleeps until the crate is opened and the driftwood gathered.",
    "ADVENTURE_WAYSTONE_AWAKE": "Awake now, it waits for the cove's shells.",
    "ADVENTURE_DLG_WELCOME_LAST": "Right. Bushes first.",
}


def add_adventure_story_world(world: Path, files: dict, load):
    """The dialogues and actions beside the story's quests, and their texts."""
    from held_files import held_texts
    rules = files.setdefault(world / "rules.json", {})
    story = rules.setdefault("adventure_story", {}).setdefault("default", {})
    story["dialogues"] = dialogues()
    story["actions"] = actions()
    texts = held_texts(world, files, load)
    texts.update(TEXTS)


if __name__ == "__main__":
    import json

    print(json.dumps({"templates": templates(), "objects": objects(), "dialogues": dialogues(),
                      "actions": actions()}, indent=1))
