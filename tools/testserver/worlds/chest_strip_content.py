"""The chest milestone strip of the event windows: the chests, the prizes
and the shuffle steps, one piece for both windows that carry it."""
from pathlib import Path

import template_nodes as tn

# Texts this module owns (set over the world's locale).
TEXTS = {}


def chest_panel_node(name, position, size):
    """The strip's template subtree: a holder carrying the strip, with the
    chest panel and the reward overlay below it. Place it over the whole
    body; the window's other content goes in a sibling that the window hands
    to the strip as its main panel."""
    node = tn.stretched(name, ["ChestMilestoneStrip"], [])
    node["rect"] = tn.rect(position, size)
    return node


def open_milestone_button_node(name, position, size):
    """The button that opens the chest panel, for the window's header; the
    strip finds it by the name "OpenMilestoneButton" when the window does
    not hand it over."""
    return tn.button_node(name, position, size, [0.85, 0.55, 0.15, 1], "")


def files(src: Path, Canvas, draw_icons) -> dict:
    """Pictures and templates of this module, by path under bundle-src."""
    return {}
