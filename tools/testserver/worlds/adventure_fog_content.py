"""The island's fog, drawn here and packed into every island's main bundle by
adventure_bundles_content: the sprites of a fog picture over one, two and four
fog cells, the template every picture is copied from, and the ring a ground
tap leaves. The names are the client's (src/adventure/map/AdventureFogLook.h).

A fog cell is a quarter of a ground tile: a diamond one unit wide and half a
unit high around its sub-tile centre. A picture is anchored at its first
cell; two cells run down-right from it, four make the diamond whose left
corner it is. Each sprite covers its cells with a soft cloud that spills past
them, so neighbouring pictures overlap and no ground shows between them; its
pivot sits on the first cell's centre.
"""
import json
import math

ISLANDS = None  # every island shares the default adventure
FOG_ATLAS = "adventure_fog"
TEMPLATE = "adventure_fog"
TAP_TEMPLATE = "adventure_tap_effect"
TAP_SPRITE = "adventure_tap_ring"
PPU = 64
# How far the cloud spills past its cells, in units.
MARGIN = 0.32

# The cells of each shape, from the first cell's centre, in units.
SHAPES = {
    "1x1": [(0.0, 0.0)],
    "2x1": [(0.0, 0.0), (0.5, -0.25)],
    "2x2": [(0.0, 0.0), (0.5, -0.25), (0.5, 0.25), (1.0, 0.0)],
}
VARIANTS = {"1x1": "abc", "2x1": "ab", "2x2": "ab"}


def _blobs(cells, seed):
    """Round puffs over the cells: one on each cell, a few between, each
    shifted a little by the seed so the variants differ."""
    state = seed * 7919 + 17

    def rnd():
        nonlocal state
        state = (state * 1103515245 + 12345) & 0x7FFFFFFF
        return (state >> 8) / float(1 << 23)

    puffs = []
    for (x, y) in cells:
        puffs.append((x + (rnd() - 0.5) * 0.12, y + (rnd() - 0.5) * 0.06, 0.42 + rnd() * 0.08))
        for _ in range(3):
            angle = rnd() * 2 * math.pi
            puffs.append((x + math.cos(angle) * 0.32, y + math.sin(angle) * 0.16, 0.26 + rnd() * 0.08))
    return puffs


def _fog_sprite(canvas_class, shape, seed):
    cells = SHAPES[shape]
    xs = [x for x, _ in cells]
    ys = [y for _, y in cells]
    left, right = min(xs) - 0.5 - MARGIN, max(xs) + 0.5 + MARGIN
    bottom, top = min(ys) - 0.25 - MARGIN, max(ys) + 0.25 + MARGIN
    w = int(round((right - left) * PPU))
    h = int(round((top - bottom) * PPU))
    c = canvas_class(w, h)
    puffs = _blobs(cells, seed)
    for py in range(h):
        wy = top - (py + 0.5) / PPU
        for px in range(w):
            wx = left + (px + 0.5) / PPU
            # The densest puff here; puffs are flattened to the ground's slope.
            density = 0.0
            light = 0.0
            for (bx, by, r) in puffs:
                d = math.hypot(wx - bx, (wy - by) * 1.7) / r
                if d < 1.0:
                    k = 1.0 - d * d
                    density = max(density, k)
                    # Lit from the top left.
                    light = max(light, k * (0.5 + 0.5 * max(0.0, (by - wy) * 2 + (wx - bx) * -0.6 + 0.3)))
            if density <= 0.0:
                continue
            alpha = min(1.0, density * 2.2)
            shade = int(200 + 48 * min(1.0, light))
            c.blend(px, py, (shade - 6, shade - 2, min(255, shade + 6), int(alpha * 255)))
    pivot = [(0.0 - left) / (right - left), (0.0 - bottom) / (top - bottom)]
    return c, {"pivot": [round(pivot[0], 4), round(pivot[1], 4)], "pixels_per_unit": PPU}


def _tap_ring(canvas_class):
    """A flattened gold ring on the ground where the finger landed."""
    w, h = 48, 26
    c = canvas_class(w, h)
    for py in range(h):
        for px in range(w):
            d = math.hypot((px + 0.5 - w / 2) / (w / 2), (py + 0.5 - h / 2) / (h / 2))
            if 0.62 <= d <= 0.95:
                edge = 1.0 - abs(d - 0.785) / 0.165
                c.blend(px, py, (255, 226, 120, int(255 * min(1.0, edge * 1.8))))
    return c, {"pivot": [0.5, 0.5], "pixels_per_unit": PPU}


def sprite_names():
    """The fog sprites by shape, in the client's order."""
    return {shape: [f"adventure_fog_{shape}_{v}" for v in VARIANTS[shape]] for shape in SHAPES}


def adventure_pictures(canvas_class):
    """Adds the fog's and the tap ring's pictures to every island's fog atlas."""
    from adventure_bundles_content import add_pictures
    pictures = {}
    seed = 1
    for shape, names in sprite_names().items():
        for name in names:
            pictures[name] = _fog_sprite(canvas_class, shape, seed)
            seed += 1
    pictures[TAP_SPRITE] = _tap_ring(canvas_class)
    add_pictures(ISLANDS, FOG_ATLAS, pictures)


def _template(name, **sprite):
    """One sprite object; its "adventureSprite" block names its picture and
    where it is drawn (the client's AdventureFogLook::kTemplateBlock)."""
    return {"name": name, "components": ["SpriteRenderer"], "adventureSprite": sprite}


def main_bundle_files() -> dict:
    """The templates, by inner path, in every island's main bundle: the fog
    over the map's objects and under the sky's clouds, the tap ring on the
    ground under the objects."""
    templates = {TEMPLATE: _template(TEMPLATE, sortingLayer="Sky", sortingOrder=-10),
                 TAP_TEMPLATE: _template(TAP_TEMPLATE, sprite=TAP_SPRITE, sortingLayer="DecorationTiles",
                                         sortingOrder=5)}
    return {f"Prefabs/{name}.prefab": (json.dumps(t, indent=2) + "\n").encode() for name, t in templates.items()}
