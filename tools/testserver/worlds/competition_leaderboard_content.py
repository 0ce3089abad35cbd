"""The competitions' leaderboard list: its pools of band headers and place rows,
for the event windows that embed it."""
from pathlib import Path

from template_nodes import rect

# Texts this module owns (set over the world's locale).
TEXTS = {}


def leaderboard_list_node(name, position, size):
    """The list's template subtree: the scroll view holding its content.
    A window's body finds the list's component by this node's name."""
    content = {"name": "Content", "components": ["RectTransform"],
               "rect": {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "anchoredPosition": [0, 0],
                        "sizeDelta": [0, size[1]]}}
    return {"name": name, "components": ["RectTransform", "CompetitionLeaderboardScrollRectUIBehaviour"],
            "rect": rect(position, size), "children": [content]}


def files(src: Path, Canvas, draw_icons) -> dict:
    """Pictures and templates of this module, by path under bundle-src."""
    return {}
