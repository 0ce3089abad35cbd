#!/usr/bin/env python3
"""Writes a large world for the stand-in game server.

The world starts as a copy of the default world and grows its catalogue and
player data to the size a long-played farm has: thousands of goods, recipes
and storage entries, hundreds of placed map objects, long quest and
achievement lists and a localisation table of thousands of keys. Its farm has
81 land zones, most of them unlocked, and thousands of placed objects of
every kind the default farm places, packed onto free tiles of the open land
(none over another, a hurdle or a chest), for the map loading benchmark; the
locked zones hold hurdles and chests. Every answer
keeps the keys and shapes of the default world, and the pieces agree with each
other (storage, recipes, orders and map objects only name goods the catalogue
sells; every good has a text in the localisation table).

Asset lists stay empty (the default world's bundles are not copied), so a
cold start against this world measures the data the farm loads, not bundle
downloads.

Usage: generate_large.py DEST [--source DIR] [--scale F] [--seed N]
"""

import argparse
import copy
import json
import random
import shutil
import sys
from pathlib import Path

import farm_content

HERE = Path(__file__).resolve().parent
NOW_MS = "${NOW_MS}"
NOW_S = "${NOW_S}"

# Sizes at scale 1.
MATERIALS = 3000
RECIPES = 800
SHOP_PRODUCTS = 1500
STORAGE_ITEMS = 2500
# The farm: ZONE_GRID x ZONE_GRID zones of ZONE_SIDE tiles, LOCKED_ZONES of them locked.
ZONE_GRID = 9
ZONE_SIDE = 16
LOCKED_ZONES = 9
HURDLES_PER_LOCKED_ZONE = 6
CHESTS_PER_LOCKED_ZONE = 2
QUESTS = 400
ACHIEVEMENTS = 600
EXTRA_LOCALE_KEYS = 4000
DICTIONARY_ENTRIES = 2000
ORDERS = 60
STORIES = 40
SEASON_EVENTS = 12

PLAYER_LEVEL = 45

MATERIAL_KINDS = ["crop", "fruit", "flower", "milk", "egg", "wool", "honey", "ore", "plank", "fabric", "jam",
                  "cheese", "bread", "cake", "juice", "soup", "candle", "toy", "tool", "lure"]


def load(path: Path):
    with path.open(encoding="utf-8") as f:
        return json.load(f)


def save(path: Path, value) -> None:
    path.parent.mkdir(parents=True, exist_ok=True)
    with path.open("w", encoding="utf-8") as f:
        json.dump(value, f, ensure_ascii=False, separators=(",", ":"))


def scaled(count: int, scale: float) -> int:
    return max(1, int(count * scale))


def words(rng: random.Random, low: int, high: int) -> str:
    vocabulary = ["harvest", "barn", "meadow", "orchard", "river", "sunny", "golden", "fresh", "morning", "valley",
                  "cozy", "market", "neighbour", "friendly", "basket", "cart", "windmill", "garden", "bright",
                  "season", "festival", "ripe", "sweet", "quiet", "busy", "old", "new", "little", "big", "green"]
    text = " ".join(rng.choice(vocabulary) for _ in range(rng.randint(low, high)))
    return text[:1].upper() + text[1:] + "."


