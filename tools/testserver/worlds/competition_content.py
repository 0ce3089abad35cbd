"""The balloon seller's and the postman's competitions in the default world.

The game settings' "balloon_seller_event" and "postman_event" (the events'
level, HUD icon, the points' flying-icon scale, the finish window's layouts
for a won band and for every other outcome, and the balloon seller's task
pack times); the two window config text assets in the farm objects' bundle;
the stand-in's events ("competitions" of rules.json), both running when the
server first needs them and ending a few days later, at a level the world's
player has; and the texts they show.
"""

import copy
from pathlib import Path

import competition_windows_content
from competition_windows_content import finish_window_layout

# The world's player is at level 3: both events are open to him.
EVENT_LEVEL = 2
TASK_REFRESH_TIME = 72000
HOUR = 3600
DAY = 86400

BALLOON_SELLER_SETTINGS = {
    "level": EVENT_LEVEL,
    "icon_name": "hud_balloon",
    "drop_icon_scale": 0.6,
    "window_success": finish_window_layout("balloon_seller", True),
    "window_fail": finish_window_layout("balloon_seller", False),
    "task_refresh_time": TASK_REFRESH_TIME,
    "task_wait_refresh_time_max": 30,
    "task_wait_refresh_time_min": 1,
}
POSTMAN_SETTINGS = {
    "level": EVENT_LEVEL,
    "icon_name": "hud_postman",
    "drop_icon_scale": 0.6,
    "window_success": finish_window_layout("postman", True),
    "window_fail": finish_window_layout("postman", False),
}

# The text assets repeat what a designer tunes without a settings release:
# the icons, the scale, the level and the layouts.
TEXT_ASSET_KEYS = ("icon_name", "drop_icon_scale", "level", "window_success", "window_fail")
TEXT_ASSETS = {
    "marius_event_window_config.json": ("balloon_seller_event", BALLOON_SELLER_SETTINGS),
    "archi_event_window_config.json": ("postman_event", POSTMAN_SETTINGS),
}

# Prize bands by place, the same for both events.
POSITIONS = {"1": "1-1", "2": "2-3", "3": "4-10", "4": "11-50"}
PRIZES = {
    "1": [{"name": "ruby", "count": 25}, {"name": "coins", "count": 1500}, {"name": "material_plank", "count": 5}],
    "2": [{"name": "ruby", "count": 12}, {"name": "coins", "count": 800}],
    "3": [{"name": "coins", "count": 400}, {"name": "material_nail", "count": 3}],
    "4": [],
}
# Each chest milestone shows its prize among the others of its pool.
MILESTONE_POOL = [
    {"name": "coins", "count": 120}, {"name": "coins", "count": 250}, {"name": "ruby", "count": 2},
    {"name": "material_nail", "count": 2}, {"name": "material_plank", "count": 2}, {"name": "material_wheat", "count": 6},
    {"name": "material_corn", "count": 4}, {"name": "material_egg", "count": 3}, {"name": "ruby", "count": 5},
    {"name": "coins", "count": 500}, {"name": "material_milk", "count": 2},
]


def milestone_config(steps: list) -> dict:
    return {
        "milestone_points": {str(i + 1): points for i, points in enumerate(steps)},
        "milestone_prizes": {str(i + 1): copy.deepcopy(MILESTONE_POOL) for i in range(len(steps))},
        "competition_positions": dict(POSITIONS),
        "competition_prizes": copy.deepcopy(PRIZES),
    }


# The balloon seller's packs, handed out in turn: goods of the farm's
# buildings (a recipe's name is its product's).
TASK_PACKS = [
    [{"id": "bs_bread", "points": 15, "items": [{"sname": "recipe_bread", "value": 2}]},
     {"id": "bs_feed", "points": 10, "items": [{"sname": "recipe_chicken_feed", "value": 3}]},
     {"id": "bs_cookie", "points": 25, "items": [{"sname": "recipe_cookie", "value": 1},
                                                 {"sname": "recipe_bread", "value": 1}]}],
    [{"id": "bs_butter", "points": 20, "items": [{"sname": "recipe_butter", "value": 2}]},
     {"id": "bs_cow_feed", "points": 10, "items": [{"sname": "recipe_cow_feed", "value": 2}]},
     {"id": "bs_bread", "points": 15, "items": [{"sname": "recipe_bread", "value": 3}]}],
]
# The postman's days, from the first: what the player collects on each.
POSTMAN_DAYS = ["agro_wheat", "tree_apple", "animal_chicken", "agro_corn", "tree_cherry"]
POSTMAN_TASKS = [{"name": "agro_wheat", "points": 3}, {"name": "tree_apple", "points": 4},
                 {"name": "animal_chicken", "points": 5}, {"name": "agro_corn", "points": 3},
                 {"name": "tree_cherry", "points": 4}]
