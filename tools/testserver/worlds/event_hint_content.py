"""The event windows' help panels, and the older event finish window."""
from pathlib import Path

# Texts this module owns (set over the world's locale).
TEXTS = {}


def fill_hint_body(body_class: str, body: dict) -> dict:
    """A window's help panel: the character, the description, the points and
    the best prize's icons and the back button."""
    return body


def files(src: Path, Canvas, draw_icons) -> dict:
    """Pictures and templates of this module, by path under bundle-src."""
    return {}
