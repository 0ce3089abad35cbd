"""The default adventure's ground, in the map format the client reads.

`ground()` answers the map's "ground" array: one object per tile name,
{"type": name, "coords": [[x, y, z], ...]}, every cell listed once. Cells are
those of the client's isometric grid (cell (x, y) centred at (x - y, (x + y)
/ 2) in world units); the cells around the island that no entry lists are
the sea the client floods.
"""


def ground():
    """The island's ground entries, in the order the client paints them."""
    return [
        {"type": "grass_center", "coords": [[x, y, 0] for x in range(3) for y in range(3)]},
    ]


if __name__ == "__main__":
    import json

    print(json.dumps(ground()))
