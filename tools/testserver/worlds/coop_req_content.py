"""What a co-op member may ask his co-op for, in the default world; merged in
by farm_content.py after the catalogue is complete.

The catalogue ("commands/Shop/get.json") gains what the request window's
two lists are built from beyond the farm's own crops, fruit trees, recipes
and animals: a sandwich made of the bakery's bread (two recipes deep) and a
picnic basket of the sandwich and the dairy's butter (three deep), the fish
fillet, the materials that drop at random, the cow's milk and the dog's bone,
and, kept out of the lists, a fish and a mine ore.

rules.json's "coop" gains what the stand-in's "Coop/request_create" checks
beside the co-op "config" (period, ruby prices, counts by category):
"request_categories", the category of each requestable item as the client
reads it from the same catalogue, and "request_join_restrict_time", how long
a plain member waits after joining before his first request.

The texts of the window and the names and icons of the new items come too.
"""

import copy
import json
from pathlib import Path

import coop_event_content

# A moment long past whatever clock the stand-in runs on (November 2023).
LONG_AGO = 1700000000
FISH_FILLET = "material_fish_fillet"
RANDOM_DROPS = ["material_iron", "material_copper", "material_steel", "material_clay", "material_resin",
                "material_oil", "material_saltpeter", "material_sand", "material_cement", "material_glue_paste"]
MINE_RESOURCES = ["material_silver_ore", "material_gold_ore", "material_platinum_ore", "material_diamond"]

# Made in a snack bar the farm has not built yet: only their requests matter here.
RECIPES = [
    {"sname": "recipe_sandwich", "building_sname": "building_snack_bar", "time": 300, "product_count": 1,
     "level": 2, "exp_reward": 6, "recipe": [{"name": "recipe_bread", "count": 1}, {"name": "material_egg", "count": 1}],
     "speedupcost": 4, "sale": {"count_from": 1, "count_to": 3}, "hide": "no"},
    {"sname": "recipe_picnic_basket", "building_sname": "building_snack_bar", "time": 900, "product_count": 1,
     "level": 3, "exp_reward": 12, "recipe": [{"name": "recipe_sandwich", "count": 2},
                                              {"name": "recipe_butter", "count": 1}],
     "speedupcost": 8, "sale": {"count_from": 1, "count_to": 3}, "hide": "no"},
]

# The fillet (from the fishing pier's level on), three random drops, the
# animals' products, and a fish and an ore no list takes.
MATERIALS = [
    {"sname": FISH_FILLET, "material_sell": {"name": "coins", "count": 6}},
    {"sname": "material_iron", "material_sell": {"name": "coins", "count": 5}},
    {"sname": "material_clay", "material_sell": {"name": "coins", "count": 3}},
    {"sname": "material_copper", "material_sell": {"name": "coins", "count": 5}},
    {"sname": "material_milk", "material_sell": {"name": "coins", "count": 4}},
    {"sname": "material_bone", "material_sell": {"name": "coins", "count": 3}},
    {"sname": "fish_perch", "material_sell": {"name": "coins", "count": 8}},
    {"sname": "material_silver_ore", "material_sell": {"name": "coins", "count": 9}},
]

TEXTS = {
    "COOP_WINDOW_REQUEST_LIST_REQUEST_BUTTON": "Ask the co-op",
    "COOP_WINDOW_REQUEST_CREATE_REQUEST_BUTTON": "Ask",
    "COOP_WINDOW_REQUEST_CREATE_SILO_TAB": "Silo",
    "COOP_WINDOW_REQUEST_CREATE_BARN_TAB": "Barn",
    "COOP_WINDOW_REQUEST_CREATE_SELECT_MATERIAL_TEXT": "Pick what to ask for",
    "COOP_WINDOW_REQUEST_CREATE_TIME_TEXT": "Next free request in {0}",
    "COOP_WINDOW_REQUEST_CREATE_FREE_REQUEST_TEXT": "Your next request is free",
    "NOTIFICATION_WINDOW_COOP_WINDOW_REPLACE_REQUEST_FOR_RUBY":
        "Ask now instead of waiting up to {0} h more? It costs {1} rubies.",
    "fruit_apple": "Apple",
    "fruit_cherry": "Cherry",
    "recipe_sandwich": "Sandwich",
    "recipe_picnic_basket": "Picnic basket",
    "material_fish_fillet": "Fish fillet",
    "material_iron": "Iron",
    "material_clay": "Clay",
    "material_copper": "Copper",
    "fish_perch": "Perch",
    "material_silver_ore": "Silver ore",
}


def recipe_depth(name, recipes, seen=()):
    """How many recipe products deep a product is, held at 3: 1 when none of
    its ingredients is a recipe product; a loop counts as no deeper."""
    row = recipes.get(name)
    if row is None or name in seen:
        return 0
    deepest = 0
    for ingredient in row.get("recipe", []):
        part = ingredient.get("name", "")
        if part.split("_")[0] == "recipe":
            deepest = max(deepest, max(1, recipe_depth(part, recipes, seen + (name,))))
    return min(3, deepest + 1)


def animal_products(shop):
    products = set()
    for row in shop.get("ShopProducts", []):
        if row.get("type") in ("animals", "rareanimals"):
            for drop in row.get("drop_resource", []):
                name = drop.get("name", "")
                if name and name not in ("-", "coins", "xp", "exp"):
                    products.add(name)
    return products


