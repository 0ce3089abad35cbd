"""The fortune wheel's settings in the default world.

The game settings' "outmap_fortune_wheel": the wheel opens at level 3, the
world player's own level, so his farm shows it working; eight spins a cycle,
a cycle of twenty hours, twelve slots with slots 0 and 6 kept free of rubies,
a bonus after the last spin, three spin profiles chosen by the drag's
release speed and the building's indicator. Its side quest asks for three
spins and is offered again a day after it was done. The same node stands in
the fallback text asset "TextAssets/outmap_fortune_wheel" (bundle
"farm_start"), read when the settings carry none.

The ad section grants a spin for a video that failed, without waiting for
the time-out, after a short minimum wait: the machine has no ad service, so
every load fails and a player still spins.

The stand-in draws each wheel from "fortune_wheel" of rules.json: twelve
stacks out of the pool, by the seed and the number of wheels the player was
dealt, rubies and coins among them.

The window's own texts and its bundle are written elsewhere; here are the
countdown dialog's texts, the quest's and its task picture.
"""
import copy
from pathlib import Path

import draw_icons
from held_files import held, held_texts

SETTINGS_KEY = "outmap_fortune_wheel"
TEXT_ASSET = "bundle-src/farm_start/TextAssets/outmap_fortune_wheel.txt"
QUEST_ICON = "quest_fortune_wheel_spin"

QUEST = {
    "id": 7101,
    "hero": "ben",
    "title": "FORTUNE_WHEEL_QUEST_TITLE",
    "reward": [],
    "tasks": [
        {"id": "1", "quest_id": "7101", "attach_event": "fortune_wheel_spin", "attached_to": "outmap_fortune_wheel",
         "count": 3, "locale": "FORTUNE_WHEEL_QUEST_TASK_SPIN", "task_icon": QUEST_ICON, "sort": 1},
    ],
}

SETTINGS = {
    "active": True,
    "unlock": {"lvl": 3},
    "bonus_items": [{"name_id": "coins", "count": 300}, {"name_id": "ruby", "count": 3},
                    {"name_id": "material_egg", "count": 2}],
    "total_spin_amount": 8,
    "spin_reset_interval": 72000,
    "reward_count_in_wheel": 12,
    "ruby_ignored_list": [0, 6],
    "quest": QUEST,
    "quest_params": {"show_first": True, "show_next": True, "show_interval": 86400, "complete_type": "reward",
                     "complete_progress": 3, "show_time": 172800, "hide_time": 259200},
    "wheel_rotation_params": {
        "steps": [
            {"speed": 300, "start_time": 1.2, "wait_time": 0.5, "stop_time": 2.0},
            {"speed": 900, "start_time": 0.8, "wait_time": 1.0, "stop_time": 2.0},
            {"speed": 3000, "start_time": 0.5, "wait_time": 1.5, "stop_time": 1.5},
        ],
        "change_delay": 0.1,
        "change_time_on": 0.4,
        "change_time_off": 0.3,
        "hand_show_delay": 1.0,
        "default_rotate": True,
        "drag_speed": 0.2,
    },
    "indicator_prefab_name": "FortuneWheelIndicatorPrefab",
    "indicator_position": [-0.3, 5.0, 0.0],
}

# What a video that failed still grants (the other video offers read the same).
AD_MANAGER = {"reward_for_failed_active": True, "ad_wait_on_fail_force": False, "ad_wait_min_time": 1}

# The stand-in's pool, in the server's names: three ruby stacks and four coin
# stacks among sixteen, so most wheels hold both kinds and some none of one.
RULES = {
    "seed": 67,
    "pool": [
        {"sname": "ruby", "count": 1}, {"sname": "ruby", "count": 2}, {"sname": "ruby", "count": 5},
        {"sname": "coins", "count": 50}, {"sname": "coins", "count": 100}, {"sname": "coins", "count": 250},
        {"sname": "coins", "count": 500},
        {"sname": "material_clay", "count": 2}, {"sname": "material_cow_feed", "count": 3},
        {"sname": "material_egg", "count": 3}, {"sname": "material_milk", "count": 2},
        {"sname": "material_wheat", "count": 10}, {"sname": "material_corn", "count": 6},
        {"sname": "material_plank", "count": 2}, {"sname": "material_nail", "count": 2},
        {"sname": "material_chicken_feed", "count": 4},
    ],
}

TEXTS = {
    "FORTUNE_WHEEL_NOTIFICATION_WINDOW_NO_VIDEOS_TEXT": "The wheel has been spun out for today. New spins in {0}.",
    "FORTUNE_WHEEL_NOTIFICATION_WINDOW_NO_VIDEOS_BUTTON": "OK",
    "FORTUNE_WHEEL_QUEST_TITLE": "Try your luck",
    "FORTUNE_WHEEL_QUEST_TASK_SPIN": "Spin the fortune wheel",
}


def add_fortune_wheel_world(world: Path, files: dict, load):
    """The wheel's settings, its fallback asset, the ad settings it relies
    on, the stand-in's pool and the texts."""
    settings = held(world, files, load, "endpoints/game_settings.php")
    settings[SETTINGS_KEY] = copy.deepcopy(SETTINGS)
    settings.setdefault("ad_manager", {}).setdefault("ad_params", {}).update(AD_MANAGER)
    files[world / TEXT_ASSET] = {SETTINGS_KEY: copy.deepcopy(SETTINGS)}
    files.setdefault(world / "rules.json", {})["fortune_wheel"] = copy.deepcopy(RULES)
    texts = held_texts(world, files, load)
    for key, text in TEXTS.items():
        texts.setdefault(key, text)


# --- the quest's task picture --------------------------------------------------
def wheel_icon(i):
    """A wheel of six coloured slices on a stand, the pointer on top."""
    import math
    i.rect(28, 44, 8, 14, (120, 80, 50))
    i.ellipse(32, 30, 22, 22, (250, 240, 220))
    colours = [(230, 70, 60), (250, 200, 60), (80, 170, 230), (110, 200, 90), (200, 110, 220), (250, 140, 50)]
    for k, colour in enumerate(colours):
        a0 = -math.pi / 2 + k * math.pi / 3
        a1 = a0 + math.pi / 3
        points = [(32, 30)] + [(32 + 20 * math.cos(a0 + (a1 - a0) * t / 4), 30 + 20 * math.sin(a0 + (a1 - a0) * t / 4))
                               for t in range(5)]
        i.polygon(points, colour, rim=0)
    i.ellipse(32, 30, 4, 4, (250, 240, 220), rim=1)
    i.polygon([(27, 4), (37, 4), (32, 13)], (200, 40, 40), rim=1)


def fortune_wheel_quest_files(src: Path, canvas_type):
    """The quest task's picture among the farm's icons."""
    return {src / f"farm_icons/Images/Icons/{name}.png": canvas.png()
            for name, canvas in draw_icons.draw_all(canvas_type, {QUEST_ICON: wheel_icon}).items()}
