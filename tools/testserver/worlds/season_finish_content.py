"""The two windows that close a season: their texts, and the window
background the season's window layouts name ("season_event_finish_window")."""
import json
from pathlib import Path

BACKGROUND = "season_event_finish_window"

TEXTS = {
    "SEASON_EVENT_ALL_DECORATIONS_COLLECTED_WINDOW_TITLE": "Everything collected!",
    "SEASON_EVENT_ALL_DECORATIONS_COLLECTED_WINDOW_TEXT": "You took every prize of the season. Well done, farmer!",
    "SEASON_EVENT_IS_OVER_WINDOW_TITLE": "The season is over",
    "SEASON_EVENT_IS_OVER_WINDOW_TEXT": "The stalls are closed. A new season comes soon!",
}


def add_season_finish_world(world: Path, files: dict, load):
    locale = world / "commands/Settings/locale.json"
    if locale not in files:
        files[locale] = load(locale)
    for key, text in TEXTS.items():
        files[locale]["locale"].setdefault(key, text)


def background(canvas_type):
    """A parchment sheet under a garland of red and green flags, sliced at 40 px."""
    c = canvas_type(160, 100, (0, 0, 0, 0))
    c.round_rect(0, 0, 160, 100, 18, (150, 110, 70, 255))
    c.round_rect(5, 5, 150, 90, 14, (250, 238, 210, 255))
    for i, x in enumerate(range(46, 116, 14)):
        colour = (200, 60, 50, 255) if i % 2 == 0 else (80, 150, 70, 255)
        c.polygon([(x, 8), (x + 12, 8), (x + 6, 20)], colour)
    return c


def season_finish_files(src: Path, canvas_type):
    folder = src / "farm_start/Images/WindowBackgrounds"
    side = {"width": 160, "height": 100, "border": [40, 40, 40, 40], "pixels_per_unit": 100}
    return {folder / f"{BACKGROUND}.png": background(canvas_type).png(),
            folder / f"{BACKGROUND}.sprite.json": (json.dumps(side, indent=2) + "\n").encode()}
