#!/usr/bin/env python3
"""Writes a large world for the stand-in game server.

The world starts as a copy of the default world and grows its catalogue and
player data to the size a long-played farm has: thousands of goods, recipes
and storage entries, hundreds of placed map objects, long quest and
achievement lists and a localisation table of thousands of keys. Every answer
keeps the keys and shapes of the default world, and the pieces agree with each
other (storage, recipes, orders and map objects only name goods the catalogue
sells; every good has a text in the localisation table).

Asset lists stay empty (the default world's bundles are not copied), so a
cold start against this world measures the data the farm loads, not bundle
downloads.

Usage: generate_large.py DEST [--source DIR] [--scale F] [--seed N]
"""

import argparse
import json
import random
import shutil
import sys
from pathlib import Path

HERE = Path(__file__).resolve().parent
NOW_MS = "${NOW_MS}"
NOW_S = "${NOW_S}"

# Sizes at scale 1.
MATERIALS = 3000
RECIPES = 800
SHOP_PRODUCTS = 1500
STORAGE_ITEMS = 2500
MAP_OBJECTS = 800
QUESTS = 400
ACHIEVEMENTS = 600
EXTRA_LOCALE_KEYS = 4000
DICTIONARY_ENTRIES = 2000
ORDERS = 60
STORIES = 40
SEASON_EVENTS = 12
FISHING_SPOTS = 9

PLAYER_LEVEL = 45

MATERIAL_KINDS = ["crop", "fruit", "flower", "milk", "egg", "wool", "honey", "ore", "plank", "fabric", "jam",
                  "cheese", "bread", "cake", "juice", "soup", "candle", "toy", "tool", "lure"]
MAP_KINDS = ["field", "tree", "animal", "production", "decoration", "autobuilding"]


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


def build_map(rng, count, materials, recipes):
    objects = {}
    for i in range(count):
        kind = MAP_KINDS[i % len(MAP_KINDS)]
        item = {"sname": f"{kind}_{i % 50}", "id": 10000 + i, "x": rng.randint(0, 120), "y": rng.randint(0, 120),
                "corner": rng.randint(0, 3)}
        if kind == "field":
            item.update({"seed_sname": rng.choice(materials), "ts": rng.randint(0, 86400), "rdrop": 0, "tdrop": 0,
                         "plvl": rng.randint(1, 5)})
        elif kind == "tree":
            item.update({"sname": f"tree_{i % 50}", "sub": rng.randint(0, 3), "ts": rng.randint(0, 86400),
                         "plvl": rng.randint(1, 5), "help": rng.randint(0, 1)})
        elif kind == "animal":
            item.update({"sub": rng.randint(0, 6), "ts": rng.randint(0, 86400), "plvl": rng.randint(1, 5),
                         "collected": rng.randint(0, 40), "rand": rng.randint(0, 1000)})
        elif kind == "production":
            queue = [{"sname": rng.choice(recipes)["sname"], "ts": rng.randint(0, 86400)}
                     for _ in range(rng.randint(0, 6))]
            item.update({"build_complete": 1, "build_complete_ts": rng.randint(0, 86400),
                         "sname": f"building_workshop_{i % 40 + 1}", "queue": queue})
        elif kind == "decoration":
            item.update({"sname": f"decoration_{i % 500}", "build_ts": rng.randint(0, 86400)})
        else:
            item.update({"ts": rng.randint(0, 86400), "build_ts": rng.randint(0, 86400)})
        objects[f"m{10000 + i}"] = item
    # The two storages every farm has, with their fixed ids.
    objects["i_barn"] = {"sname": "storage_barn", "id": 202, "x": 10, "y": 12, "corner": 0, "conf": {"level": 18}}
    objects["i_silo"] = {"sname": "storage_silo", "id": 201, "x": 14, "y": 12, "corner": 0, "conf": {"level": 16}}
    return objects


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
    shop["ShopProducts"] = build_shop(rng, scaled(SHOP_PRODUCTS, scale), material_names)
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
    data["map"]["main"] = build_map(rng, scaled(MAP_OBJECTS, scale), material_names, recipes)
    data["quests"] = [{"id": q, "progress": rng.randint(0, 20)} for q in range(1, scaled(QUESTS, scale) // 4)]
    data["achievements"] = [{"id": a, "progress": rng.randint(0, 1000)} for a in range(1, scaled(ACHIEVEMENTS, scale) // 4)]
    data["inventory"] = [{"name": n, "count": rng.randint(1, 99)} for n in stored[:300]]
    save(dest / "flags/data.json", data)

    user = load(source / "endpoints/get_user.php")
    user["level"] = PLAYER_LEVEL
    save(dest / "endpoints/get_user.php", user)

    tasks = load(source / "commands/Tasks/get_data.json")
    tasks["list"] = build_quests(rng, scaled(QUESTS, scale), material_names)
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

    fishing = load(source / "commands/Fishing/get.json")
    fishing["config"]["spots"] = [{"id": i + 1, "lvl": 4 + 3 * i, "lures": ["material_lure_all"]}
                                  for i in range(FISHING_SPOTS)]
    fishing["spots"] = [{"id": i + 1, "state": "open" if 4 + 3 * i <= PLAYER_LEVEL else "locked"}
                        for i in range(FISHING_SPOTS)]
    save(dest / "commands/Fishing/get.json", fishing)

    storybook = load(source / "commands/Storybook/get.json")
    storybook["stories"] = [{"id": i + 1, "pages": rng.randint(3, 12), "opened": rng.randint(0, 3)}
                            for i in range(STORIES)]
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
        sizes.append({"name_id": f"decoration_{i}", "size": [rng.randint(1, 4), rng.randint(1, 4)]})
    for i in range(40):
        sizes.append({"name_id": f"building_workshop_{i + 1}", "size": [3, 3]})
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