# Neighbours of the world who race in every group, their points reached so
# many seconds before the server first needed the events.
RIVALS = {
    "100002": {"points": 85, "ago": 2 * HOUR},
    "100003": {"points": 40, "ago": 5 * HOUR},
    "100004": {"points": 40, "ago": 3 * HOUR},
    "100005": {"points": 12, "ago": HOUR},
}

COMPETITIONS = {
    "seed": 1907,
    "marius_compete": {
        "eid": "bs_1", "start": -6 * HOUR, "end": 3 * DAY, "level": EVENT_LEVEL,
        "task_refresh_time": TASK_REFRESH_TIME,
        "config": milestone_config([30, 60, 100, 150]),
        "packs": TASK_PACKS, "rivals": RIVALS,
    },
    # The balloon seller's older race: its milestones pay a prize won on a wheel.
    "marius": {
        "eid": "marius_1", "start": -6 * HOUR, "end": 3 * DAY, "level": EVENT_LEVEL,
        "config": milestone_config([30, 60, 100, 150]), "rivals": RIVALS,
    },
    "archi": {
        "eid": "archi_1", "start": -HOUR, "end": len(POSTMAN_DAYS) * DAY - HOUR, "level": EVENT_LEVEL,
        "config": dict(milestone_config([20, 40, 60, 90]), tasks_conf=POSTMAN_TASKS),
        "days": POSTMAN_DAYS, "rivals": RIVALS,
    },
}

TEXTS = {
    "material_balloon_seller_point": "Balloon tickets",
    "material_postman_point": "Stamps",
    "BALLOON_SELLER_NOTIFICATION_TASK_REWARD_READY_TEXT": "A balloon seller's task is done: collect your tickets!",
    "NOTIFICATION_POSTMAN_READY_TO_SPIN_TEXT": "The postman has a chest for you!",
    "BALLOON_SELLER_EVENT_FINISH_SUCCESS_TITLE": "What a fair!",
    "BALLOON_SELLER_EVENT_FINISH_SUCCESS_DESCRIPTION": "You finished in place {0}. Here is your prize!",
    "BALLOON_SELLER_EVENT_FINISH_FAIL_TITLE": "The fair is over",
    "BALLOON_SELLER_EVENT_FINISH_FAIL_DESCRIPTION": "No prize this time. Come back for the next fair!",
    "BALLOON_SELLER_EVENT_FINISH_REWARD_TEXT": "Your prize:",
    "POSTMAN_EVENT_FINISH_SUCCESS_TITLE": "Well delivered!",
    "POSTMAN_EVENT_FINISH_SUCCESS_DESCRIPTION": "You finished in place {0}. Here is your prize!",
    "POSTMAN_EVENT_FINISH_FAIL_TITLE": "The post has gone",
    "POSTMAN_EVENT_FINISH_FAIL_DESCRIPTION": "No prize this time. The postman comes again soon!",
    "POSTMAN_EVENT_FINISH_REWARD_TEXT": "Your prize:",
}

TEXT_ASSET_FOLDER = "bundle-src/farm_objects/TextAssets"


def text_asset(section: str, settings: dict) -> dict:
    return {section: {key: copy.deepcopy(settings[key]) for key in TEXT_ASSET_KEYS}}


def add_competition_world(world: Path, files: dict, load):
    """Adds the two events' settings, text assets, the stand-in's events and
    the texts to the world's files."""
    settings_path = world / "endpoints/game_settings.php"
    settings = files.get(settings_path) or load(settings_path)
    settings["balloon_seller_event"] = copy.deepcopy(BALLOON_SELLER_SETTINGS)
    settings["postman_event"] = copy.deepcopy(POSTMAN_SETTINGS)
    files[settings_path] = settings
    for name, (section, values) in TEXT_ASSETS.items():
        files[world / TEXT_ASSET_FOLDER / name] = text_asset(section, values)
    files.setdefault(world / "rules.json", {})["competitions"] = copy.deepcopy(COMPETITIONS)
    locale = world / "commands/Settings/locale.json"
    if locale not in files:
        files[locale] = load(locale)
    for key, text in TEXTS.items():
        files[locale]["locale"].setdefault(key, text)
    competition_windows_content.add_competition_windows_world(files[locale]["locale"])
