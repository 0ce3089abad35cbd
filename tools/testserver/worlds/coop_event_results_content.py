"""The co-op event's weekly results window (its body template and texts) and
the task completed window (its texts and the point that flies from it)."""
import json
import math
from pathlib import Path

import draw_icons

RESULTS_TEXTS = {
    "REGATTA_LEADERBOARD_STATS_WINDOW_TITLE": "Weekly results",
    "REGATTA_LEADERBOARD_STATS_WINDOW_MAIN_TOTAL_TEXT": "Four weeks together",
    "REGATTA_LEADERBOARD_STATS_WINDOW_MAIN_TOTAL_CHAPTER_TEXT": "The last four weeks",
    "REGATTA_LEADERBOARD_STATS_WINDOW_COOP_SCORE_TEXT": "Co-op score",
    "REGATTA_LEADERBOARD_STATS_WINDOW_POSITION_BONUS_TEXT": "Place bonus",
    "REGATTA_LEADERBOARD_STATS_WINDOW_COOP_SIZE_BONUS_TEXT": "Crew size bonus",
    "REGATTA_LEADERBOARD_STATS_WINDOW_REMOVED_TASKS_PENALTY_TEXT": "Removed tasks",
    "REGATTA_LEADERBOARD_STATS_WINDOW_WEEK_TOTAL_TEXT": "Week total",
    "COOP_EVENT_COMPLETE_TASK_WINDOW_DESCRIPTION": "Task completed!",
    "COOP_EVENT_COMPLETE_TASK_WINDOW_POINTS_TEXT": "+{0}",
    "COOP_EVENT_ICON_TIME_IS_OVER_TEXT": "Time is over",
}


def event_point(i):
    """The event point: a gold coin with the race's wheel on it."""
    i.ellipse(32, 32, 28, 28, (236, 186, 60), rim=2)
    i.ellipse(32, 32, 19, 19, (250, 214, 110), rim=1)
    for k in range(8):
        a = k * math.pi / 4
        i.line(32 + math.cos(a) * 4, 32 + math.sin(a) * 4, 32 + math.cos(a) * 16, 32 + math.sin(a) * 16, 3,
               (176, 118, 60))
    i.ellipse(32, 32, 5, 5, (176, 118, 60), rim=1)


POINT_ICONS = {"ui_icon_coop_event_point": event_point}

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


def coop_event_results_files(src: Path, canvas_type):
    """The body template, in the bundle the window loads it from, and the point icon."""
    out = {src / "farm_icons/Prefabs/CoopEventResultWindowPrefabUI.prefab":
           (json.dumps(RESULTS_TEMPLATE, indent=2) + "\n").encode()}
    out.update({src / f"farm_icons/Images/Icons/{name}.png": canvas.png()
                for name, canvas in draw_icons.draw_all(canvas_type, POINT_ICONS).items()})
    return out
