"""The balloon seller's older competition window with its prize wheel."""
from pathlib import Path

# Texts this module owns (set over the world's locale).
TEXTS = {}


def fill_main_body(body: dict) -> dict:
    """The window's main body: the shell's title, character and buttons,
    and what this window shows."""
    return body


def files(src: Path, Canvas, draw_icons) -> dict:
    """Pictures and templates of this module, by path under bundle-src."""
    return {}
