#!/usr/bin/env python3
"""The farm of the default world: land zones, the player's placed objects,
a neighbour's farm to visit, and the answers to what the client does on the
map (moves, sales, purchases, land and feature unlocks).

One table here is the whole farm; this script merges it into the world's
answer files (the JSON of every other key stays as it is), and
draw_pictures.py draws a picture and writes a template for every kind the
table names. Every placed object is checked against the land: its footprint
lies on open land (a zone open from the start or unlocked) and overlaps no
other object, hurdle or chest, so the client can place the farm as it is.

Coordinates here are the server's tile coordinates: an object at (x, y)
whose footprint is width w by depth d (client order, swapped when turned)
covers server x .. x + d - 1 and y .. y + w - 1.

Usage: farm_content.py [--world DIR] [--check]
  --check  writes nothing; exits 1 and names the files that would change.
"""

import argparse
import copy
import json
import sys
from pathlib import Path

import bank_content
import offers_random_content
import competition_characters_content
import competition_content
import fishing_window_content
import buy_windows_content
import club_content
import fortune_wheel_content
import ad_content
import adventure_backpack_content
import adventure_bomb_content
import adventure_production_content
import adventure_quest_content
import adventure_story_content
import adventure_resource_objects_content
import adventure_buildings_content
import adventure_generation_content
import adventure_list_content
import adventure_bonus_content
import adventure_map_content
import fortune_wheel_window_content
import storybook_window_content
import storybook_content
import holiday_gift_content
import mine_content
import offers_timed_content
import coop_content
import coop_event_board_content
import coop_event_content
import coop_event_miles_content
import coop_task_board_content
import bank_delivery_content
import offer_pack_window_content
import offer_packs_content
import coop_event_results_content
import coop_event_league_content
import coop_event_record_content
import coop_req_content
import coop_task_cell_content
import farm_texts
import fishing_content
from held_files import held, held_texts
import outmap_buildings_content
import players_content
import sanctuary_book_content
import sanctuary_content
import sanctuary_travel_content
import sanctuary_island_content
import sanctuary_walkers_content
import sanctuary_animal_orders_content
import sanctuary_orders_content
import season_content
import sound_content

HERE = Path(__file__).resolve().parent
NOW_S = "${NOW_S}"

# Kinds placed on the farm: client name id -> server name id, footprint
# [width, depth] in client order, colours of the flat picture (top, left,
# right) and the wall height in pixels (0 draws a flat ground piece).
KINDS = {
    "field": {"sname": "agro_plot", "size": [2, 2], "colours": [(140, 96, 56), (110, 74, 42), (96, 64, 36)], "wall": 0},
    "tree_apple": {"sname": "tree_apple", "size": [2, 2], "colours": [(70, 150, 60), (110, 80, 50), (90, 64, 40)], "wall": 48},
    "tree_cherry": {"sname": "tree_cherry", "size": [2, 2], "colours": [(200, 90, 120), (110, 80, 50), (90, 64, 40)], "wall": 44},
    "animal_cow": {"sname": "animal_cow", "size": [2, 2], "colours": [(245, 245, 240), (60, 50, 45), (200, 200, 195)], "wall": 20},
    "animal_chicken": {"sname": "animal_chicken", "size": [2, 2], "colours": [(250, 250, 250), (230, 90, 60), (220, 220, 215)], "wall": 12},
    "animal_sheep": {"sname": "animal_sheep", "size": [2, 2], "colours": [(235, 232, 220), (90, 85, 80), (210, 206, 196)], "wall": 16},
    "rareanimal_dog": {"sname": "animal_pet_dog", "size": [2, 2], "colours": [(200, 150, 90), (150, 104, 60), (176, 128, 76)], "wall": 14},
    "animalhouse_dog": {"sname": "building_dog_house", "size": [3, 3], "colours": [(170, 60, 50), (190, 140, 90), (160, 116, 74)], "wall": 36},
    "production_workshop": {"sname": "building_workshop", "size": [4, 4], "colours": [(110, 110, 130), (190, 160, 120), (160, 134, 100)], "wall": 56},
    "production_feed_mill": {"sname": "building_feed_mill", "size": [3, 3], "colours": [(150, 110, 70), (220, 200, 160), (190, 170, 134)], "wall": 52},
    "production_bakery": {"sname": "building_bakery", "size": [3, 3], "colours": [(210, 120, 60), (240, 220, 190), (210, 190, 160)], "wall": 46},
    "production_dairy": {"sname": "building_dairy", "size": [3, 3], "colours": [(90, 140, 200), (236, 236, 240), (206, 206, 214)], "wall": 46},
    "autobuilding_lemonade_stand": {"sname": "building_lemonade_stand", "size": [2, 2], "colours": [(250, 220, 60), (240, 240, 200), (210, 210, 170)], "wall": 30},
    "decoration_bench": {"sname": "decoration_bench", "size": [2, 1], "colours": [(160, 110, 66), (120, 80, 48), (100, 66, 40)], "wall": 10},
    "decoration_flowerbed": {"sname": "decoration_flowerbed", "size": [2, 2], "colours": [(230, 80, 120), (110, 76, 44), (92, 62, 36)], "wall": 8},
    "decorationtile_snow": {"sname": "decoration_snow_tile", "size": [1, 1], "colours": [(240, 246, 255), (200, 214, 236), (186, 200, 226)], "wall": 0},
    "decorationlifetime_scarecrow": {"sname": "decoration_scarecrow", "size": [1, 1], "colours": [(230, 180, 60), (120, 90, 60), (100, 74, 50)], "wall": 30},
    "chestgift_wooden": {"sname": "chestgift_wooden", "size": [1, 1], "colours": [(220, 60, 60), (160, 110, 50), (140, 96, 44)], "wall": 16},
    "fence_wooden": {"sname": "decoration_wooden_fence", "size": [1, 1], "colours": [(200, 160, 110), (170, 130, 80), (150, 112, 68)], "wall": 18},
    "storage_silo": {"sname": "building_silo", "size": [3, 3], "colours": [(200, 200, 214), (150, 150, 166), (126, 126, 142)], "wall": 64},
    "storage_barn": {"sname": "building_barn", "size": [3, 3], "colours": [(110, 70, 50), (180, 40, 36), (150, 32, 30)], "wall": 50},
    "hurdle_stone": {"sname": "hurdle_stone", "size": [2, 2], "colours": [(150, 150, 150), (110, 110, 110), (96, 96, 96)], "wall": 16},
    "hurdle_bush": {"sname": "hurdle_bush", "size": [2, 2], "colours": [(60, 120, 50), (44, 96, 38), (36, 84, 30)], "wall": 20},
    "chest": {"sname": "chest", "size": [1, 1], "colours": [(200, 150, 40), (150, 100, 30), (130, 86, 26)], "wall": 14},
    "visitor": {"sname": "visitor", "size": [1, 1], "colours": [(90, 140, 220), (250, 224, 190), (230, 204, 170)], "wall": 28},
}
# Pictures of the visitors' characters and of the crops that grow on fields.
VISITOR_NAMES = ["visitor_maria", "visitor_kevin", "visitor_grace", "visitor_abby"]
CROPS = {"agro_wheat": (236, 196, 70), "agro_corn": (250, 210, 60)}
HURDLE_KINDS = ["stone", "bush"]

# Each category's template: the kind component beside the grid component.
CATEGORY_COMPONENTS = {
    "field": "FieldBehaviour", "tree": "TreeBehaviour", "animal": "AnimalBehaviour",
    "rareanimal": "RareAnimalBehaviour", "production": "ProductionBehaviour", "autobuilding": "AutoBuildingBehaviour",
    "decoration": "DecorationBehaviour", "decorationtile": "DecorationBehaviour",
    "decorationlifetime": ["DecorationBehaviour", "DecorationLifeTimeBehaviour"],
    "chestgift": ["DecorationBehaviour", "ChestGiftBehaviour"], "fence": ["DecorationBehaviour", "FenceBehaviour"],
    "storage": "StorageBehaviour", "animalhouse": "AnimalHouseBehaviour", "grass": "GrassBehaviour", "sign": None,
    "hurdle": "HurdleBehaviour", "chest": "ChestBehaviour", "visitor": "VisitorBehaviour",
}

# Land zones, server [x, y, width, height]; the first four are open from the
# start. Zone n (1-based) is zone index n - 1.
ZONES = [
    [8, 8, 8, 8], [8, 16, 8, 8], [16, 8, 8, 8], [16, 16, 8, 8],
    [0, 0, 8, 8], [0, 8, 8, 8], [0, 16, 8, 8], [0, 24, 8, 8], [8, 0, 8, 8], [8, 24, 8, 8],
    [16, 0, 8, 8], [16, 24, 8, 8], [24, 0, 8, 8], [24, 8, 8, 8], [24, 16, 8, 8], [24, 24, 8, 8],
    [32, 0, 8, 16], [32, 16, 8, 16],
]
DEFAULT_ZONES = [0, 1, 2, 3]
BALLOON_ZONE = 15
PINECONE_ZONE = 7
# The right shore's first row (zone numbers) and the value paired with each.
FIRST_ROW_RIGHT_SHORE = [17, 18]
ZONE_TO_ISLAND = [0, 1]
# "Territories": territory n is zone index n - 1.
OWN_TERRITORIES = [6, 10]
FRIEND_TERRITORIES = [6]

# Hurdle placements, 1-based server coordinates as the configuration writes
# them; the kind of placement n is HURDLE_KIND_OF[n]. Removed: hurdle_2.
HURDLES = [{"x": 3, "y": 3}, {"x": 23, "y": 13}, {"x": 27, "y": 11}, {"x": 35, "y": 5}]
HURDLE_KIND_OF = ["stone", "bush", "stone", "bush"]
# Chest placements, same coordinates; chest_2 lies in the balloon zone.
CHESTS = [{"x": 4, "y": 20}, {"x": 11, "y": 4}, {"x": 28, "y": 28, "corner": "left"}]

# --- Decorations, hurdles, chests and the outer map's timed features ------
# Kinds, placements, holdings and the stand-in server's own rules for them
# (rules.json). Decorations: one per growth ability, tilted shadows (the
# bench, the hammock), the campfire with its fire, a limited-life lantern;
# gift chests holding 250 coins and holding nothing (the server's answer
# drops then); a stump felled with an axe and a rock no tool clears; a chest
# on open land.
OBJECT_KINDS = {
    "decoration_sunflowers": {"sname": "decoration_sunflowers", "size": [1, 1], "colours": [(250, 210, 40), (90, 140, 50), (70, 120, 40)], "wall": 18},
    "decoration_bird_bath": {"sname": "decoration_bird_bath", "size": [1, 1], "colours": [(150, 200, 230), (180, 180, 186), (160, 160, 166)], "wall": 14},
    "decoration_hay_cart": {"sname": "decoration_hay_cart", "size": [1, 1], "colours": [(230, 200, 90), (150, 100, 50), (130, 86, 44)], "wall": 16},
    "decoration_hammock": {"sname": "decoration_hammock", "size": [2, 1], "colours": [(220, 120, 80), (120, 84, 50), (100, 70, 42)], "wall": 12},
    "decoration_campfire": {"sname": "decoration_campfire", "size": [1, 1], "colours": [(110, 80, 60), (90, 90, 96), (76, 76, 82)], "wall": 6},
    "decorationlifetime_lantern": {"sname": "decoration_lantern", "size": [1, 1], "colours": [(250, 230, 120), (60, 60, 70), (50, 50, 60)], "wall": 26},
    "chestgift_golden": {"sname": "chestgift_golden", "size": [1, 1], "colours": [(240, 200, 40), (170, 120, 30), (150, 104, 26)], "wall": 16},
    "chestgift_mystery": {"sname": "chestgift_mystery", "size": [1, 1], "colours": [(140, 80, 200), (100, 60, 150), (86, 50, 130)], "wall": 16},
    "hurdle_stump_2": {"sname": "hurdle_stump_2", "size": [2, 2], "colours": [(140, 100, 60), (110, 76, 44), (96, 66, 38)], "wall": 14},
    "hurdle_rock_3": {"sname": "hurdle_rock_3", "size": [2, 2], "colours": [(120, 120, 130), (90, 90, 100), (78, 78, 88)], "wall": 24},
}
KINDS.update(OBJECT_KINDS)
OBJECT_HURDLE_KINDS = ["stump_2", "rock_3"]
HURDLE_KINDS.extend(OBJECT_HURDLE_KINDS)
# Placements 4 and 5, on the zone the player unlocked.
HURDLES.extend([{"x": 1, "y": 9}, {"x": 1, "y": 12}])
HURDLE_KIND_OF.extend(OBJECT_HURDLE_KINDS)
# Hurdles cleared with an axe fall over.
CATEGORY_COMPONENTS["hurdle"] = ["HurdleBehaviour", "CutDownBehaviour"]
# Chest 3 stands on open land.
CHESTS.append({"x": 4, "y": 9})
OBJECT_HURDLE_CONF = {
    "hurdle_stump_2": {"remove_item": {"name": "recipe_axe", "count": 1}, "bonus": {"name": "coins", "count": 15}},
    # No tool clears the rock.
    "hurdle_rock_3": {"remove_item": {"name": "-", "count": 0}, "bonus": {"name": "coins", "count": 50}},
}
OBJECT_MAP = {
    "m1030": {"sname": "decoration_sunflowers", "x": 4, "y": 8, "build_ts": 1700000000},
    "m1031": {"sname": "decoration_bird_bath", "x": 4, "y": 9, "build_ts": 1700000000},
    "m1032": {"sname": "decoration_hay_cart", "x": 4, "y": 10, "build_ts": 1700000000},
    "m1033": {"sname": "decoration_hammock", "x": 7, "y": 8, "build_ts": 1700000000},
    "m1034": {"sname": "decoration_campfire", "x": 7, "y": 10, "build_ts": 1700000000},
    # A minute old with an hour of life.
    "m1035": {"sname": "decoration_lantern", "x": 7, "y": 11, "build_ts": "${NOW_S-60}"},
    # Gift chests are drawn among the fixed objects: they stand apart.
    "m1036": {"sname": "chestgift_golden", "x": 0, "y": 14, "build_ts": 1700000000},
    "m1037": {"sname": "chestgift_mystery", "x": 0, "y": 15, "build_ts": 1700000000},
}
# Catalogue rows: sname, type, level, coins, extra keys.
OBJECT_PRODUCTS = [
    ("decoration_sunflowers", "decorations", 1, 30, {"ability": "decrease_crop_time", "ability_value": 5}),
    ("decoration_bird_bath", "decorations", 2, 40, {"ability": "decrease_tree_time", "ability_value": 10}),
    ("decoration_hay_cart", "decorations", 2, 50, {"ability": "decrease_animal_time", "ability_value": 7.5}),
    ("decoration_hammock", "decorations", 1, 35, {}),
    ("decoration_campfire", "decorations", 1, 25, {}),
    ("decoration_lantern", "decorations", 1, 15, {"decoration_lifetime": 3600}),
    ("chestgift_golden", "chestgift", 1, 0, {"bonus": [{"sname": "coins", "value": 250}]}),
    ("chestgift_mystery", "chestgift", 1, 0, {}),
]
OBJECT_ITEMS = [{"name": "recipe_axe", "count": 1}, {"name": "material_axe", "count": 1},
                {"name": "material_lure_all", "count": 2}, {"name": "material_dynamite", "count": 1}]
CHEST_GIFTS = {"drop_show_text": False, "drop_radius": 5, "drop_order_delay": 0.1, "drop_end_delay": 1.5,
               "remove_chest_start_delay": 0.5, "remove_chest_end_delay": 1}
SERVER_RULES = {
    # Chest 0 gives nothing at all; the others the common bonus.
    "chests": {"chest_0": {"ruby": 0, "coins": 0},
               "chest_2": {"ruby": 1, "coins": 40, "material": {"name": "material_wheat", "count": 2}}},
    "chest_bonus": {"ruby": 1, "coins": 25},
    "chest_gift_drops": {"chestgift_mystery": [{"material": "material_corn", "count": 3}]},
}


