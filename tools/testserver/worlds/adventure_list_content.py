"""The adventure list in the default world: the islands the farm's compass
offers and what the adventure metas say of them.

- rules.json's "adventure_meta", read by the stand-in's "Adventures/get" and
  "AdventuresEvents/get": the campaign islands in the server's order
  ("adventures", {"id", "level"}), their "materials", "settings" (camera,
  bomb, energy, "info_popup_delay", the pick window's and the notice's
  values), "locale" (the islands' names), "collections", the profile's
  "wallet"; the timed adventures ("events": "limited_1" with its "period"
  and "reward"), their "event_materials" and "event_locale".
- The game settings' "adventure": unlock level 3, "ad_params",
  "timed_event_levels" (2 is below the adventures' start and ignored).
- The built-in text assets of the bundle "farm_start": "TextAssets/adventure_list"
  (one group; "campaign_2" not ready) and "TextAssets/adventure_bundle_version",
  the list the client takes when the host's names no "campaign_8".
- The pick window's texts; the world's player has had the adventures'
  introduction ("adventure_reach_level_tutorial" in his record).

farm_content.py calls add_adventure_list_world; draw_pictures.py calls
adventure_list_files.
"""
import json
from pathlib import Path

from held_files import held, held_texts

START_BUNDLE = "farm_start"

# The campaign in the server's order: the built-in list names them in
# another order, the server's wins.
CAMPAIGN = [
    {"id": "campaign_1", "level": 3},
    {"id": "campaign_2", "level": 3},
    {"id": "campaign_8", "level": 6},
]
NOT_READY = ["campaign_2"]
GROUP_TITLE = "ADVENTURE_GROUP_ISLANDS"

EVENTS = [
    {"id": "limited_1", "level": 3, "period": 259200, "reward": {"sname": "ruby", "count": 5}},
]

SETTINGS = {
    "camera": {"min_size": 5.0, "max_size": 9.0},
    "bomb": {"radius": 2},
    "energy_start": 100,
    "energy_restore_speed": 180,
    "info_popup_delay": 0.6,
    "adventure_close_time": 86400,
    "adventure_btn_anim_interval": 1.0,
    "adventure_btn_anim_repeat_count": 5,
}

# Island names as the adventure meta carries them ("name"; "descr" is the hint).
LOCALE = [
    {"id": "campaign_1", "cat": "island", "name": "Pine Cove", "descr": "A green bay with a rocky plateau"},
    {"id": "campaign_2", "cat": "island", "name": "Misty Reef"},
    {"id": "campaign_8", "cat": "island", "name": "Sunset Atoll"},
    {"id": GROUP_TITLE, "cat": "group", "name": "The Near Islands"},
]
EVENT_LOCALE = [
    {"id": "limited_1", "cat": "island", "name": "Lantern Isle", "descr": "Open for three days"},
]

ADVENTURE_SETTINGS = {
    "unlock_level": 3,
    "ad_params": {"energy_video_interval": 21600, "energy_count": 100, "bomb_video_interval": 32400, "bomb_count": 1},
    "timed_event_levels": [2, 5, 8],
    "hud_button_is_animate": True,
    "show_announce_interval": 86400,
    "show_announce_period": 259200,
}

TEXTS = {
    "ADVENTURE_PICK_TITLE": "Set sail",
    "ADVENTURE_NOT_READY": "Coming soon",
    "ADVENTURE_COMPLETED": "Explored",
    "ADVENTURE_FROM_LEVEL": "From level {0}",
    "ADVENTURE_SAIL": "Sail!",
    # Before an island played to its end closes.
    "ADVENTURE_CLOSE_IN": "Closes in",
    # The adventures' introduction, once the player reaches their level.
    "TUTORIAL_ADVENTURE_REACH_LEVEL_WINDOW_TEXT_1": "Look, islands on the horizon! Adventures are open now.",
    "TUTORIAL_ADVENTURE_REACH_LEVEL_WINDOW_TEXT_2": "Each island hides treasures and old stories.",
    "TUTORIAL_ADVENTURE_REACH_LEVEL_WINDOW_TEXT_3": "Clearing an island takes energy; it comes back with time.",
    "TUTORIAL_ADVENTURE_REACH_LEVEL_WINDOW_TEXT_4": "What you find there helps the farm too.",
    "TUTORIAL_ADVENTURE_REACH_LEVEL_WINDOW_TEXT_5": "Tap the compass and pick your first island!",
}

ISLAND_IDS = ["campaign_1", "campaign_2", "limited_1", "campaign_8"]


def adventure_list():
    """The built-in list: one group, in an order other than the server's;
    "campaign_9" is an island this client knows and the server lists not."""
    return {"adventure_list": [{"title": GROUP_TITLE,
                                "adventures": ["campaign_2", "campaign_1", "campaign_8", "campaign_9"]}],
            "not_ready": list(NOT_READY)}


def builtin_bundle_list():
    """The islands' bundles by name, for a host whose list is missing."""
    return {island: {"version": 1, "list": [{"sname": f"{island}_main", "version": 1, "tag": "adventure_main"},
                                            {"sname": f"{island}_icons", "version": 1, "tag": "adventure_icons"}]}
            for island in ISLAND_IDS}


def adventure_list_files(src: Path):
    base = src / START_BUNDLE / "TextAssets"
    return {base / "adventure_list.txt": (json.dumps(adventure_list(), indent=2) + "\n").encode(),
            base / "adventure_bundle_version.txt": (json.dumps(builtin_bundle_list(), indent=2) + "\n").encode()}


def add_adventure_list_world(world: Path, files: dict, load, add_player_marks):
    rules = files.setdefault(world / "rules.json", {})
    rules["adventure_meta"] = {
        "adventures": [dict(island) for island in CAMPAIGN],
        "materials": [{"sname": "adv_wood", "cost": 1}],
        "settings": dict(SETTINGS),
        "locale": [dict(text) for text in LOCALE],
        "collections": {},
        "wallet": {"energy": 30, "energy_ts": 0, "bomb": 2},
        "events": [dict(event) for event in EVENTS],
        "event_materials": [{"sname": "adv_lantern", "cost": 2}],
        "event_locale": [dict(text) for text in EVENT_LOCALE],
    }
    settings = held(world, files, load, "endpoints/game_settings.php")
    settings.setdefault("adventure", {}).update(ADVENTURE_SETTINGS)
    # The world's player has been shown the adventures: his compass opens the pick window.
    add_player_marks(world, files, {"adventure_reach_level_tutorial": True})
    texts = held_texts(world, files, load)
    for key, text in TEXTS.items():
        texts.setdefault(key, text)
