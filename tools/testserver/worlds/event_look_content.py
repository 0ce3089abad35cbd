"""The event windows' tabs and the prize sparkles, one look for the windows
that carry them.

A tab is a button whose own image is its face: the "eventTab" block names
the pictures of its normal and selected looks (type "Tabs" in the event's
bundle); the face shows the normal one until the tab is selected. The
sparkles are the pictures the prize particles of the chest strip are drawn
with (type "Particles")."""
import math
from pathlib import Path

from template_nodes import WHITE, rect, text_node

# Each event's bundle, the prefix of its pictures and its tab colours:
# the face of a tab at rest and of the selected one.
TAB_COLOURS = {
    "event_marius": ("balloon_seller", (176, 128, 132), (214, 70, 92)),
    "event_archie": ("postman", (168, 186, 214), (62, 122, 214)),
}
SPARKLE = (255, 236, 150)

# Texts this module owns (none: the tabs take their captions from the windows).
TEXTS = {}


def owner_of(bundle):
    return TAB_COLOURS[bundle][0]


def tab_node(name, position, size, bundle, font=40):
    """A tab with its caption; its looks are the bundle's tab pictures."""
    owner = owner_of(bundle)
    return {"name": name, "components": ["RectTransform", "Image", "Button"], "rect": rect(position, size),
            "image": {"color": WHITE, "raycastTarget": True},
            "eventTab": {"normal": f"{owner}_tab_normal", "selected": f"{owner}_tab_selected", "type": "Tabs",
                         "bundle": bundle},
            "children": [text_node("Caption", [0, 0], [size[0] - 20, size[1] - 14], font, WHITE)]}


def _shade(colour, k):
    return tuple(max(0, min(255, int(c * k))) for c in colour)


def tab_picture(Canvas, colour, selected):
    """A tab's face: rounded on top; the selected one brighter, with a light
    rim along its top and a bar along its foot."""
    c = Canvas(320, 80)
    c.round_rect(0, 0, 320, 80, 22, _shade(colour, 0.62) + (255,))
    c.round_rect(3, 3, 314, 74, 19, colour + (255,))
    c.rect(3, 60, 314, 17, colour + (255,))
    if selected:
        c.round_rect(10, 7, 300, 10, 5, _shade(colour, 1.35) + (255,))
        c.rect(3, 68, 314, 9, _shade(colour, 0.7) + (255,))
    else:
        c.rect(3, 50, 314, 27, _shade(colour, 0.88) + (255,))
    return c


def sparkle_picture(Canvas, colour):
    """A four-pointed star with a soft core."""
    c = Canvas(64, 64)
    for r, a in ((30, 40), (20, 80), (12, 150)):
        c.ellipse(32, 32, r, r, colour + (a,))
    points = []
    for k in range(8):
        angle = k * math.pi / 4
        radius = 31 if k % 2 == 0 else 7
        points.append((32 + radius * math.cos(angle), 32 + radius * math.sin(angle)))
    c.polygon(points, (255, 255, 255, 235))
    c.ellipse(32, 32, 6, 6, (255, 255, 255, 255))
    return c


def files(src: Path, Canvas, draw_icons) -> dict:
    """Pictures of this module, by path under bundle-src."""
    out = {}
    for bundle, (owner, normal, selected) in TAB_COLOURS.items():
        tabs = src / bundle / "Images" / "Tabs"
        out[tabs / f"{owner}_tab_normal.png"] = tab_picture(Canvas, normal, False).png()
        out[tabs / f"{owner}_tab_selected.png"] = tab_picture(Canvas, selected, True).png()
        out[src / bundle / "Images" / "Particles" / f"{owner}_sparkle.png"] = sparkle_picture(Canvas, SPARKLE).png()
    return out