def object_products():
    rows = []
    for n, (sname, kind, level, coins, extra) in enumerate(OBJECT_PRODUCTS):
        size = KINDS[SERVER_TO_CLIENT[sname]]["size"]
        row = {"id": 601 + n, "sname": sname, "type": kind, "level": level, "cost": [{"name": "coins", "count": coins}],
               "size": list(size), "sell": {"name": "coins", "count": coins // 5}}
        row.update(copy.deepcopy(extra))
        rows.append(row)
    return rows


def apply_objects(out, world):
    """Merges this block's parts into the answer files world_files made."""
    data = out[world / "flags/data.json"]
    data["chests_and_hurdles"]["conf_hurdles"].update(copy.deepcopy(OBJECT_HURDLE_CONF))
    settings = out[world / "endpoints/game_settings.php"]
    settings["chest_gifts"] = dict(CHEST_GIFTS)
    sklad = load(world / "commands/Sklad/get_sklad.json")
    ours = {entry["name"] for entry in OBJECT_ITEMS}
    sklad["items"] = [e for e in sklad.get("items", []) if e.get("name") not in ours] + copy.deepcopy(OBJECT_ITEMS)
    out[world / "commands/Sklad/get_sklad.json"] = sklad
    out[world / "rules.json"] = copy.deepcopy(SERVER_RULES)


# The player's farm: server key -> item. Fixed keys first, as the server sends them.
def add_to_own_map(block: dict, replaces=()):
    """Adds one feature's placed objects; a server key two blocks use is a
    fault unless the later block names it as the one it replaces."""
    taken = sorted(set(block) & set(OWN_MAP) - set(replaces))
    if taken:
        raise SystemExit(f"farm_content: server keys placed twice: {', '.join(taken)}")
    OWN_MAP.update(block)


OWN_MAP = {
    "building_workshop_1": {"sname": "building_workshop", "x": 8, "y": 8, "build_complete": 1, "build_complete_ts": 1700000000, "queue": []},
    "i_silo": {"sname": "building_silo", "x": 8, "y": 13, "conf": {"level": 3}},
    "i_barn": {"sname": "building_barn", "x": 8, "y": 17, "conf": {"level": 2}},
    "building_feed_mill_1": {"sname": "building_feed_mill", "x": 8, "y": 21, "build_complete": 1, "build_complete_ts": 1700000000,
                             "queue": [{"sname": "recipe_chicken_feed", "ts": NOW_S}]},
    "i_animal_cow": {"sname": "animal_cow", "x": 16, "y": 15, "sub": 1, "ts": 1700000000, "plvl": 3, "collected": 2, "rand": 7},
    "i_animal_chicken": {"sname": "animal_chicken", "x": 18, "y": 15, "sub": 0, "ts": NOW_S, "plvl": 3, "collected": 0, "rand": 3},
    "i_plot_1": {"sname": "agro_plot", "x": 16, "y": 8, "seed_sname": "agro_wheat", "ts": 1700000000, "rdrop": "", "tdrop": "", "plvl": 3},
    "i_plot_2": {"sname": "agro_plot", "x": 16, "y": 10, "seed_sname": "agro_corn", "ts": "${NOW_S-60}", "rdrop": "", "tdrop": "", "plvl": 3},
    "i_plot_3": {"sname": "agro_plot", "x": 16, "y": 12},
    "i_outmap_mine": {"sname": "building_mine", "build_complete": 1},
    "i_outmap_fisherman_box": {"sname": "outmap_fisherman_box"},
    "m1001": {"sname": "agro_plot", "x": 18, "y": 8, "seed_sname": "agro_wheat", "ts": NOW_S, "rdrop": "", "tdrop": "", "plvl": 2},
    "m1002": {"sname": "agro_plot", "x": 18, "y": 10},
    "m1003": {"sname": "tree_apple", "x": 20, "y": 8, "sub": 2, "ts": 1700000000, "plvl": 3, "help": 0},
    "m1004": {"sname": "tree_cherry", "x": 20, "y": 10, "sub": 0, "ts": NOW_S, "plvl": 2, "help": 1},
    "m1005": {"sname": "animal_sheep", "x": 20, "y": 15, "sub": 1, "ts": 1700000000, "plvl": 3, "collected": 1, "rand": 11},
    "m1006": {"sname": "animal_pet_dog", "x": 16, "y": 18, "sub": 0, "ts": 1700000000, "plvl": 3, "collected": 0, "rand": 5},
    "m1007": {"sname": "building_dog_house", "x": 12, "y": 16},
    "m1008": {"sname": "building_bakery", "x": 12, "y": 8, "build_complete": 1, "build_complete_ts": 1700000000,
              "queue": [{"sname": "recipe_bread", "ts": NOW_S}]},
    "m1009": {"sname": "building_dairy", "x": 12, "y": 12, "build_complete": 0, "build_complete_ts": "${NOW_S+1800}", "queue": []},
    "m1010": {"sname": "building_lemonade_stand", "x": 12, "y": 20, "ts": 1700000000, "build_ts": 1700000000},
    "m1011": {"sname": "decoration_bench", "x": 20, "y": 18, "corner": 1, "build_ts": 1700000000},
    "m1012": {"sname": "decoration_flowerbed", "x": 18, "y": 18, "build_ts": 1700000000},
    "m1013": {"sname": "decoration_snow_tile", "x": 22, "y": 18, "build_ts": 1700000000},
    "m1014": {"sname": "decoration_wooden_fence", "x": 22, "y": 20, "build_ts": 1700000000},
    "m1015": {"sname": "decoration_wooden_fence", "x": 22, "y": 21, "build_ts": 1700000000},
    "m1016": {"sname": "decoration_wooden_fence", "x": 22, "y": 22, "build_ts": 1700000000},
    "m1020": {"sname": "decoration_scarecrow", "x": 23, "y": 18, "build_ts": "${NOW_S-3600}"},
    "m1021": {"sname": "chestgift_wooden", "x": 23, "y": 20, "build_ts": "${NOW_S-60}"},
    # On the two zones the player unlocked.
    "m1017": {"sname": "tree_apple", "x": 2, "y": 10, "sub": 1, "ts": 1700000000, "plvl": 2, "help": 0},
    "m1018": {"sname": "decoration_flowerbed", "x": 5, "y": 13, "build_ts": 1700000000},
    "m1019": {"sname": "agro_plot", "x": 10, "y": 26},
}
add_to_own_map(OBJECT_MAP)

# --- Animal houses and automatic buildings ------------------------------------
# The dog's house starts with one slot and buys seven more, each behind a
# level and for rubies; the player (level 3, two bought) may buy slot_3 next
# ("slot_4" of the house). The lemonade stand makes experience and coins every
# ten minutes for two hours from an offer; the wishing well lives for ever and
# gives what the server rolls. Their price steps say how many may stand: two
# of each at the player's level, a third well from level 5.
HOUSE_KINDS = {
    "autobuilding_wishing_well": {"sname": "building_wishing_well", "size": [2, 2], "colours": [(120, 170, 220), (150, 150, 160), (126, 126, 136)], "wall": 22},
}
KINDS.update(HOUSE_KINDS)
# The ice cream cart comes only with its timed bank offer.
KINDS[offers_timed_content.CART_CLIENT] = offers_timed_content.CART_KIND
HOUSE_MAP = {
    # Built a minute ago, its product ready.
    "m1010": {"sname": "building_lemonade_stand", "x": 12, "y": 20, "ts": "${NOW_S-10}", "build_ts": "${NOW_S-60}"},
    "m1060": {"sname": "building_wishing_well", "x": 22, "y": 14, "ts": "${NOW_S-10}", "build_ts": 1700000000},
}
# The lemonade stand made ready for its own tests.
add_to_own_map(HOUSE_MAP, replaces={"m1010"})
HOUSE_SLOT_LEVELS = [1, 2, 3, 15, 20, 25, 30]
HOUSE_PRODUCTS = {
    "building_dog_house": {"type": "rarebuildings", "level": 2, "cost": {"coinss": 400}, "slot_start": 1,
                           "slot_conf": {f"slot_{i + 1}": {"level": lvl, "count": 2 * (i + 1)}
                                         for i, lvl in enumerate(HOUSE_SLOT_LEVELS)}},
    "building_lemonade_stand": {"type": "buildings", "sub_category": "AutoBuilding", "level": 2,
                                "cost": {"name": "coins", "count": 250, "level": 2},
                                "cost2": {"name": "coins", "count": 250, "level": 3},
                                "settings": {"lifetime": 7200, "produce_time": 600,
                                             "produce_items": [{"sname": "exp", "count": 10}, {"sname": "coins", "count": 25}]}},
    "building_wishing_well": {"type": "buildings", "sub_category": "AutoBuildingRandom", "level": 3,
                              "cost": {"name": "coins", "count": 250, "level": 3},
                              "cost2": {"name": "coins", "count": 250, "level": 3},
                              "cost3": {"name": "coins", "count": 250, "level": 5},
                              "settings": {"produce_time": 300, "produce_item": "-",
                                           "random_drop": [{"sname": "ruby", "count": 1}, {"sname": "coins", "count": 15}]}},
}
HOUSE_PRODUCTS[offers_timed_content.CART] = offers_timed_content.CART_PRODUCT
HOUSE_SETTINGS = {"map_objects_by_offers": ["autobuilding_lemonade_stand", offers_timed_content.CART_CLIENT],
                  "shield_offsets": {"autobuilding_lemonade_stand": [0.2, 1]}}
HOUSE_TEXTS = {
    "RARE_ANIMAL_BUILDING_WINDOW_DESC": "A home for your {0}",
    "RARE_ANIMAL_BUILDING_WINDOW_NODE_BLOCK_BY_LEVEL_TEXT": "Level {0}",
    "DISAPPEAR_BUILDING_WINDOW_DESC": "{0} leaves the farm",
    "DISAPPEAR_BUILDING_BY_OFFER_WINDOW_DESC": "The offer of {0} has ended",
    "NOTIFICATION_WINDOW_BUTTON_OK": "OK",
}


def house_products():
    rows = []
    for n, (sname, extra) in enumerate(HOUSE_PRODUCTS.items()):
        size = KINDS[SERVER_TO_CLIENT[sname]]["size"]
        row = {"id": 651 + n, "sname": sname, "cost": [{"name": "coins", "count": 250}], "size": list(size),
               "sell": {"name": "coins", "count": 50}}
        row.update(copy.deepcopy(extra))
        rows.append(row)
    return rows


def apply_houses(out, world):
    """Merges this block's catalogue rows, settings and texts into the answer files."""
    shop = out[world / "commands/Shop/get.json"]
    shop["ShopProducts"] = [p for p in shop["ShopProducts"] if p.get("sname") not in HOUSE_PRODUCTS] + house_products()
    settings = out[world / "endpoints/game_settings.php"]
    settings.update(copy.deepcopy(HOUSE_SETTINGS))
    locale_path = world / "commands/Settings/locale.json"
    locale = out.get(locale_path) or load(locale_path)
    locale["locale"].update(HOUSE_TEXTS)
    out[locale_path] = locale
# --- fields and crops ------------------------------------------------------
# Our crops (shop rows of type "plants"): sname, level, seed price in coins,
# growth seconds, experience, market price range. Fields at every stage: a
# row of three empty fields for a planting swipe, wheat just planted, corn
# half grown, rice grown. The stand-in's own rules: the extra item a wheat
# planting rolls, and the rubies a growing crop's speed-up costs by minutes
# left (the client reads the same rows from the game settings).
FIELD_CROPS = [
    ("agro_wheat", 1, 2, 60, 1, (1, 3)),
    ("agro_corn", 2, 4, 300, 2, (2, 5)),
    ("agro_rice", 3, 6, 1200, 3, (3, 8)),
]
CROPS["agro_rice"] = (240, 236, 214)
FIELD_MAP = {
    "m1201": {"sname": "agro_plot", "x": 14, "y": 20},
    "m1202": {"sname": "agro_plot", "x": 14, "y": 22},
    "m1203": {"sname": "agro_plot", "x": 14, "y": 24},
    "m1204": {"sname": "agro_plot", "x": 14, "y": 26, "seed_sname": "agro_wheat", "ts": "${NOW_S+60}", "rdrop": "", "tdrop": "", "plvl": 3},
    "m1205": {"sname": "agro_plot", "x": 16, "y": 20, "seed_sname": "agro_corn", "ts": "${NOW_S+100}", "rdrop": "", "tdrop": "", "plvl": 3},
    "m1206": {"sname": "agro_plot", "x": 16, "y": 22, "seed_sname": "agro_rice", "ts": "${NOW_S-10}", "rdrop": "agro_wheat", "tdrop": "", "plvl": 3},
}
add_to_own_map(FIELD_MAP)
FIELD_SPEEDUP = [{"from": 0, "to": 5, "value": 1}, {"from": 5, "to": 30, "value": 3}, {"from": 30, "to": 1440, "value": 8}]
FIELD_RULES = {"rdrop": {"agro_wheat": {"name": "agro_rice"}}, "speedup": FIELD_SPEEDUP}


def field_products():
    rows = []
    for n, (sname, level, coins, seconds, xp, market) in enumerate(FIELD_CROPS):
        rows.append({"id": 701 + n, "sname": sname, "type": "plants", "level": level,
                     "cost": {"name": "coins", "count": coins}, "time_period": seconds, "exp_reward": xp,
                     "product_cost": {"from": market[0], "to": market[1]},
                     "material_sell": {"name": "ruby", "count": 1}})
    return rows


def apply_fields(out, world):
    """Merges the fields' parts into the answer files world_files made."""
    shop = out[world / "commands/Shop/get.json"]
    ours = {row["sname"] for row in field_products()}
    shop["ShopProducts"] = [p for p in shop["ShopProducts"] if p.get("sname") not in ours] + field_products()
    settings = out[world / "endpoints/game_settings.php"]
    settings.setdefault("speedup", {})["crops"] = copy.deepcopy(FIELD_SPEEDUP)
    out[world / "rules.json"]["fields"] = copy.deepcopy(FIELD_RULES)


OWN_PROFILE = {
    "unlock_slot": {"m1007": {"1": 1, "2": 1}, "m1008": {"q1": 1}, "building_feed_mill_1": {"q1": 1}},
    "helicopter_upgrades": {},
    "opened_chest": {"chest_1": 1},
    "removed_hurdles": {"hurdle_2": 1},
    "unlocked_features": {"marketstand": 1, "fishing": 1, "dirigible": 1, "islands": 1},
    "UnlockedBuilding": {"marketstand": 1},
    "fishing_spot_unlock": {"spot_2": 1},
    "fishing_spot": {"spot_1": 1700000000},
    "mine_ts": 1700000000,
    # Visitors: Maria (the tutorial's visitor) and Kevin are due now, Grace
    # ten minutes from now.
    "neighbors": {
        "n1": {"ts": 1700000000, "sname": "material_wheat", "amount": 2, "offer_cost": 16, "offer_exp": 3},
        "n2": {"ts": 1700000000, "sname": "material_wheat", "amount": 3, "offer_cost": 24, "offer_exp": 4},
        "n3": {"ts": "${NOW_S+600}", "sname": "material_egg", "amount": 5, "offer_cost": 60, "offer_exp": 8},
    },
}

# The neighbour's farm, answered to "Guest/visit_friend".
FRIEND_UID = "100002"
FRIEND_MAP = {
    "building_workshop_1": {"sname": "building_workshop", "x": 16, "y": 16, "build_complete": 1, "build_complete_ts": 1700000000},
    "i_silo": {"sname": "building_silo", "x": 8, "y": 8, "conf": {"level": 5}},
    "i_barn": {"sname": "building_barn", "x": 12, "y": 8, "conf": {"level": 4}},
    "i_animal_cow": {"sname": "animal_cow", "x": 20, "y": 8, "sub": 2, "ts": 1700000000, "plvl": 7, "collected": 5, "rand": 2},
    "i_plot_1": {"sname": "agro_plot", "x": 8, "y": 12, "seed_sname": "agro_corn", "ts": 1700000000, "plvl": 7},
    "i_plot_2": {"sname": "agro_plot", "x": 8, "y": 14},
    "u2001": {"sname": "tree_cherry", "x": 12, "y": 12, "sub": 1, "ts": 1700000000, "plvl": 7, "help": 1},
    "u2002": {"sname": "building_bakery", "x": 16, "y": 10, "build_complete": 1, "build_complete_ts": 1700000000, "queue": []},
    "u2003": {"sname": "decoration_flowerbed", "x": 20, "y": 20, "build_ts": 1700000000},
    "u2004": {"sname": "decoration_wooden_fence", "x": 22, "y": 12, "build_ts": 1700000000},
    "u2005": {"sname": "tree_apple", "x": 2, "y": 9, "sub": 0, "ts": 1700000000, "plvl": 7, "help": 0},
}
FRIEND_PROFILE = {
    "uid": FRIEND_UID, "level": 7, "farm_name": "Maple Hollow",
    "unlock_slot": {"u2002": {"q1": 1}}, "helicopter_upgrades": {},
    "opened_chest": {"chest_0": 1}, "removed_hurdles": {"hurdle_1": 1},
    "unlocked_features": {"coop": 1, "shiporders": 1},
}


# --- Fruit trees ------------------------------------------------------------
# The catalogue's tree rows (an apple bearing three harvests with its fruit on
# every second one; a cherry bearing once), trees at every stage on the
# player's farm (ripe before its first, second and last harvest, growing,
# withered), a withered cherry on the neighbour's farm whose owner asked for
# help, the ruby price rows of a growing fruit (client and stand-in alike)
# and the menu's hint text.
TREE_CATALOGUE = {
    "tree_apple": {"collect_count": 3, "time": 600, "exp_reward": 2, "fruit_sname": "material_apple",
                   "drop_resource": [{"count": 1, "interval": 2}], "remove_tree_exp": 5, "give_wood": 2,
                   "product_cost": {"from": 5, "to": 10}, "material_sell": [{"name": "ruby", "count": 2}],
                   "increase_limit_levels": "1,5,10"},
    "tree_cherry": {"collect_count": 1, "time": 900, "exp_reward": 3, "fruit_sname": "material_cherry",
                    "drop_resource": [{"count": 2, "interval": 0}], "remove_tree_exp": 4, "give_wood": 3,
                    "increase_limit_levels": "2,x"},
}
TREE_MAP = {
    # Ripe before its first harvest.
    "m1040": {"sname": "tree_apple", "x": 20, "y": 12, "sub": 0, "ts": 1700000000, "plvl": 3, "help": 0},
    # Withered: its three harvests are taken.
    "m1041": {"sname": "tree_apple", "x": 20, "y": 20, "sub": 3, "ts": 0, "plvl": 3, "help": 0},
    # Ten minutes from ripe.
    "m1042": {"sname": "tree_apple", "x": 22, "y": 8, "sub": 0, "ts": "${NOW_S+600}", "plvl": 3, "help": 0},
}
add_to_own_map(TREE_MAP)
TREE_SPEEDUP_ROWS = [{"from": 0, "to": 5, "value": 1}, {"from": 5, "to": 30, "value": 3}, {"from": 30, "to": 600, "value": 8}]
TREE_TEXTS = {"MAP_OBJECT_HINT_TREE_HARVEST_EST": "Harvests {0} of {1}", "tree_apple": "Apple tree",
              "tree_cherry": "Cherry tree"}


def apply_trees(out, world):
    """Merges the trees' parts into the answer files world_files made."""
    shop = out[world / "commands/Shop/get.json"]
    for row in shop["ShopProducts"]:
        if row.get("type") == "trees" and row.get("sname") in TREE_CATALOGUE:
            row.update(copy.deepcopy(TREE_CATALOGUE[row["sname"]]))
    settings = out[world / "endpoints/game_settings.php"]
    settings.setdefault("speedup", {})["trees"] = copy.deepcopy(TREE_SPEEDUP_ROWS)
    out[world / "rules.json"].setdefault("speedup", {})["trees"] = copy.deepcopy(TREE_SPEEDUP_ROWS)
    locale = out.get(world / "commands/Settings/locale.json") or load(world / "commands/Settings/locale.json")
    locale["locale"].update(TREE_TEXTS)
    out[world / "commands/Settings/locale.json"] = locale


OK = {"status": True}
# What each map action is answered; every one of them can be refused by a
# test through the server's refusal switch.
ACTION_ANSWERS = {
    "Map/update": OK,
    "Map/remove": OK,
    "Map/open_chest": {"status": True, "bonus": [{"name": "coins", "count": 25}]},
    "Map/clear_hurdles": OK,
    "Map/unlock": OK,
    # The purchase brings the new object's server key, made from the client's temp id.
    "Shop/buy_product": {"status": True, "Product": {"id": "bought_${PARAM:temp_id}", "sname": "${PARAM:sname}"}},
    "Shop/buy_plots": {"status": True, "Product": {"id": "plot_${PARAM:temp_id}", "sname": "agro_plot"}},
    "Tasks/buy_all": OK,
    "Tasks/have_charge_batch": OK,
    "Crafting/complete_build": OK,
    "Crafting/buy_and_build": OK,
    "Boat/unlock": OK,
    "Coop/unlock": OK,
    "Islands/unlock": OK,
    "Dirigible/unlock": OK,
    "WildSanctuary/unlock": OK,
}

SETTINGS_VISITORS = {
    "start_level": 2, "speed": 1.5, "idle_time_min": 2.0, "idle_time_max": 6.0, "greet_time_min": 8.0,
    "walk_start_time_min": 4.0, "walk_end_time_min": 2.0, "walk_distance_min": 1, "walk_distance_max": 4,
    "walking_limit": 2, "greet_probability": 30, "pathfinding_delay": 0.5, "appear_delay": 20,
    "appear_y": -6, "disappear_y": 6, "appear_x_tutorial": 17, "area_x_min": 17, "area_x_max": 19,
    "appear_add_inc": 1, "appear_add_dec": 1, "appear_add_limit": 3,
    "world_position_x": 36.0, "world_position_y": 12.5, "pause_time_disappear": 60,
}
# The stand-in's visitor rules (rules.json "visitors"): a visitor comes back
# with the next of these offers a while after its deal or refusal, and the
# goods short of a deal bought in it cost their rubies a unit.
VISITOR_RULES = {
    "return_time": 900,
    "next": [
        {"sname": "material_corn", "amount": 2, "offer_cost": 20, "offer_exp": 4},
        {"sname": "material_egg", "amount": 1, "offer_cost": 18, "offer_exp": 3},
        {"sname": "material_wheat", "amount": 4, "offer_cost": 28, "offer_exp": 5},
    ],
}
# Each visitor's greetings ("visitor_animations" of the game settings).
VISITOR_ANIMATIONS = {
    name: {"greet": [{"name": "greet", "prob": 70}, {"name": "greet_wave", "prob": 30}]} for name in VISITOR_NAMES
}
SORTING = {
    "max_count": {"production": 6, "storage": 4, "autobuilding": 4, "animalhouse": 4, "tree": 3, "animal": 2,
                  "rareanimal": 2, "decoration": 2, "decorationlifetime": 2, "chestgift": 2, "field": 2, "fence": 1,
                  "hurdle": 2, "chest": 2, "visitor": 3},
    "base": {"production": 2, "storage": 1, "animalhouse": 1, "tree": 1},
}
SHADOWS = {
    "decorations": [
        {"server_name_id": "decoration_bench", "scale_x": 0.9, "scale_y": 0.7, "pos_x": 0.0, "pos_y": -0.1, "rotation": 0.0},
        {"server_name_id": "decoration_wooden_fence", "scale_x": 0.6, "scale_y": 0.5, "pos_x": 0.0, "pos_y": 0.0, "rotation": 0.0},
    ],
    "productions": [
        {"server_name_id": "building_bakery", "scale_x": 1.0, "scale_y": 1.0, "pos_x": 0.2, "pos_y": -0.2, "rotation": 0.0},
        {"server_name_id": "building_dairy", "scale_x": 1.1, "scale_y": 0.9, "pos_x": 0.0, "pos_y": -0.2, "rotation": 10.0},
    ],
    "auto_buildings": [
        {"server_name_id": "building_lemonade_stand", "scale_x": 0.8, "scale_y": 0.8, "pos_x": 0.0, "pos_y": 0.0, "rotation": 0.0},
    ],
    "trees": {"type_1": ["tree_apple"], "type_2": ["tree_cherry"]},
}
PLACE_BY_FRAME = {
    "check": 1,
    "list": [{"device_name": "Pixel", "system_memory_size": 4096, "count": 12}],
    "other": {"system_memory_size": 1048576, "count": 6},
}
ZONE_TITLES = ["Home field", "Old orchard", "Mill side", "Pond edge", "Stone corner", "West meadow", "Fox hollow",
               "Pine slope", "South gate", "Willow bend", "Hay field", "Brook side", "Far corner", "Clover hill",
               "Bee garden", "Balloon field", "Amber shore", "Harbour shore"]

# --- fences -------------------------------------------------------------------
# Fence kinds that join each other ("fence_groups" of the game settings), and a
# fence line on the player's farm whose fences share their end tiles: three
# along server y, then two turned along server x and a turned gate, an L shape.
FENCE_KINDS = {
    "fence_white": {"sname": "decoration_white_fence", "size": [3, 1], "colours": [(246, 246, 240), (200, 200, 192), (226, 226, 218)], "wall": 0},
    "fence_white_gate": {"sname": "decoration_white_gate", "size": [3, 1], "colours": [(236, 214, 170), (190, 166, 120), (214, 192, 146)], "wall": 0},
}
FENCE_GROUPS = [["fence_white", "fence_white_gate"], ["fence_wooden", "fence_wooden_gate"]]
FENCE_LINE = {
    "m1101": {"sname": "decoration_white_fence", "x": 9, "y": 24, "build_ts": 1700000000},
    "m1102": {"sname": "decoration_white_fence", "x": 9, "y": 26, "build_ts": 1700000000},
    "m1103": {"sname": "decoration_white_fence", "x": 9, "y": 28, "build_ts": 1700000000},
    "m1104": {"sname": "decoration_white_fence", "x": 9, "y": 30, "corner": 1, "build_ts": 1700000000},
    "m1105": {"sname": "decoration_white_fence", "x": 11, "y": 30, "corner": 1, "build_ts": 1700000000},
    "m1106": {"sname": "decoration_white_gate", "x": 13, "y": 30, "corner": 1, "build_ts": 1700000000},
}
KINDS.update(FENCE_KINDS)


def fence_ends(item: dict):
    """The two end cells of a fence placement (server coordinates)."""
    cells = sorted(footprint(item))
    return {cells[0], cells[-1]}


def check_fences(line: dict, taken: dict, territories):
    """Fences stand on open land over nothing else; fences of one group may
    share their end cells, never a middle one."""
    land = open_cells(territories)
    group_of = {name: n for n, group in enumerate(FENCE_GROUPS) for name in group}
    mine = {}
    for key, item in line.items():
        name = SERVER_TO_CLIENT[item["sname"]]
        ends = fence_ends(item)
        for cell in footprint(item):
            if cell not in land:
                raise ValueError(f"{key} stands off open land at {cell}")
            if cell in taken:
                raise ValueError(f"{key} overlaps {taken[cell]} at {cell}")
            for other, other_name, other_ends in mine.get(cell, []):
                if cell not in ends or cell not in other_ends or group_of.get(name) != group_of.get(other_name):
                    raise ValueError(f"{key} overlaps {other} at {cell}")
            mine.setdefault(cell, []).append((key, name, ends))


# Map object kinds the client sorts a server name into (as the client converts them).
KINDS["production_beehive"] = storybook_content.BEEHIVE_KIND
SERVER_TO_CLIENT = {k["sname"]: name for name, k in KINDS.items()}
SERVER_TO_CLIENT["building_mine"] = "outmap_mine"


def category(name_id: str) -> str:
    return name_id.split("_", 1)[0]


def footprint(item: dict):
    """Server cells of a placed item: x .. x + depth - 1, y .. y + width - 1."""
    name = SERVER_TO_CLIENT[item["sname"]]
    w, d = KINDS[name]["size"]
    if item.get("corner") == 1:
        w, d = d, w
    return {(item["x"] + i, item["y"] + j) for i in range(d) for j in range(w)}


def zone_cells(index: int, zones=None):
    x, y, w, h = (zones or ZONES)[index]
    return {(x + i, y + j) for i in range(w) for j in range(h)}


def open_cells(territories, zones=None):
    cells = set()
    for index in DEFAULT_ZONES + [t - 1 for t in territories]:
        cells |= zone_cells(index, zones)
    return cells


def placed_items(items: dict):
    """The items the client places on the grid (the outer-map keys stand apart)."""
    return {k: v for k, v in items.items() if k not in ("i_outmap_mine", "i_outmap_fisherman_box")}


def location_cells(location: dict, name_id: str):
    x = location["x"] - 1 if location["x"] > 0 else location["x"]
    y = location["y"] - 1 if location["y"] > 0 else location["y"]
    w, d = KINDS[name_id]["size"]
    if location.get("corner") == "left":
        w, d = d, w
    return {(x + i, y + j) for i in range(d) for j in range(w)}


def check_farm(items: dict, territories, fixed_cells=(), zones=None):
    """Every object on open land, none over another, a hurdle or a chest."""
    land = open_cells(territories, zones)
    taken = {}
    for owner, cells in fixed_cells:
        for cell in cells:
            taken[cell] = owner
    for key, item in placed_items(items).items():
        cells = footprint(item)
        off = sorted(cells - land)
        if off:
            raise ValueError(f"{key} stands off open land at {off[:3]}")
        for cell in cells:
            if cell in taken:
                raise ValueError(f"{key} overlaps {taken[cell]} at {cell}")
            taken[cell] = key
    return taken


def hurdle_and_chest_cells(hurdles=None, kinds=None, chests=None):
    cells = []
    for n, location in enumerate(hurdles or HURDLES):
        cells.append((f"hurdle_{n}", location_cells(location, "hurdle_" + (kinds or HURDLE_KIND_OF)[n])))
    for n, location in enumerate(chests or CHESTS):
        cells.append((f"chest_{n}", location_cells(location, "chest")))
    return cells


def zone_of(location: dict):
    """The index of the zone holding a configured (1-based) location."""
    x = location["x"] - 1 if location["x"] > 0 else location["x"]
    y = location["y"] - 1 if location["y"] > 0 else location["y"]
    for index, (zx, zy, w, h) in enumerate(ZONES):
        if zx <= x < zx + w and zy <= y < zy + h:
            return index
    return None


def check_fixtures(zones, hurdles, kinds, chests):
    """Hurdles and chests stand on a zone, apart from each other and the signs."""
    taken = {}
    for index, sign in enumerate(zone_signs(zones)):
        taken[(sign["x"], sign["y"])] = f"sign {index}"
    land = set()
    for index in range(len(zones)):
        land |= zone_cells(index, zones)
    for owner, cells in hurdle_and_chest_cells(hurdles, kinds, chests):
        if not cells <= land:
            raise ValueError(f"{owner} stands off every zone")
        for cell in cells:
            if cell in taken:
                raise ValueError(f"{owner} overlaps {taken[cell]} at {cell}")
            taken[cell] = owner


def zone_neighbours(zones=None):
    """Per zone the numbers of the zones sharing an edge with it."""
    zones = zones or ZONES
    result = []
    for a in range(len(zones)):
        ax, ay, aw, ah = zones[a]
        near = []
        for b in range(len(zones)):
            if a == b:
                continue
            bx, by, bw, bh = zones[b]
            touch_x = (ax + aw == bx or bx + bw == ax) and ay < by + bh and by < ay + ah
            touch_y = (ay + ah == by or by + bh == ay) and ax < bx + bw and bx < ax + aw
            if touch_x or touch_y:
                near.append(b + 1)
        result.append(near)
    return result


def zone_signs(zones=None, balloon=BALLOON_ZONE):
    signs = []
    for index, (x, y, w, h) in enumerate(zones or ZONES):
        signs.append({"x": x + w // 2, "y": y + h // 2, "type": "balloon" if index == balloon else "default"})
    return signs


def zone_quests(zones=None, pinecone=PINECONE_ZONE):
    zones = zones or ZONES
    quests = []
    for index in range(len(zones)):
        if index in DEFAULT_ZONES:
            continue
        tasks = [{"attached_to": "level_up", "count": 2 + index % 4, "total_cost": 15},
                 {"attached_to": "material_wheat", "count": 3, "total_cost": 6}]
        if index == pinecone:
            tasks.append({"attached_to": "pinecone", "count": 2, "total_cost": 0})
        title = ZONE_TITLES[index] if index < len(ZONE_TITLES) else f"Field {index + 1}"
        quests.append({"id": 9000 + index + 1, "hero": "territory", "open_territory": index + 1,
                       "name": title, "tasks": tasks})
    return quests


def sizes():
    entries = [{"name_id": name, "value": list(kind["size"])} for name, kind in KINDS.items()]
    entries.append({"name_id": "sign", "value": [1, 1]})
    return entries


def merge_sizes(existing, new):
    """By name id: ours replace, the others stay, in their order."""
    ours = {entry["name_id"]: entry for entry in new}
    merged = []
    for entry in existing:
        name = entry.get("name_id")
        if name in ours:
            merged.append(ours.pop(name))
        else:
            # The reader takes "value"; older entries wrote "size".
            fixed = dict(entry)
            if "size" in fixed and "value" not in fixed:
                fixed["value"] = fixed.pop("size")
            merged.append(fixed)
    merged.extend(e for e in new if e["name_id"] in ours)
    return merged


def fields_and_rest(items: dict):
    fields = {k: v for k, v in items.items() if v["sname"] == "agro_plot"}
    rest = {k: v for k, v in items.items() if v["sname"] != "agro_plot"}
    return fields, rest


def shop_products():
    """Catalogue entries of the kinds placed; the automatic building is how
    the client tells an offer building from a production."""
    rows = [
        ("decoration_bench", "decorations", None, 1, 40), ("decoration_flowerbed", "decorations", None, 1, 60),
        ("decoration_snow_tile", "decorations", None, 2, 10), ("decoration_wooden_fence", "decorations", None, 1, 5),
        ("decoration_scarecrow", "decorations", None, 2, 20), ("chestgift_wooden", "chestgift", None, 1, 0),
        ("tree_apple", "trees", None, 1, 30), ("tree_cherry", "trees", None, 2, 45),
        ("animal_sheep", "animals", None, 3, 120), ("building_bakery", "buildings", None, 2, 300),
        ("building_dairy", "buildings", None, 3, 500), ("building_lemonade_stand", "buildings", "AutoBuilding", 2, 250),
    ]
    products = []
    for n, (sname, kind, sub, level, coins) in enumerate(rows):
        size = KINDS[SERVER_TO_CLIENT[sname]]["size"]
        row = {"id": 501 + n, "sname": sname, "type": kind, "level": level,
               "cost": [{"name": "coins", "count": coins}], "size": list(size), "sell": {"name": "coins", "count": coins // 5}}
        if sub:
            row["sub_category"] = sub
        if sname == "decoration_scarecrow":
            # A decoration with a limited life, in seconds.
            row["decoration_lifetime"] = 86400
        if kind == "chestgift":
            row["bonus"] = [{"sname": "coins", "value": 30}, {"sname": "material_wheat", "value": 2}]
        products.append(row)
    return products


def load(path: Path):
    with path.open(encoding="utf-8") as f:
        value = json.load(f)
    # The blocks merge the inventory as a list; the file holds it as the
    # answer's object (add_storage writes it back so).
    if path.name == "get_sklad.json" and isinstance(value.get("items"), dict):
        value["items"] = [{"name": k, "count": v} for k, v in value["items"].items() if k not in STORAGE_ITEMS]
    return value


def text_of(value) -> str:
    return json.dumps(value, indent=2, ensure_ascii=False) + "\n"


# --- the video speed-up of map objects -----------------------------------------
# The offer's settings in the ad section of the game settings (a wait shorter
# than the built-in 300 s, so a client that reads them shows it) and the
# answer of a speed-up by video.
MAP_OBJECT_SPEEDUP = {"active": True, "start_level": 5, "interval": 240, "speedup_delay": 0.25}


def video_speedup_files(world: Path, settings: dict, out: dict):
    settings.setdefault("ad_manager", {})["map_object_speedup"] = dict(MAP_OBJECT_SPEEDUP)
    out[world / "commands/Map/speedup_by_video.json"] = {"status": True}



# --- animals --------------------------------------------------------------------
# Chickens and cows fed with the feed mill's feeds, the dog of the dog house
# as the rare animal, each at every stage of its cycle: hungry, producing,
# with a product waiting, and a statue. The catalogue rows carry the food
# rules ("normal_*"), the products and the statue's reward; the speed-up rows
# are the price by minutes left, the same for the client (game settings) and
# the server (rules.json).
ANIMAL_PRODUCTS = [
    {"id": 701, "sname": "animal_chicken", "type": "animals", "level": 1, "cost": {"name": "coins", "count": 50},
     "size": [2, 2], "sell": {"name": "coins", "count": 10},
     "normal_food": "recipe_chicken_feed", "normal_food_amount": 1, "normal_max_feeds": 3,
     "normal_feed_interval": 300, "give_exp": 2,
     "drop_resource": [{"name": "material_egg", "count": 1, "interval": 1}],
     "statue_drop_resource": [{"name": "coins", "count": 60}, {"name": "exp", "count": 20}]},
    {"id": 702, "sname": "animal_cow", "type": "animals", "level": 2, "cost": {"name": "coins", "count": 150},
     "size": [2, 2], "sell": {"name": "coins", "count": 30},
     "normal_food": "recipe_cow_feed", "normal_food_amount": 2, "normal_max_feeds": 3,
     "normal_feed_interval": 1200, "give_exp": 5,
     "drop_resource": [{"name": "material_milk", "count": 1, "interval": 1}, {"name": "xp", "count": 5, "interval": 1}],
     "statue_drop_resource": [{"name": "coins", "count": 150}, {"name": "exp", "count": 40}]},
    {"id": 703, "sname": "animal_pet_dog", "type": "rareanimals", "level": 1, "cost": {"pet_token": 3, "coinss": 200},
     "size": [2, 2], "normal_food": "material_dog_food", "normal_food_amount": 1, "normal_max_feeds": 2,
     "normal_feed_interval": 600, "give_exp": 8,
     "drop_resource": [{"name": "material_bone", "count": 1, "prob": 100}, {"name": "material_egg", "count": 2, "prob": 50}],
     "statue_drop_resource": [{"name": "ruby", "count": 2}, {"name": "exp", "count": 30}]},
]
ANIMAL_FOODS = [{"name": "recipe_chicken_feed", "count": 5}, {"name": "recipe_cow_feed", "count": 4},
                {"name": "material_dog_food", "count": 2}]
# Rubies by minutes left: [from, to) minutes -> value.
ANIMAL_SPEEDUP = {
    "animals": [{"from": 0, "to": 5, "value": 1}, {"from": 5, "to": 30, "value": 3}, {"from": 30, "to": 600, "value": 6}],
    "pets": [{"from": 0, "to": 10, "value": 2}, {"from": 10, "to": 600, "value": 5}],
}
# Server key -> placed animal. Level 3 is the player's: nothing here is
# finished by a level-up at load.
ANIMAL_MAP = {
    # Hungry: the last product was collected.
    "i_animal_chicken": {"sname": "animal_chicken", "x": 18, "y": 15, "sub": 1, "ts": 1700000000, "plvl": 3, "collected": 1, "rand": 0},
    # Producing, ten minutes left.
    "i_animal_cow": {"sname": "animal_cow", "x": 16, "y": 15, "sub": 1, "ts": "${NOW_S+600}", "plvl": 3, "collected": 0, "rand": 0},
    # A product waiting.
    "m1301": {"sname": "animal_chicken", "x": 22, "y": 10, "sub": 2, "ts": "${NOW_S-60}", "plvl": 3, "collected": 0, "rand": 0},
    # A statue: all three feedings used and collected.
    "m1302": {"sname": "animal_cow", "x": 18, "y": 12, "sub": 3, "ts": 1700000000, "plvl": 3, "collected": 1, "rand": 0},
    # The rare dog: a product waiting (its first chance drop), and a hungry one.
    "m1006": {"sname": "animal_pet_dog", "x": 16, "y": 18, "sub": 1, "ts": 1700000000, "plvl": 3, "collected": 0, "rand": 0},
    "m1303": {"sname": "animal_pet_dog", "x": 22, "y": 16, "sub": 0, "ts": 1700000000, "plvl": 3, "collected": 1, "rand": 0},
}
add_to_own_map(ANIMAL_MAP, replaces=("i_animal_chicken", "i_animal_cow", "m1006"))
CATEGORY_COMPONENTS["animal"] = ["BaseAnimalBehaviour", "AnimalBehaviour"]
CATEGORY_COMPONENTS["rareanimal"] = ["BaseAnimalBehaviour", "RareAnimalBehaviour"]


def apply_animals(out, world):
    """Merges the animals' catalogue rows, foods, speed-up rows and the
    server's copy of the rows into the answer files world_files made."""
    shop = out[world / "commands/Shop/get.json"]
    ours = {p["sname"] for p in ANIMAL_PRODUCTS}
    shop["ShopProducts"] = [p for p in shop["ShopProducts"] if p.get("sname") not in ours] + copy.deepcopy(ANIMAL_PRODUCTS)
    sklad = out.get(world / "commands/Sklad/get_sklad.json") or load(world / "commands/Sklad/get_sklad.json")
    names = {e["name"] for e in ANIMAL_FOODS}
    sklad["items"] = [e for e in sklad.get("items", []) if e.get("name") not in names] + copy.deepcopy(ANIMAL_FOODS)
    out[world / "commands/Sklad/get_sklad.json"] = sklad
    settings = out[world / "endpoints/game_settings.php"]
    settings.setdefault("speedup", {}).update(copy.deepcopy(ANIMAL_SPEEDUP))
    out[world / "rules.json"]["animals"] = {"speedup_animals": copy.deepcopy(ANIMAL_SPEEDUP["animals"]),
                                           "speedup_pets": copy.deepcopy(ANIMAL_SPEEDUP["pets"])}


# --- Friends' help -------------------------------------------------------------
# The neighbour left help on two of the player's objects: a growing crop
# (a "friend_help" record of the player data, with its key) and a withered
# apple tree the neighbour chopped for the player (the tree's "help" names
# the friend). Each shows a help bubble; a tap on either object answers as
# the bubble's avatar does.
HELP_MAP = {
    "m1501": {"sname": "tree_apple", "x": 12, "y": 24, "sub": 3, "ts": 0, "plvl": 3, "help": FRIEND_UID},
    "m1502": {"sname": "agro_plot", "x": 5, "y": 8, "seed_sname": "agro_corn", "ts": "${NOW_S+300}", "rdrop": "",
              "tdrop": "", "plvl": 3},
}
add_to_own_map(HELP_MAP)
FRIEND_HELP = [{"object_id": "m1502", "uid": FRIEND_UID, "key": "help_m1502"}]


def apply_friend_help(out, world):
    """Adds the friends' help records to the player data."""
    out[world / "flags/data.json"]["friend_help"] = copy.deepcopy(FRIEND_HELP)


# --- Friends' gifts ------------------------------------------------------------
# The neighbour, the virtual neighbour and the neighbour "100004" each left
# the player a gift; their balloons float over the locked grass beside the
# farm, the client's tiles x 8-15, y 8-15 (the field's default, and y past 15,
# lie in the water here), and
# "100004" is a recent gift sender in the neighbours window. Sending is
# limited per day.
FRIEND_GIFTS_CONFIG = {"send_interval_time": 86400, "send_limit": 5, "gift_hint_duration": 3,
                       "position_rect": [8, 8, 8, 8], "position_default": [11, 12],
                       "gift_on_map_prefab": "FriendGiftMapObject", "task_event": "friend_send_gift"}
FRIEND_GIFTS = [{"sname": "material_wheat", "count": 3, "from": FRIEND_UID},
                {"sname": "material_egg", "count": 2, "from": "Vov"},
                {"sname": "material_corn", "count": 2, "from": "100004"}]


def apply_friend_gifts(out, world):
    """The received gifts in the profile, the configuration and the stand-in's limits."""
    out[world / "flags/data.json"]["profile"]["gifts"] = {"list": copy.deepcopy(FRIEND_GIFTS)}
    out[world / "endpoints/game_settings.php"]["friend_gifts"] = copy.deepcopy(FRIEND_GIFTS_CONFIG)
    out[world / "rules.json"]["gifts"] = {key: FRIEND_GIFTS_CONFIG[key] for key in ("send_interval_time", "send_limit")}


def world_files(world: Path):
    """Path -> new JSON value for every answer file the farm touches."""
    check_fixtures(ZONES, HURDLES, HURDLE_KIND_OF, CHESTS)
    own_fixed = hurdle_and_chest_cells()
    # Removed hurdles and opened chests no longer stand on the land.
    standing = [(owner, cells) for owner, cells in own_fixed
                if owner not in OWN_PROFILE["removed_hurdles"] and owner not in OWN_PROFILE["opened_chest"]]
    check_fences(FENCE_LINE, check_farm(OWN_MAP, OWN_TERRITORIES, standing), OWN_TERRITORIES)
    friend_standing = [(owner, cells) for owner, cells in own_fixed
                       if owner not in FRIEND_PROFILE["removed_hurdles"] and owner not in FRIEND_PROFILE["opened_chest"]]
    check_farm(FRIEND_MAP, FRIEND_TERRITORIES, friend_standing)

    out = {}
    data = load(world / "flags/data.json")
    data["map"] = {"main": copy.deepcopy(dict(OWN_MAP, **FENCE_LINE))}
    data["profile"].update(copy.deepcopy(OWN_PROFILE))
    data["Territories"] = list(OWN_TERRITORIES)
    data["chests_and_hurdles"] = {
        "conf_hurdles": {f"hurdle_{kind}": {"remove_item": {"name": "material_axe" if kind == "bush" else "material_pickaxe",
                                                            "count": 1},
                                            "bonus": {"name": "coins", "count": 10}} for kind in HURDLE_KINDS},
        "conf_hurdlespositions": {f"hurdle_{n}": dict(p) for n, p in enumerate(HURDLES)},
        "conf_positions": {f"chest_{n}": dict(p) for n, p in enumerate(CHESTS)},
    }
    out[world / "flags/data.json"] = data

    sync = load(world / "commands/Sync/start.json")
    fields, rest = fields_and_rest(dict(OWN_MAP, **FENCE_LINE))
    sync["map"] = {"main": copy.deepcopy(dict(OWN_MAP, **FENCE_LINE))}
    sync["map_items"] = copy.deepcopy(rest)
    sync["fields"] = copy.deepcopy(fields)
    sync["profile"].update({k: copy.deepcopy(OWN_PROFILE[k]) for k in ("unlock_slot", "neighbors")})
    sync["Territories"] = list(OWN_TERRITORIES)
    out[world / "commands/Sync/start.json"] = sync

    settings = load(world / "endpoints/game_settings.php")
    settings["zoneRectsList"] = [list(z) for z in ZONES]
    settings["zoneNeighborsList"] = zone_neighbours()
    settings["zoneSignList"] = zone_signs()
    settings["firstRowRightShoreZonesList"] = list(FIRST_ROW_RIGHT_SHORE)
    settings["zoneToIslandList"] = list(ZONE_TO_ISLAND)
    settings["hurdleposition_hurdle"] = list(HURDLE_KIND_OF)
    settings["sizes"] = merge_sizes(settings.get("sizes", []), sizes())
    settings["type_to_sorting_order_list"] = copy.deepcopy(SORTING)
    settings["shadows"] = copy.deepcopy(SHADOWS)
    settings["map_object_place_by_frame_params"] = copy.deepcopy(PLACE_BY_FRAME)
    settings["settings"]["visitors"] = dict(SETTINGS_VISITORS)
    settings["visitor_animations"] = copy.deepcopy(VISITOR_ANIMATIONS)
    settings["settings"]["fence_groups"] = copy.deepcopy(FENCE_GROUPS)
    video_speedup_files(world, settings, out)
    out[world / "endpoints/game_settings.php"] = settings

    tasks = load(world / "commands/Tasks/get_data.json")
    others = [q for q in tasks.get("list", []) if q.get("hero") != "territory"]
    tasks["list"] = others + zone_quests()
    out[world / "commands/Tasks/get_data.json"] = tasks

    shop = load(world / "commands/Shop/get.json")
    ours = {p["sname"] for p in shop_products()}
    ours |= {p["sname"] for p in object_products()}
    shop["ShopProducts"] = ([p for p in shop.get("ShopProducts", []) if p.get("sname") not in ours] + shop_products()
                            + object_products())
    out[world / "commands/Shop/get.json"] = shop

    out[world / "commands/Guest/visit_friend.json"] = {
        "status": True, "start_ms": "${NOW_MS}", "UserData": {"main": copy.deepcopy(FRIEND_MAP)},
        "FriendProfile": copy.deepcopy(FRIEND_PROFILE), "Territories": list(FRIEND_TERRITORIES)}
    for command, answer in ACTION_ANSWERS.items():
        out[world / "commands" / (command + ".json")] = copy.deepcopy(answer)
    apply_objects(out, world)
    apply_trees(out, world)
    apply_houses(out, world)
    apply_fields(out, world)
    apply_productions(out, world)
    apply_animals(out, world)
    apply_friend_help(out, world)
    apply_friend_gifts(out, world)
    return out


# --- Production: recipes, queue slots and building upgrades -------------------
# The queue component stands beside the building's own on every production.
CATEGORY_COMPONENTS["production"] = ["ProductionBehaviour", "BaseProductionBehaviour"]
# Percent of each building-type upgrade, as the settings write them.
PRODUCTION_UPGRADES_IMPROVES = {"coins": "10%", "xp": 15, "time": "10%"}
# Rubies to finish a recipe by whole minutes left: [from, to) -> value.
PRODUCTION_SPEEDUP = [{"from": 0, "to": 1, "value": 1}, {"from": 1, "to": 60, "value": 5},
                      {"from": 60, "to": 1440, "value": 20}]
# The shop's production building types: price steps (item, count, level),
# starting slots, the three extra slots' ruby prices, construction times
# [first, later] and the flag prices of the upgrades the type offers.
PRODUCTION_BUILDINGS = {
    "building_workshop": {"steps": [("coins", 0, 1)], "slot_start": 2, "slots": [4, 8, 12],
                          "construction_time": [0, 0], "upgrades": {"flag_yellow": 3, "flag_violet": 3, "flag_blue": 3}},
    "building_feed_mill": {"steps": [("coins", 100, 1), ("coins", 400, 5)], "slot_start": 2, "slots": [5, 10, 15],
                           "construction_time": [60, 3600], "upgrades": {"flag_yellow": 5, "flag_blue": 12}},
    "building_bakery": {"steps": [("coins", 300, 2), ("coins", 600, 4), ("coins", 1200, 6)], "slot_start": 2,
                        "slots": [5, 10, 15], "construction_time": [120, 7200], "upgrades": {"flag_violet": 4, "flag_blue": 8}},
    "building_dairy": {"steps": [("coins", 500, 3)], "slot_start": 2, "slots": [6, 12, 18],
                       "construction_time": [1800, 7200], "upgrades": {"flag_yellow": 6}},
    # A hill building: it stands as stages, unlocked with the outer map.
    "building_pottery": {"steps": [("coins", 800, 4)], "slot_start": 1, "slots": [8, 16, 24],
                         "construction_time": [0, 0], "upgrades": {}},
}
PRODUCTION_BUILDINGS[storybook_content.BEEHIVE] = storybook_content.BEEHIVE_BUILDING
# Recipes: sname, building, seconds, items made, level, experience,
# ingredients, ruby price; "hide" is "no" unless the recipe is hidden.
PRODUCTION_RECIPES = [
    ("recipe_chicken_feed", "building_feed_mill", 60, 3, 1, 2, [("material_wheat", 1)], 2, False),
    ("recipe_cow_feed", "building_feed_mill", 90, 3, 2, 3, [("material_corn", 1)], 3, False),
    ("recipe_bread", "building_bakery", 60, 1, 2, 4, [("material_wheat", 2)], 2, False),
    ("recipe_cookie", "building_bakery", 3600, 2, 2, 10, [("material_wheat", 1), ("material_egg", 1)], 10, False),
    ("recipe_festive_pie", "building_bakery", 600, 1, 2, 12, [("material_egg", 1)], 6, True),
    ("recipe_butter", "building_dairy", 120, 1, 3, 5, [("material_corn", 1)], 3, False),
    ("recipe_hammer", "building_workshop", 300, 1, 1, 6, [("material_corn", 2)], 4, False),
    # Beyond the player's level: the production window refuses it.
    ("recipe_toolbox", "building_workshop", 900, 1, 6, 9, [("material_corn", 1)], 6, False),
    ("recipe_pot", "building_pottery", 600, 1, 4, 8, [("material_wheat", 1)], 5, False),
]
PRODUCTION_RECIPES.extend(storybook_content.RECIPES)
add_to_own_map(storybook_content.BEEHIVE_ON_MAP)
# The flags the upgrades cost: counters of the profile, not of a storage.
PRODUCTION_FLAGS = {"flag_blue": 20, "flag_yellow": 2}
# The placed buildings' queues ("q" and the slot number) and unlocked slots:
# the feed mill's feed is ready, the bakery's bread too, and a cookie bakes
# in its third slot; the bakery type's time upgrade is bought.
OWN_MAP["building_feed_mill_1"]["queue"] = {"q1": {"sname": "recipe_chicken_feed", "ts": NOW_S}}
OWN_MAP["m1008"]["queue"] = {"q1": {"sname": "recipe_bread", "ts": NOW_S},
                             "q3": {"sname": "recipe_cookie", "ts": "${NOW_S+3000}"}}
OWN_MAP["building_workshop_1"]["queue"] = {}
OWN_MAP["m1009"]["queue"] = {}
OWN_PROFILE["helicopter_upgrades"] = {"building_bakery": {"time": 1}}


def production_rows():
    rows = []
    for n, (sname, kind) in enumerate(PRODUCTION_BUILDINGS.items()):
        row = {"id": 701 + n, "sname": sname, "type": "buildings", "level": kind["steps"][0][2],
               "slot_start": kind["slot_start"], "construction_time": list(kind["construction_time"]),
               "slot_conf": {f"slot_{i + 1}": [{"name": "ruby", "count": c}] for i, c in enumerate(kind["slots"])},
               "upgrades": dict(kind["upgrades"])}
        for key, (item, count, level) in zip(["cost", "cost2", "cost3", "cost4", "cost5"], kind["steps"]):
            row[key] = {"name": item, "count": count, "level": level}
        client = SERVER_TO_CLIENT.get(sname)
        if client:
            row["size"] = list(KINDS[client]["size"])
        rows.append(row)
    return rows


def recipe_rows():
    return [{"sname": sname, "building_sname": building, "time": time, "product_count": count, "level": level,
             "exp_reward": xp, "recipe": [{"name": n, "count": c} for n, c in ingredients], "speedupcost": rubies,
             "sale": {"count_from": 1, "count_to": 3}, **({} if hidden else {"hide": "no"})}
            for sname, building, time, count, level, xp, ingredients, rubies, hidden in PRODUCTION_RECIPES] + [
               # The islands' goods are traded, not made: hidden rows without a
               # building, only so that the offers to buy them have a price.
               {"sname": sname, "time": 0, "product_count": 1, "level": 1, "exp_reward": 0, "recipe": [],
                "speedupcost": rubies} for sname, rubies in ISLAND_RECIPE_RUBIES.items()]


def apply_productions(out, world):
    """Merges the production block into the answer files world_files made."""
    shop = out[world / "commands/Shop/get.json"]
    ours = set(PRODUCTION_BUILDINGS)
    shop["ShopProducts"] = [p for p in shop["ShopProducts"] if p.get("sname") not in ours] + production_rows()
    shop["recipes"] = recipe_rows()
    settings = out[world / "endpoints/game_settings.php"]
    settings["production_upgrades_improves"] = dict(PRODUCTION_UPGRADES_IMPROVES)
    settings.setdefault("speedup", {})["recipes"] = copy.deepcopy(PRODUCTION_SPEEDUP)
    data = out[world / "flags/data.json"]
    data["profile"]["helicopter_upgrades"] = copy.deepcopy(OWN_PROFILE["helicopter_upgrades"])
    data["profile"]["flags"] = dict(PRODUCTION_FLAGS)
    sklad = out[world / "commands/Sklad/get_sklad.json"]
    sklad["items"] = [e for e in sklad["items"] if e.get("name") not in PRODUCTION_FLAGS]
    # The server's own copy of what it charges and how much an upgrade shortens.
    out[world / "rules.json"]["production"] = {"upgrades_improves": dict(PRODUCTION_UPGRADES_IMPROVES),
                                               "speedup": copy.deepcopy(PRODUCTION_SPEEDUP)}


# --- Outer-map features and what their taps ask for -----------------------------
# Unlock requirements of outer-map features that keep none of their own
# ("outmap_unlocks" of the game settings): a level, items, map ids first.
OUTMAP_UNLOCKS = [
    # Level 3, the level of willow, who fishes already; the fisherman's box is
    # repaired for coins. Its lures come with the ship orders, which it does
    # not wait for.
    {"name_id": "outmap_fishing", "unlock": {"lvl": 3, "items": [{"name_id": "coins", "count": 500}]}},
    # Far above the player's level; it has no unlock-info entry.
    {"name_id": "outmap_captains_club", "unlock": {"lvl": 12}},
    # Never stopped by its level; the fishing pier first.
    {"name_id": "outmap_global_event", "unlock": {"lvl": 20, "unlocks": [12]}},
    # Its level alone: the fishing pier is not on this farm, and the player's
    # ship orders stay locked until the player opens them, so the harbour
    # waits for neither and the player sails from the start.
    {"name_id": "outmap_island_adventures_main", "unlock": {"lvl": 2}},
    # A locked feature for coins.
    {"name_id": "outmap_waterfall", "unlock": {"lvl": 1, "items": [{"name_id": "coins", "count": 10}]}},
    # The pirate of the island keys, from level 2.
    {"name_id": "outmap_pirate_drake", "unlock": {"lvl": 2}},
    # The sanctuary ship costs coins; its boat opens with it.
    {"name_id": "outmap_sanctuary_ship", "unlock": {"lvl": 3, "items": [{"name_id": "coins", "count": 300}]}},
]
# The land zone (territory number) the railway station waits for: zone index 8, still locked.
RAILWAY_TERRITORY = 9
OUTMAP_TEXTS = {
    "MAP_OBJECT_FLYUP_UNLOCK": "Open {0} first",
    "MAP_OBJECT_OUTMAP_BLOCK_BY_FISHERMAN_BOX": "Repair the fisherman's box first",
    "MAP_OBJECT_OUTMAP_BLOCK_BY_SHIP_ORDER": "Unlock the ship orders first",
    "MAP_OBJECT_OUTMAP_BLOCK_RAILWAY_STATION": "The railway is closed",
    "UNLOCK_INFO_ADVENTURE_FLAGS_REQUIRE_TEXT": "Finish an adventure first",
    "UNLOCK_FEATURE_BUTTON": "Unlock",
    "CONSTRUCTION_WINDOW_BUTTON_CONSTRUCT": "Build",
    "NOTIFICATION_WINDOW_BUTTON_SHOW": "Show",
    "outmap_railway_station": "Railway station",
    "outmap_sanctuary_ship": "Sanctuary ship",
    "outmap_sanctuary_boat": "Sanctuary boat",
    "outmap_ship_orders": "Ship orders",
    "outmap_fishing": "Fishing pier",
    "outmap_island_adventures_main": "Islands",
    "outmap_pirate_drake": "Pirate",
    "UNLOCK_INFO_ISLANDS_TITLE": "Trade islands",
    "UNLOCK_INFO_ISLANDS_DESC": "Sail to the islands and trade for keys.",
    "UNLOCK_DESCRIPTION_outmap_sanctuary_ship": "Sail to the sanctuary and care for wild animals.",
    "UNLOCK_DESCRIPTION_outmap_mine": "Dig for gems and ore.",
    "UNLOCK_DESCRIPTION_outmap_island_adventures_main": "Sail from the harbour to the trade islands and trade with their merchants.",
    "outmap_mine": "Mine",
    "UNLOCK_DESCRIPTION_outmap_ship_orders": "Load the ship's orders for coins and a bonus.",
    "outmap_dirigible": "Airship",
    "UNLOCK_DESCRIPTION_outmap_dirigible": "The airship brings orders from far away, with stars for each one filled.",
}


def add_outmap(world: Path, files: dict):
    """Adds the outer map's share (requirements, the railway's zone, texts) to
    the answer files, loading those the farm does not write."""
    def answer(relative):
        path = world / relative
        if path not in files:
            files[path] = load(path)
        return files[path]
    settings = answer("endpoints/game_settings.php")
    settings["outmap_unlocks"] = copy.deepcopy(OUTMAP_UNLOCKS)
    settings["settings"]["territory_id_for_railway_station"] = RAILWAY_TERRITORY
    answer("commands/Settings/locale.json")["locale"].update(OUTMAP_TEXTS)
    answer("commands/Settings/locale.json")["locale"].update(outmap_buildings_content.TEXTS)


# --- the chef ---------------------------------------------------------------
# One visit a server day, from its start until 23:00, with three orders and a bonus
# whose coins total is split by "extra" into base coins and a coins bonus.
# The server's rules (rules.json "chef") answer "Chef/get" and the completions
# from it; the static answer beside them has the same shape, for tools that
# read the world without the rules. A missing item is bought at the item's
# instant price (its "material_sell" count) a piece, as the client reckons it.
CHEF_ORDERS = [
    {"sname": "material_wheat", "amount": 3, "sub_cost": {"coins": 30, "exp": 5}},
    {"sname": "material_corn", "amount": 2, "sub_cost": {"coins": 40, "exp": 8}},
    {"sname": "material_egg", "amount": 2, "sub_cost": {"coins": 60, "exp": 10, "ruby": 1}},
]
CHEF_RULES = {"unlock_level": 1, "arrive": 0, "stay": 82800, "days": 7,
              "bonus": {"coins": 500, "extra": 100, "ruby": 2}}
CHEF_TEXTS = {
    "CHEF_WINDOW_TITLE": "The chef",
    "CHEF_WINDOW_DESC": "Bring the chef what he asks for before he leaves.",
    "CHEF_WINDOW_COMPLETE_BUTTON": "Give",
    "CHEF_WINDOW_TIMER_TEXT": "Leaves in {0}",
    "CHEF_WINDOW_BONUS_TEXT": "All orders: bonus of day {0}",
    "CHEF_FINISH_WINDOW_DESC": "Thank you! See you tomorrow.",
}


def chef_rules(world: Path):
    shop = load(world / "commands/Shop/get.json")
    price = {m["sname"]: m.get("material_sell", {}).get("count", 0) for m in shop.get("materials", [])}
    orders = [dict(copy.deepcopy(o), ruby_per_item=price.get(o["sname"], 0)) for o in CHEF_ORDERS]
    return dict(copy.deepcopy(CHEF_RULES), orders=orders)


def add_chef(world: Path, files: dict):
    """The chef's rules, his "Chef/get" answer and his window's texts."""
    rules = chef_rules(world)
    files[world / "rules.json"]["chef"] = rules
    slots = {f"slot_{n}": {"sname": o["sname"], "amount": o["amount"], "sub_cost": o["sub_cost"], "complete": 0}
             for n, o in enumerate(rules["orders"])}
    slots["bonus"] = dict(rules["bonus"])
    files[world / "commands/Chef/get.json"] = {
        "status": True, "start_ms": "${NOW_MS}", "current_ts": "${NOW_S}",
        "chef": {"unlock": {"level": rules["unlock_level"]}, "chef_timer": "${NOW_S}", "chef_order_timer": "${NOW_S+3600}",
                 "chef_order": slots},
        "profile": {"chef_order_bonus_day": 1}}
    locale = world / "commands/Settings/locale.json"
    if locale not in files:
        files[locale] = load(locale)
    files[locale]["locale"].update(CHEF_TEXTS)
# --- Production buildings under construction ------------------------------
# Rubies for every started hour of construction left, as the client prices
# it and the stand-in server's own rule charges it ("buildings" of rules.json).
BUILD_HOUR_COST = 5
# What one missing unit of an ingredient costs when a recipe is started with
# the missing ones bought: the first entry of the material's instant price
# ("material_sell"), as the client prices it.
def missing_unit_rubies(world: Path):
    shop = load(world / "commands/Shop/get.json")
    return {m["sname"]: m["material_sell"]["count"] for m in shop.get("materials", [])
            if isinstance(m.get("material_sell"), dict) and "count" in m["material_sell"]}


def add_buildings(world: Path, files: dict):
    """Adds the construction's hour cost to the settings and the server's rules."""
    settings = files.get(world / "endpoints/game_settings.php") or load(world / "endpoints/game_settings.php")
    settings["settings"]["production_build_hour_cost"] = BUILD_HOUR_COST
    files[world / "endpoints/game_settings.php"] = settings
    rules = files.setdefault(world / "rules.json", {})
    rules["buildings"] = {"hour_cost": BUILD_HOUR_COST, "missing_unit_rubies": missing_unit_rubies(world)}


# --- The production window's texts ------------------------------------------
PRODUCTION_WINDOW_TEXTS = {
    "PRODUCTION_WINDOW_OWN_TEXT": "In the barn: {0}",
    "PRODUCTION_WINDOW_LEVEL_TEXT": "From level {0}",
    "PRODUCTION_WINDOW_MISSING_TEXT": "Missing:",
    "STORYBOOK_RECIPE_UNLOCK_DESC": "A story unlocks {0}",
    "MAP_OBJECT_FLYUP_TEXT_PRODUCTION_IS_FULL": "Every slot is busy",
    "production_bakery": "Bakery",
    "production_feed_mill": "Feed mill",
    "production_workshop": "Workshop",
    "production_dairy": "Dairy",
    "recipe_bread": "Bread",
    "recipe_cookie": "Cookie",
    "recipe_chicken_feed": "Chicken feed",
    "recipe_cow_feed": "Cow feed",
    "recipe_hammer": "Hammer",
    "recipe_toolbox": "Toolbox",
}


def add_production_window(world: Path, files: dict):
    """The production window's texts and the names it shows."""
    locale = world / "commands/Settings/locale.json"
    if locale not in files:
        files[locale] = load(locale)
    for key, text in PRODUCTION_WINDOW_TEXTS.items():
        files[locale]["locale"].setdefault(key, text)


# --- Storages and the building shop ---------------------------------------------
# The inventory answer in its own shape ("items" name -> count, "ts_list" the
# time each map object last came into the inventory), the silo's and barn's
# levels with their upgrade costs, a hidden entry, a mine row the catalogue
# skips, and what a pet token costs in rubies.
STORAGE_ITEMS = {"material_plank": 6, "material_nail": 3, "decoration_bench": 1, "decoration_lantern": 2}
STORAGE_ITEM_TIMES = {"decoration_bench": 1700000100, "decoration_lantern": 1700000200}
SILO_BARN = {
    "silo": {"0": {"inc": 200}, "1": {"inc": 50, "material_1": "material_plank", "count_1": 2, "material_2": "-"},
             "2": {"inc": 50, "material_1": "material_plank", "count_1": 2, "material_2": "material_nail", "count_2": 1},
             "3": {"inc": 100, "material_1": "material_plank", "count_1": 4, "material_2": "material_nail", "count_2": 2},
             "4": {"inc": 100, "material_1": "material_plank", "count_1": 6, "material_2": "material_nail", "count_2": 3}},
    "barn": {"0": {"inc": 300}, "1": {"inc": 50, "material_1": "material_nail", "count_1": 1},
             "2": {"inc": 50, "material_1": "material_plank", "count_1": 2, "material_2": "material_nail", "count_2": 1},
             "3": {"inc": 100, "material_1": "material_plank", "count_1": 3}},
    "visual_upgrade": {"silo": [3, 6, 9], "barn": [3, 6, 9]},
}
STORAGE_PRODUCTS = [
    {"id": 901, "sname": "decoration_gnome", "type": "decorations", "level": 1, "hide": "yes",
     "cost": [{"name": "coins", "count": 70}], "size": [1, 1]},
    {"id": 902, "sname": "building_mine", "type": "buildings", "level": 1, "cost": {"name": "coins", "count": 0, "level": 1}},
]
STORAGE_CURRENCY_INSTANT = {"pet_token": 2}
STORAGE_RULES = {"missing_unit_rubies": 2}


def add_storage(world: Path, files: dict):
    """Merges the storages' and shop's parts into the answer files."""
    path = world / "commands/Sklad/get_sklad.json"
    sklad = files.get(path) or load(path)
    items = sklad.get("items", {})
    if isinstance(items, list):
        items = {e["name"]: e["count"] for e in items if e.get("name")}
    items.update(STORAGE_ITEMS)
    sklad["items"] = items
    sklad["ts_list"] = dict(sklad.get("ts_list") or {}, **STORAGE_ITEM_TIMES)
    # Marks the answer as the whole inventory: the client's mirror takes it as a full snapshot.
    sklad["lsr"] = "get_sklad"
    files[path] = sklad
    path = world / "commands/Shop/get.json"
    shop = files.get(path) or load(path)
    ours = {p["sname"] for p in STORAGE_PRODUCTS}
    rows = [p for p in shop["ShopProducts"] if p.get("sname") not in ours] + copy.deepcopy(STORAGE_PRODUCTS)
    for row in rows:
        # The shop offers what the world lists unless a row says otherwise.
        if "hide" not in row and "visible" not in row:
            row["visible"] = 1
    shop["ShopProducts"] = rows
    shop["silo_barn"] = copy.deepcopy(SILO_BARN)
    files[path] = shop
    path = world / "endpoints/game_settings.php"
    settings = files.get(path) or load(path)
    settings["currency_instant"] = dict(STORAGE_CURRENCY_INSTANT)
    files[path] = settings
    files.setdefault(world / "rules.json", {})["storage"] = dict(STORAGE_RULES)


# --- The main quests ---------------------------------------------------------
# Ben's and Olivia's quests, which the stand-in advances by its own count of
# the farm commands (the client's local copy counts the same); a harvest
# stores the crop under its own name ("agro_wheat"). Ben's greeting
# (100, one "have" task the start's wheat already meets) is the settings'
# "ben_quest_id"; the board quest 33 is the one arrow quest, whose completion
# points at the HUD's quest button; Olivia's 103 opens once 102 is paid; her
# 51 counts a gift sent to a neighbour ("Gifts/send"); 104 is done and waits
# for its reward. A task's "cost" is its ruby price a
# missing unit. The quest list answer is marked as one, so the client's local
# copy takes its quests and tasks from it.

BEN_QUEST_ID = 100
ARROW_QUEST_IDS = [33]
# The quest after which the virtual neighbour can be visited: the first eggs,
# done and waiting for its reward.
VIRTUAL_NEIGHBOR_QUEST_ID = 104
# Olivia's gift quest: its task counts the gifts sent from the neighbours window.
FRIEND_GIFT_QUEST_ID = 51

MAIN_QUESTS = [
    {"id": 101, "hero": "ben", "name": "Sowing time", "intro_text": "quest_101_intro",
     "reward": [{"name": "xp", "count": 10}, {"name": "material_plank", "count": 1}, {"name": "coins", "count": 50}],
     "tasks": [
         {"id": "1", "quest_id": "101", "name": "Plant crops", "attached_to": "group_agro", "attach_event": "plant",
          "count": 10, "progress": 2, "cost": 2, "sort": 1},
         {"id": "2", "quest_id": "101", "name": "Harvest wheat", "attached_to": "agro_wheat",
          "attach_event": "addToSklad", "count": 6, "progress": 0, "cost": 2, "sort": 2}]},
    {"id": 102, "hero": "olivia", "name": "A bigger farm", "intro_text": "quest_102_intro",
     "reward": [{"name": "ruby", "count": 1}],
     "tasks": [
         {"id": "1", "quest_id": "102", "name": "Fields on the farm", "attached_to": "agro_plot",
          "attach_event": "have_on_map", "count": 12, "progress": 0, "cost": 10, "sort": 1}]},
    {"id": BEN_QUEST_ID, "hero": "ben", "name": "Welcome to the farm",
     "reward": [{"name": "coins", "count": 20}],
     "tasks": [
         {"id": "1", "quest_id": str(BEN_QUEST_ID), "name": "Keep some wheat", "attached_to": "material_wheat",
          "attach_event": "have", "count": 5, "progress": 0, "cost": 1, "sort": 1}]},
    {"id": 33, "hero": "ben", "name": "The order board",
     "reward": [{"name": "coins", "count": 25}, {"name": "xp", "count": 5}],
     "tasks": [
         {"id": "1", "quest_id": "33", "name": "", "locale": "QUEST_TASK_DELIVER_ORDER",
          "attached_to": "boardorder_complete", "attach_event": "complete", "count": 1, "progress": 0, "cost": 3,
          "sort": 1}]},
    {"id": FRIEND_GIFT_QUEST_ID, "hero": "olivia", "name": "A gift for a neighbour",
     "reward": [{"name": "coins", "count": 20}, {"name": "xp", "count": 4}],
     "tasks": [
         {"id": "1", "quest_id": str(FRIEND_GIFT_QUEST_ID), "name": "Send a neighbour a gift",
          "attached_to": "friend_help", "attach_event": "friend_send_gift", "count": 1, "progress": 0, "cost": 2,
          "sort": 1}]},
    {"id": 103, "hero": "olivia", "parent_id": 102, "name": "Feed for the hens",
     "reward": [{"name": "coins", "count": 30}, {"name": "xp", "count": 6}],
     "tasks": [
         {"id": "1", "quest_id": "103", "name": "Make chicken feed", "attached_to": "recipe_chicken_feed",
          "attach_event": "produce", "count": 6, "progress": 0, "cost": 1, "sort": 1}]},
]

WAITING_QUESTS = [
    {"id": 104, "hero": "olivia", "name": "First eggs",
     "reward": [{"name": "coins", "count": 15}, {"name": "material_nail", "count": 1}],
     "tasks": [
         {"id": "1", "quest_id": "104", "name": "Collect from the hens", "attached_to": "group_animal",
          "attach_event": "animalcollect_any", "count": 2, "progress": 2, "cost": 1, "sort": 1}]},
]

# Rows the client's task icon table gains: a new one, and one that replaces
# a built-in row ("force_add").
TASK_ICON_ROWS = [
    {"task_flag": "plant_group_agro", "icon": "group_agro"},
    {"task_flag": "tree", "icon": "quest_collect_fruits", "force_add": True},
]


def add_main_quests(world: Path, files: dict):
    """Puts the main quests in front of the quest list, the waiting ones
    after it, and marks the answer; the icon table's rows and the settings
    that name quests."""
    path = world / "commands/Tasks/get_data.json"
    tasks = files.get(path) or load(path)
    ours = {q["id"] for q in MAIN_QUESTS + WAITING_QUESTS}
    tasks["list"] = copy.deepcopy(MAIN_QUESTS) + [q for q in tasks.get("list", []) if q.get("id") not in ours]
    tasks["reward_not_collected"] = copy.deepcopy(WAITING_QUESTS)
    tasks["lsr"] = "quest_list"
    files[path] = tasks
    files[world / "bundle-src/farm_start/TextAssets/task_icons_dictionary.txt"] = copy.deepcopy(TASK_ICON_ROWS)
    settings_path = world / "endpoints/game_settings.php"
    settings = files.get(settings_path) or load(settings_path)
    settings["settings"]["ben_quest_id"] = BEN_QUEST_ID
    settings["settings"]["arrow_quest_ids"] = list(ARROW_QUEST_IDS)
    # The virtual neighbour opens with the first eggs' quest, which the
    # player has done: its farm and stand can be reached by paging.
    settings["settings"]["virtual_neighbor_quest_id"] = VIRTUAL_NEIGHBOR_QUEST_ID
    files[settings_path] = settings


# The timed characters' sections of the player's profile: the balloon
# seller's task pack (each task with its id and points), its competition and
# the postman's.
EVENT_SECTIONS = {
    "marius_compete": {"progress": 0, "competition_collected": 0, "milestone": {"collected": 1},
                       "tasks_ts": 1699990000,
                       "tasks": [{"id": "bs_1", "points": 15, "completed": 0,
                                  "items": [{"sname": "material_wheat", "value": 4, "progress": 1}]},
                                 {"id": "bs_2", "points": 30, "completed": 1,
                                  "items": [{"sname": "material_milk", "value": 2, "progress": 2},
                                            {"sname": "material_egg", "value": 3, "progress": 0}]}]},
    "marius": {"progress": 0, "competition_collected": 0, "milestone": {"collected": 2}},
    "archi": {"progress": 0, "competition_collected": 1, "milestone": {"collected": 0}},
}


def add_event_sections(world: Path, files: dict):
    path = world / "flags/data.json"
    data = files.get(path) or load(path)
    data["profile"].update(copy.deepcopy(EVENT_SECTIONS))
    files[path] = data
# --- the order board -----------------------------------------------------------
# Three slots: two orders open now (wheat; corn and an egg with balloon seller
# points) and one that waits five minutes (eggs with a season drop point); a
# pool of two orders comes next, and a pool that has run dry is refilled with
# the "refill" orders. Each delivered truck comes back with the next of the
# truck drops (two materials, none, one). A missing unit bought at delivery
# costs what the client reckons: the ruby entry among the first three of the
# material's instant price ("material_sell"), none for a price in coins.
ORDERDESK_SLOTS = {
    "slot_1": {"ts": 0, "complete": False, "hero": 1, "bonus": {"coins": 40, "exp": 6},
               "list": [{"sname": "material_wheat", "amount": 5}]},
    "slot_2": {"ts": 0, "complete": False, "hero": 2, "bonus": {"bs_points": 2, "coins": 55, "exp": 8},
               "list": [{"sname": "material_corn", "amount": 2}, {"sname": "material_egg", "amount": 1}]},
    "slot_3": {"ts": "${NOW_S+300}", "complete": False, "hero": 3, "bonus": {"se_drop1": 1, "coins": 30, "exp": 5},
               "list": [{"sname": "material_egg", "amount": 2}]},
}
ORDERDESK_POOL = [
    {"hero": 2, "bonus": {"coins": 45, "exp": 7},
     "list": [{"sname": "material_wheat", "amount": 3}, {"sname": "material_corn", "amount": 1}]},
    {"hero": 1, "bonus": {"bs_points": 1, "coins": 70, "exp": 9}, "list": [{"sname": "material_egg", "amount": 4}]},
]
ORDERDESK_REFILL = [
    {"hero": 3, "bonus": {"coins": 20, "exp": 3}, "list": [{"sname": "material_wheat", "amount": 2}]},
    {"hero": 2, "bonus": {"coins": 25, "exp": 4}, "list": [{"sname": "material_corn", "amount": 2}]},
]
ORDERDESK_TRUCK_DROPS = [["material_plank", "material_nail"], [], ["material_nail"]]
ORDERDESK_SPEEDUP_COST = 3
ORDERDESK_CANCEL_WAIT = 600
# The first-run tutorial's order: what the start's holdings deliver at once.
ORDERDESK_TUTORIAL_ORDER = {"hero": 1, "bonus": {"coins": 10, "exp": 2},
                            "list": [{"sname": "material_wheat", "amount": 2}]}
# The video order: offered from the start, again an hour after each one ends;
# watched, it pays the board's video bonus (the settings' "outmap_order_board"
# bonus, which the client shows and credits).
ORDERDESK_VIDEO_BONUS = {"sname": "material_nail", "count": 2}
ORDERDESK_VIDEO = {"active": True, "cooldown": 3600, "bonus": ORDERDESK_VIDEO_BONUS}
# The board's settings: on, its video bonus, and the truck's trip: it parks
# where the client puts it on the road beside the farm (tile (33, -5), clear
# of the board and of what stands near) and drives on along the road out of sight.
OUTMAP_ORDER_BOARD = {"active": True, "bonus": ORDERDESK_VIDEO_BONUS,
                      "truck_delivery_time": {"appear_point": [38, 14.5, 76],
                                              "disappear_point": [68, 29.5, 106],
                                              "move_time": 5, "delay_time": 0}}


def orderdesk_unit_rubies(world: Path):
    shop = load(world / "commands/Shop/get.json")
    rubies = {}
    for m in shop.get("materials", []):
        sell = m.get("material_sell")
        entries = sell if isinstance(sell, list) else [sell] if isinstance(sell, dict) else []
        ruby = [e.get("count", 0) for e in entries[:3] if isinstance(e, dict) and e.get("name") == "ruby"]
        rubies[m["sname"]] = ruby[0] if ruby else 0
    return rubies


def visitor_unit_rubies(world: Path):
    """A good's unit price as the buy window counts it: the first of its instant prices."""
    shop = load(world / "commands/Shop/get.json")
    rubies = {}
    for m in shop.get("materials", []):
        sell = m.get("material_sell")
        entries = sell if isinstance(sell, list) else [sell] if isinstance(sell, dict) else []
        first = entries[0] if entries and isinstance(entries[0], dict) else {}
        rubies[m["sname"]] = first.get("count", 0)
    return rubies


def add_visitors(world: Path, files: dict):
    """The server's visitor rules; short goods cost what the buy window shows for them."""
    rules = dict(copy.deepcopy(VISITOR_RULES), missing_unit_rubies=visitor_unit_rubies(world))
    files.setdefault(world / "rules.json", {})["visitors"] = rules


def add_orderdesk(world: Path, files: dict):
    """The order board's answer, its part of the re-synchronisation and the server's rules."""
    desk = {"list": copy.deepcopy(ORDERDESK_SLOTS), "pool": copy.deepcopy(ORDERDESK_POOL)}
    files[world / "commands/Orderdesk/list.json"] = dict({"status": True, "start_ms": "${NOW_MS}"}, **copy.deepcopy(desk))
    sync = world / "commands/Sync/start.json"
    if sync not in files:
        files[sync] = load(sync)
    files[sync]["orderdesk"] = copy.deepcopy(desk)
    files.setdefault(world / "rules.json", {})["orderdesk"] = {
        "desk": desk, "refill": copy.deepcopy(ORDERDESK_REFILL), "truck_drops": copy.deepcopy(ORDERDESK_TRUCK_DROPS),
        "speedup_cost": ORDERDESK_SPEEDUP_COST, "cancel_wait": ORDERDESK_CANCEL_WAIT,
        "missing_unit_rubies": orderdesk_unit_rubies(world),
        "tutorial_order": copy.deepcopy(ORDERDESK_TUTORIAL_ORDER), "video": copy.deepcopy(ORDERDESK_VIDEO)}
    settings_path = world / "endpoints/game_settings.php"
    settings = files.get(settings_path) or load(settings_path)
    settings["outmap_order_board"] = copy.deepcopy(OUTMAP_ORDER_BOARD)
    files[settings_path] = settings

# --- The airship ------------------------------------------------------------------
# Three slots: wheat for a violet flag, corn and eggs for a blue one, and one
# cooling for ten minutes; a pool the bonus and the cancels take the next
# order from, in turn; what each delivery brings back besides the bonus. The
# settings' "speed_up" is what the stand-in takes for ending a cooldown.
AIRSHIP_SLOTS = {
    "slot_1": {"ts": 0, "complete": False, "bonus": {"coins": 50, "exp": 10, "flag_violet": 1},
               "list": [{"sname": "material_wheat", "amount": 4}]},
    "slot_2": {"ts": 0, "complete": False, "bonus": {"coins": 70, "exp": 14, "flag_blue": 1},
               "list": [{"sname": "material_corn", "amount": 2}, {"sname": "material_egg", "amount": 2}]},
    "slot_3": {"ts": "${NOW_S+600}", "complete": False, "bonus": {"coins": 40, "exp": 8, "flag_yellow": 1},
               "list": [{"sname": "material_wheat", "amount": 2}]},
}
AIRSHIP_POOL = [
    {"bonus": {"coins": 45, "exp": 9, "flag_yellow": 1}, "list": [{"sname": "material_wheat", "amount": 3}]},
    {"bonus": {"coins": 60, "exp": 12, "flag_blue": 1}, "list": [{"sname": "material_corn", "amount": 3}]},
]
AIRSHIP_DROPS = [[{"material": "material_plank", "count": 1}], []]
AIRSHIP_SPEEDUP = 5
AIRSHIP_CANCEL_WAIT = 1800
# The airship opens at level 1 for a few coins: its unlock window sells it.
OUTMAP_DIRIGIBLE = {"speed_up": AIRSHIP_SPEEDUP, "unlock": {"lvl": 1, "items": [{"name_id": "coins", "count": 20}]}}


def add_dirigible(world: Path, files: dict):
    """The airship's list answer, its settings and the server's rules."""
    files[world / "commands/Dirigible/list.json"] = {"status": True, "start_ms": "${NOW_MS}",
                                                     "list": copy.deepcopy(AIRSHIP_SLOTS)}
    files.setdefault(world / "rules.json", {})["dirigible"] = {
        "slots": copy.deepcopy(AIRSHIP_SLOTS), "pool": copy.deepcopy(AIRSHIP_POOL),
        "drops": copy.deepcopy(AIRSHIP_DROPS), "speedup_cost": AIRSHIP_SPEEDUP,
        "cancel_wait": AIRSHIP_CANCEL_WAIT, "missing_unit_rubies": orderdesk_unit_rubies(world)}
    settings_path = world / "endpoints/game_settings.php"
    settings = files.get(settings_path) or load(settings_path)
    settings["outmap_dirigible"] = copy.deepcopy(OUTMAP_DIRIGIBLE)
    files[settings_path] = settings


# --- The ship orders ----------------------------------------------------------
# The pier stands locked on the player's farm ("Boat/unlock" opens it) and
# open on the neighbour's. Each player's first trip is in from the first
# "Boat/get/"; trips follow in this order,
# away "travel" seconds and in "stay" seconds. The first trip asks help on two
# slots. The player, the neighbour and a co-op member ("100003") help each
# other ("circles"). The settings give the speed-up's rubies, the help limit
# and the friend-help switches (thanks are sent for ship help).
BOAT_TRIPS = [
    {"bonus": {"xp": 40, "pet_token": 5},
     "drop": [{"material": "material_plank", "count": 2}, {"material": "material_plank", "count": 1}],
     "orders": [{"sname": "material_wheat", "amount": 2, "coins": 30, "xp": 4},
                {"sname": "material_corn", "amount": 2, "coins": 35, "xp": 5, "fhelp": 1},
                {"sname": "material_egg", "amount": 1, "coins": 25, "xp": 3},
                {"sname": "material_wheat", "amount": 3, "coins": 40, "xp": 6, "fhelp": 1},
                {"sname": "material_corn", "amount": 1, "coins": 20, "xp": 2},
                {"sname": "material_egg", "amount": 2, "coins": 45, "xp": 6},
                {"sname": "material_wheat", "amount": 1, "coins": 15, "xp": 2},
                {"sname": "material_corn", "amount": 3, "coins": 50, "xp": 7},
                {"sname": "material_egg", "amount": 3, "coins": 60, "xp": 8}]},
    {"bonus": {"xp": 25, "pet_token": 3}, "drop": [{"material": "material_nail", "count": 2}],
     "orders": [{"sname": "material_wheat", "amount": 2, "coins": 30, "xp": 4},
                {"sname": "material_corn", "amount": 2, "coins": 35, "xp": 5},
                {"sname": "material_egg", "amount": 1, "coins": 25, "xp": 3}]},
]
# The pier opens at level 3 for coins: the settings' requirement the unlock
# window shows, and what the stand-in takes on "Boat/unlock".
PIER_UNLOCK = {"lvl": 3, "items": [{"name_id": "coins", "count": 100}]}
BOAT_RULES = {"travel": 3600, "stay": 3600, "speedup_cost": 12, "help_limit": 3,
              "circles": [["100001", "100002", "100003"]], "trips": BOAT_TRIPS, "unlock": PIER_UNLOCK}
BOAT_MISSING_UNIT_RUBIES = {"material_wheat": 1, "material_corn": 1, "material_egg": 2}
OUTMAP_SHIP_ORDERS = {"speed_up": 12, "help_limit": 3, "unlock": PIER_UNLOCK}
HELP_SETTINGS = {"get_envelope_tree": True, "send_envelope_tree": True, "get_envelope_ship": True,
               "send_envelope_ship": True}


def add_boat(world: Path, files: dict):
    """The ship orders' server rules and settings."""
    rules = files.setdefault(world / "rules.json", {})
    # The ship's goods bought for rubies: the catalogue's prices, and the
    # farm goods the catalogue does not sell at these.
    rubies = dict(orderdesk_unit_rubies(world), **BOAT_MISSING_UNIT_RUBIES)
    rules["boat"] = dict(copy.deepcopy(BOAT_RULES), missing_unit_rubies=rubies)
    settings_path = world / "endpoints/game_settings.php"
    settings = files.get(settings_path) or load(settings_path)
    settings["outmap_ship_orders"] = copy.deepcopy(OUTMAP_SHIP_ORDERS)
    settings["help"] = copy.deepcopy(HELP_SETTINGS)
    files[settings_path] = settings


# The world's co-ops: who may enter a co-op's chat room and post to it
# ("Coop/chat_send"). The farm's player and one of its ship helpers share one.
# The player leads it: he invites players and takes in those who asked to
# join ("wait_list"), up to "member_max_count" members.
COOP_RULES = {"coops": [{"id": "7", "members": ["100001", "100003"], "roles": {"100001": "owner"},
                         "invites": [], "wait_list": ["100005", "100006"], "member_max_count": 3}]}
COOP_TEXTS = {
    "FRIEND_PANEL_INVITE_TO_COOP_BUTTON": "Invite to co-op",
    "FRIEND_PANEL_ACCEPT_REQUEST_JOIN_TO_COOP_BUTTON": "Accept into co-op",
    "NOTIFICATION_WINDOW_COOP_WINDOW_COOP_IS_FULL": "Your co-op is full",
}


# Co-ops a player without one comes across besides the world's others: one
# that takes anyone in at once, one whose leaders answer requests to join and
# one for high levels.
COOP_WINDOW_COOPS = [
    {"id": "21", "name": "Sunny Orchard", "description": "Open to every grower", "type": "open", "lang": "en",
     "logo_id": "clan_4", "level": 1, "members": ["100061", "100062"], "roles": {"100061": "owner", "100062": "elder"},
     "names": {"100061": "Poppy Lane", "100062": "Hop Garden"}, "levels": {"100061": 8, "100062": 6}},
    {"id": "22", "name": "Quiet Pond", "description": "Ask and we will answer", "type": "locked", "lang": "en",
     "logo_id": "clan_9", "level": 1, "members": ["100063"], "roles": {"100063": "owner"},
     "names": {"100063": "Lark Rise"}, "levels": {"100063": 11}},
    {"id": "25", "name": "High Meadow", "description": "For seasoned farmers", "type": "open", "lang": "en",
     "logo_id": "clan_27", "level": 90, "members": ["100064"], "roles": {"100064": "owner"},
     "names": {"100064": "Cedar Heights"}, "levels": {"100064": 95}},
]


def add_coop_window_coops(world: Path, files: dict):
    """The open and the locked co-op the co-op window's search leads to."""
    rules = files.setdefault(world / "rules.json", {})
    coops = rules.setdefault("coop", {}).setdefault("coops", [])
    known = {str(coop.get("id")) for coop in coops}
    for coop in COOP_WINDOW_COOPS:
        if coop["id"] not in known:
            coops.append(copy.deepcopy(coop))


def add_coops(world: Path, files: dict):
    """The co-ops the stand-in's chat knows."""
    rules = files.setdefault(world / "rules.json", {})
    rules["coop"] = copy.deepcopy(COOP_RULES)
    locale = world / "commands/Settings/locale.json"
    if locale not in files:
        files[locale] = load(locale)
    for key, text in COOP_TEXTS.items():
        files[locale]["locale"].setdefault(key, text)
    settings_path = world / "endpoints/game_settings.php"
    settings = files.get(settings_path) or load(settings_path)
    coop_content.add_coop_world(rules, settings, files[locale]["locale"])
    files[settings_path] = settings


# --- Visits of other farms -----------------------------------------------------
# The visit energy ("neighbour" of the settings), the players one can visit
# with farms of their own (a co-op mate of the player's co-op, a friend
# outside it, a stranger from a leaderboard), the visit reward, and the
# virtual neighbour's farm that comes with the start bundle.
NEIGHBOUR_SETTINGS = {"energy_max": 5, "delay": 3600, "drop_xp": 1, "drop_item_count": 1, "virtual_neighbor_lvl": 4}
VISIT_BONUS = [{"sname": "coins", "count": 40}, {"sname": "exp", "count": 12}]


def visit_farm(uid, level, name, trees, extra=None, features=None):
    """A visited farm: a silo and barn, a row of ripe trees, a field and a cow;
    `features` as the profile's "unlocked_features" (the market stand's "marketstand")."""
    main = {
        f"v{uid}_silo": {"sname": "building_silo", "x": 8, "y": 8, "conf": {"level": 2}},
        f"v{uid}_barn": {"sname": "building_barn", "x": 12, "y": 8, "conf": {"level": 2}},
        f"v{uid}_plot": {"sname": "agro_plot", "x": 8, "y": 12, "seed_sname": "agro_corn", "ts": 1700000000, "plvl": level},
        f"v{uid}_cow": {"sname": "animal_cow", "x": 20, "y": 8, "sub": 2, "ts": 1700000000, "plvl": level, "collected": 1, "rand": 1},
    }
    for index, (key, x, y) in enumerate(trees):
        main[key] = {"sname": "tree_apple", "x": x, "y": y, "sub": 0, "ts": 1700000000, "plvl": level, "help": 0}
    main.update(extra or {})
    return {"UserData": {"main": main},
            "FriendProfile": {"uid": uid, "level": level, "farm_name": name, "unlocked_features": dict(features or {})}}


def player_farm(farm, avatar, coop=None):
    """A player's farm whose owner's profile also tells his level, his stored
    settings (the name and the avatar the panel over the visit shows) and,
    for a co-op member, his co-op."""
    profile = farm["FriendProfile"]
    # A player with his co-op house may be asked into a co-op.
    profile["unlocked_features"] = {"coop": 1}
    profile["last_level_get"] = profile["level"]
    profile["settings"] = json.dumps({"farm_name": profile["farm_name"], "ava_default_index": avatar},
                                     separators=(",", ":"))
    if coop:
        profile["coop"] = dict(coop)
    return farm


GUEST_RULES = {
    "bonus": VISIT_BONUS,
    "farms": {
        # "100003" shares the player's co-op (COOP_RULES).
        # Its market stand has goods on sale (MARKET_NEIGHBOUR_STANDS); its withered
        # apple tree asks its neighbours for help, as its record's "tree_help" says.
        "100003": player_farm(visit_farm("100003", 6, "Clover Fields",
                                         [("7301", 14, 12), ("7302", 16, 12), ("7303", 18, 12)],
                                         {"7304": {"sname": "tree_apple", "x": 20, "y": 12, "sub": 3,
                                                   "ts": 1700000000, "plvl": 6, "help": "1"}},
                                         features={"marketstand": 1}),
                              1, coop={"id": 7, "role": "member"}),
        "100004": player_farm(visit_farm("100004", 9, "Birch Meadow", [("7401", 14, 12)]), 3),
        # "100005" and "100006" asked to join the player's co-op (COOP_RULES);
        # "100006" is no neighbour.
        "100005": player_farm(visit_farm("100005", 15, "Stone Ridge", [("7501", 14, 12)]), 4),
        "100006": player_farm(visit_farm("100006", 5, "Otter Ford", [("7701", 14, 12)]), 5),
    },
}
NEIGHBOR_MAP = dict(visit_farm("Vov", 4, "Neighbour's farm", [("7601", 14, 12), ("7602", 16, 14)]),
                    bonus=[{"sname": "coins", "count": 20}, {"sname": "exp", "count": 5}])
VISIT_TEXTS = {
    "TRAVEL_TO_FRIEND": "Travelling to a friend...",
    "TRAVEL_TO_LEADER": "Travelling to the farm...",
    "TRAVEL_TO_HOME": "Travelling home...",
    "HELP_TO_FRIEND_BONUS_WINDOW_TITLE": "Thank you for helping!",
    "HELP_TO_FRIEND_BONUS_WINDOW_DESC": "Your neighbour sends you a reward",
    "HELP_TO_FRIEND_BONUS_WINDOW_BUTTON_TAKE": "Take",
    "MAP_OBJECT_FLYUP_TEXT_CANT_HELP_TO_NEIGHBOR": "You have no visit energy left",
    "MAP_OBJECT_FLYUP_TEXT_CANT_HELP_OTHER_COOP": "{0} is not in your co-op",
    "MAP_OBJECT_FLYUP_TEXT_CANT_HELP_TO_NOT_COOP": "Join a co-op to help other farms",
}


def add_visits(world: Path, files: dict):
    """The visit energy settings, the farms to visit and the virtual neighbour's farm."""
    settings_path = world / "endpoints/game_settings.php"
    settings = files.get(settings_path) or load(settings_path)
    settings["settings"]["neighbour"] = dict(NEIGHBOUR_SETTINGS)
    files[settings_path] = settings
    rules = files.setdefault(world / "rules.json", {})
    rules["guest"] = copy.deepcopy(GUEST_RULES)
    files[world / "bundle-src/farm_start/TextAssets/neighbor_map.html"] = copy.deepcopy(NEIGHBOR_MAP)
    locale = world / "commands/Settings/locale.json"
    if locale not in files:
        files[locale] = load(locale)
    for key, text in VISIT_TEXTS.items():
        files[locale]["locale"].setdefault(key, text)

# --- The storage windows -----------------------------------------------------
# What the silo and barn windows show and sell: the upgrade cost items at an
# instant price of 2 rubies each (the stand-in's "missing_unit_rubies" charges
# the same in "Sklad/buy_and_upgrade"), and the windows' texts.
STORAGE_WINDOW_MATERIALS = [
    {"sname": "material_plank", "material_sell": {"name": "ruby", "count": 2}},
    {"sname": "material_nail", "material_sell": {"name": "ruby", "count": 2}},
]
STORAGE_WINDOW_TEXTS = {
    "storage_silo": "Silo",
    "storage_barn": "Barn",
    "INVENTORY_UPGRADE_WINDOW_UPGRADE_BUTTON": "Upgrade",
    "INVENTORY_UPGRADE_WINDOW_DESC": "Upgrade to store more",
    "INVENTORY_UPGRADE_WINDOW_DESC_2": "Capacity: {0}",
    "INVENTORY_BUY_AND_UPGRADE_WINDOW_TITLE": "Upgrade the {0}",
    "INVENTORY_BUY_AND_UPGRADE_WINDOW_DESC_1": "One item is missing to upgrade the {0}",
    "INVENTORY_BUY_AND_UPGRADE_WINDOW_DESC": "Items are missing to upgrade the {0}",
    "INVENTORY_BUY_AND_UPGRADE_WINDOW_BUY_BUTTON": "Buy",
    "INVENTORY_UPGRADE_COMPLETE_WINDOW_TITLE": "Upgraded!",
    "INVENTORY_UPGRADE_COMPLETE_WINDOW_DESC_BARN": "The barn holds more now",
    "INVENTORY_UPGRADE_COMPLETE_WINDOW_DESC_SILO": "The silo holds more now",
    "INVENTORY_UPGRADE_COMPLETE_WINDOW_OK_BUTTON": "OK",
}


def add_storage_windows(world: Path, files: dict):
    """The storage windows' cost items with their ruby prices, and their texts."""
    path = world / "commands/Shop/get.json"
    shop = files.get(path) or load(path)
    ours = {m["sname"] for m in STORAGE_WINDOW_MATERIALS}
    shop["materials"] = [m for m in shop.get("materials", []) if m.get("sname") not in ours] + \
        copy.deepcopy(STORAGE_WINDOW_MATERIALS)
    files[path] = shop
    locale = world / "commands/Settings/locale.json"
    if locale not in files:
        files[locale] = load(locale)
    for key, text in STORAGE_WINDOW_TEXTS.items():
        files[locale]["locale"].setdefault(key, text)


# --- The shop and inventory windows ------------------------------------------------
# Map objects waiting in the inventory beside the bench and lanterns (an
# automatic building newest, a hammock oldest), a configured limit of three
# flowerbeds (two stand on the farm), and rare animals around the player's
# level 3: the horse and its house at 2, the rabbit at 3 whose house (at 4)
# the player lacks; a crop above the player's level.
SHOP_WINDOW_ITEMS = {"building_wishing_well": 1, "decoration_hammock": 1}
SHOP_WINDOW_ITEM_TIMES = {"building_wishing_well": 1700000300, "decoration_hammock": 1700000050}
SHOP_WINDOW_LIMITS = {"decoration_flowerbed": 3}
SHOP_WINDOW_PRODUCTS = [
    {"id": 951, "sname": "animal_pet_horse", "type": "rareanimals", "level": 2,
     "cost": {"pet_token": 4}, "size": [2, 2]},
    {"id": 952, "sname": "building_horse_house", "type": "rarebuildings", "level": 2,
     "cost": {"coinss": 500}, "size": [3, 3]},
    {"id": 953, "sname": "animal_pet_rabbit", "type": "rareanimals", "level": 3,
     "cost": {"pet_token": 2}, "size": [1, 1]},
    {"id": 954, "sname": "building_rabbit_house", "type": "rarebuildings", "level": 4,
     "cost": {"coinss": 350}, "size": [2, 2]},
    # A crop two levels above the player's.
    {"id": 955, "sname": "agro_pumpkin", "type": "plants", "level": 5,
     "cost": {"name": "coins", "count": 8}, "time_period": 7200, "size": [1, 1]},
]

SHOP_WINDOW_TEXTS = {
    "INVENTORY_WINDOW_TITLE_TEXT": "Inventory",
    "SHOP_WINDOW_CATEGORY_AGRO": "Crops", "SHOP_WINDOW_CATEGORY_TREE": "Trees",
    "SHOP_WINDOW_CATEGORY_ANIMAL": "Animals", "SHOP_WINDOW_CATEGORY_BUILDING": "Buildings",
    "SHOP_WINDOW_CATEGORY_DECOR": "Decorations", "SHOP_WINDOW_CATEGORY_RARE_ANIMAL": "Pets",
    "SHOP_WINDOW_CATEGORY_RESOURCES": "Resources",
    "SHOP_WINDOW_NODE_BLOCK_BY_LEVEL_TEXT": "Level {0}",
    "SHOP_WINDOW_NODE_BLOCK_MAX_LIMIT_TEXT": "No more room{0}",
    "SHOP_WINDOW_NODE_BLOCK_MAX_LVL_LIMIT_TEXT": "Level up for more{0}",
    "SHOP_WINDOW_NODE_PLOT_BLOCK_TEXT": "Open new land",
    "SHOP_WINDOW_NODE_RARE_ANIMAL_BLOCK_TEXT": "The {0} is full",
    "SHOP_WINDOW_NODE_RARE_ANIMAL_BUY_BUILDING_TEXT": "Build a {0} first",
    "field": "Field", "agro_wheat": "Wheat", "agro_corn": "Corn", "agro_rice": "Rice", "agro_pumpkin": "Pumpkin",
    "decoration_bench": "Bench", "decorationlifetime_lantern": "Lantern", "decoration_hammock": "Hammock",
    "decoration_flowerbed": "Flowerbed", "autobuilding_wishing_well": "Wishing well",
}


def add_shop_windows(world: Path, files: dict):
    """Merges the inventory's and the shop's things into the answer files."""
    path = world / "commands/Sklad/get_sklad.json"
    sklad = files.get(path) or load(path)
    sklad["items"] = dict(sklad.get("items") or {}, **SHOP_WINDOW_ITEMS)
    sklad["ts_list"] = dict(sklad.get("ts_list") or {}, **SHOP_WINDOW_ITEM_TIMES)
    files[path] = sklad
    path = world / "commands/Shop/get.json"
    shop = files.get(path) or load(path)
    ours = {p["sname"] for p in SHOP_WINDOW_PRODUCTS}
    rows = [p for p in shop["ShopProducts"] if p.get("sname") not in ours]
    for row in copy.deepcopy(SHOP_WINDOW_PRODUCTS):
        row["visible"] = 1
        rows.append(row)
    shop["ShopProducts"] = rows
    files[path] = shop
    path = world / "endpoints/game_settings.php"
    settings = files.get(path) or load(path)
    limits = dict(settings.get("limits") or {})
    limits["map_objects"] = dict(limits.get("map_objects") or {}, **SHOP_WINDOW_LIMITS)
    settings["limits"] = limits
    files[path] = settings
    locale = world / "commands/Settings/locale.json"
    if locale not in files:
        files[locale] = load(locale)
    for key, text in SHOP_WINDOW_TEXTS.items():
        files[locale]["locale"].setdefault(key, text)


# --- Shop cards priced beyond coins ------------------------------------------------
# A birdhouse priced in planks (eight; the player holds six, and a plank costs
# 2 rubies at once), a fountain priced in more rubies than the player has and
# a pet bowl priced in pet tokens, which the player has none of.
# The birdhouse's icon comes in a partition bundle of its own ("shop_icons"),
# so the shop and inventory load it over frames; one birdhouse waits in the
# inventory, older than everything else there. The stand-in sells materials
# for rubies at their instant prices.
SHOP_PRICE_PRODUCTS = [
    {"id": 961, "sname": "decoration_birdhouse", "type": "decorations", "level": 1,
     "cost": [{"name": "material_plank", "count": 8}], "size": [1, 1], "sell": {"name": "coins", "count": 4}},
    {"id": 962, "sname": "decoration_fountain", "type": "decorations", "level": 1,
     "cost": [{"name": "ruby", "count": 50}], "size": [1, 1], "sell": {"name": "coins", "count": 20}},
    {"id": 963, "sname": "decoration_pet_bowl", "type": "decorations", "level": 1,
     "cost": [{"name": "pet_token", "count": 3}], "size": [1, 1]},
]
SHOP_PRICE_ITEMS = {"decoration_birdhouse": 1}
SHOP_PRICE_ITEM_TIMES = {"decoration_birdhouse": 1700000010}
SHOP_PRICE_TEXTS = {
    "decoration_birdhouse": "Birdhouse", "decoration_fountain": "Fountain", "decoration_pet_bowl": "Pet bowl",
    "ORDER_BOARD_BUY_AND_COMPLETE_WINDOW_DESC": "Buy what is missing",
}


def add_shop_prices(world: Path, files: dict):
    """The shop's cards priced in a material and in rubies, and the materials' ruby prices."""
    path = world / "commands/Shop/get.json"
    shop = files.get(path) or load(path)
    ours = {p["sname"] for p in SHOP_PRICE_PRODUCTS}
    rows = [p for p in shop["ShopProducts"] if p.get("sname") not in ours]
    for row in copy.deepcopy(SHOP_PRICE_PRODUCTS):
        row["visible"] = 1
        rows.append(row)
    shop["ShopProducts"] = rows
    files[path] = shop
    path = world / "commands/Sklad/get_sklad.json"
    sklad = files.get(path) or load(path)
    sklad["items"] = dict(sklad.get("items") or {}, **SHOP_PRICE_ITEMS)
    sklad["ts_list"] = dict(sklad.get("ts_list") or {}, **SHOP_PRICE_ITEM_TIMES)
    files[path] = sklad
    rubies = {}
    for m in shop.get("materials", []):
        sell = m.get("material_sell")
        entries = sell if isinstance(sell, list) else [sell] if isinstance(sell, dict) else []
        ruby = [e.get("count", 0) for e in entries[:3] if isinstance(e, dict) and e.get("name") == "ruby"]
        if ruby:
            rubies[m["sname"]] = ruby[0]
    files.setdefault(world / "rules.json", {})["materials"] = {"instant_rubies": rubies}
    locale = world / "commands/Settings/locale.json"
    if locale not in files:
        files[locale] = load(locale)
    for key, text in SHOP_PRICE_TEXTS.items():
        files[locale]["locale"].setdefault(key, text)


# Progression: the experience cap of each level and what reaching the next
# one brings (the server raises the level and pays it), the five days of the
# daily bonus with the streak the player starts with (the first day taken
# today: the next day's start offers the second), and a running barn perk
# with its definition. The first level is filled by the first run's own deeds
# before its level-up window (four harvests, four plantings, the feed, the
# chicken's product), so the run's land asks for a level the player has.
LEVELS = {
    "1": {"exp_max": 8, "bonus": [{"name": "coins", "count": 20}]},
    "2": {"exp_max": 60, "bonus": [{"name": "coins", "count": 50}, {"name": "ruby", "count": 1}]},
    "3": {"exp_max": 120, "bonus": [{"name": "coins", "count": 100}, {"name": "ruby", "count": 2},
                                     {"name": "material_plank", "count": 3}]},
    "4": {"exp_max": 200, "bonus": [{"name": "coins", "count": 150}, {"name": "ruby", "count": 2}]},
    "5": {"exp_max": 320, "bonus": [{"name": "coins", "count": 200}, {"name": "ruby", "count": 3}]},
    "6": {"exp_max": 480, "bonus": [{"name": "coins", "count": 250}, {"name": "ruby", "count": 3}]},
}
# The daily bonus from the second level on: a new player meets it after the
# first run, not over its opening.
DAILY_BONUS = {"start_from": 2, "days": [
    {"bonus_sname": "coins", "bonus_value": 50},
    {"bonus_sname": "material_plank", "bonus_value": 1},
    {"bonus_sname": "coins", "bonus_value": 120},
    {"bonus_sname": "material_nail", "bonus_value": 2},
    {"bonus_sname": "ruby", "bonus_value": 3},
]}
PERK_DEFINITIONS = {"increase_barn": {"icon": "storage_barn", "title": "PERK_INCREASE_BARN_TITLE",
                                      "description": "PERK_INCREASE_BARN_DESC", "positive": True}}
PLAYER_PERKS = {"increase_barn": {"value": 50, "ts_start": "${NOW_S-60}", "ts_end": "${NOW_S+3600}"}}


def add_progression(world: Path, files: dict):
    data_path = world / "flags/data.json"
    data = files.get(data_path) or load(data_path)
    level = str(data["profile"]["level"])
    following = str(int(level) + 1)
    data["profile"]["exp_max"] = LEVELS[level]["exp_max"]
    data["profile"]["exp_max_next"] = LEVELS[following]["exp_max"]
    data["profile"]["level_bonus"] = {level: {following: copy.deepcopy(LEVELS[level]["bonus"])}}
    data["profile"]["last_day"] = "${DATE_S}"
    data["profile"]["perks"] = copy.deepcopy(PLAYER_PERKS)
    data["daily_bonus"] = {"day_count": 2, "bonus_list": [d["bonus_sname"] for d in DAILY_BONUS["days"]]}
    files[data_path] = data
    settings_path = world / "endpoints/game_settings.php"
    settings = files.get(settings_path) or load(settings_path)
    settings["daily_bonus"] = copy.deepcopy(DAILY_BONUS)
    settings["adventure_competition_event"] = {"perks": copy.deepcopy(PERK_DEFINITIONS)}
    files[settings_path] = settings
    rules_path = world / "rules.json"
    rules = files.get(rules_path) or load(rules_path)
    rules["levels"] = copy.deepcopy(LEVELS)
    files[rules_path] = rules


# --- achievements ----------------------------------------------------------
# Tiered achievements of every category. Each counts one kind of thing the
# player does, as the quest events name it ("event": kind and target, the
# target by default what it is attached to); those whose deeds the stand-in
# does not play (fishing, the islands) start from "start_total". The server's
# rules (rules.json "achievements") answer "Achievement/get" and pay a tier
# ("Achievement/get_bonus") once its total is reached.
def _tiers(require, xp, trophies, ruby_last=1):
    bonus = [{"xp": x, "trophy": t} for x, t in zip(xp, trophies)]
    bonus[-1]["ruby"] = ruby_last
    return {"require": list(require), "bonus": bonus}


ACHIEVEMENTS = [
    dict(id="achievement_wheat", category="crops_fruits", attached_to="agro_wheat", name="Wheat grower", sort=1,
         event={"kind": "collect"}, start_total=2, **_tiers([3, 15, 40], [5, 10, 20], [1, 2, 3])),
    dict(id="achievement_corn", category="crops_fruits", attached_to="agro_corn", name="Corn farmer", sort=2,
         event={"kind": "collect"}, **_tiers([5, 20, 60], [5, 12, 25], [1, 2, 3])),
    dict(id="achievement_apple", category="crops_fruits", attached_to="tree_apple", name="Apple picker", sort=3,
         event={"kind": "collect_times"}, start_total=4, **_tiers([10, 30, 80], [8, 15, 30], [1, 2, 3])),
    dict(id="achievement_cow", category="animalgoods", attached_to="cow", name="Dairy hand", sort=4,
         event={"kind": "animalcollect_any", "target": "animal_cow"}, **_tiers([3, 12, 40], [6, 12, 24], [1, 2, 3])),
    dict(id="achievement_chicken", category="animalgoods", attached_to="chicken", name="Egg collector", sort=5,
         event={"kind": "animalcollect_any", "target": "animal_chicken"}, start_total=5,
         **_tiers([5, 20, 50], [6, 12, 24], [1, 2, 3])),
    dict(id="achievement_bread", category="recipes", attached_to="recipe_bread", name="Baker", sort=6,
         event={"kind": "produce"}, **_tiers([2, 10, 30], [10, 20, 40], [1, 2, 3])),
    dict(id="achievement_fisher", category="fishing", attached_to="material_lure_all", name="Angler", sort=7,
         start_total=6, **_tiers([5, 25, 75], [10, 20, 40], [1, 2, 3])),
    dict(id="achievement_islands", category="islandgoods", attached_to="island_harvest", name="Island trader",
         sort=8, start_total=1, **_tiers([4, 16, 50], [10, 20, 40], [1, 2, 3])),
    dict(id="achievement_orders", category="activity", attached_to="orders", name="Order runner", sort=9,
         event={"kind": "complete", "target": "boardorder_complete"}, **_tiers([2, 10, 30], [8, 16, 32], [1, 2, 3])),
]
ACHIEVEMENT_TEXTS = {
    "ACHIEVEMENTS_WINDOW_TITLE": "Achievements",
    "ACHIEVEMENTS_WINDOW_TAB_ACHIEVEMENT": "Farm",
    "ACHIEVEMENTS_WINDOW_TAB_FISHING": "Fishing",
    "ACHIEVEMENTS_WINDOW_TAB_ACTIVITY": "Activity",
    "ACHIEVEMENTS_WINDOW_TAB_ISLAND": "Islands",
    "ACHIEVEMENTS_WINDOW_TAB_RANK": "Ranking",
    "ACHIEVEMENTS_WINDOW_TAB_TROPHIES": "Trophies",
    "ACHIEVEMENTS_WINDOW_NODE_ACHIEVEMENT_BUTTON_TEXT": "Collect",
    "ACHIEVEMENTS_WINDOW_NODE_ACHIEVEMENT_LEVEL_TEXT": "Level {0}",
    "ACHIEVEMENTS_WINDOW_NODE_AGRO_TEXT": "Harvest {0}",
    "ACHIEVEMENTS_WINDOW_NODE_TREE_TEXT": "Pick {0} from {1}",
    "ACHIEVEMENTS_WINDOW_NODE_RECIPE_TEXT": "Make {0} in the {1}",
    "ACHIEVEMENTS_WINDOW_NODE_ANIMAL_TEXT": "Collect from your {0}s",
    "ACHIEVEMENTS_WINDOW_NODE_FISH_TEXT": "Catch fish",
    "ACHIEVEMENTS_WINDOW_NODE_ISLAND_TEXT": "Bring goods from the islands",
    "ACHIEVEMENTS_WINDOW_NODE_ACHIEVEMENT_ACTIVITY_ORDERS": "Deliver orders from the board",
    "NOTICE_NEW_ACHIEVEMENT": "A new achievement is ready!",
    "outmap_achievements": "Hall of fame",
    # The counted things' names the descriptions read.
    "animal_chicken_adult": "Chicken", "animal_cow_adult": "Cow", "achievement_activity_orders": "Orders",
    "island_harvest": "Island goods",
}


# --- market stand --------------------------------------------------------------
# Four slots to start with and two more for rubies; goods sell within their
# price range per unit (the catalogue's "cost_from" and "cost_to"). The server's
# rules (rules.json "market") keep the same block, those ranges and the
# virtual neighbour's stand.
MARKET_STAND = {
    "promo_interval": 300,
    "promo_speedup": 2,
    "max_items_per_slot": 10,
    "pseudo_socket_interval": 10,
    "slots": {"slots_start": 4,
              "upgrades": [{"items": [{"name_id": "ruby", "count": 5}]},
                           {"items": [{"name_id": "ruby", "count": 8}]}]},
}
MARKET_VIRTUAL_NEIGHBOR = {
    "slot_1": {"sname": "material_egg", "count": 4, "cost": 30, "ts": 1700000000, "adv": 0},
    "slot_2": {"sname": "material_corn", "count": 6, "cost": 24, "ts": 1700000000, "adv": 0},
}

# The server's own buyers: goods left unsold on the player's stand for three
# hours go to one of them (slot n to the buyer at n - 1 modulo four), and the
# stand window shows the buyer's face, the icon named by the uid. The
# neighbours' scripted stands below stay as they are.
MARKET_VIRTUAL_BUYERS = {"after": 10800, "uids": ["Abby", "Kevin", "Maria", "Grace"]}

# The neighbours' own stands as the world starts them: Clover Fields has goods
# on sale, one slot already sold and one unlocked slot beyond the first four.
MARKET_NEIGHBOUR_STANDS = {
    "100003": {"unlocked": [5], "last_adv_add": 0, "slots": {
        "slot_1": {"sname": "material_wheat", "count": 5, "cost": 12, "ts": 1700000000, "adv": 0},
        "slot_2": {"sname": "material_egg", "count": 3, "cost": 18, "ts": 1700000000, "adv": 1700000000},
        "slot_3": {"sname": "material_corn", "count": 4, "cost": 14, "ts": 1700000000, "adv": 0,
                   "sold": True, "customer": "100004"},
        "slot_5": {"sname": "material_corn", "count": 2, "cost": 8, "ts": 1700000000, "adv": 0},
    }},
}

MARKET_TEXTS = {
    "outmap_market_stand": "Market stand",
    "MARKET_STAND_WINDOW_TITLE": "Market stand",
    "MARKET_STAND_WINDOW_NODE_SOLD_OUT_TEXT": "Sold!",
    "MARKET_STAND_WINDOW_NODE_SELL_BUTTON": "Put on sale",
    "MARKET_STAND_WINDOW_NODE_REMOVE_BUTTON": "Take back",
    "MARKET_STAND_WINDOW_AD_TEXT": "Advertised in the newspaper",
    "MARKET_STAND_WINDOW_AD_TEXT_DESC": "Advertise in the newspaper for free",
    "MARKET_STAND_WINDOW_AD_TEXT_EST": "Next free advert in {0}",
    "MARKET_STAND_WINDOW_TITLE_FRIEND": "Market stand of {0}",
    "INVENTORY_NOTIFICATION_WINDOW_TITLE": "The {0} is full",
}


def add_market(world: Path, files: dict):
    """The market stand's settings, texts and the server's rules."""
    locale = world / "commands/Settings/locale.json"
    if locale not in files:
        files[locale] = load(locale)
    files[locale]["locale"].update(MARKET_TEXTS)
    settings_path = world / "endpoints/game_settings.php"
    settings = files.get(settings_path) or load(settings_path)
    settings["outmap_market_stand"] = copy.deepcopy(MARKET_STAND)
    files[settings_path] = settings
    shop_path = world / "commands/Shop/get.json"
    shop = files.get(shop_path) or load(shop_path)
    prices = {m["sname"]: [m["cost_from"], m["cost_to"]] for m in shop.get("materials", [])
              if "cost_from" in m and "cost_to" in m}
    files.setdefault(world / "rules.json", {})["market"] = {
        "stand": copy.deepcopy(MARKET_STAND), "prices": prices,
        "virtual_neighbor": copy.deepcopy(MARKET_VIRTUAL_NEIGHBOR),
        "virtual_buyers": copy.deepcopy(MARKET_VIRTUAL_BUYERS),
        "stands": copy.deepcopy(MARKET_NEIGHBOUR_STANDS)}


# --- newspaper -----------------------------------------------------------------
# Three neighbours advertise goods on their stands; the newspaper prints their
# promoted offers anew every ten minutes, earlier for rubies or once per
# quarter hour by a video. The server's rules (rules.json "newspaper") keep
# the same block, the sellers and the stands they start with.
NEWSPAPER = {
    # The player's own level: the newspaper's lesson has been seen, and a new
    # player meets it on reaching this level.
    "unlock": {"lvl": 3},
    "refresh_speedup": 3,
    "video_level": 3,
    "video_interval_time": 900,
    "window_config": {"check": True, "min_canvas_height": 1250, "add_height": 350,
                      "request_min_wait_time": 0.5},
}
# Clover Fields (100003) sells from the stand the market starts it with.
NEWSPAPER_SELLERS = {
    "100003": {},
    "100004": {"slot_1": {"sname": "material_wheat", "count": 8, "cost": 16, "ts": 1700000000, "adv": 1700000300}},
    "100005": {"slot_2": {"sname": "material_egg", "count": 6, "cost": 40, "ts": 1700000000, "adv": 1700000400},
               "slot_4": {"sname": "material_corn", "count": 9, "cost": 36, "ts": 1700000000, "adv": 1700000500}},
}
NEWSPAPER_TEXTS = {
    "outmap_newspaper": "Newspaper",
    "NEWSPAPER_WINDOW_TITLE": "Farm Gazette",
    "NEWSPAPER_WINDOW_REFRESH_DESC": "Next edition in {0}",
    "NEWSPAPER_WINDOW_SPEEDUP_DESC": "Print the next edition now",
    "NEWSPAPER_WINDOW_NODE_SOLD_OUT_TEXT": "Sold out",
}


def add_newspaper(world: Path, files: dict):
    """The newspaper's settings, texts, sellers and the server's rules."""
    locale = world / "commands/Settings/locale.json"
    if locale not in files:
        files[locale] = load(locale)
    files[locale]["locale"].update(NEWSPAPER_TEXTS)
    settings_path = world / "endpoints/game_settings.php"
    settings = files.get(settings_path) or load(settings_path)
    settings["outmap_newspaper"] = copy.deepcopy(NEWSPAPER)
    files[settings_path] = settings
    rules_path = world / "rules.json"
    rules = files.get(rules_path) or load(rules_path)
    rules["newspaper"] = {**{k: v for k, v in NEWSPAPER.items() if k != "window_config"},
                          "refresh_interval": 600, "list_size": 24, "sellers": sorted(NEWSPAPER_SELLERS)}
    # A seller whose stand the market already starts keeps it.
    stands = rules.setdefault("market", {}).setdefault("stands", {})
    for uid, slots in NEWSPAPER_SELLERS.items():
        stands.setdefault(uid, {"slots": copy.deepcopy(slots), "unlocked": [], "last_adv_add": 0})
    files[rules_path] = rules


# The quest whose task's help teaches the market stand: any goods put up for
# sale. Its task id is the one the settings name, unlike every other task's.
MARKET_STAND_TUTORIAL_TASK_ID = "9001"
MARKET_STAND_QUEST = {
    "id": 105, "hero": "olivia", "name": "Market day",
    "reward": [{"name": "coins", "count": 20}, {"name": "xp", "count": 4}],
    "tasks": [
        {"id": MARKET_STAND_TUTORIAL_TASK_ID, "quest_id": "105", "name": "Put goods up for sale",
         "attached_to": "sklad_sell", "attach_event": "put_up_for_sale", "count": 1, "progress": 0, "cost": 2,
         "sort": 1}]}
# The newspaper's lesson is behind the player, like the other lessons of its level.
SEEN_NEWSPAPER = {"newspaper_tutorial": True}


def add_player_marks(world: Path, files: dict, marks: dict):
    """Marks (tutorials seen, choices made) merged into the player's stored settings record."""
    data_path = world / "flags/data.json"
    data = files.get(data_path) or load(data_path)
    record = json.loads(data["profile"].get("settings") or "{}")
    record.update(marks)
    data["profile"]["settings"] = json.dumps(record, separators=(",", ":"))
    files[data_path] = data


# The season quests of the third season event, told by its hero: a chain of
# three whose first waits for its reward, and one alone.
SEASON_QUEST_HERO = "snowman"
SEASON_QUEST_CHAIN_IDS = (701, 702, 703)
SEASON_QUEST_ALONE_ID = 710
SEASON_QUESTS = [
    {"id": 702, "hero": SEASON_QUEST_HERO, "parent_id": 701, "name": "Lights on the trees",
     "reward": [{"name": "ruby", "count": 1}, {"name": "coins", "count": 30}],
     "tasks": [
         {"id": "1", "quest_id": "702", "name": "Plant crops", "attached_to": "group_agro", "attach_event": "plant",
          "count": 6, "progress": 1, "cost": 2, "sort": 1},
         {"id": "2", "quest_id": "702", "name": "Harvest wheat", "attached_to": "agro_wheat",
          "attach_event": "addToSklad", "count": 4, "progress": 0, "cost": 2, "sort": 2}]},
    {"id": 703, "hero": SEASON_QUEST_HERO, "parent_id": 702, "name": "The winter fair",
     "reward": [{"name": "coins", "count": 80}, {"name": "xp", "count": 12}, {"name": "material_plank", "count": 2}],
     "tasks": [
         {"id": "1", "quest_id": "703", "name": "Plant crops", "attached_to": "group_agro", "attach_event": "plant",
          "count": 12, "progress": 0, "cost": 2, "sort": 1},
         {"id": "2", "quest_id": "703", "name": "Harvest wheat", "attached_to": "agro_wheat",
          "attach_event": "addToSklad", "count": 8, "progress": 0, "cost": 2, "sort": 2},
         {"id": "3", "quest_id": "703", "name": "Deliver an order", "attached_to": "boardorder_complete",
          "attach_event": "complete", "count": 2, "progress": 0, "cost": 3, "sort": 3}]},
    {"id": SEASON_QUEST_ALONE_ID, "hero": SEASON_QUEST_HERO, "name": "Warm drinks",
     "reward": [{"name": "coins", "count": 25}, {"name": "xp", "count": 5}],
     "tasks": [
         {"id": "1", "quest_id": str(SEASON_QUEST_ALONE_ID), "name": "Harvest wheat", "attached_to": "agro_wheat",
          "attach_event": "addToSklad", "count": 10, "progress": 3, "cost": 1, "sort": 1}]},
]
SEASON_QUESTS_WAITING = [
    {"id": 701, "hero": SEASON_QUEST_HERO, "name": "Snow for the square",
     "reward": [{"name": "coins", "count": 40}, {"name": "xp", "count": 8}],
     "tasks": [
         {"id": "1", "quest_id": "701", "name": "Harvest wheat", "attached_to": "agro_wheat",
          "attach_event": "addToSklad", "count": 5, "progress": 5, "cost": 1, "sort": 1}]},
]


def season_quest_picture(name, pos, size):
    return {"sprite": name, "pos": list(pos), "size": list(size)}


# The type-3 part of the season settings: the hero, his picture's size, the
# HUD icon, the tutorial's quest and the quest window's top pictures.
SEASON_QUEST_TYPE_3 = {
    "quest_character_sname": SEASON_QUEST_HERO,
    "quest_character_icon_size_in_quest_list": [260, 260],
    "hud_quest_icon_sname": "hud_season_quest",
    "tutorial_quest_id": SEASON_QUEST_CHAIN_IDS[0],
    "top_back_image_1": season_quest_picture("season_quest_top_back_1", (-350, 410), (700, 120)),
    "top_back_image_2": season_quest_picture("season_quest_top_back_2", (350, 410), (700, 120)),
    "top_over_image_1": season_quest_picture("season_quest_top_over_1", (-640, 420), (120, 120)),
    "top_over_image_2": season_quest_picture("season_quest_top_over_2", (-220, 430), (110, 110)),
    "top_over_image_3": season_quest_picture("season_quest_top_over_3", (220, 430), (110, 110)),
    "top_over_image_4": season_quest_picture("season_quest_top_over_4", (640, 420), (120, 120)),
}


def add_season_quests(world: Path, files: dict):
    """The season hero's quests in the quest list, after the main ones."""
    path = world / "commands/Tasks/get_data.json"
    tasks = files.get(path) or load(path)
    ours = {q["id"] for q in SEASON_QUESTS + SEASON_QUESTS_WAITING}
    tasks["list"] = [q for q in tasks.get("list", []) if q.get("id") not in ours] + copy.deepcopy(SEASON_QUESTS)
    tasks["reward_not_collected"] = ([q for q in tasks.get("reward_not_collected", []) if q.get("id") not in ours]
                                     + copy.deepcopy(SEASON_QUESTS_WAITING))
    files[path] = tasks


def add_season_quest_settings(world: Path, files: dict):
    """Only "config_by_type"."type_3" of the season settings: the rest is
    the season events' own."""
    settings_path = world / "endpoints/game_settings.php"
    settings = files.get(settings_path) or load(settings_path)
    season = settings.setdefault("season_event", {})
    season.setdefault("config_by_type", {})["type_3"] = copy.deepcopy(SEASON_QUEST_TYPE_3)
    files[settings_path] = settings


def add_market_tutorial(world: Path, files: dict):
    """The market stand's quest at the end of the list, the setting naming its
    task, and the newspaper's lesson marked as seen."""
    path = world / "commands/Tasks/get_data.json"
    tasks = files.get(path) or load(path)
    tasks["list"] = [q for q in tasks.get("list", []) if q.get("id") != MARKET_STAND_QUEST["id"]]
    tasks["list"].append(copy.deepcopy(MARKET_STAND_QUEST))
    files[path] = tasks
    settings_path = world / "endpoints/game_settings.php"
    settings = files.get(settings_path) or load(settings_path)
    settings["settings"]["market_stand_tutorial_task_id"] = MARKET_STAND_TUTORIAL_TASK_ID
    files[settings_path] = settings
    add_player_marks(world, files, SEEN_NEWSPAPER)


def add_achievements(world: Path, files: dict):
    """The achievements' rules and texts."""
    held(world, files, load, "rules.json")["achievements"] = copy.deepcopy(ACHIEVEMENTS)
    held_texts(world, files, load).update(ACHIEVEMENT_TEXTS)


# The update reward: none is due on the default world, but the update window
# names the rubies an update would bring, so the amount is always set.
UPDATE_REWARD_RUBIES = 25


def add_update_reward(world: Path, files: dict):
    """The update reward's switch and amount in the settings."""
    path = world / "endpoints/game_settings.php"
    settings = files.get(path) or load(path)
    settings["settings"]["release_update_reward"] = False
    settings["settings"]["release_update_reward_amount"] = UPDATE_REWARD_RUBIES
    files[path] = settings


# The animated hint's moving tab: the map object shown for a task, and the
# one shown for any other.
TUTORIAL_ANIMATED_HINT = {
    "defaultMapObject": {"image": "decoration_bench", "size": [220, 200]},
    "mapObjects": {
        "move_bakery": {"image": "production_bakery", "size": [240, 220], "pos": [0, 20], "isUnderBorder": True},
    },
}


def add_tutorial_hints(world: Path, files: dict):
    """The animated hint's section of the settings."""
    path = world / "endpoints/game_settings.php"
    settings = files.get(path) or load(path)
    settings["tutorial_animated_hint"] = copy.deepcopy(TUTORIAL_ANIMATED_HINT)
    files[path] = settings


def add_farm_texts(world: Path, files: dict):
    locale = world / "commands/Settings/locale.json"
    if locale not in files:
        files[locale] = load(locale)
    farm_texts.add_texts(files[locale])


# --- The new player -------------------------------------------------------------
# A fresh id that the stand-in hands out while its new-player switch is on
# begins from the template under "new_player/": the world's files as such a
# player reads them, each answering before the world's own. Level 1, no
# stored record, the first run's start layout: four fields still holding the
# crop the farm was made with (planted at 1,470,000,000), an idle feed mill,
# a hungry chicken, the silo and the barn. The first run looks at the farm
# from the left of the core square, where zone 6 is open and the tutorial's
# land (zone 5, map id 305) lies locked beside it; the board and the truck
# stand where the outer map always has them.
NEW_PLAYER = "new_player"
NEW_PLAYER_CROP_TS = 1470000000
NEW_PLAYER_TERRITORIES = [6]
NEW_PLAYER_LAND_ZONE = 5
NEW_PLAYER_MAP = {
    "i_plot_5": {"sname": "agro_plot", "x": 2, "y": 10, "seed_sname": "agro_wheat", "ts": NEW_PLAYER_CROP_TS,
                 "rdrop": "", "tdrop": "", "plvl": 1},
    "i_plot_6": {"sname": "agro_plot", "x": 4, "y": 10, "seed_sname": "agro_wheat", "ts": NEW_PLAYER_CROP_TS,
                 "rdrop": "", "tdrop": "", "plvl": 1},
    "i_plot_7": {"sname": "agro_plot", "x": 2, "y": 12, "seed_sname": "agro_wheat", "ts": NEW_PLAYER_CROP_TS,
                 "rdrop": "", "tdrop": "", "plvl": 1},
    "i_plot_8": {"sname": "agro_plot", "x": 4, "y": 12, "seed_sname": "agro_wheat", "ts": NEW_PLAYER_CROP_TS,
                 "rdrop": "", "tdrop": "", "plvl": 1},
    "building_feed_mill_1": {"sname": "building_feed_mill", "x": 8, "y": 10, "build_complete": 1,
                             "build_complete_ts": NEW_PLAYER_CROP_TS, "queue": {}},
    "i_animal_chicken": {"sname": "animal_chicken", "x": 8, "y": 13, "sub": 0, "ts": NEW_PLAYER_CROP_TS, "plvl": 1,
                         "collected": 1, "rand": 1},
    # The storages stand back, clear of the view the first run opens on.
    "i_silo": {"sname": "building_silo", "x": 20, "y": 9, "conf": {"level": 1}},
    "i_barn": {"sname": "building_barn", "x": 16, "y": 18, "conf": {"level": 1}},
}
NEW_PLAYER_MILLED_WHEAT = 3
NEW_PLAYER_WALLET = {"coins": 50, "ruby": 10, "exp": 0, "pet_token": 0}
# What a level-1 farm has not met yet.
NEW_PLAYER_EMPTY = ["unlock_slot", "helicopter_upgrades", "opened_chest", "removed_hurdles", "unlocked_features",
                    "UnlockedBuilding", "fishing_spot_unlock", "fishing_spot", "neighbors", "flags", "perks"]
NEW_PLAYER_DROPPED = ["settings", "last_day", "gifts", "holiday", "adventure_competition"]


def first_run_yields(world: Path, files: dict):
    """The most the first run can bring: it takes the player through the first
    level (its cap) and pays for its own deeds once each: four harvests and
    four plantings of wheat, one batch of chicken feed, the chicken's product
    and the tutorial's order; in coins that order and the new coin counter's
    start of 100."""
    shop = files.get(world / "commands/Shop/get.json") or load(world / "commands/Shop/get.json")
    exp_of = {p.get("sname"): p.get("exp_reward", 0) for p in shop.get("ShopProducts", [])}
    recipe_exp = {r[0]: r[5] for r in PRODUCTION_RECIPES}
    xp = (LEVELS["1"]["exp_max"] + 8 * exp_of.get("agro_wheat", 0) + recipe_exp["recipe_chicken_feed"]
          + exp_of.get("animal_chicken", 0) + ORDERDESK_TUTORIAL_ORDER["bonus"]["exp"])
    coins = ORDERDESK_TUTORIAL_ORDER["bonus"]["coins"] + 100
    # The run's deeds that quest tasks count, as [target, kind, count]: the
    # server never saw them, so its report brings them to the quests at once,
    # as the client's local copy counted them while it played.
    deeds = [["agro_wheat", "plant", 4], ["boardorder_complete", "complete", 1]]
    return {"xp": xp, "coins": coins, "deeds": deeds}


def add_new_player(world: Path, files: dict):
    """The new-player template and the first run's yields in the rules."""
    check_farm(NEW_PLAYER_MAP, NEW_PLAYER_TERRITORIES, hurdle_and_chest_cells())
    if NEW_PLAYER_LAND_ZONE in NEW_PLAYER_TERRITORIES or NEW_PLAYER_LAND_ZONE - 1 in DEFAULT_ZONES:
        raise ValueError("the new player's land zone must start locked")
    if not set(zone_neighbours()[NEW_PLAYER_LAND_ZONE - 1]) & set(NEW_PLAYER_TERRITORIES):
        raise ValueError("the new player's land zone must lie beside open land")
    template = world / NEW_PLAYER
    data = copy.deepcopy(files.get(world / "flags/data.json") or load(world / "flags/data.json"))
    profile = data["profile"]
    for key in NEW_PLAYER_DROPPED:
        profile.pop(key, None)
    for key in NEW_PLAYER_EMPTY:
        profile[key] = {}
    profile.update(copy.deepcopy(NEW_PLAYER_WALLET))
    profile["uid"] = "${PARAM:uid}"
    profile["mine_ts"] = 0
    profile["level"] = 1
    profile["exp_max"] = LEVELS["1"]["exp_max"]
    profile["exp_max_next"] = LEVELS["2"]["exp_max"]
    profile["level_bonus"] = {"1": {"2": copy.deepcopy(LEVELS["1"]["bonus"])}}
    data["map"] = {"main": copy.deepcopy(NEW_PLAYER_MAP)}
    data["Territories"] = list(NEW_PLAYER_TERRITORIES)
    data["daily_bonus"] = dict(data.get("daily_bonus", {}), day_count=1)
    files[template / "flags/data.json"] = data

    sync = copy.deepcopy(files.get(world / "commands/Sync/start.json") or load(world / "commands/Sync/start.json"))
    fields, rest = fields_and_rest(NEW_PLAYER_MAP)
    sync["map"] = {"main": copy.deepcopy(NEW_PLAYER_MAP)}
    sync["map_items"] = copy.deepcopy(rest)
    sync["fields"] = copy.deepcopy(fields)
    sync["profile"].update({"unlock_slot": {}, "neighbors": {}})
    sync["Territories"] = list(NEW_PLAYER_TERRITORIES)
    files[template / "commands/Sync/start.json"] = sync

    sklad = copy.deepcopy(files.get(world / "commands/Sklad/get_sklad.json") or load(world / "commands/Sklad/get_sklad.json"))
    # The feed mill's chicken feed takes milled wheat, which the fields do
    # not give: the new farm's silo holds enough for the first run's batch
    # and for the first run's order after it.
    sklad["items"] = {"material_wheat": NEW_PLAYER_MILLED_WHEAT}
    sklad["ts_list"] = {}
    files[template / "commands/Sklad/get_sklad.json"] = sklad

    # The first land asks only for the level the first run reaches: the farm
    # is paid for by the tutorial's report, not by goods the server never saw.
    tasks = copy.deepcopy(files.get(world / "commands/Tasks/get_data.json") or load(world / "commands/Tasks/get_data.json"))
    for quest in tasks.get("list", []):
        if quest.get("hero") == "territory" and quest.get("open_territory") == NEW_PLAYER_LAND_ZONE:
            quest["tasks"] = [{"attached_to": "level_up", "count": 2, "total_cost": 15}]
    # A new farm has no neighbour to send a gift to yet.
    tasks["list"] = [q for q in tasks.get("list", []) if q.get("id") != FRIEND_GIFT_QUEST_ID]
    files[template / "commands/Tasks/get_data.json"] = tasks

    files[template / "endpoints/get_user.php"] = {"uid": "${PARAM:uid}", "farm_name": "", "level": 1}

    rules_path = world / "rules.json"
    rules = files.get(rules_path) or load(rules_path)
    rules["first_run"] = first_run_yields(world, files)
    files[rules_path] = rules


# --- The tutorial window ------------------------------------------------------
# Taps within this many seconds of the window's show are not taken as a close.
TUTORIAL_WINDOW_CONFIG = {"has_delay": True, "delay_time": 0.5}
TUTORIAL_WINDOW_TEXTS = {
    "TUTORIAL_QUEST": "Your quests are on the left. Finish their tasks for coins and experience!",
    "TUTORIAL_ADVENTURE_BACKPACK_TEXT": "Everything you find on the island goes into your backpack.",
    "NOTIFICATION_WINDOW_BUTTON_OK": "OK",
    "ISLAND_GREETINGS_WINDOW_NEXT_BUTTON": "Next",
    "SEASON_EVENT_TYPE_1_TUTORIAL_WINDOW_STEP_1_DESC": "Collect the season's goods for its prizes!",
    "SEASON_EVENT_TYPE_1_TUTORIAL_WINDOW_STEP_1_BUTTON": "Next",
    "SEASON_EVENT_TYPE_1_TUTORIAL_WINDOW_STEP_1_MATERIAL_FROM_BOARD_ORDERS_TEXT": "From board orders",
    "SEASON_EVENT_TYPE_1_TUTORIAL_WINDOW_STEP_1_MATERIAL_FROM_TREES_TEXT": "From trees",
    "SEASON_EVENT_TYPE_1_TUTORIAL_WINDOW_STEP_2_DESC": "Trade them at the season stand.",
    "SEASON_EVENT_TYPE_1_TUTORIAL_WINDOW_STEP_2_BUTTON": "OK",
    "SEASON_EVENT_TYPE_2_TUTORIAL_WINDOW_STEP_1_DESC": "Grow the season's crops and bring them in!",
    "SEASON_EVENT_TYPE_2_TUTORIAL_WINDOW_STEP_1_BUTTON": "OK",
}


def add_tutorial_window(world: Path, files: dict):
    """The tutorial window's close delay and the texts it shows."""
    settings = files.get(world / "endpoints/game_settings.php") or load(world / "endpoints/game_settings.php")
    settings["tutorial_window_config"] = dict(TUTORIAL_WINDOW_CONFIG)
    files[world / "endpoints/game_settings.php"] = settings
    locale = world / "commands/Settings/locale.json"
    if locale not in files:
        files[locale] = load(locale)
    for key, text in TUTORIAL_WINDOW_TEXTS.items():
        files[locale]["locale"].setdefault(key, text)


# --- The social circle -------------------------------------------------------
# The player's neighbours (the profile's "community": uid to a count above
# 0), the players the stand-in proposes and the invitations waiting, with the
# public records "Top/show", "Community/list", "Material/feed" and
# "Community/search" answer. The neighbours are the farms one can visit; a
# new player has none. Two players carry a social-network id ("fbuid"): a
# neighbour, and one whom only the social network links to the player.
def social_player(uid, level, name, avatar, **extra):
    settings = json.dumps({"farm_name": name, "ava_default_index": avatar}, separators=(",", ":"))
    return dict({"uid": uid, "level": level, "settings": settings, "rank_points": 0, "boat_help": 0,
                 "tree_help": 0}, **extra)


SOCIAL_PLAYERS = [
    social_player("100003", 6, "Clover Fields", 1, tree_help=3),
    social_player("100004", 9, "Birch Meadow", 3, fbuid="fb-2004"),
    social_player("100005", 15, "Stone Ridge", 4),
    social_player("100006", 5, "Otter Ford", 5),
    social_player("100007", 8, "Sunny Acres", 6),
    social_player("100008", 12, "Hazel Hill", 7),
    social_player("100009", 7, "Maple Grove", 2, fbuid="fb-2009"),
]
SOCIAL_RULES = {
    "players": {p["uid"]: p for p in SOCIAL_PLAYERS},
    "community": ["100006", "100007", "100004"],
    "invites": ["100008"],
}
OWN_COMMUNITY = {"100003": 1, "100004": 1, "100005": 1}
SOCIAL_TEXTS = {
    "SOCIAL_WINDOW_NEIGHBORS_TITLE": "Neighbours",
    "SOCIAL_WINDOW_TAB_NEIGHBORS": "Neighbours",
    "SOCIAL_WINDOW_NEIGHBORS_FRIENDS_COUNT_TEXT": "Neighbours: {0}",
    "SOCIAL_WINDOW_NODE_BUTTON_VISITING": "Visit",
    "SOCIAL_WINDOW_NODE_BUTTON_REMOVE": "Remove",
    "UI_OBJECT_FLYUP_TEXT_VIRTUAL_NEIGHBOR_VISIT_BLOCKED": "Your neighbour is not home yet",
    "SOCIAL_WINDOW_TAB_NEED_HELP": "Need help",
    "SOCIAL_WINDOW_TAB_COMMUNITY": "Community",
    "SOCIAL_WINDOW_TAB_MAIL": "Invitations",
    "SOCIAL_WINDOW_NEIGHBORS_NO_NEED_HELP_TEXT": "No neighbour needs help right now",
    "SOCIAL_WINDOW_NEIGHBORS_COMMUNITY_FRIENDS_LIMIT_REACHED_TEXT": "You have {0} neighbours, the most you can have",
    "SOCIAL_WINDOW_NEIGHBORS_COMMUNITY_FRIENDS_NODE_LIMIT_REACHED_TEXT": "Neighbour limit reached",
    "SOCIAL_WINDOW_COMMUNITY_CODE": "Your code: {0}",
    "SOCIAL_WINDOW_COMMUNITY_INPUT_FIELD": "Type a player's code",
    "SOCIAL_WINDOW_COMMUNITY_SEARCH_BUTTON": "Search",
    "SOCIAL_WINDOW_COMMUNITY_CANCEL_BUTTON": "Cancel",
    "SOCIAL_WINDOW_COMMUNITY_ON_UPDATING_TEXT": "Updating the list...",
    "SOCIAL_WINDOW_COMMUNITY_UPDATE_TIME_TEXT": "New players in {0}",
    "SOCIAL_WINDOW_COMMUNITY_INVITE_BUTTON": "Invite",
    "SOCIAL_WINDOW_INVITE_SENT": "Invitation sent",
    "SOCIAL_WINDOW_MAIL_ACCEPT_BUTTON": "Accept",
    "SOCIAL_WINDOW_MAIL_DECLINE_BUTTON": "Decline",
    "SOCIAL_WINDOW_MAIL_DESC": "{0} wants to be your neighbour",
    "SOCIAL_WINDOW_MAIL_NEIGHBOR_ADDED_TEXT": "You are neighbours now!",
    "NOTIFICATION_WINDOW_REMOVE_NEIGHBOR_TITLE": "Remove neighbour",
    "NOTIFICATION_WINDOW_REMOVE_NEIGHBOR_DESC": "Remove {0} from your neighbours?",
    "SOCIAL_WINDOW_SEND_BUTTON": "Send gift",
    "SOCIAL_WINDOW_TAB_RECENT_GIFTERS": "Gift senders",
    "SOCIAL_WINDOW_NEIGHBORS_NO_RECENT_TEXT": "No neighbour has sent you a gift yet",
    "SOCIAL_WINDOW_GIFT_HINT_TEXT": "Gifts you can still send today: one to each neighbour",
    "SOCIAL_WINDOW_BUTTON_INVITE_FRIENDS": "Invite friends",
    "post_title": "Come and farm next to me!",
    "post_desc": "Type my code {0} in the neighbours window and we are neighbours.",
}


def add_social(world: Path, files: dict):
    """The neighbours of the default player, the world's other players and their records."""
    rules = files.setdefault(world / "rules.json", {})
    rules["social"] = copy.deepcopy(SOCIAL_RULES)
    data_path = world / "flags/data.json"
    data = files.get(data_path) or load(data_path)
    data["profile"]["community"] = dict(OWN_COMMUNITY)
    files[data_path] = data
    locale = world / "commands/Settings/locale.json"
    if locale not in files:
        files[locale] = load(locale)
    for key, text in SOCIAL_TEXTS.items():
        files[locale]["locale"].setdefault(key, text)
    template = world / NEW_PLAYER / "flags/data.json"
    if template in files:
        files[template]["profile"]["community"] = {}
    for player in SOCIAL_PLAYERS:
        settings = json.loads(player["settings"])
        files[world / f"endpoints/users/{player['uid']}.json"] = {
            "uid": player["uid"], "farm_name": settings["farm_name"], "level": player["level"],
            "ava_default_index": settings["ava_default_index"]}


# --- The trade islands ------------------------------------------------------------
# Six islands, all drawn on one layout: "islandsData" gives the layout with the
# x axis mirrored (an object at (X, Y) stands on island tile (-X, Y)), the
# stand-in's rules the markets, collections and key prices.
ISLAND_NAMES = ["amber", "granite", "pine", "sequoia", "quartz", "opal"]
ISLAND_TRADERS = {
    "speed": 1.2, "idle_time_min": 2.0, "idle_time_max": 5.0, "walk_start_time_min": 3.0, "walk_end_time_min": 2.0,
    "walk_distance_min": 1, "walk_distance_max": 4, "area_x_min": 0, "area_x_max": 8, "area_y_min": 0, "area_y_max": 12,
}
# Island tiles: sign (1, 1), stone (6, 1), market stand (3, 6) to (5, 7),
# treasure (7, 4), trader (2, 5) before the stand, ship (1, 11).
ISLAND_LAYOUT = {
    "shipPosX": -1, "shipPosY": 11, "traderPosX": -2, "traderPosY": 5, "marketPosX": -5, "marketPosY": 6,
    "marketSizeX": 3, "marketSizeY": 2, "signPosX": -1, "signPosY": 1, "stonePosX": -6, "stonePosY": 1,
    "treasurePosX": -7, "treasurePosY": 4,
}
ISLAND_DECOR = ["decoration_fountain", "decoration_birdhouse", "decoration_gnome", "decoration_lantern",
                "decoration_hammock", "decoration_campfire"]
# Every island's market has the same three slots (what the player pays, the
# rest, the reputation) and sells goods of its own: a building material, then
# the island's two crafts, which the pirate takes for its key.
ISLAND_SLOTS = [
    {"exchange": {"sname": "material_wheat", "count": 3}, "cooldown": 60, "reputation": 5,
     "require_reputation": 0, "speedup_cost": 2},
    {"exchange": {"sname": "material_corn", "count": 2}, "cooldown": 120, "reputation": 5,
     "require_reputation": 0, "speedup_cost": 3},
    {"exchange": {"sname": "material_egg", "count": 2}, "cooldown": 300, "reputation": 10,
     "require_reputation": 10, "speedup_cost": 5},
]
ISLAND_GOODS = {
    "amber": ["material_plank", "recipe_amber_jug", "recipe_amber_bowl"],
    "granite": ["material_nail", "recipe_breakstone_worktop", "recipe_granite_worktop"],
    "pine": ["material_plank", "recipe_chair", "recipe_table"],
    "sequoia": ["material_nail", "recipe_cart", "recipe_wagon"],
    "quartz": ["material_plank", "recipe_pattern_glass", "recipe_glass_statue"],
    "opal": ["material_nail", "recipe_stained_glass", "recipe_mosaic_stand_glass"],
}


def island_shop(name):
    return [dict(sname=good, **copy.deepcopy(slot)) for good, slot in zip(ISLAND_GOODS[name], ISLAND_SLOTS)]


ISLAND_RECIPES = {"recipe_amber_bowl": "amber_key", "recipe_amber_jug": "amber_key",
                  "recipe_breakstone_worktop": "granite_key", "recipe_granite_worktop": "granite_key",
                  "recipe_chair": "pine_key", "recipe_table": "pine_key", "recipe_cart": "sequoia_key",
                  "recipe_wagon": "sequoia_key", "recipe_pattern_glass": "quartz_key",
                  "recipe_glass_statue": "quartz_key", "recipe_stained_glass": "opal_key",
                  "recipe_mosaic_stand_glass": "opal_key"}
# What one of the islands' goods costs when an offer buys it for rubies.
ISLAND_RECIPE_RUBIES = {sname: 4 + 2 * (n % 2) for n, sname in enumerate(ISLAND_RECIPES)}


def island_texts():
    out = {"TRAVEL_TO_ISLAND": "Sailing to {0}...", "TRAVEL_TO_BASE": "Sailing home...",
           "ISLAND_GREETINGS_WINDOW_NEXT_BUTTON": "Next", "island_reputation": "Reputation"}
    for n, name in enumerate(ISLAND_NAMES, start=1):
        up, title = name.upper(), name.capitalize()
        out.update({
            f"ISLAND_{up}_TITLE": f"{title} Island", f"ISLAND_{up}_MARKET_TITLE": f"{title} market",
            f"ISLAND_{up}_MARKET_DESC": f"Trade your goods for the treasures of {title} Island.",
            f"ISLAND_{up}_TRADER": f"Trader of {title}",
            f"ISLAND_{up}_GREETINGS": f"Welcome to {title} Island, friend! Come and see my market.",
            f"ISLAND_{up}_GREETINGS_2": "Trade with me and my people will know you.",
            f"ISLAND_{up}_UNLOCK_SLOT": "Your reputation has opened a new trade!",
            f"ISLAND_{up}_KEY": f"{title} key", f"ISLAND_{up}_TREASURE": f"{title} treasure",
            f"ISLAND_{up}_COLLECTION": f"{title} collection",
            f"ISLAND_{up}_COLLECTION_DESC": "Dig the treasure for the pieces; the whole collection pays a decoration.",
            f"{name}_key": f"{title} key",
        })
        for item in range(1, 6):
            out[f"ISLAND_{up}_COLLECTION_ITEM_{item}"] = f"{title} relic {item}"
    return out


def islands_data():
    rows = []
    for name in ISLAND_NAMES:
        up = name.upper()
        rows.append(dict(ISLAND_LAYOUT, traderSname=f"character_island_{name}", marketSname="outmap_island_market",
                         treasureSname="outmap_island_treasure", islandLocaleTitle=f"ISLAND_{up}_TITLE",
                         islandLocaleMarketTitle=f"ISLAND_{up}_MARKET_TITLE", islandLocaleMarketDesc=f"ISLAND_{up}_MARKET_DESC",
                         islandLocaleTraderName=f"ISLAND_{up}_TRADER", islandLocaleGreetingsDesc=f"ISLAND_{up}_GREETINGS",
                         islandLocaleGreetingsDesc2=f"ISLAND_{up}_GREETINGS_2",
                         islandLocaleUnlockSlotDesc=f"ISLAND_{up}_UNLOCK_SLOT", treasureKeyLocaleName=f"ISLAND_{up}_KEY",
                         treasureLocaleTitle=f"ISLAND_{up}_TREASURE",
                         treasureLocaleCollectionTitle=f"ISLAND_{up}_COLLECTION",
                         treasureLocaleCollectionDesc=f"ISLAND_{up}_COLLECTION_DESC"))
    return rows


def island_rules():
    islands, collections = [], {}
    for n, name in enumerate(ISLAND_NAMES):
        sid = f"island_{name}"
        islands.append({"island_id": sid, "name": name.capitalize(), "shop": island_shop(name),
                        "require": [] if n == 0 else [{"sname": "material_plank", "count": 2 * n}],
                        "level": 0 if n == 0 else 2 + 2 * n})
        texts = {f"item_{i}": f"ISLAND_{name.upper()}_COLLECTION_ITEM_{i}" for i in range(1, 6)}
        collections[sid] = dict(texts, decor=ISLAND_DECOR[n])
    return {"islands": islands, "collections": collections,
            "exchange_keys": {recipe: 1 + i % 2 for i, recipe in enumerate(ISLAND_RECIPES)},
            "recipe_keys": dict(ISLAND_RECIPES), "island_keys": {f"island_{n}": f"{n}_key" for n in ISLAND_NAMES},
            "treasure_speedup_cost": 4, "treasure_wait": 600, "seed": 7, "pieces_per_dig": 2, "ruby_per_item": 3,
            "treasure_finds": [{"sname": "exp", "value": 5}, {"sname": "coins", "value": 50}]}


def add_islands(world: Path, files: dict):
    """The islands' layout and trader in the game settings, their rules and texts."""
    settings_path = world / "endpoints/game_settings.php"
    settings = files.get(settings_path) or load(settings_path)
    settings["islandsData"] = islands_data()
    settings["settings"]["islandTraders"] = dict(ISLAND_TRADERS)
    files[settings_path] = settings
    rules = files.setdefault(world / "rules.json", {})
    rules.pop("treasures", None)
    rules["islands"] = island_rules()
    locale_path = world / "commands/Settings/locale.json"
    locale = files.get(locale_path) or load(locale_path)
    for key, text in island_texts().items():
        locale["locale"].setdefault(key, text)
    files[locale_path] = locale


# --- envelopes -----------------------------------------------------------------
# Five envelopes open one bonus; the player holds two. Envelopes a neighbour
# sends wait on the stand-in until accepted: a friend the player sends a gift
# thanks with three, shown at the next start (none wait at the first start:
# a window at every start would stand over every other view of the farm; a
# test may also set them). A missing envelope costs three
# rubies ("currency_instant"); the stand-in draws each bonus from its list in
# turn, starting at the seed.
PARCEL = {"envelopes_to_open": 5, "envelopes_limit": 50, "unlock": [{"attached_to": "level_up", "count": 3}]}
PARCEL_PROFILE = {"parcel_points": 2}
PARCEL_RULES = {"seed": 0, "thanks_for_gift": 3, "bonus": [{"sname": "ruby", "count": 2}, {"sname": "coins", "count": 150},
                                     {"sname": "pet_token", "count": 1}]}
PARCEL_TEXTS = {
    "outmap_parcel": "Post office",
    "PARCEL_WINDOW_TITLE": "Envelopes",
    "PARCEL_WINDOW_DESC": "Open five envelopes from your neighbours for a surprise",
    "PARCEL_WINDOW_BONUS_TEXT": "Your surprise:",
    "PARCEL_WINDOW_OPEN_BUTTON": "Open",
    "PARCEL_WINDOW_REPEAT_BUTTON": "Open more",
    "PARCEL_WINDOW_TAKE_BUTTON": "Take",
    "PARCEL_BUY_LETTERS_WINDOW_TITLE": "Not enough envelopes",
    "PARCEL_BUY_LETTERS_WINDOW_DESC": "Buy the missing envelopes and open them at once?",
    "PARCEL_ACCEPT_LETTERS_WINDOW_TITLE": "Envelopes for you",
    "PARCEL_ACCEPT_LETTERS_WINDOW_DESC": "Your neighbour sent you envelopes",
    "PARCEL_ACCEPT_LETTERS_WINDOW_TAKE_BUTTON": "Take them",
    "envelop": "Envelopes",
}


def add_envelopes(world: Path, files: dict):
    """The envelopes' settings, the waiting envelopes, the texts and the server's rules."""
    settings_path = world / "endpoints/game_settings.php"
    settings = files.get(settings_path) or load(settings_path)
    settings["outmap_parcel"] = copy.deepcopy(PARCEL)
    settings.setdefault("currency_instant", {})["envelop"] = 3
    files[settings_path] = settings
    data_path = world / "flags/data.json"
    data = files.get(data_path) or load(data_path)
    for key in ("parcel_points_wait", "parcel_points_from"):
        data["profile"].pop(key, None)
    data["profile"].update(PARCEL_PROFILE)
    files[data_path] = data
    template = world / NEW_PLAYER / "flags/data.json"
    if template in files:
        for key in PARCEL_PROFILE:
            files[template]["profile"].pop(key, None)
    files.setdefault(world / "rules.json", {})["parcel"] = copy.deepcopy(PARCEL_RULES)
    locale = world / "commands/Settings/locale.json"
    if locale not in files:
        files[locale] = load(locale)
    for key, text in PARCEL_TEXTS.items():
        files[locale]["locale"].setdefault(key, text)


# --- the sanctuary ---------------------------------------------------------------
# The player's level has reached the sanctuary ship's, and Ben has already
# pointed it out (its lesson's mark); the ship itself is still to be bought.
OWN_SANCTUARY_MARKS = {"wild_sanctuary_reach_level_tutorial": True}


def add_sanctuary_marks(world: Path, files: dict):
    """The player's sanctuary lesson marks."""
    add_player_marks(world, files, OWN_SANCTUARY_MARKS)


# --- avatars -------------------------------------------------------------------
# The player has met the avatar button (its tutorial mark) and starts with the
# third start picture; the avatar list (avatar_icons/TextAssets/avatar_list.txt)
# opens the choice from level 3.
OWN_AVATAR = {"avatar_tutorial": True, "ava_default_index": 2}
# Spending rubies asks for a second tap, as a new player starts.
OWN_RUBY_APPROVE = {"ruby_approve": True}
AVATAR_TEXTS = {
    "AVATAR_CHOOSE_WINDOW_TITLE": "Choose your picture",
    "AVATAR_CHOOSE_WINDOW_BUTTON_USE": "Use",
    "WINDOW_NODE_BUTTON_SHOW": "Show me",
    "AVATAR_CHOOSE_WINDOW_TASK_COMPLETED_TEXT": "Done!",
    "AVATAR_CHOOSE_WINDOW_TASK_INCOMPLETED_TEXT": "Not done yet",
    "AVATAR_CHOOSE_WINDOW_NO_SELECTED_DESC": "Pick a picture for your farm",
    "AVATAR_ON_START": "Yours from the start",
    "AVATAR_UNLOCK_REACH_LEVEL": "Reach level {0}",
    "AVATAR_UNLOCK_COMPLETE_CHEF": "Cook a dish for the chef",
    "AVATAR_UNLOCK_WIN_EVENT": "Win the event: {0}",
    "AVATAR_UNLOCK_TREASURE_ISLAND": "Open {0}",
}


# --- farm-care lessons ---------------------------------------------------------
# The mine opens at level 3 (mine_content.py; the world's mine is built, so
# its lesson is not due); the player has seen the full silo's and the
# withered tree's lessons, which tests bring back by clearing their marks.
FARM_CARE_MARKS = {"silo_tutorial": True, "tree_withered_chop_tutorial": True}


def add_farm_care(world: Path, files: dict):
    """The player's farm-care lesson marks."""
    add_player_marks(world, files, FARM_CARE_MARKS)


def add_avatars(world: Path, files: dict):
    """The player's avatar marks and the avatar window's texts."""
    add_player_marks(world, files, OWN_AVATAR)
    add_player_marks(world, files, OWN_RUBY_APPROVE)
    locale = world / "commands/Settings/locale.json"
    if locale not in files:
        files[locale] = load(locale)
    for key, text in AVATAR_TEXTS.items():
        files[locale]["locale"].setdefault(key, text)
    # The contest's finish title goes into this one: an older wording had no place for it.
    files[locale]["locale"]["AVATAR_UNLOCK_WIN_EVENT"] = AVATAR_TEXTS["AVATAR_UNLOCK_WIN_EVENT"]


# --- the pirate's and the ship orders' lessons -----------------------------------
# The player has met the pirate and been shown the pier; tests that play the
# lessons clear these marks.
OWN_ISLAND_TUTORIALS = {"pirate_drake_tutorial": True, "ship_orders_tutorial": True}


def add_island_tutorials(world: Path, files: dict):
    """The player's marks of the pirate's and the ship orders' lessons."""
    add_player_marks(world, files, OWN_ISLAND_TUTORIALS)


# --- the social lessons ----------------------------------------------------------
# The player has had the virtual neighbour's gift lesson and the first
# visitor's: the world's balloon of "Vov" and Maria, the first visitor, come
# as on any later day. A test clears a mark to see its lesson.
SOCIAL_LESSON_MARKS = {"friend_send_gift_tutorial": True, "visitor_tutorial": True}


def add_social_lesson_marks(world: Path, files: dict):
    """The player's marks of the social lessons already seen."""
    add_player_marks(world, files, SOCIAL_LESSON_MARKS)


# --- the first run ---------------------------------------------------------------------
# The world's player is a returning one: the first run is behind them. A new
# player's record (new_player/) carries no such mark, so theirs begins.
FIRST_RUN_MARK = {"main_tutorial": True}


def add_first_run_mark(world: Path, files: dict):
    """The player's mark of the first run done."""
    add_player_marks(world, files, FIRST_RUN_MARK)


# --- the co-op chat -------------------------------------------------------------------
# The chat's game settings (devices above this much memory get the rich text
# variants) and the texts its window and its lines read.
COOP_CHAT_SETTINGS = {"memory_size_tmp_text": 1024}
COOP_CHAT_TEXTS = {
    "COOP_CHAT_WINDOW_TITLE": "Co-op chat",
    "COOP_CHAT_WINDOW_PLACEHOLDER_TEXT": "Write to your co-op...",
    "COOP_CHAT_WINDOW_SEND_BUTTON": "Send",
    "COOP_CHAT_WINDOW_NODE_TIME_TEXT": "{0} ago",
    "UI_OBJECT_FLYUP_TEXT_COOP_CHAT_EMPTY_MESSAGE": "Type a message first",
    "COOP_CHAT_NODE_TASK_PARTICIPATING_TEXT": "{0} takes part in the co-op event",
    "COOP_CHAT_NODE_REQUEST_TEXT": "I need {1} \u00d7 {0}",
    "COOP_CHAT_NODE_TASK_MILESTONE_REACHED_TEXT": "{0} reached milestone {1}!",
    "COOP_CHAT_NODE_LEFT_COOP_TEXT": "{0} left the co-op",
    "COOP_CHAT_NODE_JOIN_COOP_TEXT": "{0} joined the co-op",
    "COOP_CHAT_NODE_TASK_COMPLETE_TEXT": "{0} completed a task worth {1} points",
    "COOP_CHAT_NODE_HELP_TREE_REMOVE_TEXT": "{0} asks for help clearing a tree",
    "COOP_ROLE_OWNER": "Leader",
    "COOP_ROLE_DEPUTY": "Deputy",
    "COOP_ROLE_ELDER": "Elder",
    "COOP_ROLE_MEMBER": "Member",
    "TIME_MINUTE": "m",
    "TIME_HOUR": "h",
    "TIME_DAYS": "d",
}


def add_coop_chat(world: Path, files: dict):
    """The chat's game settings and texts."""
    settings_path = world / "endpoints/game_settings.php"
    if settings_path not in files:
        files[settings_path] = load(settings_path)
    files[settings_path]["coop_chat"] = dict(COOP_CHAT_SETTINGS)
    locale = world / "commands/Settings/locale.json"
    if locale not in files:
        files[locale] = load(locale)
    for key, text in COOP_CHAT_TEXTS.items():
        files[locale]["locale"].setdefault(key, text)


# --- The co-op house on the outer map: its name, what its unlock offers and
# the notice a player removed from his co-op sees.
COOP_HOUSE_TEXTS = {
    "outmap_coop_house": "Co-op house",
    "UNLOCK_DESCRIPTION_outmap_coop_house": "Team up with other farmers: ask for goods, help and chat.",
    "NOTIFICATION_WINDOW_PLAYER_KICKED_TEXT": "You are no longer a member of your co-op.",
    "NOTIFICATION_WINDOW_BUTTON_OK": "OK",
}


def add_coop_house(world: Path, files: dict):
    """The co-op house's texts, and the house open on the player's farm: he
    belongs to a co-op of the world."""
    data_path = world / "flags/data.json"
    data = files.get(data_path) or load(data_path)
    data["profile"].setdefault("unlocked_features", {})["coop"] = 1
    files[data_path] = data
    locale = world / "commands/Settings/locale.json"
    if locale not in files:
        files[locale] = load(locale)
    for key, text in COOP_HOUSE_TEXTS.items():
        files[locale]["locale"].setdefault(key, text)


def add_coop_event(world: Path, files: dict):
    """The weekly co-op event: its game settings, the stand-in's event and the texts."""
    rules = files.setdefault(world / "rules.json", {})
    settings_path = world / "endpoints/game_settings.php"
    settings = files.get(settings_path) or load(settings_path)
    locale = world / "commands/Settings/locale.json"
    if locale not in files:
        files[locale] = load(locale)
    coop_event_content.add_coop_event_world(rules, settings, files[locale]["locale"])
    coop_event_board_content.add_coop_event_board(rules, files[locale]["locale"])
    coop_event_miles_content.add_miles_world(files[locale]["locale"])
    coop_task_board_content.add_task_board_world(files[locale]["locale"])
    coop_event_results_content.add_coop_event_results_world(files[locale]["locale"])
    bank_delivery_content.add_bank_delivery_world(files[locale]["locale"])
    offer_pack_window_content.add_offer_pack_window_world(files[locale]["locale"])
    coop_event_league_content.add_league_world(rules, settings, files[locale]["locale"])
    coop_task_cell_content.add_cell_world(files[locale]["locale"])
    coop_event_record_content.add_record_texts(files[locale]["locale"])
    files[settings_path] = settings


def add_sound_table(world: Path, files: dict):
    """The sound table: which sounds duck the background loop, and the
    delays and volumes of those that need one (sound_content.py makes the
    clips)."""
    settings_path = world / "endpoints/game_settings.php"
    if settings_path not in files:
        files[settings_path] = load(settings_path)
    files[settings_path]["audios_info"] = sound_content.audios_info()


def write_world(world: Path, check: bool):
    changed = []
    files = world_files(world)
    add_outmap(world, files)
    add_chef(world, files)
    add_buildings(world, files)
    add_production_window(world, files)
    add_storage(world, files)
    add_main_quests(world, files)
    add_season_quests(world, files)
    add_event_sections(world, files)
    add_orderdesk(world, files)
    add_dirigible(world, files)
    add_boat(world, files)
    add_coops(world, files)
    add_coop_window_coops(world, files)
    add_visits(world, files)
    add_visitors(world, files)
    add_storage_windows(world, files)
    add_shop_windows(world, files)
    add_shop_prices(world, files)
    add_progression(world, files)
    add_achievements(world, files)
    add_market(world, files)
    add_newspaper(world, files)
    add_update_reward(world, files)
    add_tutorial_hints(world, files)
    add_farm_texts(world, files)
    add_new_player(world, files)
    add_market_tutorial(world, files)
    add_social(world, files)
    add_tutorial_window(world, files)
    add_islands(world, files)
    add_envelopes(world, files)
    add_avatars(world, files)
    add_island_tutorials(world, files)
    add_farm_care(world, files)
    add_sanctuary_marks(world, files)
    add_social_lesson_marks(world, files)
    add_first_run_mark(world, files)
    add_coop_chat(world, files)
    add_coop_house(world, files)
    add_coop_event(world, files)
    add_sound_table(world, files)
    competition_characters_content.add_characters(world, files, load, add_player_marks)
    coop_req_content.add_request_files(world, files, load)
    competition_content.add_competition_world(world, files, load)
    season_content.add_season_world(world, files, load)
    # After the season node is written: the quest chain adds its own type to it.
    add_season_quest_settings(world, files)
    add_player_marks(world, files, season_content.SEEN_SEASON)
    holiday_gift_content.add_holiday_gift_world(world, files, load)
    fortune_wheel_content.add_fortune_wheel_world(world, files, load)
    ad_content.add_ad_world(world, files, load)
    fortune_wheel_window_content.add_fortune_wheel_window_world(world, files, load)
    fishing_window_content.add_fishing_window_world(world, files, load)
    storybook_window_content.add_storybook_window_world(world, files, load)
    fishing_content.add_fishing_world(world, files, load)
    adventure_buildings_content.add_adventure_buildings_world(world, files, load, add_player_marks)
    adventure_map_content.add_adventure_map_world(world, files, load)
    adventure_generation_content.add_adventure_generation_world(world, files, load)
    adventure_list_content.add_adventure_list_world(world, files, load, add_player_marks)
    adventure_bonus_content.add_adventure_bonus_world(world, files, load)
    adventure_backpack_content.add_adventure_backpack_world(world, files, load)
    adventure_bomb_content.add_adventure_bomb_world(world, files, load)
    adventure_quest_content.add_adventure_quest_world(world, files, load)
    adventure_production_content.add_adventure_production_world(world, files, load)
    adventure_story_content.add_adventure_story_world(world, files, load)
    adventure_resource_objects_content.add_adventure_resource_world(world, files, load)
    club_content.add_club_world(world, files, load)
    mine_content.add_mine_world(world, files, load)
    storybook_content.add_storybook_world(world, files, load)
    sanctuary_content.add_sanctuary_world(world, files, load)
    sanctuary_travel_content.add_sanctuary_travel_world(world, files, load)
    sanctuary_island_content.add_sanctuary_island_world(world, files, load)
    sanctuary_walkers_content.add_walkers_world(world, files, load)
    sanctuary_animal_orders_content.add_sanctuary_animal_orders_world(world, files, load)
    sanctuary_orders_content.add_sanctuary_orders_world(world, files, load)
    sanctuary_book_content.add_sanctuary_book_world(world, files, load)
    bank_content.add_bank_world(world, files, load)
    offers_timed_content.add_offers_timed_world(world, files, load, players_content.PLAYERS)
    offers_random_content.add_offer_random_world(world, files, load)
    buy_windows_content.add_buy_windows_world(world, files, load)
    offer_packs_content.add_offer_packs_world(world, files, load)
    players_content.add_players(world, files, load)
    for path, value in files.items():
        text = text_of(value)
        if not path.is_file() or path.read_text(encoding="utf-8") != text:
            changed.append(path)
            if not check:
                path.parent.mkdir(parents=True, exist_ok=True)
                path.write_text(text, encoding="utf-8")
    return changed


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--world", type=Path, default=HERE / "default")
    parser.add_argument("--check", action="store_true")
    args = parser.parse_args()
    try:
        changed = write_world(args.world.resolve(), args.check)
    except ValueError as error:
        print(f"farm_content: {error}", file=sys.stderr)
        return 2
    for path in changed:
        print(("out of date: " if args.check else "written: ") + str(path))
    return 1 if args.check and changed else 0


if __name__ == "__main__":
    sys.exit(main())
