"""The adventure interface's own pictures, in every island's objects atlas.

The guidance arrow (the client's AdventureUIArrow::kSprite): a gold arrow
pointing down, its tip at the bottom edge, so the client turns it to face
a target on any side.
"""

ARROW_SPRITE = "adventure_arrow"


def _arrow(canvas_class):
    c = canvas_class(56, 72)
    outline = (120, 70, 10, 255)
    gold = (250, 200, 40, 255)
    c.rect(16, 0, 24, 40, outline)
    c.polygon([(0, 34), (56, 34), (28, 72)], outline)
    c.rect(20, 3, 16, 37, gold)
    c.polygon([(8, 38), (48, 38), (28, 65)], gold)
    return c


def adventure_pictures(canvas_class):
    from adventure_bundles_content import OBJECTS_ATLAS, add_pictures
    add_pictures(None, OBJECTS_ATLAS, {ARROW_SPRITE: _arrow(canvas_class)})
