"""The islands' maps in the default world, as the islands' configuration
answers ("Adventures/adventure", "AdventuresEvents/adventure",
"AdventuresCompetitions/adventure") carry them in "data"."map".

The map is assembled from the ground (adventure_ground_content.ground()) and
the objects' templates, entries and clouds (adventure_objects_content); this
module adds where the character starts ("player_position", a sub-tile
centre) and how it faces ("player_rotation": true faces left).

The stand-in reads rules.json's "adventure_islands" (island id -> the
controller that serves it and the level it opens at) and "adventure_maps"
(island id -> map; "default" for every island without one of its own).
"""
import copy
from pathlib import Path

import adventure_areas_content
import adventure_bomb_content
import adventure_energy_content
import adventure_fog_sectors_content
import adventure_free_objects_content
import adventure_resource_objects_content
import adventure_generation_content
import adventure_ground_content
from held_files import held_texts
import adventure_objects_content
import adventure_production_content
import adventure_hidden_workshop_content
import adventure_quest_content
import adventure_story_content
import adventure_rewards_content

# Where the character stands when an island opens: the right quarter of the
# start cell (0, 0), which no object takes; and its facing.
PLAYER_POSITION = [0.5, 0.0]
PLAYER_ROTATION = True

# The islands the stand-in serves a configuration for.
ISLANDS = {
    "campaign_1": {"controller": "Adventures", "level": 3},
    "campaign_2": {"controller": "Adventures", "level": 3},
    "campaign_8": {"controller": "Adventures", "level": 3},
    "limited_1": {"controller": "AdventuresEvents", "level": 3},
}


# The start-up's own texts: the loading screen's line, the HUD's home button
# and what the farm says when an island could not be opened.
TEXTS = {
    "ADVENTURE_LOADING": "Sailing to the island...",
    "ADVENTURE_HOME": "Home",
    "ADVENTURE_UNAVAILABLE": "This island cannot be reached just now. Your ship brought you back home.",
}


def island_map() -> dict:
    """The default adventure's map, which every island of the world shares."""
    return adventure_generation_content.add_to_map({
        "templates": adventure_rewards_content.with_rewards(adventure_objects_content.templates() +
                                                            adventure_bomb_content.templates() +
                                                            adventure_free_objects_content.templates() +
                                                            adventure_fog_sectors_content.templates() +
                                                            adventure_quest_content.templates() +
                                                            adventure_production_content.templates() +
                                                            adventure_hidden_workshop_content.templates() +
                                                            adventure_story_content.templates() +
                                                            adventure_resource_objects_content.templates() +
                                                            adventure_energy_content.templates()),
        "templates_special": adventure_rewards_content.with_rewards(adventure_objects_content.templates_special()),
        "ground": adventure_ground_content.ground(),
        "objects": (adventure_objects_content.objects() + adventure_areas_content.hidden_objects() +
                    adventure_bomb_content.objects() + adventure_fog_sectors_content.objects() +
                    adventure_free_objects_content.objects() + adventure_quest_content.objects() +
                    adventure_production_content.objects() +
                    adventure_hidden_workshop_content.objects() +
                    adventure_story_content.objects() +
                    adventure_resource_objects_content.objects() +
                    adventure_energy_content.objects()),
        "clouds": adventure_objects_content.clouds(),
        "sector": fog_sectors() + adventure_fog_sectors_content.sectors(),
        "blocker": adventure_areas_content.blockers() + adventure_story_content.blockers(),
        "area_hidden_objects": adventure_areas_content.areas() + adventure_fog_sectors_content.areas(),
        "player_position": list(PLAYER_POSITION),
        "player_rotation": PLAYER_ROTATION,
    })


# --- the fog's sectors ------------------------------------------------------------------------------

# Ground that stays fogged until one of the objects it depends on is cleared:
# the plateau's far half (its two bushes wait under it) opens with either of
# the two palms below its front; the west meadow (its barrel waits there)
# with the bush or the palm east of it. Cells (x, y) of the
# ground's grid, both ends included.
FOG_SECTORS = (
    {"id": "sector_plateau", "label": "Plateau", "cells": ((6, 9), (-6, -3)),
     "depends": ["tree_palm_2", "tree_palm_6"]},
    {"id": "sector_west", "label": "West meadow", "cells": ((-13, -11), (-4, -1)),
     "depends": ["bush_small_3", "tree_palm_5"]},
)


def fog_sectors() -> list:
    """The map's "sector" entries as the map editor writes them."""
    return [{"id": s["id"], "label": s["label"], "positions": adventure_objects_content._sector_positions(s["cells"]),
             "depends": list(s["depends"])} for s in FOG_SECTORS] + adventure_quest_content.fog_sectors()


def add_adventure_map_world(world: Path, files: dict, load):
    """The stand-in's islands and their maps, and the start-up's texts."""
    texts = held_texts(world, files, load)
    for key, text in TEXTS.items():
        texts.setdefault(key, text)
    rules = files.setdefault(world / "rules.json", {})
    rules["adventure_islands"] = copy.deepcopy(ISLANDS)
    rules["adventure_maps"] = {"default": island_map()}


if __name__ == "__main__":
    import json

    print(json.dumps(island_map(), indent=1))
