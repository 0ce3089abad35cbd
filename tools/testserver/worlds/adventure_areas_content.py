"""The default adventure's hidden-object areas and blocker areas, in the map
format the client reads.

`areas()` answers the map's "area_hidden_objects": {"id", "positions",
"safe_positions"}, each position a sub-tile centre [x, y] of the island's
ground (adventure_ground_content.ground()). The first area is open from the
start; the others open when a fog sector over them clears. Objects of the
templates listed in "hidden_map_objects" (adventure_objects_content's
HIDDEN_TEMPLATES) that stand in a closed area wait for it; `hidden_objects()`
answers the entries of those templates this module places, appended to the
map's "objects".

`blockers()` answers the map's "blocker": {"id", "positions", "depends"}, the
sub-tiles closed to taps until every object in "depends" is done.
"""

# The start cell and the cells around it: open from the start.
START_AREA = ((-4, 4), (-4, 4))
# The island's east end, past the plateau: closed until its fog clears.
EAST_AREA = ((9, 14), (-5, 2))

# A cell's centre and its four sub-tile centres, as the objects stand on them.
from adventure_objects_content import _SUBTILES, _cell_centre  # noqa: E402


def _subtile(x, y, quarter):
    cx, cy = _cell_centre(x, y)
    dx, dy = _SUBTILES[quarter]
    return [cx + dx, cy + dy]


def _cells_subtiles(box):
    (x0, x1), (y0, y1) = box
    return [_subtile(x, y, q) for x in range(x0, x1 + 1) for y in range(y0, y1 + 1) for q in range(4)]


def hidden_objects():
    """Chests of a hidden template: one in the open start area, one on a safe
    sub-tile of the east area and one elsewhere in it."""
    return [
        {"id": "chest_wooden_2", "template": "chest_wooden", "position": _subtile(2, 3, 0), "rotation": False},
        {"id": "chest_wooden_3", "template": "chest_wooden", "position": _subtile(12, 0, 2), "rotation": True},
    ]


# The east area's safe sub-tiles: the first chest's (the map's chest_wooden_1,
# cell (11, -4)) and one outside the area, which the client drops.
_EAST_SAFE = (_subtile(11, -4, 3), _subtile(0, 0, 0))


def areas():
    """The two hidden-object areas, the open one first."""
    return [
        {"id": "area_start", "positions": _cells_subtiles(START_AREA), "safe_positions": [_subtile(2, 3, 0)]},
        {"id": "area_east", "positions": _cells_subtiles(EAST_AREA), "safe_positions": [list(p) for p in _EAST_SAFE]},
    ]


def blockers():
    """One blocker: the open ground just north-east of the start, cleared
    and in view when the island opens, stays closed to taps until the palm
    west of the start is felled and the chest north of it is opened (objects
    with a state after the first: a one-state object counts as done from
    the start). A tap there points at the first of them still waiting."""
    positions = [_subtile(x, 1, q) for x in (2, 3) for q in range(4)]
    return [{"id": "blocker_start", "positions": positions, "depends": ["tree_palm_1", "chest_wooden_2"]}]

if __name__ == "__main__":
    import json

    print(json.dumps({"area_hidden_objects": areas(), "blocker": blockers(), "objects": hidden_objects()},
                     indent=1))
