"""The fishing pier and its nine spots in the default world.

- "Fishing/get"'s "config"."fishings_spots_unlock": each spot's level, rakes,
  rest (hours), speed-up rubies and experience. The client reads it, and the
  stand-in's rules charge and pay by the same record.
- rules.json's "fishing": the lures the server takes, the catches it draws
  (by its "seed") and nothing else the client would read.
- The fishing text asset (farm_start, TextAssets/outmap_fishing_spots): the
  fish groups, the lures' ranges and the spots' chances.
- The spots' scene data: the lock marker, the bobber and the water lily (with
  the clips "floating_animation", a gentle swell, and
  "fishing_spot_disappear_animation", a shrink and fade),
  drawn here; the pier's two stages "outmap_fishing_pier_0" and "_1".
- willow's rakes to open his next spot, the rake's ruby price (a hidden
  recipe record in "Shop/get" and the stand-in's "instant_rubies"), the
  rake's and the carp's pictures and names.

farm_content.py calls add_fishing_world; draw_pictures.py draws the pictures
(scene_pictures from the outer map's buildings, ICONS among the icons).
"""
import copy
from pathlib import Path

from held_files import held, held_texts

LURES = ["material_lure_all"]
FISH_TYPES = {"river": ["fish_perch", "fish_carp"]}

