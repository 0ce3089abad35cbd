"""The chest milestone strip of the event windows: the chests, the prizes
and the shuffle steps, one piece for both windows that carry it."""
from pathlib import Path

# Texts this module owns (set over the world's locale).
TEXTS = {}


def files(src: Path, Canvas, draw_icons) -> dict:
    """Pictures and templates of this module, by path under bundle-src."""
    return {}
