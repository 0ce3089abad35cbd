"""The backpack's item catalogue in the default world: the adventure metas'
"materials" as the client's backpack reads them.

- rules.json's "adventure_meta"."materials" (the adventure meta's) and
  "event_materials" (the timed meta's, read after it): one definition per
  island item under "id" (or "material_id"), with its ruby price
  "cost_ruby", a cap "amount_max" and "under_control" 1 for an item the
  repair list watches. The first definition of an id wins: the timed meta's
  second rope changes neither its price nor its watch.
- The stone's definition is the completion bonus's element
  (adventure_bonus_content.py), given its ruby price here; the others are
  named by "id", which the bonus's value table does not read, so their
  bonus stays its default.

farm_content.py calls add_adventure_backpack_world after the completion bonus.
"""
from pathlib import Path

# id -> the catalogue's fields of it, in the adventure meta's "materials".
MATERIALS = {
    "adv_wood": {"cost_ruby": 1, "amount_max": 50},
    "adv_rope": {"cost_ruby": 3, "under_control": 1},
    "adv_stone": {"cost_ruby": 2},
}
# The timed meta's: a second rope, which the first definition outranks.
EVENT_MATERIALS = {
    "adv_rope": {"cost_ruby": 9, "under_control": 0},
}


def _merge(listed: list, extra: dict):
    for item_id, fields in extra.items():
        for element in listed:
            if element.get("id") == item_id or element.get("material_id") == item_id:
                element.update(fields)
                break
        else:
            listed.append({"id": item_id, **fields})


def add_adventure_backpack_world(world: Path, files: dict, load):
    rules = files.setdefault(world / "rules.json", {})
    meta = rules.setdefault("adventure_meta", {})
    _merge(meta.setdefault("materials", []), MATERIALS)
    _merge(meta.setdefault("event_materials", []), EVENT_MATERIALS)
