"""The default adventure's ground, in the map format the client reads, and
the pictures of its tiles.

`ground()` answers the map's "ground" array: one object per tile name,
{"type": name, "coords": [[x, y, z], ...]}, every cell listed once. Cells are
those of the client's isometric grid: cell (x, y) is a diamond two units wide
and one high centred at (x - y, (x + y) / 2) in world units. The cells that no
entry lists are the sea the client floods around the island.

The island is 30 x 20 cells (x -15..14, y -10..9, so the world's origin is
grass): an outer ring of surf ("water_coast_*", not walkable), a ring of sand
("coast_*"), grass inside with a pond ("water_pond"), and a raised plateau of
8 x 8 cells whose rim is edge tiles ("edge_grass_*", walkable, the ground
drops off them), its front faces slopes ("slope_grass_*", not walkable) and
its back a ramp of walkable top-side slope edges ("slope_edge_grass_top_left").

A tile's name ends with its piece of the set: the side of the ring or
plateau it lies on (bottom_left, bottom, bottom_right, left, center, right,
top_left, top, top_right; the sea, the grass, the pond and the plateau's top
are centre pieces). `adventure_pictures` draws every tile and adds it, with
its tile record ("tileType", "tilePosition"), to every island's tile atlas
(adventure_bundles_content.add_pictures).
"""

# The island's cells, both ends included.
X_RANGE = (-15, 14)
Y_RANGE = (-10, 9)
# The plateau's cells, its pond, and the ramp up the plateau's back.
PLATEAU = ((3, 10), (-7, 0))
POND = ((-10, -7), (3, 6))
RAMP_X = (5, 7)

# TilePosition of the tile data: which piece of its set a sprite is.
POSITIONS = ("bottom_left", "bottom", "bottom_right", "left", "center", "right", "top_left", "top", "top_right")
# TileType of the tile data (carried for the map editor).
TYPE_WATER, TYPE_GRASS, TYPE_HIGH, TYPE_SAND, TYPE_WATER_COAST = 0, 1, 2, 3, 5
TYPE_RIVER_WATER, TYPE_EDGE_GRASS, TYPE_SLOPE_GRASS = 9, 13, 14

# Each piece's outward direction in cell coordinates (away from the middle
# of the ring it belongs to): x runs to the upper right, y to the upper left.
OUTWARD = {
    "bottom_left": (-1, 0), "bottom_right": (0, -1), "top_right": (1, 0), "top_left": (0, 1),
    "bottom": (-1, -1), "top": (1, 1), "left": (-1, 1), "right": (1, -1), "center": (0, 0),
}

TILE_W, TILE_H = 64, 32
PPU = 32


def ring_piece(x, y, x_range, y_range):
    """The piece of a rectangle of cells that (x, y) is, "center" inside."""
    (x0, x1), (y0, y1) = x_range, y_range
    low_x, high_x, low_y, high_y = x == x0, x == x1, y == y0, y == y1
    if low_x and low_y:
        return "bottom"
    if high_x and high_y:
        return "top"
    if low_x and high_y:
        return "left"
    if high_x and low_y:
        return "right"
    if low_x:
        return "bottom_left"
    if low_y:
        return "bottom_right"
    if high_x:
        return "top_right"
    if high_y:
        return "top_left"
    return "center"


def _inside(x, y, x_range, y_range):
    return x_range[0] <= x <= x_range[1] and y_range[0] <= y <= y_range[1]


