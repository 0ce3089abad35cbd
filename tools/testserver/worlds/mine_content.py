"""The mine in the default world.

The game settings' "outmap_mine": the mine is built at level 3, the world
player's own level (his farm has it built); its tools are the workshop's
hammer and toolbox in the radial menu's order, a "-" between them standing
for a slot left empty (the client skips it, and the stand-in takes no "-"),
and a mining cools the mine down for ten minutes. The settings' "speedup"
gets the mine's ruby rows (minutes left -> rubies), which both the client's
speed-up panel and the stand-in price by.

The stand-in reads the same section for the tools and the interval; what
each tool yields is its own ("mine"."drops" of rules.json): ores the
storages hold. The world's player holds three hammers, so his first minings
need nothing bought; the toolbox opens at level 6.

The mine's look and its mining clip ("production") are written with the
other buildings (outmap_buildings_content.py), its tools' sounds
("mine_" + a tool) by sound_content.py.
"""
import copy
from pathlib import Path

from held_files import held

SETTINGS_KEY = "outmap_mine"
SETTINGS = {
    "unlock": {"lvl": 3},
    "tools": ["recipe_hammer", "-", "recipe_toolbox"],
    "interval": 600,
}
SPEEDUP_ROWS = [{"from": 0, "to": 5, "value": 1}, {"from": 5, "to": 60, "value": 3}]
RULES = {
    "drops": {
        "recipe_hammer": [{"name": "material_silver_ore", "count": 2}, {"name": "material_iron", "count": 1}],
        "recipe_toolbox": [{"name": "material_silver_ore", "count": 3}, {"name": "material_copper", "count": 2},
                           {"name": "material_clay", "count": 2}],
    },
}
HELD_TOOLS = {"recipe_hammer": 3}


def tools():
    """The mining tools the world names, without the empty slots."""
    return [tool for tool in SETTINGS["tools"] if tool not in ("", "-")]


def add_mine_world(world: Path, files: dict, load):
    """The mine's settings, its speed-up prices, the stand-in's yields and
    the player's tools."""
    settings = held(world, files, load, "endpoints/game_settings.php")
    settings[SETTINGS_KEY] = copy.deepcopy(SETTINGS)
    settings.setdefault("speedup", {})["mine"] = copy.deepcopy(SPEEDUP_ROWS)
    files.setdefault(world / "rules.json", {})["mine"] = copy.deepcopy(RULES)
    sklad = held(world, files, load, "commands/Sklad/get_sklad.json")
    items = sklad.get("items")
    if isinstance(items, dict):
        items.update(HELD_TOOLS)
    else:
        kept = [entry for entry in items or [] if entry.get("name") not in HELD_TOOLS]
        sklad["items"] = kept + [{"name": name, "count": count} for name, count in HELD_TOOLS.items()]