# Spot N: small (1-3), medium (4-6), big (7-9); the bigger, the dearer to open,
# the longer to rest and the more it pays.
SPOTS = {
    f"spot_{n}": {"level": n, "material_rake": 1 + (n - 1) // 3,
                  "period": 1 + (n - 1) // 3, "speed_up": 3 + 2 * ((n - 1) // 3), "xp": 4 + 2 * ((n - 1) // 3)}
    for n in range(1, 10)
}

TEXT_ASSET = {
    "fish_types": FISH_TYPES,
    "improve_group_prob_by_lure": {"material_lure_all": {"river": {"from": 10, "to": 30}}},
    "group_chances_by_spots": {key: {"river": 100} for key in SPOTS},
}

RULES = {
    "lures": LURES,
    "seed": 68,
    "catches": [
        {"fish": "fish_perch", "material": "material_fish_fillet", "count": 1},
        {"fish": "fish_perch", "material": "material_fish_fillet", "count": 2},
        {"fish": "fish_carp", "material": "material_fish_fillet", "count": 3},
    ],
}

# willow's rakes: enough for his next small spot and a medium one.
RAKES = 3
# No building makes rakes; a player short of them buys them for rubies. The
# client prices a recipe item by its record's speed-up rubies (and its
# ingredients, none here), so the rake has a hidden record of its own, and the
# stand-in sells it at the same price.
RAKE_RUBIES = 3
RAKE_RECIPE = {"sname": "recipe_rake", "time": 0, "product_count": 1, "level": 1, "exp_reward": 0,
               "recipe": [], "speedupcost": RAKE_RUBIES, "hide": "yes"}

TEXTS = {
    "recipe_rake": "Rake",
    "fish_carp": "Carp",
}

# The sprites the spots' scene data shows, by name in the outer map's pictures.
LOCK = "outmap_fishing_spot_lock"
BOBBER = "outmap_fishing_spot_bobber"
LILY = "outmap_fishing_spot_water_lily"
PIER = "outmap_fishing_pier_"


def _child(name, sprite, extra=None):
    # The pictures' pivots place them on the spot: the lock above, the rest on the water.
    return {"name": name, "components": ["SpriteRenderer"] + (extra or []), "outmapSprite": {"sprite": sprite}}


def _keys(*points):
    return [{"time": t, "value": v, "in": 0, "out": 0} for t, v in points]


def _scale(*points):
    return [{"path": "", "property": f"localScale.{axis}", "keys": _keys(*points)} for axis in "xy"]


# The lily breathes on the water while the spot rests, and shrinks and fades
# away when the spot is ready again.
FLOATING = {"length": 2.0, "loop": True, "curves": _scale((0, 1.0), (1.0, 1.12), (2.0, 1.0))}
DISAPPEAR = {"length": 0.6, "loop": False,
             "curves": _scale((0, 1.0), (0.6, 0.0)) + [
                 {"path": "", "property": "color.a", "keys": _keys((0, 1.0), (0.6, 0.0))}]}


def spot_scene_data():
    """The "fishingSpot" block of each spot's template."""
    lily = {"name": "WaterLily", "children": [
        dict(_child("Leaf", LILY, ["Animation"]),
             fishingClips={"floating_animation": copy.deepcopy(FLOATING),
                           "fishing_spot_disappear_animation": copy.deepcopy(DISAPPEAR)})]}
    return {"lockPrefab": _child("Lock", LOCK),
            "bobberPrefab": _child("Bobber", BOBBER),
            "waterLilyPrefab": lily}


def add_fishing_world(world: Path, files: dict, load):
    get = held(world, files, load, "commands/Fishing/get.json")
    get.clear()
    get.update({"status": True, "start_ms": "${NOW_MS}",
                "config": {"fishings_spots_unlock": copy.deepcopy(SPOTS)}})
    files.setdefault(world / "rules.json", {})["fishing"] = copy.deepcopy(RULES)
    files[world / "bundle-src/farm_start/TextAssets/outmap_fishing_spots.txt"] = copy.deepcopy(TEXT_ASSET)
    sklad = held(world, files, load, "commands/Sklad/get_sklad.json")
    sklad["items"]["recipe_rake"] = RAKES
    shop = held(world, files, load, "commands/Shop/get.json")
    shop["recipes"] = [r for r in shop["recipes"] if r.get("sname") != "recipe_rake"] + [copy.deepcopy(RAKE_RECIPE)]
    prices = files[world / "rules.json"].setdefault("materials", {}).setdefault("instant_rubies", {})
    prices["recipe_rake"] = RAKE_RUBIES
    texts = held_texts(world, files, load)
    for key, text in TEXTS.items():
        texts.setdefault(key, text)


# --- pictures ---------------------------------------------------------------------------
WOOD = (140, 95, 55, 255)
DARK_WOOD = (100, 65, 35, 255)


def _lock(draw):
    c = draw.Canvas(24, 28)
    c.round_rect(3, 11, 18, 15, 3, (200, 160, 50, 255))
    c.round_rect(5, 13, 14, 11, 2, (235, 195, 70, 255))
    c.rect(6, 3, 3, 10, (120, 120, 130, 255))
    c.rect(15, 3, 3, 10, (120, 120, 130, 255))
    c.rect(6, 2, 12, 3, (120, 120, 130, 255))
    c.ellipse(12, 18, 2, 2, (90, 60, 20, 255))
    c.rect(11, 19, 2, 4, (90, 60, 20, 255))
    return c


def _bobber(draw):
    c = draw.Canvas(16, 24)
    c.ellipse(8, 20, 7, 3, (230, 245, 255, 200))
    c.ellipse(8, 14, 5, 6, (230, 60, 60, 255))
    c.ellipse(8, 10, 5, 3, (250, 250, 250, 255))
    c.rect(7, 1, 2, 7, (60, 60, 60, 255))
    return c


def _lily(draw):
    c = draw.Canvas(30, 18)
    c.ellipse(15, 10, 14, 7, (60, 150, 70, 255))
    c.ellipse(15, 10, 11, 5, (90, 185, 90, 255))
    c.polygon([(15, 10), (29, 6), (29, 10)], (0, 0, 0, 0))
    c.ellipse(10, 7, 4, 3, (245, 170, 200, 255))
    c.ellipse(10, 6, 2, 1, (250, 230, 120, 255))
    return c


def _pier(draw, look, opened):
    c = look(draw)
    if not opened:
        # Closed: a rope across the walkway and a board nailed over the door.
        c.rect(8, 52, 104, 2, (200, 180, 130, 255))
        for x in (10, 56, 104):
            c.rect(x, 46, 3, 12, DARK_WOOD)
        c.polygon([(68, 40), (90, 48), (90, 52), (68, 44)], WOOD)
    return c


def scene_pictures(base: Path, pictures: dict, draw, pier_look):
    """The lock, bobber and lily sprites and the pier's two stages among the outer map's pictures."""
    def put(name, canvas, pivot):
        pictures[base / f"Images/Outmaps/{name}.png"] = (canvas, {"width": canvas.w, "height": canvas.h,
                                                                  "pivot": pivot, "pixels_per_unit": draw.MAP_PPU})
    put(LOCK, _lock(draw), [0.5, 0.0])
    put(BOBBER, _bobber(draw), [0.5, 0.2])
    put(LILY, _lily(draw), [0.5, 0.5])
    for stage in (0, 1):
        put(f"{PIER}{stage}", _pier(draw, pier_look, stage == 1), [0.5, 0.12])


# --- icons ------------------------------------------------------------------------------
def rake(i):
    i.line(20, 58, 44, 10, 3, (140, 95, 55))
    i.rect(30, 4, 26, 5, (150, 150, 160))
    for x in (32, 38, 44, 50, 55):
        i.line(x, 8, x - 2, 18, 2, (150, 150, 160))


def carp(i):
    i.ellipse(30, 34, 22, 12, (210, 150, 60))
    i.polygon([(48, 34), (62, 22), (62, 46)], (190, 120, 50))
    i.ellipse(28, 30, 10, 4, (235, 190, 100), rim=0)
    i.ellipse(14, 31, 2, 2, (20, 20, 20), rim=0)


ICONS = {"recipe_rake": rake, "fish_carp": carp}