def cell_tiles():
    """{(x, y): tile name} of every ground cell."""
    (px0, px1), (py0, py1) = PLATEAU
    cells = {}
    for x in range(X_RANGE[0], X_RANGE[1] + 1):
        for y in range(Y_RANGE[0], Y_RANGE[1] + 1):
            outer = ring_piece(x, y, X_RANGE, Y_RANGE)
            inner = ring_piece(x, y, (X_RANGE[0] + 1, X_RANGE[1] - 1), (Y_RANGE[0] + 1, Y_RANGE[1] - 1))
            if outer != "center":
                name = f"water_coast_{outer}"
            elif inner != "center":
                name = f"coast_{inner}"
            elif _inside(x, y, *PLATEAU):
                piece = ring_piece(x, y, *PLATEAU)
                name = "high_grass" if piece == "center" else f"edge_grass_{piece}"
            elif _inside(x, y, *POND):
                name = "water_pond"
            elif x == px0 - 1 and py0 <= y <= py1:
                name = "slope_grass_bottom_left"
            elif y == py0 - 1 and px0 <= x <= px1:
                name = "slope_grass_bottom_right"
            elif (x, y) == (px0 - 1, py0 - 1):
                name = "slope_grass_bottom"
            elif y == py1 + 1 and RAMP_X[0] <= x <= RAMP_X[1]:
                name = "slope_edge_grass_top_left"
            else:
                name = "grass"
            cells[(x, y)] = name
    return cells


def tile_records():
    """{tile name: its tile record's fields}, every name the ground uses and the sea."""
    records = {"water": {"tileType": TYPE_WATER, "tilePosition": POSITIONS.index("center")},
               "grass": {"tileType": TYPE_GRASS, "tilePosition": POSITIONS.index("center")},
               "high_grass": {"tileType": TYPE_HIGH, "tilePosition": POSITIONS.index("center")},
               "water_pond": {"tileType": TYPE_RIVER_WATER, "tilePosition": POSITIONS.index("center")},
               "slope_edge_grass_top_left": {"tileType": TYPE_SLOPE_GRASS,
                                             "tilePosition": POSITIONS.index("top_left")}}
    for piece in POSITIONS:
        if piece == "center":
            continue
        records[f"water_coast_{piece}"] = {"tileType": TYPE_WATER_COAST, "tilePosition": POSITIONS.index(piece)}
        records[f"coast_{piece}"] = {"tileType": TYPE_SAND, "tilePosition": POSITIONS.index(piece)}
        records[f"edge_grass_{piece}"] = {"tileType": TYPE_EDGE_GRASS, "tilePosition": POSITIONS.index(piece)}
    for piece in ("bottom_left", "bottom", "bottom_right"):
        records[f"slope_grass_{piece}"] = {"tileType": TYPE_SLOPE_GRASS, "tilePosition": POSITIONS.index(piece)}
    return records


def ground():
    """The island's ground entries, in the order the client paints them:
    grouped by tile name, in the order of tile_records(), cells in x then y
    order."""
    cells = cell_tiles()
    by_name = {}
    for (x, y) in sorted(cells):
        by_name.setdefault(cells[(x, y)], []).append([x, y, 0])
    return [{"type": name, "coords": by_name[name]} for name in tile_records() if name in by_name]


# --- the pictures ----------------------------------------------------------

SEA = (46, 112, 184, 255)
SEA_DARK = (36, 94, 164, 255)
SURF = (96, 170, 214, 255)
FOAM = (236, 246, 250, 255)
SAND = (228, 206, 146, 255)
SAND_DARK = (206, 182, 120, 255)
GRASS = (96, 168, 64, 255)
GRASS_DARK = (76, 144, 50, 255)
HIGH = (128, 194, 84, 255)
HIGH_DARK = (108, 172, 68, 255)
CLIFF = (138, 98, 60, 255)
CLIFF_DARK = (104, 72, 44, 255)
POND_WATER = (70, 140, 200, 255)


def _cell_at(px, py):
    """A pixel's place in the diamond as cell fractions (fx, fy), each within
    [-0.5, 0.5] inside it."""
    wx = (px + 0.5 - TILE_W / 2) / PPU
    wy = (TILE_H / 2 - (py + 0.5)) / PPU
    u, v = wx / 2.0, wy
    return v + u, v - u


def _outwardness(piece, fx, fy):
    """How far out the pixel lies towards the piece's outward sides."""
    sx, sy = OUTWARD[piece]
    parts = [s * f for s, f in ((sx, fx), (sy, fy)) if s]
    return max(parts) if parts else -1.0


def _noise(x, y, seed):
    h = (x * 374761393 + y * 668265263 + seed * 2246822519) & 0xFFFFFFFF
    h = ((h ^ (h >> 13)) * 1274126177) & 0xFFFFFFFF
    return (h >> 8) % 1000


