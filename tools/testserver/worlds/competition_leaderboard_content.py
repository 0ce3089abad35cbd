"""The competitions' leaderboard list: its pools of band headers and place rows,
for the event windows that embed it."""
from pathlib import Path

# Texts this module owns (set over the world's locale).
TEXTS = {}


def files(src: Path, Canvas, draw_icons) -> dict:
    """Pictures and templates of this module, by path under bundle-src."""
    return {}