def build_materials(rng, count, base):
    names = [m["sname"] for m in base]
    materials = list(base)
    i = 0
    while len(materials) < count:
        kind = MATERIAL_KINDS[i % len(MATERIAL_KINDS)]
        name = f"material_{kind}_{i}"
        low = rng.randint(1, 200)
        materials.append({"sname": name, "material_sell": {"name": "coins", "count": max(1, low // 2)},
                          "cost_from": low, "cost_to": low + rng.randint(1, 50)})
        names.append(name)
        i += 1
    return materials, names


def build_recipes(rng, count, materials):
    recipes = []
    for i in range(count):
        inputs = rng.sample(materials, rng.randint(1, 4))
        recipes.append({
            "sname": f"product_{MATERIAL_KINDS[i % len(MATERIAL_KINDS)]}_{i}",
            "building": f"building_workshop_{i % 40 + 1}",
            "level": rng.randint(1, PLAYER_LEVEL + 20),
            "time": rng.randint(30, 36000),
            "exp": rng.randint(1, 120),
            "items": [{"name": n, "count": rng.randint(1, 6)} for n in inputs],
            "result": {"name": rng.choice(materials), "count": rng.randint(1, 3)},
        })
    return recipes


def build_shop(rng, count, materials):
    products = []
    for i in range(count):
        products.append({
            "id": i + 1,
            "sname": f"decoration_{i}" if i % 3 else f"building_workshop_{i % 40 + 1}",
            "type": "decorations" if i % 3 else "productions",
            "level": rng.randint(1, PLAYER_LEVEL + 30),
            "cost": [{"name": rng.choice(["coins", "ruby"]), "count": rng.randint(5, 50000)}],
            "size": [rng.randint(1, 4), rng.randint(1, 4)],
            "limit": rng.randint(0, 20),
            "sell": {"name": "coins", "count": rng.randint(1, 500)},
            "unlock_items": [{"name": rng.choice(materials), "count": rng.randint(1, 10)}],
        })
    return products


def large_zones():
    """Zones in a square grid; the four in the middle are open from the start."""
    cells = [(gx, gy) for gx in range(ZONE_GRID) for gy in range(ZONE_GRID)]
    middle = ZONE_GRID // 2
    first = [(middle - 1, middle - 1), (middle - 1, middle), (middle, middle - 1), (middle, middle)]
    ordered = first + [c for c in cells if c not in first]
    return [[gx * ZONE_SIDE, gy * ZONE_SIDE, ZONE_SIDE, ZONE_SIDE] for gx, gy in ordered]


# The objects a farm has one of, under their fixed keys.
FIXED = {"storage_silo": "i_silo", "storage_barn": "i_barn", "production_workshop": "building_workshop_1",
         "production_feed_mill": "building_feed_mill_1", "animal_cow": "i_animal_cow",
         "animal_chicken": "i_animal_chicken"}
ONE_PER_FARM = ("storage_silo", "storage_barn", "production_workshop", "production_feed_mill")


# Placeable kinds by footprint (client width x depth, unturned).
def kinds_by_size():
    by_size = {}
    for name, kind in farm_content.KINDS.items():
        if farm_content.category(name) in ("hurdle", "chest", "visitor") or name in ONE_PER_FARM:
            continue
        by_size.setdefault(tuple(kind["size"]), []).append(name)
    return by_size


def item_for(rng, name, key_number, x, y, corner, materials, recipes):
    kind = farm_content.KINDS[name]
    item = {"sname": kind["sname"], "x": x, "y": y}
    if corner:
        item["corner"] = 1
    cat = farm_content.category(name)
    if cat == "field":
        if rng.random() < 0.7:
            item.update({"seed_sname": rng.choice(sorted(farm_content.CROPS)), "ts": rng.randint(1700000000, 1700086400),
                         "rdrop": "", "tdrop": "", "plvl": rng.randint(1, PLAYER_LEVEL)})
    elif cat == "tree":
        item.update({"sub": rng.randint(0, 3), "ts": rng.randint(1700000000, 1700086400),
                     "plvl": rng.randint(1, PLAYER_LEVEL), "help": rng.randint(0, 1)})
    elif cat in ("animal", "rareanimal"):
        item.update({"sub": rng.randint(0, 6), "ts": rng.randint(1700000000, 1700086400),
                     "plvl": rng.randint(1, PLAYER_LEVEL), "collected": rng.randint(0, 40), "rand": rng.randint(0, 1000)})
    elif cat == "production":
        queue = [{"sname": rng.choice(recipes)["sname"], "ts": rng.randint(1700000000, 1700086400)}
                 for _ in range(rng.randint(0, 4))]
        built = rng.random() < 0.9
        item.update({"build_complete": 1 if built else 0,
                     "build_complete_ts": 1700000000 if built else "${NOW_S+%d}" % rng.randint(60, 86400),
                     "queue": queue})
    elif cat == "autobuilding":
        item.update({"ts": rng.randint(1700000000, 1700086400), "build_ts": 1700000000})
    else:
        item["build_ts"] = rng.randint(1700000000, 1700086400)
    return item


def pack_block(rng, x0, y0, free, by_size):
    """Objects for one 4 x 4 block of open land, as (name, x, y, corner)."""
    pattern = rng.choices(["quad", "house", "small", "mixed"], weights=[6, 3, 1, 3])[0]
    placed = []

    def put(name, x, y, corner=0):
        w, d = farm_content.KINDS[name]["size"]
        if corner:
            w, d = d, w
        cells = {(x + i, y + j) for i in range(d) for j in range(w)}
        if cells <= free:
            free.difference_update(cells)
            placed.append((name, x, y, corner))
    if pattern == "house":
        put(rng.choice(by_size[(3, 3)]), x0, y0)
        for k in range(4):
            put(rng.choice(by_size[(1, 1)]), x0 + 3, y0 + k)
        for k in range(3):
            put(rng.choice(by_size[(1, 1)]), x0 + k, y0 + 3)
    elif pattern == "quad":
        for dx in (0, 2):
            for dy in (0, 2):
                put(rng.choice(by_size[(2, 2)]), x0 + dx, y0 + dy)
    elif pattern == "small":
        for dx in range(4):
            for dy in range(4):
                put(rng.choice(by_size[(1, 1)]), x0 + dx, y0 + dy)
    else:
        put(rng.choice(by_size[(2, 2)]), x0, y0)
        # A bench turned or not beside it, then single tiles.
        put("decoration_bench", x0 + 2, y0, corner=1)
        put("decoration_bench", x0, y0 + 2)
        for dx in range(4):
            for dy in range(4):
                put(rng.choice(by_size[(1, 1)]), x0 + dx, y0 + dy)
    return placed


def build_farm(rng, materials, recipes, scale):
    zones = large_zones()
    locked = set(range(len(zones) - LOCKED_ZONES, len(zones)))
    territories = [i + 1 for i in range(len(zones)) if i not in farm_content.DEFAULT_ZONES and i not in locked]

    hurdles, hurdle_kinds, chests = [], [], []
    for index in sorted(locked):
        x, y, w, h = zones[index]
        for k in range(HURDLES_PER_LOCKED_ZONE):
            hurdles.append({"x": x + 2 + (k % 3) * 5, "y": y + 2 + (k // 3) * 6})
            hurdle_kinds.append(farm_content.HURDLE_KINDS[k % len(farm_content.HURDLE_KINDS)])
        for k in range(CHESTS_PER_LOCKED_ZONE):
            chests.append({"x": x + 4 + k * 6, "y": y + 14})

    farm_content.check_fixtures(zones, hurdles, hurdle_kinds, chests)
    by_size = kinds_by_size()
    free = farm_content.open_cells(territories, zones)
    for _, cells in farm_content.hurdle_and_chest_cells(hurdles, hurdle_kinds, chests):
        free -= cells
    # The buildings every farm has once, side by side in the first zone.
    x, y = zones[0][0], zones[0][1]
    placements = [("production_workshop", x, y, 0), ("production_feed_mill", x + 4, y, 0),
                  ("storage_silo", x + 8, y, 0), ("storage_barn", x + 12, y, 0)]
    for name, px, py, _ in placements:
        w, d = farm_content.KINDS[name]["size"]
        free -= {(px + i, py + j) for i in range(d) for j in range(w)}
    open_zones = farm_content.DEFAULT_ZONES + [t - 1 for t in territories]
    # A scale below 1 packs fewer zones, for a quicker run.
    open_zones = open_zones[:max(4, int(len(open_zones) * min(scale, 1.0)))]
    for index in open_zones:
        x, y, w, h = zones[index]
        for bx in range(x, x + w, 4):
            for by in range(y, y + h, 4):
                placements.extend(pack_block(rng, bx, by, free, by_size))

    objects = {}
    fixed = dict(FIXED)
    plots = 0
    for n, (name, x, y, corner) in enumerate(placements):
        key = fixed.pop(name, None)
        if key is None and name == "field" and plots < 20:
            plots += 1
            key = f"i_plot_{plots}"
        objects[key or f"m{100000 + n}"] = item_for(rng, name, n, x, y, corner, materials, recipes)
    objects["i_outmap_mine"] = {"sname": "building_mine", "build_complete": 1}
    farm_content.check_farm(objects, territories, farm_content.hurdle_and_chest_cells(hurdles, hurdle_kinds, chests),
                            zones)
    return {"zones": zones, "territories": territories, "hurdles": hurdles, "hurdle_kinds": hurdle_kinds,
            "chests": chests, "map": objects, "locked": sorted(locked)}


def build_quests(rng, count, materials):
    quests = []
    for i in range(count):
        quests.append({
            "id": i + 1,
            "name": f"QUEST_{i + 1}_NAME",
            "intro_text": f"QUEST_{i + 1}_INTRO",
            "reward": [{"name": "coins", "count": rng.randint(10, 5000)}, {"name": "exp", "count": rng.randint(5, 900)}],
            "tasks": [{"attached_to": rng.choice(materials + ["level_up"]), "count": rng.randint(1, 50),
                       "progress": rng.randint(0, 50), "total_cost": rng.randint(1, 900)}
                      for _ in range(rng.randint(1, 5))],
        })
    return quests


def build_achievements(rng, count, materials):
    achievements = []
    for i in range(count):
        steps = [rng.randint(1, 10) * 10 ** s for s in range(rng.randint(2, 5))]
        achievements.append({
            "id": i + 1,
            "name": f"ACHIEVEMENT_{i + 1}_NAME",
            "description": f"ACHIEVEMENT_{i + 1}_DESC",
            "attached_to": rng.choice(materials),
            "progress": rng.randint(0, steps[-1]),
            "steps": steps,
            "collected": rng.randint(0, len(steps)),
            "reward": [{"name": "ruby", "count": rng.randint(1, 20)}],
        })
    return achievements


def generate(dest: Path, source: Path, scale: float, seed: int) -> None:
    rng = random.Random(seed)
    if dest.exists():
        shutil.rmtree(dest)
    # The bundle sources and packed bundles stay behind: this world lists none.
    shutil.copytree(source, dest, ignore=shutil.ignore_patterns("bundle-src", "file_assets"))
    save(dest / "endpoints/version.txt", {"start": [], "main": [], "partition": []})

    shop = load(source / "commands/Shop/get.json")
    materials, material_names = build_materials(rng, scaled(MATERIALS, scale), shop["materials"])
    recipes = build_recipes(rng, scaled(RECIPES, scale), material_names)
    shop["materials"] = materials
    shop["recipes"] = recipes
    # The rows of the placed kinds stay: they tell offer buildings and
    # decorations with a limited life apart.
    shop["ShopProducts"] = build_shop(rng, scaled(SHOP_PRODUCTS, scale), material_names) + farm_content.shop_products()
    shop["silo_barn"] = {
        "storage_barn": [{"level": lvl, "capacity": 50 + 25 * lvl,
                          "items": [{"name": rng.choice(material_names), "count": lvl}]} for lvl in range(1, 41)],
        "storage_silo": [{"level": lvl, "capacity": 50 + 25 * lvl,
                          "items": [{"name": rng.choice(material_names), "count": lvl}]} for lvl in range(1, 41)],
    }
    save(dest / "commands/Shop/get.json", shop)

    sklad = load(source / "commands/Sklad/get_sklad.json")
    stored = rng.sample(material_names, min(len(material_names), scaled(STORAGE_ITEMS, scale)))
    sklad["items"] = [{"name": n, "count": rng.randint(1, 999)} for n in stored]
    sklad["ts_list"] = {n: rng.randint(0, 86400) for n in stored[:200]}
    save(dest / "commands/Sklad/get_sklad.json", sklad)

    data = load(source / "flags/data.json")
    data["profile"].update({"coins": 1843250, "ruby": 912, "exp": 48210, "exp_max": 52000, "level": PLAYER_LEVEL,
                            "pet_token": 37})
    farm = build_farm(rng, material_names, recipes, scale)
    data["map"]["main"] = farm["map"]
    data["Territories"] = farm["territories"]
    data["profile"]["opened_chest"] = {"chest_0": 1}
    data["profile"]["removed_hurdles"] = {"hurdle_0": 1}
    data["chests_and_hurdles"] = {
        "conf_hurdles": data["chests_and_hurdles"]["conf_hurdles"],
        "conf_hurdlespositions": {f"hurdle_{n}": p for n, p in enumerate(farm["hurdles"])},
        "conf_positions": {f"chest_{n}": p for n, p in enumerate(farm["chests"])},
    }
    data["quests"] = [{"id": q, "progress": rng.randint(0, 20)} for q in range(1, scaled(QUESTS, scale) // 4)]
    data["achievements"] = [{"id": a, "progress": rng.randint(0, 1000)} for a in range(1, scaled(ACHIEVEMENTS, scale) // 4)]
    data["inventory"] = [{"name": n, "count": rng.randint(1, 99)} for n in stored[:300]]
    save(dest / "flags/data.json", data)

    sync = load(source / "commands/Sync/start.json")
    fields, rest = farm_content.fields_and_rest(farm["map"])
    sync["map"] = {"main": farm["map"]}
    sync["map_items"] = rest
    sync["fields"] = fields
    sync["Territories"] = farm["territories"]
    save(dest / "commands/Sync/start.json", sync)

    user = load(source / "endpoints/get_user.php")
    user["level"] = PLAYER_LEVEL
    save(dest / "endpoints/get_user.php", user)

    tasks = load(source / "commands/Tasks/get_data.json")
    tasks["list"] = build_quests(rng, scaled(QUESTS, scale), material_names) + farm_content.zone_quests(
        farm["zones"], pinecone=farm["locked"][0])
    save(dest / "commands/Tasks/get_data.json", tasks)

    achievements = load(source / "commands/Achievement/get.json")
    achievements["list"] = build_achievements(rng, scaled(ACHIEVEMENTS, scale), material_names)
    save(dest / "commands/Achievement/get.json", achievements)

    orders = load(source / "commands/Orderdesk/list.json")
    orders["list"] = [{"id": i + 1, "items": [{"name": rng.choice(material_names), "count": rng.randint(1, 9)}
                                              for _ in range(rng.randint(1, 3))],
                       "reward": [{"name": "coins", "count": rng.randint(50, 3000)}]} for i in range(ORDERS)]
    save(dest / "commands/Orderdesk/list.json", orders)

    chef = load(source / "commands/Chef/get.json")
    chef["chef"]["level"] = 7
    chef["chef"]["orders"] = [{"id": i + 1, "items": [{"name": rng.choice(material_names), "count": rng.randint(1, 5)}],
                               "reward": [{"name": "coins", "count": rng.randint(30, 900)}]} for i in range(ORDERS)]
    save(dest / "commands/Chef/get.json", chef)

    # The pier has nine spots, each opened at its own level.
    fishing = load(source / "commands/Fishing/get.json")
    for key, spot in fishing["config"]["fishings_spots_unlock"].items():
        spot["level"] = min(spot["level"] + 3, PLAYER_LEVEL + 6)
    save(dest / "commands/Fishing/get.json", fishing)

    storybook = load(source / "commands/Storybook/get.json")
    storybook["stories"] = [{"sid": str(i + 1), "sort": i + 1, "name": f"Story {i + 1}", "level": rng.randint(1, 12),
                             "time": 3600 * rng.randint(24, 72)} for i in range(STORIES)]
    save(dest / "commands/Storybook/get.json", storybook)

    seasons = load(source / "commands/Seasonevents/get.json")
    seasons["events"] = [{"id": i + 1, "type": f"type_{i % 3 + 1}", "active": i == SEASON_EVENTS - 1,
                          "ts": rng.randint(0, 86400), "ts_end": rng.randint(86400, 864000)}
                         for i in range(SEASON_EVENTS)]
    save(dest / "commands/Seasonevents/get.json", seasons)

    locale = load(source / "commands/Settings/locale.json")
    table = locale["locale"]
    for name in material_names:
        table[name.upper()] = words(rng, 1, 3)
    for recipe in recipes:
        table[recipe["sname"].upper()] = words(rng, 1, 3)
    for q in range(1, scaled(QUESTS, scale) + 1):
        table[f"QUEST_{q}_NAME"] = words(rng, 2, 4)
        table[f"QUEST_{q}_INTRO"] = words(rng, 10, 30)
    for a in range(1, scaled(ACHIEVEMENTS, scale) + 1):
        table[f"ACHIEVEMENT_{a}_NAME"] = words(rng, 2, 4)
        table[f"ACHIEVEMENT_{a}_DESC"] = words(rng, 6, 16)
    for k in range(scaled(EXTRA_LOCALE_KEYS, scale)):
        table[f"UI_TEXT_{k}"] = words(rng, 2, 20)
    save(dest / "commands/Settings/locale.json", locale)

    dictionary = {"wildanimal_zebra": []}
    for i in range(scaled(DICTIONARY_ENTRIES, scale)):
        dictionary[f"bundle_{MATERIAL_KINDS[i % len(MATERIAL_KINDS)]}_{i}"] = [
            f"sprite_{i}_{j}" for j in range(rng.randint(0, 8))]
    save(dest / "endpoints/dictionary.txt", dictionary)

    settings = load(source / "endpoints/game_settings.php")
    sizes = settings["sizes"]
    for i in range(scaled(SHOP_PRODUCTS, scale) // 3):
        sizes.append({"name_id": f"decoration_{i}", "value": [rng.randint(1, 4), rng.randint(1, 4)]})
    for i in range(40):
        sizes.append({"name_id": f"production_workshop_{i + 1}", "value": [3, 3]})
    settings["zoneRectsList"] = farm["zones"]
    settings["zoneNeighborsList"] = farm_content.zone_neighbours(farm["zones"])
    settings["zoneSignList"] = farm_content.zone_signs(farm["zones"], balloon=farm["locked"][-1])
    settings["firstRowRightShoreZonesList"] = [farm["locked"][0] + 1, farm["locked"][1] + 1]
    settings["zoneToIslandList"] = [0, 1]
    settings["hurdleposition_hurdle"] = farm["hurdle_kinds"]
    # The visitors' road runs beside the grown farm, off every zone.
    side = ZONE_GRID * ZONE_SIDE
    visitors = settings["settings"]["visitors"]
    visitors.update({"area_x_min": side - 16 + 2, "area_x_max": side - 16 + 4, "appear_x_tutorial": side - 16 + 2,
                     "world_position_x": float(side - 16 + 16 + 6), "world_position_y": 40.0})
    save(dest / "endpoints/game_settings.php", settings)


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("dest", type=Path, help="folder to write (replaced if it exists)")
    parser.add_argument("--source", type=Path, default=HERE / "default", help="world to start from")
    parser.add_argument("--scale", type=float, default=1.0, help="multiplies every list size")
    parser.add_argument("--seed", type=int, default=2024)
    args = parser.parse_args()
    if not (args.source / "flags/data.json").is_file():
        print(f"not a world: {args.source}", file=sys.stderr)
        return 2
    if args.dest.resolve() == args.source.resolve():
        print("refusing to overwrite the source world", file=sys.stderr)
        return 2
    generate(args.dest, args.source, args.scale, args.seed)
    return 0


if __name__ == "__main__":
    sys.exit(main())