def _tile(canvas_class, colour_at, seed):
    """A diamond picture, each pixel's colour from colour_at(fx, fy, x, y)."""
    c = canvas_class(TILE_W, TILE_H)
    for y in range(TILE_H):
        for x in range(TILE_W):
            fx, fy = _cell_at(x, y)
            if abs(fx) > 0.5 or abs(fy) > 0.5:
                continue
            c.blend(x, y, colour_at(fx, fy, x, y, _noise(x, y, seed)))
    return c


def _speckled(base, dark, density):
    return lambda fx, fy, x, y, n: dark if n < density else base


def _picture(canvas_class, name):
    if name == "water":
        return _tile(canvas_class, _speckled(SEA, SEA_DARK, 90), 1)
    if name == "water_pond":
        return _tile(canvas_class, _speckled(POND_WATER, SEA, 120), 2)
    if name == "grass":
        return _tile(canvas_class, _speckled(GRASS, GRASS_DARK, 140), 3)
    if name == "high_grass":
        return _tile(canvas_class, _speckled(HIGH, HIGH_DARK, 120), 4)
    # The longest piece name the tile name ends with ("top_left", not "left").
    piece = max((p for p in POSITIONS if name.endswith("_" + p)), key=len)
    if name.startswith("water_coast_"):
        def colour(fx, fy, x, y, n):
            o = _outwardness(piece, fx, fy)
            if o > 0.12:
                return SEA_DARK if n < 80 else SURF
            if o > 0.02:
                return FOAM
            return SAND_DARK if n < 120 else SAND
        return _tile(canvas_class, colour, 5)
    if name.startswith("coast_"):
        def colour(fx, fy, x, y, n):
            o = _outwardness(piece, fx, fy)
            if o > -0.15:
                return SAND_DARK if n < 120 else SAND
            return GRASS_DARK if n < 140 else GRASS
        return _tile(canvas_class, colour, 6)
    if name.startswith("edge_grass_"):
        # The plateau's top with its rim: a cliff edge along the outward
        # sides, darker on the faces the viewer looks down on.
        front = piece.startswith("bottom") or piece in ("left", "right")

        def colour(fx, fy, x, y, n):
            o = _outwardness(piece, fx, fy)
            if o > 0.36:
                return CLIFF_DARK if front else CLIFF
            if o > 0.28:
                return CLIFF
            return HIGH_DARK if n < 120 else HIGH
        return _tile(canvas_class, colour, 7)
    if name.startswith("slope_edge_grass_"):
        # A ramp: bands of grass rising towards the plateau.
        def colour(fx, fy, x, y, n):
            o = _outwardness(piece, fx, fy)
            return GRASS_DARK if int((o + 0.5) * 6) % 2 else HIGH
        return _tile(canvas_class, colour, 8)
    if name.startswith("slope_grass_"):
        # The face below the plateau's front: earth near the plateau, grass
        # where it meets the ground.
        def colour(fx, fy, x, y, n):
            o = _outwardness(piece, fx, fy)
            if o < 0.12:
                return CLIFF_DARK if int((o + 0.5) * 10) % 2 else CLIFF
            if o < 0.2:
                return GRASS_DARK
            return GRASS_DARK if n < 140 else GRASS
        return _tile(canvas_class, colour, 9)
    raise ValueError(f"no picture for tile {name!r}")


def tile_pictures(canvas_class):
    """{tile name: its picture (canvas, sprite fields)}: 64 x 32 pixels at 32
    a unit, pivot at the diamond's centre."""
    return {name: (_picture(canvas_class, name), {"pivot": [0.5, 0.5], "pixels_per_unit": PPU})
            for name in tile_records()}


def adventure_pictures(canvas_class):
    """Adds the tile pictures and records to every island's tile atlas."""
    import adventure_bundles_content

    adventure_bundles_content.add_pictures(None, adventure_bundles_content.TILES_ATLAS, tile_pictures(canvas_class),
                                           tile_records())


if __name__ == "__main__":
    import json

    print(json.dumps(ground()))
