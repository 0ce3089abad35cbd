"""The map of each island of the default world, as the islands' configuration
answers ("Adventures/adventure", "AdventuresEvents/adventure",
"AdventuresCompetitions/adventure") carry it in "data"."map".

The map is assembled from the ground (adventure_ground_content.ground()) and
the objects' templates, entries and clouds (adventure_objects_content); this
module adds where the character starts ("player_position", a sub-tile centre)
and how it faces ("player_rotation": true faces left).
"""

# Where the character stands when an island opens, and its facing.
PLAYER_POSITION = [0.0, 0.0]
PLAYER_ROTATION = True


def island_map(island_id: str) -> dict:
    """The map of one island; every island of the default world shares the
    default adventure's map."""
    del island_id
    return {
        "templates": [],
        "templates_special": [],
        "ground": [{"type": "grass", "coords": [[0, 0, 0]]}],
        "objects": [],
        "clouds": {},
        "sector": [],
        "blocker": [],
        "player_position": list(PLAYER_POSITION),
        "player_rotation": PLAYER_ROTATION,
    }


if __name__ == "__main__":
    import json

    print(json.dumps(island_map("campaign_1"), indent=1))
