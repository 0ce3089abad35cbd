"""The background of the two windows that close a season, the one the
season's window layouts name ("season_event_finish_window"); their texts are
the season's own (season_content.py)."""
import json
from pathlib import Path

BACKGROUND = "season_event_finish_window"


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
