"""The completion bonus in the default world: the island every player has
played to its end with items left in its backpack, what those items are worth
and the bonus windows' texts.

- rules.json's "adventure_meta": each material's coins per unit under
  "material_id" and "cost" in "materials" (the adventure meta's) and
  "event_materials" (the timed meta's; a material both name is worth the
  first's), and "played": "campaign_1" played to its end an hour before the
  player first asked, its backpack holding 3 planks (no cost of their own: 10
  each) and 2 gold nuggets (25 each), an 80 coin bonus. The stand-in's
  "Adventures/close_island" pays it once.
- The item pictures are draw_icons' ("adv_plank", "adv_gold", "adv_stone").

farm_content.py calls add_adventure_bonus_world after the adventure list.
"""
from pathlib import Path

from held_files import held_texts

MATERIALS = [
    {"material_id": "adv_stone", "cost": 5},
    {"material_id": "adv_gold", "cost": 25},
]
EVENT_MATERIALS = [
    # Worth 5 all the same: the adventure meta's cost comes first.
    {"material_id": "adv_stone", "cost": 8},
]
PLAYED = {
    "campaign_1": {"ago": 3600, "backpack": {"adv_plank": 3, "adv_gold": 2}},
}

TEXTS = {
    "ADVENTURE_COMPLETE_BONUS_TITLE": "Island explored!",
    "ADVENTURE_COMPLETE_BONUS_TEXT": "{0} is explored. What is left in your backpack turns into coins before you sail on.",
    "ADVENTURE_EVENT_COMPLETE_TITLE": "Time is up!",
    "ADVENTURE_EVENT_COMPLETE_TEXT": "{0} has closed. What is left in your backpack turns into coins.",
    "ADVENTURE_COMPLETE_BONUS_TOTAL": "Bonus: {0}",
    "ADVENTURE_COMPLETE_BONUS_COLLECT": "Collect",
}


def add_adventure_bonus_world(world: Path, files: dict, load):
    rules = files.setdefault(world / "rules.json", {})
    meta = rules.setdefault("adventure_meta", {})
    for key, extra in (("materials", MATERIALS), ("event_materials", EVENT_MATERIALS)):
        listed = meta.setdefault(key, [])
        for material in extra:
            if material not in listed:
                listed.append(dict(material))
    meta["played"] = {island: dict(entry) for island, entry in PLAYED.items()}
    texts = held_texts(world, files, load)
    for key, text in TEXTS.items():
        texts.setdefault(key, text)