def request_categories(shop, fish):
    """The category key of every item the request window registers, as the
    client's walk of the same catalogue gives it."""
    categories = {}
    for row in shop.get("ShopProducts", []):
        sname = row.get("sname", "")
        if row.get("type") == "plants":
            categories[sname] = "crops"
        elif row.get("type") == "trees":
            categories[sname.replace("tree", "fruit")] = "trees"
    recipes = {row["sname"]: row for row in shop.get("recipes", []) if row.get("sname")}
    for sname, row in recipes.items():
        if row.get("hide") == "no":
            categories[sname] = "recipes_%d" % recipe_depth(sname, recipes)
    animals = animal_products(shop)
    for row in shop.get("materials", []):
        sname = row.get("sname", "")
        if not sname or sname in MINE_RESOURCES or sname in fish:
            continue
        if sname == FISH_FILLET:
            categories[sname] = "fish"
        if sname in RANDOM_DROPS:
            categories[sname] = "other"
        if sname in animals:
            categories[sname] = "animals"
    return categories


def add_request_world(shop: dict, rules: dict, locale: dict, fish):
    """Adds the rows the request window needs to the catalogue `shop`, the
    stand-in's checks to rules.json's "coop" and the texts; `fish` are the
    fishing configuration's fish names."""
    for section, rows in (("recipes", RECIPES), ("materials", MATERIALS)):
        ours = {row["sname"] for row in rows}
        shop[section] = [row for row in shop.get(section, []) if row.get("sname") not in ours] + copy.deepcopy(rows)
    coop = rules.setdefault("coop", {})
    # The requests the world's co-ops start with were made before the period
    # began: their members may ask anew once they have collected.
    for entry in coop.get("coops", []):
        for request in entry.get("requests", {}).values():
            request.setdefault("ts", LONG_AGO)
    coop["request_categories"] = request_categories(shop, set(fish))
    coop["request_join_restrict_time"] = coop_event_content.OUTMAP_COOP_EVENT["request_join_restrict_time"]
    for key, text in TEXTS.items():
        locale.setdefault(key, text)


def add_request_files(world: Path, files: dict, load):
    """The same, on farm_content.py's answer files (`load` reads one that is not in yet)."""
    shop_path = world / "commands/Shop/get.json"
    locale_path = world / "commands/Settings/locale.json"
    for path in (shop_path, locale_path):
        if path not in files:
            files[path] = load(path)
    fishing = json.loads((world / "bundle-src/farm_start/TextAssets/outmap_fishing_spots.txt").read_text())
    fish = [name for names in fishing.get("fish_types", {}).values() for name in names]
    add_request_world(files[shop_path], files.setdefault(world / "rules.json", {}), files[locale_path]["locale"], fish)


# --- icons: each new item its own picture -------------------------------------------------
def fruit(colour, leaf=(90, 160, 60)):
    def draw(i):
        i.ellipse(32, 36, 18, 18, colour)
        i.ellipse(26, 30, 5, 4, (255, 255, 255), rim=0)
        i.line(32, 18, 34, 8, 3, (110, 70, 40))
        i.ellipse(42, 12, 8, 4, leaf, rim=1)
    return draw


def sandwich(i):
    i.round_rect(8, 36, 48, 12, 5, (230, 190, 120))
    i.rect(10, 30, 44, 6, (120, 190, 80), rim=1)
    i.rect(10, 25, 44, 5, (240, 210, 90), rim=1)
    i.round_rect(8, 14, 48, 12, 5, (230, 190, 120))


def picnic_basket(i):
    i.round_rect(8, 28, 48, 28, 6, (190, 130, 70))
    for x in (16, 26, 36, 46):
        i.line(x, 30, x, 54, 2, (150, 95, 50))
    i.rect(6, 24, 52, 8, (220, 70, 70), rim=1)
    for x in (12, 26, 40):
        i.rect(x, 24, 6, 8, (250, 250, 246), rim=0)
    i.line(18, 24, 32, 8, 4, (150, 95, 50))
    i.line(46, 24, 32, 8, 4, (150, 95, 50))


def fish_fillet(i):
    i.polygon([(8, 36), (30, 20), (52, 24), (56, 34), (48, 44), (24, 46)], (240, 150, 130))
    for x in (22, 32, 42):
        i.line(x, 26, x - 4, 42, 2, (250, 210, 200))


def ingot(colour):
    def draw(i):
        i.polygon([(8, 44), (18, 26), (46, 26), (56, 44)], colour)
        i.polygon([(18, 26), (46, 26), (42, 20), (22, 20)], tuple(min(255, c + 40) for c in colour), rim=1)
    return draw


def clay_lump(i):
    i.ellipse(32, 38, 22, 14, (190, 110, 80))
    i.ellipse(26, 32, 8, 4, (215, 140, 110), rim=0)


ICONS = {
    "fruit_apple": fruit((220, 50, 50)),
    "fruit_cherry": fruit((160, 20, 50)),
    "recipe_sandwich": sandwich,
    "recipe_picnic_basket": picnic_basket,
    "material_fish_fillet": fish_fillet,
    "material_iron": ingot((150, 155, 165)),
    "material_copper": ingot((200, 120, 70)),
    "material_clay": clay_lump,
}
