"""The co-op event's weekly results window: its body template and its texts."""
import json
from pathlib import Path

RESULTS_TEXTS = {
    "REGATTA_LEADERBOARD_STATS_WINDOW_TITLE": "Weekly results",
    "REGATTA_LEADERBOARD_STATS_WINDOW_MAIN_TOTAL_TEXT": "Four weeks together",
    "REGATTA_LEADERBOARD_STATS_WINDOW_MAIN_TOTAL_CHAPTER_TEXT": "The last four weeks",
    "REGATTA_LEADERBOARD_STATS_WINDOW_COOP_SCORE_TEXT": "Co-op score",
    "REGATTA_LEADERBOARD_STATS_WINDOW_POSITION_BONUS_TEXT": "Place bonus",
    "REGATTA_LEADERBOARD_STATS_WINDOW_COOP_SIZE_BONUS_TEXT": "Crew size bonus",
    "REGATTA_LEADERBOARD_STATS_WINDOW_REMOVED_TASKS_PENALTY_TEXT": "Removed tasks",
    "REGATTA_LEADERBOARD_STATS_WINDOW_WEEK_TOTAL_TEXT": "Week total",
}

RESULTS_TEMPLATE = {
    "name": "CoopEventResultWindowPrefabUI",
    "components": ["RectTransform", "CoopEventResultWindowPrefabUI"],
    "rect": {"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "pivot": [0.5, 0.5],
             "anchoredPosition": [0, 0], "sizeDelta": [1240, 860]},
}


def add_coop_event_results_world(locale: dict):
    """The window's texts."""
    for key, text in RESULTS_TEXTS.items():
        locale.setdefault(key, text)


def coop_event_results_files(src: Path):
    """The body template, in the bundle the window loads it from."""
    return {src / "farm_icons/Prefabs/CoopEventResultWindowPrefabUI.prefab":
            (json.dumps(RESULTS_TEMPLATE, indent=2) + "\n").encode()}
