"""Two more fog sectors of the default adventure, each waiting for a bush of
its own that stands on the ground the island opens with, in the map format
the client reads (adventure_map_content appends them to the map's "sector"
and "objects").

- "sector_grove": the meadow west of the start, past the edge of the ground
  the start's clear uncovers. It waits for the thicket "bush_small_grove"
  on that edge: clearing the thicket away (a tap removes it) clears the
  sector, and the clear ripples on over the free fog around the meadow.
  Under it lies the hidden area "area_grove" (`areas()`): eight chests of
  the hidden template wait there, five of them on its "safe_positions";
  the sector's clear stands them, the safe five first, four in the clear's
  frame and the fifth in the next, then the other three two a frame.
- "sector_palms": the strip north of the start's ground, behind its palms.
  It waits for the thicket "bush_small_palms".

A free object tells the sectors waiting for it only when it goes, so the two
are thickets ("bush_thicket"), which a tap clears away, not bushes that stay
cut.

Both bushes stand where the start's clear already stops (the wave of the
palms that end its view), so the island opens as it did without them. A
sector's "positions" are sub-tile centres [x, y]; cells (x, y) are those of
the ground's grid (adventure_ground_content), centred at (x - y, (x + y) / 2).
"""

THICKET = "bush_thicket"

SECTORS = (
    {"id": "sector_grove", "label": "West grove", "cells": ((-4, 5), (-3, 5), (-4, 6), (-3, 6)),
     "depends": ["bush_small_grove"]},
    {"id": "sector_palms", "label": "North palms", "cells": ((5, 5), (4, 6), (5, 6), (4, 7)),
     "depends": ["bush_small_palms"]},
)

# The bushes, on sub-tile centres of the start's cleared ground, and wild
# flowers that wait in the grove's fog.
BUSHES = (
    {"id": "bush_small_grove", "template": THICKET, "position": [-6.0, 0.75], "rotation": False},
    {"id": "bush_small_palms", "template": THICKET, "position": [-2.5, 4.0], "rotation": True},
    {"id": "flowers_wild_grove", "template": "flowers_wild", "position": [-8.0, 0.75], "rotation": False},
)

def templates() -> list:
    """The thicket: one tap, with the bush's experience, clears it away."""
    return [{"id": THICKET, "type": 0, "label": "Thicket", "state": "grown",
             "states": {"grown": {"sprite": "adv_bush_small", "next": "", "next_state_is_removed": True,
                                  "fire_events": [["remove", THICKET, 1]],
                                  "reward": [{"sname": "xp", "amount": 1}]}}}]

# The grove's hidden chests, numbered after the east end's (chest_wooden_1
# to _10), in map order: one elsewhere in the area, the five safe ones,
# two more elsewhere; so the safe ones stand first whatever their order.
# None on the flowers' sub-tile.
GROVE_AREA_ID = "area_grove"
GROVE_CHEST_TEMPLATE = "chest_wooden"
GROVE_SAFE = ((-8.5, 1.0), (-8.5, 0.5), (-9.0, 0.75), (-9.5, 1.0), (-9.0, 1.25))
GROVE_OTHER = ((-10.0, 1.25), (-9.5, 1.5), (-10.5, 1.0))
GROVE_CHESTS = ((11, GROVE_OTHER[0]),) + tuple((12 + i, p) for i, p in enumerate(GROVE_SAFE)) + \
    ((17, GROVE_OTHER[1]), (18, GROVE_OTHER[2]))

# A cell's four sub-tile centres, from its centre.
_SUBTILES = ((-0.5, 0.0), (0.5, 0.0), (0.0, 0.25), (0.0, -0.25))


def _positions(cells):
    positions = []
    for (x, y) in cells:
        cx, cy = x - y, (x + y) / 2.0
        positions.extend([[cx + dx, cy + dy] for dx, dy in _SUBTILES])
    return positions


def sectors() -> list:
    """The map's "sector" entries of this module."""
    return [{"id": s["id"], "label": s["label"], "positions": _positions(s["cells"]), "depends": list(s["depends"])}
            for s in SECTORS]


def objects() -> list:
    """The map's "objects" entries the sectors wait for, the grove's flowers
    and the chests hidden under the grove."""
    return [dict(b, position=list(b["position"])) for b in BUSHES] + [
        {"id": f"{GROVE_CHEST_TEMPLATE}_{n}", "template": GROVE_CHEST_TEMPLATE, "position": list(p),
         "rotation": n % 2 == 0} for n, p in GROVE_CHESTS]


def areas() -> list:
    """The map's "area_hidden_objects" entry under the grove's sector: every
    sub-tile of its cells, and the safe ones."""
    grove = next(s for s in SECTORS if s["id"] == "sector_grove")
    return [{"id": GROVE_AREA_ID, "positions": _positions(grove["cells"]),
             "safe_positions": [list(p) for p in GROVE_SAFE]}]


if __name__ == "__main__":
    import json

    print(json.dumps({"sector": sectors(), "objects": objects(), "area_hidden_objects": areas()}, indent=1))
